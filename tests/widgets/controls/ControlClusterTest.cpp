/*
 * Opens and draws clusters of five test controls, sends them events and checks the outcome through
 * rectangles, pixels and a shared text log. A test control logs its own letter followed by one for
 * the call: D for draw, E for erase, H for an event, X for a reset. The log thus shows which
 * controls were reached and in what order, and is cleared before a step that is to be read alone.
 * The descriptor points at the fixture's lists and index bytes, so a test changes these and the
 * cluster follows at its next call.
 */
#include "widgets/controls/ControlCluster.h"

#include "support/widgets/ClusterTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace lumidoc::widgets::test;

// A soft-key menu of five keys in the right-hand column.
class ControlClusterTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        EmptyTestMenus();
        ClusterLog().clear();
        // Bits 0 to 4 stand for the five keys from top to bottom. Bit 0x100 adds no key row, as
        // the rectangle cases show.
        lists[0].keyMask = 0x11f;
        lists[0].flags = kClusterColumnLayout;
        lists[0].controlCount = 5;
        lists[0].controls = controls.data();
        // The copy is taken here, so later changes to lists[0] in a test do not reach lists[1].
        lists[1] = lists[0];
        lists[1].controls = otherControls.data();
    }
    void TearDown() override { EmptyTestMenus(); }

    ClusterTestControl a{'a'};
    // The second argument 1 makes a control take the knob. Only b and d do, so only they can hold
    // the focus.
    ClusterTestControl b{'b', 1};
    ClusterTestControl c{'c'};
    ClusterTestControl d{'d', 1};
    ClusterTestControl e{'e'};
    ClusterTestControl z{'z'};
    std::array<TControl*, 5> controls{&a, &b, &c, &d, &e};
    // One control in all five places: since a repeated control is visited once, drawing this list
    // logs a single zD.
    std::array<TControl*, 5> otherControls{&z, &z, &z, &z, &z};
    std::array<ClusterControlList, 2> lists{};
    std::array<ClusterControlList*, 1> groups{lists.data()};
    uint8_t listIndex = 0;
    uint8_t groupIndex = 0;
    std::array<uint8_t, 1> listCounts{2};
    // The descriptor holds the addresses of both index bytes, not their values, so writing
    // listIndex is enough to switch lists.
    ClusterDescriptor descriptor{&listIndex, &groupIndex, groups.data(), nullptr, 1, listCounts.data()};
};

TEST_F(ControlClusterTest, WithoutCandidatesNothingHasTheFocusAfterOpen)
{
    TCluster2 cluster(&descriptor);
    // Declared after the cluster and therefore destroyed before it, while the view on the stack
    // still exists.
    const TestMenusEmptier emptier;
    cluster.Open(0);
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster);
    // Although b and d could take the knob, a list with no candidate table gives the focus to
    // neither.
    EXPECT_EQ(cluster.GetFocusedControl(), nullptr);
    // Only soft-key presses reach the controls.
    EXPECT_EQ(cluster.HandleEvent({1, 0x200, 1}), 0u);
    EXPECT_EQ(ClusterLog(), "");
}

TEST_F(ControlClusterTest, CandidateTableChoosesTheFocus)
{
    std::array<TControl*, 3> candidates{&a, &d, nullptr};
    // The index byte selects from the candidate table, which a null pointer ends: 1 is d.
    uint8_t focus = 1;
    lists[0].focusCandidates = candidates.data();
    lists[0].focusIndex = &focus;
    TCluster2 cluster(&descriptor);
    const TestMenusEmptier emptier;
    cluster.Open(0);
    EXPECT_EQ(cluster.GetFocusedControl(), &d);
    focus = 0; // a takes no knob: the first control that does
    cluster.Open(0);
    EXPECT_EQ(cluster.GetFocusedControl(), &b);
    EXPECT_EQ(focus, 0) << "b is not a candidate";
    focus = 7; // past the table
    EXPECT_EQ(cluster.ChooseFocus(&lists[0]), &b);
}

TEST_F(ControlClusterTest, SoftKeyGoesToTheControlAtTheKeyIndex)
{
    std::array<TControl*, 3> candidates{&b, &d, nullptr};
    uint8_t focus = 0;
    lists[0].focusCandidates = candidates.data();
    lists[0].focusIndex = &focus;
    lists[0].keyMask = 0x1f;
    TCluster2 cluster(&descriptor);
    const TestMenusEmptier emptier;
    cluster.Open(0);
    ASSERT_EQ(cluster.GetFocusedControl(), &b);
    // Key bit 0x04 of mask 0x1f: index 2, a control that takes no knob.
    EXPECT_NE(cluster.HandleEvent({1, 0x04, 0}), 0u);
    // The position of the key bit, not the focus, picks the control. As c takes no knob, it is
    // addressed without becoming the focus.
    EXPECT_EQ(ClusterLog(), "cH");
    EXPECT_EQ(cluster.GetAddressedControl(), &c);
    EXPECT_EQ(cluster.GetFocusedControl(), &b) << "the focus stays";
    ClusterLog().clear();
    EXPECT_NE(cluster.HandleEvent({1, 0x08, 0}), 0u);
    EXPECT_EQ(ClusterLog(), "dH");
    // The cluster writes the new focus back through focusIndex, as the position in the candidate
    // table: d is entry 1.
    EXPECT_EQ(focus, 1) << "d takes the knob: it becomes the focus";
}

TEST_F(ControlClusterTest, PressOutsideTheMaskGoesToFocusThenSubView)
{
    std::array<TControl*, 2> candidates{&b, nullptr};
    uint8_t focus = 0;
    lists[0].focusCandidates = candidates.data();
    lists[0].focusIndex = &focus;
    // 0x107 covers keys 0 to 2, so 0x40 belongs to no control of this list.
    lists[0].keyMask = 0x107;
    ClusterTestControl view('v');
    view.answer = 0x40;
    std::array<TView*, 1> views{&view};
    uint8_t viewIndex = 0;
    const SubViewSwitch subViews{&viewIndex, views.data(), nullptr, 1};
    TCluster2 cluster(&descriptor, &subViews);
    const TestMenusEmptier emptier;
    cluster.Open(0);
    EXPECT_EQ(cluster.HandleEvent({1, 0x40, 0}), 0x40u);
    // The focused b is asked first and answers 0, so the event goes on to the sub-view, whose
    // answer is returned. Once b answers 0x40 itself, the sub-view is no longer asked.
    EXPECT_EQ(ClusterLog(), "bHvH");
    ClusterLog().clear();
    b.answer = 0x40;
    EXPECT_EQ(cluster.HandleEvent({1, 0x40, 0}), 0x40u);
    EXPECT_EQ(ClusterLog(), "bH");
}

struct ClusterRectCase {
    uint32_t mask;
    int32_t count;
    WidgetRect first;
    WidgetRect second;
};

// Adjacent keys merge into one rectangle, and a gap starts a second one. Mask 0x1b lacks key 2, so
// keys 0 and 1 give rows 62 to 223 and keys 3 and 4 give rows 303 to 463. The return value is the
// number of rectangles.
TEST_F(ControlClusterTest, SoftKeyRectangles)
{
    const std::array<ClusterRectCase, 4> cases = {{
        {0x11f, 1, {680, 62, 799, 463}, {}},
        {0x11e, 1, {680, 143, 799, 463}, {}},
        {0x1b, 2, {680, 62, 799, 223}, {680, 303, 799, 463}},
        {0x100, 0, {}, {}},
    }};
    TCluster2 cluster(&descriptor);
    EXPECT_EQ(cluster.GetClusterStyle(), GetWidgetStyle(0));
    for (const ClusterRectCase& item : cases) {
        lists[0].keyMask = item.mask;
        WidgetRect first{};
        WidgetRect second{};
        EXPECT_EQ(cluster.GetLocalRect(&first, &second), item.count) << item.mask;
        if (item.count == 0) {
            continue;
        }
        EXPECT_EQ(first.left, item.first.left) << item.mask;
        EXPECT_EQ(first.top, item.first.top) << item.mask;
        EXPECT_EQ(first.right, item.first.right) << item.mask;
        EXPECT_EQ(first.bottom, item.first.bottom) << item.mask;
        if (item.count == 2) {
            EXPECT_EQ(second.top, item.second.top);
            EXPECT_EQ(second.bottom, item.second.bottom);
        }
    }
    lists[0].keyMask = 0xff;
    WidgetRect all{};
    // The second rectangle may be null. Rows are 80 apart, so seven of them end at 63 + 7 * 80 - 1
    // = 622. Shorter runs end one row lower, on the first row of the next key, as 223 does for
    // keys 0 and 1.
    EXPECT_EQ(cluster.GetLocalRect(&all, nullptr), 1);
    EXPECT_EQ(all.bottom, 622) << "a run through the last key ends on its own row";
}

TEST_F(ControlClusterTest, ThirdClusterOnTheStackIsDrawnEightPixelsLeft)
{
    TCluster2 first(&descriptor);
    TCluster2 second(&descriptor);
    TCluster2 third(&descriptor);
    const TestMenusEmptier emptier;
    first.Open(0);
    second.Open(0);
    third.Open(0);
    WidgetRect bottom{};
    WidgetRect top{};
    first.GetLocalRect(&bottom, nullptr);
    third.GetLocalRect(&top, nullptr);
    EXPECT_EQ(bottom.left, 680);
    EXPECT_EQ(top.left, 672);
    // Both edges move by 8, from 680 to 672 and from 799 to 791, so the width stays 120.
    EXPECT_EQ(top.right, 791);
}

TEST_F(ControlClusterTest, SubViewChangeClearsTheOldAreaOnce)
{
    ClusterTestControl oldView('o');
    oldView.hasRect = true;
    oldView.rect = {100, 100, 199, 199};
    ClusterTestControl newView('n');
    std::array<TView*, 2> views{&oldView, &newView};
    uint8_t viewIndex = 0;
    const SubViewSwitch subViews{&viewIndex, views.data(), nullptr, 2};
    TCluster2 cluster(&descriptor, &subViews);
    cluster.Draw();
    EXPECT_EQ(cluster.GetShownSubView(), &oldView);
    // Colour 33 is painted by hand to make the clearing visible; cleared pixels read 255.
    WidgetPlane()->FillRect(100, 100, 199, 199, 33);
    viewIndex = 1;
    ClusterLog().clear();
    cluster.Draw();
    EXPECT_EQ(WidgetPixel(150, 150), 255) << "the old view's area cleared";
    EXPECT_NE(ClusterLog().find("nD"), std::string::npos);
    // The cluster now counts the new view as the shown one, so the repainted area must survive the
    // next drawing.
    WidgetPlane()->FillRect(100, 100, 199, 199, 33);
    cluster.Draw();
    EXPECT_EQ(WidgetPixel(150, 150), 33) << "only once";
    viewIndex = 9; // past the table
    // An index past the two views selects the first one.
    EXPECT_EQ(cluster.GetSelectedSubView(), &oldView);
}

TEST_F(ControlClusterTest, ControlListedTwiceIsVisitedOnce)
{
    // The repeated entries are neighbours; each control is called once, in list order.
    std::array<TControl*, 5> twice{&a, &a, &b, &c, &c};
    lists[0].controls = twice.data();
    TCluster2 cluster(&descriptor);
    cluster.Draw();
    EXPECT_EQ(ClusterLog(), "aDbDcD");
    ClusterLog().clear();
    cluster.Erase();
    EXPECT_EQ(ClusterLog(), "aEbEcE");
    ClusterLog().clear();
    cluster.ResetState();
    EXPECT_EQ(ClusterLog(), "aXbXcX");
}

TEST_F(ControlClusterTest, ListChangeErasesTheOldControlsAndIndexesAreChecked)
{
    TCluster2 cluster(&descriptor);
    cluster.Draw();
    ClusterLog().clear();
    listIndex = 1;
    cluster.Draw();
    // The cluster remembers the list it last drew. When the index names another, it erases the
    // five old controls first, then draws the new list and binds it.
    EXPECT_EQ(ClusterLog(), "aEbEcEdEeEzD");
    EXPECT_EQ(cluster.GetBoundList(), &lists[1]);
    listIndex = 5;
    // Two lists exist, so index 5 falls back to the first. The group index is checked the same way
    // against its single group.
    EXPECT_EQ(cluster.GetControlList(), &lists[0]);
    groupIndex = 3;
    EXPECT_EQ(cluster.GetControlList(), &lists[0]);
    descriptor.listSelector = [] { return uint8_t{200}; };
    cluster.RunListSelector();
    // The selector's 200 is out of range and is stored as 0, replacing the 5 left from above.
    EXPECT_EQ(listIndex, 0);
}

TEST_F(ControlClusterTest, PanelDrawnBehindTheControlsWithSeparators)
{
    TCluster2 cluster(&descriptor);
    cluster.Draw();
    EXPECT_EQ(WidgetPixel(720, 100), SchemeColour(WidgetSchemeColour::PanelFill));
    // Separators lie on the first rows of keys 1 to 4, at 63 + 80 * n.
    for (const int32_t y : {143, 223, 303, 383}) {
        EXPECT_EQ(WidgetPixel(720, y), SchemeColour(WidgetSchemeColour::DarkEdge)) << y;
    }
}

TEST_F(ControlClusterTest, CaptionFromItsSource)
{
    static const std::array<uint32_t, 2> kIds{9000, 9001};
    // The source reads it without a capture; set at every run.
    static uint16_t which;
    which = 1;
    CaptionSource source{{0, 0}, [] { return which; }, kIds.data(), [] { return "Menu"; }, 2};
    lists[0].captionSource = &source;
    TCluster2 cluster(&descriptor);
    EXPECT_EQ(cluster.GetCaptionId(), 9001u);
    which = 4;
    EXPECT_EQ(cluster.GetCaptionId(), 9000u) << "an index past the table gives the first";
    EXPECT_STREQ(cluster.GetCaptionText(), "Menu");
    lists[0].captionSource = nullptr;
    // Without a source the text is an empty string, not a null pointer.
    EXPECT_STREQ(cluster.GetCaptionText(), "");
}

TEST_F(ControlClusterTest, HitTestAddressesTheControl)
{
    b.hasRect = true;
    b.rect = {680, 143, 799, 222};
    TCluster2 cluster(&descriptor);
    HitResult result{};
    // The hit returns the cluster, not the control; the control found is kept as the addressed
    // one.
    EXPECT_EQ(cluster.HitTest(700, 150, &result), &cluster);
    EXPECT_EQ(cluster.GetAddressedControl(), &b);
    EXPECT_EQ(result.action, 11) << "b takes the knob and has no focus";
    EXPECT_EQ(cluster.HitTest(100, 100, &result), nullptr);
}

} // namespace
