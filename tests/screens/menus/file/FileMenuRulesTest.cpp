/*
 * Checks the decision rules behind the file menu: which page and menu to show, which actions and
 * file types to offer, which names to accept and how names are displayed. Most tests set gram
 * values, call a rule and compare its return value, then inspect the recorded writes where the
 * rule has side effects. ScreenGramScope provides the grams for each test. Page selection also
 * depends on the preceding call, so the order of calls matters there.
 */
#include "screens/menus/file/FileMenuRules.h"

#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using namespace lumidoc::screens::test;
using FileMenuSet = std::tuple<int32_t, int32_t, int32_t>;

TEST(FileMenuRulesTest, PageOfEveryAction)
{
    const ScreenGramScope grams;
    // Indexed by action, and not monotonic: action 7 maps to page 9, while action 8 maps to page
    // 7.
    const int32_t pages[] = {0, 2, 3, 4, 5, 6, 12, 9, 7, 8, 10, 13, 14, 1, 11};
    for (int32_t action = 0; action < 15; ++action) {
        // Action 10 is replaced by 0 because selecting its page also writes grams, which the next
        // test covers. The plain mapping below is still checked for 10.
        SetScreenGram(kAreaFile, 23, action == 10 ? 0 : action);
        EXPECT_EQ(SelectFileMenuPage(), action == 10 ? 0 : pages[action]) << action;
        EXPECT_EQ(FileMenuPageOfAction(action), pages[action]) << action;
    }
}

TEST(FileMenuRulesTest, SwitchingToFilePrintSetsTypeAndDriveFirst)
{
    const ScreenGramScope grams;
    // The rule compares with the page chosen by the previous call, so this first selection gives a
    // known start whatever ran earlier.
    SetScreenGram(kAreaFile, 23, 2);
    SelectFileMenuPage();
    SetScreenGram(kAreaFile, 23, 3);
    EXPECT_EQ(SelectFileMenuPage(), 4);
    EXPECT_TRUE(ScreenGrams().sets.empty());
    SetScreenGram(kAreaFile, 23, 10);
    EXPECT_EQ(SelectFileMenuPage(), 10);
    // The vector compares order as well as content: gram 25 must be written before gram 38.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<FileMenuSet>{{kAreaFile, 25, 1}, {kAreaFile, 38, 0}}));
    EXPECT_EQ(SelectFileMenuPage(), 10); // redrawn on the same page: nothing more
    EXPECT_EQ(ScreenGrams().sets.size(), 2u);
}

TEST(FileMenuRulesTest, BusyWhileStatusBit2Or54)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // Each bit is cleared before the next one is set, which shows that either bit alone makes the
    // file busy.
    for (const uint32_t bit : {2u, 54u}) {
        EXPECT_EQ(IsFileBusy(), 0);
        status.SetBit(bit);
        EXPECT_EQ(IsFileBusy(), 1) << bit;
        status.ClearBit(bit);
    }
    EXPECT_EQ(IsFileBusy(), 0);
}

// Runs a list builder and copies its result into strings, so that lists compare by text and not by
// pointer. Only the first count items are read, since the array starts out uninitialised.
std::vector<std::pair<std::string, int32_t>> FileMenuItems(int32_t (*build)(RadioItem*, int32_t))
{
    RadioItem items[kFileMenuMaxItems];
    const int32_t count = build(items, kFileMenuMaxItems);
    std::vector<std::pair<std::string, int32_t>> out;
    for (int32_t index = 0; index < count; ++index) {
        out.emplace_back(items[index].text, items[index].value);
    }
    return out;
}

TEST(FileMenuRulesTest, ActionAndTypeListsFollowTheInstrumentFunction)
{
    const ScreenGramScope grams;
    SetScreenGram(kAreaMenu, 21, 7);
    const auto project = FileMenuItems(BuildFileActionItems);
    ASSERT_GE(project.size(), 2u);
    EXPECT_EQ(project[0], (std::pair<std::string, int32_t>{"Save", 11}));
    EXPECT_EQ(project[1], (std::pair<std::string, int32_t>{"Load", 12}));
    EXPECT_EQ(FileMenuItems(BuildSaveFileTypeItems), (std::vector<std::pair<std::string, int32_t>>{{"*.MPZ", 17}}));
    EXPECT_EQ(FileMenuItems(BuildLoadFileTypeItems), (std::vector<std::pair<std::string, int32_t>>{{"*.MPJ", 12}}));
    SetScreenGram(kAreaMenu, 21, 13);
    EXPECT_EQ(FileMenuItems(BuildFileActionItems).size(), 13u);
    // The value 2 in menu gram 29 removes one entry, taking the list from 13 to 12.
    SetScreenGram(kAreaMenu, 29, 2);
    EXPECT_EQ(FileMenuItems(BuildFileActionItems).size(), 12u); // no Load
    SetScreenGram(kAreaAcquisition, 96, 1);
    EXPECT_EQ(FileMenuItems(BuildSaveFileTypeItems), (std::vector<std::pair<std::string, int32_t>>{{"*.FGM", 21}}))
        << "the multi-trace event map offers its own type alone";
    // Function 3 has no action list of its own, so the builder returns 0 items; the screen test
    // shows what the list does then.
    SetScreenGram(kAreaMenu, 21, 3);
    EXPECT_TRUE(FileMenuItems(BuildFileActionItems).empty());
    EXPECT_EQ(IsSaveTypeSelectable(), 0);
    SetScreenGram(kAreaMenu, 21, 8);
    EXPECT_EQ(IsSaveTypeSelectable(), 1);
}

TEST(FileMenuRulesTest, NameChecksSend608And725)
{
    const ScreenGramScope grams;
    // The check returns 1 when strpbrk finds no forbidden character, so it accepts an empty
    // string. The rejection of an empty new name therefore comes from ValidateNewFileName itself.
    SetFileNameCheck([](const char* name) -> int32_t { return std::strpbrk(name, "\\/:;*?\"<>|%.,") == nullptr; });
    EXPECT_EQ(ValidateNewFileName(""), kMsgInvalidFileName);
    EXPECT_EQ(ValidateNewFileName("a:b"), kMsgInvalidCharactersNote);
    EXPECT_EQ(ValidateNewFileName("TRACE01"), 0);
    // A name part may be empty, unlike a whole new name.
    EXPECT_EQ(ValidateNamePart(""), 0);
    EXPECT_EQ(ValidateNamePart("x?"), kMsgInvalidCharactersNote);
    // Three rejections give three writes: the empty name sends 608, then "a:b" and "x?" send 725
    // each. Accepted names send nothing.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<FileMenuSet>{{kAreaMenu, 2, 608}, {kAreaMenu, 2, 725},
                                                             {kAreaMenu, 2, 725}}));
    // The check is installed globally, so it is taken out again before other tests run.
    SetFileNameCheck(nullptr);
}

TEST(FileMenuRulesTest, RenameBufferCutsANameAt511Characters)
{
    const ScreenGramScope grams;
    LoadRenameText("SHORT.SOR");
    EXPECT_STREQ(GetRenameText(), "SHORT.SOR");
    // The longest name that is kept whole, with one byte of the buffer left for the terminator.
    const std::string fits(kRenameTextSize - 1, 'a');
    LoadRenameText(fits.c_str());
    EXPECT_EQ(std::string(GetRenameText()), fits);
    LoadRenameText(std::string(600, 'b').c_str());
    EXPECT_EQ(std::string(GetRenameText()), std::string(511, 'b'));
    // Cutting a name is silent: no message gram is written even for the 600 character input.
    EXPECT_TRUE(ScreenGrams().sets.empty());
    // Null empties the buffer, so the 511 characters loaded before do not linger.
    LoadRenameText(nullptr);
    EXPECT_STREQ(GetRenameText(), "");
}

TEST(FileMenuRulesTest, OverwriteNameForms)
{
    // The rows with number 12 show it padded to four digits, and the fifth value adds a letter: 2
    // gives "0012b.BMP", 0 gives "0012.BMP". In the rows with "TRACE", the sixth value picks the
    // suffix, 19 for " | .BMP" and 20 for " | .JPG". The first row yields an empty text although
    // both names are given.
    const struct {
        OverwriteNameInputs inputs;
        const char* expected;
    } cases[] = {
        {{14, 1, 0, 0, 0, 1, "SCOPE", "TRACE.SOR"}, ""},
        {{0, 8, 0, 0, 0, 1, "SCOPE.BMP", "TRACE.SOR"}, "SCOPE.BMP"},
        {{0, 7, 3, 12, 2, 1, nullptr, nullptr}, "0012b.BMP"},
        {{0, 7, 3, 12, 0, 1, nullptr, nullptr}, "0012.BMP"},
        {{0, 1, 0, 0, 0, 19, nullptr, "TRACE"}, "TRACE | .BMP"},
        {{0, 1, 0, 0, 0, 20, nullptr, "TRACE"}, "TRACE | .JPG"},
        {{0, 7, 2, 12, 0, 1, nullptr, "PLAIN.SOR"}, "PLAIN.SOR"},
    };
    for (const auto& c : cases) {
        char text[512];
        FormatOverwriteFileName(c.inputs, text, sizeof text);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST(FileMenuRulesTest, FileAndTopMenuSwitches)
{
    const ScreenGramScope grams;
    EXPECT_EQ(SelectFileMenu(), 0);
    SetScreenGram(kAreaMenu, 21, 7);
    // Function 7 alone keeps menu 0; it takes multi-fiber gram 13 as well to reach menu 1.
    EXPECT_EQ(SelectFileMenu(), 0);
    SetScreenGram(kAreaMultiFiber, 13, 1);
    EXPECT_EQ(SelectFileMenu(), 1);
    SetScreenGram(kAreaMenu, 21, 8);
    // Gram 13 is still 1 here, so function 8 leads to menu 2 regardless of it.
    EXPECT_EQ(SelectFileMenu(), 2);
    EXPECT_EQ(SelectTopMenu(), 0);
    SetScreenGram(kAreaSystem, 6, 1);
    EXPECT_EQ(SelectTopMenu(), 1);
}

} // namespace
