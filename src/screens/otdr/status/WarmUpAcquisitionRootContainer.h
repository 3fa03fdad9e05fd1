#pragma once
// The warm-up screen, shown instead of any other root while the instrument
// warms up: a status bar and the content panel with the waiting message, the
// temperature bar and the blinking picture.

#include "screens/display/SchemedRootContainer.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/status/WarmUpAcquisitionContainer.h"

#include <cstdint>
#include <memory>

class CWarmUpAcquisitionRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kContentId = 3;
    static constexpr int32_t kMenuFunctionLightSource = 3;

    using CSchemedRootContainer::CSchemedRootContainer;

    // Creates the status bar and the content panel once.
    void BuildChildren();
    // Root fill LightSourceFill while the Menu function is 3, else RootFill;
    // the status bar's and the content panel's colours. Draws nothing.
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }
    void Redraw() override { ApplyColours(); }
    // Redraws the content panel: the bar follows the temperature and the
    // picture blinks.
    void OnToolStateChanged() override;

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CWarmUpAcquisitionContainer* GetContent() const { return content_.get(); }

private:
    // Live as long as the root: never destroyed.
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CWarmUpAcquisitionContainer> content_;
};
