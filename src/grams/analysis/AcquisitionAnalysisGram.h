#pragma once
// The Acquisition area's gram in the analysis task's container: it copies
// measurement conditions into the trace in use, its acquisition record and
// its viewer, re-scales positions when the sampling changes, refreshes the
// traces after a change and runs the real-time fibre-end alarm. Every other
// area function behaves as the Valid gram's.

#include "grams/valid/AcquisitionValidGram.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct AcquisitionCondition;
class CAcquisitionParameter;
class CEndSearch;
class IEndSearch;
class IWaveform;
class IWaveformViewer;

// 1 while the real-time fibre-end alarm has sounded for the end now beyond
// the cursor. Only the analysis task touches it.
extern std::atomic<uint8_t> FiberEndAlarmActive;

class CAcquisitionAnalysisGram : public CAcquisitionValidGram {
public:
    // The alarm tone's length (ms).
    static constexpr int32_t kFiberEndToneLength = 3000;

    explicit CAcquisitionAnalysisGram(CGram* owner);
    ~CAcquisitionAnalysisGram() override;

    // The fibre-end search of the alarm.
    IEndSearch* GetEndSearch() const;

    // The fibre kind of a wavelength code: 2 (multimode) for 850 and 1300 nm,
    // 1 (single-mode) for the other wavelengths, 0 for code 0 and unknown codes.
    static int32_t FiberKindOfWavelength(uint16_t code);
    // The unit's automatic pulse width (ns) and attenuation for the
    // conditions in use; 0 without a unit or a matching row.
    uint16_t SelectAutoPulseWidth();
    uint16_t SelectAutoAttenuation();
    // After a measurement start: the automatic pulse width, attenuation and
    // sampling interval applied again (not in the multi-trace view).
    void UpdateAutoConditions();
    // The sampling step and data-point count of a trace from a pulse width
    // (100 for 10 ns) and its range; a range that no step fits leaves both.
    static void DeriveStepAndCount(IWaveform& trace, int32_t pulseWidth);

    // [94] The real-time fibre-end alarm: while notification is on and an
    // alert may sound, the fibre end found at or beyond the cursor sounds
    // the tone once (and answers 1 with the message switch on) until the end
    // falls before the cursor again, which stops it.
    int32_t RunFiberEndAlarm();
    // [108] The data-point limit of traces (50000 for 1, 5000 for 2, else
    // 256000); the cursor and marker keep their distances.
    int32_t SetFunction108(uint16_t value);

    // ---- Handlers (Acquisition function in brackets) ----
    int32_t RestoreFromRomGram(bool bySetRequest) override;       // [0]
    int32_t StartAveraging() override;                             // [1]
    int32_t StartRealtime() override;                              // [4]
    int32_t SetWavelength(uint16_t value) override;                // [16]
    int32_t SetDistanceRange(uint16_t value) override;             // [20]
    int32_t SetPulseWidth(uint16_t value) override;                // [21]
    int32_t SetAttenuation(uint16_t value) override;               // [22]
    int32_t SetFunction23(uint16_t value) override;                // [23]
    int32_t SetAverageMode(uint16_t value) override;               // [24]
    int32_t SetAverageType(uint16_t value) override;               // [25]
    int32_t SetAverageIndex(uint16_t value) override;              // [26]
    int32_t SetAverageTime(uint16_t value) override;               // [27]
    int32_t SetValue27(uint16_t value) override;                   // the unit group word
    int32_t SetSamplingInterval(uint16_t value) override;          // [28]
    int32_t SetFunction31(int32_t value) override;                 // [31]
    int32_t SetOffset(int32_t value) override;                     // [32]
    int32_t SetAutoEventSearch(uint16_t value) override;           // [33]
    int32_t SetAutoDataSave(uint16_t value) override;              // [34]
    int32_t SetFunction45(uint16_t value) override;                // [45]
    int32_t SetPlugCheck(uint16_t value) override;                 // [46]
    int32_t SetFunction47(uint16_t value) override;                // [47]
    int32_t ApplyFunction48(uint16_t value) override;              // [48]
    int32_t SetPonState(uint16_t value) override;                  // [71]
    int32_t SetFunction77(uint16_t value) override;                // [77]
    int32_t SetSplitterStage(uint16_t value) override;             // [80]
    int32_t SetFunction85(uint16_t index, uint16_t value, int32_t refresh) override; // [85 to 89]
    int32_t RunFunction90() override;                              // [90]
    int32_t RunFunction91(uint16_t value) override;                // [91]
    int32_t RunFunction94() override { return RunFiberEndAlarm(); } // [94]
    int32_t SetStepRun(uint16_t value) override;                   // [96] multi-trace display
    int32_t RunFunction102() override;                             // [102]
    int32_t RunFunction103(uint16_t value) override;               // [103]
    int32_t SetMaxData(uint16_t value) override { return SetFunction108(value); } // [108]
    // Per wavelength (the stores behind functions 35 to 44).
    int32_t SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value) override;
    int32_t SetIndexOfRefractionFor(uint16_t wavelength, int32_t value) override;

private:
    using Valid = CAcquisitionValidGram;

    // The trace slot of a wavelength code selected through the Analysis
    // gram's SelectTraceWithFlag with the flag.
    void SelectTraceOfWavelength(uint16_t code, int32_t flag);
    // The range code of the trace in use (function 52), else the factory's.
    uint16_t RangeCodeForAuto();
    // The wavelength, range code and PON state the automatic conditions
    // look up.
    AcquisitionCondition AutoCondition();
    // The acquisition record of the viewer in use; null without one.
    CAcquisitionParameter* RecordInUse() const;
    // ClearView of the entry viewers of the second normal manager.
    void ClearEntryViewers();
    // Everything after an accepted measurement start (functions 1 and 4).
    int32_t AfterMeasurementStart(int32_t validResult);
    // After an accepted Valid handler: the traces refreshed; the record in
    // use takes the value. Both pass the Valid result on.
    int32_t RefreshTracesAfter(int32_t validResult);
    int32_t StoreInRecord(int32_t validResult, bool (CAcquisitionParameter::*store)(int32_t), int32_t value);
    // The factory Acquisition gram; null before the factory container exists.
    static CAcquisitionBaseGram* RomAcquisitionGram();
    // The per-wavelength value on the traces of the wavelength: the project
    // trace in the multi-fibre menu, every entry in the multi-trace view,
    // else the trace slot of the wavelength.
    template <typename Apply>
    void ApplyToTracesOfWavelength(uint16_t wavelength, Apply&& apply);

    std::unique_ptr<CEndSearch> endSearch_;
};
