#pragma once
// The trace of a project's trace record (multicore or rerouting): it holds no
// data points and no values of its own. The nine measurement values (from the
// wavelength to the sampling interval) are those of the project's fibre
// traces and are left to the subclass; every other operation gives a fixed
// answer, so that code drawing traces finds nothing to draw here: setters
// store nothing and answer true, getters answer 0 (no level limit, no extra
// index), the point arrays are null.

#include "trace/model/IWaveform.h"

#include <cstdint>

class CProjectRecordWaveform : public IWaveform {
public:
    static constexpr int32_t kNoLevelLimit = 65535;
    // What the getters of the measurement values answer when no fibre trace
    // is selected (the others answer 1, the fibre type and offset 0).
    static constexpr int32_t kNoTraceBackscatter = -50000;
    static constexpr int32_t kNoTraceGroupIndex = 148000;
    static constexpr int32_t kNoTracePointCount = 2;

    CProjectRecordWaveform() = default;
    virtual ~CProjectRecordWaveform() = default;
    CProjectRecordWaveform(const CProjectRecordWaveform&) = delete;
    CProjectRecordWaveform& operator=(const CProjectRecordWaveform&) = delete;

    void Initialise() override {}
    void Reset() override {}
    void Clear() override {}
    void CopyFrom(const IWaveform*) override {}
    bool HasData() const override { return false; }

    bool SetDateTime(int64_t) override { return true; }
    int64_t GetDateTime() const override { return 0; }

    bool SetDataPoint(int32_t, uint16_t) override { return true; }
    int32_t GetDataPoint(int32_t) const override { return 0; }
    bool SetAverageCount(int32_t) override { return true; }
    int32_t GetAverageCount() const override { return 0; }
    bool SetAveragingTime(int32_t) override { return true; }
    int32_t GetAveragingTime() const override { return 0; }
    void SetFileAcquisitionRange(int32_t) override {}
    int32_t GetFileAcquisitionRange() const override { return 0; }
    void SetFileBackscatterCoefficient(int32_t) override {}
    int32_t GetFileBackscatterCoefficient() const override { return 0; }
    bool SetAveragingTimeTenths(int32_t) override { return true; }
    int32_t GetAveragingTimeTenths() const override { return 0; }
    bool SetLevelLimit(int32_t) override { return true; }
    int32_t GetLevelLimit() const override { return kNoLevelLimit; }
    bool SetAnalysisLevel(int32_t) override { return true; }
    int32_t GetAnalysisLevel() const override { return 0; }
    bool SetAcquisitionMode(int32_t) override { return true; }
    int32_t GetAcquisitionMode() const override { return 0; }
    uint16_t* GetDataPoints() override { return nullptr; }
    const uint16_t* GetDataPoints() const override { return nullptr; }
    bool SetDataPoints(int32_t, int32_t, const uint16_t*) override { return true; }
    bool SetDataPointsFromInts(int32_t, int32_t, const int32_t*) override { return true; }
    bool SetExtraValueA(int32_t) override { return true; }
    int32_t GetExtraValueA() const override { return 0; }
    bool SetExtraValueB(int32_t) override { return true; }
    int32_t GetExtraValueB() const override { return 0; }
    bool SetExtraValueC(int32_t) override { return true; }
    int32_t GetExtraValueC() const override { return 0; }
    bool SetExtraShortA(int32_t) override { return true; }
    int16_t GetExtraShortA() const override { return 0; }
    bool SetExtraShortB(int32_t) override { return true; }
    int16_t GetExtraShortB() const override { return 0; }
    bool SetExtraIndex(int32_t) override { return true; }
    int32_t GetExtraIndex() const override { return -1; }
    bool SetExtraListCount(int32_t) override { return true; }
    int32_t GetExtraListCount() const override { return 0; }
    bool SetExtraList(const int32_t*) override { return true; }
    const int32_t* GetExtraList() const override { return nullptr; }
    bool SetLevelShift(int32_t) override { return true; }
    int32_t GetLevelShift() const override { return 0; }
    bool SetEndIndex(int32_t) override { return true; }
    bool SaveEndIndex() override { return true; }
    bool RestoreEndIndex() override { return true; }
    int32_t GetEndIndex() const override { return 0; }

    void AttachMarker(IMarker*) override {}
    void AttachEventList(IEventList*) override {}
};
