/*
 * Presses and releases hardware keys and checks their effect on a recording view, a value store
 * and the menu stack. Most tests call a key object's OnKey directly; those about the alternate
 * table go through the menu manager's HandleKey, which picks the key object from the table in use.
 * Several keys act on the release alone, so the tests check after the press that nothing has
 * happened yet. The view under test must be opened before a key is sent, or its events have no
 * receiver.
 */
#include "support/menus/engine/HardKeyTestSupport.h"

#include "widgets/keys/ExecKey.h"
#include "widgets/keys/MenuKey.h"
#include "widgets/keys/ToolkitKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace hard_key_test;

class ToolkitKeysTest : public HardKeyTest {};

bool SameEvent(const UiEvent& a, const UiEvent& b)
{
    return a.phase == b.phase && a.code == b.code && a.value == b.value;
}

TEST_F(ToolkitKeysTest, SoftKeysAndExecPostTheirBitOnPressAndRelease)
{
    struct Case {
        uint16_t key;
        uint16_t bits;
    };
    // Keys from 10 up map to the bit 1 << (key - 10), so 14 gives 0x10 and 17 gives 0x80. Key 8
    // lies outside that run and has 0x100.
    const Case cases[] = {{10, 0x01}, {11, 0x02}, {14, 0x10}, {17, 0x80}, {8, 0x100}};
    Open(&first);
    TFuncKey& function = GetToolkitKeys().function;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // One view serves all cases, so the events of the previous key must go before the count of
        // two is checked.
        first.events.clear();
        function.OnKey(Press(c.key), kKeyArgumentNone);
        function.OnKey(Release(c.key), kKeyArgumentNone);
        ASSERT_EQ(first.events.size(), 2u);
        EXPECT_TRUE(SameEvent(first.events[0], UiEvent{0, c.bits, 0}));
        EXPECT_TRUE(SameEvent(first.events[1], UiEvent{1, c.bits, 0}));
    }
}

TEST_F(ToolkitKeysTest, RightLeftPostsOneEventOnTheRelease)
{
    Open(&first);
    TRightLeftKey& key = GetToolkitKeys().rightLeft[0];
    key.OnKey(Press(kKeyCodeLeft), kKeyArgumentNone);
    EXPECT_TRUE(first.events.empty());
    key.OnKey(Release(kKeyCodeLeft), kKeyArgumentNone);
    key.OnKey(Release(kKeyCodeRight), kKeyArgumentNone);
    ASSERT_EQ(first.events.size(), 2u);
    // The sign is the reverse of what one might expect: left sends +1 and right -1.
    EXPECT_TRUE(SameEvent(first.events[0], UiEvent{1, kKeyEventColumnStep, 1})) << "left: the previous item";
    EXPECT_TRUE(SameEvent(first.events[1], UiEvent{1, kKeyEventColumnStep, -1})) << "right: the next item";
}

TEST_F(ToolkitKeysTest, TheAlternateTableStepsDownByMinusThree)
{
    Open(&first);
    MenuManager& manager = GetMenuManager();
    // With this table in use, Down and Up post a row step of three already on the press (phase 0),
    // and again the downward step is the negative one.
    manager.UseAlternateKeyTable();
    manager.HandleKey(Press(kKeyCodeDown));
    manager.HandleKey(Press(kKeyCodeUp));
    ASSERT_EQ(first.events.size(), 2u);
    EXPECT_TRUE(SameEvent(first.events[0], UiEvent{0, kKeyEventRowStep, -3}));
    EXPECT_TRUE(SameEvent(first.events[1], UiEvent{0, kKeyEventRowStep, 3}));
}

TEST_F(ToolkitKeysTest, ToggleKeyWritesOneOverZeroAndZeroOverAnythingElse)
{
    TToggleExecKey key(GramFunctionKey{13, 7, 0, 0});
    // Zero is the one stored value that becomes 1. The 5 shows that the key does not flip between
    // two values but treats anything nonzero as on.
    for (const auto& [stored, written] : {std::pair<uint16_t, uint16_t>{5, 0}, {0, 1}, {1, 0}}) {
        Store().sent.clear();
        Store().values[{13, 7}] = stored;
        key.OnKey(Press(20), kKeyArgumentNone);
        EXPECT_TRUE(Store().sent.empty()) << "the press changes nothing";
        key.OnKey(Release(20), kKeyArgumentNone);
        EXPECT_EQ(Store().sent, (std::vector<SentValue>{{13, 7, written}})) << stored;
    }
}

TEST_F(ToolkitKeysTest, ResetKeyRefreshesByTheActiveViewsType)
{
    struct Case {
        uint8_t type;
        int refreshes;
    };
    // Type 29 is left alone; 14 without a focused control refreshes itself;
    // a plain view that takes no knob has no target.
    const Case cases[] = {{29, 0}, {14, 1}, {42, 1}, {1, 0}};
    TResetKey& key = GetToolkitKeys().reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Starts each case with an empty menu stack, so that the view opened next is the one the
        // key acts on.
        EmptyTestMenus();
        first.type = c.type;
        first.refreshes = 0;
        Open(&first);
        key.OnKey(Press(9), kKeyArgumentNone);
        key.OnKey(Release(9), kKeyArgumentNone);
        EXPECT_EQ(first.refreshes, c.refreshes);
    }
}

TEST_F(ToolkitKeysTest, OnlyRightLeftAndDirectTenKeysKeepTheAlternateTable)
{
    ToolkitKeys& keys = GetToolkitKeys();
    EXPECT_EQ(keys.rightLeft[0].EndsAlternateKeyTable(), 0);
    EXPECT_EQ(keys.directTen.EndsAlternateKeyTable(), 0);
    // One shared list, because these keys agree: using any of them returns the manager to the
    // normal table.
    for (TEventKey* key : std::initializer_list<TEventKey*>{&keys.shift, &keys.select, &keys.reset, &keys.function,
                                                            &keys.null, &keys.extKeyboard, &keys.escape,
                                                            &keys.rotary, &keys.stepUp}) {
        EXPECT_EQ(key->EndsAlternateKeyTable(), 1);
    }
    MenuManager& manager = GetMenuManager();
    manager.UseAlternateKeyTable();
    // A right or left key keeps the alternate table through HandleKey as well; the soft key after
    // it ends that state.
    manager.HandleKey(Release(kKeyCodeLeft));
    EXPECT_EQ(manager.IsAlternateInUse(), 1);
    manager.HandleKey(Release(kKeyCodeFirstSoftKey));
    EXPECT_EQ(manager.IsAlternateInUse(), 0);
}

TEST_F(ToolkitKeysTest, MenuEventKeyOpensItsMenuOnlyWhenTheSendIsTaken)
{
    MenuKeyEntry entry{&second};
    GramKeyRecord record{{17, 30, 0, 0}, 2};
    TMenuEventKey key(&entry, &record);
    Open(&first);
    // Makes the store refuse the value. The release still sends it and still closes the open view,
    // but the key's own menu stays shut.
    Store().setAnswer = 933;
    key.OnKey(Press(21), 4);
    EXPECT_EQ(GetMenuManager().GetTopView(), &first) << "the press changes nothing";
    key.OnKey(Release(21), 4);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    EXPECT_TRUE(second.opened.empty());
    // The record supplies both the address, 17 and 30, and the value to send, 2.
    EXPECT_EQ(Store().sent, (std::vector<SentValue>{{17, 30, 2}}));

    Store().setAnswer = 0;
    key.OnKey(Release(21), 4);
    // The argument given to OnKey, 4, is handed on to the menu as it opens.
    EXPECT_EQ(second.opened, std::vector<uint32_t>{4});
}

} // namespace
