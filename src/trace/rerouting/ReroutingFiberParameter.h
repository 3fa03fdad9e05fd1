#pragma once
// One fibre core of a rerouting project: two phases (before and after the
// rerouting), each with a trace per wavelength holding its measurement
// settings and overview levels. Walks over the traces use the data
// manager's wavelength count.

#include "trace/model/OverviewLevelSet.h"
#include "trace/rerouting/ReroutingMeasureParameter.h"

#include <array>
#include <cstdint>

class CReroutingDataManager;
class CReroutingFiberTrace;

class CReroutingOverviewDataPoints : public COverviewLevelSet {
public:
    void Initialise() { Clear(); }
    // The own levels while the owning trace is measured, else the shared empty levels.
    const int32_t* GetLevels() const;
    // Column levels of an overview, -1 kept as -1.
    bool SetLevelsFromColumns(const int32_t* source, int32_t count) { return StoreLevels(source, count); }
    // 16-bit levels as the project record holds them; 65535 is the record's
    // form of -1 (no level) and becomes -1 again, so that empty columns stay
    // empty after a save and load.
    bool SetLevels(const uint16_t* source, int32_t count) { return StoreLevels16(source, count, true); }
    void AttachTrace(const CReroutingFiberTrace* trace) { owner_ = trace; }

private:
    const CReroutingFiberTrace* owner_ = nullptr;
};

class CReroutingFiberTrace {
public:
    void Initialise();
    // False also clears the value pair.
    void SetMeasured(bool measured);
    bool IsMeasured() const { return measured_ != 0; }
    void SetValuePair(uint32_t first, uint32_t second);
    uint64_t GetValuePair() const; // first in the low half
    CReroutingMeasureParameter* GetMeasureParameter() { return &settings_; }
    CReroutingOverviewDataPoints* GetOverviewPoints() { return &overview_; }

private:
    uint8_t measured_ = 0;
    uint32_t first_ = 0;
    uint32_t second_ = 0;
    CReroutingMeasureParameter settings_;
    CReroutingOverviewDataPoints overview_;
};

class CReroutingFiberPhaseParameter {
public:
    static constexpr int32_t kTraceCount = 4;

    void Initialise();
    CReroutingFiberTrace* GetTrace(int32_t n); // 0 .. 3, else null
    // On the traces in use.
    void SetMeasured(bool measured);
    // True with no traces in use, else when every trace in use is measured.
    bool AreAllMeasured() const;
    void AttachDataManager(const CReroutingDataManager* manager) { manager_ = manager; }

private:
    int32_t TracesInUse() const;

    const CReroutingDataManager* manager_ = nullptr;
    std::array<CReroutingFiberTrace, kTraceCount> traces_{};
};

class CReroutingFiberParameter {
public:
    static constexpr int32_t kPhaseCount = 2;

    void Initialise();
    CReroutingFiberPhaseParameter* GetPhase(int32_t n); // 0 or 1, else null
    // Every trace of both phases not measured.
    void ClearMeasured();
    // Both phases, or at least one, with all their traces in use measured.
    bool AreAllPhasesMeasured() const;
    bool IsAnyPhaseMeasured() const;
    // 1 clears the measured state of both phases.
    void SetFiberFlag(int32_t flag);
    uint8_t GetFiberFlag() const { return flag_; }
    void SetFiberValue(int32_t value) { value_ = static_cast<uint8_t>(value); }
    uint8_t GetFiberValue() const { return value_; }
    // Passed on to both phases.
    void AttachDataManager(const CReroutingDataManager* manager);

private:
    uint8_t flag_ = 0;
    uint8_t value_ = 0;
    std::array<CReroutingFiberPhaseParameter, kPhaseCount> phases_{};
};
