#pragma once
// One run of consecutive data points in the same slope class. Classes:
// 1 rising and curving up, 2 rising and curving down, 3 falling and curving
// down, 4 falling and curving up, 5 rising, 6 falling, 7 flat, 8 a joint
// between two separately searched sections (or a run marked for removal
// while a run list is joined); -1 empty.

#include <cstdint>

class CDifferentialEventMarker {
public:
    CDifferentialEventMarker() = default;
    CDifferentialEventMarker(const CDifferentialEventMarker&) = default;
    CDifferentialEventMarker& operator=(const CDifferentialEventMarker&) = default;
    virtual ~CDifferentialEventMarker() = default;

    // Class and indexes to -1; the slope sum stays.
    virtual bool Reset();
    virtual bool SetClass(int32_t slopeClass);
    virtual int32_t GetClass() const { return class_; }
    virtual bool SetFirstIndex(int32_t index);
    virtual int32_t GetFirstIndex() const { return firstIndex_; }
    virtual bool SetLastIndex(int32_t index);
    virtual int32_t GetLastIndex() const { return lastIndex_; }
    virtual bool SetAuxiliaryIndex(int32_t index);
    virtual int32_t GetAuxiliaryIndex() const { return auxiliaryIndex_; }
    virtual bool IsEmpty() const { return class_ == -1; }
    virtual bool IsClass1() const { return class_ == 1; }
    virtual bool IsClass2() const { return class_ == 2; }
    virtual bool IsClass3() const { return class_ == 3; }
    virtual bool IsClass4() const { return class_ == 4; }
    virtual bool IsClass6() const { return class_ == 6; }
    virtual bool IsClass5() const { return class_ == 5; }
    virtual bool IsClass7() const { return class_ == 7; }
    // The level change across the run.
    virtual void SetSlopeSum(int32_t sum) { slopeSum_ = sum; }
    virtual int32_t GetSlopeSum() const { return slopeSum_; }

    void CopyFrom(const CDifferentialEventMarker& other) { *this = other; }

private:
    int32_t class_ = -1;
    int32_t firstIndex_ = -1;
    int32_t lastIndex_ = -1;
    int32_t slopeSum_ = 0;
    int32_t auxiliaryIndex_ = -1;
};
