#pragma once
// The trace of one trace slot: kTraceCapacity data points in a fixed array
// (512,000 bytes) and the acquisition values. A trace lives in static or heap
// storage for the whole run, never on a thread's stack. The points are not
// initialised: a trace value-initialised (make_unique) or built in zeroed
// memory (the application record's calloc) reads 0 in them, and building it
// touches none of their pages.

#include "trace/model/IWaveform.h"
#include "trace/model/TraceServices.h"

#include <array>
#include <cstdint>

class CWaveform : public IWaveform {
public:
    static constexpr int32_t kExtraListSize = 6;

    CWaveform() = default;
    virtual ~CWaveform() = default;
    CWaveform(const CWaveform&) = delete;
    CWaveform& operator=(const CWaveform&) = delete;

    void Initialise() override;
    void Reset() override;
    void Clear() override;
    void CopyFrom(const IWaveform* source) override;
    bool HasData() const override { return !empty_; }

    bool SetDateTime(int64_t secondsSince1970) override;
    int64_t GetDateTime() const override { return dateTime_; }
    bool SetWavelength(int32_t nm) override;
    int32_t GetWavelength() const override { return wavelength_; }
    bool SetAcquisitionRange(int32_t range) override;
    int32_t GetAcquisitionRange() const override { return range_; }
    void SetFileAcquisitionRange(int32_t range) override { fileRange_ = range > 0 ? range : 0; }
    int32_t GetFileAcquisitionRange() const override { return fileRange_; }
    bool SetPulseWidth(int32_t ns) override;
    int32_t GetPulseWidth() const override { return pulseWidth_; }
    bool SetBackscatterCoefficient(int32_t milliDb) override;
    int32_t GetBackscatterCoefficient() const override { return backscatter_; }
    void SetFileBackscatterCoefficient(int32_t milliDb) override { fileBackscatter_ = milliDb; }
    int32_t GetFileBackscatterCoefficient() const override { return fileBackscatter_; }
    bool SetGroupIndex(int32_t index) override;
    int32_t GetGroupIndex() const override { return groupIndex_; }
    bool SetFiberType(int32_t code) override;
    int32_t GetFiberType() const override { return fiberType_; }
    bool SetDataPointCount(int32_t count) override;
    int32_t GetDataPointCount() const override { return pointCount_; }
    bool SetAcquisitionOffset(int32_t offset) override;
    int32_t GetAcquisitionOffset() const override { return offset_; }
    bool SetSamplingInterval(int32_t interval) override;
    int32_t GetSamplingInterval() const override { return interval_; }

    bool SetDataPoint(int32_t index, uint16_t value) override;
    int32_t GetDataPoint(int32_t index) const override;

    bool SetAverageCount(int32_t count) override;
    int32_t GetAverageCount() const override { return averageCount_; }
    bool SetAveragingTime(int32_t time) override;
    int32_t GetAveragingTime() const override { return averagingTime_; }
    bool SetAveragingTimeTenths(int32_t tenths) override;
    int32_t GetAveragingTimeTenths() const override { return averagingTimeTenths_; }
    bool SetLevelLimit(int32_t level) override;
    int32_t GetLevelLimit() const override { return levelLimit_; }
    bool SetAnalysisLevel(int32_t level) override;
    int32_t GetAnalysisLevel() const override { return analysisLevel_; }
    bool SetAcquisitionMode(int32_t code) override;
    int32_t GetAcquisitionMode() const override { return acquisitionMode_; }

    // A caller may write through the pointer: the points count as written.
    uint16_t* GetDataPoints() override
    {
        pointsWritten_ = true;
        return points_.data();
    }
    const uint16_t* GetDataPoints() const override { return points_.data(); }
    bool SetDataPoints(int32_t start, int32_t count, const uint16_t* source) override;
    bool SetDataPointsFromInts(int32_t start, int32_t count, const int32_t* source) override;

    bool SetExtraValueA(int32_t value) override;
    int32_t GetExtraValueA() const override { return extraValueA_; }
    bool SetExtraValueB(int32_t value) override;
    int32_t GetExtraValueB() const override { return extraValueB_; }
    bool SetExtraValueC(int32_t value) override;
    int32_t GetExtraValueC() const override { return extraValueC_; }
    bool SetExtraShortA(int32_t value) override;
    int16_t GetExtraShortA() const override { return extraShortA_; }
    bool SetExtraShortB(int32_t value) override;
    int16_t GetExtraShortB() const override { return extraShortB_; }
    bool SetExtraIndex(int32_t value) override;
    int32_t GetExtraIndex() const override { return extraIndex_; }
    bool SetExtraListCount(int32_t count) override;
    int32_t GetExtraListCount() const override { return extraListCount_; }
    bool SetExtraList(const int32_t* list) override;
    const int32_t* GetExtraList() const override { return extraList_.data(); }

    bool SetLevelShift(int32_t milliDb) override;
    int32_t GetLevelShift() const override { return levelShift_; }
    bool SetEndIndex(int32_t index) override;
    bool SaveEndIndex() override;
    bool RestoreEndIndex() override;
    int32_t GetEndIndex() const override { return endIndex_; }

    void AttachMarker(IMarker* marker) override { marker_ = marker; }
    void AttachEventList(IEventList* eventList) override { eventList_ = eventList; }

private:
    static constexpr int32_t kDefaultWavelength = 1310;
    static constexpr int32_t kDefaultRange = 50000000;
    static constexpr int32_t kDefaultPulseWidth = 100;
    static constexpr int32_t kDefaultBackscatter = -50000;
    static constexpr int32_t kDefaultGroupIndex = 148000;
    static constexpr int32_t kDefaultPointCount = 25000;
    static constexpr int32_t kDefaultInterval = 2000;
    static constexpr int32_t kNoExtraValue = -32768;

    void NotifyListeners();
    // True when count points from start lie inside 0 .. limit - 1.
    static bool IsPointSpan(int32_t start, int32_t count);

    IMarker* marker_ = nullptr;
    IEventList* eventList_ = nullptr;

    int64_t dateTime_ = 0;
    // The acquisition values start as Initialise sets them.
    int32_t wavelength_ = kDefaultWavelength;
    int32_t range_ = kDefaultRange;
    int32_t pulseWidth_ = kDefaultPulseWidth;
    int32_t backscatter_ = kDefaultBackscatter;
    int32_t groupIndex_ = kDefaultGroupIndex;
    int32_t fiberType_ = 0;
    int32_t pointCount_ = kDefaultPointCount;
    int32_t offset_ = 0;
    int32_t interval_ = kDefaultInterval;
    std::array<uint16_t, kTraceCapacity> points_;
    int32_t averageCount_ = 0;
    int32_t averagingTime_ = 0;
    int32_t averagingTimeTenths_ = 0;
    int32_t fileRange_ = 0;
    int32_t fileBackscatter_ = 0;
    int32_t levelLimit_ = 0;
    int32_t analysisLevel_ = 0;
    int32_t acquisitionMode_ = 0;
    bool empty_ = false;
    // False while every point is 0 (as built, and after Clear).
    bool pointsWritten_ = false;
    int32_t extraValueA_ = kNoExtraValue;
    int32_t extraValueB_ = kNoExtraValue;
    int32_t extraValueC_ = 0;
    int32_t extraIndex_ = -1;
    int16_t extraShortA_ = 0;
    int16_t extraShortB_ = 0;
    int32_t extraListCount_ = 0;
    std::array<int32_t, kExtraListSize> extraList_{};
    int32_t levelShift_ = 0;
    int32_t endIndex_ = 0;
    int32_t savedEndIndex_ = 0;
};
