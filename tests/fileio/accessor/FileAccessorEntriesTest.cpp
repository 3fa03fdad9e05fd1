// Entry operations of the file accessor on single and marked entries:
// copies, moves, deletes, renames, attributes and new directories, their
// progress, their cancel, and the names they refuse.

#include "support/fileio/accessor/AccessorTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lumidoc::fileaccess::test::AccessorTest;
using lumidoc::fileaccess::test::EntryIndex;
using lumidoc::fileaccess::test::EntryNames;
using lumidoc::fileaccess::test::HostExists;
using lumidoc::fileaccess::test::ReadHostFile;
using lumidoc::fileaccess::test::TestAccessorSet;
using lumidoc::fileaccess::test::WriteHostFile;
using lumidoc::util::test::CountEntries;

uint32_t HostMode(const std::string& host)
{
    struct stat st {};
    stat(host.c_str(), &st);
    return st.st_mode & 07777;
}

// Builds folder/L1/L2/.../L<levels> with a file at the bottom; the host path
// of the deepest folder.
std::string MakeNestedFolders(const std::string& folder, int levels)
{
    std::string path = folder;
    for (int i = 1; i <= levels; ++i) {
        path += "/L" + std::to_string(i);
    }
    WriteHostFile(path + "/deep.txt", "deep");
    return path;
}

class FileAccessorEntriesTest : public AccessorTest {
protected:
    FileAccessorEntriesTest()
    {
        MakeHostFolder(HostInternal("SRC"));
        MakeHostFolder(HostSd("DST"));
        source.proxy.ListDirectory(Internal("SRC").c_str());
        destination.proxy.ListDirectory(Sd("DST").c_str());
    }

    void ListSource() { source.proxy.ListDirectory(Internal("SRC").c_str()); }
    void MarkSource(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            ASSERT_EQ(source.proxy.SetEntryMark(EntryIndex(source.proxy, name), 1), kAccessorOk) << name;
        }
    }
    int32_t Done() const { return source.settings.progressDone.load(); }
    int32_t Total() const { return source.settings.progressTotal.load(); }

    TestAccessorSet<> source;
    TestAccessorSet<> destination;
};

TEST_F(FileAccessorEntriesTest, CopyingAFileIntoItsOwnFolderLeavesItUntouched)
{
    WriteHostFile(HostInternal("SRC/A.SOR"), "original");
    ListSource();
    destination.proxy.ListDirectory(Internal("SRC").c_str());
    EXPECT_EQ(source.proxy.CopyEntry("A.SOR", &destination.proxy, 0), kAccessorSameFolder);
    EXPECT_EQ(ReadHostFile(HostInternal("SRC/A.SOR")), "original");
    EXPECT_EQ(CountEntries(HostInternal("SRC")), 1u);
    // The same folder written another way.
    destination.proxy.ListDirectory((Internal("SRC") + "/.").c_str());
    EXPECT_EQ(source.proxy.CopyEntry(Internal("SRC/A.SOR").c_str(), &destination.proxy, 1), kAccessorSameFolder);
}

TEST_F(FileAccessorEntriesTest, CopyingAFileCountsOneStep)
{
    WriteHostFile(HostInternal("SRC/A.SOR"), "trace");
    ListSource();
    EXPECT_EQ(source.proxy.CopyEntry("A.SOR", &destination.proxy, 0), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostSd("DST/A.SOR")), "trace");
    EXPECT_EQ(Total(), 1);
    EXPECT_EQ(Done(), 1);
    EXPECT_EQ(source.settings.operationState.load(), kAccessorIdle);
    EXPECT_TRUE(source.proxy.IsListingChanged());

    // A copy replaces an older file of the same name whole.
    WriteHostFile(HostInternal("SRC/A.SOR"), "newer trace");
    EXPECT_EQ(source.proxy.CopyEntry("A.SOR", &destination.proxy, 0), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostSd("DST/A.SOR")), "newer trace");
    EXPECT_EQ(CountEntries(HostSd("DST")), 1u);
}

TEST_F(FileAccessorEntriesTest, ADirectoryIsNeverCopiedIntoItself)
{
    WriteHostFile(HostInternal("SRC/TREE/SUB/A.SOR"), "x");
    ListSource();
    destination.proxy.ListDirectory(Internal("SRC/TREE/SUB").c_str());
    EXPECT_EQ(source.proxy.CopyEntry("TREE", &destination.proxy, 0), kAccessorSameFolder);
    destination.proxy.ListDirectory(Internal("SRC/TREE").c_str());
    EXPECT_EQ(source.proxy.CopyDirectoryEntry("TREE", &destination.proxy, 0), kAccessorSameFolder);
    // Nor onto itself in its own folder.
    destination.proxy.ListDirectory(Internal("SRC").c_str());
    EXPECT_EQ(source.proxy.CopyEntry("TREE", &destination.proxy, 0), kAccessorSameFolder);
    EXPECT_EQ(CountEntries(HostInternal("SRC/TREE")), 1u);
    EXPECT_EQ(CountEntries(HostInternal("SRC/TREE/SUB")), 1u);
}

TEST_F(FileAccessorEntriesTest, ADirectoryTreeIsCopiedWithoutItsLinks)
{
    WriteHostFile(HostInternal("SRC/TREE/A.SOR"), "a");
    WriteHostFile(HostInternal("SRC/TREE/SUB/B.SOR"), "b");
    WriteHostFile(folder.Host("OUTSIDE/SECRET"), "secret");
    std::filesystem::create_directory_symlink(folder.Host("OUTSIDE"), HostInternal("SRC/TREE/LINKED"));
    std::filesystem::create_symlink(folder.Host("OUTSIDE/SECRET"), HostInternal("SRC/TREE/FILELINK"));
    ListSource();

    EXPECT_EQ(source.proxy.CopyDirectoryEntry("TREE", &destination.proxy, 0), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostSd("DST/TREE/A.SOR")), "a");
    EXPECT_EQ(ReadHostFile(HostSd("DST/TREE/SUB/B.SOR")), "b");
    EXPECT_FALSE(HostExists(HostSd("DST/TREE/LINKED")));
    EXPECT_FALSE(HostExists(HostSd("DST/TREE/FILELINK")));
    EXPECT_EQ(Total(), 4); // the links count as entries
    EXPECT_EQ(Done(), 2);
    // The destination is back in its folder, which now lists the tree.
    EXPECT_EQ(std::string(destination.listing.currentPath), Sd("DST"));
    EXPECT_GE(EntryIndex(destination.proxy, "TREE"), 0);

    // Copying again reuses the existing folders.
    EXPECT_EQ(source.proxy.CopyEntry("TREE", &destination.proxy, 0), kAccessorOk);
}

TEST_F(FileAccessorEntriesTest, MovingAFileCountsOnce)
{
    WriteHostFile(HostInternal("SRC/A.SOR"), "trace");
    ListSource();
    EXPECT_EQ(source.proxy.MoveEntry("A.SOR", &destination.proxy, 0), kAccessorOk);
    EXPECT_FALSE(HostExists(HostInternal("SRC/A.SOR")));
    EXPECT_EQ(ReadHostFile(HostSd("DST/A.SOR")), "trace");
    EXPECT_EQ(Done(), 1);

    WriteHostFile(HostInternal("SRC/B.SOR"), "b");
    WriteHostFile(HostInternal("SRC/C.SOR"), "c");
    ListSource();
    MarkSource({"B.SOR", "C.SOR"});
    EXPECT_EQ(source.proxy.MoveMarkedEntries(&destination.proxy), kAccessorOk);
    EXPECT_EQ(CountEntries(HostInternal("SRC")), 0u);
    EXPECT_EQ(CountEntries(HostSd("DST")), 3u);
    EXPECT_EQ(Total(), 2);
    EXPECT_EQ(Done(), 2);
}

TEST_F(FileAccessorEntriesTest, MarkedCopiesStopAtTheFirstFailure)
{
    for (const char* name : {"A.SOR", "B.SOR", "C.SOR"}) {
        WriteHostFile(HostInternal(std::string("SRC/") + name), name);
    }
    MakeHostFolder(HostSd("DST/B.SOR")); // B cannot be written
    ListSource();
    MarkSource({"A.SOR", "B.SOR", "C.SOR"});

    EXPECT_NE(source.proxy.CopyMarkedEntries(&destination.proxy), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostSd("DST/A.SOR")), "A.SOR");
    EXPECT_FALSE(HostExists(HostSd("DST/C.SOR")));
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Done(), 1);
    EXPECT_EQ(source.settings.operationState.load(), kAccessorIdle);
}

// A destination that cancels the source's operation after its first file.
class CancellingDestination : public TFileAccessorLocal {
public:
    CancellingDestination(TFileListing* listing, TFileAccessorSettings* settings,
                          TFileAccessorSettings& sourceSettings)
        : TFileAccessorLocal(listing, settings), sourceSettings_(sourceSettings)
    {
    }
    uint16_t CloseFile() override
    {
        sourceSettings_.operationState.store(kAccessorIdle);
        return TFileAccessorLocal::CloseFile();
    }

private:
    TFileAccessorSettings& sourceSettings_;
};

TEST_F(FileAccessorEntriesTest, MarkedCopiesStopOnCancel)
{
    for (const char* name : {"A.SOR", "B.SOR", "C.SOR"}) {
        WriteHostFile(HostInternal(std::string("SRC/") + name), name);
    }
    ListSource();
    MarkSource({"A.SOR", "B.SOR", "C.SOR"});
    CancellingDestination cancelling(&destination.listing, &destination.settings, source.settings);
    cancelling.ListDirectory(Sd("DST").c_str());

    EXPECT_EQ(source.proxy.CopyMarkedEntries(&cancelling), kAccessorOk);
    EXPECT_EQ(CountEntries(HostSd("DST")), 1u);
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Done(), 1);
}

TEST_F(FileAccessorEntriesTest, MarkedDeletesStopAtTheFirstFailure)
{
    WriteHostFile(HostInternal("SRC/A/ONE.SOR"), "1");
    MakeNestedFolders(HostInternal("SRC/B"), 11); // deeper than allowed
    WriteHostFile(HostInternal("SRC/C.SOR"), "c");
    ListSource();
    MarkSource({"A", "B", "C.SOR"});

    EXPECT_EQ(source.proxy.DeleteMarkedEntries(), kAccessorTooDeep);
    EXPECT_FALSE(HostExists(HostInternal("SRC/A")));
    EXPECT_TRUE(HostExists(HostInternal("SRC/B")));
    EXPECT_TRUE(HostExists(HostInternal("SRC/C.SOR")));
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Done(), 1);
    // The folder was listed again.
    EXPECT_LT(EntryIndex(source.proxy, "A"), 0);
    EXPECT_EQ(source.proxy.GetMarkedCount(), 0);
}

// A local accessor that cancels its own operation after its first deletion.
class CancellingLocal : public TFileAccessorLocal {
public:
    uint16_t DeleteFile(const char* path) override
    {
        const uint16_t result = TFileAccessorLocal::DeleteFile(path);
        GetSettings()->operationState.store(kAccessorIdle);
        return result;
    }
};

TEST_F(FileAccessorEntriesTest, MarkedDeletesStopOnCancel)
{
    for (const char* name : {"A.SOR", "B.SOR", "C.SOR"}) {
        WriteHostFile(HostInternal(std::string("SRC/") + name), name);
    }
    TestAccessorSet<CancellingLocal> cancelling;
    cancelling.proxy.ListDirectory(Internal("SRC").c_str());
    cancelling.proxy.MarkAllFiles(1);

    EXPECT_EQ(cancelling.proxy.DeleteMarkedEntries(), kAccessorOk);
    EXPECT_EQ(CountEntries(HostInternal("SRC")), 2u);
    EXPECT_EQ(cancelling.settings.progressTotal.load(), 3);
    EXPECT_EQ(cancelling.settings.progressDone.load(), 1);
}

TEST_F(FileAccessorEntriesTest, DeletingATreeDeeperThanTenLevelsLeavesTheDeeperPart)
{
    const std::string deepest = MakeNestedFolders(HostInternal("SRC/TREE"), 11);
    WriteHostFile(HostInternal("SRC/TREE/TOP.SOR"), "top");
    ListSource();

    // Counting finds the depth first: nothing is deleted.
    EXPECT_EQ(source.proxy.DeleteDirectoryEntry("TREE", 0), kAccessorTooDeep);
    EXPECT_TRUE(HostExists(HostInternal("SRC/TREE/TOP.SOR")));

    EXPECT_EQ(source.proxy.DeleteEntry("TREE", 0), kAccessorTooDeep);
    EXPECT_TRUE(HostExists(deepest + "/deep.txt"));
    EXPECT_TRUE(HostExists(HostInternal("SRC/TREE/L1/L2/L3/L4/L5/L6/L7/L8/L9/L10")));

    // Ten levels, the folder itself the first, are deleted whole.
    std::filesystem::remove_all(HostInternal("SRC/TREE/L1/L2/L3/L4/L5/L6/L7/L8/L9/L10"));
    ListSource();
    EXPECT_EQ(source.proxy.DeleteDirectoryEntry("TREE", 0), kAccessorOk);
    EXPECT_FALSE(HostExists(HostInternal("SRC/TREE")));
}

TEST_F(FileAccessorEntriesTest, DeletingADirectoryCountsItsFiles)
{
    WriteHostFile(HostInternal("SRC/TREE/A"), "a");
    WriteHostFile(HostInternal("SRC/TREE/SUB/B"), "b");
    WriteHostFile(HostInternal("SRC/TREE/SUB/C"), "c");
    MakeHostFolder(HostInternal("SRC/TREE/EMPTY"));
    ListSource();
    EXPECT_EQ(source.proxy.DeleteDirectoryEntry("TREE", 0), kAccessorOk);
    EXPECT_FALSE(HostExists(HostInternal("SRC/TREE")));
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Done(), 3);

    WriteHostFile(HostInternal("SRC/X/1"), "1");
    WriteHostFile(HostInternal("SRC/Y/2"), "2");
    ListSource();
    MarkSource({"X", "Y"});
    EXPECT_EQ(source.proxy.DeleteMarkedDirectories(), kAccessorOk);
    EXPECT_EQ(CountEntries(HostInternal("SRC")), 0u);
    EXPECT_EQ(Done(), 2);
}

TEST_F(FileAccessorEntriesTest, DeletingRemovesLinksNeverWhatTheyPointTo)
{
    WriteHostFile(folder.Host("OUTSIDE/KEEP"), "keep");
    std::filesystem::permissions(folder.Host("OUTSIDE/KEEP"), std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_write);
    MakeHostFolder(HostInternal("SRC/TREE"));
    std::filesystem::create_directory_symlink(folder.Host("OUTSIDE"), HostInternal("SRC/TREE/DIRLINK"));
    std::filesystem::create_symlink(folder.Host("OUTSIDE/KEEP"), HostInternal("SRC/FILELINK"));
    std::filesystem::create_directory_symlink(folder.Host("OUTSIDE"), HostInternal("SRC/TOPLINK"));
    ListSource();

    EXPECT_EQ(source.proxy.DeleteEntry("TREE", 0), kAccessorOk);
    EXPECT_EQ(source.proxy.DeleteEntry("FILELINK", 0), kAccessorOk);
    EXPECT_EQ(source.proxy.DeleteDirectoryEntry("TOPLINK", 0), kAccessorOk);
    EXPECT_EQ(CountEntries(HostInternal("SRC")), 0u);
    EXPECT_EQ(ReadHostFile(folder.Host("OUTSIDE/KEEP")), "keep");
    EXPECT_EQ(HostMode(folder.Host("OUTSIDE/KEEP")), 0600u);
}

TEST_F(FileAccessorEntriesTest, NamesThatLeaveTheFolderAreRefused)
{
    WriteHostFile(HostInternal("SRC/A.SOR"), "a");
    WriteHostFile(HostInternal("OTHER.SOR"), "other");
    WriteHostFile(folder.Host("OUTSIDE/SECRET"), "secret");
    std::filesystem::create_directory_symlink(folder.Host("OUTSIDE"), HostInternal("SRC/ESCAPE"));
    std::filesystem::create_symlink(folder.Host("OUTSIDE/SECRET"), HostInternal("SRC/SECRETLINK"));
    ListSource();

    for (const char* name : {"../OTHER.SOR", "..\\OTHER.SOR", "SUB/A.SOR", "..", ".", ""}) {
        EXPECT_EQ(source.proxy.CopyEntry(name, &destination.proxy, 0), kAccessorFailed) << name;
        EXPECT_EQ(source.proxy.DeleteEntry(name, 0), kAccessorFailed) << name;
        EXPECT_EQ(source.proxy.MakeDirectoryEntry(name, 0), kAccessorFailed) << name;
        EXPECT_EQ(source.proxy.RenameEntry(name, "NEW.SOR", 0), kAccessorFailed) << name;
        EXPECT_EQ(source.proxy.RenameEntry("A.SOR", name, 0), kAccessorFailed) << name;
        EXPECT_EQ(source.proxy.RenameListEntry(EntryIndex(source.proxy, "A.SOR"), name), kAccessorFailed) << name;
    }
    for (const char* name : {"../SRC", "SUB/X", ".", ""}) {
        EXPECT_EQ(source.proxy.EnterDirectory(name), kAccessorFailed) << name;
    }
    // Links that lead out of the medium are not followed.
    EXPECT_EQ(source.proxy.EnterDirectory("ESCAPE"), kAccessorFailed);
    EXPECT_EQ(source.proxy.CopyEntry("SECRETLINK", &destination.proxy, 0), kAccessorFailed);
    EXPECT_EQ(source.proxy.CopyEntry("ESCAPE", &destination.proxy, 0), kAccessorFailed);
    EXPECT_EQ(CountEntries(HostSd("DST")), 0u);
    EXPECT_EQ(ReadHostFile(HostInternal("OTHER.SOR")), "other");
    EXPECT_EQ(ReadHostFile(HostInternal("SRC/A.SOR")), "a");
}

TEST_F(FileAccessorEntriesTest, RenamingKeepsExistingFiles)
{
    WriteHostFile(HostInternal("SRC/A.SOR"), "a");
    WriteHostFile(HostInternal("SRC/B.SOR"), "b");
    ListSource();

    EXPECT_EQ(source.proxy.RenameEntry("A.SOR", "C.SOR", 0), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostInternal("SRC/C.SOR")), "a");
    EXPECT_GE(EntryIndex(source.proxy, "C.SOR"), 0);
    EXPECT_LT(EntryIndex(source.proxy, "A.SOR"), 0);

    // Onto an existing name: refused, both files stay.
    EXPECT_EQ(source.proxy.RenameEntry("C.SOR", "B.SOR", 0), kAccessorFailed);
    EXPECT_EQ(ReadHostFile(HostInternal("SRC/B.SOR")), "b");
    EXPECT_EQ(ReadHostFile(HostInternal("SRC/C.SOR")), "a");
    // A missing entry: the rename's own code.
    EXPECT_EQ(source.proxy.RenameEntry("GONE.SOR", "D.SOR", 0), kAccessorNotFound);

    EXPECT_EQ(source.proxy.RenameListEntry(EntryIndex(source.proxy, "B.SOR"), "D.SOR"), kAccessorOk);
    EXPECT_EQ(ReadHostFile(HostInternal("SRC/D.SOR")), "b");
    EXPECT_GE(EntryIndex(source.proxy, "D.SOR"), 0);

    // A full path lists its folder first.
    source.proxy.ListDirectory(Sd().c_str());
    EXPECT_EQ(source.proxy.RenameEntry(Internal("SRC/D.SOR").c_str(), "E.SOR", 1), kAccessorOk);
    EXPECT_EQ(std::string(source.listing.currentPath), Internal("SRC"));
    EXPECT_GE(EntryIndex(source.proxy, "E.SOR"), 0);
}

TEST_F(FileAccessorEntriesTest, AttributesTouchOnlyTheWriteBits)
{
    const std::string host = HostInternal("SRC/A.SOR");
    WriteHostFile(host, "a");
    std::filesystem::permissions(host, static_cast<std::filesystem::perms>(0754));
    ListSource();

    EXPECT_EQ(source.proxy.SetEntryAttribute("A.SOR", 0, 0), kAccessorOk);
    EXPECT_EQ(HostMode(host), 0554u);
    TFileEntry entry;
    source.proxy.CopyListEntry(EntryIndex(source.proxy, "A.SOR"), entry);
    EXPECT_EQ(entry.attribute, 0);

    EXPECT_EQ(source.proxy.SetListEntryAttribute(EntryIndex(source.proxy, "A.SOR"), 2), kAccessorOk);
    EXPECT_EQ(HostMode(host), 0754u);
    source.proxy.CopyListEntry(EntryIndex(source.proxy, "A.SOR"), entry);
    EXPECT_EQ(entry.attribute, 2);

    EXPECT_EQ(source.proxy.SetEntryAttribute("GONE.SOR", 0, 0), kAccessorNotFound);
}

TEST_F(FileAccessorEntriesTest, NewDirectoriesAppearInTheListing)
{
    ListSource();
    EXPECT_EQ(source.proxy.MakeDirectoryEntry("NEW", 0), kAccessorOk);
    EXPECT_TRUE(std::filesystem::is_directory(HostInternal("SRC/NEW")));
    EXPECT_GE(EntryIndex(source.proxy, "NEW"), 0);
    EXPECT_EQ(source.proxy.MakeDirectoryEntry("NEW", 0), kAccessorExists);

    EXPECT_EQ(source.proxy.MakeDirectoryEntry(Sd("DST/FULL").c_str(), 1), kAccessorOk);
    EXPECT_EQ(std::string(source.listing.currentPath), Sd("DST"));
    EXPECT_GE(EntryIndex(source.proxy, "FULL"), 0);
}

} // namespace
