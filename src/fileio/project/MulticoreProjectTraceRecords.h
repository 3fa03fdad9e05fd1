#pragma once
// The per-trace records of a multicore project file: the trace status
// ("TraceStatus"), the overview levels of a measured trace
// ("OverviewDataPts") and the trace record ("TraceParams") that holds them
// with the trace's four settings records.

#include "fileio/project/MacroTraceRecords.h"

class CMulticoreFiberTraceStatus : public CNamedProjectRecord<12> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    static constexpr size_t kFileNameSize = 257;

    CMulticoreFiberTraceStatus() { CMulticoreFiberTraceStatus::Reset(); }

    virtual const char* GetDefaultFileName() const { return "1310nm0001.SOR"; }
    const char* GetName() const override { return "TraceStatus"; }
    virtual const char* GetFileName() const { return fileName_; }
    virtual bool SetFileName(const char* text) { return StoreProjectText(fileName_, text); }
    virtual uint8_t GetMeasured() const { return measured_; }
    virtual bool SetMeasured(int32_t value) { return StoreProjectFlag(measured_, value); }
    // The low 32 bits of the trace's date and time.
    virtual int32_t GetDateTime() const { return dateTime_; }
    virtual bool SetDateTime(int32_t value)
    {
        dateTime_ = value;
        return true;
    }
    virtual uint16_t GetJudgement() const { return judgement_; }
    virtual bool SetJudgement(uint16_t value)
    {
        judgement_ = value;
        return true;
    }
    virtual uint16_t Reset();

private:
    char fileName_[kFileNameSize] = {};
    uint8_t measured_ = 0;
    int32_t dateTime_ = 0;
    uint16_t judgement_ = 0;
};

class CMulticoreFiberOverviewDataPts : public CNamedProjectRecord<16> {
public:
    static constexpr uint16_t kDefaultRevision = 104;
    static constexpr int32_t kValueCapacity = 250;

    CMulticoreFiberOverviewDataPts() { CMulticoreFiberOverviewDataPts::Reset(); }

    const char* GetName() const override { return "OverviewDataPts"; }
    virtual int32_t GetCount() const { return count_; }
    // 0 .. 250: a count beyond the store is refused.
    virtual bool SetCount(int32_t count) { return StoreProjectRanged(count_, count, 0, kValueCapacity); }
    virtual const int32_t* GetValues() const { return values_.data(); }
    // Copies count values (1 .. 250); another count or null is refused.
    virtual bool SetValues(const int32_t* values, int32_t count);
    // Index 0 .. 249; another index is refused.
    virtual bool SetValue(int32_t index, int32_t value);
    virtual uint16_t Reset();

private:
    int32_t count_ = 0;
    std::array<int32_t, kValueCapacity> values_{};
};

class CMulticoreFiberTraceParams : public CNamedProjectRecord<12> {
public:
    static constexpr uint16_t kDefaultRevision = 104;

    CMulticoreFiberTraceParams() { CMulticoreFiberTraceParams::Reset(); }

    const char* GetName() const override { return "TraceParams"; }
    CMulticoreFiberTraceStatus* GetTraceStatus() { return &status_; }
    const CMulticoreFiberTraceStatus* GetTraceStatus() const { return &status_; }
    CMacroAcqParams* GetAcqParams() { return &acquisition_; }
    const CMacroAcqParams* GetAcqParams() const { return &acquisition_; }
    CMacroAnalysisParams* GetAnalysisParams() { return &analysis_; }
    const CMacroAnalysisParams* GetAnalysisParams() const { return &analysis_; }
    CMacroEventParams* GetEventParams() { return &event_; }
    const CMacroEventParams* GetEventParams() const { return &event_; }
    CMacroViewParams* GetViewParams() { return &view_; }
    const CMacroViewParams* GetViewParams() const { return &view_; }
    CMulticoreFiberOverviewDataPts* GetOverviewDataPts() { return &overview_; }
    const CMulticoreFiberOverviewDataPts* GetOverviewDataPts() const { return &overview_; }
    // Resets the six records and applies the multicore acquisition defaults.
    virtual uint16_t Reset();

private:
    CMulticoreFiberTraceStatus status_;
    CMacroAcqParams acquisition_;
    CMacroAnalysisParams analysis_;
    CMacroEventParams event_;
    CMacroViewParams view_;
    CMulticoreFiberOverviewDataPts overview_;
};
