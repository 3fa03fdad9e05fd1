#pragma once
// One run of points on which a short moving average stays below (kind 1) or
// above (kind 2) a long one, with the largest and the smallest data point of
// the run. Every field is -1 after Reset.

#include <cstdint>

class CMaxMinEventMarker {
public:
    CMaxMinEventMarker() = default;
    CMaxMinEventMarker(const CMaxMinEventMarker&) = default;
    CMaxMinEventMarker& operator=(const CMaxMinEventMarker&) = default;
    virtual ~CMaxMinEventMarker() = default;

    virtual bool Reset()
    {
        *this = CMaxMinEventMarker{};
        return true;
    }
    // Inline: the moving-average run writes one record per run, up to a run
    // every few points.
    virtual bool SetKind(int32_t kind)
    {
        kind_ = kind;
        return true;
    }
    virtual int32_t GetKind() const { return kind_; }
    virtual bool SetMaximum(int32_t index, int32_t value)
    {
        maximumIndex_ = index;
        maximumValue_ = value;
        return true;
    }
    virtual int32_t GetMaximumValue() const { return maximumValue_; }
    virtual void GetMaximum(int32_t& index, int32_t& value) const
    {
        index = maximumIndex_;
        value = maximumValue_;
    }
    virtual int32_t GetMaximumIndex() const { return maximumIndex_; }
    virtual bool SetMinimum(int32_t index, int32_t value)
    {
        minimumIndex_ = index;
        minimumValue_ = value;
        return true;
    }
    virtual int32_t GetMinimumValue() const { return minimumValue_; }
    virtual void GetMinimum(int32_t& index, int32_t& value) const
    {
        index = minimumIndex_;
        value = minimumValue_;
    }
    virtual int32_t GetMinimumIndex() const { return minimumIndex_; }
    virtual bool SetStartIndex(int32_t index)
    {
        startIndex_ = index;
        return true;
    }
    virtual int32_t GetStartIndex() const { return startIndex_; }
    virtual bool SetEndIndex(int32_t index)
    {
        endIndex_ = index;
        return true;
    }
    virtual int32_t GetEndIndex() const { return endIndex_; }

private:
    int32_t kind_ = -1;
    int32_t maximumIndex_ = -1;
    int32_t maximumValue_ = -1;
    int32_t minimumIndex_ = -1;
    int32_t minimumValue_ = -1;
    int32_t startIndex_ = -1;
    int32_t endIndex_ = -1;
};
