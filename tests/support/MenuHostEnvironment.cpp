// Test programs that use the widgets without the start-up sequence install the
// process's menu manager as the widgets' menu host before any test runs, as
// BuildUiFrameObjects does at start-up.

#include "menus/engine/MenuManager.h"
#include "widgets/core/MenuHost.h"

#include <gtest/gtest.h>

namespace {

class MenuHostEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetMenuHost(&GetMenuManager()); }
};

::testing::Environment* const kMenuHostEnvironment = ::testing::AddGlobalTestEnvironment(new MenuHostEnvironment);

} // namespace
