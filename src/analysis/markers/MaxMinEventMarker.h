#pragma once
// One run of points on which a short moving average stays below (kind 1) or
// above (kind 2) a long one, with the largest and the smallest data point of
// the run. Every field is -1 after Reset.
//
// The fields are kept bit-inverted, so that a record of zero bytes reads -1
// throughout: a table in zeroed memory (calloc) is a table of empty records
// without a pass over it.

#include <cstdint>
#include <type_traits>

class CMaxMinEventMarker {
public:
    bool Reset()
    {
        *this = CMaxMinEventMarker{};
        return true;
    }
    bool SetKind(int32_t kind)
    {
        kind_ = ~kind;
        return true;
    }
    int32_t GetKind() const { return ~kind_; }
    bool SetMaximum(int32_t index, int32_t value)
    {
        maximumIndex_ = ~index;
        maximumValue_ = ~value;
        return true;
    }
    int32_t GetMaximumValue() const { return ~maximumValue_; }
    void GetMaximum(int32_t& index, int32_t& value) const
    {
        index = ~maximumIndex_;
        value = ~maximumValue_;
    }
    int32_t GetMaximumIndex() const { return ~maximumIndex_; }
    bool SetMinimum(int32_t index, int32_t value)
    {
        minimumIndex_ = ~index;
        minimumValue_ = ~value;
        return true;
    }
    int32_t GetMinimumValue() const { return ~minimumValue_; }
    void GetMinimum(int32_t& index, int32_t& value) const
    {
        index = ~minimumIndex_;
        value = ~minimumValue_;
    }
    int32_t GetMinimumIndex() const { return ~minimumIndex_; }
    bool SetStartIndex(int32_t index)
    {
        startIndex_ = ~index;
        return true;
    }
    int32_t GetStartIndex() const { return ~startIndex_; }
    bool SetEndIndex(int32_t index)
    {
        endIndex_ = ~index;
        return true;
    }
    int32_t GetEndIndex() const { return ~endIndex_; }

private:
    // ~field; 0 is -1.
    int32_t kind_ = 0;
    int32_t maximumIndex_ = 0;
    int32_t maximumValue_ = 0;
    int32_t minimumIndex_ = 0;
    int32_t minimumValue_ = 0;
    int32_t startIndex_ = 0;
    int32_t endIndex_ = 0;
};

// Tables of these records are created by calloc (implicit object creation).
static_assert(std::is_trivially_copyable_v<CMaxMinEventMarker> &&
              std::is_trivially_destructible_v<CMaxMinEventMarker>);
