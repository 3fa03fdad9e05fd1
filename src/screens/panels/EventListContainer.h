#pragma once
// The event table of a trace: a list box of up to eight columns under a
// two-line header, one row per event and a second line for an event's note.
// The subclasses fill the rows at every redraw; this base lays out the
// columns, colours and tab mark and handles touch: the scroll strip at the
// right edge, selecting the tapped event and opening the editor of the
// tapped cell. Drawing runs on the display task; touch on the menu task,
// which changes the top row or the selection only while it holds the root
// plane's window and changes settings only through requests.

#include "gfx/toolkit/GTComponent.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/GTListBox.h"

#include <cstdint>
#include <span>

// Rows of the event table: the reference row first when the table has one,
// then one row per event; a row with a note takes a second line.
inline constexpr int32_t kEventListMaxRows = 102;
// No event at the row (past the last row).
inline constexpr int32_t kEventListNoEvent = -2;

// The first line of row `row` (the lines of the rows before it).
int32_t EventListLineOfRow(std::span<const uint8_t> noteFlags, int32_t row);
// The row whose line or note line is `line`, -1 past the last row;
// `onNote` tells whether the line is the row's note line.
int32_t EventListRowOfLine(std::span<const uint8_t> noteFlags, int32_t line, bool* onNote);

// The top line and the current row (relative to the top) that keep the
// current row's `span` lines (1, or 2 with its note) from `line` in view.
struct EventListView {
    int32_t top;
    int32_t currentRow;
};
EventListView KeepEventListLineVisible(int32_t line, int32_t span, int32_t top, int32_t lines, int32_t visible);

// The top line a press at y on the scroll strip gives: 0 when the lines fit,
// otherwise (y - first row's top) x steps / strip area, clamped to the lines
// that can be on top.
int32_t EventListScrollTopLine(int32_t y, int32_t lineHeight, int32_t height, int32_t lines, int32_t visible);

// The editor a tap at x opens: none, or one of the touch setting sheet's.
enum class EventListEditor : int32_t { None, Distance, ReturnLoss, EventType, FixedEventType, SectionIor };
EventListEditor EventListEditorAt(int32_t x, bool multiTrace, int32_t eventType);

class CEventListContainer : public cGTListBox, public cGTMouseListener {
public:
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kColumnKinds = 9;
    static constexpr int32_t kHeaderLines = 2;
    static constexpr int32_t kHeaderHeight = 37;
    static constexpr int32_t kLineHeight = 20;
    // Cells and notes are cut to the list box's 64 characters.
    static constexpr size_t kCellBytes = kCellChars + 1;

    CEventListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                        ColourScheme* scheme, cGTContainer* parent);

    // The widths and headers of the shown column kinds, packed from the left.
    void SetUpColumns();
    // Kinds 0-6 always; 7 unless the event fix state is 1; 8 unless it is 0.
    bool IsColumnShown(int32_t kind) const;
    // The distance header's label item for the unit (0 km, 1 mi, 2 kf).
    void SetDistanceHeader(int32_t unit);
    // List fill ListFill and the list box's colour roles.
    void ApplyColours();
    void ClearRows();
    void ScrollToTop();
    uint8_t HasTabMark() const { return tabMark_; }
    void SetTabMark(uint8_t mark) { tabMark_ = mark; }

    void Redraw() override;
    // x, y in list coordinates; kind 3 press, 4 release.
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    // Fills the line count, the scroll position, the visible rows and their
    // judgement marks from the settings and the trace model.
    virtual void FillRows() = 0;

    LabelSet* GetLabels() const { return labels_; }

protected:
    // The value of the kind's label item for index `index` into the cell,
    // without its unit: the column's header names the unit.
    void ReadCell(int32_t item, int32_t index, char* text, size_t size) const;
    // Judgement marks of the row: failed columns take the second colour.
    void MarkJudgement(int32_t item, bool spliceFailed, bool returnLossFailed, bool viewFailed);
    void MarkNothing(int32_t item);
    // Top line and current row to the list box.
    void ApplyView(const EventListView& view);
    // Menu function 13 with the multi-trace view switched on.
    static bool IsMultiTraceEventView();
    // The header's label item of the kind (the distance item by the unit).
    int32_t HeaderItemOfKind(int32_t kind) const;

private:
    void DrawTabMark();
    void ScrollFromStrip(int32_t y);
    void SelectTappedEvent(int32_t x, int32_t y);
    void OpenEditor(EventListEditor editor, int32_t x, int32_t y) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    int32_t distanceHeaderItem_;
    uint8_t tabMark_ = 0;
};
