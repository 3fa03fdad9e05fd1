#pragma once
// A marker with six marker points (kinds 0 to 5). Kind 3 is the event point;
// kinds 0 .. 3 bound the left line and range, kinds 3 .. 5 the right ones:
//   kind 0: start of the left line and of the left range
//   kind 1: when set, the start of the left line instead of kind 0
//   kind 2: when set, the end of the left line instead of kind 3
//   kind 3: the event point, end of the left range, start of the right range
//   kind 4: start of the right line
//   kind 5: end of the right line and of the right range
// The concrete markers decide where each point may be placed.

#include "trace/markers/Marker.h"

#include <array>
#include <cstdint>

class CStandardMarker : public CMarker {
public:
    void ResetPoints() override;
    void CopyFrom(const IMarker* source) override;
    bool IsMarkerPointSet(int32_t kind) const override;
    bool CanSetMarkerPoint(int32_t kind, int32_t index) override;
    bool SetMarkerPoint(int32_t kind, int32_t index) override;
    int32_t GetMarkerPoint(int32_t kind) const override;
    void ListMarkerPoints(int32_t* buffer, int32_t length, int32_t& count) const override;
    void ComputeBaseLevel() override;
    int32_t GetPeakSearchStart() const override;
    int32_t GetPeakSearchEnd() const override;
    int32_t GetEventPoint() const override { return GetPoint(3); }
    int32_t GetLeftLineStart() const override;
    int32_t GetLeftLineEnd() const override;
    int32_t GetRightLineStart() const override { return GetPoint(4); }
    int32_t GetRightLineEnd() const override { return GetPoint(5); }
    int32_t GetLeftRangeStart() const override { return GetPoint(0); }
    int32_t GetLeftRangeEnd() const override { return GetPoint(3); }
    int32_t GetRightRangeStart() const override { return GetPoint(3); }
    int32_t GetRightRangeEnd() const override { return GetPoint(5); }

    // Kind 0 to 5 only.
    bool IsPointSet(int32_t kind) const { return points_.set[kind]; }
    int32_t GetPoint(int32_t kind) const { return points_.index[kind]; }
    // -1 (unset) or an index below the attached trace's data-point count.
    bool IsValidPointIndex(int32_t index) const;
    // The placement rule of a kind (0 to 5).
    virtual bool CanSetPoint(int32_t kind, int32_t index) = 0;
    // Places a point of a kind (0 to 5) by the marker's rules.
    virtual bool SetPoint(int32_t kind, int32_t index) = 0;

protected:
    // Stores the point as given: -1 unsets it.
    void StorePoint(int32_t kind, int32_t index);

private:
    static bool IsKind(int32_t kind) { return kind >= 0 && kind < kPointKinds; }
    // The first and last index of the peak search; false when there is none.
    bool GetPeakSearchRange(int32_t& first, int32_t& last) const;

    struct Points {
        std::array<bool, kPointKinds> set{};
        std::array<int32_t, kPointKinds> index{-1, -1, -1, -1, -1, -1};
    };

    Points points_;
};
