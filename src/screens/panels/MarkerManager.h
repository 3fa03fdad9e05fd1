#pragma once
// Marker managers: one marker object drawn over the trace panel as a symbol
// for each of up to six marker points, a column of value rows at the panel's
// top right and the marker's approximation lines. The free manager draws the
// free marker of the trace in view, the event manager the marker of the
// current event. Display task only; the labels live as children of the panel.

#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstdint>
#include <memory>

class CWaveManagementContainer;
class IMarker;

inline constexpr int32_t kMarkerRows = 6;

// Where a symbol stands beside the trace row ty: 26 pixels above it, or 10
// below when that would leave the panel (below flag 1).
struct MarkerSymbolPlace {
    int32_t y;
    uint8_t below;
};
MarkerSymbolPlace PlaceMarkerSymbol(int32_t traceRow);
// The stem of a 16-pixel icon at y: towards the trace point.
void MarkerStemRows(int32_t y, uint8_t below, int32_t& from, int32_t& to);
// The left edge of a value row of that overall width on a panel, with the
// gap to the right edge (30, or 50 for the A-B loss row).
inline int32_t MarkerValueRowX(int32_t panelWidth, int32_t rowWidth, int32_t gap)
{
    return panelWidth - rowWidth - gap;
}
// The 16 x 16 point icon in its two colourings (palette 215, or 0 for the
// alternate colour schemes).
const uint8_t* MarkerPointIcon(bool alternate);
// Marker mode as drawn: values above 2 count as 0; the two-point flag forces 2.
int32_t EffectiveMarkerMode(int32_t mode, uint8_t twoPoint);

class CMarkerManager {
public:
    static constexpr int32_t kRowX = 356;
    static constexpr int32_t kRowHeight = 16;
    static constexpr int32_t kValueGap = 30;
    static constexpr int32_t kLossRowGap = 50;

    CMarkerManager(CWaveManagementContainer* panel, LabelSet* labels, ColourScheme* scheme);
    virtual ~CMarkerManager() = default;
    CMarkerManager(const CMarkerManager&) = delete;
    CMarkerManager& operator=(const CMarkerManager&) = delete;

    virtual void Draw();
    void BuildLabels();

    void SetDrawingEnabled(uint8_t on) { mode_ = on; }
    uint8_t IsDrawingEnabled() const { return mode_; }
    void SetTwoPointMode(uint8_t on) { twoPoint_ = on; }
    uint8_t GetTwoPointMode() const { return twoPoint_; }
    void SetMarker(IMarker* marker) { marker_ = marker; }
    IMarker* GetMarker() const { return marker_; }
    void SetPointCount(int32_t n) { pointCount_ = n > kMarkerRows ? kMarkerRows : (n < 0 ? 0 : n); }
    int32_t GetPointCount() const { return pointCount_; }
    void SetEventIndex(int32_t n) { eventIndex_ = n; }
    int32_t GetEventIndex() const { return eventIndex_; }
    void SetPointTable(const std::array<int32_t, kMarkerRows>* table) { pointTable_ = table; }
    void SetLabelItemTable(const std::array<int32_t, kMarkerRows>* table) { labelItems_ = table; }
    int32_t GetPointOfRow(int32_t row) const;

    bool IsHighlighted(int32_t row) const;
    void SetAllHighlights(uint8_t value) { highlights_.fill(value); }
    // All rows off, then the row's byte; 1 arms the highlight time-out.
    void SetHighlight(int32_t row, uint8_t value);
    static bool UsesAlternateIcons(int32_t scheme) { return scheme == 2 || scheme == 3; }

    cGTTitleLabel* GetSymbol(int32_t row) const;
    cGTLumpLabelSet* GetRow(int32_t row) const;
    uint8_t IsSymbolBelow(int32_t row) const;

    void ApplyColours();
    void PlaceSymbols();
    void DrawValueRows();
    void DrawSymbols();
    // The marker's left and right lines when the panel's marker byte and
    // Display function 24 allow them, then the tolerance lines.
    void DrawApproximationLines();
    // The lines 0.5 dB above and below, on the monitor state or a factory
    // model only.
    void DrawToleranceLines();
    // The panel end points x0, y0, x1, y1 of the left (side 0) or right line
    // moved by the level offset (1/1000 dB); false when not drawn.
    bool GetApproximationLine(int32_t side, int32_t levelOffset, std::array<int32_t, 4>& points) const;
    // The distance of a marker point from the distance reference, in the
    // display's distance unit and digits; -1 when the point or its position
    // is not set.
    int32_t GetPointDistance(int32_t point) const;
    // The column of a distance, for the line ends moved vertically.
    int32_t ColumnOfDistance(double distance) const;

protected:
    int32_t MarkerMode() const;
    void DrawLines(int32_t levelOffset, GtColourRef colour);
    // The A-B loss and distance rows of the two-point marker.
    void DrawTwoPointRows();
    // The distance of the reference the panel's distances start from.
    int32_t ReferencePosition() const;

    CWaveManagementContainer* panel_;
    LabelSet* labels_;
    ColourScheme* scheme_;
    IMarker* marker_ = nullptr;
    GtColourRef approximationColour_ = nullptr;
    GtColourRef toleranceColour_ = nullptr;
    uint8_t mode_ = 1;
    std::array<std::unique_ptr<cGTTitleLabel>, kMarkerRows> symbols_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kMarkerRows> rows_;
    std::array<uint8_t, kMarkerRows> below_{};
    const std::array<int32_t, kMarkerRows>* labelItems_ = nullptr;
    const std::array<int32_t, kMarkerRows>* pointTable_ = nullptr;
    int32_t eventIndex_ = 0;
    int32_t pointCount_ = 0;
    uint8_t twoPoint_ = 0;
    std::array<uint8_t, kMarkerRows> highlights_{};
    // The id of symbol 0; the rows follow the symbols. Both managers'
    // labels are children of the panel, so their ids differ.
    int32_t labelIdBase_ = 0;
};

class CStandardFreeMarkerManager : public CMarkerManager {
public:
    CStandardFreeMarkerManager(CWaveManagementContainer* panel, LabelSet* labels, ColourScheme* scheme);
    // The free marker of the panel's viewer.
    void BindFreeMarker(CWaveManagementContainer* panel);
};

class CStandardEventMarkerManager : public CMarkerManager {
public:
    CStandardEventMarkerManager(CWaveManagementContainer* panel, LabelSet* labels, ColourScheme* scheme);
    // The marker of the current event; false (marker kept) when none.
    bool BindCurrentEventMarker();
    // Five rows in marker mode 1, else four; nothing without a marker.
    void Draw() override;
};
