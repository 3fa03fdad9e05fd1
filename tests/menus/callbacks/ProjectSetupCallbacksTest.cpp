/*
 * Checks the label setup with its confirmation dialogs, the new-project dialog, and the texts and
 * selection lists of the project setup screens. The label fields are edited in a buffer loaded
 * from the store. A modified flag on that buffer decides whether cancel and commit close the
 * dialog at once or open a confirmation first. The remaining tests put values into the fake store
 * or host and compare what the getters, formatters and list builders return.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"

#include <array>
#include <string>

namespace {

using namespace callback_test;

class ProjectSetupCallbacksTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        labelDialog = &Register(MenuViewRole::LabelDialog);
        applyConfirm = &Register(MenuViewRole::LabelApplyConfirmDialog);
        abortConfirm = &Register(MenuViewRole::LabelAbortConfirmDialog);
        store.SetText(kAreaLabel, 9, "LINE-A");
        store.SetText(kAreaLabel, 1, "Company");
        store.Set(kAreaLabel, 4, 2);
        // The buffer takes its contents from the store at this moment, so the settings above have
        // to be written first. The dialog is opened last, which puts it on top of the view stack
        // that the tests inspect.
        LoadProjectLabelBuffer();
        GetMenuManager().OpenView(labelDialog);
    }
    RoleView* labelDialog = nullptr;
    RoleView* applyConfirm = nullptr;
    RoleView* abortConfirm = nullptr;
};

// Runs a text callback on a zero-filled buffer and returns what it wrote. The callback's own
// return value is ignored.
std::string ReadText(int32_t (*get)(char*))
{
    std::array<char, kCallbackTextBytes> text{};
    get(text.data());
    return text.data();
}

// Each slot stands for one label setting, and the table gives its function number by slot index.
// Slot 0 maps to function 9, which is why the "LINE-A" stored under 9 comes back as the label, and
// the fiber type reads the 2 stored under function 4.
TEST_F(ProjectSetupCallbacksTest, OpeningReadsTheElevenLabelSettingsInOrder)
{
    const int32_t expected[] = {9, 1, 0, 2, 3, 4, 7, 5, 6, 8, 19};
    for (size_t i = 0; i < kProjectLabelSlots; ++i) {
        EXPECT_EQ(GetProjectLabelFunction(static_cast<ProjectLabelSlot>(i)), expected[i]);
    }
    EXPECT_STREQ(GetProjectLabelText(ProjectLabelSlot::Label), "LINE-A");
    EXPECT_STREQ(GetProjectLabelText(ProjectLabelSlot::Company), "Company");
    EXPECT_EQ(GetProjectLabelValue(ProjectLabelSlot::FiberType), 2);
    EXPECT_FALSE(IsProjectLabelModified());
}

// A setter compares before it marks the buffer, so writing "LINE-A" or 2 again is no change.
// Cancel therefore closes the dialog without a confirmation and leaves no view open.
TEST_F(ProjectSetupCallbacksTest, SameTextLeavesTheCopyUnmodifiedAndCancelClosesAtOnce)
{
    GetProjectLabelTextAccess(ProjectLabelSlot::Label).set("LINE-A");
    GetProjectLabelValueAccess(ProjectLabelSlot::FiberType).set(2);
    EXPECT_FALSE(IsProjectLabelModified());
    CancelProjectLabels();
    EXPECT_EQ(abortConfirm->opened, 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(ProjectSetupCallbacksTest, ChangeThenCancelAsksAndItsOkClosesAndClears)
{
    GetProjectLabelTextAccess(ProjectLabelSlot::CableId).set("C-7");
    EXPECT_TRUE(IsProjectLabelModified());
    std::array<char, kCallbackTextBytes> text{};
    GetProjectLabelTextAccess(ProjectLabelSlot::CableId).get(text.data());
    EXPECT_STREQ(text.data(), "C-7");

    CancelProjectLabels();
    EXPECT_EQ(abortConfirm->opened, 1);
    EXPECT_EQ(GetMenuManager().GetTopView(), abortConfirm);
    // Closes only the top view, which is the confirmation here, and clears the modified flag. The
    // label dialog below it comes to the top again.
    CloseLabelSetup(); // the confirmation's OK
    EXPECT_FALSE(IsProjectLabelModified());
    EXPECT_EQ(GetMenuManager().GetTopView(), labelDialog);
}

// An unmodified copy has nothing to apply, so commit simply closes the dialog; that is why it is
// opened again for the second half. With a change, commit asks first and the flag stays set while
// the question is open.
TEST_F(ProjectSetupCallbacksTest, CommitAsksOnlyForAModifiedCopy)
{
    CommitProjectLabels();
    EXPECT_EQ(applyConfirm->opened, 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);

    GetMenuManager().OpenView(labelDialog);
    GetProjectLabelValueAccess(ProjectLabelSlot::CurrentDataFlag).set(1);
    CommitProjectLabels();
    EXPECT_EQ(applyConfirm->opened, 1);
    EXPECT_TRUE(IsProjectLabelModified());
}

TEST_F(ProjectSetupCallbacksTest, CountRotariesFollowTheOver100Option)
{
    struct Case {
        int32_t over100;
        int32_t start;
        int32_t count;
    };
    store.Set(kAreaMultiFiber, 30, 3);
    store.Set(kAreaMultiFiber, 31, 24);
    store.Set(kAreaMultiFiber, 58, 101);
    store.Set(kAreaMultiFiber, 57, 400);
    // Only the exact value 1 switches to functions 58 and 57, giving 101 and 400. The value 2 is
    // returned unchanged by GetOver100Fibers but still reads start and count from functions 30 and
    // 31.
    const Case cases[] = {{0, 3, 24}, {1, 101, 400}, {2, 3, 24}};
    for (const Case& c : cases) {
        store.Set(kAreaMultiFiber, 56, c.over100);
        EXPECT_EQ(GetProjectStartNo(), c.start) << c.over100;
        EXPECT_EQ(GetProjectFiberCount(), c.count) << c.over100;
        EXPECT_EQ(GetOver100Fibers(), c.over100);
    }
    EXPECT_EQ(GetStartNoMinimum(), 1);
    EXPECT_EQ(GetStartNoMaximum(), 9900);
}

TEST_F(ProjectSetupCallbacksTest, NewProjectDriveFallsBackToTheStoredMedium)
{
    store.Set(kAreaMultiFiber, 29, 1);
    // Drops a pending choice that may be left from earlier, so the stored medium 1 shows through.
    // A pending drive hides the stored one until it is cancelled, and the store itself is not
    // changed by it.
    CancelNewProject();
    EXPECT_EQ(GetProjectDrive(), 1);
    SetPendingProjectDrive(2);
    EXPECT_EQ(GetProjectDrive(), 2);
    CancelNewProject();
    EXPECT_EQ(GetProjectDrive(), 1);
}

// Does nothing when called; the test only compares its address with the completion the dialog has
// kept.
void RecordNewProjectCompletion() {}

// The last argument decides whether the view on top is noted. With 1 the label dialog ends up
// above the new dialog, although both are open; with 0 on an empty stack the new dialog itself is
// on top.
TEST_F(ProjectSetupCallbacksTest, NewProjectDialogReopensTheNotedView)
{
    RoleView& dialog = Register(MenuViewRole::NewProjectDialog);
    OpenNewProjectDialog("PRJ", RecordNewProjectCompletion, 1);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_STREQ(GetNewProjectName(), "PRJ");
    EXPECT_EQ(GetNewProjectCompletion(), &RecordNewProjectCompletion);
    // The label dialog was closed and is stacked again over the new dialog.
    EXPECT_EQ(GetMenuManager().GetTopView(), labelDialog);
    EXPECT_EQ(GetMenuManager().IsViewOpen(&dialog), 1);

    GetMenuManager().CloseAll();
    OpenNewProjectDialog("P2", nullptr, 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), &dialog);
}

TEST_F(ProjectSetupCallbacksTest, LossTestListsOfferSevenItemsAndOnlyOff)
{
    std::array<RadioItem, 7> items{};
    EXPECT_EQ(ListLossTestFirstWavelengths(items.data()), 7);
    EXPECT_EQ(ListLossTestThirdWavelengths(items.data()), 1);
    // Both lists were written into the same array, so this reads the one entry of the second list:
    // caption 2791 with value 0, the "off" choice.
    EXPECT_EQ(items[0].labelId, 2791u);
    EXPECT_EQ(items[0].value, 0);
}

TEST_F(ProjectSetupCallbacksTest, InformationLines)
{
    store.Set(kAreaMultiFiber, 31, 48);
    store.Set(kAreaMultiFiber, 32, 2);
    store.Set(kAreaAcquisition, 34, 1);
    store.Set(kAreaAcquisition, 33, 0);
    // The last argument selects the wavelength position that the template argument of
    // FormatMeasureWavelengthField reads. Code 5 at position 0 becomes "SM 1550nm" and -1 at
    // position 1 becomes "Off".
    store.Set(kAreaAcquisition, 85, 5, 0, 0);
    store.Set(kAreaAcquisition, 85, -1, 0, 1);
    store.Set(kAreaMultiFiber, 29, 1);
    store.SetText(kAreaMultiFiber, 28, "ROUTE1");
    struct Line {
        int32_t (*format)(char*);
        const char* text;
    };
    const Line lines[] = {
        {FormatFiberCountSettingField, ": 48"},
        {FormatCorePairingField, ": a-c (3)"},
        {FormatAutoSaveField, ": On"},
        {FormatEventSearchField, ": Manual"},
        {FormatMeasureWavelengthField<0>, ": SM 1550nm"},
        {FormatMeasureWavelengthField<1>, ": Off"},
        {FormatProjectNameField, ": ROUTE1"},
        {FormatProjectDriveField, ": SD Card"},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(ReadText(line.format), line.text);
    }
    // An unknown pairing code keeps the ": " prefix and adds no text, so the column stays aligned.
    // It is not shown as "Off", which belongs to code 0.
    store.Set(kAreaMultiFiber, 32, 9);
    EXPECT_EQ(ReadText(FormatCorePairingField), ": ");
    store.Set(kAreaMultiFiber, 32, 0);
    EXPECT_EQ(ReadText(FormatCorePairingField), ": Off");
}

TEST_F(ProjectSetupCallbacksTest, WavelengthCaptionsByCode)
{
    // The captions do not follow the order of the codes: 8 and 9 lie between the others with 2177
    // and 2175. Values outside 1 to 9 fall back to 2075, including 0xFFFF, which is what -1
    // becomes in 16 bits.
    const std::pair<uint16_t, uint32_t> captions[] = {{1, 2173}, {2, 2174}, {3, 2176}, {4, 2178}, {5, 2179},
                                                      {6, 2180}, {7, 2181}, {8, 2177}, {9, 2175}, {0, 2075},
                                                      {10, 2075}, {0xFFFF, 2075}};
    for (const auto& [code, caption] : captions) {
        EXPECT_EQ(GetWavelengthCaptionId(code), caption) << code;
    }
    std::array<char, 64> name{};
    FormatWavelengthName(9, name.data(), name.size());
    EXPECT_STREQ(name.data(), "SM 1240nm");
}

TEST_F(ProjectSetupCallbacksTest, WavelengthBuilderKeepsTheUnitOrderAndTheGroup)
{
    host.wavelengths = {5, 3, 1, 6, 2};
    // Each pair is a wavelength code and its group: 5, 3 and 6 are in group 1, 1 and 2 in group 2.
    // Excluding 3 and 5 also limits the list to their group, so 1 and 2 drop out and only 6 is
    // left.
    host.groups = {{5, 1}, {3, 1}, {6, 1}, {1, 2}, {2, 2}};
    std::array<RadioItem, kWavelengthItemCapacity> items{};
    uint8_t count = ListUnitWavelengths(items.data());
    EXPECT_EQ(Codes(items.data(), count), (std::vector<int32_t>{5, 3, 1, 6, 2}));
    const uint16_t excluded[] = {3, 5};
    count = ListUnitWavelengthsExcept(items.data(), excluded, 2);
    EXPECT_EQ(Codes(items.data(), count), (std::vector<int32_t>{6}));
}

} // namespace
