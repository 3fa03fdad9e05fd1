/*
 * Checks the code line the main error dialog builds for a number, and how an ErrorScreen fills its
 * page, statics and descriptors. The second test builds the screen once with the extra box and
 * once without, because that flag decides whether a fourth static is listed.
 */
#include "widgets/dialogs/ErrorScreen.h"

#include "widgets/dialogs/ErrorDialogView.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorScreenTest, TheMainDialogNamesSeveritiesByItsOwnRule)
{
    // The pairs sit on both sides of the borders: 49 is still Information, 50 to 99 is Warning,
    // and 100 upwards is Error, even at 950 and 1000.
    struct Case {
        uint32_t code;
        const char* line;
    };
    // The main dialog's rule overrides the critical range and 51 to 99.
    const Case cases[] = {{12, "Information(Code:12)"}, {49, "Information(Code:49)"}, {50, "Warning(Code:50)"},
                          {99, "Warning(Code:99)"},     {100, "Error(Code:100)"},     {500, "Error(Code:500)"},
                          {950, "Error(Code:950)"},     {1000, "Error(Code:1000)"}};
    TErrorDialogView& dialog = GetMainErrorDialog();
    for (const Case& c : cases) {
        dialog.SetErrorCode(c.code);
        EXPECT_STREQ(dialog.GetCodeText(), c.line) << c.code;
    }
}

TEST(ErrorScreenTest, TheScreenListsItsPartsInTheDialogsOrder)
{
    ErrorScreen withExtra(WidgetRect{150, 275, 650, 525}, true);
    EXPECT_EQ(withExtra.page.staticCount, 4u);
    EXPECT_EQ(withExtra.statics[0], &withExtra.codeBox);
    EXPECT_EQ(withExtra.statics[2], &withExtra.message);
    EXPECT_EQ(withExtra.statics[3], &withExtra.extraBox);
    EXPECT_EQ(withExtra.codeDescriptor.capacity, 40u);
    EXPECT_EQ(withExtra.detailDescriptor.capacity, 512u);
    EXPECT_EQ(withExtra.extraDescriptor.capacity, 256u);
    EXPECT_EQ(withExtra.descriptor.eventMask, 0x3FFFu);
    EXPECT_EQ(withExtra.messageDescriptor.messageId, 2042u);
    ErrorScreen twoLines(WidgetRect{0, 350, 500, 600}, false);
    EXPECT_EQ(twoLines.page.staticCount, 3u);
    // The unused slot must be null, matching the count of 3.
    EXPECT_EQ(twoLines.statics[3], nullptr);
    WidgetRect screen{};
    // The window's origin is added: top 350 + 30 = 380, left 0 + 40 = 40.
    ASSERT_EQ(twoLines.window.ToScreenRect(WidgetRect{40, 30, 280, 60}, &screen), 1);
    EXPECT_EQ(screen.left, 40);
    EXPECT_EQ(screen.top, 380);
}

} // namespace
