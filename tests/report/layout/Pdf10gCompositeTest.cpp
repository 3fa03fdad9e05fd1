/*
 * Checks how a layout component keeps its frame, margins, borders and colours, how a composite
 * shares its free space among children, and how a page spreads what is left over. The y axis
 * points up, so moving down lowers both bottom and top. Setting a composite's frame also sets its
 * layout cursor, the rectangle still free; FitChild hides a child higher than the cursor or takes
 * the child's space from it, so the order of calls decides each result. Drawing is checked through
 * the operators read back from the saved file. Children are stack objects passed by address, so a
 * composite must not delete them.
 */
#include "support/report/layout/LayoutTestSupport.h"
#include "report/layout/Pdf10gComposite.h"
#include "report/layout/Pdf10gPage.h"

namespace lumidoc::report::test {
namespace {

// A composite whose key table the test fills directly.
class KeyedComposite : public CPdf10gComposite {
public:
    using CPdf10gComposite::AddKey;
};

class Pdf10gCompositeTest : public LayoutTest {};

// The defaults are checked first because Reset has to bring the flag, line width and visibility
// back to the same values. The frame is the exception: it stays where the moves left it.
TEST_F(Pdf10gCompositeTest, NewComponentAndResetKeepTheFrame)
{
    CountingLeaf leaf;
    EXPECT_EQ(leaf.GetFlag(), 1);
    EXPECT_EQ(leaf.GetLineWidth(), 1.0F);
    EXPECT_TRUE(leaf.IsVisible());
    EXPECT_EQ(leaf.GetFontSizeCode(), 4);
    EXPECT_EQ(leaf.GetPreferredHeight(), 0.0F);
    // A leaf refuses a child with -1, where a composite answers with the child's index.
    EXPECT_EQ(leaf.AddChild(&leaf), -1);

    leaf.SetFrame(10.0F, 20.0F, 110.0F, 70.0F);
    leaf.SetMargin(CPdf10gComponent::kSideAll, 4.0F);
    // Has to follow the kSideAll call, which sets the left margin too and would overwrite this
    // one. The left edge becomes 10 + 6 = 16, while the right one is 110 - 4 = 106.
    leaf.SetMargin(CPdf10gComponent::kSideLeft, 6.0F);
    Pdf10gRect inner;
    leaf.GetInnerRect(inner);
    EXPECT_EQ(inner.left, 16.0F);
    EXPECT_EQ(inner.bottom, 24.0F);
    EXPECT_EQ(inner.right, 106.0F);
    EXPECT_EQ(inner.top, 66.0F);

    leaf.SetBorder(CPdf10gComponent::kSideAll, true);
    for (int32_t side = 0; side < 4; ++side) {
        EXPECT_TRUE(leaf.GetBorder(side)) << side;
    }
    // kSideAll covers sides 0 to 3 only; the centre line has to be switched on by itself.
    EXPECT_FALSE(leaf.GetBorder(CPdf10gComponent::kSideCentre));
    leaf.SetBorder(CPdf10gComponent::kSideCentre, true);
    EXPECT_TRUE(leaf.GetBorder(CPdf10gComponent::kSideCentre));

    leaf.SetBackColor(5);
    leaf.SetFlag(7);
    leaf.SetLineWidth(3.0F);
    leaf.SetVisible(false);
    leaf.MoveBy(5.0F);
    // The argument is the full amount and the leaf moves down by half of it, whereas a positive
    // MoveBy moves up by the whole amount.
    leaf.ShiftByHalf(4.0F);
    leaf.Reset();
    EXPECT_EQ(leaf.GetBackColor(), 0);
    EXPECT_EQ(leaf.GetFlag(), 1);
    EXPECT_EQ(leaf.GetLineWidth(), 1.0F);
    EXPECT_TRUE(leaf.IsVisible());
    // The bound includes kSideCentre, since Reset has to clear the centre line as well as the four
    // sides.
    for (int32_t side = 0; side <= CPdf10gComponent::kSideCentre; ++side) {
        EXPECT_FALSE(leaf.GetBorder(side)) << side;
        EXPECT_EQ(leaf.GetMargin(side), 0.0F) << side;
    }
    // Moved up by 5, then down by 2.
    EXPECT_EQ(FrameOf(leaf).bottom, 23.0F);
    EXPECT_EQ(FrameOf(leaf).top, 73.0F);
}

TEST_F(Pdf10gCompositeTest, ColourCodesGiveTheirColours)
{
    struct Case {
        int32_t code;
        PdfColor rgb;
    };
    // Codes 0 and 10 both give white. The last two cases, 11 and -1, have no colour of their own
    // and fall back to black, the same as code 1.
    const Case cases[] = {
        {0, {1, 1, 1}},          {10, {1, 1, 1}},         {1, {0, 0, 0}},    {2, {0.75F, 0.75F, 0.75F}},
        {3, {0.96F, 0.96F, 0.96F}}, {4, {0.92F, 0.92F, 0.7F}}, {5, {0.25F, 0.41F, 0.88F}}, {6, {0, 0, 0.6F}},
        {7, {0, 1, 0}},          {8, {0, 0.8F, 0.2F}},    {9, {1, 0, 0}},    {11, {0, 0, 0}},
        {-1, {0, 0, 0}},
    };
    CountingLeaf leaf;
    for (const Case& c : cases) {
        // Starts from a grey that none of the cases expects, so a code that left the output
        // untouched would be noticed.
        PdfColor rgb{0.5F, 0.5F, 0.5F};
        leaf.GetColor(rgb, c.code);
        EXPECT_EQ(rgb.red, c.rgb.red) << c.code;
        EXPECT_EQ(rgb.green, c.rgb.green) << c.code;
        EXPECT_EQ(rgb.blue, c.rgb.blue) << c.code;
    }
}

TEST_F(Pdf10gCompositeTest, BordersAreStrokedOnTheInnerRectangleWithTheCentreLine)
{
    CPdfFile file;
    CountingLeaf leaf;
    // A missing file is reported with -1 before anything is drawn.
    EXPECT_EQ(leaf.Draw(nullptr), -1);
    leaf.SetFrame(100.0F, 200.0F, 300.0F, 260.0F);
    leaf.SetMargin(CPdf10gComponent::kSideAll, 10.0F);
    leaf.SetBorder(CPdf10gComponent::kSideAll, true);
    leaf.SetBorder(CPdf10gComponent::kSideCentre, true);
    leaf.SetLineWidth(2.0F);
    EXPECT_EQ(leaf.Draw(&file), 0);
    const std::vector<ContentOp> ops = SavedOps(file);
    const std::vector<Segment> segments = Segments(ops);
    ASSERT_EQ(segments.size(), 5u);
    // The strokes come in the order top, bottom, left, right, centre, and the verticals run
    // downwards. With margins of 10 the inner rectangle spans 110 to 290 and 210 to 250, so the
    // centre line stands at (110 + 290) / 2 = 200. Changing the order in Draw fails here even if
    // the page looks the same.
    const Segment expected[] = {
        {110, 250, 290, 250}, {110, 210, 290, 210}, {110, 250, 110, 210}, {290, 250, 290, 210}, {200, 250, 200, 210},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(segments[i].x0, expected[i].x0) << i;
        EXPECT_EQ(segments[i].y0, expected[i].y0) << i;
        EXPECT_EQ(segments[i].x1, expected[i].x1) << i;
        EXPECT_EQ(segments[i].y1, expected[i].y1) << i;
    }
    for (const ContentOp& width : OpsNamed(ops, "w")) {
        EXPECT_EQ(width.numbers[0], 2.0);
    }
    for (const ContentOp& stroke : OpsNamed(ops, "RG")) {
        EXPECT_EQ(stroke.numbers, (std::vector<double>{0, 0, 0}));
    }
}

// The decision compares heights, not positions, and equality counts as fitting. The three children
// are tried in turn against one cursor, so each sees what the one before it left free.
TEST_F(Pdf10gCompositeTest, FitChildHidesOnlyWhatIsHigherThanTheFreeSpace)
{
    CPdf10gComposite composite;
    composite.SetFrame(0.0F, 100.0F, 200.0F, 300.0F);
    CountingLeaf tooHigh;
    // About 200.01 high against 200 free, so a hundredth of a point is enough to hide it. It takes
    // nothing from the cursor, which is why the next child still starts from 300.
    tooHigh.SetFrame(0.0F, 99.99F, 200.0F, 300.0F);
    composite.AddChild(&tooHigh);
    composite.FitChild(&tooHigh);
    EXPECT_FALSE(tooHigh.IsVisible());
    EXPECT_FALSE(composite.GetFitFlag());

    // A smaller one still fits and takes the upper part.
    CountingLeaf upper;
    upper.SetFrame(0.0F, 250.0F, 200.0F, 300.0F);
    // FitChild works on a child that was never added; the child list plays no part in the space
    // calculation.
    composite.FitChild(&upper);
    EXPECT_TRUE(upper.IsVisible());
    Pdf10gRect cursor;
    composite.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.top, 250.0F);
    EXPECT_EQ(cursor.bottom, 100.0F);

    // Exactly the free height fits.
    CountingLeaf exact;
    // 250 - 100 = 150, just what is left after the upper child took 50.
    exact.SetFrame(0.0F, 100.0F, 200.0F, 250.0F);
    composite.FitChild(&exact);
    EXPECT_TRUE(exact.IsVisible());
    // A null child is ignored. The flag is still false from the first child, because children that
    // fit later do not set it back.
    composite.FitChild(nullptr);
    EXPECT_FALSE(composite.GetFitFlag());
}

// A child's position decides which end of the cursor gives way. Only a child lying wholly above
// the cursor's bottom, or one standing on it and leaving room above, changes the cursor.
TEST_F(Pdf10gCompositeTest, ReserveSpaceTakesTheTopOrTheBottomOrLeavesTheCursor)
{
    struct Case {
        Pdf10gRect child;
        Pdf10gRect cursorAfter;
    };
    // In the first case the cursor top drops to the child's bottom, 250, so the gap from 290 to
    // 300 is given up too. The third child reaches below the cursor but is only 100 high, so it
    // stays visible and reserves nothing.
    const Case cases[] = {
        {{0, 250, 200, 290}, {0, 100, 200, 250}}, // upper part
        {{0, 100, 200, 120}, {0, 120, 200, 300}}, // on the bottom edge: a footer
        {{0, 50, 200, 150}, {0, 100, 200, 300}},  // bottom below the cursor: unchanged
        {{0, 100, 200, 300}, {0, 100, 200, 300}}, // the whole free space: unchanged
    };
    for (const Case& c : cases) {
        CPdf10gComposite composite;
        composite.SetFrame(0.0F, 100.0F, 200.0F, 300.0F);
        CountingLeaf child;
        child.SetFrame(c.child.left, c.child.bottom, c.child.right, c.child.top);
        composite.FitChild(&child);
        EXPECT_TRUE(child.IsVisible());
        Pdf10gRect cursor;
        composite.GetLayoutCursor(cursor, 0);
        EXPECT_EQ(cursor.bottom, c.cursorAfter.bottom) << c.child.bottom;
        EXPECT_EQ(cursor.top, c.cursorAfter.top) << c.child.bottom;
    }
}

TEST_F(Pdf10gCompositeTest, EachStepReadingLowersTheCursorTopByThree)
{
    CPdf10gPage page;
    page.SetFrame(15.0F, 15.0F, 580.0F, 826.0F);
    Pdf10gRect cursor;
    // The step is applied before the value is returned, so the first reading already gives 826 - 3
    // = 823. A second argument of 0 reads without moving anything.
    page.GetLayoutCursor(cursor, 1);
    EXPECT_EQ(cursor.top, 823.0F);
    page.GetLayoutCursor(cursor, 1);
    EXPECT_EQ(cursor.top, 820.0F);
    page.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.top, 820.0F);
    EXPECT_EQ(cursor.bottom, 15.0F);
}

TEST_F(Pdf10gCompositeTest, AnInvisibleCompositeDrawsNoneOfItsChildren)
{
    CPdfFile file;
    CPdf10gComposite composite;
    CountingLeaf shown;
    CountingLeaf hidden;
    hidden.SetVisible(false);
    // AddChild returns the new child's index, which is what AddKey later expects; null is refused
    // and takes no index.
    EXPECT_EQ(composite.AddChild(&shown), 0);
    EXPECT_EQ(composite.AddChild(&hidden), 1);
    EXPECT_EQ(composite.AddChild(nullptr), -1);
    EXPECT_EQ(composite.Draw(nullptr), -1);
    EXPECT_EQ(composite.Draw(&file), 0);
    EXPECT_EQ(shown.draws, 1);
    EXPECT_EQ(hidden.draws, 0);
    composite.SetVisible(false);
    // Drawing an invisible composite still counts as success, so callers can't tell from the
    // result that nothing was painted.
    EXPECT_EQ(composite.Draw(&file), 0);
    EXPECT_EQ(shown.draws, 1);
}

TEST_F(Pdf10gCompositeTest, KeysFindTheFirstChildAndTheTableIsBounded)
{
    KeyedComposite composite;
    CountingLeaf first;
    CountingLeaf second;
    composite.AddChild(&first);
    composite.AddChild(&second);
    // The arguments are a key and a child index. Key 7 is entered twice and both entries are
    // accepted, but the lookup stops at the first, so child 0 wins.
    EXPECT_EQ(composite.AddKey(7, 0), 0);
    EXPECT_EQ(composite.AddKey(7, 1), 0);
    EXPECT_EQ(composite.AddKey(8, 1), 0);
    EXPECT_EQ(composite.GetChildByKey(7), &first);
    EXPECT_EQ(composite.GetChildByKey(8), &second);
    EXPECT_EQ(composite.GetChildByKey(9), nullptr);
    EXPECT_EQ(composite.SetChildText(9, "x", 2), -1);
    EXPECT_EQ(composite.SetChildText(7, "x", 2), 0);
    EXPECT_EQ(composite.GetChild(-1), nullptr);
    EXPECT_EQ(composite.GetChild(2), nullptr);
    // A key pointing at no child finds nothing.
    EXPECT_EQ(composite.AddKey(10, 5), 0);
    EXPECT_EQ(composite.GetChildByKey(10), nullptr);

    // Fills the rest of the table. The assertion ends the test on a refused key; otherwise a count
    // that stopped rising would loop forever.
    for (int32_t key = 100; composite.GetKeyCount() < CPdf10gComposite::kMaxKeys; ++key) {
        ASSERT_EQ(composite.AddKey(key, 0), 0);
    }
    // A full table refuses the key and changes neither the count nor the lookups.
    EXPECT_EQ(composite.AddKey(5000, 1), -1);
    EXPECT_EQ(composite.GetKeyCount(), CPdf10gComposite::kMaxKeys);
    EXPECT_EQ(composite.GetChildByKey(5000), nullptr);
}

TEST_F(Pdf10gCompositeTest, ResetResetsChildrenAndKeepsListCursorAndKeys)
{
    KeyedComposite composite;
    composite.SetFrame(0.0F, 0.0F, 100.0F, 100.0F);
    CountingLeaf child;
    composite.AddChild(&child);
    composite.AddKey(1, 0);
    // 200 high in a composite of 100, so FitChild hides the child and clears the fit flag, giving
    // Reset both to restore.
    child.SetFrame(0.0F, 0.0F, 100.0F, 200.0F);
    composite.FitChild(&child);
    child.SetBackColor(4);
    Pdf10gRect cursor;
    composite.GetLayoutCursor(cursor, 1);
    composite.SetMargin(CPdf10gComponent::kSideAll, 3.0F);
    composite.SetVisible(false);
    composite.Reset();
    EXPECT_TRUE(child.IsVisible());
    EXPECT_EQ(child.GetBackColor(), 0);
    EXPECT_TRUE(composite.GetFitFlag());
    EXPECT_TRUE(composite.IsVisible());
    EXPECT_EQ(composite.GetMargin(CPdf10gComponent::kSideTop), 0.0F);
    EXPECT_EQ(composite.GetChildByKey(1), &child);
    // The cursor still shows 100 - 3 = 97 from the reading before Reset. A composite that is to be
    // laid out again therefore needs more than Reset to get its full space back.
    composite.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.top, 97.0F);
}

TEST_F(Pdf10gCompositeTest, ShiftByHalfMovesChildrenAndFrameButNotTheCursor)
{
    CPdf10gComposite composite;
    composite.SetFrame(0.0F, 100.0F, 200.0F, 300.0F);
    CountingLeaf child;
    child.SetFrame(0.0F, 200.0F, 200.0F, 250.0F);
    composite.AddChild(&child);
    // Everything moves down by 40 / 2 = 20 except the cursor, which stays at 300 and no longer
    // matches the frame. Space should thus be shared out before shifting.
    composite.ShiftByHalf(40.0F);
    EXPECT_EQ(FrameOf(child).bottom, 180.0F);
    EXPECT_EQ(FrameOf(child).top, 230.0F);
    EXPECT_EQ(FrameOf(composite).top, 280.0F);
    Pdf10gRect cursor;
    composite.GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.top, 300.0F);
}

TEST_F(Pdf10gCompositeTest, PageMarginsAreOneWhenNewAndZeroAfterReset)
{
    CPdf10gPage page;
    for (int32_t side = 0; side < 4; ++side) {
        EXPECT_EQ(page.GetMargin(side), 1.0F);
    }
    EXPECT_EQ(page.Draw(nullptr), -1);
    // Reset does not return a page to its new state: the margins of 1 become 0.
    page.Reset();
    for (int32_t side = 0; side < 4; ++side) {
        EXPECT_EQ(page.GetMargin(side), 0.0F);
    }
}

TEST_F(Pdf10gCompositeTest, DistributeSpaceCentresAHalfFilledPageAndLeavesAFullOne)
{
    CPdf10gPage page;
    page.SetFrame(15.0F, 15.0F, 580.0F, 826.0F); // 811 high
    CountingLeaf upper;
    CountingLeaf lower;
    CountingLeaf hidden;
    upper.SetFrame(15.0F, 626.0F, 580.0F, 826.0F); // 200
    lower.SetFrame(15.0F, 426.0F, 580.0F, 626.0F); // 200
    hidden.SetFrame(15.0F, 416.0F, 580.0F, 426.0F); // 10, counted though hidden
    hidden.SetVisible(false);
    page.AddChild(&upper);
    page.AddChild(&lower);
    page.AddChild(&hidden);
    // 200 + 200 + 10: the hidden child's height is part of the sum, so hiding a child does not
    // free its space here.
    EXPECT_EQ(page.GetUsedHeight(), 410.0F);
    page.DistributeSpace();
    // Free 401: everything moves down by 200.5.
    EXPECT_NEAR(FrameOf(upper).top, 625.5F, 1e-3);
    EXPECT_NEAR(FrameOf(lower).bottom, 225.5F, 1e-3);
    EXPECT_NEAR(FrameOf(hidden).bottom, 215.5F, 1e-3);

    CPdf10gPage full;
    full.SetFrame(15.0F, 15.0F, 580.0F, 826.0F);
    CountingLeaf body;
    // 816 high on a page of 811 leaves -5 free. Without a check for this, the body would be pushed
    // up by 2.5.
    body.SetFrame(15.0F, 10.0F, 580.0F, 826.0F); // more than the page
    full.AddChild(&body);
    full.DistributeSpace();
    EXPECT_EQ(FrameOf(body).top, 826.0F);
    EXPECT_EQ(FrameOf(body).bottom, 10.0F);
}

TEST_F(Pdf10gCompositeTest, ShiftEndsMovesOnlyTheFirstAndTheLastChild)
{
    CPdf10gPage page;
    CountingLeaf children[3];
    for (CountingLeaf& child : children) {
        child.SetFrame(0.0F, 100.0F, 10.0F, 200.0F);
        page.AddChild(&child);
    }
    // Each end moves down by half of the amount, 200 - 10 = 190, and the middle child stays.
    page.ShiftEnds(20.0F);
    EXPECT_EQ(FrameOf(children[0]).top, 190.0F);
    EXPECT_EQ(FrameOf(children[1]).top, 200.0F);
    EXPECT_EQ(FrameOf(children[2]).top, 190.0F);
    // ShiftChildren uses the same halving but reaches the middle child as well.
    page.ShiftChildren(20.0F);
    EXPECT_EQ(FrameOf(children[1]).top, 190.0F);
}

} // namespace
} // namespace lumidoc::report::test
