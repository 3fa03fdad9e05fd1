#pragma once
// The Valid gram of the Acquisition area (9): the measurement conditions
// (wavelength, distance range, pulse width, attenuation, averaging, sampling
// interval), the per-wavelength fibre constants, the multi-wavelength and
// multi-pulse-width settings and the measurement starts, as every kind of the
// area shares them. A condition lives in the trace in use and its acquisition
// record: a set of one checks it, derives the dependent conditions through
// the (virtual) setters, marks the conditions changed and leaves storing the
// value to the kind that owns the trace or the hardware; its reading comes
// from the trace in use.

#include "grams/valid/MultiPulsePresetTable.h"
#include "params/areas/AcquisitionBaseGram.h"

#include <cstdint>

class COtdrUnitSpec;
class IWaveform;
class CAcquisitionConditionRecord;
class CAnalysisBaseGram;

class CAcquisitionValidGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;

    // The clamps of the fibre constants: the backscatter coefficient to
    // -64990 .. -10000, cut toward zero to a multiple of 10; the group index
    // to 130000 .. 179999.
    static int32_t ClampBackscatterCoefficient(int32_t value);
    static int32_t ClampGroupIndex(int32_t value);

    // ---- Operations offered to the kinds ----
    // 1 when a condition reads 0: wavelength, range, pulse width, attenuation,
    // sampling interval, average type, or the average index (type 1) or time
    // (type 2) that the type chooses.
    uint16_t HasZeroCondition();
    // The unit's wavelength group of a wavelength code; 0 when it has none.
    uint16_t MapThroughController(uint16_t code);
    // The first trace of the current multi-fibre project entry with the
    // code's wavelength; -1 with found false when none.
    int32_t FindTraceByWavelength(uint16_t code, bool& found);
    // The multi-pulse table by function 80: 1 table B; 2 table D while
    // function 81 reads non-zero, else table C; any other value table A.
    const MultiPulsePresetTable& GetConditionTable();
    // Lets the unit correct the current condition; a pulse width or
    // attenuation that it changes becomes automatic.
    void CorrectPulseWidthAndAttenuation();
    // Sampling interval := High Resolution for 0x8000, else Normal; with the
    // language "HC" or "HM" then by range: Normal above 500 m, else High
    // Resolution. The last setter's result.
    int32_t ApplySamplingIntervalMode(uint16_t value);
    // In setting 5 with function 80 set and function 96 not 1: pulse width,
    // average time and PON state from the unit's presets of n (the effective
    // count), average type 2, Normal sampling interval. Else the setting code,
    // 0 or 1 as the first test that fails.
    int32_t ApplyUnitPresets(int32_t n);
    // In setting 0: every condition back to automatic and the default
    // averaging; otherwise returns the setting and changes nothing.
    int32_t ResetMeasurementConditions();
    // ApplyMultiPulsePreset, in menu function 13 only.
    bool ApplyMultiPulsePresetInFunction13(uint16_t rangeCode);
    // The multi-pulse list of the range code from table A to D; false when
    // the effective count keeps the list, or the table has no such range.
    bool ApplyMultiPulsePreset(uint16_t rangeCode);
    // SetBackscatterCoefficientFor when apply is non-zero, else the base body.
    int32_t ApplyBackscatterCoefficientFor(uint16_t wavelength, int32_t value, int32_t apply);

    // The acquisition mode of the trace in use (0 none, 1 averaged, 2 real
    // time); 0 without a trace.
    uint16_t GetCurrentTraceValue();

    // ---- Area operations ----
    int32_t RestoreFromRomGram(bool bySetRequest) override;
    int32_t StartAveraging() override;
    int32_t StartRealtime() override;
    int32_t StartAutoRange() override;
    uint16_t GetSetting() override;
    int32_t SetSetting(uint16_t value) override;
    uint16_t GetWavelength() override;
    int32_t SetWavelength(uint16_t value) override;
    uint16_t GetDistanceRange() override;
    int32_t SetDistanceRange(uint16_t value) override;
    uint16_t GetPulseWidth() override;
    int32_t SetPulseWidth(uint16_t value) override;
    uint16_t GetAttenuation() override;
    int32_t SetAttenuation(uint16_t value) override;
    uint16_t GetAverageMode() override;
    int32_t SetAverageMode(uint16_t value) override;
    uint16_t GetAverageType() override;
    int32_t SetAverageType(uint16_t value) override;
    uint16_t GetAverageIndex() override;
    int32_t SetAverageIndex(uint16_t value) override;
    uint16_t GetAverageTime() override;
    int32_t SetAverageTime(uint16_t value) override;
    uint16_t GetSamplingInterval() override;
    int32_t SetSamplingInterval(uint16_t value) override;
    int32_t GetFunction31() override;
    int32_t GetOffset() override;
    int32_t SetOffset(int32_t value) override;
    uint16_t GetAutoEventSearch() override;
    uint16_t GetAutoDataSave() override;
    int32_t SetAutoDataSave(uint16_t value) override;
    int32_t GetBackscatterCoefficientFor(uint16_t wavelength) override;
    int32_t SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value) override;
    int32_t GetListBackscatterCoefficient0() override;
    int32_t SetListBackscatterCoefficient0(int32_t value) override;
    int32_t GetListBackscatterCoefficient1() override;
    int32_t SetListBackscatterCoefficient1(int32_t value) override;
    int32_t GetListBackscatterCoefficient2() override;
    int32_t SetListBackscatterCoefficient2(int32_t value) override;
    int32_t GetListBackscatterCoefficient3() override;
    int32_t SetListBackscatterCoefficient3(int32_t value) override;
    int32_t GetIndexOfRefractionFor(uint16_t wavelength) override;
    int32_t SetIndexOfRefractionFor(uint16_t wavelength, int32_t value) override;
    int32_t GetListIndexOfRefraction0() override;
    int32_t SetListIndexOfRefraction0(int32_t value) override;
    int32_t GetListIndexOfRefraction1() override;
    int32_t SetListIndexOfRefraction1(int32_t value) override;
    int32_t GetListIndexOfRefraction2() override;
    int32_t SetListIndexOfRefraction2(int32_t value) override;
    int32_t GetListIndexOfRefraction3() override;
    int32_t SetListIndexOfRefraction3(int32_t value) override;
    uint16_t GetPlugCheck() override;
    uint16_t GetFunction47() override;
    int32_t ApplyFunction48(uint16_t value) override;
    int32_t GetCurrentTraceWavelength() override;
    int32_t GetAutoDistanceRange() override;
    int32_t GetAutoPulseWidth() override;
    int32_t GetAutoAttenuation() override;
    int32_t GetSamplingIntervalValue() override;
    // The data end of the trace in use: its data-point count (one past its
    // last point); 0 without a trace.
    int32_t GetDataEnd();
    int32_t RunFunction62(void* result) override;
    uint16_t GetFunction68() override;
    uint16_t GetFunction69() override;
    uint16_t GetPonState() override;
    int32_t SetFunction77(uint16_t value) override;
    int32_t SetSplitterStage(uint16_t value) override;
    uint16_t GetSplitterStage() override;
    int32_t SetPonDirection(uint16_t value) override;
    int32_t SetFunction82(uint16_t value) override;
    int32_t SetFunction83(uint16_t value) override;
    uint16_t GetWavelengthListEntry(uint16_t index) override;
    int32_t SetFunction85(uint16_t index, uint16_t value, int32_t fromRequest) override;
    int32_t RunFunction91(uint16_t value) override;
    uint16_t GetStepRun() override;
    int32_t SetStepRun(uint16_t value) override;
    int32_t RunFunction103(uint16_t value) override;
    int32_t SetMaxData(uint16_t value) override;
    uint16_t GetMaxData() override;

protected:
    COtdrUnitSpec* UnitSpec() const;
    IWaveform* CurrentTrace() const;
    // The acquisition record of the viewer in use (empty without one).
    CAcquisitionConditionRecord CurrentRecord() const;
    CAnalysisBaseGram* AnalysisGram() const;
    uint16_t MenuFunction() const;
    // The range code of the trace in use: its range value / 50000.
    uint16_t TraceRangeCode();

private:
    int32_t StartMeasurement(bool realtime);
    // Marks the conditions changed and passes the result on.
    int32_t Changed(int32_t result);
    int32_t ListBackscatterCoefficient(uint16_t index);
    int32_t SetListBackscatterCoefficient(uint16_t index, int32_t value);
    int32_t ListIndexOfRefraction(uint16_t index);
    int32_t SetListIndexOfRefraction(uint16_t index, int32_t value);
    // Applies the pulse count limit after function 82 (else 83) took value.
    int32_t LimitPulseCount(uint16_t value, bool after82);
    // One entry of the multi-pulse list from a preset record's pulse width:
    // a direct width, or the unit's preset of the key (1).
    struct MultiPulseStep {
        uint16_t pulseWidth;
        uint16_t ponState;
        uint16_t averageTime;
    };
    MultiPulseStep PresetMultiPulseStep(uint16_t pulseWidth, uint16_t fallback, uint16_t rangeCode, int32_t key);
    // The per-wavelength value of a fibre constant.
    int32_t FiberConstantFor(uint16_t wavelength, bool groupIndex);
    void RestoreFromRomValues(CAcquisitionBaseGram& rom);
};

// Registers the Valid gram of the Acquisition area.
void RegisterAcquisitionValidGram();
