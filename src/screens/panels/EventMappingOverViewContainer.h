#pragma once
// The distance strip of the event map screen: a bar with a marker for the
// start and for every map item at its place along the fibre, the current item
// and the window of items the cell row shows, over a distance scale with
// labelled ticks. Drawn on the display task; reads the map source.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int32_t kEventMapStripLeft = 55;
inline constexpr int32_t kEventMapStripSpan = 600;

// The scale step for a last-item distance d (hundred-thousandths of the
// unit): the first step whose limit is at least d; 0 when d is beyond every
// limit (no scale).
int32_t EventMapScaleStep(int32_t d);

struct EventMapScaleLabel {
    int32_t x; // the tick, the label's centre
    char text[24];
};
// The labels after "0km" for distance d and unit (0 km, 1 mi, 2 kf); d = -1
// gives the single "100km" label at the right end. The number stored.
int32_t BuildEventMapScaleLabels(int32_t d, int32_t unit, std::array<EventMapScaleLabel, 5>& labels);

// The x of a position on the strip; a span of 0 or less puts it at the left.
int32_t EventMapMarkerX(double position, double origin, double span);

struct EventMapWindowRect {
    int32_t left;
    int32_t width;
};
// The window over the marker xs (entry 0 the start marker, entry n + 1 item
// n) for current item c of `count` items.
EventMapWindowRect EventMapVisibleWindow(std::span<const int32_t> xs, int32_t c, int32_t count);

class IEventMapSource;
// The marker xs of the strip: entry 0 the start marker, entry n + 1 item n
// (an item without a position keeps the x before it). Empty without
// analysed items.
std::vector<int32_t> CollectEventMapMarkerXs(const IEventMapSource& source);

class CEventMappingOverViewContainer : public cGTContainer {
public:
    CEventMappingOverViewContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                   ColourScheme* scheme, cGTContainer* parent);

    void ApplyColours();
    void Redraw() override;

private:
    uint32_t SchemeWord(SchemeEntry word) const;
    void DrawScale(int32_t d, int32_t unit);
    void DrawMarker(int32_t x, SchemeEntry fillWord);

    ColourScheme* scheme_;
};
