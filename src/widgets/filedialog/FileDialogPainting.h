#pragma once
// How the file dialog is laid out and painted: the title line, the path,
// space and count lines, the column headers with the sort mark, the list in
// detail or thumbnail mode, the scroll bar, the column of option controls,
// the guide strip, and the hit test that maps a touch to a part of the
// dialog. The dialog hands over the switches of its descriptor and a view of
// its state; painting is on the widget plane under the drawing lock.

#include "widgets/core/WidgetRect.h"

#include <cstddef>
#include <cstdint>

struct TFileEntry;
class TView;

// The switches of the dialog's descriptor.
struct FileDialogLook {
    uint16_t typeCode = 0;
    bool titleLine = true;
    bool guideStrip = true;
    bool pathLine = true;
    bool spaceLine = true;
    bool countLine = true;
    bool optionColumn = false;
    bool thumbnails = false;
};

// The second text of a listing entry in the dialog's shared listing buffer.
inline constexpr size_t kFileDialogSecondTextBytes = 768;
struct FileDialogSecondText {
    char text[kFileDialogSecondTextBytes];
    uint8_t flag; // 1: shown on an extra row
};

// What the dialog's state gives the painters.
struct FileDialogStateView {
    const TFileEntry* entries = nullptr;
    int32_t entryCount = 0;
    const FileDialogSecondText* secondTexts = nullptr; // one per entry, or null
    int32_t cursor = 0;
    int32_t firstVisible = 0;
    int32_t visibleRows = 0;
    int32_t multiSelection = 0;
    int32_t sortColumn = 0;    // sort key: 0 name, 1 date, 2 size
    int32_t sortDirection = 0; // 1 descending
    uint8_t shares[4] = {};    // column width shares
    int32_t shareDivisor = 1;
    int32_t indentLevel = 0;
    const char* currentPath = ""; // instrument path of the listed folder
    uint64_t freeSpace = 0;       // of the listed medium
    TView* const* options = nullptr; // option controls (null entries allowed)
    int32_t optionCount = 0;
};

struct FileDialogLayout {
    WidgetRect title;
    WidgetRect pathLine;
    WidgetRect spaceLine;
    WidgetRect countLine;
    WidgetRect headers;   // detail mode only
    WidgetRect listFrame; // the list's face: list area and the 10 pixels above it
    WidgetRect listArea;
    WidgetRect listText;
    WidgetRect scrollBar;
    WidgetRect optionColumn; // left edge, top and bottom; no width of its own
    WidgetRect guide;
    int32_t informationHeight;
    int32_t rowHeight; // font height + 6
};
FileDialogLayout GetFileDialogLayout(const FileDialogLook& look, const WidgetRect& rect);

// The column edges of the headers and the list; an absent column has right < left.
struct FileDialogColumns {
    int32_t left[4];
    int32_t right[4];
};
FileDialogColumns GetFileDialogColumns(const FileDialogStateView& state, int32_t left, int32_t right);

void PaintFileDialogInfo(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect);
void PaintFileDialogHeaders(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect);
void PaintFileDialogList(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                         int32_t drawingState);
void PaintFileDialogThumbnails(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                               int32_t drawingState);
void PaintFileDialogScrollBar(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect);
void PaintFileDialogOptions(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                            int32_t focusedIndex, int32_t drawingState);
void PaintFileDialogGuide(const FileDialogLook& look, const WidgetRect& rect, const char* text, int32_t colour,
                          int32_t offset);

// Scroll-bar thumb as the painter draws it: position and length in track
// pixels (length 0: no thumb).
struct FileDialogThumb {
    int32_t trackTop;
    int32_t trackBottom;
    int32_t position;
    int32_t length;
};
FileDialogThumb GetFileDialogThumb(const FileDialogStateView& state, const WidgetRect& scrollBar);

// Parts a touch can hit.
enum FileDialogPart : int32_t {
    kFileDialogPartTitle = 0, // also: nothing
    kFileDialogPartHeader = 1,
    kFileDialogPartList = 2,
    kFileDialogPartScrollUp = 3,
    kFileDialogPartScrollDown = 4,
    kFileDialogPartPageUp = 5,
    kFileDialogPartPageDown = 6,
    kFileDialogPartOption = 7,
};
struct FileDialogHit {
    int32_t part = kFileDialogPartTitle;
    int32_t index = -1;
    int32_t sortColumn = 0;
};
FileDialogHit HitTestFileDialog(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                                int32_t x, int32_t y);
