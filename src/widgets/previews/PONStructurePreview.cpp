/*
 * Draws a sketch of a fibre network: an icon, an input fibre and none, one or two splitters with
 * their branches. Draw reads the settings, looks up a SplitRatioRecord for each stage and derives
 * the splitters' places, at which the line, symbol and branch helpers then paint. One splitter's
 * height follows from the branch row of the other that connects to it, so the record table, the
 * symbol's centre row and the position constants have to agree. In the mirrored layout the
 * right-hand splitter is placed first and the left-hand one follows from it.
 */
#include "widgets/previews/PONStructurePreview.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/DisplayFunction.h"
#include "widgets/dialogs/RoutePictureArt.h"
#include "widgets/previews/PreviewDrawing.h"

#include <algorithm>

namespace {

// Display area: the line colour selector 0 to 3.
constexpr std::array<int32_t, 4> kPonLineColours = {215, 215, 215, 172};

constexpr int32_t kPonSymbolWidth = 33;
constexpr int32_t kPonSymbolCentre = 32;
constexpr int32_t kPonBranchLength = 50;
constexpr int32_t kPonMaxBranches = 32;
constexpr int32_t kPonFeedShift = 33; // the feed row sits this far below the next splitter's top
constexpr int32_t kPonIconTop = 28;
constexpr int32_t kPonSplitterTop = 20;
constexpr int32_t kPonInputRow = 31;
constexpr int32_t kPonInputHeight = 3;
constexpr int32_t kPonInputLength = 70;
constexpr int32_t kPonMirroredInputEnd = 100;
// Splitter columns from the rectangle's left edge: first and second of two
// stages, plain and mirrored, and the single stage's.
constexpr int32_t kPonFirstX = 120;
constexpr int32_t kPonSecondX = 280;
constexpr int32_t kPonMirroredFirstX = 152;
constexpr int32_t kPonMirroredSecondX = 312;
constexpr int32_t kPonSingleX = 220;
constexpr int32_t kPonMirroredSingleX = 252;
constexpr int32_t kPonSingleIconX = 85;
// The fibre without splitters: from 72 right of the left edge to 10 left of
// the right edge, rows 51 to 53.
constexpr int32_t kPonBareFibreLeft = 72;
constexpr int32_t kPonBareFibreRightInset = 10;
constexpr int32_t kPonBareFibreTop = 51;

// x and y are the symbol's top left corner on the screen. The record points into the constant
// kSplitRatioRecords table, so it needs no owner.
struct PonSplitter {
    int32_t x;
    int32_t y;
    const SplitRatioRecord* record;
};

// A line in the colour with an ink line one row below it.
void DrawPonLine(cWMWindow* window, int32_t left, int32_t right, int32_t y, int32_t height, int32_t colour)
{
    // Bounds are inclusive: height 3 at row 51 fills rows 51 to 53 and puts the ink on row 54.
    window->FillRect(left, y, right, y + height - 1, colour);
    window->DrawLine(left, y + height, right, y + height, kPreviewInkColour, 0);
}

void DrawPonSplitter(const PonSplitter& splitter, bool mirrored, int32_t colour)
{
    TPONStructurePreview::DrawSplitterSymbol(splitter.x, splitter.y, mirrored, colour);
    TPONStructurePreview::DrawSplitterBranches(splitter.x, splitter.y, *splitter.record, mirrored, colour);
}

} // namespace

const SplitRatioRecord& FindSplitRatioRecord(int32_t splitCount)
{
    const auto found = std::find_if(kSplitRatioRecords.begin(), kSplitRatioRecords.end(),
                                    [splitCount](const SplitRatioRecord& r) { return r.splitCount == splitCount; });
    // A setting read as 0 matches no record and is drawn as a two-way split.
    return found != kSplitRatioRecords.end() ? *found : kSplitRatioRecords.front();
}

void TPONStructurePreview::DrawSplitterSymbol(int32_t x, int32_t y, bool mirrored, int32_t colour)
{
    cWMWindow* const window = PreviewWindow();
    if (window == nullptr) {
        return;
    }
    // Rows y + m and y + 64 - m are drawn as a pair, each pair one pixel longer than the one
    // before; the centre row follows after the loop. In the plain layout the rows end at x + 32,
    // so the flat side faces the branches on the right; mirrored, they start at x and the flat
    // side is on the left.
    for (int32_t m = 0; m < kPonSymbolCentre; ++m) {
        const int32_t from = mirrored ? x : x + kPonSymbolCentre - m;
        const int32_t to = mirrored ? x + m : x + kPonSymbolCentre;
        window->DrawLine(from, y + m, to, y + m, colour, 0);
        window->DrawLine(from, y + 2 * kPonSymbolCentre - m, to, y + 2 * kPonSymbolCentre - m, colour, 0);
    }
    window->DrawLine(x, y + kPonSymbolCentre, x + kPonSymbolCentre, y + kPonSymbolCentre, colour, 0);
}

void TPONStructurePreview::DrawSplitterBranches(int32_t x, int32_t y, const SplitRatioRecord& record, bool mirrored,
                                                int32_t colour)
{
    cWMWindow* const window = PreviewWindow();
    if (window == nullptr) {
        return;
    }
    const int32_t left = mirrored ? x - kPonBranchLength : x + kPonSymbolWidth;
    // The cap keeps 64 and 128 within the symbol's height: the last drawn branch is on row 1 + 31
    // * 2 = 63.
    const int32_t count = std::min(record.splitCount, kPonMaxBranches);
    for (int32_t i = 0; i < count; ++i) {
        // A four-way split gives rows 8, 24, 40 and 56 below y.
        DrawPonLine(window, left, left + kPonBranchLength - 1, y + record.firstOffset + i * (record.pitchLess1 + 1), 1,
                    colour);
    }
}

void TPONStructurePreview::Draw()
{
    cWMWindow* const window = PreviewWindow();
    WidgetRect rect{};
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const int32_t l = rect.left;
    const int32_t t = rect.top;
    const PictureBox preview{rect.left, rect.top, rect.right, rect.bottom};
    const uint16_t selector = ReadPreviewSetting(kAreaDisplay, DisplayFunction::ColourScheme);
    // A selector above 3 takes the last colour instead of reading past the array.
    const int32_t colour = kPonLineColours[std::min<size_t>(selector, kPonLineColours.size() - 1)];
    const uint16_t stages = ReadPreviewSetting(kAreaAcquisition, AcquisitionFunction::SplitterStages);
    const bool mirrored = ReadPreviewSetting(kAreaAcquisition, AcquisitionFunction::PonDirection) == 1;
    if (stages == 0) {
        // Row 51 is the splitter top 20 plus the input row 31, so the bare fibre lies level with
        // the input of the plain layout.
        DrawPonLine(window, l + kPonBareFibreLeft, rect.right - kPonBareFibreRightInset, t + kPonBareFibreTop,
                    kPonInputHeight, colour);
        window->DrawImage(kOtdrIconImageId, l, t + kPonIconTop, preview, 0, kTransparentColour);
        return;
    }
    const SplitRatioRecord& firstRecord =
            FindSplitRatioRecord(ReadPreviewSetting(kAreaAcquisition, AcquisitionFunction::FirstSplitRatio));
    const SplitRatioRecord& secondRecord =
        FindSplitRatioRecord(ReadPreviewSetting(kAreaAcquisition, AcquisitionFunction::SecondSplitRatio));
    PonSplitter first{l + kPonFirstX, t + kPonSplitterTop, &firstRecord};
    // Puts the second splitter's centre row on the feeding branch. A four-way first stage has
    // feedOffset 25: its branch is on first.y + 24, and second.y = first.y - 8 with the centre 32
    // rows lower gives the same row.
    PonSplitter second{l + kPonSecondX, first.y + firstRecord.feedOffset - kPonFeedShift, &secondRecord};
    if (mirrored) {
        second = {l + kPonMirroredSecondX, t + kPonSplitterTop, &secondRecord};
        first = {l + kPonMirroredFirstX, t + kPonSplitterTop + secondRecord.feedOffset - kPonFeedShift, &firstRecord};
    }
    const bool twoStages = stages >= 2;
    if (!twoStages) {
        // A single stage replaces the two-stage place, whose row depends on the second record when
        // mirrored.
        first = {l + (mirrored ? kPonMirroredSingleX : kPonSingleX), t + kPonSplitterTop, &firstRecord};
    }
    const PonSplitter& last = twoStages ? second : first;
    if (mirrored) {
        DrawPonLine(window, last.x + kPonSymbolWidth, last.x + kPonMirroredInputEnd, last.y + kPonInputRow,
                    kPonInputHeight, colour);
    } else {
        DrawPonLine(window, first.x - kPonInputLength, first.x - 1, first.y + kPonInputRow, kPonInputHeight, colour);
    }
    DrawPonSplitter(first, mirrored, colour);
    if (mirrored) {
        // Carries the topmost branch on to 100 pixels left of the splitter, twice the branch
        // length, towards the icon's side.
        const int32_t row = first.y + firstRecord.firstOffset;
        window->DrawLine(first.x - kPonMirroredInputEnd, row, first.x - 1, row, colour, 0);
    }
    if (twoStages) {
        // feedOffset is the row plus 1, hence the - 1. When mirrored, the connecting branch
        // belongs to the second splitter and leads left to the first one's centre row.
        const int32_t row = mirrored ? second.y + secondRecord.feedOffset - 1 : first.y + firstRecord.feedOffset - 1;
        DrawPonLine(window, first.x + kPonSymbolWidth, second.x - 1, row, 1, colour);
        DrawPonSplitter(second, mirrored, colour);
    }
    window->DrawImage(kOtdrIconImageId, twoStages ? l : l + kPonSingleIconX, mirrored ? t : t + kPonIconTop, preview,
                      0, kTransparentColour);
}

void TPONStructurePreview::Close()
{
    ClearPreviewRect(*this);
}
