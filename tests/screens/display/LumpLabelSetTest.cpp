/*
 * Checks that cGTLumpLabelSet places, measures and colours its labels as one component of the
 * parent, and that a new CStatusSwitcherContainer is switched on.
 */
#include "gfx/toolkit/GTContainer.h"
#include "screens/display/LumpLabelSet.h"
#include "screens/display/StatusSwitcherContainer.h"

#include <gtest/gtest.h>

#include <string>

TEST(LumpLabelSetTest, ItemsShareTheSetsPlaceUntilMovedAndSpanTheirUnion)
{
    cGTContainer parent(9, 0, 0, 400, 100, nullptr);
    cGTLumpLabelSet set(3, 10, 4, 112, 17, &parent);
    // Only the set is a child of the parent.
    EXPECT_EQ(parent.FindChildById(3), &set);
    EXPECT_EQ(parent.GetChild(1), nullptr);
    EXPECT_EQ(set.GetTotalWidth(), 112);
    EXPECT_EQ(set.GetTotalHeight(), 17);
    // Items 0 and 2 stay at the set's own x of 10, so the union runs from there to item 3's right
    // edge, 202 + 40 = 242.
    set.SetItemX(1, 122);
    set.SetItemWidth(1, 16);
    set.SetItemX(3, 202);
    set.SetItemWidth(3, 40);
    EXPECT_EQ(set.GetTotalWidth(), 242 - 10);
    EXPECT_EQ(set.GetItemY(2), 4);
    // Items are numbered 0 to 3. Outside that range a position reads -1, a text is dropped and
    // GetItem gives null.
    EXPECT_EQ(set.GetItemY(4), -1);

    set.SetItemText(1, " : ");
    set.SetItemText(4, "ignored");
    set.SetItemHorizontalAlignment(3, 2);
    EXPECT_EQ(std::string(set.GetItem(1)->GetText()), " : ");
    EXPECT_EQ(set.GetItem(3)->GetHorizontalAlignment(), 2);
    EXPECT_EQ(set.GetItem(-1), nullptr);

    const uint32_t fill = 44;
    const uint32_t text = 55;
    // One address serves every item, so both words must outlive the set's use of them.
    set.SetAllItemsColourScheme(&fill);
    set.SetAllItemsTextColourRef(&text);
    for (int32_t i = 0; i < cGTLumpLabelSet::kItemCount; ++i) {
        EXPECT_EQ(set.GetItem(i)->GetFillColour(), fill) << i;
        EXPECT_EQ(set.GetItem(i)->GetTextColour(), text) << i;
    }
}

TEST(LumpLabelSetTest, StatusSwitcherStartsSwitchedOn)
{
    CStatusSwitcherContainer switcher(1, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(switcher.GetSwitch(), 1);
    switcher.SetSwitch(0);
    EXPECT_EQ(switcher.GetSwitch(), 0);
}
