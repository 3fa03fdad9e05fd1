#pragma once
// The event markers over the trace panel: a pointer image with the event's
// label ("1", "2", ..., "E", a leading "*" for a failed event) at each event
// point and an "S" at the fibre's start. The concrete drawers lay the markers
// out from their event tables; this base keeps the records and draws them.
// Display task only; the records are rebuilt on every redraw.

#include "gfx/toolkit/GTComponent.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CWaveManagementContainer;
class IEventList;
class IWaveformViewer;

inline constexpr int32_t kEventMarkerRecords = 102;
inline constexpr int32_t kEventMarkerLabelSize = 5;
inline constexpr int32_t kEventMarkerDownImage = 20055;
inline constexpr int32_t kEventMarkerUpImage = 20056;
// The label item of the event number (Analysis function 101).
inline constexpr int32_t kEventMarkerLabelItem = 51;

struct EventMarkerRecord {
    int32_t x;
    int32_t y;
    char label[kEventMarkerLabelSize];
    uint8_t current;
    uint8_t placed;
    uint8_t spare;
};
static_assert(sizeof(EventMarkerRecord) == 16);
static_assert(offsetof(EventMarkerRecord, label) == 8);
static_assert(offsetof(EventMarkerRecord, current) == 13);

// Where a marker is drawn: the label and the pointer image with its vertical
// alignment (2 bottom: the upward pointer ends at the trace point).
struct EventMarkerPlace {
    int32_t labelX;
    int32_t labelY;
    int32_t pointerX;
    int32_t pointerY;
    int32_t image;
    int32_t pointerAlign;
};
// A trace point in the bottom 25 pixels of a component of that height puts
// the label above it and the upward pointer; otherwise the downward pointer
// with the label below. half is half the pointer's width, rounded down.
EventMarkerPlace PlaceEventMarkerDrawing(int32_t x, int32_t y, int32_t height, int32_t labelWidth, int32_t half);
// Colour entry of a marker: PanelText, CurrentItem for the current event,
// FailedItem for a failed one (a label beginning with "*"), which wins.
SchemeEntry EventMarkerColourEntry(const char* label, uint8_t current);
// The start marker needs 36 pixels below its trace row.
bool StartMarkerFits(int32_t traceRow, int32_t height);

class CEventMarkerManager : public cGTComponent {
public:
    CEventMarkerManager(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                        ColourScheme* scheme, CWaveManagementContainer* panel);

    void Hide() { SetVisible(0); }
    void Show() { SetVisible(1); }
    // When visible: the layout of the concrete drawer, then the markers.
    void Redraw() override;
    virtual void LayOutEventMarkers() = 0;
    void PlaceStartMarker(IEventList* table, IWaveformViewer* viewer);
    void DrawEventMarkers();

    const EventMarkerRecord& GetMarkerRecord(int32_t n) const;
    int32_t GetPlacedCount() const { return placedCount_; }
    // Marker number of the k-th placed marker; -1 outside.
    int32_t GetPlacedMarker(int32_t k) const;
    uint8_t IsStartShown() const { return startShown_; }
    int32_t GetStartX() const { return startX_; }
    int32_t GetStartY() const { return startY_; }

protected:
    // No marker placed, no current flag, no start marker.
    void ClearMarkers();
    // Records marker n at (x, y) with its label and appends it to the
    // drawing order; false for n outside the records.
    bool AddPlacedMarker(int32_t n, int32_t x, int32_t y, const char* label, uint8_t current);
    void SetPlacedFlag(int32_t n, bool placed);
    CWaveManagementContainer* GetPanel() const { return panel_; }
    LabelSet* GetLabels() const { return labels_; }

private:
    void DrawPointerWithLabel(int32_t x, int32_t y, const char* label, uint32_t colour, int32_t half);

    LabelSet* labels_;
    ColourScheme* scheme_;
    CWaveManagementContainer* panel_;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    char startText_[4] = {};
    uint8_t startShown_ = 0;
    std::array<EventMarkerRecord, kEventMarkerRecords> markers_{};
    int32_t placedCount_ = 0;
    std::array<int32_t, kEventMarkerRecords> order_{};
};
