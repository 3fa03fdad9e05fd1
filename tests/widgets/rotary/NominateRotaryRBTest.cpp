/*
 * Scrolls candidate lists whose entries are fetched a page at a time, over a made-up sequence E0,
 * E1 and so on. A list opens by resetting its source and fetching a page into shared buffers; when
 * a step leaves the page it scrolls the source, fetches again and puts the current item on the
 * matching row. The plain list only reports the chosen text, the history list also hands it to a
 * history record, and the touch list changes its behaviour with LastInputWasTouch. The sequence
 * and that flag are shared by the whole program, so SetUp and TearDown restore them.
 */
#include "widgets/rotary/NominateRotaryRB.h"

#include "menus/engine/UIEventHandler.h"
#include "platform/util/ProgramSettings.h"
#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/rotary/TouchNominateRotaryRB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace lumidoc::widgets::test;

// A sequence of entries "E0", "E1" ... read a page at a time.
struct FixtureSequence {
    // position is the entry at the start of the current page and delivered is how many the last
    // fetch returned. Together they tell whether more entries follow.
    int32_t size = 120;
    int32_t position = 0;
    int32_t delivered = 0;
    int32_t resets = 0;
};

// The source consists of plain function pointers that carry no state, so they reach the sequence
// through this one shared object.
FixtureSequence& Sequence()
{
    static FixtureSequence sequence;
    return sequence;
}

void ResetFixtureSequence()
{
    Sequence().position = 0;
    ++Sequence().resets;
}

int32_t FetchFixtureSequence(const char*, CandidateBuffers buffers, int32_t pageSize)
{
    FixtureSequence& sequence = Sequence();
    // Near the end the page is cut: at position 100 of 120 a page of 50 delivers 20. The lower
    // limit of 0 covers a position past the end. Fetching does not move the position.
    sequence.delivered = std::max(0, std::min(pageSize, sequence.size - sequence.position));
    for (int32_t i = 0; i < sequence.delivered; ++i) {
        std::snprintf(buffers[i], kCandidateEntryBytes, "E%d", sequence.position + i);
    }
    return sequence.delivered;
}

int32_t FixtureSequenceHasMore(const char*)
{
    return Sequence().position + Sequence().delivered < Sequence().size ? 1 : 0;
}

int32_t ScrollFixtureSequence(int32_t delta)
{
    const int32_t before = Sequence().position;
    // The inner maximum keeps the upper limit from becoming -1 for an empty sequence, because
    // std::clamp needs its limits in order.
    Sequence().position = std::clamp(before + delta, 0, std::max(Sequence().size - 1, 0));
    // Answers the distance really moved: from 110 of 120, a request for 25 gives 9, and at the
    // start a negative request gives 0.
    return Sequence().position - before;
}

CandidateSource fixtureSource{ResetFixtureSequence,  FetchFixtureSequence, FixtureSequenceHasMore,
                              ScrollFixtureSequence, GetCandidateBuffers(), kCandidateBufferCount};

std::string FixtureEntry(int32_t index)
{
    return "E" + std::to_string(index);
}

// A candidate list as the keyboards declare it: type 27, mask 0xF00, flags
// 0x2008, a cleared table of 50 items, five visible rows.
struct NominateFixture {
    NominateFixture() : items(kCandidateBufferCount, RadioItem{})
    {
        descriptor = MakeRadioDescriptor(kTypePoppedRotary, 0xF00, 0x2008, items, {95, 185, 694, 285});
        // The count covers the whole buffer, with a flag beside it. The number of items in use is
        // known after a page has been fetched.
        descriptor.count = kCandidateBufferCount | kRadioCountInstalled;
        descriptor.key = {-1, -1, 0, 0};
    }
    std::vector<RadioItem> items;
    RadioButtonDescriptor descriptor{};
    uint8_t topByte = 0xFF;
    // The window points at topByte in the same object, so a copy of the fixture would go on
    // writing to the original's byte.
    ListWindow window{&topByte, 5};
};

class NominateRotaryRBTest : public RadioTest {
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        Sequence() = {};
    }
    void TearDown() override
    {
        // Other tests would otherwise open their lists in touch mode.
        LastInputWasTouch.store(0);
        RadioTest::TearDown();
    }
};

TEST_F(NominateRotaryRBTest, SteppingPastTheLastItemPagesOnByHalfAPage)
{
    NominateFixture fixture;
    TNominateRotaryRB list(&fixture.descriptor, nullptr, &fixture.window, &fixtureSource, nullptr);
    // Declared after the list and so destroyed before it, which means its cleanup runs while the
    // list still exists.
    TestMenusEmptier closer;
    list.Open(0);
    EXPECT_EQ(Sequence().resets, 1);
    ASSERT_EQ(list.GetItemCount(), 50);
    for (int32_t step = 0; step < 49; ++step) {
        list.StepSelection(1);
    }
    EXPECT_EQ(list.GetPendingIndex(), 49);
    // Five rows are visible, so with item 49 at the bottom the top row is 45.
    EXPECT_EQ(list.GetTopIndex(), 45);
    // Entry 50 is not in the buffers yet. The source scrolls by 25, the buffers then hold E25 to
    // E74, and E50 is at index 25 with rows 21 to 25 visible.
    list.StepSelection(1);
    EXPECT_EQ(Sequence().position, 25);
    EXPECT_EQ(list.GetChosenText(), FixtureEntry(50));
    EXPECT_EQ(list.GetTopIndex(), 21);

    // Back before the first item: the item before the former first is current.
    for (int32_t step = 0; step < 25; ++step) {
        list.StepSelection(-1);
    }
    EXPECT_EQ(list.GetChosenText(), FixtureEntry(25));
    // E25 is at index 0, so one more step scrolls back by 25 and leaves E24 at index 24.
    list.StepSelection(-1);
    EXPECT_EQ(Sequence().position, 0);
    EXPECT_EQ(list.GetChosenText(), FixtureEntry(24));
}

TEST_F(NominateRotaryRBTest, TheEndsOfTheSequenceKeepTheirItem)
{
    NominateFixture fixture;
    TNominateRotaryRB list(&fixture.descriptor, nullptr, &fixture.window, &fixtureSource, nullptr);
    TestMenusEmptier closer;
    list.Open(0);
    list.StepSelection(-1);
    // The source cannot move back from 0, so the list neither pages nor wraps to the end.
    EXPECT_EQ(list.GetPendingIndex(), 0);
    EXPECT_EQ(list.GetChosenText(), FixtureEntry(0));

    Sequence().size = 30; // everything delivered at once: no more to page to
    list.Open(0);
    ASSERT_EQ(list.GetItemCount(), 30);
    // 29 steps reach the last entry; the other six must have no effect.
    for (int32_t step = 0; step < 35; ++step) {
        list.StepSelection(1);
    }
    EXPECT_EQ(list.GetChosenText(), FixtureEntry(29));
    EXPECT_EQ(Sequence().position, 0);
}

TEST_F(NominateRotaryRBTest, AnEmptySourceDrawsTheEmptyFrameAndDoesNotStep)
{
    Sequence().size = 0;
    NominateFixture fixture;
    fixture.descriptor.common.labelId = kTestMessageFirst;
    TNominateRotaryRB list(&fixture.descriptor, nullptr, &fixture.window, &fixtureSource, nullptr);
    TestMenusEmptier closer;
    list.Open(0);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.StepSelection(1), 0);
    EXPECT_EQ(list.GetPendingIndex(), 0);
    // The shared buffers may still hold text from an earlier list, so with no items the answer is
    // null and not the first buffer.
    EXPECT_EQ(list.GetChosenText(), nullptr);
    BeginWidgetDrawing();
    list.DrawFocused();
    WidgetRect rect{};
    ASSERT_EQ(list.GetScreenRect(&rect, nullptr), 1);
    EXPECT_GT(WidgetPaintedCount(rect.left, rect.top, rect.right, rect.bottom), 0);
    EndWidgetDrawing();
}

TEST_F(NominateRotaryRBTest, SelectIndexOnlyRecordsTheTopRow)
{
    NominateFixture fixture;
    TNominateRotaryRB list(&fixture.descriptor, &kRadioTestAccess, &fixture.window, &fixtureSource, nullptr);
    TestMenusEmptier closer;
    list.Open(0);
    for (int32_t step = 0; step < 7; ++step) {
        list.StepSelection(1);
    }
    EXPECT_EQ(list.SelectIndex(7), 0);
    // Seven steps put the highlight on item 7, and with five rows the window shows 3 to 7. That
    // top row is what gets stored.
    EXPECT_EQ(fixture.topByte, 3);
    // The list was given access callbacks here, so a selection by either route would leave a
    // trace.
    EXPECT_TRUE(RadioGrams().posted.empty());
    EXPECT_TRUE(RadioSetting().sets.empty());
    list.HandleEvent({1, kUiEventExec, 0});
    EXPECT_TRUE(RadioGrams().posted.empty());
    EXPECT_TRUE(RadioSetting().sets.empty());
}

TEST_F(NominateRotaryRBTest, TheListIsAsWideAsItsWidestCandidate)
{
    NominateFixture fixture;
    fixture.descriptor.common.bottomRight = PackPoint(120, 285); // narrower than any text plus 30
    fixture.descriptor.common.topLeft = PackPoint(95, 185);
    TNominateRotaryRB list(&fixture.descriptor, nullptr, &fixture.window, &fixtureSource, nullptr);
    TestMenusEmptier closer;
    list.Open(0);
    WidgetRect rect{};
    EXPECT_EQ(list.GetScreenRect(nullptr, nullptr), 0);
    ASSERT_EQ(list.GetScreenRect(&rect, nullptr), 1);
    // The declared rectangle is just 26 pixels wide. The width comes from the longest text on the
    // page, three characters, plus 30.
    EXPECT_EQ(rect.right - rect.left + 1, 3 * kTestGlyphWidth + 30); // "E10" .. "E49"
}

// A history of the fixture entries: what was added, and the list's position.
std::vector<std::string>& AddedEntries()
{
    static std::vector<std::string> added;
    return added;
}
const char* FixtureHistoryEntry(int32_t index)
{
    static std::string text;
    // The pointer returned stays valid until the next call, because the text is kept in one static
    // string.
    text = FixtureEntry(index);
    return index >= 0 && index < Sequence().size ? text.c_str() : nullptr;
}
int32_t FixtureHistoryCount()
{
    return Sequence().size;
}
int32_t FixtureHistoryPosition()
{
    return Sequence().position;
}
int32_t AddFixtureHistory(const char* text)
{
    AddedEntries().emplace_back(text);
    return 1;
}

TEST_F(NominateRotaryRBTest, ChoosingAHistoryEntryTakesTheRowShownAfterPaging)
{
    // The list of added texts is static and would still hold entries from earlier tests.
    AddedEntries().clear();
    HistoryRecord record{FixtureHistoryEntry, FixtureHistoryCount, FixtureHistoryPosition, AddFixtureHistory, 0};
    NominateFixture fixture;
    THistoryRotaryRB list(&fixture.descriptor, nullptr, &fixture.window, &fixtureSource, &record, nullptr);
    TestMenusEmptier closer;
    list.Open(0);
    // The source pages at the 51st step and stands at 25 from then on, so E53 is row 28 of the
    // buffers. Taking the row number alone would pick E28.
    for (int32_t step = 0; step < 53; ++step) {
        list.StepSelection(1);
    }
    ASSERT_EQ(list.GetChosenText(), FixtureEntry(53));
    list.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(AddedEntries(), std::vector<std::string>{FixtureEntry(53)});
    EXPECT_EQ(GetMenuManager().IsViewOpen(&list), 0);
}

// The input history over its file in a fresh resource folder.
class HistoryListTest : public NominateRotaryRBTest {
protected:
    void SetUp() override
    {
        // The folder setting and the capacity are global and are put back in TearDown. The base
        // class goes first here and last there.
        NominateRotaryRBTest::SetUp();
        ASSERT_EQ(lumidoc::util::SetProgramSetting("user_input_dir", resFolder.c_str(), 1), 1);
        SetInputHistoryCapacity(3);
    }
    void TearDown() override
    {
        lumidoc::util::SetProgramSetting("user_input_dir", "", 1);
        SetInputHistoryCapacity(1);
        NominateRotaryRBTest::TearDown();
    }
    std::string HistoryFile() const
    {
        // Binary mode shows the line ends exactly as they were written.
        std::ifstream file(folder.Host("histories.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    std::string resFolder = folder.Host();
};

TEST_F(HistoryListTest, ChoosingTheFirstEntryKeepsTheOrderAndSavesTheFile)
{
    // New texts go to the front, so adding c, b, a gives the order a, b, c.
    for (const char* text : {"c", "b", "a"}) {
        AddToInputHistory(text);
    }
    ASSERT_EQ(HistoryFile(), "a\nb\nc\n");

    NominateFixture fixture;
    THistoryRotaryRB list(&fixture.descriptor, nullptr, &fixture.window, &InputHistorySource, &InputHistoryRecord,
                          nullptr);
    TestMenusEmptier closer;
    list.Open(0);
    ASSERT_EQ(list.GetItemCount(), 3);
    // Choosing the entry that is already first must neither add it a second time nor reorder the
    // file.
    list.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(HistoryFile(), "a\nb\nc\n");
    EXPECT_STREQ(GetInputHistoryEntry(0), "a");

    list.Open(0);
    list.StepSelection(1);
    list.StepSelection(1);
    list.HandleEvent({1, kUiEventExec, 0});
    // Two steps reach "c". Choosing it moves it to the front, and the others keep their order
    // behind it.
    EXPECT_EQ(HistoryFile(), "c\na\nb\n");
}

// The touch candidate list.
struct TouchNominateFixture : NominateFixture {
    // The addresses passed here belong to the base fixture, which is fully built before the list
    // is.
    TouchNominateFixture() : list(&descriptor, nullptr, &window, &fixtureSource, nullptr) {}
    WidgetRect Popup()
    {
        WidgetRect rect{};
        list.GetScreenRect(&rect, nullptr);
        return rect;
    }
    // A point 30 pixels into the row, measured from the popup's current place.
    int32_t RowY(int32_t row) { return TouchRowsTop(Popup()) + kTouchRowHeight * row + 30; }
    int32_t RowX() { return (Popup().left + Popup().right) / 2; }

    TTouchNominateRotaryRB list;
    TestMenusEmptier closer;
};

TEST_F(NominateRotaryRBTest, TouchCandidatesCloseWithoutSelectingAndHandTheTouchedRow)
{
    TouchNominateFixture fixture;
    // Set before Open, because the list decides there whether it behaves as a touch wheel.
    LastInputWasTouch.store(1);
    fixture.list.Open(0);
    EXPECT_EQ(fixture.list.GetPendingIndex(), 2); // the wheel's highlight is never an end item
    HitResult hit{};
    // The hit test also notes the touched row, which the closing exec event below hands over.
    ASSERT_EQ(fixture.list.HitTest(fixture.RowX(), fixture.RowY(3), &hit), &fixture.list);
    EXPECT_EQ(hit.action, kHitItemSelected);
    fixture.list.HandleEvent({0, kUiEventExec, 0});
    fixture.list.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(GetMenuManager().IsViewOpen(&fixture.list), 0);
    // The page starts at entry 0, so row 3 is E3, although the highlight was at 2.
    EXPECT_EQ(fixture.list.GetChosenText(), FixtureEntry(3));
    EXPECT_TRUE(RadioGrams().posted.empty());
}

TEST_F(NominateRotaryRBTest, TouchCandidatesOpenedByAKeyBehaveAsTheCandidateList)
{
    TouchNominateFixture fixture;
    LastInputWasTouch.store(0);
    fixture.list.Open(0);
    // Opened by a key, the highlight starts on the first item, which the touch wheel avoids.
    EXPECT_EQ(fixture.list.GetPendingIndex(), 0);
    fixture.list.StepSelection(1);
    EXPECT_EQ(fixture.list.GetChosenText(), FixtureEntry(1));
    EXPECT_EQ(fixture.descriptor.common.flags & kRadioWrapListWithoutWindow, kRadioWrapListWithoutWindow);
}

} // namespace
