#pragma once
// The per-fibre records of a rerouting project container: one fibre core
// ("FiberDataParams") with, per phase, its measured state ("WaveDataPts")
// and its overview levels ("OverviewDataPts").

#include "fileio/project/ProjectRecord.h"

#include <array>
#include <cstdint>

class CReroutingWaveDataPts : public CNamedProjectRecord<12> {
public:
    static constexpr uint16_t kDefaultRevision = 100;

    CReroutingWaveDataPts() { CReroutingWaveDataPts::Reset(); }

    const char* GetName() const override { return "WaveDataPts"; }
    virtual uint8_t GetMeasured() const { return measured_; }
    virtual bool SetMeasured(int32_t value) { return StoreProjectFlag(measured_, value); }
    // The pair of values kept with the phase's measured trace; a file holds
    // only the first.
    virtual uint32_t GetFirstValue() const { return first_; }
    virtual uint32_t GetSecondValue() const { return second_; }
    virtual bool SetValuePair(uint32_t first, uint32_t second)
    {
        first_ = first;
        second_ = second;
        return true;
    }
    // Name, revision and body size only: the values stay.
    virtual uint16_t Reset();

private:
    uint8_t measured_ = 0;
    uint32_t first_ = 0;
    uint32_t second_ = 0;
};

class CReroutingFiberOverviewDataPts : public CNamedProjectRecord<16> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    static constexpr int32_t kValueCapacity = 250;
    static constexpr uint16_t kNoValue = 65535;

    CReroutingFiberOverviewDataPts() { CReroutingFiberOverviewDataPts::Reset(); }

    const char* GetName() const override { return "OverviewDataPts"; }
    virtual int32_t GetCount() const { return count_; }
    // 0 .. 250: a count beyond the store is refused.
    virtual bool SetCount(int32_t count) { return StoreProjectRanged(count_, count, 0, kValueCapacity); }
    virtual const uint16_t* GetValues() const { return values_.data(); }
    // The low 16 bits of count overview levels (0 .. 250), so the level -1
    // (no level) is held as 65535; another count or null is refused.
    virtual bool SetLevels(const int32_t* levels, int32_t count);
    // Index 0 .. 249; another index is refused.
    virtual bool SetValue(int32_t index, uint16_t value);
    // Count 0, every value 65535.
    virtual uint16_t Reset();

private:
    int32_t count_ = 0;
    std::array<uint16_t, kValueCapacity> values_{};
};

class CReroutingFiberDataParams : public CNamedProjectRecord<16> {
public:
    static constexpr uint16_t kDefaultRevision = 100;
    static constexpr int32_t kPhaseRecords = 4;

    CReroutingFiberDataParams() { CReroutingFiberDataParams::Reset(); }

    const char* GetName() const override { return "FiberDataParams"; }
    virtual bool SetFiberNumber(int32_t value) { return StoreProjectRanged(fiberNumber_, value, 1, 9999); }
    virtual int32_t GetFiberNumber() const { return fiberNumber_; }
    virtual bool SetCoreIndex(int32_t value) { return StoreProjectRanged(coreIndex_, value, 0, 10); }
    virtual int32_t GetCoreIndex() const { return coreIndex_; }
    virtual bool SetPhaseCount(int32_t value) { return StoreProjectRanged(phaseCount_, value, 1, 4); }
    virtual int32_t GetPhaseCount() const { return phaseCount_; }
    virtual bool SetFiberFlag(int32_t value) { return StoreProjectFlag(fiberFlag_, value); }
    virtual uint8_t GetFiberFlag() const { return fiberFlag_; }
    virtual uint16_t GetFiberValue() const { return fiberValue_; }
    virtual bool SetFiberValue(uint16_t value)
    {
        fiberValue_ = value;
        return true;
    }
    // Index 0 .. 3; another index gives the first record.
    CReroutingWaveDataPts* GetWave(int32_t index) { return &waves_[PhaseSlot(index)]; }
    const CReroutingWaveDataPts* GetWave(int32_t index) const { return &waves_[PhaseSlot(index)]; }
    CReroutingFiberOverviewDataPts* GetOverview(int32_t index) { return &overviews_[PhaseSlot(index)]; }
    const CReroutingFiberOverviewDataPts* GetOverview(int32_t index) const { return &overviews_[PhaseSlot(index)]; }
    // The defaults (the fibre value keeps its value), then the phase records.
    virtual uint16_t Reset();

private:
    static size_t PhaseSlot(int32_t index)
    {
        return index >= 0 && index < kPhaseRecords ? static_cast<size_t>(index) : 0;
    }

    int32_t fiberNumber_ = 1;
    int32_t coreIndex_ = 0;
    int32_t phaseCount_ = 1;
    uint8_t fiberFlag_ = 0;
    uint16_t fiberValue_ = 0;
    std::array<CReroutingWaveDataPts, kPhaseRecords> waves_;
    std::array<CReroutingFiberOverviewDataPts, kPhaseRecords> overviews_;
};
