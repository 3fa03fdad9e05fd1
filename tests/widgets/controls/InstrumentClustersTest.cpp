// The instrument's soft-key cluster variants: divided panels, the escape
// callback, the hide mark and the fibre-scope cluster.

#include "widgets/controls/DividableCluster.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/controls/FiberScopeCluster.h"
#include "widgets/controls/HideIconCluster.h"

#include "params/GramAreaId.h"
#include "support/widgets/ClusterTestSupport.h"
#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;

// Differs from 255, the colour of a cleared pixel, so cleared and untouched areas can be told
// apart.
constexpr uint8_t kClusterTestBehind = 33;

// Five soft keys in the right-hand column, (680, 62)-(799, 463), caption
// "Menu"; the gram store of RadioTest answers the fibre-scope state.
class InstrumentClustersTest : public RadioTest {
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        ClusterLog().clear();
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        lists[0].keyMask = 0x11f;
        lists[0].flags = kClusterColumnLayout;
        lists[0].controlCount = 5;
        lists[0].controls = controls.data();
        // Set before the copy below, so both lists carry the caption.
        lists[0].captionSource = &caption;
        lists[1] = lists[0];
        lists[1].controls = otherControls.data();
    }

    // Every pixel of the area in the colour.
    static bool AllOfColour(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // All four bounds are inclusive, and the search stops at the first pixel of another
        // colour.
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                if (WidgetPixel(x, y) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    // Unlike the controls of the plain cluster tests, none of these is given the knob argument.
    ClusterTestControl a{'a'};
    ClusterTestControl b{'b'};
    ClusterTestControl c{'c'};
    ClusterTestControl d{'d'};
    ClusterTestControl e{'e'};
    ClusterTestControl z{'z'};
    std::array<TControl*, 5> controls{&a, &b, &c, &d, &e};
    std::array<TControl*, 5> otherControls{&z, &z, &z, &z, &z};
    // Only the text function is set; the index function and the id table stay null and the count
    // is 0.
    CaptionSource caption{{0, 0}, nullptr, nullptr, [] { return "Menu"; }, 0};
    std::array<ClusterControlList, 2> lists{};
    std::array<ClusterControlList*, 1> groups{lists.data()};
    uint8_t listIndex = 0;
    uint8_t groupIndex = 0;
    std::array<uint8_t, 1> listCounts{2};
    ClusterDescriptor descriptor{&listIndex, &groupIndex, groups.data(), nullptr, 1, listCounts.data()};
};

TEST_F(InstrumentClustersTest, DivisionZeroDrawsACaptionPanelAroundTheFirstKeyAndABareOneBelow)
{
    // Division is the index of the last key in the upper panel. With 0 the upper panel holds key
    // 0, rows 62 to 142, and the lower one keys 1 to 4, rows 143 to 463.
    TDividableCluster cluster(&descriptor, 0);
    cluster.Draw();
    const uint8_t edge = SchemeColour(WidgetSchemeColour::LightEdge);
    const uint8_t fill = SchemeColour(WidgetSchemeColour::PanelFill);
    EXPECT_EQ(WidgetPixel(720, 62), edge) << "upper panel top";
    EXPECT_EQ(WidgetPixel(720, 142), edge) << "upper panel bottom";
    // The two panels touch: the upper one's bottom edge and the lower one's top edge are
    // neighbouring rows, each with its own line.
    EXPECT_EQ(WidgetPixel(720, 143), edge) << "lower panel top";
    EXPECT_EQ(WidgetPixel(720, 463), edge) << "lower panel bottom";
    // The lower panel keeps the separators of its four keys and has no caption
    // plate: the upper panel's face shows where one would be.
    for (const int32_t y : {223, 303, 383}) {
        EXPECT_EQ(WidgetPixel(720, y), SchemeColour(WidgetSchemeColour::DarkEdge)) << y;
    }
    EXPECT_TRUE(AllOfColour(fill, 700, 105, 770, 138));
    EXPECT_EQ(WidgetPixel(680, 140), 255) << "the upper panel's rounded corner";
    EXPECT_GT(WidgetPaintedCount(680, 22, 799, 61), 0) << "the caption above the upper panel";
    EXPECT_EQ(ClusterLog(), "aDbDcDdDeD");

    // Selected drawing divides the same way.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    cluster.DrawSelected();
    EXPECT_EQ(WidgetPixel(680, 140), 255);
    EXPECT_EQ(WidgetPixel(720, 142), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(720, 143), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(720, 100), SchemeColour(WidgetSchemeColour::PanelSelectedFill));
}

TEST_F(InstrumentClustersTest, OtherDivisionsAndIndexesPastTheTable)
{
    struct Case {
        int32_t division;
        int32_t upperBottom;
        int32_t upperSeparators; // from y 143 on, 80 apart
    };
    // Index 4 leaves no key below; past the table one panel of five keys.
    for (const Case& item : {Case{1, 222, 1}, Case{4, 462, 4}, Case{7, 463, 4}, Case{-1, 463, 4}}) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        TDividableCluster cluster(&descriptor, item.division);
        cluster.Draw();
        EXPECT_EQ(WidgetPixel(720, item.upperBottom), SchemeColour(WidgetSchemeColour::LightEdge)) << item.division;
        // A corner left at 255 shows that the panel really ends here and does not run on below.
        EXPECT_EQ(WidgetPixel(680, item.upperBottom - 2), 255) << "rounded corner " << item.division;
        for (int32_t row = 0; row < item.upperSeparators; ++row) {
            EXPECT_EQ(WidgetPixel(720, 143 + 80 * row), SchemeColour(WidgetSchemeColour::DarkEdge))
                << item.division << " " << row;
        }
        // For an undivided panel row 463 is its own bottom edge and was checked above. Otherwise
        // it is the lower panel's edge, or stays cleared for division 4, which has no lower panel.
        if (item.upperBottom < 463) {
            EXPECT_EQ(WidgetPixel(720, 463), item.division == 4 ? 255 : SchemeColour(WidgetSchemeColour::LightEdge))
                << item.division;
        }
    }
}

TEST_F(InstrumentClustersTest, ListSwitchErasesTheOldPanelsOnceAndDividesTheNewList)
{
    TDividableCluster cluster(&descriptor, 0);
    cluster.Draw();
    ClusterLog().clear();
    // The division belongs to the cluster and not to the list, so the new list is split after its
    // first key too.
    listIndex = 1;
    cluster.Draw();
    EXPECT_EQ(ClusterLog(), "aEbEcEdEeEzD");
    EXPECT_EQ(cluster.GetBoundList(), &lists[1]);
    EXPECT_EQ(WidgetPixel(720, 142), SchemeColour(WidgetSchemeColour::LightEdge));
    EXPECT_EQ(WidgetPixel(720, 143), SchemeColour(WidgetSchemeColour::LightEdge));
    ClusterLog().clear();
    cluster.Draw();
    // The second drawing finds the bound list unchanged and has nothing to erase.
    EXPECT_EQ(ClusterLog(), "zD") << "no second erase";
}

// One entry for each callback run, telling whether the cluster was still on top of the stack at
// that moment. The size therefore counts the runs.
struct EscapeRecord {
    std::vector<bool> onTopAtCall;
};

EscapeRecord& Escapes()
{
    // The callback is a plain function without a context of its own, so the record is static and
    // lives on between tests; the test empties it before use.
    static EscapeRecord record;
    return record;
}

void RecordClusterEscape(TEscEventCluster* cluster)
{
    Escapes().onTopAtCall.push_back(GetMenuManager().GetTopView() == cluster);
}

TEST_F(InstrumentClustersTest, EscapeCallbackRunsOncePerCloseBeforeTheClusterLeavesTheStack)
{
    Escapes() = {};
    TEscEventCluster cluster(&descriptor, RecordClusterEscape);
    const TestMenusEmptier closer;
    cluster.Open(0);
    cluster.Close();
    // True means the callback ran while the cluster was still the top view, so it may still look
    // at the stack with the cluster in place.
    EXPECT_EQ(Escapes().onTopAtCall, std::vector<bool>{true});
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);

    // Closing several views closes it through the same operation.
    cluster.Open(0);
    // CloseAll returns the number of views closed. It goes through the cluster's own Close, so the
    // callback runs again.
    EXPECT_EQ(GetMenuManager().CloseAll(), 1);
    EXPECT_EQ(Escapes().onTopAtCall, (std::vector<bool>{true, true}));

    // A bare removal from the stack is no close of the cluster.
    cluster.Open(0);
    // CloseTop only takes the view off the stack; the callback does not run and the record stays
    // at two entries.
    GetMenuManager().CloseTop();
    EXPECT_EQ(Escapes().onTopAtCall.size(), 2u);

    // Without a callback it closes like a plain cluster.
    TEscEventCluster plain(&descriptor, nullptr);
    plain.Open(0);
    plain.Close();
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

// A question a callback opens on leaving (the project setup's "create over
// 100 fibres?") stays on the screen over the cluster; its answers close both.
TView* gQuestionOnLeaving = nullptr;
void AskOnLeaving(TEscEventCluster*) { GetMenuManager().OpenView(gQuestionOnLeaving); }

TEST_F(InstrumentClustersTest, QuestionOpenedByTheEscapeCallbackStaysOverTheCluster)
{
    TCluster2 question(&descriptor);
    gQuestionOnLeaving = &question;
    TEscEventCluster cluster(&descriptor, AskOnLeaving);
    const TestMenusEmptier closer;
    cluster.Open(0);
    // The callback opens the question before the cluster has left, so the question is on top when
    // the callback returns. Removing the top view at that point would take away the question
    // instead of the cluster.
    cluster.Close();
    EXPECT_EQ(GetMenuManager().GetTopView(), &question) << "the question is not closed at once";
    EXPECT_EQ(question.GetNext(), &cluster) << "the cluster waits under it";

    // Closing every view ends: each close leaves with what it opened.
    GetMenuManager().CloseTop();
    // CloseAll runs the callback once more, which opens the question again. That reopened view
    // goes together with the cluster and is not counted, hence 1. Closing simply until the stack
    // is empty would never end, as each close would open a new question.
    EXPECT_EQ(GetMenuManager().CloseAll(), 1);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    // The question is a local of this test, so the global pointer must not outlive it.
    gQuestionOnLeaving = nullptr;
}

TEST_F(InstrumentClustersTest, EscapeClusterNeverAsksForAFullRedraw)
{
    TCluster2 plain(&descriptor);
    TEscEventCluster cluster(&descriptor, nullptr);
    for (const uint16_t key : {uint16_t{2}, uint16_t{3}, uint16_t{6}, uint16_t{20}}) {
        for (const uint8_t phase : {uint8_t{0}, uint8_t{1}}) {
            // A plain cluster on the same descriptor gives the reference. The escape cluster may
            // differ from it only where the answer is kRedrawAll, which becomes
            // kRedrawInvalidated.
            const int32_t base = plain.GetRedrawMode(phase, key);
            EXPECT_EQ(cluster.GetRedrawMode(phase, key), base == kRedrawAll ? kRedrawInvalidated : base)
                << int{phase} << " " << key;
        }
    }
    // Makes sure that the loop met at least one kRedrawAll; without one it would pass with nothing
    // turned.
    EXPECT_EQ(plain.GetRedrawMode(1, 3), kRedrawAll) << "the case that is turned";
}

TEST_F(InstrumentClustersTest, HideMarkFollowsNormalAndFocusedDrawingButNotSelected)
{
    // The caption text is left out so that its pixels cannot mix with those of the mark.
    lists[0].captionSource = nullptr; // a bare caption band
    THideIconCluster cluster(&descriptor);
    // The triangle: rows 36 to 46 of the caption band, tip at (698, 41).
    const auto markDrawn = [] {
        // The mark is drawn in colour 0 and widens by one pixel a row: x 693 alone in row 36, up
        // to 697 in row 40 and 698 in row 41, then narrowing again to row 46. The two pixels that
        // must not be 0 lie just outside its slanted edge.
        return WidgetPixel(698, 41) == 0 && WidgetPixel(693, 36) == 0 && WidgetPixel(693, 46) == 0 &&
               WidgetPixel(697, 40) == 0 && WidgetPixel(699, 41) != 0 && WidgetPixel(694, 36) != 0;
    };
    using Paint = void (THideIconCluster::*)();
    for (const Paint draw : std::array<Paint, 3>{&THideIconCluster::Draw, &THideIconCluster::DrawFocused,
                                                  &THideIconCluster::Redraw}) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        (cluster.*draw)();
        EXPECT_TRUE(markDrawn());
    }
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    cluster.DrawSelected();
    // The clear before this drawing matters, since a mark left by the loop would still be found.
    EXPECT_FALSE(markDrawn());
}

TEST_F(InstrumentClustersTest, FiberScopeClusterStaysEmptyWhileThePictureIsShown)
{
    TFiberScopeCluster cluster(&descriptor);
    for (const uint16_t state : {uint16_t{1}, uint16_t{2}}) {
        for (void (TFiberScopeCluster::*draw)() : {&TFiberScopeCluster::Draw, &TFiberScopeCluster::Redraw,
                                                   &TFiberScopeCluster::DrawFocused,
                                                   &TFiberScopeCluster::DrawSelected}) {
            // The state is read from the gram store at each drawing, so one cluster object changes
            // its behaviour with it. Both 1 and 2 keep the cluster empty; 0 brings back panel and
            // controls.
            RadioGrams().value = state;
            // The fill reaches beyond the cluster on the left, so the check at x 679 shows that
            // only the cluster's own columns are cleared.
            WidgetPlane()->FillRect(600, 0, 799, 599, kClusterTestBehind);
            ClusterLog().clear();
            (cluster.*draw)();
            EXPECT_TRUE(AllOfColour(255, 680, 21, 799, 463)) << state;
            EXPECT_EQ(WidgetPixel(679, 100), kClusterTestBehind) << state;
            // An empty log shows that the controls are not merely covered but not called at all.
            EXPECT_EQ(ClusterLog(), "") << state;
        }
    }
    RadioGrams().value = 0;
    cluster.Draw();
    EXPECT_EQ(WidgetPixel(720, 100), SchemeColour(WidgetSchemeColour::PanelFill));
    EXPECT_EQ(ClusterLog(), "aDbDcDdDeD");
}

TEST_F(InstrumentClustersTest, FiberScopeReleaseStopsTheScopeAndGoesOnUnhandled)
{
    TFiberScopeCluster cluster(&descriptor);
    RadioGrams().value = 2;
    EXPECT_EQ(cluster.HandleEvent({0, 0x1, 0}), 0u);
    EXPECT_TRUE(RadioGrams().posted.empty()) << "a press does nothing";
    // The release posts value 0 to function 0 of kAreaFiberScope and still answers 0, so whoever
    // sent the event can go on handling it.
    EXPECT_EQ(cluster.HandleEvent({1, 0x1, 0}), 0u);
    ASSERT_EQ(RadioGrams().posted.size(), 1u);
    EXPECT_EQ(RadioGrams().posted[0].area, kAreaFiberScope);
    EXPECT_EQ(RadioGrams().posted[0].function, 0u);
    EXPECT_EQ(RadioGrams().posted[0].GetValue16(), 0);
    EXPECT_EQ(ClusterLog(), "") << "the soft key never reaches its control";

    // With the scope off the soft key goes to its control.
    RadioGrams().value = 0;
    // The stop posted above is removed, so the last check sees only what the next release posts.
    RadioGrams().posted.clear();
    cluster.HandleEvent({1, 0x1, 0});
    // Searches instead of comparing the whole log, so further calls the key may cause do not
    // matter.
    EXPECT_NE(ClusterLog().find("aH"), std::string::npos);
    EXPECT_TRUE(RadioGrams().posted.empty());
}

} // namespace
