#pragma once
// One cell of the event map's cell row: the pictogram of an item's event
// type (56 x 56, or 84 x 84 as the enlarged middle cell) under a frame that
// shows the item's judgement.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

// The icon kind of event type t (0-7) while Acquisition function 81 reads
// `splitterMeasurement`; -1 for a type outside 0-7.
int32_t EventMapIconKindOfType(int32_t type, int32_t splitterMeasurement);

class CEventMappingItem : public cGTContainer {
public:
    // Map index of the trace-start cell (left of event 0 without a
    // reference point).
    static constexpr int32_t kTraceStart = -2;

    CEventMappingItem(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                      ColourScheme* scheme, cGTContainer* parent);

    // A type outside 0-7 leaves the kind as it is.
    void SetIconKindFromType(int32_t type);
    void SetIconKind(int32_t kind) { iconKind_ = kind; }
    int32_t GetIconKind() const { return iconKind_; }
    void SetFailed(uint8_t failed) { failed_ = failed; }
    uint8_t IsFailed() const { return failed_; }
    void SetCurrent(uint8_t current) { current_ = current; }
    uint8_t IsCurrent() const { return current_; }
    void SetMapIndex(int32_t n) { mapIndex_ = n; }
    int32_t GetMapIndex() const { return mapIndex_; }

    void ApplyColours();
    void Redraw() override;

private:
    ColourScheme* scheme_;
    int32_t mapIndex_ = 0;
    uint8_t current_ = 0;
    uint8_t failed_ = 0;
    int32_t iconKind_ = 0;
};
