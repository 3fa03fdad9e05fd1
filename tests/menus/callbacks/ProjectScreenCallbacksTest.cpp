/*
 * Checks the texts, limits and radio lists of the project setup screens and the posts sent by the
 * label, preset and schedule keys. Inputs are seeded in the settings store, except for the drive
 * chosen in the new-project dialog and the marker selection, which the callbacks keep themselves.
 * Those two outlive a test, so TearDown cancels the dialog and resets the selection.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/PresetScheduleCallbacks.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using callback_test::CallbackTest;
using callback_test::CallbackText;
using Posted = std::vector<std::pair<int32_t, int32_t>>;

class ProjectScreenCallbacksTest : public CallbackTest {
protected:
    void TearDown() override
    {
        CancelNewProject();
        SetPresetMarkerSelection(0);
        CallbackTest::TearDown();
    }
};

// The two spans meet at 100: it is the maximum normally and the minimum once MultiFiber 56 is set.
TEST_F(ProjectScreenCallbacksTest, FibreCountSpansFollowTheOver100Mode)
{
    EXPECT_EQ(GetFiberCountMinimum(), 1);
    EXPECT_EQ(GetFiberCountMaximum(), 100);
    store.Set(kAreaMultiFiber, 56, 1);
    EXPECT_EQ(GetFiberCountMinimum(), 100);
    EXPECT_EQ(GetFiberCountMaximum(), 2000);
}

TEST_F(ProjectScreenCallbacksTest, FolderLinesDependOnTheMedium)
{
    store.SetText(kAreaMultiFiber, 28, "PRJ");
    store.Set(kAreaMultiFiber, 29, 0);
    EXPECT_EQ(CallbackText(FormatProjectSaveFolderLine), ": /MPJ/PRJ");
    EXPECT_EQ(CallbackText(FormatProjectDestinationLine), ": /MPJ");
    // The medium chosen in the new-project dialog wins over MultiFiber 29.
    SetPendingProjectDrive(1);
    // Medium 1 has no MPJ folder in its path, so the save line starts at the root and the
    // destination line shows nothing after the colon.
    EXPECT_EQ(CallbackText(FormatProjectSaveFolderLine), ": /PRJ");
    EXPECT_EQ(CallbackText(FormatProjectDestinationLine), ": ");
    EXPECT_EQ(CallbackText(FormatProjectMediumLine), ": SD Card");
}

TEST_F(ProjectScreenCallbacksTest, WavelengthRadioEndsWithAll)
{
    std::array<RadioItem, 8> items{};
    // The function gets no array size, so the caller must provide enough room. With no wavelengths
    // set up, the count of 1 is the closing entry alone.
    ASSERT_EQ(ListProjectWavelengthsWithAll(items.data()), 1);
    EXPECT_EQ(items[0].labelId, 2798u);
    EXPECT_EQ(items[0].value, 4);
}

TEST_F(ProjectScreenCallbacksTest, LabelCommitSendsTheCopyInItsOrderThenAppliesToAllFibres)
{
    LoadProjectLabelBuffer();
    ApplyProjectLabels();
    std::vector<int32_t> order;
    for (const auto& set : store.sets) {
        // Label posts are kept as their function number and others as a negative code, so one list
        // shows the order across areas: -1655 is area 16, function 55, and must come last.
        order.push_back(set.area == kAreaLabel ? set.function : -set.area * 100 - set.function);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{9, 1, 0, 2, 3, 4, 7, 5, 6, 8, 19, -1655}));
    store.sets.clear();
    // Editing a single line posts its text at once under function 9, without the apply step that
    // ends the full commit.
    SetProjectLabelLine("ROUTE A");
    ASSERT_EQ(store.sets.size(), 1u);
    EXPECT_EQ(store.sets[0].function, 9);
    EXPECT_EQ(store.sets[0].text, "ROUTE A");
}

TEST_F(ProjectScreenCallbacksTest, PresetLinesShowDashesAndTheFifthMarkerInModeOne)
{
    // A stored -1 stands for a marker without a position and is printed as twelve dashes.
    for (int32_t index : {0, 2, 3, 4, 5}) {
        store.Set(kAreaAnalysis, 169, -1, index);
    }
    store.Set(kAreaMenu, 28, 1);
    EXPECT_EQ(CallbackText(FormatFirstMarkerPreset), "n  :  ------------\nE  :  ------------\nf  :  ------------\n"
                                                     "F  :  ------------\nN  :  ------------");
    // Outside mode 1 the same data gives four lines with other labels; the fifth line is gone.
    store.Set(kAreaMenu, 28, 0);
    EXPECT_EQ(CallbackText(FormatFirstMarkerPreset),
              "@@20033@@ :  ------------\n@@20035@@ :  ------------\n@@20037@@ :  ------------\nY2 :  ------------");
}

TEST_F(ProjectScreenCallbacksTest, PresetButtonsAndScheduleKeysPostTheirRequests)
{
    SetPresetMarkerSelection(1);
    PresetSecondButton();
    SetPresetMarkerSelection(5);
    PresetFirstButton();
    // The two buttons use different functions: the second button with selection 1 posts 167, the
    // first button with selection 5 posts 168.
    EXPECT_EQ(store.PostedTo(kAreaAnalysis), (Posted{{167, 1}, {168, 0}}));
    SelectSchedulePoint0();
    SelectSchedulePoint1();
    SelectSchedulePoint2();
    SelectSchedulePoint3();
    DeleteSchedulePoint();
    ResetScheduleDefault();
    EXPECT_EQ(store.PostedTo(kAreaSchedule), (Posted{{58, 0}, {58, 1}, {58, 2}, {58, 3}, {59, 0}, {57, 0}}));
}

} // namespace
