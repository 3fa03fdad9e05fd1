/*
 * Runs the power-monitor screen: a status bar and a monitor panel as children, plus an icon, a
 * caption and touch keys drawn straight onto the root. The utility launcher is created without a
 * parent, so this class redraws it and offers it pointer events itself. BuildChildren must come
 * first for the panels to appear; the other methods check for children that do not exist yet.
 */
#include "screens/otdr/status/PowerMonitorRootContainer.h"

#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusContainer.h"
#include "screens/panels/OpticalPowerMonitorContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <array>

namespace {

constexpr int32_t kMonitorIconWidth = 32;
constexpr int32_t kMonitorIconHeight = 33;
constexpr int32_t kMonitorIconLightScheme = 3;
constexpr int32_t kMonitorTextBytes = 64;

using MonitorIconPixels = std::array<uint8_t, kMonitorIconWidth * kMonitorIconHeight>;

// A meter face with a needle; ink on clear, the light-scheme icon in a dark
// ink.
MonitorIconPixels MakeMonitorIcon(uint8_t ink)
{
    MonitorIconPixels pixels;
    pixels.fill(255);
    for (int32_t y = 0; y < kMonitorIconHeight; ++y) {
        for (int32_t x = 0; x < kMonitorIconWidth; ++x) {
            const bool frame = x == 1 || x == kMonitorIconWidth - 2 || y == 4 || y == kMonitorIconHeight - 2;
            // The needle leans right as it rises: x is 16 at row 25 and 16 + 18 / 3 = 22 at row 8.
            const bool needle = y >= 8 && y < 26 && x == 16 + (26 - y) / 3;
            // The ticks fall on columns 6, 10, 14, 18, 22 and 26.
            const bool scale = y == 10 && x > 5 && x < 27 && x % 4 == 2;
            // The frame test alone would run its lines to the picture's edges; the extra bounds
            // cut them off at the corners.
            if ((frame && x >= 1 && x <= kMonitorIconWidth - 2 && y >= 4) || needle || scale) {
                pixels[static_cast<size_t>(y * kMonitorIconWidth + x)] = ink;
            }
        }
    }
    return pixels;
}

} // namespace

const uint8_t* PowerMonitorIcon(int32_t colourScheme)
{
    // Both icons are built on the first call, whichever scheme is asked for, and later calls only
    // choose between them.
    static const MonitorIconPixels dark = MakeMonitorIcon(215);
    static const MonitorIconPixels light = MakeMonitorIcon(0);
    return colourScheme == kMonitorIconLightScheme ? light.data() : dark.data();
}

CPowerMonitorRootContainer::~CPowerMonitorRootContainer() = default;

void CPowerMonitorRootContainer::BuildChildren()
{
    if (panel_ != nullptr) {
        return;
    }
    status_ = BuildStatusBar();
    panel_ = std::make_unique<COpticalPowerMonitorContainer>(kPanelId, 160, 90, 360, 380, GetLabelSet(),
                                                             GetColourScheme(), this);
    // The title spans the panel short of its margins, so it shows.
    panel_->Build(panel_->GetWidth() - 80, panel_.get());
    launcher_ =
        std::make_unique<CUtilityLaunchPanel>(kLauncherId, 0, 0, 800, 600, GetLabelSet(), GetColourScheme(), nullptr);
    launcher_->SetPlaneId(kLauncherPlane);
    // The base class gets a plain pointer, while launcher_ keeps ownership.
    SetLauncherPanel(launcher_.get());
}

void CPowerMonitorRootContainer::InitialiseRoot()
{
    CSchemedRootContainer::InitialiseRoot();
    // The panel and the status bar are created together, so this check covers both.
    if (panel_ != nullptr) {
        panel_->RefreshColours();
        status_->ApplyColours();
    }
}

void CPowerMonitorRootContainer::RedrawPanel()
{
    if (panel_ != nullptr) {
        panel_->Redraw();
    }
}

void CPowerMonitorRootContainer::Redraw()
{
    cGTContainer::Redraw();
    // The scheme is read at each redraw, so the icon follows a changed setting.
    const int32_t scheme = GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex);
    PutImageIn(240, 50, kMonitorIconWidth, kMonitorIconHeight, PowerMonitorIcon(scheme));
    char caption[kMonitorTextBytes] = {};
    if (GetLabelSet() != nullptr) {
        GetLabelText(*GetLabelSet(), kLimitItem, kLabelCaption, caption, sizeof caption);
    }
    DrawTextIn(292, 80, caption, 0, 2, ToolSchemeWord(GetColourScheme(), SchemeEntry::Text), kGtColourNone, 0);
    RedrawLauncher(1);
    DrawToolTouchKeys(*this, true);
}

int32_t CPowerMonitorRootContainer::DispatchPointer(GtPointerEvent& event)
{
    // A result of 1 means the launcher took the event. It is then reported as this root's and goes
    // no further; otherwise the children get it through the base class.
    if (launcher_ != nullptr && launcher_->DispatchPointer(event) == 1) {
        if (event.result != nullptr) {
            *event.result = this;
        }
        RedrawLauncher(1);
        ToolSignalWindowTask();
        return 1;
    }
    return cGTContainer::DispatchPointer(event);
}

void CPowerMonitorRootContainer::OnStatusMessage()
{
    if (status_ != nullptr) {
        status_->Redraw();
    }
}

void CPowerMonitorRootContainer::OnPeriodicUpdate()
{
    // Without a status bar there is no blink phase to flip, so the whole root is redrawn instead.
    if (status_ == nullptr) {
        Redraw();
        return;
    }
    status_->ToggleBlinkPhase();
    status_->Redraw();
    RedrawLauncher(0);
}
