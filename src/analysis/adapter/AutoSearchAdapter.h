#pragma once
// The analysis adapter of one trace slot, bound to the slot's trace and
// acquisition parameter record. It feeds the bound search before every run,
// copies the search's results into arrays of its own, and decides event by
// event which found events become event-table entries: an event whose loss
// reaches the end-of-fibre threshold far enough from the start ends the list
// as the fibre end; the others are taken when their loss or return loss
// passes the thresholds. Nothing is owned; runs on its caller's thread.

#include "analysis/markers/AutoSearchEventMarker.h"
#include "analysis/search/IAutoSearch.h"
#include "trace/markers/IAutoSearchAdapter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class IMarker;

class CAutoSearchAdapter : public IAutoSearchAdapter {
public:
    static constexpr int32_t kDefaultSpliceLoss = 100;
    static constexpr int32_t kDefaultReturnLoss = 70000;
    static constexpr int32_t kDefaultSplitterLoss = 3000;
    static constexpr int32_t kMaxEndOfFiberThreshold = 65000;
    static constexpr std::array<int32_t, kEndOfFiberEntries> kDefaultEndOfFiber{3000, 3000, 65000, 3000, 65000};

    CAutoSearchAdapter() = default;
    virtual ~CAutoSearchAdapter() = default;
    CAutoSearchAdapter(const CAutoSearchAdapter&) = delete;
    CAutoSearchAdapter& operator=(const CAutoSearchAdapter&) = delete;

    void SetSearchEngine(IAutoSearch* engine) override { engine_ = engine; }
    void SetDefaults() override;
    void ResetThroughTable() override { Reset(); }
    void Reset() override;
    void SetDefaultsAndClearFixedMaximum() override;
    void CopyFrom(const IAutoSearchAdapter* source) override;
    bool SetUnitCode(const char* text) override;
    bool SetApproximationMethod(int32_t method) override;
    bool SetSpliceLossThreshold(int32_t milliDb) override;
    int32_t GetSpliceLossThreshold() const override { return spliceLoss_; }
    bool SetReturnLossThreshold(int32_t milliDb) override;
    int32_t GetReturnLossThreshold() const override { return returnLoss_; }
    bool SetEndOfFiberThreshold(int32_t milliDb, int32_t entry) override;
    bool SetFirstEndOfFiberThreshold(int32_t milliDb) override;
    bool SelectEndOfFiberThreshold(int32_t entry) override;
    int32_t GetEndOfFiberThreshold() const override;
    bool RunEventSearch() override;
    bool RunExtremaSearch() override;
    bool RunLargeEventSearch() override;
    int32_t GetFiberEndIndex() const override { return fiberEnd_.GetEventStart(); }
    int32_t GetSpareIndex() const override { return spareIndex_; }
    int32_t GetFiberStartIndex() const override { return fiberStartIndex_; }
    void CollectEvents(CAutoSearchEventMarker* destination, int32_t& count) override;
    bool SetSplitterLossThreshold(int32_t milliDb) override;
    int32_t GetSplitterLossThreshold() const override { return splitterLoss_; }
    bool SetFixedMaximumFlag(int32_t flag) override;
    int32_t GetFixedMaximumFlag() const override { return fixedMaximum_; }
    void AttachWaveform(IWaveform* trace) override { trace_ = trace; }
    void AttachAcquisitionParameter(CAcquisitionParameter* record) override { parameter_ = record; }
    void TakeSearchResults() override;
    void SetSearchLevelShift(int32_t milliDb) override { levelShift_ = std::max(milliDb, 0); }
    int32_t GetSearchLevelShift() const override { return levelShift_; }
    void SetSearchLaunchPoint(int32_t index) override { launchPoint_ = std::max(index, -1); }

    int32_t GetApproximationMethod() const { return method_; }
    const char* GetUnitCode() const { return unitCode_.data(); }
    // Entry 0 to 4 of the end-of-fibre table; -1 outside it.
    int32_t GetEndOfFiberEntry(int32_t entry) const;
    int32_t GetCurrentEndOfFiberEntry() const { return endOfFiberEntry_; }

protected:
    // Stored as given, for derived adapters that map thresholds from
    // elsewhere; 0 takes every event the threshold judges.
    void StoreSpliceLossThreshold(int32_t milliDb) { spliceLoss_ = milliDb; }
    void StoreReturnLossThreshold(int32_t milliDb) { returnLoss_ = milliDb; }

private:
    static constexpr double kPasses = 1e9;
    static bool IsEndOfFiberEntry(int32_t entry) { return entry >= 0 && entry < kEndOfFiberEntries; }
    // Sends the trace's values and the settings to the engine; the event
    // search also sends the extra list and the extra short.
    bool FeedEngine(bool eventSearch);
    // Whether the levels fed to the search show backscatter above the noise
    // (the trace fed by FeedEngine).
    bool ShowsBackscatter() const;
    // Takes the engine's fibre-end marker when it lies beyond point 0.
    bool TakeFiberEndMarker();
    void TakeFoundEvents();
    // How far a measured event reaches the splice-loss and return-loss
    // thresholds: 1 or more passes (kPasses where nothing is to be
    // measured), below 1 the share of the loss it needed (0 without one).
    double ThresholdStrength(IMarker& work, double loss, bool lossValid);
    // The least loss (dB) that stands clear of the noise of the two lines an
    // event is measured between (eight times the uncertainty they leave at
    // the event, and at least the scatter of their points); 0 where their
    // noise cannot be told.
    double LossNoise(IMarker& work) const;
    // A reflection without a fibre section before it that opens the found
    // events at the fibre start (within its own width) is the launch: the
    // reference of the distances, not an event with a loss. Its event end
    // (where the fibre can be measured), -1 without a launch.
    int32_t LaunchEnd() const;

    IWaveform* trace_ = nullptr;
    CAcquisitionParameter* parameter_ = nullptr;
    IAutoSearch* engine_ = nullptr;
    std::array<char, IAutoSearch::kUnitCodeLength + 1> unitCode_{};
    int32_t method_ = 1;
    int32_t spliceLoss_ = kDefaultSpliceLoss;
    int32_t returnLoss_ = kDefaultReturnLoss;
    std::array<int32_t, kEndOfFiberEntries> endOfFiber_ = kDefaultEndOfFiber;
    uint16_t endOfFiberEntry_ = 0;
    int32_t collectedCount_ = 0;
    std::array<CAutoSearchEventMarker, kMaxCollectedEvents> collected_{};
    int32_t splitterLoss_ = kDefaultSplitterLoss;
    uint8_t fixedMaximum_ = 0;
    int32_t spareIndex_ = -1;
    int32_t fiberStartIndex_ = 0;
    bool resultsValid_ = false;
    CAutoSearchEventMarker fiberEnd_;
    int32_t rawCount_ = 0;
    std::array<CAutoSearchEventMarker, IAutoSearch::kMaxFoundEvents> raw_{};
    int32_t levelShift_ = 0;
    int32_t launchPoint_ = -1;
    // The trace's levels lowered by the shift, fed to the search in place of
    // the trace's own while the shift is not 0.
    std::vector<uint16_t> shiftedLevels_;
};
