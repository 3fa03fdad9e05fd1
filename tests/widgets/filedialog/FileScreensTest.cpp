/*
 * Exercises the file screens' choices (permission, filter, sort order, date format) against a real
 * accessor that works on temporary host folders. The fixture installs a handler that answers the
 * screens' parameter queries from globals, and a post hook that records each message they send.
 * Tests set those globals, call a screen function, then look at its result, the recorded posts,
 * the accessor settings or the number of listings. Both hooks and the dialog tables are
 * process-wide, so the fixture clears them again after each test.
 */
#include "widgets/filedialog/FileScreens.h"

#include "platform/messages/MessageIds.h"
#include "support/fileio/accessor/AccessorTestSupport.h"
#include "params/GramAreaId.h"
#include "platform/os/Os.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileDialogTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using namespace lumidoc::fileaccess::test;

// The handler, the hook and the listing callback have no access to the fixture, so they share
// their state with the tests through these globals.
int32_t gFileScreensDrive = 0;
int32_t gFileScreensDateFormat = 0;
int32_t gFileScreensListings = 0;
std::vector<int32_t> gFileScreensPosted;

// Answers only two queries with test values, function 37 of the file area and function 51 of the
// menu area. Every other request reads 0, so a test has to set just the global it depends on.
int32_t FileScreensTestHandler(GramFunctionRequest& request)
{
    if (request.area == kAreaFile && request.Function16() == 37) {
        request.SetValue16(static_cast<uint16_t>(gFileScreensDrive));
    } else if (request.area == kAreaMenu && request.Function16() == 51) {
        request.SetValue16(static_cast<uint16_t>(gFileScreensDateFormat));
    } else {
        request.SetValue16(0);
    }
    return 0;
}

int32_t FileScreensTestPost(GramFunctionRequest& request)
{
    // Packs a post into one decimal number, which lets a test compare a plain list: area 1,
    // function 2, value 5 becomes 102005. The parts stay readable only while functions are below
    // 100 and values below 1000.
    gFileScreensPosted.push_back(request.area * 100000 + request.Function16() * 1000 +
                                 static_cast<int32_t>(request.GetValue16()));
    return 0;
}

class FileScreensTest : public AccessorTest {
protected:
    void SetUp() override
    {
        gFileScreensPosted.clear();
        gFileScreensListings = 0;
        SetGramHandler(FileScreensTestHandler);
        SetPostHook(FileScreensTestPost);
        // The tables are reset before they are filled, so no rows from an earlier test remain
        // beyond the counts set below.
        ResetFileDialogTables();
        FileDialogTables& tables = GetFileDialogTables();
        tables.media[0] = GetMediaTable()[0];
        tables.media[1] = GetMediaTable()[1];
        // Has to match the number of slots filled above, as mediaCount is stored apart from the
        // array.
        tables.mediaCount = 2;
        SetFileTypeFilterEntry(tables.filters[0], "NoSelect", "*.*");
        SetFileTypeFilterEntry(tables.filters[1], "SOR", "*.SOR");
        tables.filterCount = 2;
        // Without medium and path-part rows the listing holds just the files, so tests can compare
        // its names directly.
        set.settings.showMedia = 0;
        set.settings.showPathParts = 0;
        set.settings.listingCallback = [](const char*) { ++gFileScreensListings; };
    }
    void TearDown() override
    {
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
        ResetFileDialogTables();
    }

    TestAccessorSet<> set;
    FileScreenChoices choices{};
};

// The same call is repeated while one condition changes at a time: it passes while the card folder
// exists, then fails with exactly one post once the folder is gone.
TEST_F(FileScreensTest, MissingMediumRefusesWithMessage646)
{
    MakeHostFolder(HostSd("DCIM"));
    // The listing puts the proxy on the card's path, which the check later compares with the drive
    // answered by the handler.
    ASSERT_EQ(set.proxy.ListDirectory(Sd("DCIM").c_str()), kAccessorOk);
    gFileScreensDrive = 1;
    EXPECT_EQ(CheckFileScreenPermission(set.proxy, 37, 5), 1);
    EXPECT_TRUE(gFileScreensPosted.empty());
    std::filesystem::remove_all(HostSd());
    EXPECT_EQ(CheckFileScreenPermission(set.proxy, 37, 5), 0);
    EXPECT_EQ(gFileScreensPosted, std::vector<int32_t>{kAreaMenu * 100000 + 2 * 1000 + kMsgMediumNotRecognized});
    // Moving and closing are always allowed; another drive's path is not checked.
    EXPECT_EQ(CheckFileScreenPermission(set.proxy, 37, 0), 1);
    EXPECT_EQ(CheckFileScreenPermission(set.proxy, 37, 13), 1);
    gFileScreensDrive = 0;
    EXPECT_EQ(CheckFileScreenPermission(set.proxy, 37, 5), 1);
}

TEST_F(FileScreensTest, FilterChoiceListsOnceAndNoSelectClears)
{
    WriteHostFile(HostInternal("A.SOR"), "a");
    WriteHostFile(HostInternal("B.TXT"), "b");
    ASSERT_EQ(set.proxy.ListDirectory(Internal().c_str()), kAccessorOk);
    // The listing above may already have counted, so the counter restarts here to cover the filter
    // changes alone.
    gFileScreensListings = 0;
    ChangeFileDialogFilter(choices, set.proxy, "SOR");
    ChangeFileDialogFilter(choices, set.proxy, "SOR");
    // Two calls with the same filter give one listing, because a repeated choice is ignored.
    EXPECT_EQ(gFileScreensListings, 1);
    EXPECT_EQ(EntryNames(set.proxy), std::vector<std::string>{"A.SOR"});
    ChangeFileDialogFilter(choices, set.proxy, "NoSelect");
    EXPECT_EQ(gFileScreensListings, 2);
    EXPECT_EQ(set.settings.nameFilter[0], '\0');
    EXPECT_EQ(EntryNames(set.proxy).size(), 2u);
}

// Choices come in pairs per key, the even one with order 0 and the odd one with order 1. The keys
// do not follow the choice numbers: choices 2 and 3 use key 2, while 4 and 5 use key 1.
TEST_F(FileScreensTest, SortChoiceSortsByKeyAndOrder)
{
    const struct {
        int32_t choice;
        int32_t key;
        int32_t order;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 2, 0}, {3, 2, 1}, {4, 1, 0}, {5, 1, 1}};
    for (const auto& c : cases) {
        SetFileSortChoice(choices, set.proxy, GetFileSortChoices()[c.choice]);
        EXPECT_EQ(set.settings.sortKey, c.key) << c.choice;
        EXPECT_EQ(set.settings.sortOrder, c.order) << c.choice;
    }
    // The key is changed behind the screen's back. Applying choice 5 afresh would set it to 1, so
    // the remaining 0 shows that a repeated choice writes nothing.
    set.settings.sortKey = 0;
    SetFileSortChoice(choices, set.proxy, GetFileSortChoices()[5]); // unchanged: nothing
    EXPECT_EQ(set.settings.sortKey, 0);
}

TEST_F(FileScreensTest, DateTextsByFormat)
{
    // Years count from 1900 and months from 0, so 124 and 0 must print as 2024 and 01.
    lumidoc::os::BrokenDownTime time{};
    time.year = 124;
    time.month = 0;
    time.day = 5;
    time.hour = 7;
    time.minute = 8;
    time.second = 9;
    const char* const expected[] = {"2024/01/05 07:08:09", "2024/01/05 07:08", "24/01/05 07:08", "01/05 07:08",
                                    "07:08"};
    for (int32_t format = 0; format < 5; ++format) {
        gFileScreensDateFormat = format;
        char text[28];
        FormatFileDialogDate(text, sizeof text, time);
        EXPECT_STREQ(text, expected[format]);
    }
    FileDialogDescriptor descriptor{};
    ApplyFileDialogDateWeights(descriptor, 2);
    EXPECT_EQ(descriptor.weights[0], 8);
    EXPECT_EQ(descriptor.weights[2], 4);
}

} // namespace
