#pragma once
// What every event search shares: the settings, the found-event list, the
// fibre-end marker and the fibre start index, the copying out of results and
// the finishing of a pass's raw list into a consistent one
// (FinaliseFoundEvents). The searches derive from it and supply the passes.

#include "analysis/markers/AutoSearchEventMarker.h"
#include "analysis/search/IAutoSearch.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CAutoSearchBase : public IAutoSearch {
public:
    CAutoSearchBase() = default;
    virtual ~CAutoSearchBase() = default;
    CAutoSearchBase(const CAutoSearchBase&) = delete;
    CAutoSearchBase& operator=(const CAutoSearchBase&) = delete;

    // Everything but the unit code and the acquisition offset back to its
    // initial value, the results emptied.
    bool Reset() override;
    bool SetDataPoints(const uint16_t* points) override;
    bool SetDataPointCount(int32_t count) override;
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override { return wavelength_; }
    bool SetBackscatterCoefficient(int32_t milliDb) override;
    int32_t GetBackscatterCoefficient() const override { return backscatter_; }
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override { return pulseWidth_; }
    bool SetSamplingInterval(int32_t interval) override;
    int32_t GetSamplingInterval() const override { return samplingInterval_; }
    bool SetAcquisitionParameterValue(int32_t value) override;
    int32_t GetAcquisitionParameterValue() const override { return acquisitionParameterValue_; }
    bool SetAverageCount(int32_t count) override;
    int32_t GetAverageCount() const override { return averageCount_; }
    bool SetExtraValueC(int32_t value) override;
    int32_t GetExtraValueC() const override { return extraValueC_; }
    bool SetAnalysisLevel(int32_t milliDb) override;
    int32_t GetAnalysisLevel() const override { return analysisLevel_; }
    bool SetAcquisitionParameterMode(int32_t mode) override;
    int32_t GetAcquisitionParameterMode() const override { return acquisitionParameterMode_; }
    bool SetAcquisitionMode(int32_t mode) override;
    int32_t GetAcquisitionMode() const override { return acquisitionMode_; }
    bool SetEndOfFiberThreshold(int32_t milliDb) override;
    int32_t GetEndOfFiberThreshold() const override { return endOfFiberThreshold_; }

    bool SearchEvents() override { return false; }
    bool SearchEventsByExtrema() override { return false; }

    int32_t GetFiberStartIndex() const override { return fiberStartIndex_; }
    const CAutoSearchEventMarker* GetFiberEndMarker() const override { return &fiberEnd_; }
    void CopyFoundEvents(CAutoSearchEventMarker* destination, int32_t& count) const override;
    bool SetUnitCode(const char* text) override;
    const char* GetUnitCode() const override { return unitCode_.data(); }
    bool SetAcquisitionOffset(int32_t offset) override;
    int32_t GetAcquisitionOffset() const override { return acquisitionOffset_; }
    bool SetLaunchIndex(int32_t index) override;
    int32_t GetLaunchIndex() const override { return launchIndex_; }
    int32_t GetExtraIndex() const override { return extraIndex_; }
    bool SetExtraIndex(int32_t index) override;
    int16_t GetExtraShortA() const override { return extraShortA_; }
    bool SetExtraShortA(int16_t value) override;
    int32_t GetExtraListCount() const override { return extraListCount_; }
    bool SetExtraListCount(int32_t count) override;
    int32_t GetExtraListEntry(int32_t i) const override;
    bool SetExtraListEntry(int32_t i, int32_t value) override;
    int32_t FindFiberStart(int32_t, int32_t) override { return -1; }

    int32_t QueryExtensionA(int32_t, int32_t) override { return -1; }
    void ApplyExtensionA(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t QueryExtensionB(int32_t, int32_t) override { return -1; }
    int32_t QueryExtensionC(int32_t, int32_t) override { return -1; }
    void ApplyExtensionB(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t QueryExtensionD(int32_t, int32_t) override { return -1; }
    void ApplyExtensionC(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t QueryExtensionE(int32_t, int32_t) override { return -1; }

    const uint16_t* GetDataPoints() const override { return points_; }
    int32_t GetDataPointCount() const override { return pointCount_; }

    virtual int32_t GetMaxFoundEventCount() const { return kMaxFoundEvents; }
    virtual bool ResetFiberStartIndex();
    virtual bool ResetFiberEndMarker();
    virtual bool ResetFoundEvents();
    // Turns the raw list a pass left into the list the adapter takes: events
    // after the fibre start get their line bounds, duplicates and events at
    // or beyond the fibre end go, an event reaching into the next one ends
    // halfway to it, and the fibre-end marker follows the last event (at the
    // last data point when none lies beyond it). False for a fibre start
    // outside the trace, a peak that cannot be repaired or a fibre-end marker
    // of an unknown kind; the list may then be partly rewritten.
    virtual bool FinaliseFoundEvents();
    // Event start <= peak index <= event end.
    virtual bool IsFoundEventConsistent(const CAutoSearchEventMarker& marker) const;

    // Index of the first largest of data[first] .. data[last - 1]; first when
    // the range holds one point or none; 0 for a negative bound or no data.
    static int32_t FindPeakIndexInRange(int32_t first, int32_t last, const uint16_t* data);
    // Index of the first smallest of data[first] .. data[last - 1]; first
    // when the range holds one point or none.
    static int32_t FindMinimumIndexInRange(int32_t first, int32_t last, const uint16_t* data);
    // Puts the marker's peak on the largest point from its event start up to
    // its event end (kept inside the trace); false when that lies outside.
    bool RepairPeakIndex(CAutoSearchEventMarker& marker) const;

protected:
    void SetFiberStartIndex(int32_t index) { fiberStartIndex_ = index; }
    CAutoSearchEventMarker& FiberEndMarker() { return fiberEnd_; }
    // i from 0 to kMaxFoundEvents - 1.
    CAutoSearchEventMarker& FoundEvent(int32_t i) { return found_[static_cast<size_t>(i)]; }

private:
    // Resets entries first .. the last.
    void ResetFoundEventsFrom(int32_t first);
    // Moves the entries after i down by one and resets the last.
    void RemoveFoundEvent(int32_t i);
    // Event start of entry i; -1 past the list.
    int32_t FoundEventStart(int32_t i) const;

    int32_t fiberStartIndex_ = -1;
    CAutoSearchEventMarker fiberEnd_;
    std::array<CAutoSearchEventMarker, kMaxFoundEvents> found_{};
    const uint16_t* points_ = nullptr;
    int32_t pointCount_ = 0;
    int32_t wavelength_ = 0;
    int32_t backscatter_ = 0;
    int32_t pulseWidth_ = 0;
    int32_t samplingInterval_ = 0;
    int32_t acquisitionParameterValue_ = 0;
    int32_t averageCount_ = 0;
    int32_t extraValueC_ = 0;
    int32_t analysisLevel_ = 0;
    int32_t acquisitionMode_ = 0;
    int32_t acquisitionParameterMode_ = 0;
    int32_t endOfFiberThreshold_ = 0;
    std::array<char, kUnitCodeLength + 1> unitCode_{};
    int32_t acquisitionOffset_ = 0;
    int32_t launchIndex_ = -1;
    int32_t extraIndex_ = -1;
    int16_t extraShortA_ = 0;
    int32_t extraListCount_ = 0;
    std::array<int32_t, kExtraListSize> extraList_{-1, -1, -1, -1, -1, -1};
};
