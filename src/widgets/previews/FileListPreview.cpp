/*
 * Paints a sample file list that follows the current list settings. Each Draw fetches the screen
 * rectangle, has ReadFileListLook turn the settings into one FileListLook of column positions,
 * arrow position, tree flag and sample order, and then paints from that value alone. Nothing is
 * kept between paints, so a changed setting shows at the next Draw.
 */
#include "widgets/previews/FileListPreview.h"

#include "gfx/DrawingWindow.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "widgets/previews/PreviewDrawing.h"

#include <string>

namespace {

// Menu area settings of the file list.
constexpr uint16_t kFileListPlain = 1;
constexpr uint16_t kFileListCustomised = 2;

constexpr int32_t kFileListSizeColumn = 140; // left of the right edge
constexpr int32_t kFileListDateColumn = 70;
constexpr int32_t kFileListEdgeArrow = 20;
constexpr int32_t kFileListTextInset = 4;
constexpr int32_t kFileListHeadTop = 1;
constexpr int32_t kFileListRowsTop = 20;

// One sample order: the files' letters and their times.
struct FileListSampleOrder {
    // The four orders describe the same three files, A at 15:00, B at 09:00 and C at 12:00, so
    // letters and times have to be changed together. By ascending date they read B, C, A.
    const char* letters;
    const char* times[3];
};
// [order][key]: key 0 date, 1 file name.
constexpr FileListSampleOrder kFileListSamples[2][2] = {
    {{"BCA", {"09:00", "12:00", "15:00"}}, {"ABC", {"15:00", "09:00", "12:00"}}},
    {{"ACB", {"15:00", "12:00", "09:00"}}, {"CBA", {"12:00", "09:00", "15:00"}}},
};

// What the list shows; x of 0 is a column or arrow that is not shown.
struct FileListLook {
    int32_t sizeX = 0;
    int32_t dateX = 0;
    int32_t arrowX = 0;
    bool ascending = false;
    bool tree = true;
    const FileListSampleOrder* order = &kFileListSamples[1][0];
};

FileListLook ReadFileListLook(const WidgetRect& rect)
{
    FileListLook look;
    const uint16_t display = ReadPreviewSetting(kAreaMenu, MenuFunction::FileListDisplayType);
    // The plain list returns before a column or arrow gets a position, so these stay 0 and only
    // names are drawn.
    if (display == kFileListPlain) {
        look.tree = false;
        return look;
    }
    look.sizeX = rect.right - kFileListSizeColumn;
    look.dateX = rect.right - kFileListDateColumn;
    look.arrowX = rect.right - kFileListEdgeArrow;
    // A value that is neither plain nor customised keeps both columns, the tree and the descending
    // date sample, without reading the detail settings.
    if (display != kFileListCustomised) {
        return look;
    }
    const bool showSize = ReadPreviewSetting(kAreaMenu, MenuFunction::FileSizeVisible) != 0;
    const bool showDate = ReadPreviewSetting(kAreaMenu, MenuFunction::FileDateVisible) != 0;
    look.dateX = showDate ? rect.right - kFileListDateColumn : 0;
    // Without the date the size column moves into the date's place, 70 instead of 140 left of the
    // right edge.
    look.sizeX = !showSize ? 0 : showDate ? rect.right - kFileListSizeColumn : rect.right - kFileListDateColumn;
    const bool byName = ReadPreviewSetting(kAreaMenu, MenuFunction::FileSortKind) == 1;
    if (byName) {
        // The arrow marks the name heading, so it goes 20 left of the leftmost shown column: right
        // - 160 with both columns, right - 90 with one.
        const int32_t column = look.sizeX != 0 ? look.sizeX : look.dateX;
        look.arrowX = column != 0 ? column - kFileListEdgeArrow : rect.right - kFileListEdgeArrow;
    } else {
        // Sorting by date has no heading to mark when the date is hidden.
        look.arrowX = look.dateX != 0 ? rect.right - kFileListEdgeArrow : 0;
    }
    look.ascending = ReadPreviewSetting(kAreaMenu, MenuFunction::FileSortDirection) == 0;
    look.tree = ReadPreviewSetting(kAreaMenu, MenuFunction::FileTreeView) != 0;
    look.order = &kFileListSamples[look.ascending ? 0 : 1][byName ? 1 : 0];
    return look;
}

} // namespace

void TFileListPreview::Draw()
{
    cWMWindow* const window = PreviewWindow();
    WidgetRect rect{};
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const FileListLook look = ReadFileListLook(rect);
    std::string names = look.tree ? "DriveName\n TreeA\n" : "";
    // Two empty lines stand beside the drive and tree lines, so each time stays level with its
    // file name.
    std::string times = look.tree ? "\n\n" : "";
    for (int32_t n = 0; n < 3; ++n) {
        names += std::string(look.tree ? "  FileName" : "FileName") + look.order->letters[n] + (n < 2 ? "\n" : "");
        times += std::string(look.order->times[n]) + (n < 2 ? "\n" : "");
    }
    // The frame fills the whole rectangle, so it has to come before the texts and lines.
    DrawPreviewListFrame(window, rect, true);
    DrawPreviewText(window, rect.left + kFileListTextInset, rect.top + kFileListHeadTop, "FileName");
    for (const auto& [x, head] : {std::pair{look.sizeX, "Size"}, std::pair{look.dateX, "Date"}}) {
        if (x != 0) {
            window->DrawLine(x, rect.top, x, rect.bottom, kPreviewInkColour, 0);
            DrawPreviewText(window, x + kFileListTextInset, rect.top + kFileListHeadTop, head);
        }
    }
    if (look.dateX != 0) {
        DrawPreviewText(window, look.dateX + kFileListTextInset, rect.top + kFileListRowsTop, times.c_str());
    }
    DrawPreviewText(window, rect.left + kFileListTextInset, rect.top + kFileListRowsTop, names.c_str());
    if (look.arrowX != 0) {
        DrawPreviewSortArrow(look.arrowX, rect.top + kFileListHeadTop, look.ascending);
    }
}

void TFileListPreview::DrawSelected()
{
    Draw();
}

void TFileListPreview::Close()
{
    ClearPreviewRect(*this);
}
