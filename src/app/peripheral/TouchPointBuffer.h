#pragma once
// The gesture task's touch points: a three-word header (the third word is the
// contact kind) followed by ten touch points and two spare entries. The touch
// driver's contact description is read as the twelve words that start at the
// contact kind.

#include <array>
#include <cstddef>
#include <cstdint>

struct TouchPoint {
    uint32_t ids[2];
    int32_t coordinates[4];
    uint32_t word;
    uint8_t flags[13];
    uint8_t padding[3];
    uint32_t state; // TouchPointState
    uint8_t spare[16];
};
static_assert(sizeof(TouchPoint) == 64);
static_assert(offsetof(TouchPoint, state) == 44);

enum TouchPointState : uint32_t {
    kTouchPointEmpty = 0,
    kTouchPointInContact = 1,
    kTouchPointReleased = 2,
};

// Contact kinds: one point touched, and let go.
inline constexpr int32_t kTouchContactPress = 1;
inline constexpr int32_t kTouchContactRelease = 2;

// The current contact: kind, the first and second point, five gesture values
// and the raw position of the first point.
struct TouchContact {
    int32_t kind;
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int32_t gesture[5];
    int32_t rawX;
    int32_t rawY;
};
static_assert(sizeof(TouchContact) == 48);

inline constexpr size_t kTouchPointCount = 10;
inline constexpr size_t kTouchPointSpareCount = 2;

class TouchPointBuffer {
public:
    TouchPointBuffer() { Clear(); }

    // Every entry and the header cleared.
    void Clear();
    void ClearEntry(size_t index);
    // Moves the entries in use to the front, in their order.
    void Compact();
    // Clears the released entries, then compacts.
    void DropReleased();
    // Drops the released entries and clears the contact kind.
    void Prepare();
    // The twelve words from the contact kind on.
    TouchContact CopyContact() const;
    // Writes them, as the touch driver does.
    void SetContact(const TouchContact& contact);

    TouchPoint& Entry(size_t index) { return entries_[index]; }
    const TouchPoint& Entry(size_t index) const { return entries_[index]; }
    int32_t GetContactKind() const { return static_cast<int32_t>(header_[2]); }
    void SetContactKind(int32_t kind) { header_[2] = static_cast<uint32_t>(kind); }

private:
    uint32_t header_[3];
    std::array<TouchPoint, kTouchPointCount + kTouchPointSpareCount> entries_;
};
