/*
 * Drives the project setup, label, information and analysis dialogs and the loss test's project
 * menus through their own controls, callbacks and typed digits. It then checks the parameters
 * written, the rows left enabled and the view on top of the menu manager. ProjectScreensTest
 * builds the screens, clears the pending flag and registers the screen texts;
 * ProjectAnalysisSetupTest adds the alert that asks before a measuring condition is changed. The
 * menu manager, the project state and the text registry are shared by the whole process, so what a
 * test leaves there must be undone or set again for the next.
 */
#include "screens/menus/project/ProjectScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ProjectSettingGate.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/ModeEntryActions.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/UiFrameObjects.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "support/screens/menus/ToolScreensTestSupport.h"
#include "support/widgets/AlertViewKept.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/NumKeyTextBox.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/rotary/RadioButton.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

// Controls of the project setup page, in focus order.
enum SetupControl : int32_t { Name, Drive, StartNo, FiberCount, Over100, TapeNo, Units, Naming, LabelSetup };
// The label dialog's Commit and Cancel follow its eleven rows.
constexpr int32_t kLabelCommit = 11;
constexpr int32_t kLabelCancel = 12;

class ProjectScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        // The flag lives in process-wide state and would otherwise carry over from an earlier test
        // that marked the project.
        GetProjectMenuState().ProjectSettingsPending.store(0);
        // Text boxes resolve their ids through this registry. Without the table, the information
        // dialog would have no strings such as "Off" to compare.
        lumidoc::messages::GetMessageTextRegistry().SetRange(0, lumidoc::messages::kScreenTextFirstId,
                                                             lumidoc::messages::kScreenTextCount,
                                                             lumidoc::messages::GetScreenTextTable(1));
    }
    // The registry outlives the fixture, so the range is emptied again.
    void TearDown() override { lumidoc::messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr); }

    // Looks at page 0 only; the analysis fixture has its own accessor that also takes a page.
    static TView* Control(TDialogView& dialog, int32_t index)
    {
        return dialog.GetDescriptor()->pages[0].controls[index];
    }
    // Digs the number editor out of a pop-up field of the project setup page. It returns a
    // reference and so cannot report a missing editor; it records the failure and aborts the whole
    // test program instead of going on with a null pointer.
    static TTouchPoppedDeltaRotaryRB& EditorOf(int32_t index)
    {
        auto* field = dynamic_cast<TPopUp*>(Control(ProjectSetupDialog.Get(), index));
        auto* editor = field != nullptr ? dynamic_cast<TTouchPoppedDeltaRotaryRB*>(field->GetDescriptor()->views[0])
                                        : nullptr;
        if (editor == nullptr) {
            ADD_FAILURE() << "no editor at " << index;
            std::abort();
        }
        return *editor;
    }
    // The text a display box of a dialog shows at its place.
    static std::string BoxText(TDialogView& dialog, int16_t left, int16_t top)
    {
        // Boxes are found by their exact top-left corner among the first page's statics, so moving
        // a box in the layout means changing the coordinates in the tests too.
        const DialogPage& page = dialog.GetDescriptor()->pages[0];
        for (uint32_t item = 0; item < page.staticCount; ++item) {
            auto* box = dynamic_cast<TTextBox*>(page.statics[item]);
            if (box != nullptr && box->GetDescriptor()->topLeft == PackPoint(left, top)) {
                // Makes the box fetch its text again, so the result reflects the parameters set
                // just before.
                box->ReloadText();
                return box->GetValueText();
            }
        }
        // A text no box is expected to show, so a wrong position appears as a readable mismatch.
        return "<none>";
    }
    static bool AnyAcquisitionRequest()
    {
        return std::any_of(Grams().sets.begin(), Grams().sets.end(),
                           [](const SetupGramSet& set) { return set.area == kAreaAcquisition; });
    }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    // Declared last and therefore destroyed first, while the parameter scope and the callback host
    // still exist.
    ScreenStackEmptier emptier;
};

TEST_F(ProjectScreensTest, FiberCountAcceptsUpTo100OrUpTo2000WithTheOver100Option)
{
    struct Case {
        int32_t over100;
        int32_t typed;
        int32_t function; // the count the value lands in, 0 when refused
    };
    // 100 is accepted in both modes but lands in different parameters: 31 without the option, 57
    // with it. With the option the range is 100 to 2000, so 99 and 2001 are refused; without it
    // 101 is refused.
    const Case cases[] = {{0, 100, 31}, {0, 1, 31},    {0, 101, 0},   {1, 100, 57},
                          {1, 2000, 57}, {1, 2001, 0}, {1, 99, 0}};
    for (const Case& c : cases) {
        // Drops the previous case's writes. It comes before the SetGram calls because they set up
        // the values for this case.
        Grams() = {};
        SetGram(kAreaMultiFiber, 56, c.over100);
        // Seeds the count that the chosen mode uses, so the editor starts from 10 in either case.
        SetGram(kAreaMultiFiber, c.over100 != 0 ? 57 : 31, 10);
        const std::string text = std::to_string(c.typed);
        std::vector<int16_t> keys;
        for (const char digit : text) {
            // The editor takes digits as the numbers 0 to 9, not as characters: 100 is typed as 1,
            // 0, 0.
            keys.push_back(static_cast<int16_t>(digit - '0'));
        }
        TypeIntoEditor(EditorOf(FiberCount), keys);
        if (c.function != 0) {
            EXPECT_TRUE(WasSet(kAreaMultiFiber, c.function, c.typed)) << c.over100 << " " << c.typed;
        } else {
            // A refused value must reach neither count, so both parameters are checked.
            EXPECT_FALSE(AnySetOf(kAreaMultiFiber, 31) || AnySetOf(kAreaMultiFiber, 57))
                << c.over100 << " " << c.typed;
        }
        // Takes the top view off again, so each case begins with the same menu stack.
        GetMenuManager().CloseTop();
    }
}

TEST_F(ProjectScreensTest, TapeNoAndUnitsFollowTheOver100OptionAndTheTapeType)
{
    struct Case {
        int32_t over100;
        int32_t tapeType;
        bool fixedByProject;
        bool tapeNo;
        bool units;
    };
    // The tape number is open only with the over-100 option off, and the units only with tape type
    // 0; case {1, 7} closes both. A project that fixes its conditions closes both as well,
    // whatever the option and type, together with the fibre count.
    const Case cases[] = {{0, 0, false, true, true},   {1, 0, false, false, true}, {0, 3, false, true, false},
                          {1, 7, false, false, false}, {0, 0, true, false, false}};
    for (const Case& c : cases) {
        SetGram(kAreaMultiFiber, 56, c.over100);
        SetGram(kAreaMultiFiber, 32, c.tapeType);
        // The menu parameter and the host's flag are switched together, so that both describe the
        // same kind of project.
        SetGram(kAreaMenu, 21, c.fixedByProject ? 7 : 1);
        host.fiberNumberSuffix = c.fixedByProject;
        TDialogView& dialog = ProjectSetupDialog.Get();
        EXPECT_EQ(Control(dialog, TapeNo)->IsEnabled() != 0, c.tapeNo) << c.over100 << " " << c.tapeType;
        EXPECT_EQ(Control(dialog, Units)->IsEnabled() != 0, c.units) << c.over100 << " " << c.tapeType;
        EXPECT_EQ(Control(dialog, FiberCount)->IsEnabled() != 0, !c.fixedByProject);
        EXPECT_TRUE(Control(dialog, Name)->IsEnabled() != 0) << "the name stays editable";
    }
}

TEST_F(ProjectScreensTest, InformationShowsOffForAWavelengthSlotThatIsOff)
{
    SetGram(kAreaAcquisition, 85, 5, 0);
    // The last argument is the wavelength slot. 0xFFFF marks slot 1 as off, while slot 0 holds
    // code 5, shown as SM 1550nm.
    SetGram(kAreaAcquisition, 85, 0xFFFF, 1);
    SetGram(kAreaMultiFiber, 31, 24);
    TDialogView& dialog = ProjectInformationDialog.Get();
    EXPECT_EQ(BoxText(dialog, 160, 238), ": SM 1550nm");
    EXPECT_EQ(BoxText(dialog, 160, 271), ": Off");
    EXPECT_EQ(BoxText(dialog, 425, 271), ": 24");
}

TEST_F(ProjectScreensTest, LabelCancelWithoutChangeClosesTheDialogAndSendsNothingElse)
{
    // The setup dialog is opened first so that the label dialog has a view beneath it to return
    // to.
    ProjectSetupDialog->Open(0);
    Control(ProjectSetupDialog.Get(), LabelSetup)->Execute();
    ASSERT_EQ(GetMenuManager().GetTopView(), &ProjectLabelDialog);
    // Forgets only the writes made while opening and keeps the parameter values, so whatever is
    // recorded from here on comes from the closing steps.
    Grams().sets.clear();

    Control(ProjectLabelDialog.Get(), kLabelCancel)->Execute();
    EXPECT_EQ(GetMenuManager().GetTopView(), &ProjectSetupDialog);
    EXPECT_FALSE(AnyAcquisitionRequest()) << "closing must not start a measurement";
    EXPECT_EQ(GetMenuManager().IsViewOpen(&LabelAbortConfirmDialog), 0);

    // Commit without a change closes it alike.
    Control(ProjectSetupDialog.Get(), LabelSetup)->Execute();
    Control(ProjectLabelDialog.Get(), kLabelCommit)->Execute();
    EXPECT_EQ(GetMenuManager().GetTopView(), &ProjectSetupDialog);
    // Nothing was cleared since the first Cancel, so this covers that Cancel, the reopening and
    // the Commit together.
    EXPECT_TRUE(Grams().sets.empty());
}

TEST_F(ProjectScreensTest, LabelCancelAfterAChangeAsksAndItsOkClosesBoth)
{
    ProjectSetupDialog->Open(0);
    Control(ProjectSetupDialog.Get(), LabelSetup)->Execute();
    // Changes the company text through the label access, without its editor. This is enough for
    // Cancel to see a difference and ask.
    GetProjectLabelTextAccess(ProjectLabelSlot::Company).set("NEW");
    Control(ProjectLabelDialog.Get(), kLabelCancel)->Execute();
    ASSERT_EQ(GetMenuManager().GetTopView(), &LabelAbortConfirmDialog);

    // Control 0 is the OK key. One press has to close the question and the label dialog under it,
    // which leaves the setup on top.
    Control(LabelAbortConfirmDialog.Get(), 0)->Execute();
    EXPECT_EQ(GetMenuManager().GetTopView(), &ProjectSetupDialog);
    EXPECT_FALSE(AnySetOf(kAreaLabel, 1)) << "abandoned";
}

TEST_F(ProjectScreensTest, TakingOverTheSettingsClosesTheNewProjectDialogAndNamesTheProject)
{
    ProjectSetupDialog->Open(0);
    OpenNewProjectDialog("P2", nullptr, 0);
    ASSERT_EQ(GetMenuManager().GetTopView(), &NewProjectDialog);
    // Control 1 takes over the current settings. The name passed when the dialog was opened must
    // then be written as the project name.
    Control(NewProjectDialog.Get(), 1)->Execute();
    EXPECT_EQ(GetMenuManager().IsViewOpen(&NewProjectDialog), 0);
    EXPECT_EQ(Grams().texts[std::make_tuple(kAreaMultiFiber, 28, 0)], "P2");
}

TEST_F(ProjectScreensTest, SetupKeysShowTheChosenScreenAndLeavingAsksAboutOver100Alone)
{
    struct Case {
        uint16_t screen;
        uint8_t view;
    };
    // Screens 0 and 1 share view 1, while 2 and 3 have views of their own. Screen 100 selects view
    // 0 and is the one that must not write menu parameter 25.
    for (const Case c : {Case{100, 0}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        Grams() = {};
        SetSetupScreen(c.screen);
        EXPECT_EQ(GetSetupScreen(), c.screen);
        EXPECT_EQ(SelectProjectSetupDialog(), c.view);
        EXPECT_EQ(AnySetOf(kAreaMenu, 25), c.screen != 100) << c.screen;
    }

    SetGram(kAreaMultiFiber, 56, 1);
    // Now there are two reasons to ask on leaving: the over-100 option and the pending settings.
    // Only the create question may appear, and the label question must stay closed.
    GetProjectMenuState().ProjectSettingsPending.store(1);
    // The escape callback is called directly with the cluster as its argument, so the keys need
    // not be open.
    SetupScreenKeys->GetEscapeCallback()(&SetupScreenKeys.Get());
    EXPECT_EQ(GetMenuManager().GetTopView(), &ProjectCreateConfirmDialog);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&LabelAbortConfirmDialog), 0);
}

TEST_F(ProjectScreensTest, CancellingTheOver100SummaryAsksAndItsCancelReturnsToTheSetup)
{
    SetupScreenKeys->Open(0);
    // Remembered rather than named, so the test does not depend on which view Open leaves on top.
    const TView* setup = GetMenuManager().GetTopView();
    ProjectCreateConfirmDialog->Open(0);
    // Control 1 is Cancel in both dialogs. The first press leads to the discard question, the
    // second returns to the setup without writing parameter 23.
    Control(ProjectCreateConfirmDialog.Get(), 1)->Execute();
    ASSERT_EQ(GetMenuManager().GetTopView(), &ProjectDiscardConfirmDialog);

    Control(ProjectDiscardConfirmDialog.Get(), 1)->Execute();
    EXPECT_EQ(GetMenuManager().GetTopView(), setup);
    EXPECT_FALSE(AnySetOf(kAreaMultiFiber, 23)) << "the project stays uncreated";
}

// ---- the project's measurement and analysis conditions ----

class ProjectAnalysisSetupTest : public ProjectScreensTest {
protected:
    // The base fixture must run first, since it builds the screens whose alert role is then
    // registered here.
    void SetUp() override
    {
        ProjectScreensTest::SetUp();
        alert = &GetUiFrameObjects().deleteAllAlert;
        // The project's setters look the alert up by its role, so it has to be registered before a
        // change can ask.
        RegisterMenuView(MenuViewRole::DeleteAllResultsAlert, alert);
    }
    void TearDown() override
    {
        // A question left open is answered "no", so that the change it holds
        // is not applied by the next test's answer.
        if (Asked()) {
            alert->Close();
        }
        // Answer 1 is "no". It is given even when no question is open, and before the base fixture
        // takes its own setup down.
        AnswerProjectSettingChange(1);
        ProjectScreensTest::TearDown();
    }
    static TView* Own(int32_t page, int32_t index)
    {
        return ProjectAnalysisSetupDialog->GetDescriptor()->pages[page].controls[index];
    }
    // Returns the radio list inside a pop-up field of the given page. As with EditorOf, a missing
    // list is recorded and ends the test program, because a reference cannot be null.
    static TRadioButton& ListOf(int32_t page, int32_t index)
    {
        auto* field = dynamic_cast<TPopUp*>(Own(page, index));
        auto* list = field != nullptr ? dynamic_cast<TRadioButton*>(field->GetDescriptor()->views[0]) : nullptr;
        if (list == nullptr) {
            ADD_FAILURE() << "no list at " << index;
            std::abort();
        }
        return *list;
    }
    // Reads the menu manager's open views, so it turns false once the alert is closed by any path.
    bool Asked() const { return GetMenuManager().IsViewOpen(alert) != 0; }

    TView* alert = nullptr;

private:
    // The project's questions take the shared delete-all alert.
    AlertViewKept keptAlert_{GetUiFrameObjects().deleteAllAlert};
};

TEST_F(ProjectAnalysisSetupTest, PageFollowsTheSetupScreenAndTheModuleType)
{
    struct Case {
        uint16_t screen;
        int32_t moduleType;
        uint8_t page;
    };
    // The module type picks a pair of pages and the screen picks one of the pair: type 13 gives 0
    // or 1, type 12 gives 2 or 3, and types 0 and 14 both give 4 or 5. Screen 100 behaves like
    // screen 0 for type 13.
    const Case cases[] = {{0, 13, 0}, {0, 12, 2}, {0, 0, 4}, {1, 13, 1}, {1, 12, 3}, {1, 14, 5}, {100, 13, 0}};
    const DialogDescriptor& record = *ProjectAnalysisSetupDialog->GetDescriptor();
    ASSERT_NE(record.pageSelector, nullptr);
    // 0x60006 holds 6 in each half, and the cases reach six pages, 0 to 5.
    EXPECT_EQ(record.pageWord, 0x60006u);
    for (const Case& c : cases) {
        SetSetupScreen(c.screen);
        SetGram(kAreaCalibrateOTDR, 2, c.moduleType);
        EXPECT_EQ(record.pageSelector(), c.page) << c.screen << " " << c.moduleType;
    }
}

TEST_F(ProjectAnalysisSetupTest, TheValueAlreadySetWritesAndAsksNothing)
{
    host.individualSettings = true; // every other change asks
    SetGram(kAreaAcquisition, 21, 4);
    TRadioButton& pulse = ListOf(0, 3); // two wavelengths, then range, pulse width
    // Parameter 21 is already 4, so storing 4 must end before the point where a question could be
    // raised.
    pulse.StoreValue(4);
    EXPECT_TRUE(Grams().sets.empty());
    EXPECT_FALSE(Asked());

    // A different value raises the question and is held back until it is answered. The question
    // stays open here and TearDown answers it with "no".
    pulse.StoreValue(5);
    EXPECT_TRUE(Asked());
    EXPECT_FALSE(AnySetOf(kAreaAcquisition, 21)) << "nothing before the answer";
}

TEST_F(ProjectAnalysisSetupTest, WithoutMeasurementsAChangeAppliesAtOnceAndMarksTheProject)
{
    // The host keeps its default flags here, so there is nothing to ask about and the setter
    // writes straight away.
    ListOf(0, 3).StoreValue(5);
    EXPECT_FALSE(Asked());
    EXPECT_TRUE(WasSet(kAreaAcquisition, 21, 5));
    EXPECT_TRUE(WasSet(kAreaMultiFiber, 25, 0));
    // This is the same flag that marks a project as having pending settings when the setup is
    // left.
    EXPECT_EQ(GetProjectMenuState().ProjectSettingsPending.load(), 1);
}

TEST_F(ProjectAnalysisSetupTest, AnalysisDefaultLeavesTheReturnLossThresholdAt40dB)
{
    const DialogPage& page = ProjectAnalysisSetupDialog->GetDescriptor()->pages[1];
    // The default button is the page's last control. Addressing it through the count keeps this
    // valid when rows are added before it.
    page.controls[page.controlCount - 1]->Execute();
    EXPECT_TRUE(WasSet(kAreaAnalysis, 0, 0));
    EXPECT_TRUE(WasSet(kAreaAnalysis, 41, 1000));
    // The threshold is stored in thousandths of a dB, so 40 dB is 40000. The check below rules out
    // the unscaled 40.
    EXPECT_TRUE(WasSet(kAreaAnalysis, 42, 40000));
    EXPECT_FALSE(WasSet(kAreaAnalysis, 42, 40));
}

TEST_F(ProjectAnalysisSetupTest, FixedConditionsGreyOwnRowsWhileSharedRowsAreTheDetailRows)
{
    SetGram(kAreaMenu, 21, 7);
    host.fiberNumberSuffix = true;
    const DialogPage& own = ProjectAnalysisSetupDialog->GetDescriptor()->pages[0];
    const DialogPage& detail = DetailAnalysisSetupDialog->GetDescriptor()->pages[0];
    ASSERT_EQ(own.controlCount, detail.controlCount);
    // Compares the pointers: both pages must use the very same array of statics, not two equal
    // ones.
    EXPECT_EQ(own.statics, detail.statics);
    // Fiber-In-Use Alarm, Connection Check and Event Search follow the
    // wavelengths and eight condition rows.
    for (uint32_t index = 0; index < own.controlCount; ++index) {
        // Two wavelengths at 0 and 1 and eight condition rows at 2 to 9 put the three shared rows
        // at 10, 11 and 12.
        const bool shared = index >= 10 && index <= 12;
        // Shared means the same control object in both dialogs, so a change to one of these rows
        // affects the detail dialog as well.
        EXPECT_EQ(own.controls[index] == detail.controls[index], shared) << index;
        if (!shared) {
            EXPECT_EQ(own.controls[index]->IsEnabled(), 0) << index;
        }
    }
}

// ---- the multi-core loss test's project screens ----

using lumidoc::screens::test::ShownKey;
using lumidoc::screens::test::ToolKeyLabel;

constexpr uint32_t kLossTestStartText = 4985;

TEST_F(ProjectScreensTest, NewProjectMenuGreysCompleteWithoutNameOrWavelength)
{
    struct Case {
        const char* name;
        int32_t first;
        int32_t second;
        int32_t third;
        bool complete;
    };
    // A name and at least one wavelength are needed; 0 means a wavelength is not chosen. The last
    // case shows that the third wavelength alone is enough.
    const Case cases[] = {{"", 3, 5, 0, false}, {"P1", 0, 0, 0, false}, {"P1", 3, 0, 0, true},
                          {"P1", 0, 0, 6, true}};
    for (const Case& c : cases) {
        SetGramTextValue(kAreaMultiFiberLossTest, 1, c.name);
        SetGram(kAreaMultiFiberLossTest, 5, c.first);
        SetGram(kAreaMultiFiberLossTest, 6, c.second);
        SetGram(kAreaMultiFiberLossTest, 7, c.third);
        EXPECT_EQ(ShownKey(LossTestNewProjectKeys.Get(), 1)->IsEnabled() != 0, c.complete) << c.name << c.first;
    }
}

TEST_F(ProjectScreensTest, SecondWavelengthOffersThePartnerOfTheFirstAndOff)
{
    auto* field = dynamic_cast<TPopUp*>(LossTestProjectSetupDialog->GetDescriptor()->pages[0].controls[5]);
    ASSERT_NE(field, nullptr);
    auto* list = dynamic_cast<TRadioButton*>(field->GetDescriptor()->views[0]);
    ASSERT_NE(list, nullptr);
    // Sets the first wavelength and returns the codes that the second one's list then offers, in
    // display order.
    const auto offered = [list](int32_t first) {
        SetGram(kAreaMultiFiberLossTest, 5, first);
        RadioButtonDescriptor& record = *list->GetDescriptor();
        // The number of items depends on the first wavelength, so it has to be refreshed before
        // GetItemCount is used as the loop's limit.
        RefreshRadioItemCount(record);
        std::vector<int32_t> codes;
        for (uint8_t item = 0; item < record.GetItemCount(); ++item) {
            codes.push_back(record.items[item].value);
        }
        return codes;
    };
    // Code 0 is OFF and must always come last. 1310 nm (3) is paired with 1550 nm (5), whereas
    // 1625 nm (6) has no partner and leaves OFF alone.
    EXPECT_EQ(offered(3), (std::vector<int32_t>{5, 0})) << "SM 1310nm: SM 1550nm and OFF";
    EXPECT_EQ(offered(6), (std::vector<int32_t>{0})) << "SM 1625nm: OFF only";
}

TEST_F(ProjectScreensTest, EightCoreTapesLimitTheTapeCountTo10To12)
{
    // Type 7 is the eight-core tape. 100 fibres hold 12 whole tapes of eight, which is where the
    // upper limit comes from.
    SetGram(kAreaPowerMeter, 58, 7);
    SetGram(kAreaPowerMeter, 57, 10);
    auto* count = dynamic_cast<TSwitcher*>(LossTestProjectSetupDialog->GetDescriptor()->pages[0].controls[3]);
    ASSERT_NE(count, nullptr);
    count->UpdateSelection();
    auto* field = dynamic_cast<TPopUp*>(count->GetActiveChild());
    ASSERT_NE(field, nullptr);
    auto* editor = dynamic_cast<TTouchPoppedDeltaRotaryRB*>(field->GetDescriptor()->views[0]);
    ASSERT_NE(editor, nullptr);
    const DeltaRangeRecord& range = *editor->GetRange();
    // The limits come from functions that are asked when needed, so they follow the tape type.
    // Both pointers must be there before they are called.
    ASSERT_NE(range.minValueSource, nullptr);
    ASSERT_NE(range.maxValueSource, nullptr);
    EXPECT_EQ(range.minValueSource(), 10);
    EXPECT_EQ(range.maxValueSource(), 12);
}

TEST_F(ProjectScreensTest, InStateThreeASlaveShowsStartGreyedAndAMasterLive)
{
    SetGram(kAreaMultiFiberLossTest, 22, 3);
    SetGram(kAreaMultiFiberLossTest, 24, 1);
    // 0 is the master and 1 the slave. The state set above stays the same for both, so the role
    // alone decides whether Start is live.
    for (const int32_t slave : {0, 1}) {
        SetGram(kAreaMultiFiberLossTest, 8, slave);
        TControl* start = ShownKey(LossTestMeasurementKeys.Get(), 3);
        // The label must be the same in both roles: a slave sees Start greyed, not a missing or
        // different key.
        EXPECT_EQ(ToolKeyLabel(start), kLossTestStartText) << slave;
        EXPECT_EQ(start->IsEnabled() != 0, slave == 0) << slave;
    }
}

TEST_F(ProjectScreensTest, AFileLoadEndingOnTheProjectMenuLeavesTheMeasurementMenu)
{
    // Installs the function that RunLossTestMenuSwitch calls later. It goes in before the loss
    // test is opened.
    SetLossTestMenuSwitch(ExecuteFunction22_2AndSwitchMenu);
    OpenMultiCoreLossTest();
    ASSERT_EQ(GetMenuManager().GetTopView(), &LossTestProjectKeys);
    // Running the switch must replace the project menu: the measurement keys come to the top and
    // the project keys leave the stack instead of staying beneath them.
    EXPECT_TRUE(RunLossTestMenuSwitch());
    EXPECT_EQ(GetMenuManager().GetTopView(), &LossTestMeasurementKeys);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&LossTestProjectKeys), 0);
    // The hook is kept outside the fixture, so it is taken out again for the tests that follow.
    SetLossTestMenuSwitch(nullptr);
}

} // namespace
