/*
 * Draws the top screen and runs the tool under a touch. One process-wide table, indexed column x 4
 * + row, ties it together: the first call of GetToolGrid fills in captions and generated icons,
 * SetToolGridRoutines adds the actions and predicates, and then Redraw and DispatchPointer look
 * cells up by the same index. The status bar exists only after Build; until then drawing and
 * colouring pass over it.
 */
#include "screens/display/TopDisplayRootContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kTopIconPixels = kToolIconSize * kToolIconSize;
constexpr int32_t kTopCaptionFont = 0;
constexpr int32_t kTopMenuKeyWidth = 32;
constexpr int32_t kTopMenuKeyHeight = 20;

// Captions of the grid, index = column x 4 + row; 0 = empty entry.
constexpr int32_t kTopCaptionIds[kToolGridColumns * kToolGridRows] = {
    kMsgOtdr, kMsgMultiFiberProject3351, kMsgScheduleMeasurement, 0,
    kMsgOtdrFibrographKey3744, kMsgFaultLocator, 0, 0,
    kMsgLightSource3242, kMsgPowerMeter, kMsgPowerChecker3815, kMsgVisibleLightSource,
    kMsgFiberProbe, kMsgFilePrint, kMsgFileReport, kMsgProductInformationKey3250,
};

// The project's own tool icons: a framed tile with a pattern per tool.
std::array<std::array<uint8_t, kTopIconPixels>, kToolGridColumns * kToolGridRows> gTopIcons{};
// Stays all zero until the grid is filled, so it is handed out through GetTopMenuKeyImage, which
// forces that fill first.
std::array<uint8_t, kTopMenuKeyWidth * kTopMenuKeyHeight> gTopMenuKeyImage{};

// A hue of the palette's colour cube for each grid entry, no two alike (red,
// orange, yellow, lime, green, teal, cyan, sky, blue, violet, magenta, pink,
// brown, olive, grey, navy).
constexpr std::array<uint8_t, kToolGridColumns * kToolGridRows> kTopIconTiles = {
    180, 192, 210, 138, 24, 28, 35, 23, 5, 77, 185, 196, 120, 126, 129, 3};

// The tile in the entry's hue, crossed by white stripes whose slant and
// spacing follow the entry, so that no two tiles look alike.
void DrawTopIcon(std::array<uint8_t, kTopIconPixels>& icon, int32_t index)
{
    const uint8_t tile = kTopIconTiles[static_cast<size_t>(index)];
    // Index 5 (column 1, row 1) gets spacing 8 + 4 x 1 = 12 and, as 5 / 4 = 1 is odd, falling
    // stripes: 3 white pixels out of every 12 along a row.
    const int32_t spacing = 8 + 4 * (index % 4);
    const bool rising = (index / 4) % 2 == 0;
    for (int32_t y = 0; y < kToolIconSize; ++y) {
        for (int32_t x = 0; x < kToolIconSize; ++x) {
            const bool frame = x < 3 || y < 3 || x >= kToolIconSize - 3 || y >= kToolIconSize - 3;
            // Adding the icon size keeps the falling diagonal positive, from 1 to 159. With x - y
            // alone the remainder would be negative below the main diagonal, hence less than 3,
            // and that half would turn solid white.
            const int32_t diagonal = rising ? x + y : x - y + kToolIconSize;
            const bool mark = diagonal % spacing < 3;
            icon[static_cast<size_t>(y * kToolIconSize + x)] = frame ? 0 : (mark ? 215 : tile);
        }
    }
}

void FillToolGridOnce(ToolGrid& grid)
{
    static std::once_flag once;
    // The flag guards the grid and both image stores together, so concurrent first callers wait
    // for one complete fill. The lambda must work on the reference it is given: calling
    // GetToolGrid from inside would enter the same call_once again.
    std::call_once(once, [&grid] {
        for (int32_t i = 0; i < kToolGridColumns * kToolGridRows; ++i) {
            ToolGridEntry& entry = grid[static_cast<size_t>(i)];
            entry.captionId = kTopCaptionIds[i];
            // An entry with caption 0 keeps the null image of the zero-initialised grid, which is
            // what makes Redraw and DispatchPointer pass over it.
            if (entry.captionId != 0) {
                DrawTopIcon(gTopIcons[static_cast<size_t>(i)], i);
                entry.image = gTopIcons[static_cast<size_t>(i)].data();
                entry.imageWidth = kToolIconSize;
                entry.imageHeight = kToolIconSize;
            }
        }
        for (int32_t y = 0; y < kTopMenuKeyHeight; ++y) {
            for (int32_t x = 0; x < kTopMenuKeyWidth; ++x) {
                const bool edge = x == 0 || y == 0 || x == kTopMenuKeyWidth - 1 || y == kTopMenuKeyHeight - 1;
                // Gives three bars, at rows 4, 10 and 16, each from column 7 to column 24.
                const bool bar = y % 6 == 4 && x > 6 && x < kTopMenuKeyWidth - 7;
                gTopMenuKeyImage[static_cast<size_t>(y * kTopMenuKeyWidth + x)] = edge || bar ? 215 : 86;
            }
        }
    });
}

} // namespace

ToolGrid& GetToolGrid()
{
    static ToolGrid grid{};
    FillToolGridOnce(grid);
    return grid;
}

const uint8_t* GetTopMenuKeyImage()
{
    // Called only for its side effect of filling the image; the returned grid is not needed.
    GetToolGrid();
    return gTopMenuKeyImage.data();
}

void SetToolGridRoutines(int32_t index, void (*action)(), int32_t (*enabled)())
{
    if (index < 0 || index >= kToolGridColumns * kToolGridRows) {
        return;
    }
    // Going through GetToolGrid means the fill has already run. The fill leaves action and enabled
    // alone, so routines installed here are not overwritten later.
    ToolGridEntry& entry = GetToolGrid()[static_cast<size_t>(index)];
    entry.action = action;
    entry.enabled = enabled;
}

// Both buffers must hold the given number of bytes. Each pixel depends only on its own source
// byte.
void MakeGreyToolIcon(const uint8_t* source, uint8_t* target, int32_t pixels)
{
    // Black and white keep their place; every other colour becomes mid grey.
    for (int32_t i = 0; i < pixels; ++i) {
        const uint8_t colour = source[i];
        target[i] = (colour == 0 || colour == 215) ? colour : 86;
    }
}

CTopDisplayRootContainer::CTopDisplayRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

CTopDisplayRootContainer::~CTopDisplayRootContainer() = default;

void CTopDisplayRootContainer::Build()
{
    // A second call must not replace the bar, and CreateLabels may run only once on a bar.
    if (statusBar_ != nullptr) {
        return;
    }
    // The root owns it.
    statusBar_ = std::make_unique<CStatusContainer>(CStatusContainer::kId, 0, 0, GetWidth(), CStatusContainer::kHeight,
                                                    GetLabelSet(), GetColourScheme(), this);
    statusBar_->CreateLabels(1, 1, GetWidth(), CStatusContainer::kHeight - 1, statusBar_.get());
    statusBar_->SetVisible(1);
    GetToolGrid();
}

void CTopDisplayRootContainer::InitialiseRoot()
{
    SetFillColour(kGtColourNone);
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
}

void CTopDisplayRootContainer::OnColourSchemeChanged()
{
    if (GetColourScheme() != nullptr) {
        GetColourScheme()->Load(GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex));
    }
    // The scheme is loaded before this, since the bar's colours and the grid fill are both read
    // from it. Without a scheme the load is skipped and Redraw fills with 0.
    InitialiseRoot();
    Redraw();
}

void CTopDisplayRootContainer::DrawCaption(int32_t column, int32_t row, int32_t captionId)
{
    char text[256];
    // When the text cannot be fetched, the cell keeps its icon and simply has no caption.
    if (GetMessageTextById(captionId, text, static_cast<int32_t>(sizeof text)) < 0) {
        return;
    }
    // The caption's last line ends at the cell's foot: a caption of two
    // lines stays in its own cell (the grid's last row ends at the screen's).
    const int32_t fontHeight = GetFontHeight(kTopCaptionFont);
    const int32_t textHeight = fontHeight * static_cast<int32_t>(1 + std::count(text, text + std::strlen(text), '\n'));
    const int32_t columnWidth = GetColumnWidth();
    const int32_t cellTop = GetRowHeight() * row + kGridTop;
    // With rows 114 high and a font 16 high, a two-line caption in row 0 starts at 22 + 114 - 32 -
    // 2 = 102. Its second line starts at 118 and ends at 134, two pixels above the cell's foot at
    // 136.
    int32_t lineY = cellTop + GetRowHeight() - textHeight - 2;
    const char* line = text;
    while (*line != '\0') {
        const char* lineEnd = std::strchr(line, '\n');
        const size_t length = lineEnd != nullptr ? static_cast<size_t>(lineEnd - line) : std::strlen(line);
        // Spaces at both ends of the line are dropped. A line of nothing but spaces ends with
        // first equal to last, so an empty part is drawn and the line still takes its height.
        size_t first = 0;
        while (first < length && line[first] == ' ') {
            ++first;
        }
        size_t last = length;
        while (last > first && line[last - 1] == ' ') {
            --last;
        }
        char part[256];
        const size_t partLength = last - first < sizeof part - 1 ? last - first : sizeof part - 1;
        std::memcpy(part, line + first, partLength);
        part[partLength] = '\0';
        DrawTextIn(columnWidth * column + columnWidth / 2 - 1, lineY, part, 1, 0, kGtColourWhite, kGtColourNone,
                   kTopCaptionFont);
        lineY += fontHeight;
        if (lineEnd == nullptr) {
            break;
        }
        line = lineEnd + 1;
    }
}

void CTopDisplayRootContainer::Redraw()
{
    if (statusBar_ != nullptr) {
        statusBar_->Redraw();
    }
    cGTContainer::Redraw();
    const uint32_t fill = GetColourScheme() != nullptr ? GetColourScheme()->GetWord(SchemeEntry::TopFill) : 0;
    // The fill covers the whole area below the status bar, so it has to come before the outline,
    // icons and captions.
    FillRectIn(0, kGridTop, GetWidth(), GetHeight() - kGridTop, fill, 0);
    DrawRectIn(0, kGridTop, GetWidth(), GetHeight() - kGridTop, kGtColourDarkGrey, 0, 0);
    const ToolGrid& grid = GetToolGrid();
    const int32_t columnWidth = GetColumnWidth();
    const int32_t rowHeight = GetRowHeight();
    static std::array<uint8_t, kTopIconPixels> greyIcon; // display task only
    for (int32_t column = 0; column < kToolGridColumns; ++column) {
        for (int32_t row = 0; row < kToolGridRows; ++row) {
            const ToolGridEntry& entry = grid[static_cast<size_t>(column * kToolGridRows + row)];
            if (entry.image == nullptr) {
                continue;
            }
            const uint8_t* image = entry.image;
            // The predicate is asked again at each redraw, so a change in a tool's availability
            // shows only once the screen is redrawn. Exactly 1 means enabled; another non-zero
            // value greys the icon too.
            if (entry.enabled != nullptr && entry.enabled() != 1) {
                // The copy has a fixed length of 6400 bytes whatever the entry's width and height
                // say, so an image put into the grid must be at least that large.
                MakeGreyToolIcon(entry.image, greyIcon.data(), kTopIconPixels);
                image = greyIcon.data();
            }
            // Centres the icon in its cell: on a root 800 wide a column is (800 - 120) / 4 = 170,
            // so an 80-pixel icon in column 2 starts at 340 + 45 = 385.
            PutImageIn(columnWidth * column + (columnWidth - entry.imageWidth) / 2,
                       rowHeight * row + kGridTop + (rowHeight - entry.imageHeight) / 2, entry.imageWidth,
                       entry.imageHeight, image);
            DrawCaption(column, row, entry.captionId);
        }
    }
    ClearLayerWindow(kWarmUpPlane, 0, 0, GetWidth() - 1, GetHeight() - 1);
    ClearLayerWindow(kSideStripPlane, 0, 0, 0, 450);
    ClearLayerWindow(kTopStripPlane, 0, 0, 799, 0);
    // On a root 800 wide the four columns end at x = 680, so the key lies in the 120 pixels that
    // GetColumnWidth leaves free on the right.
    PutImageIn(760, 466, kTopMenuKeyWidth, kTopMenuKeyHeight, GetTopMenuKeyImage());
}

int32_t CTopDisplayRootContainer::FindCell(int32_t x, int32_t y) const
{
    const int32_t columnWidth = GetColumnWidth();
    const int32_t rowHeight = GetRowHeight();
    for (int32_t column = 0; column < kToolGridColumns; ++column) {
        const int32_t left = columnWidth * column;
        // Both borders are excluded, so a point on the line between two cells belongs to neither.
        // With 170-pixel columns, x = 170 gives -1 while x = 171 is in column 1.
        if (x <= left || x >= left + columnWidth) {
            continue;
        }
        for (int32_t row = 0; row < kToolGridRows; ++row) {
            const int32_t top = rowHeight * row + kGridTop;
            if (y > top && y < top + rowHeight) {
                // Must match the order of the caption table and of Redraw: column 1, row 1 is
                // entry 5.
                return column * kToolGridRows + row;
            }
        }
    }
    return -1;
}

int32_t CTopDisplayRootContainer::DispatchPointer(GtPointerEvent& event)
{
    // A press runs nothing here, but the status bar may take it, else the
    // root holds it so that its release comes back to this dispatch.
    if (event.kind == kRootPointerPress) {
        return cGTContainer::DispatchPointer(event);
    }
    // Only this event's own position picks the cell; where the press began plays no part.
    const int32_t cell = FindCell(event.x, event.y);
    if (cell >= 0) {
        const ToolGridEntry& entry = GetToolGrid()[static_cast<size_t>(cell)];
        // An entry may have an icon but no action, before its routines are installed or when a
        // null action was set, and touching it then does nothing.
        if (entry.image != nullptr && entry.action != nullptr) {
            entry.action();
        }
    }
    // The root listener gets the event after the action has run, whether or not a cell was hit,
    // and the event counts as handled in both cases.
    GetRootListener().OnPointer(event.x, event.y, event.kind);
    return 1;
}
