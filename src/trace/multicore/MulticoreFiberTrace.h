/*
 * Holds the values of one fibre trace next to a backup copy, so that Restore can undo what changed
 * since Backup. The plain values sit in one struct and are copied by one assignment, while the
 * settings and the levels are asked to back themselves up. The levels point back to the trace and
 * show their own content only while its data flag is 1; the trace's Initialise makes that link.
 */
#pragma once
// One trace of a multicore fibre entry (one wavelength): file name, flags,
// judgement, time, settings and the overview levels of the measured trace.

#include "trace/model/OverviewLevelSet.h"
#include "trace/multicore/MulticoreFiberParameters.h"

#include <cstddef>
#include <cstdint>

class CMulticoreFiberTrace;

class CMulticoreFiberOverviewDataPoints : public COverviewLevelSet {
public:
    void Initialise() { Clear(); }
    // The own levels while the owning trace has data, else the shared empty levels.
    const int32_t* GetLevels() const;
    bool SetLevels16(const uint16_t* levels, int32_t count) { return StoreLevels16(levels, count, false); }
    bool SetLevels(const int32_t* levels, int32_t count) { return StoreLevels(levels, count); }
    void SetOwner(const CMulticoreFiberTrace* trace) { owner_ = trace; }
    void Backup() { backup_ = *this; }
    // Assigns the base part alone, so the owner pointer and the backup itself survive and Restore
    // can be repeated.
    void Restore() { static_cast<COverviewLevelSet&>(*this) = backup_; }

private:
    // Not owned. While it is null, GetLevels answers the empty levels.
    const CMulticoreFiberTrace* owner_ = nullptr;
    COverviewLevelSet backup_;
};

// Judgements: 0 none, 1 pass, 2 fail; setters clamp to 0 .. 2.
int32_t ClampJudgement(int32_t judgement);
uint64_t JoinDateTime(uint32_t low, uint32_t high);

class CMulticoreFiberTrace {
public:
    static constexpr size_t kFileNameSize = 257;

    void Initialise();
    bool SetFileName(const char* name);
    const char* GetFileName() const { return record_.fileName; }
    // Keeps the low eight bits, so 257 is stored as 1 and 256 as 0. The overview levels test for
    // exactly 1.
    bool SetDataFlag(int32_t flag) { record_.dataFlag = static_cast<uint8_t>(flag); return true; }
    uint8_t GetDataFlag() const { return record_.dataFlag; }
    bool SetDateTime(uint32_t low, uint32_t high) { record_.dateTime = JoinDateTime(low, high); return true; }
    uint64_t GetDateTime() const { return record_.dateTime; }
    // Out-of-range input is clamped and still answered with true: 5 is stored as 2, -1 as 0.
    bool SetJudgement(int32_t judgement) { record_.judgement = ClampJudgement(judgement); return true; }
    int32_t GetJudgement() const { return record_.judgement; }
    bool SetSecondFlag(int32_t flag) { record_.secondFlag = static_cast<uint8_t>(flag); return true; }
    uint8_t GetSecondFlag() const { return record_.secondFlag; }
    CMulticoreFiberAcquisitionParameter* GetAcquisitionParameter() { return &acquisition_; }
    const CMulticoreFiberAcquisitionParameter* GetAcquisitionParameter() const { return &acquisition_; }
    CMulticoreFiberAnalysisParameter* GetAnalysisParameter() { return &analysis_; }
    const CMulticoreFiberAnalysisParameter* GetAnalysisParameter() const { return &analysis_; }
    CMulticoreFiberOverviewDataPoints* GetOverviewDataPoints() { return &overview_; }
    // Also the settings and the overview levels.
    void Backup();
    void Restore();

private:
    struct Record {
        char fileName[kFileNameSize] = {};
        uint8_t dataFlag = 0;
        int32_t judgement = 0;
        uint8_t secondFlag = 0;
        uint64_t dateTime = 0;
    };

    Record record_;
    // Holds the defaults until the first Backup, so a Restore before it clears the file name,
    // flags, judgement and time.
    Record backup_;
    CMulticoreFiberAcquisitionParameter acquisition_;
    CMulticoreFiberAnalysisParameter analysis_;
    CMulticoreFiberOverviewDataPoints overview_;
};
