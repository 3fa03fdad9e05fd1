// The event list's row model, scrolling, columns, tab mark and the editors a
// tap opens.

#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/grams/sync/EnglishScreenTexts.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/otdr/trace/NormalEventListContainer.h"
#include "screens/panels/NormalEventMarkerManager.h"
#include "screens/panels/OtdrTouchActive.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

TEST(EventListRowModelTest, NotesTakeASecondLine)
{
    // Reference row, then events 0 to 4; the reference and event 3 carry notes.
    const std::array<uint8_t, 6> flags = {1, 0, 0, 0, 1, 0};
    // A row's line is its index plus the number of notes above it: row 5 has notes on rows 0 and 4
    // before it, so 5 + 2 = 7. Row 6, one past the last, gives 8, the list's total line count.
    EXPECT_EQ(EventListLineOfRow(flags, 0), 0);
    EXPECT_EQ(EventListLineOfRow(flags, 1), 2);
    EXPECT_EQ(EventListLineOfRow(flags, 5), 7);
    EXPECT_EQ(EventListLineOfRow(flags, 6), 8);
    struct Case {
        int32_t line;
        int32_t row;
        bool onNote;
    };
    // Row 4 is event 3: its line 5 and its note line 6.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}, {5, 4, false},
                          {6, 4, true},  {7, 5, false}, {8, -1, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        // Starting from the opposite of the expected value proves that the call writes onNote even
        // when it returns -1 for a line outside the list.
        bool onNote = !c.onNote;
        EXPECT_EQ(EventListRowOfLine(flags, c.line, &onNote), c.row) << c.line;
        EXPECT_EQ(onNote, c.onNote) << c.line;
    }
}

TEST(EventListRowModelTest, TheCurrentEventStaysInView)
{
    struct Case {
        const char* name;
        int32_t line;
        int32_t span;
        int32_t top;
        int32_t lines;
        int32_t visible;
        EventListView view;
    };
    // A span of 2 counts the event's note line as well. When the event ends below the window, the
    // top becomes line + span - visible: 12 + 2 - 7 = 7, which leaves the event on window row 12 -
    // 7 = 5. The top is also held to lines - visible, so a list shrunk to 12 lines gives 5, and to
    // 0 when that is negative, as with 4 lines.
    const Case cases[] = {
        {"above the top becomes the top", 2, 1, 5, 30, 7, {2, 0}},
        {"below the window becomes the last line", 12, 1, 0, 30, 7, {6, 6}},
        {"a note line pulls one further", 12, 2, 0, 30, 7, {7, 5}},
        {"the note line alone below the window", 6, 2, 0, 30, 7, {1, 5}},
        {"visible: the top stays", 3, 1, 2, 30, 7, {2, 1}},
        {"a shrunken list pulls the top back", 10, 1, 8, 12, 7, {5, 5}},
        {"never above line 0", 3, 1, 3, 4, 7, {0, 3}},
        {"the leading row alone", 0, 1, 0, 1, 17, {0, 0}},
    };
    for (const Case& c : cases) {
        const EventListView view = KeepEventListLineVisible(c.line, c.span, c.top, c.lines, c.visible);
        EXPECT_EQ(view.top, c.view.top) << c.name;
        EXPECT_EQ(view.currentRow, c.view.currentRow) << c.name;
    }
}

// The strip's top line never divides by zero and never leaves the list.
TEST(EventListRowModelTest, ScrollStripTopLine)
{
    struct Case {
        const char* name;
        int32_t y;
        int32_t height;
        int32_t lines;
        int32_t visible;
        int32_t top;
    };
    // The greatest top line is lines - visible, 1000 - 6 = 994 for the long list; a y past the
    // bottom stops there, and y 101 gives half of it, 497. When the rows fit, there is nothing to
    // scroll and the answer is 0 even for y 300.
    const Case cases[] = {
        {"rows fit", 300, 380, 5, 17, 0},
        {"rows fill the window exactly", 300, 380, 17, 17, 0},
        {"above the rows", 30, 380, 100, 17, 0},
        {"long list on 160 pixels", 101, 160, 1000, 6, 497},
        {"the bottom of 160 pixels", 160, 160, 1000, 6, 986},
        {"past the bottom clamps", 400, 160, 1000, 6, 994},
        {"middle of 380 pixels", 201, 380, 34, 17, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventListScrollTopLine(c.y, 20, c.height, c.lines, c.visible), c.top) << c.name;
    }
}

TEST(EventListRowModelTest, EditorsByColumn)
{
    struct Case {
        int32_t x;
        bool multiTrace;
        int32_t type;
        EventListEditor editor;
    };
    // Distance answers at x 51 and 149 and SectionIor at 550 and 629, but not one pixel outside.
    // The event type column opens the fixed editor for types 6 and 7 and the other one for type 5.
    // With the multi-trace flag set, x 100 and 600 open nothing while the event type still opens.
    const Case cases[] = {
        {50, false, 1, EventListEditor::None},          {51, false, 1, EventListEditor::Distance},
        {149, false, 1, EventListEditor::Distance},     {150, false, 1, EventListEditor::None},
        {231, false, 1, EventListEditor::ReturnLoss},   {319, false, 1, EventListEditor::ReturnLoss},
        {471, false, 5, EventListEditor::EventType},    {549, false, 6, EventListEditor::FixedEventType},
        {500, false, 7, EventListEditor::FixedEventType}, {550, false, 1, EventListEditor::SectionIor},
        {629, false, 1, EventListEditor::SectionIor},   {630, false, 1, EventListEditor::None},
        {100, true, 1, EventListEditor::None},          {600, true, 1, EventListEditor::None},
        {500, true, 2, EventListEditor::EventType},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventListEditorAt(c.x, c.multiTrace, c.type), c.editor) << c.x << " " << c.multiTrace;
    }
}

TEST(EventListRowModelTest, MergedNumbersKeepTheirMark)
{
    // Four merged rows without notes: the last reads "E".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"*3", "*2"}, {"E", "2"}, {"7", "2"}};
    for (const auto& [label, text] : cases) {
        char renumbered[CEventListContainer::kCellBytes] = {};
        // The event becomes number 2 of 4. A leading star survives, and the old number or E is
        // replaced; E is written when the new number equals the row count, as in the call with 4
        // and 4 below.
        RenumberMergedEventLabel(label, 2, 4, renumbered, sizeof renumbered);
        EXPECT_STREQ(renumbered, text) << label;
    }
    char last[CEventListContainer::kCellBytes] = {};
    RenumberMergedEventLabel("5", 4, 4, last, sizeof last);
    EXPECT_STREQ(last, "E");
}

class EventListColumnsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseGlobalScreenTestManager();
        char probe[8];
        GetMessageTextById(1, probe, sizeof probe);
        // std::optional delays the text range until the global manager is in place and one message
        // has been read; it then lives as long as the fixture.
        texts_.emplace();
    }
    void TearDown() override { ScreenTestSettings().fill(0); }

    std::optional<lumidoc::test::EnglishScreenTextRange> texts_;
};

TEST_F(EventListColumnsTest, HeadersAndLeftEdgesFollowTheFixState)
{
    CNormalEventListContainer list(27, 4, 200, 666, 380, &GetDisplayManager().GetLabelSet(), nullptr, nullptr);
    // Joins the two header lines with a newline, leaving it out when the second line is empty. It
    // reads the list anew on each call, so SetUpColumns must run after a setting changes and
    // before the headers are compared.
    const auto headers = [&list] {
        std::vector<std::string> texts;
        for (int32_t column = 0; column < CEventListContainer::kColumns; ++column) {
            std::string text = list.GetHeaderText(column, 0);
            if (list.GetHeaderText(column, 1)[0] != '\0') {
                text += std::string("\n") + list.GetHeaderText(column, 1);
            }
            texts.push_back(text);
        }
        return texts;
    };
    list.SetUpColumns();
    EXPECT_EQ(headers(), (std::vector<std::string>{"Event\nNo", "Distance\n(km)", "Splice\nLoss(dB)",
                                                  "Return\nLoss(dB)", "Cumulate\nLoss(dB)", "dB/km", "Event\nType",
                                                  "Section\nIOR"}));
    int32_t left = 0;
    // Each left edge is the sum of the widths before it: 53 for the number, 88 for each of the
    // next four columns, then 70 twice and 80, ending at 625.
    const int32_t lefts[] = {0, 53, 141, 229, 317, 405, 475, 545};
    for (int32_t column = 0; column < CEventListContainer::kColumns; ++column) {
        EXPECT_EQ(left, lefts[column]) << column;
        left += list.GetColumnWidth(column);
    }
    EXPECT_EQ(left, 625);

    SetScreenTestSetting(DisplaySetting::EventFixState, 1);
    SetScreenTestSetting(DisplaySetting::DistanceUnit, 2);
    list.SetUpColumns();
    // Fix state 1 puts the fix type in header position 7 while IsColumnShown(7) is false, so a
    // header position and the number given to IsColumnShown must not be taken as the same.
    EXPECT_EQ(headers()[7], "Event Fix \nType");
    EXPECT_EQ(headers()[1], "Distance\n(kf)");
    EXPECT_FALSE(list.IsColumnShown(7));
    // Fix state 2 shows both: the eighth column is the section IOR.
    SetScreenTestSetting(DisplaySetting::EventFixState, 2);
    list.SetUpColumns();
    EXPECT_EQ(headers()[7], "Section\nIOR");
    EXPECT_TRUE(list.IsColumnShown(8));
}

TEST_F(EventListColumnsTest, VisibleLinesFollowTheHeight)
{
    CNormalEventListContainer list(15, 4, 400, 666, 180, &GetDisplayManager().GetLabelSet(), nullptr, nullptr);
    // The counts agree with 20 pixels per line after 40 pixels of other space: (180 - 40) / 20 =
    // 7, and 380 and 160 give 17 and 6.
    for (const auto& [height, lines] : {std::pair{180, 7}, std::pair{380, 17}, std::pair{160, 6}}) {
        list.SetHeight(height);
        EXPECT_EQ(list.GetVisibleRowCount(), lines) << height;
    }
    // A line count above 1000 is ignored.
    EXPECT_EQ(list.SetVisibleRowCount(1001), -1);
    EXPECT_EQ(list.GetVisibleRowCount(), 6);
}

// The tab's first line takes entry 98, its second 99; they trade places
// while the OTDR screen handles a touch.
TEST(EventListTabTest, TabColoursSwapWhileTouched)
{
    EXPECT_IN_TOOLKIT_SCENE([](lumidoc::gfx::test::ToolkitScene& scene) {
        CDisplayManager& manager = GetDisplayManager();
        manager.SetSettingReader(&ReadScreenTestSetting);
        manager.SetSettingsContainer(nullptr);
        ColourScheme scheme;
        scheme.Load(0);
        lumidoc::gfx::test::ToolkitScene::Root root;
        CNormalEventListContainer list(15, 0, 0, 666, 180, &manager.GetLabelSet(), &scheme, &root);
        list.ApplyColours();
        list.SetTabMark(1);
        const auto a = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::Handle)));
        const auto b = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::HandleEdge)));
        ASSERT_NE(a, b);
        for (const bool touched : {false, true}) {
            SetOtdrTouchActive(touched);
            scene.Clear();
            list.Redraw();
            EXPECT_EQ(lumidoc::gfx::test::ToolkitScene::At(5, 0), touched ? b : a);
            EXPECT_EQ(lumidoc::gfx::test::ToolkitScene::At(5, 1), touched ? a : b);
        }
        SetOtdrTouchActive(false);
        list.SetTabMark(0);
        scene.Clear();
        list.Redraw();
        EXPECT_NE(lumidoc::gfx::test::ToolkitScene::At(5, 1), b);
    });
}

} // namespace
