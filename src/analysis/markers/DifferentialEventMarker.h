#pragma once
// One run of consecutive data points in the same slope class. Classes:
// 1 rising and curving up, 2 rising and curving down, 3 falling and curving
// down, 4 falling and curving up, 5 rising, 6 falling, 7 flat, 8 a joint
// between two separately searched sections (or a run marked for removal
// while a run list is joined); -1 empty.
//
// Class and indexes are kept bit-inverted, so that a record of zero bytes is
// an empty run (class and indexes -1, slope sum 0): a run table in zeroed
// memory (calloc) is empty without a pass over it.

#include <cstdint>
#include <type_traits>

class CDifferentialEventMarker {
public:
    // Class and indexes to -1; the slope sum stays.
    bool Reset()
    {
        class_ = firstIndex_ = lastIndex_ = auxiliaryIndex_ = 0;
        return true;
    }
    bool SetClass(int32_t slopeClass)
    {
        class_ = ~slopeClass;
        return true;
    }
    int32_t GetClass() const { return ~class_; }
    bool SetFirstIndex(int32_t index)
    {
        firstIndex_ = ~index;
        return true;
    }
    int32_t GetFirstIndex() const { return ~firstIndex_; }
    bool SetLastIndex(int32_t index)
    {
        lastIndex_ = ~index;
        return true;
    }
    int32_t GetLastIndex() const { return ~lastIndex_; }
    bool SetAuxiliaryIndex(int32_t index)
    {
        auxiliaryIndex_ = ~index;
        return true;
    }
    int32_t GetAuxiliaryIndex() const { return ~auxiliaryIndex_; }
    bool IsEmpty() const { return GetClass() == -1; }
    bool IsClass1() const { return GetClass() == 1; }
    bool IsClass2() const { return GetClass() == 2; }
    bool IsClass3() const { return GetClass() == 3; }
    bool IsClass4() const { return GetClass() == 4; }
    bool IsClass6() const { return GetClass() == 6; }
    bool IsClass5() const { return GetClass() == 5; }
    bool IsClass7() const { return GetClass() == 7; }
    // The level change across the run.
    void SetSlopeSum(int32_t sum) { slopeSum_ = sum; }
    int32_t GetSlopeSum() const { return slopeSum_; }

    void CopyFrom(const CDifferentialEventMarker& other) { *this = other; }

private:
    // ~field; 0 is -1.
    int32_t class_ = 0;
    int32_t firstIndex_ = 0;
    int32_t lastIndex_ = 0;
    int32_t slopeSum_ = 0;
    int32_t auxiliaryIndex_ = 0;
};

// Run tables are created by calloc (implicit object creation).
static_assert(std::is_trivially_copyable_v<CDifferentialEventMarker> &&
              std::is_trivially_destructible_v<CDifferentialEventMarker>);
