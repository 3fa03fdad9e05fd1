#pragma once
// The record from which an event enters an event table: the marker points of
// the event (kinds 0, 2, 3, 4 and 5; -1 = not set), its type, entry mode and
// comment. The file translator and the analysis side fill it.

#include "trace/markers/IEventItem.h"

#include <cstddef>
#include <cstdint>

struct EventDetailRecord {
    static constexpr int32_t kPointCount = 5;

    // Points in the kind order 0, 2, 3, 4, 5.
    int32_t points[kPointCount] = {-1, -1, -1, -1, -1};
    int32_t eventType = 0; // 0 to 7
    int32_t entryMode = 3;
    char comment[IEventItem::kCommentSize] = {};

    // All points -1, type 0, empty comment, entry mode 3; 1.
    int32_t ResetEventMarkerPoints();
    // Kinds 0, 2, 3, 4, 5 only.
    bool SetEventMarkerPoint(int32_t kind, int32_t index);
    // -1 for any other kind.
    int32_t GetEventMarkerPoint(int32_t kind) const;
    // Keeps at most 110 characters; true.
    bool SetEventDetailComment(const char* text);
};

static_assert(sizeof(EventDetailRecord) == 140);
static_assert(offsetof(EventDetailRecord, eventType) == 20);
static_assert(offsetof(EventDetailRecord, entryMode) == 24);
static_assert(offsetof(EventDetailRecord, comment) == 28);
