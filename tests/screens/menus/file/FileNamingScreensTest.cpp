/*
 * Checks the file naming screens by writing grams, which are stored values picked by area and
 * function number, and then asking the built widgets what they show, enable, select or send. The
 * fixture builds the screens, installs a name check and later takes it out again, so the global
 * hooks do not carry over between tests. A test fetches a dialog or key cluster, reaches a control
 * by its index and, where that control is a pop-up line, looks through it at the view it pops.
 * Writes made by the screens land in the `sets` record of the grams, while values a test puts in
 * with SetScreenGram do not.
 */
#include "screens/menus/file/FileNamingScreens.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/file/FileNamingRules.h"
#include "screens/menus/file/FileSetupCallbacks.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/rotary/RadioButton.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using namespace lumidoc::screens::test;
using NamingSet = std::tuple<int32_t, int32_t, int32_t>;

// File setup controls in focus order.
constexpr int32_t kNamingDriveLine = 1;
// The dialog holds six controls, so indexes 0 and 3 exist as well, but no test here addresses
// them.
constexpr int32_t kNamingModeLine = 2;
constexpr int32_t kNamingFolderButton = 4;
constexpr int32_t kNamingNameLine = 5;
// File name setup: items 0-9, then separator, comment, label, ID, tape type, tape no.
constexpr int32_t kNamingTapeTypeLine = 14;
// Counting on from the ten items gives separator 10, comment 11, label 12, ID 13, tape type 14 and
// tape number 15. The control at 15 is a switcher, so its popped list is reached through its
// active child.
constexpr int32_t kNamingTapeLetterLine = 15;

// File names refuse "/".
int32_t NamingTestNameCheck(const char* name)
{
    // The result is 1 for accepted and 0 for refused: "a/b" gives 0, while "site 4" and the empty
    // string give 1.
    return std::strchr(name, '/') == nullptr ? 1 : 0;
}

// Holds the set-up every naming test needs and the helpers that walk from a dialog to a control,
// its popped view and its text box.
class FileNamingScreensTest : public ::testing::Test {
protected:
    // The build comes before the radios are read, because the build installs them; reading first
    // would keep the wrong pair for TearDown.
    void SetUp() override
    {
        BuildScreenDeclarations();
        keptRadios_ = GetFileSetupRadios();
        SetFileNameCheck(NamingTestNameCheck);
    }
    void TearDown() override
    {
        // The name check is shared by the whole program, so it is cleared here to keep the "/"
        // rule out of tests that run later.
        SetFileNameCheck(nullptr);
        SetFileSetupRadios(keptRadios_.box, keptRadios_.function);
    }

    // The radios the screen declarations installed come back after a test.
    FileSetupRadios keptRadios_{};

    static TView* ControlAt(TDialogView& dialog, int32_t index) { return dialog.GetControlAt(index); }
    // IsEnabled answers with an integer, and only the exact value 1 counts as enabled.
    static bool Enabled(TDialogView& dialog, int32_t index) { return ControlAt(dialog, index)->IsEnabled() == 1; }
    // The view a dialog line pops.
    template <typename T>
    static T* PoppedAt(TDialogView& dialog, int32_t index)
    {
        // Two casts have to succeed: the control must be a pop-up line and the view behind it must
        // be a T. Either failure gives nullptr, so a test can report a wrong layout with an
        // assertion.
        auto* const line = dynamic_cast<TPopUp*>(ControlAt(dialog, index));
        return line != nullptr ? dynamic_cast<T*>(line->GetPoppedView()) : nullptr;
    }
    // Goes from the dialog line to its keyboard and on to the text box in it; a line that pops no
    // keyboard gives nullptr.
    static TTextBox* BoxAt(TDialogView& dialog, int32_t index)
    {
        auto* const keyboard = PoppedAt<TKeyboardCluster>(dialog, index);
        return keyboard != nullptr ? keyboard->GetTextBox() : nullptr;
    }
    static std::vector<std::string> ItemTexts(TTouchPoppedRotaryRB& list)
    {
        list.GetValueText(); // rebuilds a dynamic list
        std::vector<std::string> texts;
        for (int32_t index = 0; index < list.GetItemCount(); ++index) {
            const char* const text = list.GetItemText(index);
            // A std::string must not be built from a null pointer, so an item without text is
            // listed as an empty string and still keeps its place in the order.
            texts.emplace_back(text != nullptr ? text : "");
        }
        return texts;
    }
    static bool WasSet(int32_t area, int32_t function)
    {
        // Only area and function are compared. The value, third in the tuple, is ignored, so this
        // tells whether a write took place and not what was written.
        const auto& sets = ScreenGrams().sets;
        return std::any_of(sets.begin(), sets.end(),
                           [&](const NamingSet& set) { return std::get<0>(set) == area && std::get<1>(set) == function; });
    }
    // Sends two events with the same key bit, the first member 0 and then 1, and returns only the
    // answer to the second.
    static uint32_t PressKey(TView& view, int32_t key)
    {
        const uint16_t bit = static_cast<uint16_t>(SoftKeyBit(key));
        view.HandleEvent(UiEvent{0, bit, 0});
        return view.HandleEvent(UiEvent{1, bit, 0});
    }

    // Members are destroyed in reverse order, so the emptier goes first, while the gram scope
    // still exists. Keep this order when adding members.
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

// The drive, mode and name lines need menu function 74 alone, while the folder button also needs
// acquisition function 63 to be 1.
TEST_F(FileNamingScreensTest, FileSetupLinesFollowMenuFunction74AndTheFolderMode)
{
    TDialogView& dialog = FileSetupDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 6u);
    ASSERT_EQ(dialog.GetCurrentPage()->staticCount, 9u);
    struct Case {
        int32_t menu74;
        int32_t mode;
        bool lines;
        bool button;
    };
    // The first case has the folder mode on but menu function 74 off, which shows that the mode by
    // itself does not enable the button. The second has it the other way round and leaves only the
    // button disabled.
    for (const Case& c : {Case{0, 1, false, false}, Case{1, 0, true, false}, Case{1, 1, true, true}}) {
        SetScreenGram(kAreaMenu, 74, c.menu74);
        SetScreenGram(kAreaAcquisition, 63, c.mode);
        EXPECT_EQ(Enabled(dialog, kNamingDriveLine), c.lines) << c.menu74 << c.mode;
        EXPECT_EQ(Enabled(dialog, kNamingModeLine), c.lines) << c.menu74 << c.mode;
        EXPECT_EQ(Enabled(dialog, kNamingNameLine), c.lines) << c.menu74 << c.mode;
        EXPECT_EQ(Enabled(dialog, kNamingFolderButton), c.button) << c.menu74 << c.mode;
    }
}

TEST_F(FileNamingScreensTest, FileSetupTitleIsOnOrOffOnlyBesideTheDividedSetupMenus)
{
    TDialogView& dialog = FileSetupDialog.Get();
    EXPECT_EQ(dialog.GetTitleId(), 2829u);
    // A divided Setup menu (here the empty file menu) on top.
    SetFileSetupRadios(&FileIdleKeys, nullptr);
    // Registering the menu as a radio is not enough; it also has to be open before the title
    // changes from 2829 to one of the two others.
    FileIdleKeys->Open(0);
    SetScreenGram(kAreaAcquisition, 34, 1);
    EXPECT_EQ(dialog.GetTitleId(), 2074u);
    SetScreenGram(kAreaAcquisition, 34, 0);
    EXPECT_EQ(dialog.GetTitleId(), 2075u);
    // The menu is still open at this point, so the return to 2829 comes from taking the radios
    // away.
    SetFileSetupRadios(nullptr, nullptr);
    EXPECT_EQ(dialog.GetTitleId(), 2829u);
}

TEST_F(FileNamingScreensTest, ProbeFileSaveKeyWaitsForAPicture)
{
    SetScreenGram(kAreaMenu, 21, 8);
    // The update runs after the gram is written and before the child is read, so the check does
    // not depend on GetActiveChild choosing anew by itself.
    FileMenuSwitch->UpdateSelection();
    EXPECT_EQ(FileMenuSwitch->GetActiveChild(), &ProbeFileKeys);
    TControl* const save = ProbeFileKeys->GetControlList()->controls[4];
    EXPECT_EQ(save->IsEnabled(), 0) << "the fibre scope holds no picture";
    TControl* const name = ProbeFileKeys->GetControlList()->controls[3];
    EXPECT_EQ(dynamic_cast<TPopUp*>(name)->GetPoppedView(), &ProbeFileNameDialog);
}

// Menu function 21 decides which dialog stands beside the save keys: 0 and 5 give the basic one,
// while 1, 8 and 13 give the full one.
TEST_F(FileNamingScreensTest, SaveKeysShowTheShortDialogInFunctionsZeroAndFive)
{
    for (const auto& [function, dialog] : std::vector<std::pair<int32_t, TView*>>{
             {0, &FileNameBasicSetupDialog}, {5, &FileNameBasicSetupDialog}, {1, &FileNameSetupDialog},
             {8, &FileNameSetupDialog}, {13, &FileNameSetupDialog}}) {
        // The sub view is asked for again after each write, without opening the cluster, so the
        // choice has to follow the gram and not an earlier answer.
        SetScreenGram(kAreaMenu, 21, function);
        EXPECT_EQ(FileNameSaveKeys->GetSelectedSubView(), dialog) << function;
    }
}

TEST_F(FileNamingScreensTest, ItemListsOfferBlankFromTheSecondAndSendTheirOwnIndex)
{
    TDialogView& dialog = FileNameSetupDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 17u);
    // The value 2 makes the last entry read 2999; the duration label checked below depends on it.
    SetScreenGram(kAreaAcquisition, 25, 2);
    for (int32_t item = 0; item < 10; ++item) {
        auto* const list = PoppedAt<TTouchPoppedRotaryRB>(dialog, item);
        ASSERT_NE(list, nullptr) << item;
        list->GetValueText(); // rebuilds the list
        // Count and items are read after the rebuild. The first list has 24 entries starting with
        // 3030; each later one puts Blank, 3571, in front and so has 24 + 1 = 25.
        const int32_t count = list->GetItemCount();
        ASSERT_EQ(count, item == 0 ? 24 : 25) << item;
        const RadioItem* const items = list->GetDescriptor()->items;
        EXPECT_EQ(items[0].labelId, item == 0 ? 3030u : 3571u) << "ID No. or Blank first, item " << item;
        EXPECT_EQ(items[count - 1].labelId, 2999u) << "Duration, item " << item;
        const GramFunctionKey* const key = list->GetGramRequest();
        EXPECT_EQ(key->area, kAreaFile) << item;
        // The ten lists share function 57, so the index in the key is what tells one item's
        // setting from another's.
        EXPECT_EQ(key->function, 57) << item;
        // The dispatched index is the key's last word (the third is carried unread).
        EXPECT_EQ(key->secondIndex, item) << item;
    }
}

TEST_F(FileNamingScreensTest, TapeLineFollowsTheTapeType)
{
    TDialogView& dialog = FileNameSetupDialog.Get();
    auto* const tape = dynamic_cast<TSwitcher*>(ControlAt(dialog, kNamingTapeLetterLine));
    ASSERT_NE(tape, nullptr);
    SetScreenGram(kAreaFile, 32, 0);
    EXPECT_EQ(tape->GetActiveChild()->IsEnabled(), 0) << "type Off";
    SetScreenGram(kAreaFile, 32, 2);
    // The active child is fetched again after the type changes, because the switcher may now hand
    // out a different control from the one seen with type 0.
    TControl* const line = tape->GetActiveChild();
    EXPECT_EQ(line->IsEnabled(), 1);
    auto* const letters = dynamic_cast<TTouchPoppedRotaryRB*>(dynamic_cast<TPopUp*>(line)->GetPoppedView());
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(ItemTexts(*letters), (std::vector<std::string>{"a", "b", "c"}));
    // Function 31 holds the chosen position counted from 0, so 1 selects "b", the second of the
    // three letters.
    SetScreenGram(kAreaFile, 31, 1);
    EXPECT_STREQ(letters->GetValueText(), "b");
    // The type list sends function 32, the same number that was written above to steer the tape
    // line.
    auto* const type = PoppedAt<TTouchPoppedRotaryRB>(dialog, kNamingTapeTypeLine);
    EXPECT_EQ(type->GetGramRequest()->function, 32);
}

// CheckText answers 1 to accept and 0 to refuse. A refusal also posts a message number through
// menu function 2 and leaves the comment gram, function 28, unwritten.
TEST_F(FileNamingScreensTest, CommentsAreCheckedBeforeTheyAreStored)
{
    TDialogView& dialog = CommentSetupDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 10u);
    for (int32_t comment = 0; comment < 10; ++comment) {
        TTextBox* const box = BoxAt(dialog, comment);
        ASSERT_NE(box, nullptr) << comment;
        EXPECT_EQ(box->GetDescriptor()->capacity, kCommentTextBytes) << comment;
        EXPECT_EQ(box->CheckText(""), 1) << "an empty comment is accepted";
    }
    TTextBox* const box = BoxAt(dialog, 4);
    EXPECT_EQ(box->CheckText("a/b"), 0);
    // The whole record is compared, so the single entry also proves that the ten empty comments
    // accepted before it wrote nothing.
    EXPECT_EQ(ScreenGrams().sets, (std::vector<NamingSet>{{kAreaMenu, 2, kMsgInvalidCharactersNote}}));
    EXPECT_FALSE(WasSet(kAreaFile, 28)) << "the old comment stays";
    // A refusal leaves no lasting state in the box: the same box accepts a valid text right
    // afterwards.
    EXPECT_EQ(box->CheckText("site 4"), 1);
}

TEST_F(FileNamingScreensTest, LabelTextsAreCheckedExceptTheLabelItself)
{
    TDialogView& dialog = LabelSetupDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 10u);
    // Rows 5 and 9 are missing here because they pop lists instead of keyboards; they are checked
    // after the loop.
    for (int32_t row : {0, 1, 2, 3, 4, 6, 7, 8}) {
        TTextBox* const box = BoxAt(dialog, row);
        ASSERT_NE(box, nullptr) << row;
        EXPECT_EQ(box->GetDescriptor()->capacity, kLabelTextBytes) << row;
        // Row 0 is the label itself and takes "/"; the seven other text rows refuse it.
        EXPECT_EQ(box->CheckText("a/b"), row == 0 ? 1 : 0) << row;
    }
    EXPECT_EQ(PoppedAt<TTouchPoppedRotaryRB>(dialog, 5)->GetItemCount(), 7);
    EXPECT_EQ(PoppedAt<TTouchPoppedRotaryRB>(dialog, 9)->GetItemCount(), 4);
}

TEST_F(FileNamingScreensTest, QuickLabelBoxesHoldThirtySixCharactersAndAreChecked)
{
    TDialogView& dialog = LabelQuickSetupDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 8u);
    // Rows 3 and 7 are left out of the text box checks. The vertical position grows by 32 from 36,
    // so row 0 sits at 36 and row 6 at 36 + 32 * 6 = 228.
    for (int32_t row : {0, 1, 2, 4, 5, 6}) {
        TTextBox* const box = BoxAt(dialog, row);
        ASSERT_NE(box, nullptr) << row;
        EXPECT_EQ(box->GetDescriptor()->capacity, kLabelTextBytes) << row;
        // Each refusal adds a message to the record, so it is emptied for every row; otherwise the
        // comparison with exactly one entry would fail from the second row on.
        ScreenGrams().sets.clear();
        EXPECT_EQ(box->CheckText("a/b"), 0) << row;
        EXPECT_EQ(ScreenGrams().sets, (std::vector<NamingSet>{{kAreaMenu, 2, kMsgInvalidCharactersNote}})) << row;
        // The dialog lays its rows out one under the other.
        EXPECT_EQ(PointY(dynamic_cast<TPopUp*>(ControlAt(dialog, row))->GetDescriptor()->common.topLeft),
                  36 + 32 * row)
            << row;
    }
    // The six keyboard roles must have consecutive values for this sum to work. Roles 0 to 2 match
    // rows 0 to 2, and roles 3 to 5 match rows 4 to 6, because row 3 has no keyboard role.
    for (int32_t role = 0; role < 6; ++role) {
        const auto keyboardRole = static_cast<MenuViewRole>(static_cast<int32_t>(MenuViewRole::LabelKeyboard1) + role);
        EXPECT_EQ(GetMenuView(keyboardRole), PoppedAt<TKeyboardCluster>(dialog, role < 3 ? role : role + 1)) << role;
    }
    EXPECT_EQ(GetMenuView(MenuViewRole::LabelMenu), &LabelDefaultKeys);
    EXPECT_EQ(LabelDefaultKeys->GetSelectedSubView(), &LabelQuickSetupDialog);
}

TEST_F(FileNamingScreensTest, ReportSetupBindsTheSectionsInRowOrder)
{
    TDialogView& dialog = TraceReportSetupDialog.Get();
    ASSERT_EQ(dialog.GetCurrentPage()->controlCount, 12u);
    // The position in this list is the row, and the function numbers are not in rising order: row
    // 2 uses 63, while row 4 uses 72.
    const std::vector<int32_t> functions = {77, 70, 63, 71, 72, 73, 74, 75, 65, 64, 76};
    for (int32_t row = 0; row < 11; ++row) {
        TView* control = ControlAt(dialog, row);
        // A pop-up line does not carry the request itself, so the check moves on to the view it
        // pops; other controls are asked directly.
        if (auto* const line = dynamic_cast<TPopUp*>(control)) {
            control = line->GetPoppedView();
        }
        EXPECT_EQ(control->GetGramRequest()->area, kAreaFile) << row;
        EXPECT_EQ(control->GetGramRequest()->function, functions[static_cast<size_t>(row)]) << row;
    }
    EXPECT_EQ(ItemTexts(*PoppedAt<TTouchPoppedRotaryRB>(dialog, 2)),
              (std::vector<std::string>{"Off", "Manual", "Auto"}));
    EXPECT_EQ(PoppedAt<TView>(dialog, 11), &FileNameSetupDialog);
}

// Function 72 belongs to row 4 of the report setup. When it is 0, rows 5 and 7 are disabled while
// row 6 between them stays enabled.
TEST_F(FileNamingScreensTest, TraceOffDisablesMarkerAndOverviewKeepingTheirValues)
{
    TDialogView& dialog = TraceReportSetupDialog.Get();
    SetScreenGram(kAreaFile, 72, 1);
    EXPECT_TRUE(Enabled(dialog, 5));
    EXPECT_TRUE(Enabled(dialog, 7));
    SetScreenGram(kAreaFile, 72, 0);
    EXPECT_FALSE(Enabled(dialog, 5));
    EXPECT_FALSE(Enabled(dialog, 7));
    EXPECT_TRUE(Enabled(dialog, 6));
    // Disabling a row must not write to its gram, or the user's choice would be lost when the
    // trace is turned on again.
    EXPECT_TRUE(ScreenGrams().sets.empty());
}

TEST_F(FileNamingScreensTest, ReportActionSetupKeyOpensTheReportSetup)
{
    SetScreenGram(kAreaFile, 23, 13);
    FileMenuKeys->Open(0);
    // The selector picks the key page for the value 13 written above, so it runs before the press;
    // key 4 is looked up on the current page.
    FileMenuKeys->RunListSelector();
    PressKey(FileMenuKeys.Get(), 4);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&TraceReportSetupDialog), 1);
}

} // namespace
