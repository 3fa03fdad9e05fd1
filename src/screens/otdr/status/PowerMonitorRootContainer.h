#pragma once
// The power-monitor screen (menu function 2): the status bar, the monitor
// panel in the middle, an icon with the input limit, the two touch keys and
// the utility launcher. Drawn on the display task; a touch reaches the
// launcher first, then the panel.

#include "screens/display/SchemedRootContainer.h"
#include "screens/panels/OpticalPowerMonitorContainer.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <cstdint>
#include <memory>

class CStatusContainer;

// The 32 x 33 power-monitor icon: the second of the pair for colour
// scheme 3, else the first.
const uint8_t* PowerMonitorIcon(int32_t colourScheme);

class CPowerMonitorRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 29;
    static constexpr int32_t kPanelId = 30;
    static constexpr int32_t kLauncherId = 53;
    static constexpr int32_t kLimitItem = 108; // "Max. Input Power 0dBm"

    using CSchemedRootContainer::CSchemedRootContainer;
    ~CPowerMonitorRootContainer() override;

    void BuildChildren();
    void InitialiseRoot() override;
    virtual void RedrawPanel();
    void Redraw() override;
    int32_t DispatchPointer(GtPointerEvent& event) override;
    void OnStatusMessage() override;
    // The status bar's blink phase flips; the status bar and the launcher
    // redraw.
    void OnPeriodicUpdate() override;

    CStatusContainer* GetStatusBar() const { return status_; }
    COpticalPowerMonitorContainer* GetPanel() const { return panel_.get(); }

private:
    // The root owns its children.
    CStatusContainer* status_ = nullptr;
    std::unique_ptr<COpticalPowerMonitorContainer> panel_;
    std::unique_ptr<CUtilityLaunchPanel> launcher_;
};
