/*
 * Checks the upgrade state that the file task reports into and the menu task draws from. Reports
 * of a name or of progress replace the stored values, and the format functions turn the latest
 * ones into two lines of text. A progress report also marks the upgrade as running, and opening
 * the confirm dialog takes that back. This state is global and outlives a test, and the last test
 * uses it from two threads at once.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/FirmwareUpgradeCallbacks.h"
#include "menus/engine/UpdateProgressView.h"
#include "platform/status/DisplayFlags.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using callback_test::CallbackTest;

class FirmwareUpgradeCallbacksTest : public CallbackTest {
protected:
    void TearDown() override
    {
        // The order matters: beginning an upgrade empties the name but leaves the progress at 1 %,
        // and opening the dialog then sets it to 0 % and not running. The base TearDown comes last
        // so that it also closes the dialog opened here.
        BeginFirmwareUpgrade();
        OpenUpgradeConfirm();
        MenuRefreshRequest.store(0);
        CallbackTest::TearDown();
    }
    static std::string Text(int32_t (*callback)(char*)) { return callback_test::CallbackText(callback); }
};

TEST_F(FirmwareUpgradeCallbacksTest, ProgressLineShowsPercentAndBar)
{
    struct Case {
        int32_t done;
        int32_t total;
        const char* text;
    };
    // The bar has ten places and rounds up, so 1 % already shows one mark and 35 % shows four. The
    // row with two thousand million checks that forming the percentage does not overflow 32 bits.
    const Case cases[] = {
        {35, 100, "   35 %   >>>>------"},
        {0, 100, "    0 %   ----------"},
        {1, 100, "    1 %   >---------"},
        {100, 100, "  100 %   >>>>>>>>>>"},
        // A total of 0 or less is 0 %; the percentage stays within 0 to 100.
        {5, 0, "    0 %   ----------"},
        {5, -3, "    0 %   ----------"},
        {250, 100, "  100 %   >>>>>>>>>>"},
        {-7, 100, "    0 %   ----------"},
        {2000000000, 2000000000, "  100 %   >>>>>>>>>>"},
    };
    for (const Case& c : cases) {
        OnUpgradeProgress(c.done, c.total);
        EXPECT_EQ(Text(FormatUpgradeProgress), c.text) << c.done << "/" << c.total;
    }
}

TEST_F(FirmwareUpgradeCallbacksTest, ExecuteStartsTheVersionUpWithAnEmptyName)
{
    // An old name is set first to show that executing clears it. Otherwise the version line would
    // show it until the file task reports the new one.
    OnUpgradeFileName("OLD.BIN");
    OpenUpgradeConfirm();
    ExecuteUpgrade();
    EXPECT_EQ(IsUpgradeRunning(), 0) << "the file task has not advanced the progress yet";
    EXPECT_EQ(Text(FormatUpgradeProgress), "    1 %   >---------");
    char name[8] = "x";
    CopyUpgradeFileName(name, sizeof name);
    EXPECT_STREQ(name, "");
    // Executing only posts this one request to the file area.
    EXPECT_EQ(store.PostedTo(kAreaFile), (std::vector<std::pair<int32_t, int32_t>>{{53, 1}}));
}

TEST_F(FirmwareUpgradeCallbacksTest, PageFollowsTheStartedFlag)
{
    auto& dialog = Register(MenuViewRole::UpgradeDialog);
    OpenUpgradeConfirm();
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_EQ(IsUpgradeRunning(), 0);
    // Cleared so that the 1 read below can only come from the progress report, which asks for a
    // redraw.
    MenuRefreshRequest.store(0);
    OnUpgradeProgress(3, 10);
    EXPECT_EQ(IsUpgradeRunning(), 1);
    EXPECT_EQ(MenuRefreshRequest.load(), 1);
    // Execute of the system menu again starts over on page 0 with no count.
    OpenUpgradeConfirm();
    EXPECT_EQ(IsUpgradeRunning(), 0);
    EXPECT_EQ(Text(FormatUpgradeProgress), "    0 %   ----------");
}

TEST_F(FirmwareUpgradeCallbacksTest, VersionLineShowsTheCutName)
{
    OnUpgradeFileName("KM5510_V120.QVX");
    EXPECT_EQ(Text(FormatUpgradeVersion), "FW Ver. : KM5510_V120.QVX");
    // The name is longer than the limit, so it is cut to the limit rather than refused. A null
    // name counts as empty.
    const std::string longName(40, 'N');
    OnUpgradeFileName(longName.c_str());
    EXPECT_EQ(Text(FormatUpgradeVersion), "FW Ver. : " + std::string(kUpgradeNameLimit, 'N'));
    OnUpgradeFileName(nullptr);
    EXPECT_EQ(Text(FormatUpgradeVersion), "FW Ver. : ");
}

TEST_F(FirmwareUpgradeCallbacksTest, FileTaskNoticesFeedTheState)
{
    // These notices are a second way into the same state: 50 of 200 is 25 %, which rounds up to
    // three marks.
    OnUpdateMessage("UPDATE.QVX");
    OnUpdateProgress(50, 200);
    EXPECT_EQ(Text(FormatUpgradeVersion), "FW Ver. : UPDATE.QVX");
    EXPECT_EQ(Text(FormatUpgradeProgress), "   25 %   >>>-------");
    EXPECT_EQ(IsUpgradeRunning(), 1);
    BeginFirmwareUpgrade();
    EXPECT_EQ(Text(FormatUpgradeVersion), "FW Ver. : ");
    EXPECT_EQ(Text(FormatUpgradeProgress), "    1 %   >---------");
}

// The file task reports while the menu task draws: every line read is one
// the reports could give.
TEST_F(FirmwareUpgradeCallbacksTest, ReportsFromAnotherTaskReadWhole)
{
    // The two names differ in length and letters, so a read that caught half of an update would
    // match neither. One is set before the thread starts, because an empty name would fail the
    // check too.
    const std::string first(kUpgradeNameLimit, 'A');
    const std::string second = "B.QVX";
    OnUpgradeFileName(first.c_str());
    std::atomic<bool> stop{false};
    std::thread fileTask([&] {
        for (int32_t k = 0; !stop.load(); k = (k + 1) % 101) {
            OnUpgradeFileName(k % 2 == 0 ? first.c_str() : second.c_str());
            OnUpgradeProgress(k, 100);
        }
    });
    for (int round = 0; round < 2000; ++round) {
        const std::string version = Text(FormatUpgradeVersion);
        EXPECT_TRUE(version == "FW Ver. : " + first || version == "FW Ver. : " + second) << version;
        const std::string progress = Text(FormatUpgradeProgress);
        // The percentage is padded to a fixed width and the bar has ten places, so a whole line
        // has 20 characters at any progress.
        EXPECT_EQ(progress.size(), 20u);
        IsUpgradeRunning();
    }
    // The thread uses the test's locals by reference and must have ended before they are
    // destroyed.
    stop.store(true);
    fileTask.join();
}

} // namespace
