#pragma once
// A tool screen with the utility launcher (id 53, on the launcher plane):
// each pointer event goes to the launcher first; when the launcher takes it,
// the launcher is redrawn and the window task signalled.

#include "screens/display/SchemedRootContainer.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <cstdint>
#include <memory>

class CToolLauncherRootContainer : public CSchemedRootContainer {
public:
    using CSchemedRootContainer::CSchemedRootContainer;
    ~CToolLauncherRootContainer() override;

    int32_t DispatchPointer(GtPointerEvent& event) override;

protected:
    // Creates the launcher panel once.
    void BuildLauncher();

private:
    std::unique_ptr<CUtilityLaunchPanel> launcher_;
};
