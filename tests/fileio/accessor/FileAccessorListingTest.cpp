// Listings of the file accessor: media and path parts, the name filter,
// marks, sorting, the fall-back of a missing folder and reading a listing
// while it is redone.

#include "support/fileio/accessor/AccessorTestSupport.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using lumidoc::fileaccess::test::AccessorTest;
using lumidoc::fileaccess::test::EntryIndex;
using lumidoc::fileaccess::test::EntryKinds;
using lumidoc::fileaccess::test::EntryNames;
using lumidoc::fileaccess::test::TestAccessorSet;
using lumidoc::fileaccess::test::WriteHostFile;
using Strings = std::vector<std::string>;

class FileAccessorListingTest : public AccessorTest {
protected:
    void SetModified(const std::string& host, int64_t seconds)
    {
        lumidoc::os::SetFileTimes(host, seconds, seconds);
    }

    TestAccessorSet<> set;
    TFileAccessor& accessor = set.proxy;
};

TEST_F(FileAccessorListingTest, NameFilterReadsBackAsAPattern)
{
    struct Case {
        const char* set;
        const char* stored;
        const char* pattern;
    };
    const Case cases[] = {
        {"*.SOR", ".SOR", "*.SOR"},
        {"ABC", "ABC", "ABC"},
        {"*.*", "", "*.*"},
    };
    for (const Case& c : cases) {
        accessor.SetNameFilter(c.set);
        EXPECT_STREQ(set.settings.nameFilter, c.stored) << c.set;
        char pattern[32];
        accessor.GetFilterPattern(pattern, sizeof pattern);
        EXPECT_STREQ(pattern, c.pattern) << c.set;
    }
}

TEST_F(FileAccessorListingTest, MediaAndPathPartsComeBeforeTheEntries)
{
    WriteHostFile(HostInternal("DATA/A.SOR"), "a");
    MakeHostFolder(HostInternal("DATA/SUB"));

    EXPECT_EQ(accessor.ListDirectory(Internal("DATA").c_str()), kAccessorOk);
    EXPECT_EQ(EntryNames(accessor), (Strings{"SD Card", "Internal Memory", "DATA", "SUB", "A.SOR"}));
    EXPECT_EQ(EntryKinds(accessor),
              (std::vector<int32_t>{kEntryMedium, kEntryMedium, kEntryPathPart, kEntryDirectory, kEntryFile}));
    EXPECT_EQ(set.listing.pathPartCount, 2);
    TFileEntry entry;
    accessor.CopyListEntry(1, entry);
    EXPECT_EQ(entry.size, 2u); // the path part of the medium: index = number of media
    EXPECT_EQ(entry.attribute, kEntryMediumOrPathPart);

    // Without path parts every medium is listed, and the parent entry appears.
    set.settings.showPathParts = 0;
    accessor.ListDirectory(Internal("DATA").c_str());
    EXPECT_EQ(EntryNames(accessor), (Strings{"Internal Memory", "SD Card", "..", "SUB", "A.SOR"}));

    set.settings.showMedia = 0;
    accessor.ListDirectory(Internal().c_str());
    EXPECT_EQ(EntryNames(accessor), (Strings{"DATA"})) << "no parent entry at a medium's root";
}

TEST_F(FileAccessorListingTest, AMissingFolderListsItsMediumsRoot)
{
    WriteHostFile(HostSd("ON_SD.SOR"), "x");
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;

    EXPECT_EQ(accessor.ListDirectory(Sd("GONE/DEEPER").c_str()), kAccessorNotFound);
    EXPECT_EQ(std::string(set.listing.currentPath), Sd());
    EXPECT_EQ(EntryNames(accessor), (Strings{"ON_SD.SOR"}));

    // A medium whose root is gone too: the first medium is listed.
    std::filesystem::remove_all(HostSd());
    WriteHostFile(HostInternal("IN.SOR"), "x");
    EXPECT_EQ(accessor.ListDirectory(Sd("GONE").c_str()), kAccessorNotFound);
    EXPECT_EQ(std::string(set.listing.currentPath), Internal());
    EXPECT_EQ(EntryNames(accessor), (Strings{"IN.SOR"}));
}

TEST_F(FileAccessorListingTest, ListingNeedsMediaAndAnEntryArray)
{
    SetMediaCount(0);
    EXPECT_EQ(accessor.ListDirectory(Internal().c_str()), kAccessorNotFound);
    EXPECT_STREQ(set.listing.currentPath, "");

    SetMediaCount(2);
    set.listing.entries = nullptr;
    EXPECT_EQ(accessor.ListDirectory(Internal().c_str()), kAccessorNoListing);
    EXPECT_EQ(accessor.SortEntries(0, 0), kAccessorNoListing);
    EXPECT_EQ(accessor.ToggleEntryMark(0), kAccessorNoListing);
}

TEST_F(FileAccessorListingTest, TheFilterTakesTheEndOfFileNamesAndEveryDirectory)
{
    for (const char* name : {"X.SOR", "y.sor", "x.SOR.bak", "SOR", ".SOR", "ABC", "XABC", ".hidden"}) {
        WriteHostFile(HostInternal(name), "x");
    }
    MakeHostFolder(HostInternal("D.bak"));
    MakeHostFolder(HostInternal(".git"));
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;

    accessor.SetNameFilter("*.SOR");
    accessor.ListDirectory(Internal().c_str());
    EXPECT_EQ(EntryNames(accessor), (Strings{"D.bak", "X.SOR", "y.sor"}));

    // A name exactly as long as the filter is not taken.
    accessor.SetNameFilter("ABC");
    accessor.ListDirectory(Internal().c_str());
    EXPECT_EQ(EntryNames(accessor), (Strings{"D.bak", "XABC"}));

    accessor.SetNameFilter("*.*");
    set.settings.directoriesOnly = 1;
    accessor.ListDirectory(Internal().c_str());
    EXPECT_EQ(EntryNames(accessor), (Strings{"D.bak"}));
}

TEST_F(FileAccessorListingTest, ExcludedPathsAreLeftOut)
{
    WriteHostFile(HostInternal("KEEP.SOR"), "x");
    WriteHostFile(HostInternal("SKIP.SOR"), "x");
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;
    EXPECT_TRUE(accessor.AddExcludedPath(Internal("SKIP.SOR").c_str()));
    accessor.ListDirectory(Internal().c_str());
    EXPECT_EQ(EntryNames(accessor), (Strings{"KEEP.SOR"}));

    for (int i = 1; i < kMaxExcludedPaths; ++i) {
        EXPECT_TRUE(accessor.AddExcludedPath("x"));
    }
    EXPECT_FALSE(accessor.AddExcludedPath("x"));
}

TEST_F(FileAccessorListingTest, EntriesCarrySizeTimeAndAttribute)
{
    const std::string host = HostInternal("A.SOR");
    WriteHostFile(host, "12345");
    lumidoc::os::SetTimeZone("UTC");
    SetModified(host, 1700000000); // 2023-11-14 22:13:20 UTC
    std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;
    accessor.ListDirectory(Internal().c_str());

    TFileEntry entry;
    ASSERT_TRUE(accessor.CopyListEntry(0, entry));
    EXPECT_STREQ(entry.name, "A.SOR");
    EXPECT_EQ(entry.size, 5u);
    EXPECT_STREQ(entry.timeText, "2023/11/14 22:13:20");
    EXPECT_EQ(entry.timeLow, 1700000000u);
    EXPECT_EQ(entry.timeHigh, 0);
    EXPECT_EQ(entry.attribute, kEntryReadOnly);
    EXPECT_EQ(entry.kind, kEntryFile);

    set.settings.timeFormatter = [](char* text, size_t size, const lumidoc::os::BrokenDownTime& time) {
        std::snprintf(text, size, "%02d:%02d", time.hour, time.minute);
    };
    accessor.ListDirectory(Internal().c_str());
    accessor.CopyListEntry(0, entry);
    EXPECT_STREQ(entry.timeText, "22:13");
    lumidoc::os::SetTimeZone(nullptr);
}

TEST_F(FileAccessorListingTest, EveryListingReportsItsPathAndFreeSpace)
{
    static std::string listed;
    set.settings.listingCallback = [](const char* path) { listed = path; };
    accessor.ClearListingChanged();
    accessor.ListDirectory((Internal() + "\\").c_str());
    EXPECT_EQ(listed, Internal()); // the trailing separator is removed
    EXPECT_TRUE(accessor.IsListingChanged());
    EXPECT_GT(set.listing.freeSpace, 0u);
}

TEST_F(FileAccessorListingTest, AFullListingStopsAtItsCapacity)
{
    TestAccessorSet<> small(3);
    small.settings.showMedia = 0;
    small.settings.showPathParts = 0;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        WriteHostFile(HostInternal(name), "x");
    }
    small.proxy.ListDirectory(Internal().c_str());
    EXPECT_EQ(small.proxy.GetEntryCount(), 3);
}

// A report job's listing holds its own files whatever else the folder holds:
// each named file is looked up by itself (under the filter and the hidden
// rule as ever), a name the folder lacks or that is no single name is left
// out, and an empty list lists no entry at all.
TEST_F(FileAccessorListingTest, AJobsListingHoldsOnlyItsNamedFiles)
{
    TestAccessorSet<> small(4);
    small.settings.showMedia = 0;
    small.settings.showPathParts = 0;
    for (int i = 0; i < 20; ++i) {
        WriteHostFile(HostInternal("T" + std::to_string(100 + i) + ".SOR"), "x");
    }
    WriteHostFile(HostInternal("N.CSV"), "x");
    WriteHostFile(HostInternal(".H.SOR"), "x");
    MakeHostFolder(HostInternal("SUB"));
    WriteHostFile(HostInternal("SUB/T100.SOR"), "x");
    small.proxy.SetNameFilter("*.SOR");

    small.proxy.ListOnlyNames({"T119.SOR", "T105.SOR", "T119.SOR", "GONE.SOR", "N.CSV", ".H.SOR", "SUB/T100.SOR",
                               "..", "T100.SOR"});
    small.proxy.ListDirectory(Internal().c_str());
    EXPECT_EQ(EntryNames(small.proxy), (Strings{"T100.SOR", "T105.SOR", "T119.SOR"}));
    EXPECT_FALSE(small.proxy.IsListingCut());

    // More names than the listing holds: it is cut, as a full folder's is.
    small.proxy.ListOnlyNames({"T101.SOR", "T102.SOR", "T103.SOR", "T104.SOR", "T105.SOR"});
    small.proxy.ListDirectory(Internal().c_str());
    EXPECT_EQ(small.proxy.GetEntryCount(), 4);
    EXPECT_TRUE(small.proxy.IsListingCut());

    small.proxy.ListOnlyNames({});
    small.proxy.ListDirectory(Internal().c_str());
    EXPECT_EQ(small.proxy.GetEntryCount(), 0);
    char path[kAccessorPathSize];
    small.proxy.CopyCurrentPath(path, sizeof path);
    EXPECT_EQ(path, Internal());
}

TEST_F(FileAccessorListingTest, SizeOrderKeepsMediaPartsAndDirectoriesOnTop)
{
    WriteHostFile(HostInternal("DATA/SMALL"), "1");
    WriteHostFile(HostInternal("DATA/LARGE"), "1234567");
    WriteHostFile(HostInternal("DATA/MIDDLE"), "123");
    MakeHostFolder(HostInternal("DATA/A_DIR"));
    MakeHostFolder(HostInternal("DATA/Z_DIR"));
    accessor.ListDirectory(Internal("DATA").c_str());

    EXPECT_EQ(accessor.SortEntries(2, 1), kAccessorOk);
    EXPECT_EQ(EntryNames(accessor),
              (Strings{"SD Card", "Internal Memory", "DATA", "Z_DIR", "A_DIR", "LARGE", "MIDDLE", "SMALL"}));
    accessor.SortEntries(2, 0);
    EXPECT_EQ(EntryNames(accessor),
              (Strings{"SD Card", "Internal Memory", "DATA", "A_DIR", "Z_DIR", "SMALL", "MIDDLE", "LARGE"}));
    // A new listing keeps the stored key and order.
    accessor.ListDirectory(Internal("DATA").c_str());
    EXPECT_EQ(EntryNames(accessor).back(), "LARGE");
}

TEST_F(FileAccessorListingTest, TogglingTheTimeKeyTwiceFlipsTheOrder)
{
    const char* names[] = {"OLD", "NEW", "MID"};
    const int64_t times[] = {1000000000, 1600000000, 1300000000};
    for (int i = 0; i < 3; ++i) {
        WriteHostFile(HostInternal(names[i]), "x");
        SetModified(HostInternal(names[i]), times[i]);
    }
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;
    accessor.ListDirectory(Internal().c_str());

    accessor.ToggleSortKey(1);
    EXPECT_EQ(EntryNames(accessor), (Strings{"OLD", "MID", "NEW"}));
    accessor.ToggleSortKey(1);
    EXPECT_EQ(EntryNames(accessor), (Strings{"NEW", "MID", "OLD"}));
    EXPECT_EQ(set.settings.sortOrder, 1);
    // Another key keeps the order.
    accessor.ToggleSortKey(0);
    EXPECT_EQ(EntryNames(accessor), (Strings{"OLD", "NEW", "MID"}));
}

TEST_F(FileAccessorListingTest, MarksSkipMediaPathPartsAndTheParentEntry)
{
    WriteHostFile(HostInternal("DATA/A.SOR"), "x");
    WriteHostFile(HostInternal("DATA/B.SOR"), "x");
    MakeHostFolder(HostInternal("DATA/SUB"));
    accessor.ListDirectory(Internal("DATA").c_str());
    const int32_t a = EntryIndex(accessor, "A.SOR");
    const int32_t b = EntryIndex(accessor, "B.SOR");

    EXPECT_EQ(accessor.ToggleEntryMark(EntryIndex(accessor, "SD Card")), kAccessorNoListing);
    EXPECT_EQ(accessor.ToggleEntryMark(EntryIndex(accessor, "DATA")), kAccessorNoListing);
    EXPECT_EQ(accessor.GetMarkedCount(), 0);

    set.settings.singleSelection = 1;
    EXPECT_EQ(accessor.SetEntryMark(a, 1), kAccessorOk);
    EXPECT_NE(accessor.SetEntryMark(b, 1), kAccessorOk);
    EXPECT_EQ(accessor.GetMarkedCount(), 1);
    EXPECT_EQ(accessor.SetEntryMark(a, 1), kAccessorOk); // already marked: no change
    EXPECT_EQ(accessor.GetMarkedCount(), 1);
    accessor.ToggleEntryMark(a);
    EXPECT_EQ(accessor.GetMarkedCount(), 0);

    set.settings.singleSelection = 0;
    accessor.MarkAllEntries(1);
    EXPECT_EQ(accessor.GetMarkedCount(), 3);
    accessor.MarkAllEntries(0);
    EXPECT_EQ(accessor.GetMarkedCount(), 0);
    accessor.MarkAllFiles(1);
    EXPECT_EQ(accessor.GetMarkedCount(), 2);
    TFileEntry entry;
    accessor.CopyListEntry(EntryIndex(accessor, "SUB"), entry);
    EXPECT_EQ(entry.mark, 0);

    // The parent entry is ignored.
    set.settings.showPathParts = 0;
    accessor.ListDirectory(Internal("DATA").c_str());
    EXPECT_EQ(accessor.ToggleEntryMark(EntryIndex(accessor, "..")), kAccessorOk);
    EXPECT_EQ(accessor.GetMarkedCount(), 0);
}

TEST_F(FileAccessorListingTest, EnteringAndLeavingDirectories)
{
    MakeHostFolder(HostInternal("DATA/SUB"));
    EXPECT_EQ(accessor.OpenDirectory(Internal("DATA").c_str()), kAccessorOk);
    EXPECT_EQ(accessor.EnterDirectory("SUB"), kAccessorOk);
    EXPECT_EQ(std::string(set.listing.currentPath), Internal("DATA") + "/SUB");
    EXPECT_EQ(accessor.EnterDirectory(".."), kAccessorOk);
    EXPECT_EQ(std::string(set.listing.currentPath), Internal("DATA"));
    EXPECT_EQ(accessor.EnterDirectory(".."), kAccessorOk);
    EXPECT_EQ(std::string(set.listing.currentPath), Internal());
    // Not above the medium's root.
    EXPECT_EQ(accessor.EnterDirectory(".."), kAccessorFailed);
    EXPECT_EQ(std::string(set.listing.currentPath), Internal());

    char copy[512];
    accessor.CopyCurrentPath(copy, sizeof copy);
    EXPECT_EQ(std::string(copy), Internal());
}

TEST_F(FileAccessorListingTest, TheProxyListsThroughTheMediumsAccessor)
{
    WriteHostFile(HostSd("ON_SD.SOR"), "x");
    SetMediaEntry(GetMediaTable()[1], "SD Card", Sd().c_str(), kMediumNetwork);
    // The network accessor lists nothing of its own.
    EXPECT_EQ(accessor.ListDirectory(Sd().c_str()), kAccessorOk);
    EXPECT_EQ(EntryNames(accessor), (Strings{"Internal Memory", "SD Card"}));
    EXPECT_TRUE(accessor.IsFile(Sd("MISSING").c_str()));

    accessor.ListDirectory(Internal().c_str());
    EXPECT_FALSE(accessor.IsFile(Sd("MISSING").c_str()));
}

TEST_F(FileAccessorListingTest, PcDrivesListFromTheirRoots)
{
    SetMediaEntry(GetMediaTable()[0], "C:\\", "C:\\", kMediumLocal);
    SetMediaCount(1);
    WriteHostFile(HostInternal("A.SOR"), "a");

    EXPECT_EQ(accessor.ListDirectory(Internal().c_str()), kAccessorOk);
    const Strings names = EntryNames(accessor);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "C:\\");
    EXPECT_EQ(EntryKinds(accessor).front(), kEntryMedium);
    EXPECT_EQ(names[names.size() - 2], "INTERNAL");
    EXPECT_EQ(names.back(), "A.SOR");
    EXPECT_EQ(set.listing.pathPartCount, static_cast<int32_t>(names.size()) - 1);

    // Up to the drive's root, which lists the host's root folder.
    while (std::strcmp(set.listing.currentPath, "C:\\") != 0) {
        ASSERT_EQ(accessor.EnterDirectory(".."), kAccessorOk) << set.listing.currentPath;
    }
    const std::string top = folder.Host().substr(1, folder.Host().find('/', 1) - 1);
    EXPECT_GE(EntryIndex(accessor, top), 0) << top;
    EXPECT_LT(EntryIndex(accessor, ".."), 0);
}

TEST_F(FileAccessorListingTest, ActionsAskTheCallback)
{
    EXPECT_TRUE(accessor.CheckAction(5));
    set.settings.actionCallback = [](uint16_t state, int32_t code) { return code == 0 || state == 2 ? 1 : 0; };
    EXPECT_TRUE(accessor.CheckAction(0));
    EXPECT_FALSE(accessor.CheckAction(5));
    set.settings.operationState = kAccessorCopying;
    EXPECT_TRUE(accessor.CheckAction(5));
}

// One task lists two folders in turn and marks their files while another
// reads the listing: every snapshot is one whole listing of one folder.
TEST_F(FileAccessorListingTest, AReaderSeesWholeListingsWhileTheListerRedoesThem)
{
    const std::map<char, int32_t> filesIn = {{'A', 3}, {'B', 7}};
    for (const auto& [letter, files] : filesIn) {
        for (int32_t n = 0; n < files; ++n) {
            WriteHostFile(HostInternal(std::string(1, letter) + "/" + letter + std::to_string(n) + ".SOR"), "x");
        }
    }
    std::atomic<bool> done{false};
    std::thread lister([&] {
        for (int32_t round = 0; round < 150; ++round) {
            accessor.ListDirectory(Internal(round % 2 == 0 ? "A" : "B").c_str());
            accessor.MarkAllFiles(1);
        }
        done.store(true);
    });
    TFileListingSnapshot snapshot;
    int32_t torn = 0;
    while (!done.load()) {
        TakeListingSnapshot(set.listing, snapshot);
        const std::string path = snapshot.currentPath;
        if (path != Internal("A") && path != Internal("B")) {
            continue; // the listing before the first one
        }
        const char letter = path.back();
        int32_t files = 0;
        for (const TFileEntry& entry : snapshot.entries) {
            if (entry.kind == kEntryFile) {
                ++files;
                torn += entry.name[0] != letter ? 1 : 0;
            }
        }
        torn += files != filesIn.at(letter) ? 1 : 0;
    }
    lister.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(accessor.GetMarkedCount(), filesIn.at('B'));
}

} // namespace
