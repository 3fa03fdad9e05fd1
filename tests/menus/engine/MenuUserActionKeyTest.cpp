/*
 * Checks that a user-action key acts on the release only and in order: the open menus are closed,
 * the action runs, and the entry's view is opened. If a menu refuses to close, neither the action
 * nor the open takes place.
 */
#include "menus/engine/MenuUserActionKey.h"

#include "support/menus/engine/HardKeyTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace hard_key_test;

class MenuUserActionKeyTest : public HardKeyTest {};

// The list outlives a single test, so each test clears it before using the key.
std::vector<uint16_t>& UserActions()
{
    static std::vector<uint16_t> calls;
    return calls;
}

void RecordUserAction(uint16_t argument)
{
    UserActions().push_back(argument);
}

TEST_F(MenuUserActionKeyTest, ReleaseClosesTheMenusRunsTheActionAndOpensTheEntry)
{
    UserActions().clear();
    MenuKeyEntry entry{&second};
    TMenuUserActionKey key(&entry, nullptr, RecordUserAction);
    Open(&first);
    key.OnKey(Press(20), 3);
    EXPECT_EQ(GetMenuManager().GetTopView(), &first) << "the press changes nothing";
    EXPECT_TRUE(UserActions().empty());
    key.OnKey(Release(20), 3);
    // The action receives 1, while the opened view receives the 3 given to OnKey, so the two
    // arguments are independent.
    EXPECT_EQ(UserActions(), std::vector<uint16_t>{1});
    EXPECT_EQ(second.opened, std::vector<uint32_t>{3});
    EXPECT_EQ(GetMenuManager().GetTopView(), &second);
    EXPECT_TRUE(Store().sent.empty()) << "no value is sent";
}

TEST_F(MenuUserActionKeyTest, RefusedCloseCallsNoActionAndOpensNothing)
{
    UserActions().clear();
    MenuKeyEntry entry{&second};
    TMenuUserActionKey key(&entry, nullptr, RecordUserAction);
    first.refuseClose = true;
    Open(&first);
    key.OnKey(Release(20), 3);
    EXPECT_TRUE(UserActions().empty());
    EXPECT_TRUE(second.opened.empty());
    EXPECT_EQ(GetMenuManager().GetTopView(), &first);
    first.refuseClose = false;
}

} // namespace
