#pragma once
// The Valid gram of the Analysis area (10), settings side: the distance
// reference and its refusals, the launch-fibre and macrobending settings, the
// event-search and pass/fail thresholds with their presets, the re-analysis
// trigger, the restore of part of the area from the factory defaults and the
// getters that report settings. Most setters store nothing: the kinds run
// these bodies and then store the value in the event lists or the search
// adapter; a non-zero result is a message id and the kind stores nothing.

#include "params/areas/AnalysisBaseGram.h"

#include <array>
#include <atomic>
#include <cstdint>

// The analysis display mode of the whole process (1 and 6: the second normal
// trace manager, 2: the differential manager, 3: the two-trace merge); the
// analysis kind writes it when Analysis function 56 is set.
extern std::atomic<uint16_t> AnalysisDisplayMode;

// One threshold preset: column 0 the preset number; 1 splice-loss, 2
// connector-loss, 3 return-loss, 4 splitter-loss fail thresholds; 5 to 12 the
// section loss per km and 15 to 22 the total loss of wavelength codes 0 to 7
// (thousandths of a dB, or of a dB/km); 13, 14, 23 and 24 hold 0.
struct AnalysisThresholdPreset {
    int32_t columns[25];
};
extern const std::array<AnalysisThresholdPreset, 4> AnalysisThresholdPresetTable;
// The preset whose number (column 0) is number; null when none.
const AnalysisThresholdPreset* FindAnalysisThresholdPreset(int32_t number);

class CAnalysisValidGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;

    // Functions 1 and 2 keep their value within -650 .. 650.
    static int32_t ClampReferenceShift(int32_t value);

    int32_t RestoreFromRomGram() override;
    int32_t RunFunction1(int32_t value) override;
    int32_t RunFunction2(int32_t value) override;
    // Refused with 560 while the event fix is on, then with 564 while a
    // launch-fibre start or end is set unless the low byte of forced is set.
    int32_t SetReferenceDistance(int32_t forced) override;
    int32_t DeleteReference(int32_t forced) override;
    int32_t RunFunction8() override;
    // Asks the Menu area for an automatic event search.
    int32_t ExecuteAutoSearch() override;
    int32_t RunFunction19() override;
    uint16_t GetFreeMarkerTechnique() override;
    uint16_t GetEventMarkerTechnique() override;
    int32_t SetEventMarkerTechnique(uint16_t value) override;
    uint16_t GetSectionTechnique() override;
    int32_t GetSpliceLossThreshold() override;
    int32_t SetSpliceLossThreshold(int32_t value) override;
    int32_t GetReturnLossThreshold() override;
    int32_t SetReturnLossThreshold(int32_t value) override;
    int32_t GetEndOfFiberThreshold() override;
    int32_t SetEndOfFiberThreshold(int32_t value) override;
    int32_t GetSplitterLossThreshold() override;
    int32_t SetSplitterLossThreshold(int32_t value) override;
    uint16_t GetSplitterState() override;
    int32_t SetSplitterState(uint16_t value) override;
    uint16_t GetFailEventDetection() override;
    int32_t SetFailEventDetection(uint16_t value) override;
    int32_t GetFesLossThreshold() override;
    int32_t GetFerLossThreshold() override;
    int32_t GetFespLossThreshold() override;
    int32_t GetFecLossThreshold() override;
    uint16_t GetEventFixState() override;
    int32_t SetFunction35(uint16_t value) override;
    int32_t SetFunction52(int32_t value) override;
    uint16_t GetFunction56() override;
    int32_t SetFunction56(uint16_t value) override;
    uint16_t GetFunction60() override;
    uint16_t GetFunction65() override;
    int32_t SetFunction65(uint16_t value) override;
    uint16_t GetDistanceUnit() override;
    int32_t SetFunction81() override;
    int32_t RunFunction82() override;
    uint16_t GetMacrobendingDisplay() override;
    int32_t SetMacrobendingDisplay(uint16_t value) override;
    int32_t SetMacrobendingThreshold(int32_t value) override;
    // Entry v (0 to 6) of the value table steps by 1 while Display function 6
    // reads 1, else by 10; another entry is refused with 1.
    int32_t RunFunction138(uint16_t entry) override;
    int32_t RunFunction139(uint16_t entry) override;
    int32_t GetFeuLossThreshold() override;
    int32_t GetFunction147() override;
    int32_t GetFunction148() override;
    int32_t GetFunction149() override;
    int32_t GetFunction150() override;
    int32_t GetFetLossThreshold() override;
    int32_t GetFunction152() override;
    int32_t GetFunction153() override;
    int32_t GetFunction154() override;
    int32_t GetFunction155() override;
    int32_t SetFunction156(uint16_t value) override;
    int32_t SetFunction158(uint16_t value) override;
    int32_t SetDummyFiberStart(uint16_t value) override;
    int32_t SetDummyFiberEnd(uint16_t value) override;
    int32_t SetFunction161(int32_t value) override;
    uint16_t GetTotalLossMode() override;
    uint16_t GetTotalReturnLossMode() override;
    int32_t GetSavedFreeMarker0(uint16_t entry) override;
    int32_t GetSavedFreeMarker1(uint16_t entry) override;

private:
    // After a successful setter: the automatic event search (function 18)
    // while Menu function 121 reads 1, else the setter's result.
    int32_t Reanalyse(int32_t result);
    int32_t CheckReferenceChange(bool forced);
    int32_t StepTableEntry(uint16_t entry, int32_t direction);
    // The section (else total) loss threshold of the trace of a wavelength
    // code, and of the Acquisition area's measurement entry.
    int32_t ThresholdFor(uint16_t wavelength, bool totalLoss);
    int32_t EntryThreshold(uint16_t entry, bool totalLoss);
    int32_t SavedFreeMarker(int32_t set, uint16_t entry);
    uint16_t MenuFunction() const;
};

// Registers the Valid gram of the Analysis area.
void RegisterAnalysisValidGram();
