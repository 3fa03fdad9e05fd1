/*
 * Tests the user dictionary and the input history, two lists that put the newest text first, have
 * a limited capacity and are saved to text files. The fixture points the "user_input_dir" setting
 * at a temporary folder, so tests can read what an add has saved or write a file and reload it.
 * Capacities and list contents are global, which is why each test sets its capacity first and the
 * fixture puts it back to 1. Further tests cover the rows cut to a pixel width, scrolling and
 * folders that cannot be used.
 */
#include "support/widgets/WidgetTestSupport.h"

#include "widgets/input/CandidateLists.h"

#include "platform/util/ProgramSettings.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace lumidoc::widgets::test;
using lumidoc::util::SetProgramSetting;

// Lists of the given capacities over a fresh "user_input_dir".
class CandidateListsTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        // The settings table keeps the pointer: the text must outlive the test.
        ASSERT_EQ(SetProgramSetting("user_input_dir", resFolder.c_str(), 1), 1);
        SetUserDictionaryCapacity(1);
        SetInputHistoryCapacity(1);
    }
    void TearDown() override
    {
        // The table still points into resFolder here, so the setting is replaced by a literal
        // before the fixture's members are destroyed.
        SetProgramSetting("user_input_dir", "", 1);
        SetUserDictionaryCapacity(1);
        SetInputHistoryCapacity(1);
    }
    // Reads in binary mode so that line ends are compared exactly as saved. A file that does not
    // exist gives an empty string.
    std::string FileText(const char* name) const
    {
        std::ifstream file(folder.Host(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Must stay ahead of resFolder: members are initialised in declaration order, and resFolder
    // takes its value from this one.
    TempFolder folder;
    std::string resFolder = folder.Host();
};

// The second "abc" moves to the front instead of being added, so the list goes from "def, abc" to
// "abc, def" and the count stays 2. A text of nothing but white space returns 0 and changes
// nothing.
TEST_F(CandidateListsTest, AnEntryAlreadyPresentMovesToTheFrontAndIsSaved)
{
    SetUserDictionaryCapacity(2);
    for (const char* text : {"abc", "def", "abc"}) {
        EXPECT_EQ(AddToUserDictionary(text), 1);
    }
    EXPECT_EQ(GetUserDictionaryCount(), 2);
    EXPECT_EQ(FileText("userDictionary.txt"), "abc\ndef\n");
    EXPECT_EQ(AddToUserDictionary(" \t\n"), 0);
    EXPECT_EQ(GetUserDictionaryCount(), 2);

    // With room for one entry, each new text replaces the one before, in the file as well.
    SetUserDictionaryCapacity(1);
    EXPECT_EQ(AddToUserDictionary("one"), 1);
    EXPECT_EQ(AddToUserDictionary("two"), 1);
    EXPECT_EQ(FileText("userDictionary.txt"), "two\n");
}

TEST_F(CandidateListsTest, AFullListDropsItsLastEntry)
{
    SetInputHistoryCapacity(3);
    for (const char* text : {"a", "b", "c", "d"}) {
        AddToInputHistory(text);
    }
    EXPECT_EQ(GetInputHistoryCount(), 3);
    EXPECT_STREQ(GetInputHistoryEntry(0), "d");
    EXPECT_STREQ(GetInputHistoryEntry(2), "b");
    // "b" is already listed, so it moves up and nothing is dropped: d, c, b becomes b, d, c.
    AddToInputHistory("b");
    EXPECT_STREQ(GetInputHistoryEntry(0), "b");
    EXPECT_STREQ(GetInputHistoryEntry(1), "d");
    EXPECT_STREQ(GetInputHistoryEntry(2), "c");
}

TEST_F(CandidateListsTest, TheHistoryKeepsTheWholeText)
{
    SetInputHistoryCapacity(2);
    EXPECT_EQ(AddToInputHistory("  ab cd"), 1);
    EXPECT_STREQ(GetInputHistoryEntry(0), "  ab cd");
    EXPECT_EQ(FileText("histories.txt"), "  ab cd\n");
}

TEST_F(CandidateListsTest, ReloadSkipsBlankLinesCutsLongLinesAndDropsHistoryDuplicates)
{
    {
        // The inner block closes both streams, so their text is on disk before the reloads read
        // it.
        std::ofstream dictionary(folder.Host("userDictionary.txt"), std::ios::binary);
        dictionary << "one\n\n" << std::string(900, 'x') << "\r\ntwo\nthree\n";
        std::ofstream history(folder.Host("histories.txt"), std::ios::binary);
        history << "x y\nx\n\n  z w\nq\n";
    }
    SetUserDictionaryCapacity(2);
    ReloadUserDictionary();
    EXPECT_EQ(GetUserDictionaryCount(), 2);
    EXPECT_STREQ(GetUserDictionaryEntry(0), "one");
    // The line of 900 characters is cut to the entry size less its terminator, and its carriage
    // return is gone. It takes the second and last slot, so "two" and "three" are not loaded.
    EXPECT_EQ(std::string(GetUserDictionaryEntry(1)), std::string(kCandidateEntryBytes - 1, 'x'));

    SetInputHistoryCapacity(5);
    ReloadInputHistory();
    EXPECT_EQ(GetInputHistoryCount(), 4);
    EXPECT_STREQ(GetInputHistoryEntry(0), "x y");
    // "x" is kept next to "x y", as sharing the start of another entry does not make it a
    // duplicate.
    EXPECT_STREQ(GetInputHistoryEntry(1), "x");
    EXPECT_STREQ(GetInputHistoryEntry(2), "  z w");
    EXPECT_STREQ(GetInputHistoryEntry(3), "q");

    // Static because the settings table keeps the pointer. A reload from a folder that does not
    // exist empties the list rather than leaving the four old entries.
    static const std::string missing = resFolder + "/missing";
    SetProgramSetting("user_input_dir", missing.c_str(), 1);
    ReloadInputHistory();
    EXPECT_EQ(GetInputHistoryCount(), 0);
}

TEST_F(CandidateListsTest, RowsTooWideEndInDotsAndFit)
{
    SetUserDictionaryCapacity(3);
    AddToUserDictionary("abcdefghij"); // 80 pixels in the test font
    AddToUserDictionary("ab");
    char rows[3][kCandidateEntryBytes] = {};
    // Room 50: "abcd" (32) stays below 50 - 16, then "..".
    EXPECT_EQ(FillDictionaryRows(rows, 3, kCandidateRowMargin + 50), 2);
    EXPECT_STREQ(rows[0], "ab");
    EXPECT_STREQ(rows[1], "abcd..");
    EXPECT_EQ(DictionaryListHasMore(), 0);
    // A room of 10 pixels is less than the 16 the dots need, so no letter is kept. Only one of the
    // two entries is shown, hence more remain.
    EXPECT_EQ(FillDictionaryRows(rows, 1, kCandidateRowMargin + 10), 1);
    EXPECT_STREQ(rows[0], "..");
    EXPECT_EQ(DictionaryListHasMore(), 1);

    // Scrolling may move the top just past the last entry, where no row is filled, while going
    // back stops at 0 (2 - 5 does not turn negative).
    ScrollDictionaryList(2);
    EXPECT_EQ(GetUserDictionaryTop(), 2);
    EXPECT_EQ(FillDictionaryRows(rows, 3, 400), 0);
    ScrollDictionaryList(-5);
    EXPECT_EQ(GetUserDictionaryTop(), 0);
}

// When no file path can be built, saving reports failure but the entry stays in memory.
TEST_F(CandidateListsTest, ATooLongFolderIsRefused)
{
    static const std::string longFolder = "C:\\" + std::string(800, 'd');
    SetProgramSetting("user_input_dir", longFolder.c_str(), 1);
    AddToInputHistory("kept");
    EXPECT_FALSE(SaveInputHistory());
    EXPECT_EQ(GetInputHistoryCount(), 1);
}

TEST(CandidateListOpsTest, TheOpsTablesNameTheListOperations)
{
    EXPECT_EQ(GetUserDictionaryOps().fillRows, &FillDictionaryRows);
    EXPECT_EQ(GetInputHistoryOps().reload, &ReloadInputHistory);
    EXPECT_EQ(GetInputHistoryOps().scroll, &ScrollHistoryList);
}

} // namespace
