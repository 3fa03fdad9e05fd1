// The display task's question whether the fibre-scope picture is held goes
// to the FiberScope gram of the fibre-scope task's container.

#include "app/tasks/DisplayManagerScreen.h"
#include "engine/fiberscope/FiberScopeManager.h"
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"
#include "grams/fiberscope/MenuFiberScopeGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/TaskContainers.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

namespace {

// A probe manager whose display state the test sets.
class DisplayStateScopeManager : public CFiberScopeManager {
public:
    int32_t Initialise() override { return 0; }
    int32_t SetDisplayRect(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t GetDisplayState() const override { return state; }

    int32_t state = 0;
};

TEST(DisplayManagerScreenPictureTest, ThePictureIsHeldWhileTheFiberScopeGramHoldsIt)
{
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterFiberScopeKindGrams();
    CGramOfFiberScope container;
    DisplayStateScopeManager manager;
    dynamic_cast<CFiberScopeFiberScopeGram&>(*container.GetFiberScopeGram()).UseManager(manager);
    CDisplayManagerScreen screen;
    CGram* const announced = GetTaskContainer(TaskContainer::FiberScope);

    SetTaskContainer(TaskContainer::FiberScope, nullptr);
    EXPECT_FALSE(screen.IsPictureHeld());
    SetTaskContainer(TaskContainer::FiberScope, &container);
    EXPECT_FALSE(screen.IsPictureHeld());
    manager.state = CFiberScopeManager::kDisplayHeld;
    EXPECT_TRUE(screen.IsPictureHeld());
    SetTaskContainer(TaskContainer::FiberScope, announced);
}

} // namespace
