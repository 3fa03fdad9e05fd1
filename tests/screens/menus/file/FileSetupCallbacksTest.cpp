/*
 * Tests the callbacks behind the file setup screens directly, without building any screens: values
 * go into a fake store, and the lists, captions and enable answers are read back. The shared
 * radios are cleared before each test and restored after it, because the caption depends on them.
 */
#include "screens/menus/file/FileSetupCallbacks.h"

#include "support/menus/callbacks/CallbackTestSupport.h"

#include "support/menus/engine/MenuEngineTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

class FileSetupCallbacksTest : public callback_test::CallbackTest {
protected:
    // Each test starts without radios; those a screen build installed come
    // back after it.
    void SetUp() override
    {
        CallbackTest::SetUp();
        SetFileSetupRadios(nullptr, nullptr);
    }
    void TearDown() override
    {
        SetFileSetupRadios(keptRadios_.box, keptRadios_.function);
        CallbackTest::TearDown();
    }
    // This initializer runs when the fixture is constructed, before SetUp clears the radios, so it
    // holds the pair that was installed earlier.
    const FileSetupRadios keptRadios_ = GetFileSetupRadios();
    static std::string Caption(uint16_t comment)
    {
        // The buffer starts zeroed, so a formatter that writes nothing yields an empty string.
        std::array<char, kFileCommentCaptionBytes> text{};
        FormatFileCommentCaption(comment, text.data(), text.size());
        return text.data();
    }
    std::array<RadioItem, kFileNameElementCount> items{};
    // Views the tests open on the menu manager: members, so they still live
    // when TearDown erases what was closed.
    menu_engine_test::FakeView box;
    menu_engine_test::FakeView other;
};

TEST_F(FileSetupCallbacksTest, ElementListsHoldBlankOnlyAfterTheFirstElement)
{
    const std::vector<int32_t> rest = {2, 1, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 17};
    ASSERT_EQ(ListFirstFileNameElements(items.data()), 24);
    EXPECT_EQ(Codes(items.data(), 24), rest);
    EXPECT_EQ(items[0].labelId, 3030u);
    // The last label follows acquisition function 25: 2757 here, and 2999 once it is set to 2
    // below.
    EXPECT_EQ(items[23].labelId, 2757u) << "\"Times\" outside the duration averaging";

    store.Set(kAreaAcquisition, 25, 2);
    ASSERT_EQ(ListFileNameElements(items.data()), 25);
    std::vector<int32_t> withBlank = {0};
    withBlank.insert(withBlank.end(), rest.begin(), rest.end());
    EXPECT_EQ(Codes(items.data(), 25), withBlank);
    EXPECT_EQ(items[0].labelId, 3571u);
    EXPECT_EQ(items[24].labelId, 2999u);
    // Comment entries carry a caption text instead of an id.
    EXPECT_EQ(items[3].labelId, 0u);
    // Blank moves each entry down by one, so code 18 is at index 3 and code 27 at index 12, giving
    // comments 1 and 10.
    EXPECT_STREQ(items[3].text, "Comment 1");
    EXPECT_STREQ(items[12].text, "Comment 10");
}

// Comments are numbered from 1 but stored from 0, so comment 10 is read from index 9. An unset
// comment gets a plain caption, and numbers outside 1 to 10, here 0 and 11, give an empty one.
TEST_F(FileSetupCallbacksTest, CommentCaptionsCutTheTextAtTenBytes)
{
    store.SetText(kAreaFile, 28, "ABCDEFGHIJKL");
    store.SetText(kAreaFile, 28, "SHORT", 0, 9);
    EXPECT_EQ(Caption(1), "COM1 : ABCDEFGHIJ");
    EXPECT_EQ(Caption(10), "COM10 : SHORT");
    EXPECT_EQ(Caption(2), "Comment 2");
    EXPECT_EQ(Caption(0), "");
    EXPECT_EQ(Caption(11), "");
}

TEST_F(FileSetupCallbacksTest, TraceInformationShowsTheLoadedFileName)
{
    store.SetText(kAreaDisplay, 33, "TRACE01.SOR");
    EXPECT_EQ(callback_test::CallbackText(FormatTraceFileInformation),
              "FileName       : TRACE01.SOR\nMeasured Date  : ");
}

// The answer is 2 while no registered radio is active; otherwise it is the auto save value itself,
// 1 or 0. Opening an unrelated view leaves it at 2.
TEST_F(FileSetupCallbacksTest, CaptionFollowsAutoSaveWhileAFileSetupRadioIsActive)
{
    SetFileSetupRadios(&box, nullptr);
    store.Set(kAreaAcquisition, 34, 1);
    EXPECT_EQ(SelectFileSetupCaption(), 2) << "nothing active";
    GetMenuManager().OpenView(&other);
    EXPECT_EQ(SelectFileSetupCaption(), 2);
    GetMenuManager().OpenView(&box);
    EXPECT_EQ(SelectFileSetupCaption(), 1);
    store.Set(kAreaAcquisition, 34, 0);
    EXPECT_EQ(SelectFileSetupCaption(), 0);
    GetMenuManager().CloseAll();
}

// Menu function 74 also enables the button with 3, while 2 in acquisition function 63 does not.
TEST_F(FileSetupCallbacksTest, ExtraButtonNeedsMenu74AndAcquisition63)
{
    const struct {
        int32_t menu, acquisition, enabled;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 2, 0}, {3, 1, 1}};
    for (const auto& item : cases) {
        store.Set(kAreaMenu, 74, item.menu);
        store.Set(kAreaAcquisition, 63, item.acquisition);
        EXPECT_EQ(IsFileSetupExtraEnabled(), item.enabled) << item.menu << "/" << item.acquisition;
    }
}

} // namespace
