// The pictures of a print job, composed on the print plane while it is
// attached: title, screen, information panel, event-table pages, and the
// blank spacers and trailer of the direct printer.

#include "grams/print/PrintPrintGram.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTContainer.h"
#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/LocalDateTime.h"
#include "platform/values/ValueTexts.h"
#include "screens/display/DisplayManager.h"
#include "trace/model/IWaveform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

constexpr uint8_t kPrintPageWhite = 215;
constexpr uint8_t kPrintPageBlack = 0;
constexpr int32_t kPrintSpacerHeight = 50;
constexpr int32_t kPrintTrailerHeight = 130;
constexpr int32_t kPrintTitleHeight = 16;
constexpr int32_t kPrintInfoPanelId = 25;
constexpr int32_t kPrintMonoOutput = 3;
constexpr int32_t kPrintTraceMenuFunction = 1;
constexpr int32_t kPrintTextFont = 0;
constexpr uint16_t kPrintDateFormatEmpty = 3;

// Every palette index to black (0) or the page white (215) by the lightness
// of its built-in colour.
const std::array<uint8_t, 256>& PrintMonochromeTable()
{
    // Built once, on first use, from the built-in colours, so a palette changed on the display
    // does not alter the mapping.
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> built{};
        for (int32_t i = 0; i < 256; ++i) {
            uint8_t red = 0;
            uint8_t green = 0;
            uint8_t blue = 0;
            GetDefaultPaletteEntry(i, &red, &green, &blue);
            // The weights add up to 1000, which keeps the result within 0 to 255. Pure red gives
            // 299 * 255 / 1000 = 76 and turns black; pure yellow gives 886 * 255 / 1000 = 225 and
            // turns white.
            const int32_t lightness = (299 * red + 587 * green + 114 * blue) / 1000;
            built[static_cast<size_t>(i)] = lightness >= 128 ? kPrintPageWhite : kPrintPageBlack;
        }
        return built;
    }();
    return table;
}

void PrintMapToMonochrome(std::vector<uint8_t>& pixels)
{
    const std::array<uint8_t, 256>& table = PrintMonochromeTable();
    std::transform(pixels.begin(), pixels.end(), pixels.begin(), [&table](uint8_t pixel) { return table[pixel]; });
}

// Holds the print plane's window (and with it the window-table lock, which
// the display task's drawing also takes) while it lives.
class PrintPlaneAttachment {
public:
    PrintPlaneAttachment() : plane_(GetPrintPlaneId())
    {
        // The window is looked up only after attaching, and the pointer is to be used only while
        // this object lives.
        AttachWindow(plane_);
        window_ = LookupWindow(plane_);
    }
    ~PrintPlaneAttachment()
    {
        window_ = nullptr;
        DetachWindow(plane_);
    }
    PrintPlaneAttachment(const PrintPlaneAttachment&) = delete;
    PrintPlaneAttachment& operator=(const PrintPlaneAttachment&) = delete;

    cWMWindow* GetWindow() const { return window_; }

private:
    int32_t plane_;
    cWMWindow* window_ = nullptr;
};

// Points the event-list root at the print plane while it lives; on every
// path the root goes back to the OTDR root's plane.
class EventListOnPrintPlane {
public:
    // The root is shared with the normal display, so its plane is changed only for the lifetime of
    // this object. A missing root is tolerated: nothing is switched and no panel is found.
    explicit EventListOnPrintPlane(CDisplayManager& manager) : manager_(manager), root_(manager.GetEventListRoot())
    {
        if (root_ != nullptr) {
            root_->SetPlaneId(GetPrintPlaneId());
        }
    }
    ~EventListOnPrintPlane()
    {
        if (root_ != nullptr) {
            COtdrRootContainer* otdr = manager_.GetOtdrRoot();
            root_->SetPlaneId(otdr != nullptr ? otdr->GetPlaneId() : 0);
        }
    }
    EventListOnPrintPlane(const EventListOnPrintPlane&) = delete;
    EventListOnPrintPlane& operator=(const EventListOnPrintPlane&) = delete;

    cGTComponent* GetInformationPanel() const
    {
        return root_ != nullptr ? root_->FindChildById(kPrintInfoPanelId) : nullptr;
    }

private:
    CDisplayManager& manager_;
    CEventListRootContainer* root_;
};

} // namespace

bool CPrintPrintGram::IsMonochrome()
{
    return GetOutputSelection() == kPrintMonoOutput || GetPrinterMaker() == kPrintMakerDirect;
}

// Writes the pictures in the order in which they are to appear on paper, since PrintPictures later
// walks the numbers upwards from 0. Restarting the count at 0 makes each job reuse the file names
// of the one before.
void CPrintPrintGram::ComposePictures()
{
    pictureCount_ = 0;
    const bool monochrome = IsMonochrome();
    const bool direct = GetPrinterMaker() == kPrintMakerDirect;
    {
        PrintPlaneAttachment plane;
        printWindow_ = plane.GetWindow();
        CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
        const int32_t menuFunction = menu != nullptr ? menu->GetMenuFunction() : 0;
        if (direct && menuFunction == kPrintTraceMenuFunction && GetFunction10() == 1) {
            WriteTitlePicture();
        }
        WriteScreenPicture(monochrome);
        if (GetFunction0() == 1) {
            WriteEventTablePictures(monochrome);
        }
        // Cleared while the plane is still attached, so that the drawing methods, which test this
        // pointer, cannot reach the window after it is released.
        printWindow_ = nullptr;
    }
    if (direct && GetPrintEnable() == 1) {
        // The trailer is filled in memory and needs no plane, so it is written after the
        // window-table lock has been given up.
        WriteBlankPicture(kPrintTrailerHeight);
    }
}

void CPrintPrintGram::WriteTitlePicture()
{
    if (printWindow_ == nullptr) {
        return;
    }
    printWindow_->FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, kPrintPageWhite);
    char date[64] = {};
    const IWaveform* trace = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveform() : nullptr;
    std::tm local{};
    // Without a trace, a non-zero time or a successful conversion the date stays empty, and the
    // title shows the caption alone.
    if (trace != nullptr && trace->GetDateTime() != 0 && lumidoc::values::ToLocalDateTime(trace->GetDateTime(), local)) {
        CMiscBaseGram* misc = GetOwner()->GetMiscGram();
        const uint16_t format = misc != nullptr ? misc->GetDateMode() : 0;
        // Date mode 3 is printed in format 0, which is also the choice when there is no misc gram.
        lumidoc::values::FormatDateTime(local, format == kPrintDateFormatEmpty ? 0 : format, date, sizeof date);
    }
    char caption[256] = {};
    GetMessageTextById(kMsgMeasuredDate, caption, static_cast<int32_t>(sizeof caption));
    char title[400];
    // The longest possible result is 255 + 3 + 63 = 321 characters, which fits the buffer.
    std::snprintf(title, sizeof title, "%20s : %s", caption, date);
    cGTContainer page(0, 0, 0, kScreenWidth, kScreenHeight, nullptr);
    page.SetPlaneId(GetPrintPlaneId());
    page.DrawTextInPlain(0, 0, title, 0, kGtColourBlack, kGtColourNone, kPrintTextFont);
    WritePlanePicture(kPrintTitleHeight, false);
}

// Takes the screen's pixels straight into memory, so it works without the print window and always
// has the full screen size, unlike the other pictures, which are pictureWidth_ wide.
void CPrintPrintGram::WriteScreenPicture(bool monochrome)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kSurfaceBufferBytes));
    GetImageMaker()->CopyScreen(0, pixels.data(), 0);
    if (monochrome) {
        PrintMapToMonochrome(pixels);
    }
    WritePicture(pixels.data(), kScreenWidth, kScreenHeight);
}

// The direct printer gets a blank spacer on both sides of the panel and headings on the first
// table page only; other printers get headings on each page and no spacers.
void CPrintPrintGram::WriteEventTablePictures(bool monochrome)
{
    const bool direct = GetPrinterMaker() == kPrintMakerDirect;
    if (direct) {
        WriteBlankPicture(kPrintSpacerHeight);
    }
    WritePanelPicture(monochrome);
    if (direct) {
        WriteBlankPicture(kPrintSpacerHeight);
    }
    // The page count is derived from the rows, so the table is rebuilt first.
    BuildRowTable();
    const int32_t pages = CountTablePages();
    for (int32_t page = 0; page < pages; ++page) {
        DrawTablePage(page, !direct || page == 0);
    }
}

// Has the panel of the event-list screen draw itself on the print plane and keeps everything from
// the top of the plane to the panel's lower edge: a panel at y 40 with height 100 gives 140 rows.
// Without a panel the height stays 0 and no picture is written.
void CPrintPrintGram::WritePanelPicture(bool monochrome)
{
    if (printWindow_ == nullptr) {
        return;
    }
    printWindow_->FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, kPrintPageWhite);
    int32_t height = 0;
    {
        // The inner block puts the root back on its own plane before the picture is copied and
        // written.
        EventListOnPrintPlane onPrintPlane(GetDisplayManager());
        if (cGTComponent* panel = onPrintPlane.GetInformationPanel()) {
            panel->Redraw();
            height = panel->GetAbsoluteY() + panel->GetHeight();
        }
    }
    WritePlanePicture(height, monochrome);
}

void CPrintPrintGram::WriteBlankPicture(int32_t height)
{
    const std::vector<uint8_t> pixels(static_cast<size_t>(pictureWidth_ * height), kPrintPageWhite);
    WritePicture(pixels.data(), pictureWidth_, height);
}

// Copies the whole plane, then cuts it to the top rows and the left pictureWidth_ pixels. Row n is
// read from n * kScreenWidth and stored at n * pictureWidth_, so pictureWidth_ must not exceed
// kScreenWidth, or a row would take in pixels of the next one.
void CPrintPrintGram::WritePlanePicture(int32_t height, bool monochrome)
{
    if (printWindow_ == nullptr || height <= 0) {
        return;
    }
    const int32_t rows = std::min(height, kScreenHeight);
    std::vector<uint8_t> plane(static_cast<size_t>(kSurfaceBufferBytes));
    GetImageMaker()->CopySurface(printWindow_->GetSurfaceId(), plane.data());
    std::vector<uint8_t> pixels(static_cast<size_t>(pictureWidth_ * rows));
    for (int32_t row = 0; row < rows; ++row) {
        std::copy_n(plane.begin() + static_cast<ptrdiff_t>(row) * kScreenWidth, pictureWidth_,
                    pixels.begin() + static_cast<ptrdiff_t>(row) * pictureWidth_);
    }
    if (monochrome) {
        PrintMapToMonochrome(pixels);
    }
    WritePicture(pixels.data(), pictureWidth_, rows);
}
