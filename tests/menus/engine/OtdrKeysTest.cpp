/*
 * Drives the OTDR front keys with press and release events and checks what they send, open, cancel
 * or forward. Menu, start/stop, escape and exec keys act on the release, whereas the knob and
 * arrow keys act on phase 0. The test store records every value sent, and its setAnswer decides
 * whether a send is accepted. Beeps and action calls are collected in function-local statics that
 * SetUp resets. Keys from GetUiFrameKeys and the registered hooks are shared, so changes to them
 * are undone afterwards.
 */
#include "support/menus/engine/HardKeyTestSupport.h"

#include "menus/engine/OtdrMenuEventKey.h"
#include "menus/engine/OtdrStartStopEventKey.h"
#include "menus/engine/UiFrameKeys.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "widgets/core/MenuKindContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace hard_key_test;

std::vector<std::pair<int32_t, int32_t>>& Beeps()
{
    static std::vector<std::pair<int32_t, int32_t>> beeps;
    return beeps;
}

int32_t RecordStartStopBeep(int32_t frequency, int32_t duration)
{
    Beeps().emplace_back(frequency, duration);
    return 0;
}

int32_t& ActionCalls()
{
    static int32_t calls = 0;
    return calls;
}

int32_t CountAction()
{
    return ++ActionCalls();
}

class OtdrKeysTest : public HardKeyTest {
protected:
    void SetUp() override
    {
        HardKeyTest::SetUp();
        Beeps().clear();
        ActionCalls() = 0;
        SetStartStopBeep(&RecordStartStopBeep);
    }
    // The hooks are removed before the base class cleans up. The container a test installs is a
    // local object, so its pointer must not stay registered for the next test.
    void TearDown() override
    {
        SetStartStopBeep(nullptr);
        SetMenuKindContainer(nullptr);
        HardKeyTest::TearDown();
    }
    static bool SameEvent(const UiEvent& a, const UiEvent& b)
    {
        return a.phase == b.phase && a.code == b.code && a.value == b.value;
    }
};

TEST_F(OtdrKeysTest, MenuEventKeyWithARefusedSendLeavesEverythingClosed)
{
    const MenuKeyEntry entry{&second};
    const ActionRecord action{kAreaMenu, 30, 2, 0, 0};
    TOtdrMenuEventKey key(&entry, &action, nullptr, &CountAction);
    Open(&first);
    // A non-zero answer makes the store refuse the send, though the attempt is still recorded in
    // sent. The menus are closed before the send, so the refusal leaves the stack empty and the
    // entry unopened.
    Store().setAnswer = 933;
    key.OnKey(Press(21), 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), &first) << "a press changes nothing";
    EXPECT_TRUE(Store().sent.empty());
    key.OnKey(Release(21), 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    EXPECT_TRUE(second.opened.empty());
    EXPECT_EQ(Store().sent, (std::vector<SentValue>{{kAreaMenu, 30, 2}}));
    EXPECT_EQ(ActionCalls(), 1) << "the handler after runs all the same";

    // A view flagged with bit 31 stays; the accepted send opens the entry.
    first.flags = 0x80000000u;
    Open(&first);
    Store().setAnswer = 0;
    key.OnKey(Release(21), 3);
    EXPECT_EQ(GetMenuManager().GetTopView(), &second);
    EXPECT_EQ(first.GetNext(), nullptr);
    EXPECT_EQ(second.opened, std::vector<uint32_t>{3});
}

TEST_F(OtdrKeysTest, StartStopKeyBeepsOnlyWhenAnAcceptedSendLeavesItStopped)
{
    CGramOfMenu container;
    SetMenuKindContainer(&container);
    Store().values[{kAreaMisc, 21}] = 1;
    const MenuKeyEntry entry{&second};
    // The first record sends 1 to start and the second sends 0 to stop. The key picks one by its
    // running state.
    const ActionRecordPair pair{{kAreaAcquisition, 1, 1, 0, 0}, {kAreaAcquisition, 1, 0, 0, 0}};
    TOtdrStartStopEventKey key(&entry, &pair, nullptr);
    key.OnKey(Press(23), 0);
    EXPECT_TRUE(Store().sent.empty()) << "a press changes nothing";

    Store().setAnswer = 933;
    key.OnKey(Release(23), 0);
    // A refused start leaves the state at stopped, so the next release tries to start again. That
    // is why 1 appears twice in the sent list below.
    EXPECT_EQ(key.GetRunning(), 0);
    EXPECT_TRUE(Beeps().empty()) << "a refused start";
    EXPECT_TRUE(second.opened.empty());

    Store().setAnswer = 0;
    key.OnKey(Release(23), 0);
    EXPECT_EQ(key.GetRunning(), 1);
    EXPECT_TRUE(Beeps().empty()) << "a start opens the menu";
    EXPECT_EQ(second.opened.size(), 1u);
    EXPECT_EQ(container.GetStartRequestPending(), 0);

    // The key is running now, so this release sends 0. Only this accepted stop beeps and sets the
    // start request pending.
    key.OnKey(Release(23), 0);
    EXPECT_EQ(key.GetRunning(), 0);
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int32_t, int32_t>>{{3500, 100}}));
    EXPECT_EQ(container.GetStartRequestPending(), 1);
    EXPECT_EQ(Store().sent, (std::vector<SentValue>{{kAreaAcquisition, 1, 1},
                                                    {kAreaAcquisition, 1, 1},
                                                    {kAreaAcquisition, 1, 0}}));

    RegisterStartStopKey(StartStopKeyRole::Otdr, &key);
    Store().setAnswer = 0;
    // Starts the key once more, so that the 0 read below can only come from clearing by role.
    key.OnKey(Release(23), 0);
    ClearStartStopKeyRunning(StartStopKeyRole::Otdr);
    EXPECT_EQ(key.GetRunning(), 0);
    // The key is a local object, so the role must let go of it before the test returns.
    RegisterStartStopKey(StartStopKeyRole::Otdr, nullptr);
}

TEST_F(OtdrKeysTest, TheKnobGoesToAViewThatTakesItElseToTheDefaultSelector)
{
    RegisterKnobControl(kKnobDefaultSelector, &third);
    Open(&first);
    TOtdrRotaryKey& knob = GetUiFrameKeys().rotary;
    knob.OnKey(UiEvent{0, 2, 5}, 0);
    EXPECT_TRUE(first.events.empty());
    // The top view has not asked for rotary events, so the registered selector gets the step. Code
    // 2 is replaced by the rotary event and the value 5 is kept.
    ASSERT_EQ(third.events.size(), 1u);
    EXPECT_TRUE(SameEvent(third.events[0], UiEvent{0, kUiEventRotary, 5}));

    // With the rotary bit in its mask the top view takes the step itself, sign included, and the
    // selector's count stays at one.
    first.mask = kUiEventRotary;
    knob.OnKey(UiEvent{0, 2, -2}, 0);
    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_TRUE(SameEvent(first.events[0], UiEvent{0, kUiEventRotary, -2}));
    EXPECT_EQ(third.events.size(), 1u);
}

TEST_F(OtdrKeysTest, HeldArrowStepsOnEveryPressAndItsReleaseRedrawsNothing)
{
    RegisterKnobControl(kKnobUpDownMain, &third);
    first.type = 0;
    Open(&first);
    TOtdrUpDownKey& down = GetUiFrameKeys().upDown[1];
    down.OnKey(Press(kKeyCodeDown), 0);
    // A second press with no release between them stands for a held key, and each press moves one
    // step of -1.
    down.OnKey(Press(kKeyCodeDown), 0);
    ASSERT_EQ(third.events.size(), 2u);
    EXPECT_TRUE(SameEvent(third.events[1], UiEvent{0, kUiEventRotary, -1}));
    down.OnKey(Release(kKeyCodeDown), 0);
    EXPECT_EQ(third.events.size(), 2u) << "the release moves nothing";
    auto& manager = dynamic_cast<OtdrMenuManager&>(GetMenuManager());
    EXPECT_EQ(manager.GetSkipNextReleaseRedraw(), 1);
    menu_engine_test::DrawLog().clear();
    // The release has set the skip mark, and this call uses it up without drawing.
    EXPECT_EQ(manager.AfterEvent(Release(kKeyCodeDown)), 0);
    EXPECT_EQ(manager.GetSkipNextReleaseRedraw(), 0);
    EXPECT_TRUE(menu_engine_test::DrawLog().empty()) << "nothing redrawn";

    // A view that takes the arrows gets the normal table's step of 3.
    first.mask = kKeyEventRowStep;
    down.OnKey(Press(kKeyCodeDown), 0);
    ASSERT_EQ(first.events.size(), 1u);
    EXPECT_TRUE(SameEvent(first.events[0], UiEvent{0, kKeyEventRowStep, -3}));
}

TEST_F(OtdrKeysTest, EscCancelsTheActiveViewUnlessItIsExcluded)
{
    TOtdrEscMenuKey& esc = GetUiFrameKeys().escape;
    Open(&first);
    esc.OnKey(Press(0), 0);
    EXPECT_EQ(first.cancels, 0) << "a press changes nothing";
    esc.OnKey(Release(0), 0);
    EXPECT_EQ(first.cancels, 1);

    AddMenuSetView(MenuViewSet::EscExclusions, &first);
    esc.OnKey(Release(1), 0);
    EXPECT_EQ(first.cancels, 1);

    // The view is still in the exclusion set, yet its place among the analysis menus makes the
    // release send 0 to item 5 of the menu area.
    AddMenuSetView(MenuViewSet::AnalysisEscMenus, &first);
    esc.OnKey(Release(0), 0);
    EXPECT_EQ(Store().sent, (std::vector<SentValue>{{kAreaMenu, 5, 0}}));

    // The point-marker menus are cancelled twice.
    Open(&second);
    AddMenuSetView(MenuViewSet::PointMarkerEscMenus, &second);
    esc.OnKey(Release(0), 0);
    EXPECT_EQ(second.cancels, 2);
}

TEST_F(OtdrKeysTest, ExecKeysRunTheirActionOnTheRelease)
{
    TOtdrExecKey& exec = GetUiFrameKeys().exec;
    exec.SetAction(&CountAction);
    Open(&first); // past the menus' start-up gate
    exec.OnKey(Press(27), 0);
    EXPECT_EQ(ActionCalls(), 0);
    // Sent through the manager and not to the key directly, which also checks that code 27 leads
    // to this key in the table.
    GetMenuManager().HandleKey(Release(27));
    EXPECT_EQ(ActionCalls(), 1);
    // The exec key is shared, so the action must not stay set for other tests.
    exec.SetAction(nullptr);
}

} // namespace
