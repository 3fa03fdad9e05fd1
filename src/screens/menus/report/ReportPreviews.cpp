/*
 * Paints schematic pictures of the report settings: boxes, icons and fixed sample text stand in
 * for real report data. A Draw reads its settings afresh and paints only once BeginReportPreview
 * has supplied both the screen rectangle and the window. ReportHasTwoTraces decides which previews
 * appear, and a preview that is not due returns before touching the screen. The constant tables
 * are joined by index, so a section, column or sort key picks its icon or sample by position.
 * DrawSelected forwards to Draw, which makes a selected preview look the same as an unselected
 * one.
 */
#include "screens/menus/report/ReportPreviews.h"

#include "gfx/DrawingWindow.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/previews/PreviewDrawing.h"

#include <array>

using namespace lumidoc::message_ids;

namespace {

// File area settings of the report.
constexpr int32_t kReportTwoColumnPageKind = 14;

// Section n (1 to 11): its switch and its icon text.
constexpr std::array<int32_t, PreviewLayout::kSectionCount> kReportSectionSwitches = {
    FileFunction::ReportJobInformation,
    FileFunction::ReportLinkSummary,
    FileFunction::ReportFiberImage,
    FileFunction::ReportMap,
    FileFunction::ReportTrace,
    FileFunction::ReportMarkerInformation,
    FileFunction::ReportMeasureCondition,
    FileFunction::ReportOverview,
    FileFunction::ReportEventCondition,
    FileFunction::ReportJudgement,
    FileFunction::ReportEventList,
};
// The order must match kReportSectionSwitches, since section n uses entry n - 1 of both tables:
// section 4 is switched by ReportMap and shows message 3901.
constexpr std::array<int32_t, PreviewLayout::kSectionCount> kReportSectionIcons = {
    kMsgPointFirst, kMsgPointSecond, kMsgPointThird, 3901, 3902, 3903, 3904, 3905, 3906, 3907, 4009};
constexpr int32_t kReportIconInset = 5;

// The trace icons of the two-trace format, left and right half.
constexpr std::array<int32_t, 4> kReportTraceIcons = {kMsgPreset1, kMsgPreset2, 4029, 4030};
// Split evenly around the middle of the preview, so keep it even or the gap comes out one pixel
// narrower.
constexpr int32_t kReportFormatHalfGap = 10;
constexpr int32_t kReportFormatBoxGap = 3;
constexpr int32_t kReportIconHalf = 8;

// The event table's column heads, one per switch index.
constexpr std::array<int32_t, 9> kReportColumnHeads = {kMsgEventNoIcon,    kMsgDistanceIcon,   kMsgSectionIcon,
                                                       kMsgSpliceLossIcon, kMsgReturnLossIcon, kMsgCumulLossIcon,
                                                       kMsgDbPerKmIcon,    kMsgEventTypeIcon,  kMsgSectionIorIcon};
constexpr int32_t kReportHeadTop = 2;

// The file-list page: columns and sample rows.
constexpr int32_t kReportListIconLeft = 3;
// Offsets from the preview's top, 16 apart. The sample names start at offset 20 too but are drawn
// as one text with line breaks, so icons and names stay level only while the text's line pitch
// agrees.
constexpr std::array<int32_t, 4> kReportListIconRows = {20, 36, 52, 68};
constexpr int32_t kReportListNameLeft = 20;
constexpr int32_t kReportListRowsTop = 20;
constexpr int32_t kReportListHeadTop = 1;
constexpr int32_t kReportListDateLine = 70;
constexpr int32_t kReportListDateText = 66;
constexpr int32_t kReportListArrowByDate = 20;
constexpr int32_t kReportListArrowByName = 90;

// Each string holds four rows separated by line breaks, and row i of times belongs to row i of
// names. A file keeps its time in every sample (1310nm_001 is 15:00 throughout), and the second
// order holds the same rows reversed, so edit the samples together.
struct ReportListSample {
    const char* names;
    const char* times;
};
// [order][key]: keys file name, date, ID at top, ID at bottom.
constexpr ReportListSample kReportListSamples[2][4] = {
    {{"1310nm_001\n1310nm_002\n1550nm_001\n1550nm_002", "15:00\n09:00\n12:00\n18:00"},
     {"1310nm_002\n1550nm_001\n1310nm_001\n1550nm_002", "09:00\n12:00\n15:00\n18:00"},
     {"001_1310nm\n001_1550nm\n002_1310nm\n002_1550nm", "15:00\n12:00\n09:00\n18:00"},
     {"1310nm_001\n1550nm_001\n1310nm_002\n1550nm_002", "15:00\n12:00\n09:00\n18:00"}},
    {{"1550nm_002\n1550nm_001\n1310nm_002\n1310nm_001", "18:00\n12:00\n09:00\n15:00"},
     {"1550nm_002\n1310nm_001\n1550nm_001\n1310nm_002", "18:00\n15:00\n12:00\n09:00"},
     {"002_1550nm\n002_1310nm\n001_1550nm\n001_1310nm", "18:00\n09:00\n12:00\n15:00"},
     {"1550nm_002\n1310nm_002\n1550nm_001\n1310nm_001", "18:00\n09:00\n12:00\n15:00"}},
};

// Only the value 1 means two traces; anything else is treated as one.
bool ReportHasTwoTraces()
{
    return ReadPreviewSetting(kAreaFile, FileFunction::ReportFormat) == 1;
}

// The preview's screen rectangle and the widget plane; false when either is missing.
bool BeginReportPreview(TStaticText& preview, WidgetRect* rect, cWMWindow** window)
{
    *window = PreviewWindow();
    // The window is tested first, so without one the rectangle is never asked for and keeps the
    // caller's zeros.
    return *window != nullptr && preview.GetScreenRect(rect, nullptr) != 0;
}

// Fills one half with paper colour and sets two boxes side by side in it, each with a centred
// icon. For a half from 0 to 100 the inset leaves 5 to 95 with the middle at 50, so the boxes run
// 5 to 47 and 53 to 95, and the icons start at 18 and 66.
void DrawReportFormatHalf(cWMWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          int32_t firstIcon, int32_t secondIcon)
{
    window->FillRect(left, top, right, bottom, kPreviewPaperColour);
    const int32_t innerLeft = left + kReportIconInset;
    const int32_t innerTop = top + kReportIconInset;
    const int32_t innerRight = right - kReportIconInset;
    const int32_t innerBottom = bottom - kReportIconInset;
    const int32_t middle = (innerLeft + innerRight) / 2;
    const int32_t centreY = (innerTop + innerBottom) / 2;
    // Each row is the box's left edge, its right edge and its icon.
    const int32_t boxes[2][3] = {{innerLeft, middle - kReportFormatBoxGap, firstIcon},
                                 {middle + kReportFormatBoxGap, innerRight, secondIcon}};
    for (const auto& box : boxes) {
        DrawPreviewBox(window, box[0], innerTop, box[1], innerBottom);
        DrawPreviewMessage(window, (box[0] + box[1]) / 2 - kReportIconHalf, centreY - kReportIconHalf, box[2]);
    }
}

} // namespace

void TPdfReportPreview::Draw()
{
    WidgetRect rect{};
    cWMWindow* window = nullptr;
    if (!BeginReportPreview(*this, &rect, &window)) {
        return;
    }
    // Two columns need both the two-trace format and this page kind; either one alone gives the
    // single-column page.
    const bool twoColumns = ReportHasTwoTraces() &&
                            ReadPreviewSetting(kAreaFile, FileFunction::FileOperation) == kReportTwoColumnPageKind;
    window->FillRect(rect.left, rect.top, rect.right, rect.bottom, kPreviewPaperColour);
    // layout_ lives as long as the preview, so it is given the current rectangle at each paint,
    // before DrawPage places anything.
    layout_.SetRectInset15(PackPoint(rect.left, rect.top), PackPoint(rect.right, rect.bottom));
    PreviewLayout::SectionSwitches on{};
    for (size_t n = 0; n < on.size(); ++n) {
        on[n] = ReadPreviewSetting(kAreaFile, kReportSectionSwitches[n]) == 1;
    }
    layout_.DrawPage(twoColumns, on, [window](int32_t section, int32_t left, int32_t top, int32_t right,
                                              int32_t bottom) {
        DrawPreviewBox(window, left, top, right, bottom);
        const int32_t x = left + kReportIconInset;
        const int32_t y = top + kReportIconInset;
        // Section numbers start at 1, so 1 reads entry 0 and 11 reads entry 10. The range test
        // keeps other numbers from indexing outside the table; their box gets a letter instead.
        if (section >= 1 && section <= PreviewLayout::kSectionCount) {
            DrawPreviewMessage(window, x, y, kReportSectionIcons[static_cast<size_t>(section - 1)]);
        } else {
            DrawPreviewText(window, x, y, "E");
        }
    });
}

void TPdfReportPreview::DrawSelected()
{
    // A virtual call: in TPdfReportFormatPreview it reaches the override, so the one-trace
    // condition holds for the selected state as well.
    Draw();
}

void TPdfReportPreview::Close()
{
    ClearPreviewRect(*this);
}

void TPdfReportFormatPreview::Draw()
{
    // The qualified call runs the base painting without recursing. As it happens only for one
    // trace, the two-column page is not used from here.
    if (!ReportHasTwoTraces()) {
        TPdfReportPreview::Draw();
    }
}

void TPdfFormatPreview::Draw()
{
    WidgetRect rect{};
    cWMWindow* window = nullptr;
    if (!ReportHasTwoTraces() || !BeginReportPreview(*this, &rect, &window)) {
        return;
    }
    // With a preview from 0 to 200 the middle is 100 and the halves cover 0 to 95 and 105 to 200.
    // The strip between them is left unpainted.
    const int32_t middle = (rect.left + rect.right) / 2;
    DrawReportFormatHalf(window, rect.left, rect.top, middle - kReportFormatHalfGap / 2, rect.bottom,
                         kReportTraceIcons[0], kReportTraceIcons[1]);
    DrawReportFormatHalf(window, middle + kReportFormatHalfGap / 2, rect.top, rect.right, rect.bottom,
                         kReportTraceIcons[2], kReportTraceIcons[3]);
}

void TPdfFormatPreview::DrawSelected()
{
    Draw();
}

void TPdfFormatPreview::Close()
{
    ClearPreviewRect(*this);
}

void TPdfEventListPreview::Draw()
{
    if (!ReportHasTwoTraces()) {
        return;
    }
    // Collects the heads of the switched-on columns without holes, in table order: with columns 0,
    // 2 and 3 on, entries 0 to 2 are filled and count is 3.
    std::array<int32_t, kReportColumnHeads.size()> heads{};
    int32_t count = 0;
    for (size_t index = 0; index < kReportColumnHeads.size(); ++index) {
        if (ReadPreviewSetting(kAreaFile, FileFunction::ReportEventColumn, static_cast<int32_t>(index)) == 1) {
            heads[static_cast<size_t>(count++)] = kReportColumnHeads[index];
        }
    }
    WidgetRect rect{};
    cWMWindow* window = nullptr;
    // The zero test also protects the division by count below.
    if (count == 0 || !BeginReportPreview(*this, &rect, &window)) {
        return;
    }
    DrawPreviewListFrame(window, rect, false);
    // Integer division drops a remainder, which the last column takes up by ending at the right
    // edge: 100 pixels for three columns give widths of 33, 33 and 34.
    const int32_t width = (rect.right - rect.left) / count;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t left = rect.left + n * width;
        const int32_t right = n + 1 == count ? rect.right : left + width;
        DrawPreviewBox(window, left, rect.top, right, rect.bottom);
        DrawPreviewMessage(window, (left + right) / 2 - kReportIconHalf, rect.top + kReportHeadTop,
                           heads[static_cast<size_t>(n)], kPreviewBandColour);
    }
}

void TPdfEventListPreview::DrawSelected()
{
    Draw();
}

void TPdfEventListPreview::Close()
{
    ClearPreviewRect(*this);
}

void TPdfFileListPreview::Draw()
{
    WidgetRect rect{};
    cWMWindow* window = nullptr;
    if (!ReportHasTwoTraces() || !BeginReportPreview(*this, &rect, &window)) {
        return;
    }
    DrawPreviewListFrame(window, rect, true);
    // The loop is bounded by the icon table but also indexes kReportListIconRows, so both need the
    // same length.
    for (size_t n = 0; n < kReportTraceIcons.size(); ++n) {
        DrawPreviewMessage(window, rect.left + kReportListIconLeft, rect.top + kReportListIconRows[n],
                           kReportTraceIcons[n]);
    }
    DrawPreviewText(window, rect.left + kReportListNameLeft, rect.top + kReportListHeadTop, "FileName");
    window->DrawLine(rect.right - kReportListDateLine, rect.top, rect.right - kReportListDateLine, rect.bottom,
                     kPreviewInkColour, 0);
    DrawPreviewText(window, rect.right - kReportListDateText, rect.top + kReportListHeadTop, "Date");
    const uint16_t key = ReadPreviewSetting(kAreaFile, FileFunction::ReportOrder);
    const bool ascending = ReadPreviewSetting(kAreaFile, FileFunction::ReportSortOrder) == 0;
    // Keys beyond "ID" read as the file name; the ID sample follows its position.
    const size_t column = key == 1   ? 1
                          : key == 2 ? (ReadPreviewSetting(kAreaFile, FileFunction::ReportIdPosition) == 0 ? 2 : 3)
                                     : 0;
    // Key 2 with ID position 0 and a sort order other than 0 picks row 1, column 2, whose first
    // line is 002_1550nm at 18:00.
    const ReportListSample& sample = kReportListSamples[ascending ? 0 : 1][column];
    DrawPreviewText(window, rect.left + kReportListNameLeft, rect.top + kReportListRowsTop, sample.names);
    DrawPreviewText(window, rect.right - kReportListDateText, rect.top + kReportListRowsTop, sample.times);
    // Sorting by date puts the arrow 20 from the right edge, inside the date column. Otherwise it
    // sits at 90, left of the dividing line at 70; this includes the ID key, because the ID is
    // part of the name.
    DrawPreviewSortArrow(rect.right - (key == 1 ? kReportListArrowByDate : kReportListArrowByName),
                         rect.top + kReportListHeadTop, ascending);
}

void TPdfFileListPreview::DrawSelected()
{
    Draw();
}

void TPdfFileListPreview::Close()
{
    ClearPreviewRect(*this);
}
