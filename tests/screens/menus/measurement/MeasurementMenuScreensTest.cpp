/*
 * Checks the work notice dialog and the soft key that opens it. One test changes the notification
 * setting and reads which lines are enabled; the other presses the key and watches the view stack.
 * Both work on the shared declarations, with settings and open views scoped to the test.
 */
#include "screens/menus/measurement/MeasurementMenuScreens.h"

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PopUp.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::test;

class MeasurementMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(MeasurementMenuScreensTest, WorkNoticeLinesFollowTheNotificationSwitch)
{
    const DialogDescriptor& record = *WorkNoticeDialog->GetDescriptor();
    EXPECT_EQ(record.labelId, 3636u);
    EXPECT_EQ(record.topLeft, PackPoint(280, 50));
    EXPECT_EQ(record.bottomRight, PackPoint(670, 250));
    const DialogPage& page = record.pages[0];
    ASSERT_EQ(page.controlCount, 4u);
    EXPECT_EQ(page.staticCount, 6u);
    EXPECT_EQ(page.altGuideTextId, 1059u);
    // Expected behaviour of one dialog line; the index in the table is also the control index on
    // the page.
    struct Line {
        int32_t function; // Acquisition function of the line
        bool followsSwitch;
    };
    const Line lines[] = {{64, false}, {65, true}, {66, true}, {67, true}};
    for (const int32_t notification : {0, 1}) {
        SetScreenGram(kAreaMenu, 140, notification);
        for (size_t line = 0; line < 4; ++line) {
            // The first line expects 1 in both passes. The other three expect the switch itself,
            // so with notification 0 they must be disabled.
            const int32_t expected = lines[line].followsSwitch ? notification : 1;
            EXPECT_EQ(page.controls[line]->IsEnabled() != 0, expected != 0)
                << "line " << line << " notification " << notification;
        }
    }
    auto* check = dynamic_cast<TLineCheckButton*>(page.controls[0]);
    ASSERT_NE(check, nullptr);
    // Only the first line is checked for showing its on or off state as text.
    EXPECT_EQ(check->GetShowOnOffText(), 1);
    EXPECT_NE(dynamic_cast<TPopUp*>(page.controls[3]), nullptr);
}

TEST_F(MeasurementMenuScreensTest, AdvancedMeasurementKeyOpensTheWorkNoticeDialog)
{
    GetMenuManager().OpenView(&AdvancedMeasurementKeys);
    EXPECT_EQ(AdvancedMeasurementKeys->GetCaptionId(), 3767u);
    const uint16_t bit = static_cast<uint16_t>(SoftKeyBit(1));
    // The press needs both events, the first field 0 and then 1; the dialog is looked for after
    // the second.
    AdvancedMeasurementKeys->HandleEvent(UiEvent{0, bit, 0});
    AdvancedMeasurementKeys->HandleEvent(UiEvent{1, bit, 0});
    EXPECT_EQ(GetMenuManager().IsViewOpen(&WorkNoticeDialog), 1);
    GetMenuManager().CloseTop();
    // One CloseTop is enough to remove the dialog again.
    EXPECT_EQ(GetMenuManager().IsViewOpen(&WorkNoticeDialog), 0);
}

} // namespace
