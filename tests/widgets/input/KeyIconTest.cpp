#include "support/widgets/WidgetTestSupport.h"

#include "widgets/input/KeyIcon.h"
#include "widgets/input/KeyIconFaces.h"

#include <array>

namespace {

using namespace lumidoc::widgets::test;

constexpr KeyItem Key(uint16_t code, int16_t x, int16_t y)
{
    return {code, {}, x, y};
}

// Keys 'a' to 'i' (codes 1 to 9 stand in the grid as 'a' + n - 1); 'b'
// spans two cells, an empty cell lies under it, 'i' spans the last two.
constexpr std::array<KeyItem, 9> kTestKeys = {Key('a', 0, 0),   Key('b', 60, 0),  Key('c', 180, 0),
                                              Key('d', 0, 60),  Key('e', 120, 60), Key('f', 180, 60),
                                              Key('g', 0, 120), Key('h', 60, 120), Key('i', 120, 120)};
constexpr std::array<uint16_t, 12> kTestGrid = {'a', 'b', 'b', 'c',  //
                                                'd', 0,   'e', 'f',  //
                                                'g', 'h', 'i', 'i'};
constexpr KeyLayout kTestLayout{9, 0, 0, 0, kTestGrid.data(), 3, 4};
constexpr KeyLayout kNoGridLayout{9, 0, 0, 4, nullptr, 0, 0};
// A column whose only other cell is empty: the vertical search finds nothing.
constexpr std::array<uint16_t, 4> kLoneGrid = {'a', 'b', 0, 'b'};
constexpr KeyLayout kLoneLayout{2, 0, 0, 0, kLoneGrid.data(), 2, 2};

const char* keyIconTestRegion = "";

class KeyIconTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        SetRegionCodeQuery([] { return keyIconTestRegion; });
    }
    void TearDown() override { SetRegionCodeQuery(nullptr); }

    static char Move(TKeyIcon& icon, uint16_t code, int16_t value)
    {
        icon.HandleEvent(UiEvent{1, code, value});
        return static_cast<char>(icon.QueryValue());
    }

    WindowDescriptor windowDescriptor{{0, 120, 789, 599}};
    TWindow window{&windowDescriptor};
};

TEST_F(KeyIconTest, ArrowsFollowTheGridWrapAndPassWideKeysOnce)
{
    TKeyIcon icon(kTestKeys.data(), &kTestLayout, &window);
    EXPECT_EQ(icon.QueryValue(), 'a');
    EXPECT_EQ(Move(icon, 0x400, -1), 'b'); // right
    EXPECT_EQ(Move(icon, 0x400, -1), 'c'); // the second cell of 'b' is passed
    EXPECT_EQ(Move(icon, 0x400, -1), 'a'); // right from the last key: the row's first
    EXPECT_EQ(Move(icon, 0x400, 1), 'c');  // left wraps the other way
    EXPECT_EQ(Move(icon, 0x800, -3), 'f'); // down
    EXPECT_EQ(Move(icon, 0x800, -3), 'i');
    EXPECT_EQ(Move(icon, 0x800, -3), 'c'); // down from the last row wraps to the top
    EXPECT_EQ(Move(icon, 0x800, 1), 'i');  // up

    icon.SetCurrentIndex(1); // 'b': its first cell, column 1
    EXPECT_EQ(icon.GetRow(), 0);
    EXPECT_EQ(icon.GetColumn(), 1);
    EXPECT_EQ(Move(icon, 0x800, -3), 'h'); // the empty cell below is skipped
    EXPECT_EQ(icon.GetRow(), 2);
    EXPECT_EQ(Move(icon, 0x200, 1), 'i'); // the knob steps through the table
}

TEST_F(KeyIconTest, AColumnWithoutAnotherKeyKeepsTheCurrentKey)
{
    TKeyIcon icon(kTestKeys.data(), &kLoneLayout, &window);
    EXPECT_EQ(Move(icon, 0x800, -3), 'a');
    EXPECT_EQ(Move(icon, 0x800, 1), 'a');
    EXPECT_EQ(icon.GetRow(), 0);
}

TEST_F(KeyIconTest, WithoutGridTheKeysStepInTableOrderWrappingAtBothEnds)
{
    TKeyIcon icon(kTestKeys.data(), &kNoGridLayout, &window);
    EXPECT_EQ(icon.QueryValue(), 'e'); // the initial index
    EXPECT_EQ(Move(icon, 0x400, 1), 'd');
    EXPECT_EQ(Move(icon, 0x800, -3), 'e');
    icon.SetCurrentIndex(8);
    EXPECT_EQ(Move(icon, 0x200, 1), 'a');
    EXPECT_EQ(Move(icon, 0x200, -1), 'i');
    icon.ClearContent();
    EXPECT_EQ(icon.QueryValue(), 'e');
}

TEST_F(KeyIconTest, ATouchSelectsTheKeyButTheNativeKeyIsRefusedInRegionHE)
{
    static constexpr std::array<KeyItem, 2> keys = {Key('a', 0, 0), Key(19, 200, 0)};
    static constexpr KeyLayout layout{2, 0, 0, 0, nullptr, 0, 0};
    TKeyIcon icon(keys.data(), &layout, &window);
    HitResult result{};
    EXPECT_EQ(icon.HitTest(200, 120, &result), &icon);
    EXPECT_EQ(result.action, kHitItemSelected);
    EXPECT_EQ(icon.QueryValue(), 19);
    EXPECT_EQ(icon.HitTest(0, 120, &result), &icon);
    EXPECT_EQ(icon.QueryValue(), 'a');
    EXPECT_EQ(icon.HitTest(2, 100, &result), nullptr);

    keyIconTestRegion = "HE";
    EXPECT_EQ(icon.HitTest(200, 120, &result), nullptr);
    EXPECT_EQ(icon.QueryValue(), 'a');
    keyIconTestRegion = "";
}

} // namespace
