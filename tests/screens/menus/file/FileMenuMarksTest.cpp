/*
 * Tests how files in a directory listing are marked, one at a time or all together, and what the
 * menu asks about those marks. The fixture builds a folder with one subfolder and two files and
 * lists it, and the tests then toggle marks through the proxy and read the counts back. A separate
 * test covers the value sent when an overwrite is cancelled.
 */
#include "screens/menus/file/FileMenuMarks.h"

#include "support/fileio/accessor/AccessorTestSupport.h"
#include "params/GramAreaId.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::fileaccess::test;
using namespace lumidoc::screens::test;

class FileMenuMarksTest : public AccessorTest {
protected:
    void SetUp() override
    {
        MakeHostFolder(HostInternal("SUB"));
        WriteHostFile(HostInternal("A.SOR"), "a");
        WriteHostFile(HostInternal("B.SOR"), "b");
        set.settings.showMedia = 0;
        set.settings.showPathParts = 0;
        // Listing comes last in the setup, after the files exist and the settings are in place; a
        // failure here skips the test body.
        ASSERT_EQ(set.proxy.ListDirectory(Internal().c_str()), kAccessorOk);
    }
    TestAccessorSet<> set;
};

TEST_F(FileMenuMarksTest, SelectClearCaptionFlipsWithTheFirstMark)
{
    EXPECT_EQ(AreFilesMarked(set.proxy), 0);
    set.proxy.ToggleEntryMark(EntryIndex(set.proxy, "A.SOR"));
    EXPECT_EQ(AreFilesMarked(set.proxy), 1);
    // One mark out of two files is enough for the first query but not for this one.
    EXPECT_EQ(AreAllFilesMarked(set.proxy), 0);
    set.proxy.ToggleEntryMark(EntryIndex(set.proxy, "A.SOR"));
    EXPECT_EQ(AreFilesMarked(set.proxy), 0);
}

TEST_F(FileMenuMarksTest, ToggleAllMarksFilesOnlyThenClears)
{
    ToggleMarkAllFiles(set.proxy);
    EXPECT_EQ(set.proxy.GetMarkedCount(), 2);
    EXPECT_EQ(AreAllFilesMarked(set.proxy), 1);
    // The listing holds three entries, yet the marked count is 2 because the folder is passed
    // over.
    EXPECT_EQ(set.listing.entries[EntryIndex(set.proxy, "SUB")].mark, 0);
    ToggleMarkAllFiles(set.proxy);
    EXPECT_EQ(set.proxy.GetMarkedCount(), 0);
    // The report variant marks the rest while only some are marked.
    set.proxy.ToggleEntryMark(EntryIndex(set.proxy, "B.SOR"));
    // B.SOR is already marked, so this call adds A.SOR instead of clearing; the next call finds
    // both marked and clears them.
    ToggleMarkAllReportFiles(set.proxy);
    EXPECT_EQ(AreAllFilesMarked(set.proxy), 1);
    ToggleMarkAllReportFiles(set.proxy);
    EXPECT_EQ(AreFilesMarked(set.proxy), 0);
}

TEST(FileMenuCancelTest, CancelOverwriteSendsNotify21Zero)
{
    const ScreenGramScope grams;
    CancelOverwrite();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{kAreaNotify, 21, 0}}));
}

} // namespace
