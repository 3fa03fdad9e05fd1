#pragma once
// The interval-analysis marker of a trace slot, reading the trace and the
// event table through the slot's viewer.

#include "trace/markers/IIntervalAnalysisMarker.h"

#include <cstdint>

class IWaveform;

class CIntervalAnalysisMarker : public IIntervalAnalysisMarker {
public:
    CIntervalAnalysisMarker() = default;
    virtual ~CIntervalAnalysisMarker() = default;
    CIntervalAnalysisMarker(const CIntervalAnalysisMarker&) = delete;
    CIntervalAnalysisMarker& operator=(const CIntervalAnalysisMarker&) = delete;

    void Initialise() override;
    void Reset() override;
    void ClearApproximationMethod() override;
    void CopyFrom(const IIntervalAnalysisMarker* source) override;
    bool IsAutomatic() const override { return automatic_; }
    bool SetAutomatic(bool automatic) override;
    bool PlaceFromEventTable() override;
    bool SetStart(int32_t index) override;
    int32_t GetStart() const override { return start_; }
    bool SetEnd(int32_t index) override;
    int32_t GetEnd() const override { return end_; }
    int32_t GetLength() const override;
    bool SetApproximationMethod(int32_t method) override;
    int32_t GetApproximationMethod() const override { return method_; }
    double GetLoss(bool& valid) override;
    bool GetLossAndLength(double& loss, int32_t& length) override;
    bool SetOrigin(int32_t index) override;
    bool HasOrigin() const override { return origin_ != -1; }
    int32_t GetOrigin() const override;
    double GetReturnLoss(bool& valid, bool& overLimit) override;
    bool AttachViewer(IWaveformViewer* viewer) override;

private:
    IWaveform* GetTrace() const;
    // An index of the trace's points (0 .. count - 1).
    bool IsTraceIndex(int32_t index) const;
    bool HasInterval() const { return start_ >= 0 && end_ >= 0 && start_ < end_; }

    IWaveformViewer* viewer_ = nullptr;
    bool automatic_ = true;
    int32_t start_ = -1;
    int32_t end_ = -1;
    int32_t origin_ = -1;
    int32_t method_ = 0;
};
