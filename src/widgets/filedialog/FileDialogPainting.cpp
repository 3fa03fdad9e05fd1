/*
 * Lays out and paints a file dialog piece by piece, and maps a pointer position back to the piece
 * under it. The painters and the hit test each derive their rectangles from GetFileDialogLayout
 * with the same look and outer rectangle, so a change of geometry there moves drawing and hits
 * together. The view hands in its state on every call, and no dialog state is held here.
 * PaintFileDialogInfo draws the box over the whole rectangle and so has to run before the painters
 * of the other parts. PaintFileDialogOptions also moves the option controls, and the hit test
 * later reads their positions back from them.
 */
#include "widgets/filedialog/FileDialogPainting.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorRecords.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTComponent.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/drivers/FailedImageMemo.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogFrames.h"
#include "widgets/filedialog/FileDialogText.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kFileDialogFont = 0;
// Pixel rows taken off the top of the dialog when the title is on. The title rectangle ends at top
// + 24 because rectangles here include their last row, which makes 25 rows.
constexpr int32_t kFileDialogTitleHeight = 25;
constexpr int32_t kFileDialogGuideHeight = 36;
constexpr int32_t kFileDialogMargin = 10;
constexpr int32_t kFileDialogScrollColumn = 40;
constexpr int32_t kFileDialogTextIndent = 8;
constexpr int32_t kFileDialogCursorColour = 2;
constexpr int32_t kFileDialogThumbColumns = 3;
constexpr int32_t kFileDialogThumbRows = 2;
// Used by the hit test alone: it widens a very short thumb's range so that it stays distinct from
// the paging areas. GetFileDialogThumb does not apply it.
constexpr int32_t kFileDialogThumbMinimum = 5;
constexpr uint16_t kFileDialogUpGlyph = 36;
constexpr uint16_t kFileDialogDownGlyph = 33;
constexpr uint16_t kFileDialogSortUpGlyph = 17;
constexpr uint16_t kFileDialogSortDownGlyph = 14;
constexpr uint16_t kFileDialogMarkGlyph = 23;
constexpr uint16_t kFileDialogParentPicture = 117;
constexpr uint16_t kFileDialogFolderPicture = 116;
constexpr uint16_t kFileDialogNoPicture = 115;
constexpr int32_t kFileDialogTitleText = 2043;
constexpr int32_t kFileDialogPathText = 2044;
constexpr int32_t kFileDialogSpaceText = 2045;
constexpr int32_t kFileDialogCountText = 2046;
// The image cache lookup and the failed image memo are both given this key together with the path,
// so the two have to keep using the same value.
constexpr int32_t kFileDialogPreviewKey = 0;
// Indexed by column like the shares of the state and the sort keys below; the three orders have to
// change together.
constexpr const char* kFileDialogHeaderTexts[4] = {"FileName", "Size", "Date", "Attr"};
// The sort key of each header column; -1: the column does not sort.
constexpr int32_t kFileDialogHeaderSortKeys[4] = {0, 2, 1, -1};

// Looked up again on each call, not kept, because the result depends on the current widget plane.
// The painters treat null as nothing to paint on and return.
cWMWindow* FileDialogPlane()
{
    return GetWidgetPlaneWindow(GetWidgetPlaneId());
}

int32_t FileDialogColour(int32_t kind)
{
    return static_cast<int32_t>(GetFileDialogTextColour(kind));
}

uint32_t FileDialogTopLeft(const WidgetRect& rect)
{
    return PackPoint(rect.left, rect.top);
}
uint32_t FileDialogBottomRight(const WidgetRect& rect)
{
    return PackPoint(rect.right, rect.bottom);
}

// Narrows to 16 bits without a check, so the computed edges have to stay within -32768 to 32767;
// beyond that a rectangle would wrap.
WidgetRect FileDialogRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

// The border itself does not count: for edges 10 and 20 only 11 to 19 are inside. A rectangle with
// equal left and right edges therefore contains no point.
bool FileDialogStrictlyIn(const WidgetRect& rect, int32_t x, int32_t y)
{
    return x > rect.left && x < rect.right && y > rect.top && y < rect.bottom;
}

// Width of a glyph part, with its height through the optional pointer. Both start at 0, so they
// have defined values even if the lookup writes nothing.
int32_t FileDialogPartWidth(uint16_t code, int32_t* height = nullptr)
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t partHeight = 0;
    GetPartRect(code, &x, &y, &width, &partHeight);
    if (height != nullptr) {
        *height = partHeight;
    }
    return width;
}

int32_t FileDialogTextWidth(const char* text)
{
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(text, &width, &height, kFileDialogFont);
    return width;
}

// Whether the entry's second text is shown on an extra row (File function 33
// read as `secondTextsOn`).
bool FileDialogShowsSecondText(const FileDialogStateView& state, int32_t index, bool secondTextsOn)
{
    return secondTextsOn && state.secondTexts != nullptr && state.secondTexts[index].flag == 1;
}

// Callers read this once per pass and hand the result down, which keeps one setting for all rows
// of that pass.
bool FileDialogSecondTextsOn()
{
    return GetGramShortValue({kAreaFile, FileFunction::FileListLabelDisplay, 0, 0}) == 1;
}

// A line of the information area: label message and value text after it,
// clipped 10 pixels short of the right edge; a dark line along the bottom
// with a light one below it.
void PaintFileDialogInfoLine(cWMWindow* window, const WidgetRect& line, int32_t labelId, int32_t colourKind,
                             const char* value)
{
    // The two lines come before the clip is set: the light one lies at bottom + 1, one row outside
    // the clip rectangle.
    window->DrawLine(line.left + kFileDialogMargin, line.bottom, line.right - kFileDialogMargin, line.bottom,
                     kPaletteBlack, 0);
    window->DrawLine(line.left + kFileDialogMargin, line.bottom + 1, line.right - kFileDialogMargin,
                     line.bottom + 1, kPaletteWhite, 0);
    window->SetClipRect(1, line.left, line.top, line.right - kFileDialogMargin, line.bottom);
    const int32_t x = line.left + kFileDialogTextIndent;
    const int32_t y = line.top + 2;
    DrawMessageAt(window, x, y, labelId, FileDialogColour(colourKind), kTransparentColour, kFileDialogFont, nullptr);
    int32_t labelWidth = 0;
    int32_t labelHeight = 0;
    MeasureMessageText(labelId, &labelWidth, &labelHeight, kFileDialogFont);
    // The value starts where the measured label ends, so a translated label of another length
    // needs no change of layout.
    DrawTextAt(window, x + labelWidth, y, value, FileDialogColour(colourKind), kTransparentColour, kFileDialogFont,
               nullptr);
    // Takes the clip off again; otherwise later drawing in the same window would stay confined to
    // this line.
    window->SetClipRect(1, -1, -1, -1, -1);
}

// A vertical separator: dark at x, light beside it.
void PaintFileDialogSeparator(cWMWindow* window, int32_t x, int32_t top, int32_t bottom)
{
    window->DrawLine(x, top, x, bottom, kPaletteBlack, 0);
    window->DrawLine(x + 1, top, x + 1, bottom, kPaletteWhite, 0);
}

// Frame first, then the face fill inside it. This wipes the previous rows, so it has to precede
// any row or cell.
void PaintFileDialogListFace(cWMWindow* window, const FileDialogLayout& layout)
{
    DrawListBox(GetWidgetPlaneId(), 0, FileDialogTopLeft(layout.listFrame), FileDialogBottomRight(layout.listFrame));
    window->FillRect(layout.listArea.left, layout.listArea.top, layout.listArea.right, layout.listArea.bottom,
                     FileDialogColour(5));
}

// Picks the row's glyph and writes its indent in pixels. For files and directories a mark wins
// over the cursor look, so a marked entry keeps its glyph when the cursor reaches it.
uint16_t FileDialogIconOf(const TFileEntry& entry, bool cursorLook, int32_t* indent, int32_t indentLevel)
{
    *indent = kFileDialogMargin * indentLevel;
    switch (entry.kind) {
    case kEntryMedium:
        *indent = 0;
        return 24;
    case kEntryPathPart:
        *indent = kFileDialogMargin * static_cast<int32_t>(entry.size);
        return 25;
    case kEntryDirectory:
        return entry.mark != 0 ? 22 : (cursorLook ? 20 : 19);
    default:
        return entry.mark != 0 ? 23 : (cursorLook ? 21 : 26);
    }
}

// One row of text after the icon; the cursor row repeats its text with two
// blanks on the cursor colour so that a long name runs across the row.
void PaintFileDialogRowName(cWMWindow* window, const WidgetRect& clip, int32_t x, int32_t y, const char* text,
                            int32_t colour, bool cursor)
{
    window->SetClipRect(1, clip.left, clip.top, clip.right, clip.bottom);
    DrawTextAt(window, x, y, text, colour, kTransparentColour, kFileDialogFont, nullptr);
    window->SetClipRect(1, -1, -1, -1, -1);
    if (cursor) {
        // Room for the name and the two blanks. snprintf cuts longer text instead of overrunning,
        // which matters because second texts pass through here too.
        char padded[kFileEntryNameSize + 2];
        std::snprintf(padded, sizeof padded, "%s  ", text);
        DrawTextAt(window, x, y, padded, colour, kFileDialogCursorColour, kFileDialogFont, nullptr);
    }
}

} // namespace

// Turns the look and the outer rectangle into the rectangles of all parts. They are filled in even
// for parts the look turns off, where they may overlap others, so users have to test the look
// first. With title, path and count on, rect.top 0 and a font height of 16, the line height is 22:
// the path covers 35 to 56, the count 57 to 78, and the headers start at 79.
FileDialogLayout GetFileDialogLayout(const FileDialogLook& look, const WidgetRect& rect)
{
    const int32_t fontHeight = GetFontHeight(kFileDialogFont);
    const int32_t lineHeight = fontHeight + 6;
    const int32_t left = rect.left;
    const int32_t right = rect.right;
    const int32_t top = rect.top + (look.titleLine ? kFileDialogTitleHeight : 0);
    const int32_t bottom = rect.bottom - (look.guideStrip ? kFileDialogGuideHeight : 0);
    const int32_t pathHeight = look.pathLine ? lineHeight : 0;
    // Free space and file count share one row, so having both on adds a single line height.
    const int32_t secondRow = look.spaceLine || look.countLine ? lineHeight : 0;

    FileDialogLayout layout{};
    layout.rowHeight = lineHeight;
    // The margin counted here is the gap above the first line; the lines themselves follow one
    // another without a gap.
    layout.informationHeight = pathHeight + secondRow + kFileDialogMargin;
    layout.title = FileDialogRect(left, rect.top, right, rect.top + 24);
    layout.pathLine = FileDialogRect(left, top + kFileDialogMargin, right, top + kFileDialogMargin + fontHeight + 5);
    const int32_t rowTop = top + kFileDialogMargin + pathHeight;
    const int32_t third = (right - left) / 3;
    // With both parts on, free space gets the left two thirds and the count the right third: for 0
    // to 639 they meet at 426. Alone, either one takes the full width.
    layout.spaceLine = FileDialogRect(left, rowTop, look.countLine ? left + 2 * (right - left) / 3 : right,
                                      rowTop + fontHeight + 5);
    layout.countLine = FileDialogRect(look.spaceLine ? right - third : left, rowTop, right, rowTop + fontHeight + 5);
    const int32_t informationBottom = top + layout.informationHeight;
    // Computed for thumbnails too, although no header is painted then: the hit test takes
    // headers.top as the lower end of the information area.
    layout.headers = FileDialogRect(left + kFileDialogMargin, informationBottom, right - kFileDialogScrollColumn,
                                    informationBottom + fontHeight + 5);
    // Thumbnails have no header row, so their list moves up by one line height.
    const int32_t listTop = informationBottom + (look.thumbnails ? 0 : lineHeight);
    layout.listFrame = FileDialogRect(left + kFileDialogMargin, listTop, right - kFileDialogScrollColumn,
                                      bottom - 15);
    layout.listArea = FileDialogRect(left + kFileDialogMargin, listTop + kFileDialogMargin,
                                     right - kFileDialogScrollColumn, bottom - 15);
    layout.listText = FileDialogRect(layout.listArea.left + kFileDialogMargin, layout.listArea.top + kFileDialogMargin,
                                     layout.listArea.right - kFileDialogMargin,
                                     layout.listArea.bottom - kFileDialogMargin);
    layout.scrollBar = FileDialogRect(right - 26, informationBottom + 5, right - 7, bottom - 3);
    // Has no width yet. PaintFileDialogOptions widens its own copy once it has measured the
    // controls, so this right edge must not be taken for the column's real one.
    layout.optionColumn = FileDialogRect(left, informationBottom, left, bottom);
    // Lies in the strip cut off the bottom: with rect.bottom 479 the content ends at 443 and the
    // guide covers 448 to 469.
    layout.guide = FileDialogRect(left + kFileDialogMargin, bottom + 1 + 4, right - kFileDialogMargin,
                                  rect.bottom - kFileDialogMargin);
    return layout;
}

// Splits the span into columns by their shares of a common unit. For 10 to 604 with divisor 10 and
// shares 4, 2, 3, 1 the unit is 59, giving 10-245, 246-363, 364-540 and 541-599, and the last is
// then stretched to 604. A column with share 0 comes back empty, its right edge one less than its
// left.
FileDialogColumns GetFileDialogColumns(const FileDialogStateView& state, int32_t left, int32_t right)
{
    FileDialogColumns columns{};
    // Keeps a divisor of 0 or less from dividing by zero or turning the unit negative.
    const int32_t divisor = std::max(state.shareDivisor, 1);
    const int32_t unit = (right - left + 1) / divisor;
    // Finds the last column with a share, since hidden columns may follow it; that one takes up
    // the rounding rest.
    int32_t last = -1;
    for (int32_t column = 0; column < 4; ++column) {
        if (state.shares[column] != 0) {
            last = column;
        }
    }
    int32_t x = left;
    for (int32_t column = 0; column < 4; ++column) {
        columns.left[column] = x;
        columns.right[column] = x - 1;
        if (state.shares[column] == 0) {
            continue;
        }
        int32_t columnRight = x + state.shares[column] * unit - 1;
        // Only a rest smaller than one unit is rounding loss. Shares that add up to less than the
        // divisor leave a whole unit or more, and that gap stays blank.
        if (column == last && right - columnRight < unit) {
            columnRight = right;
        }
        columns.right[column] = columnRight;
        x = columnRight + 1;
    }
    return columns;
}

void PaintFileDialogInfo(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect)
{
    cWMWindow* const window = FileDialogPlane();
    if (window == nullptr) {
        return;
    }
    const FileDialogLayout layout = GetFileDialogLayout(look, rect);
    DrawListBox(GetWidgetPlaneId(), 0, FileDialogTopLeft(rect), FileDialogBottomRight(rect));
    if (look.titleLine) {
        const uint32_t origin = GetCentredMessageOrigin(layout.title, kFileDialogTitleText, kFileDialogFont);
        DrawMessageAt(window, PointX(origin), PointY(origin), kFileDialogTitleText, FileDialogColour(0),
                      kTransparentColour, kFileDialogFont, nullptr);
        DrawTitleBarLines(rect);
        DrawCloseGlyph(rect);
    }
    if (look.pathLine) {
        // Listing names are the file system's own UTF-8 names.
        char mounted[kAccessorPathSize];
        TFileAccessor::MapPathToMountName(state.currentPath, mounted, sizeof mounted);
        PaintFileDialogInfoLine(window, layout.pathLine, kFileDialogPathText, 1, mounted);
    }
    if (look.spaceLine) {
        char space[64];
        // The formatter takes a signed size, so the unsigned value is capped first; above
        // INT64_MAX it would otherwise turn negative.
        FormatFileSize(static_cast<int64_t>(std::min<uint64_t>(state.freeSpace, INT64_MAX)), space, sizeof space);
        PaintFileDialogInfoLine(window, layout.spaceLine, kFileDialogSpaceText, 2, space);
    }
    if (look.countLine) {
        const WidgetRect& line = layout.countLine;
        // The separator makes sense only between two parts; without free space the count starts at
        // the left edge.
        if (look.spaceLine) {
            PaintFileDialogSeparator(window, line.left, line.top + 3, line.bottom - 3);
        }
        char count[24];
        std::snprintf(count, sizeof count, "%ld",
                      static_cast<long>(CountListedFiles(state.entries, state.entryCount)));
        PaintFileDialogInfoLine(window, line, kFileDialogCountText, 3, count);
    }
}

void PaintFileDialogHeaders(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect)
{
    cWMWindow* const window = FileDialogPlane();
    if (window == nullptr) {
        return;
    }
    const WidgetRect header = GetFileDialogLayout(look, rect).headers;
    const FileDialogColumns columns = GetFileDialogColumns(state, header.left, header.right);
    window->DrawLine(header.left, header.bottom, header.right, header.bottom, kPaletteBlack, 0);
    window->DrawLine(header.left, header.bottom + 1, header.right, header.bottom + 1, kPaletteWhite, 0);
    for (int32_t column = 0; column < 4; ++column) {
        // An empty column from GetFileDialogColumns, that is one with share 0: no separator, text
        // or arrow.
        if (columns.right[column] < columns.left[column]) {
            continue;
        }
        if (column > 0) {
            PaintFileDialogSeparator(window, columns.left[column], header.top + 3, header.bottom - 3);
        }
        DrawTextAt(window, columns.left[column] + kFileDialogTextIndent, header.top + 2,
                   kFileDialogHeaderTexts[column], FileDialogColour(4), kTransparentColour, kFileDialogFont, nullptr);
        // Compares sort keys, not column numbers: sortColumn 2 puts the arrow on Size, the second
        // column, and 1 puts it on Date.
        if (kFileDialogHeaderSortKeys[column] == state.sortColumn) {
            const uint16_t glyph = state.sortDirection == 1 ? kFileDialogSortDownGlyph : kFileDialogSortUpGlyph;
            int32_t glyphHeight = 0;
            const int32_t glyphWidth = FileDialogPartWidth(glyph, &glyphHeight);
            // Sits two glyph widths before the column's right edge and is centred vertically: a
            // header 22 rows high and a glyph of 10 give an offset of 6.
            DrawFrameGlyph(glyph, columns.right[column] - 2 * glyphWidth,
                           header.top + (header.bottom - header.top + 1 - glyphHeight) / 2, 0, 0);
        }
    }
}

// Paints entries from firstVisible down until the row count, the entries or the height run out.
// visibleRows counts entries, so extra rows for second texts use up height without counting. In
// drawing state 2 the cursor row gets a frame instead of a filled bar.
void PaintFileDialogList(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                         int32_t drawingState)
{
    cWMWindow* const window = FileDialogPlane();
    if (window == nullptr) {
        return;
    }
    const FileDialogLayout layout = GetFileDialogLayout(look, rect);
    PaintFileDialogListFace(window, layout);
    const WidgetRect& text = layout.listText;
    // Taken from the header's edges, not from the inset list text, so that the values line up
    // under their headings.
    const FileDialogColumns columns = GetFileDialogColumns(state, layout.headers.left, layout.headers.right);
    const bool secondTextsOn = FileDialogSecondTextsOn();
    int32_t y = text.top;
    for (int32_t row = 0, index = state.firstVisible;
         row < state.visibleRows && index < state.entryCount && y < text.bottom; ++row, ++index) {
        // Uses up a row of the count but no height, so the first real entry still lands at the
        // top, where the hit test expects it.
        if (index < 0) {
            continue;
        }
        const TFileEntry& entry = state.entries[index];
        const bool cursor = index == state.cursor;
        const WidgetRect rowRect = FileDialogRect(text.left, y, text.right, y + layout.rowHeight - 1);
        int32_t colour = kPaletteBlack;
        if (cursor && drawingState == 2) {
            window->DrawRect(rowRect.left, rowRect.top, rowRect.right, rowRect.bottom, kFileDialogCursorColour, 0);
        } else if (cursor) {
            window->FillRect(rowRect.left, rowRect.top, rowRect.right, rowRect.bottom, kFileDialogCursorColour);
            colour = kPaletteWhite;
        }
        int32_t indent = 0;
        const uint16_t icon =
            FileDialogIconOf(entry, cursor && state.multiSelection == 0, &indent, state.indentLevel);
        DrawFrameGlyph(icon, text.left + indent, y + 2, 0, 0);
        const int32_t nameX = text.left + FileDialogPartWidth(icon) + indent + kFileDialogTextIndent;
        const WidgetRect nameClip = FileDialogRect(nameX, rowRect.top, columns.right[0], rowRect.bottom);
        // This first pass cuts the name at the end of its column, so it cannot run into the size.
        // The cursor flag is false on purpose; the cursor row's full name follows once the other
        // columns are drawn.
        PaintFileDialogRowName(window, nameClip, nameX, y + 2, entry.name, colour, false);

        char size[32];
        FormatRowSizeText(entry.size, entry.kind, size, sizeof size);
        // Aligned right, by starting the measured width before the column's inner edge, so that
        // sizes line up at their ends.
        DrawTextAt(window, columns.right[1] - kFileDialogTextIndent - FileDialogTextWidth(size), y + 2, size,
                   colour, kTransparentColour, kFileDialogFont, nullptr);
        DrawTextAt(window, columns.left[2] + kFileDialogTextIndent, y + 2, entry.timeText, colour, kTransparentColour,
                   kFileDialogFont, nullptr);
        char access[8];
        FormatAccessMode(entry.attribute, entry.kind, access, sizeof access);
        DrawTextAt(window, columns.left[3] + kFileDialogTextIndent, y + 2, access, colour, kTransparentColour,
                   kFileDialogFont, nullptr);
        // Has to come after size, date and attributes: the repeated name is drawn with a
        // background and covers them where it is long.
        if (cursor) {
            PaintFileDialogRowName(window, text, nameX, y + 2, entry.name, colour, true);
        }
        y += layout.rowHeight;

        // The height is tested again because the entry's first row may have been the last one that
        // fits. The extra row needs its own cursor fill, as the bar above covers one row height
        // only.
        if (FileDialogShowsSecondText(state, index, secondTextsOn) && y < text.bottom) {
            if (cursor && drawingState != 2) {
                window->FillRect(text.left, y, text.right, y + layout.rowHeight - 1, kFileDialogCursorColour);
            }
            PaintFileDialogRowName(window, text, nameX, y + 2, state.secondTexts[index].text, colour, cursor);
            y += layout.rowHeight;
        }
    }
}

// Paints up to six cells, three across and two down, filled row by row from firstVisible. Each
// holds a framed picture or a substitute glyph, with the name beneath it.
void PaintFileDialogThumbnails(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                               int32_t drawingState)
{
    cWMWindow* const window = FileDialogPlane();
    cWMWindowManager* const manager = GetWindowManager();
    if (window == nullptr || manager == nullptr) {
        return;
    }
    // Forces the thumbnail layout whatever the caller set. HitTestFileDialog goes by the look it
    // is given, so it needs the flag on for its cells to match these.
    FileDialogLook thumbnails = look;
    thumbnails.thumbnails = true;
    const FileDialogLayout layout = GetFileDialogLayout(thumbnails, rect);
    PaintFileDialogListFace(window, layout);
    const WidgetRect& area = layout.listText;
    const int32_t cellWidth = (area.right - area.left + 1) / kFileDialogThumbColumns;
    const int32_t cellHeight = (area.bottom - area.top + 1) / kFileDialogThumbRows;
    for (int32_t cell = 0; cell < kFileDialogThumbColumns * kFileDialogThumbRows; ++cell) {
        const int32_t index = state.firstVisible + cell;
        if (index < 0 || index >= state.entryCount) {
            break;
        }
        const TFileEntry& entry = state.entries[index];
        const int32_t column = cell % kFileDialogThumbColumns;
        const int32_t row = cell / kFileDialogThumbColumns;
        // Edges are inclusive, hence the -1: cells 200 wide cover offsets 0 to 199, 200 to 399 and
        // 400 to 599. Pixels left over by the division stay unused at the right and bottom.
        const WidgetRect box = FileDialogRect(area.left + column * cellWidth, area.top + row * cellHeight,
                                              area.left + (column + 1) * cellWidth - 1,
                                              area.top + (row + 1) * cellHeight - 1);
        const bool cursor = index == state.cursor;
        int32_t colour = kPaletteBlack;
        int32_t background = kTransparentColour;
        if (cursor && drawingState == 2) {
            window->DrawRect(box.left, box.top, box.right, box.bottom, kFileDialogCursorColour, 0);
        } else if (cursor) {
            window->FillRect(box.left, box.top, box.right, box.bottom, kFileDialogCursorColour);
            colour = kPaletteWhite;
            background = kFileDialogCursorColour;
        }
        // The 25 rows kept free at the bottom hold the name, which is drawn 20 above the cell's
        // lower edge.
        const WidgetRect picture = FileDialogRect(box.left + 5, box.top + 5, box.right - 5, box.bottom - 25);
        window->DrawRect(picture.left, picture.top, picture.right, picture.bottom, kPaletteLightGrey, 0);
        uint16_t glyph = kFileDialogNoPicture;
        // Tested before the kind, since a parent entry that is also a directory would otherwise
        // get the folder picture.
        if (std::strcmp(entry.name, "..") == 0) {
            glyph = kFileDialogParentPicture;
        } else if (entry.kind == kEntryDirectory) {
            glyph = kFileDialogFolderPicture;
        } else {
            char path[kAccessorPathSize + kFileEntryNameSize];
            std::snprintf(path, sizeof path, "%s/%s", state.currentPath != nullptr ? state.currentPath : "",
                          entry.name);
            // Painting only looks the picture up in the cache and does not load it here; a
            // negative index means it is not there.
            const int32_t cached = manager->FindImageCacheEntry(path, kFileDialogPreviewKey, "");
            if (cached >= 0) {
                // Placed one pixel inside the frame: for edges 0 and 100 the picture gets 1 to 99,
                // a width of 99, and the frame stays visible.
                window->DrawCachedImage(cached, picture.left + 1, picture.top + 1, picture.right - picture.left - 1,
                                        picture.bottom - picture.top - 1, nullptr);
                // Zero marks that a picture was drawn, so the substitute glyph below is left out.
                glyph = 0;
            } else if (GetFailedImageMemo().Find(path, kFileDialogPreviewKey, "") < 0) {
                // No picture can be made for it: remembered, not tried again.
                GetFailedImageMemo().Remember(path, kFileDialogPreviewKey, "");
            }
        }
        if (glyph != 0) {
            int32_t glyphHeight = 0;
            const int32_t glyphWidth = FileDialogPartWidth(glyph, &glyphHeight);
            DrawFrameGlyph(glyph, (picture.left + picture.right + 1 - glyphWidth) / 2,
                           (picture.top + picture.bottom + 1 - glyphHeight) / 2, 0, 0);
        }
        if (entry.mark != 0) {
            DrawFrameGlyph(kFileDialogMarkGlyph, picture.left + 5, picture.bottom - 20, 0, 0);
        }
        // A name wider than its cell gives a start left of the cell, so both ends are cut evenly
        // by the clip.
        const int32_t nameX = (box.left + box.right + 1 - FileDialogTextWidth(entry.name)) / 2;
        // The cursor's name may spread over neighbouring cells up to the list's edges so that more
        // of it can be read; other names are cut at their own cell.
        const WidgetRect clip = cursor ? layout.listArea : box;
        window->SetClipRect(1, clip.left, clip.top, clip.right, clip.bottom);
        DrawTextAt(window, nameX, box.bottom - 20, entry.name, colour, background, kFileDialogFont, nullptr);
        window->SetClipRect(1, -1, -1, -1, -1);
    }
}

// Works out the track between the two arrows and the thumb's offset and length on it. With a track
// of 200, 40 entries, 10 visible and firstVisible 20, the position is 100 and the length 50. An
// empty list gives a track with no thumb.
FileDialogThumb GetFileDialogThumb(const FileDialogStateView& state, const WidgetRect& scrollBar)
{
    int32_t upHeight = 0;
    FileDialogPartWidth(kFileDialogUpGlyph, &upHeight);
    FileDialogThumb thumb{scrollBar.top + upHeight + 2, scrollBar.bottom - upHeight - 2, 0, 0};
    const int32_t entries = state.entryCount;
    if (entries <= 0) {
        return thumb;
    }
    // Stays 0 when everything fits and the list is not scrolled, so no thumb is painted. On a
    // short last page only the remaining entries count: 40 entries from 35 on give 5, not 10.
    int32_t shown = 0;
    if (state.visibleRows < entries) {
        shown = std::min(state.visibleRows, entries - state.firstVisible);
    } else if (state.firstVisible != 0) {
        shown = entries - state.firstVisible;
    }
    // 64 bits, because track length times entry number can exceed 32 bits in a long list.
    const int64_t track = thumb.trackBottom - thumb.trackTop + 1;
    thumb.position = static_cast<int32_t>(track * state.firstVisible / entries);
    thumb.length = static_cast<int32_t>(track * std::max(shown, 0) / entries);
    return thumb;
}

void PaintFileDialogScrollBar(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect)
{
    cWMWindow* const window = FileDialogPlane();
    if (window == nullptr) {
        return;
    }
    const WidgetRect bar = GetFileDialogLayout(look, rect).scrollBar;
    const int32_t centre = (bar.left + bar.right) / 2;
    const FileDialogThumb thumb = GetFileDialogThumb(state, bar);
    const auto thumbColour = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollThumb));
    window->FillRect(centre - 2, thumb.trackTop, centre + 2, thumb.trackBottom,
                     static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::ScrollTrack)));
    if (thumb.length > 0) {
        window->FillRect(centre - 2, thumb.trackTop + thumb.position, centre + 2,
                         thumb.trackTop + thumb.position + thumb.length, thumbColour);
    }
    // Builds each arrow from eight lines that widen every second row: 1, 1, 3, 3, 5, 5, 7 and 7
    // pixels. The tip points away from the track, 12 pixels beyond its end.
    for (int32_t row = 0; row < 8; ++row) {
        const int32_t half = row / 2;
        // No upward arrow while the thumb sits at the start of the track.
        if (thumb.position != 0) {
            const int32_t y = thumb.trackTop + row - 12;
            window->DrawLine(centre - half, y, centre + half, y, thumbColour, 0);
        }
        // With the last entry in view, rounding puts the thumb's end at trackBottom or one past
        // it, so the strict comparison drops the downward arrow in both cases.
        if (thumb.trackTop + thumb.position + thumb.length < thumb.trackBottom) {
            const int32_t y = thumb.trackBottom - row + 12;
            window->DrawLine(centre - half, y, centre + half, y, thumbColour, 0);
        }
    }
}

// Measures the controls first, since the column's width depends on the widest, then stacks them
// from the top and draws them. Controls that are null or report no rectangle take no space in
// either pass.
void PaintFileDialogOptions(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                            int32_t focusedIndex, int32_t drawingState)
{
    cWMWindow* const window = FileDialogPlane();
    if (window == nullptr || !look.optionColumn) {
        return;
    }
    WidgetRect column = GetFileDialogLayout(look, rect).optionColumn;
    // The column takes the width of its widest control and the insets.
    int32_t widest = 0;
    for (int32_t index = 0; index < state.optionCount; ++index) {
        WidgetRect own{};
        if (state.options[index] != nullptr && state.options[index]->GetScreenRect(&own, nullptr) != 0) {
            widest = std::max(widest, own.right - own.left + 1);
        }
    }
    // An inset of 20 on both sides: with left 0 and a widest control of 100 the column ends at 139
    // and the controls start at 20.
    column.right = static_cast<int16_t>(column.left + widest + 2 * 20 - 1);
    if (drawingState != 2) {
        DrawListBox(GetWidgetPlaneId(), 0, FileDialogTopLeft(column), FileDialogBottomRight(column));
    }
    PaintFileDialogSeparator(window, column.right, column.top + 3, column.bottom - 8);
    int32_t y = column.top + 20;
    for (int32_t index = 0; index < state.optionCount; ++index) {
        TView* const control = state.options[index];
        WidgetRect own{};
        if (control == nullptr || control->GetScreenRect(&own, nullptr) == 0) {
            continue;
        }
        const int32_t x = column.left + 20;
        const int32_t bottom = y + own.bottom - own.top;
        // Moves the control and keeps its size. This has to happen before it is drawn, and
        // HitTestFileDialog finds options by the rectangle the control then reports.
        control->SetRect(PackPoint(x, y), PackPoint(x + own.right - own.left, bottom));
        if (index == focusedIndex && drawingState != 2) {
            control->DrawFocused();
        } else {
            control->Draw();
        }
        // Leaves 15 free rows between controls; the extra 1 is there because bottom is the
        // control's own last row.
        y = bottom + 1 + 15;
    }
}

void PaintFileDialogGuide(const FileDialogLook& look, const WidgetRect& rect, const char* text, int32_t colour,
                          int32_t offset)
{
    cWMWindow* const window = FileDialogPlane();
    if (window == nullptr) {
        return;
    }
    const WidgetRect strip = GetFileDialogLayout(look, rect).guide;
    // Refilled on every call, so text drawn earlier at another offset does not show through.
    window->FillRect(strip.left, strip.top, strip.right, strip.bottom, FileDialogColour(6));
    window->DrawLine(strip.left + 1, strip.top + 1, strip.right - 1, strip.top + 1, kPaletteDarkGrey, 0);
    window->DrawLine(strip.left + 1, strip.top + 1, strip.left + 1, strip.bottom - 1, kPaletteDarkGrey, 0);
    const WidgetRect box = FileDialogRect(strip.left + 2, strip.bottom - GetFontHeight(kFileDialogFont), strip.right,
                                          strip.bottom);
    DrawTickerText(GetWidgetPlaneId(), box, text, colour, kTransparentColour, kFileDialogFont, offset, nullptr);
}

// Finds the part under a point by testing areas in a fixed order: information, scroll bar,
// headers, options, list. The result keeps its default part when nothing reacts there. The strict
// comparison excludes the border pixels of the tested areas.
FileDialogHit HitTestFileDialog(const FileDialogLook& look, const FileDialogStateView& state, const WidgetRect& rect,
                                int32_t x, int32_t y)
{
    FileDialogHit hit;
    const FileDialogLayout layout = GetFileDialogLayout(look, rect);
    const int32_t informationBottom = layout.headers.top;
    if (FileDialogStrictlyIn(FileDialogRect(rect.left, rect.top, rect.right, informationBottom), x, y)) {
        return hit;
    }
    const WidgetRect& bar = layout.scrollBar;
    // Counts only while there is more than fits; otherwise the point goes on to the tests below.
    if (state.entryCount > state.visibleRows && FileDialogStrictlyIn(bar, x, y)) {
        int32_t upHeight = 0;
        int32_t downHeight = 0;
        FileDialogPartWidth(kFileDialogUpGlyph, &upHeight);
        FileDialogPartWidth(kFileDialogDownGlyph, &downHeight);
        if (y < bar.top + upHeight) {
            hit.part = kFileDialogPartScrollUp;
        } else if (y > bar.bottom - downHeight) {
            hit.part = kFileDialogPartScrollDown;
        } else {
            // This repeats the arithmetic of GetFileDialogThumb, so a change to how the thumb is
            // placed has to be made in both.
            const int32_t trackTop = bar.top + upHeight + 2;
            const int32_t trackBottom = bar.bottom - downHeight - 2;
            if (y > trackTop && y < trackBottom && state.entryCount > 0) {
                const int64_t track = trackBottom - trackTop + 1;
                // std::clamp requires its upper bound not to be below the lower one, so
                // visibleRows must not be negative.
                const int32_t shown = std::clamp(state.entryCount - state.firstVisible, 0, state.visibleRows);
                // With a track from 100 to 299, 1000 entries, 10 visible and firstVisible 500,
                // start is 200 and the length of 2 is raised to 5, so end is 205. A y of 199 pages
                // up, 206 pages down, and 200 to 205 is the thumb, which reports no part.
                int32_t start = trackTop + static_cast<int32_t>(track * state.firstVisible / state.entryCount);
                int32_t end = start + std::max(static_cast<int32_t>(track * shown / state.entryCount),
                                               kFileDialogThumbMinimum);
                // On the last page the thumb is taken to reach the track's end, so nothing below
                // it pages down. In the same example at firstVisible 990, start moves from 298 to
                // 295 to keep five pixels for the thumb.
                if (state.firstVisible + state.visibleRows >= state.entryCount) {
                    end = trackBottom;
                    start = std::min(start, trackBottom - kFileDialogThumbMinimum + 1);
                }
                if (y < start) {
                    hit.part = kFileDialogPartPageUp;
                } else if (y > end) {
                    hit.part = kFileDialogPartPageDown;
                }
            }
        }
        return hit;
    }
    // Skipped for thumbnails, whose list begins where the header rectangle would be.
    if (!look.thumbnails && FileDialogStrictlyIn(layout.headers, x, y)) {
        const FileDialogColumns columns = GetFileDialogColumns(state, layout.headers.left, layout.headers.right);
        for (int32_t column = 0; column < 4; ++column) {
            if (x >= columns.left[column] && x <= columns.right[column] && kFileDialogHeaderSortKeys[column] >= 0) {
                hit.part = kFileDialogPartHeader;
                // Reports the sort key, not the column: a hit on Size gives 2. The Attr column has
                // key -1 and so gives no part.
                hit.sortColumn = kFileDialogHeaderSortKeys[column];
            }
        }
        return hit;
    }
    for (int32_t index = 0; look.optionColumn && index < state.optionCount; ++index) {
        WidgetRect own{};
        if (state.options[index] != nullptr && state.options[index]->GetScreenRect(&own, nullptr) != 0 &&
            FileDialogStrictlyIn(own, x, y)) {
            hit.part = kFileDialogPartOption;
            hit.index = index;
            return hit;
        }
    }
    const WidgetRect& text = layout.listText;
    if (!FileDialogStrictlyIn(text, x, y)) {
        return hit;
    }
    int32_t index = -1;
    if (look.thumbnails) {
        // The cells the thumbnail painter draws.
        const int32_t cellWidth = (text.right - text.left + 1) / kFileDialogThumbColumns;
        const int32_t cellHeight = (text.bottom - text.top + 1) / kFileDialogThumbRows;
        // A list area too small for its cells would divide by zero; the fallback value fails the
        // range test below instead.
        const int32_t column = cellWidth > 0 ? (x - text.left) / cellWidth : kFileDialogThumbColumns;
        const int32_t row = cellHeight > 0 ? (y - text.top) / cellHeight : kFileDialogThumbRows;
        // Points in the pixels left over by the division work out as a fourth column or third row
        // and must not reach an entry.
        if (column < kFileDialogThumbColumns && row < kFileDialogThumbRows) {
            index = state.firstVisible + row * kFileDialogThumbColumns + column;
        }
    } else {
        const bool secondTextsOn = FileDialogSecondTextsOn();
        int32_t rowTop = text.top;
        // Adds up row heights as the list painter does, because entries may take one row or two.
        // With text.top 100, a row height of 22 and a second text on the first entry, y up to 143
        // is that entry and 144 to 165 the next.
        for (int32_t at = std::max(state.firstVisible, 0); at < state.entryCount; ++at) {
            const int32_t rows = FileDialogShowsSecondText(state, at, secondTextsOn) ? 2 : 1;
            if (y < rowTop + rows * layout.rowHeight) {
                index = at;
                break;
            }
            rowTop += rows * layout.rowHeight;
        }
    }
    // Drops cells after the last entry and the space below the last row, where index is past the
    // end or still -1.
    if (index >= 0 && index < state.entryCount) {
        hit.part = kFileDialogPartList;
        hit.index = index;
    }
    return hit;
}
