// The FILE group through the exchange and the real tree, over a temporary
// folder that plays the internal drive and the USB memory.

#include "support/remote/core/ExchangeTestRig.h"
#include "FileTestDrives.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/PartialUpload.h"

#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace remote_core_test;
using namespace remote_file_test;

// Every path below the folder (links not followed) with its size.
std::map<std::string, uintmax_t> Snapshot(const fs::path& folder)
{
    std::map<std::string, uintmax_t> entries;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        // The iterator does not enter linked folders, but is_regular_file() follows a link, so
        // without the is_symlink() test a linked file would be listed with the size of its target.
        // Folders and links count as 0. Only names and sizes are kept: new content of the same
        // length looks unchanged.
        entries[it->path().string()] = it->is_regular_file() && !it->is_symlink() ? it->file_size() : 0;
    }
    return entries;
}

// Member order matters. The drives come first, so the folders exist and the browser state is reset
// before the exchange is built, and they are destroyed last, after the gate and the rig. The root
// reference is bound to a member of drives and must therefore stay below it.
class FileCommandsTest : public ::testing::Test {
protected:
    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    // Returns the number of the first error the message queues, or 0 when it queues none. The
    // reply text is dropped, so a test that needs both calls Exchange and then pops the error
    // itself. Further errors of the same message stay queued until the next call drains them.
    int32_t ErrorOf(const std::string& message)
    {
        // Number 0 means the queue is empty. Without this drain, an error left by an earlier
        // message would be taken for the result of this one.
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        return rig.PopError().first;
    }
    RemoteFileDrives drives;
    const fs::path& root = drives.root;
    ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    FakeGate gate;
};

TEST_F(FileCommandsTest, BrowserStartsEmptyWithTheTwoMedia)
{
    // No folder is chosen yet, so the entry count is 0 and the folder reads as an empty quoted
    // string, while both media are already known. MNAM? counts from 1: the indexes 0 and 3 lie
    // just outside the two media and give an empty name, not an error.
    const std::vector<std::pair<const char*, const char*>> replies = {
        {"FILE:DIR:MCOU?", ":FILE:DIR:MCO 2\n"},
        {"FILE:DIR:MLIS?", ":FILE:DIR:MLIS 2,INTERNAL,USB\n"},
        {"FILE:DIR:LCOU?", ":FILE:DIR:LCO 0\n"},
        {"FILE:DIR:LLIS?", "0,\n"},
        {"FILE:DIR:CDIR?", ":FILE:DIR:CDIR \"\"\n"},
        {"FILE:DIR:MNAM? 1", ":FILE:DIR:MNAM INTERNAL\n"},
        {"FILE:DIR:MNAM? 2", ":FILE:DIR:MNAM USB\n"},
        {"FILE:DIR:MNAM? 0", ":FILE:DIR:MNAM \n"},
        {"FILE:DIR:MNAM? 3", ":FILE:DIR:MNAM \n"},
        {"FILE:FILE:NAME?", ":FILE:FILE:NAME \"\"\n"},
    };
    for (const auto& [message, reply] : replies) {
        EXPECT_EQ(Exchange(message), reply) << message;
    }
    // FLASH is neither of the two media. The refusal must also leave the current folder as it was,
    // still empty here.
    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/FLASH\""), 151);
    EXPECT_STREQ(cCommFileDirAccess::GetCurrentFolder(), "");
}

TEST_F(FileCommandsTest, ListsShowTheParentBelowADriveRootOnly)
{
    WriteHostFile(root / "INTERNAL" / "DATA" / "T.BIN", Pattern(100000, 1));
    WriteHostFile(root / "INTERNAL" / "DATA" / "R.SOR", "read only");
    // Owner read alone makes the entry show as -r- in the list, against -rw for T.BIN.
    fs::permissions(root / "INTERNAL" / "DATA" / "R.SOR", fs::perms::owner_read);
    fs::create_directory(root / "INTERNAL" / "DATA" / "SUB");
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 stand for May 2024. The list below
    // must show this as 2024/05/01.
    when.tm_year = 124;
    when.tm_mon = 4;
    when.tm_mday = 1;
    when.tm_hour = 10;
    when.tm_min = 20;
    when.tm_sec = 30;
    // A negative value lets mktime find out whether daylight saving time applies, so 10:20:30
    // stays the local time in whatever zone the test runs.
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    fs::last_write_time(root / "INTERNAL" / "DATA" / "T.BIN",
                        fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(stamp)));

    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/INTERNAL\""), 0);
    const std::string top = Exchange("FILE:DIR:LLIS?");
    // At the root of a drive there is nothing above to go to, so the list has no parent entry.
    EXPECT_EQ(top.find(".."), std::string::npos) << top;
    EXPECT_NE(top.find("DATA,0,"), std::string::npos) << top;

    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/INTERNAL/DATA\""), 0);
    const std::string data = Exchange("FILE:DIR:LLIS?");
    // The leading count of 4 includes the parent: "..", SUB, R.SOR and T.BIN. The parent line has
    // size 0, empty date and time fields and is marked read-only. rfind with position 0 tests for
    // a prefix.
    EXPECT_EQ(data.rfind("4,..,0,,,-r-,", 0), 0u) << data;
    EXPECT_NE(data.find("T.BIN,100000,2024/05/01,10:20:30,-rw"), std::string::npos) << data;
    EXPECT_NE(data.find("R.SOR,9,"), std::string::npos) << data;
    EXPECT_NE(data.find(",-r-"), std::string::npos) << data;
    EXPECT_NE(data.find("SUB,0,"), std::string::npos) << data;
    EXPECT_NE(data.find(",drw"), std::string::npos) << data;
    EXPECT_EQ(Exchange("FILE:DIR:LCOU?"), ":FILE:DIR:LCO 4\n");
    // Entry numbers start at 1 and the parent takes the first one. Number 9 is beyond the four
    // entries and gives an empty line without a failure.
    EXPECT_EQ(Exchange("FILE:DIR:LNAM? 1"), ":FILE:DIR:LNAM ..,0,,,-r-\n");
    EXPECT_EQ(Exchange("FILE:DIR:LNAM? 9"), ":FILE:DIR:LNAM \n");
    // EXIS? is true for folders only: the file T.BIN gives 0 here, although FILE:EXIST? finds it.
    EXPECT_EQ(Exchange("FILE:DIR:EXIS? \"/INTERNAL/DATA/SUB\""), ":FILE:DIR:EXIS 1\n");
    EXPECT_EQ(Exchange("FILE:DIR:EXIS? \"/INTERNAL/DATA/T.BIN\""), ":FILE:DIR:EXIS 0\n");
    EXPECT_EQ(Exchange("FILE:DIR:FILE:EXIST? \"/INTERNAL/DATA/T.BIN\""), ":FILE:DIR:FILE:EXIST 1\n");

    // Folders made, renamed and removed; the list follows.
    EXPECT_EQ(ErrorOf("FILE:DIR:MDIR \"/INTERNAL/DATA/NEW\""), 0);
    EXPECT_TRUE(fs::is_directory(root / "INTERNAL" / "DATA" / "NEW"));
    EXPECT_EQ(ErrorOf("FILE:DIR:MDIR \"/INTERNAL/DATA/NEW\""), 200);
    // The second parameter is a bare name within the same parent folder, not a path. Leaving it
    // out gives 109, and the name of an existing entry such as SUB gives 200, the number MDIR also
    // gives for a name in use.
    EXPECT_EQ(ErrorOf("FILE:DIR:REN \"/INTERNAL/DATA/NEW\",\"OLD\""), 0);
    EXPECT_EQ(ErrorOf("FILE:DIR:REN \"/INTERNAL/DATA/OLD\""), 109);
    EXPECT_EQ(ErrorOf("FILE:DIR:REN \"/INTERNAL/DATA/OLD\",\"SUB\""), 200);
    EXPECT_EQ(ErrorOf("FILE:DIR:RMD \"/INTERNAL/DATA/OLD\""), 0);
    EXPECT_FALSE(fs::exists(root / "INTERNAL" / "DATA" / "OLD"));
    // NEW became OLD and OLD was removed, so the count is back at the four entries from before,
    // without another CDIR.
    EXPECT_EQ(Exchange("FILE:DIR:LCOU?"), ":FILE:DIR:LCO 4\n");

    // A line longer than a reply unit goes out whole, without header.
    const std::string longName(150, 'L');
    WriteHostFile(root / "INTERNAL" / "DATA" / longName, "x");
    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/INTERNAL/DATA\""), 0);
    // The long name is entry 3: the parent and the folder SUB stand before it, and the files R.SOR
    // and T.BIN after it.
    const std::string line = Exchange("FILE:DIR:LNAM? 3");
    EXPECT_EQ(line.rfind(longName + ",1,", 0), 0u) << line;
    // The start was checked for the missing header; the last five characters show that the line
    // was not cut at its end either.
    EXPECT_EQ(line.substr(line.size() - 5), ",-rw\n");

    // FREE? measures the drive and keeps the current folder, which CDIR?
    // answers.
    EXPECT_EQ(ErrorOf("FILE:DIR:FREE?"), 0);
    EXPECT_STREQ(cCommFileDirAccess::GetCurrentFolder(), "/INTERNAL/DATA");
    EXPECT_EQ(Exchange("FILE:DIR:CDIR?"), ":FILE:DIR:CDIR \"/INTERNAL/DATA\"\n");
    EXPECT_EQ(ErrorOf("FILE:DIR:FREE? 1"), 108);
}

TEST_F(FileCommandsTest, WholeFilesGoBothWaysAndNeverOverAnExistingName)
{
    const std::string data = Pattern(100000, 7);
    // A transfer takes two commands: NAME stores the path and EXEC moves the data. The name
    // outlives the EXEC, which the repeated writes below rely on.
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/T.BIN\""), 0);
    EXPECT_EQ(Exchange("FILE:DIR:WRIT:EXEC " + Block(data)), "");
    EXPECT_EQ(ReadHostFile(root / "INTERNAL" / "DATA" / "T.BIN"), data);
    EXPECT_EQ(ErrorOf("FILE:DIR:READ:NAME \"/INTERNAL/DATA/T.BIN\""), 0);
    EXPECT_EQ(Exchange("FILE:DIR:READ:NAME?"), ":FILE:DIR:READ:NAME /INTERNAL/DATA/T.BIN\n");
    // The reply is a definite-length block: 100000 has six digits, so the header is #6 followed by
    // 100000, then the bytes. The newline ends the reply and is not part of the data.
    EXPECT_EQ(Exchange("FILE:DIR:READ:EXEC?"), "#6100000" + data + "\n");

    // The write name still points to T.BIN, which now exists. The upload gives 257 and the bytes
    // of the first one stay.
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:EXEC " + Block(Pattern(100000, 8))), 257);
    EXPECT_EQ(ReadHostFile(root / "INTERNAL" / "DATA" / "T.BIN"), data);
    // An empty block is refused for the existing name just like a full one. The form #0, which
    // gives no length, fails earlier as 102, whatever the name is.
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:EXEC #10"), 257);
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:EXEC #0abc"), 102);
    // The message stays in step after a refused block.
    EXPECT_EQ(Exchange("FILE:DIR:WRIT:EXEC " + Block("abc\ndef") + ";:FILE:DIR:MCOU?"), ":FILE:DIR:MCO 2\n");

    const std::string big = Pattern(200000, 9);
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:NAME \"/USB/BIG.BIN\""), 0);
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:EXEC " + Block(big)), 0);
    EXPECT_EQ(ReadHostFile(root / "USB" / "BIG.BIN"), big);
    EXPECT_EQ(ErrorOf("FILE:DIR:READ:NAME \"/USB/BIG.BIN\""), 0);
    // The length 200000 has six digits too, so the header is #6200000.
    EXPECT_EQ(Exchange("FILE:DIR:READ:EXEC?"), "#6" + std::to_string(big.size()) + big + "\n");

    // An empty file goes both ways.
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:NAME \"/INTERNAL/EMPTY.BIN\";:FILE:DIR:WRIT:EXEC #10"), 0);
    // ReadHostFile also returns an empty string for a missing file, so the existence has to be
    // checked separately.
    EXPECT_TRUE(fs::is_regular_file(root / "INTERNAL" / "EMPTY.BIN"));
    EXPECT_EQ(ReadHostFile(root / "INTERNAL" / "EMPTY.BIN"), "");
    EXPECT_EQ(Exchange("FILE:DIR:READ:NAME \"/INTERNAL/EMPTY.BIN\";:FILE:DIR:READ:EXEC?"), "#10\n");
    // A missing file, a folder and a path on an unknown drive all end in 256 at the EXEC. NAME
    // goes out through Exchange, and ErrorOf drains the queue afterwards, so an error of NAME
    // itself would not be counted here.
    for (const char* name : {"/INTERNAL/NONE.BIN", "/INTERNAL/DATA", "/FLASH/A.BIN"}) {
        Exchange(std::string("FILE:DIR:READ:NAME \"") + name + "\"");
        EXPECT_EQ(ErrorOf("FILE:DIR:READ:EXEC?"), 256) << name;
    }
    // No temporary file is left behind.
    size_t count = 0;
    // BIG.BIN is the only file that was written to this drive. A second entry would be a remainder
    // of the upload.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "USB")) {
        ++count;
    }
    EXPECT_EQ(count, 1u);
}

// The list queries show the folder as it stands, also what came into it
// from elsewhere since the last folder change.
TEST_F(FileCommandsTest, ListsShowTheFolderAsItStandsNow)
{
    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/INTERNAL/DATA\""), 0);
    // DATA is empty, so the one entry is the parent.
    EXPECT_EQ(Exchange("FILE:DIR:LCOU?"), ":FILE:DIR:LCO 1\n");
    WriteHostFile(root / "INTERNAL" / "DATA" / "SAVED.SOR", "12345");
    // No CDIR comes between writing the file and this query: the count has to come from the folder
    // itself, not from a list kept since the folder was chosen.
    EXPECT_EQ(Exchange("FILE:DIR:LCOU?"), ":FILE:DIR:LCO 2\n");
    EXPECT_NE(Exchange("FILE:DIR:LLIS?").find("SAVED.SOR,5,"), std::string::npos);
    EXPECT_EQ(Exchange("FILE:DIR:LNAM? 2").rfind(":FILE:DIR:LNAM SAVED.SOR,5,", 0), 0u);
    fs::remove(root / "INTERNAL" / "DATA" / "SAVED.SOR");
    EXPECT_EQ(Exchange("FILE:DIR:LLIS?"), "1,..,0,,,-r-\n");
}

// Without a memory stick the instrument's USB root is its internal drive:
// the remote USB drive then has no folder.
TEST_F(FileCommandsTest, TheUsbDriveWithoutAStickIsAbsent)
{
    // Both roots now lead to the same folder, which stands for the missing stick. The fixture of
    // the next test sets the USB root again.
    lumidoc::util::SetUsbMemory1Root(lumidoc::util::GetInternalDriveRoot());
    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/USB\""), 151);
    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/USB/DATA\""), 151);
    EXPECT_EQ(Exchange("FILE:DIR:EXIS? \"/USB/DATA\""), ":FILE:DIR:EXIS 0\n");
    // The number depends on the kind of command: 151 for choosing a folder, 200 for changing one
    // and 256 for a transfer.
    EXPECT_EQ(ErrorOf("FILE:DIR:MDIR \"/USB/DATA/NEW\""), 200);
    EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:NAME \"/USB/DATA/T.BIN\";:FILE:DIR:WRIT:EXEC #13abc"), 256);
    // If /USB were simply mapped to its root, the new folder and the file would have appeared on
    // the internal drive, so that is where the test looks.
    EXPECT_FALSE(fs::exists(root / "INTERNAL" / "DATA" / "NEW"));
    EXPECT_FALSE(fs::exists(root / "INTERNAL" / "DATA" / "T.BIN"));
    EXPECT_EQ(ErrorOf("FILE:DIR:CDIR \"/INTERNAL/DATA\""), 0);
    EXPECT_EQ(Exchange("FILE:DIR:CDIR?"), ":FILE:DIR:CDIR \"/INTERNAL/DATA\"\n");
}

// A refused transfer is an error of its own, naming its cause; the answers
// of the queries before it in the message go out.
TEST_F(FileCommandsTest, ARefusedTransferKeepsTheAnswersBeforeItAndNamesItsCause)
{
    WriteHostFile(root / "INTERNAL" / "DATA" / "T.BIN", "kept");
    // Each case holds the transfer, its error number and the text the queue entry begins with. The
    // block #13xyz is well formed with three bytes, so only the target can be the reason for a
    // refusal.
    const std::vector<std::tuple<std::string, int32_t, std::string>> cases = {
        {"FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/T.BIN\";:FILE:DIR:WRIT:EXEC #13xyz", 257, "File exists"},
        {"FILE:DIR:WRIT:NAME \"/INTERNAL/NODIR/N.BIN\";:FILE:DIR:WRIT:EXEC #13xyz", 256, "File name not found"},
        {"FILE:DIR:READ:NAME \"/INTERNAL/DATA/NONE.BIN\";:FILE:DIR:READ:EXEC?", 256, "File name not found"},
    };
    for (const auto& [transfer, number, text] : cases) {
        // Exchange does not drain the queue as ErrorOf does, so it is emptied by hand before each
        // case.
        while (rig.PopError().first != 0) {
        }
        // The query stands before the failing transfer in the same message, and its answer must
        // still be the whole reply.
        EXPECT_EQ(Exchange("FILE:DIR:MCOU?;:" + transfer), ":FILE:DIR:MCO 2\n") << transfer;
        const auto [queued, entry] = rig.PopError();
        EXPECT_EQ(queued, number) << transfer;
        // The entry begins with the text of the cause, closed by a semicolon. The pop after this
        // shows that the transfer queued one error and no more.
        EXPECT_EQ(entry.rfind(text + ";", 0), 0u) << entry;
        EXPECT_EQ(rig.PopError().first, 0);
    }
    EXPECT_EQ(ReadHostFile(root / "INTERNAL" / "DATA" / "T.BIN"), "kept");
}

// A medium that takes no more (here: the file-size limit of the process)
// is told as such, and nothing of the file stays.
TEST_F(FileCommandsTest, AFullMediumIsTheUploadsNamedCause)
{
    // The limit holds for the whole process, and a lowered hard limit cannot be raised again
    // without privilege, so the case runs in a process of its own. SIGXFSZ is ignored because its
    // default action ends the process; ignored, the write fails with EFBIG. The block of 100000
    // bytes runs past the limit of 4096 and gives 254. The empty folder proves that neither a part
    // of F.BIN nor a temporary file stays.
    EXPECT_IN_FRESH_PROCESS({
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_EQ(ErrorOf("FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/F.BIN\";:FILE:DIR:WRIT:EXEC " +
                          Block(Pattern(100000, 5))),
                  254);
        EXPECT_TRUE(fs::is_empty(root / "INTERNAL" / "DATA"));
    });
}

TEST(FileDirTransferErrorTest, SystemErrorsNameTheirCause)
{
    // Several system errors share a number: a full medium, quota or size limit gives 254, a
    // missing path 256, a name in use 257 and a missing right 258. EIO and even 0, which names no
    // cause, fall to the general 250.
    const std::vector<std::pair<int, int>> cases = {
        {ENOSPC, 254}, {EDQUOT, 254}, {EFBIG, 254}, {EEXIST, 257}, {ENOENT, 256}, {ENOTDIR, 256},
        {EACCES, 258}, {EPERM, 258},  {EROFS, 258}, {EIO, 250},    {0, 250},
    };
    for (const auto& [error, number] : cases) {
        EXPECT_EQ(cCommFileDirAccess::TransferError(error), number) << error;
    }
}

TEST_F(FileCommandsTest, RemotePathsStayInsideTheDrives)
{
    WriteHostFile(root / "INTERNAL" / "DATA" / "A.SOR", "trace");
    // OUTSIDE lies beside INTERNAL and USB and so belongs to no drive. The two links in DATA are
    // the ways from a drive into it.
    fs::create_directory(root / "OUTSIDE");
    WriteHostFile(root / "OUTSIDE" / "secret.txt", "secret");
    fs::create_directory_symlink(root / "OUTSIDE", root / "INTERNAL" / "DATA" / "OUT");
    fs::create_symlink(root / "OUTSIDE" / "secret.txt", root / "INTERNAL" / "DATA" / "LINKED.TXT");
    // This makes DATA the folder in which the plain names of the FILE:FILE commands are looked up.
    GetFirstFileAccessor()->ListDirectory(InstrumentPathOf(root / "INTERNAL" / "DATA").c_str());
    // Taken after all preparations, so that any later difference comes from the refused messages.
    const auto before = Snapshot(root);
    // The folder above may hold names of other programs: only their state counts.
    const auto outsideState = [this] {
        std::vector<std::pair<bool, uintmax_t>> state;
        for (const char* name : {"x", "A.SOR", "y"}) {
            // These names sit one level above the temporary folder. For example,
            // /INTERNAL/DATA/../../../x would climb from DATA over INTERNAL and the root to a file
            // x there, which the snapshot of the root cannot show.
            const fs::path path = root.parent_path() / name;
            state.emplace_back(fs::exists(path), fs::is_regular_file(path) ? fs::file_size(path) : 0);
        }
        return state;
    };
    const auto outsideBefore = outsideState();

    // The cases leave a drive by "..", by a link and by a name that only begins like a drive:
    // /INTERNALX would pass a plain comparison of the first characters. Deleting a drive root
    // itself is refused too. The numbers follow the command: 256 for transfers, 200 for changes,
    // 151 for CDIR, 608 for GET? and 420 for SEND.
    const std::vector<std::pair<std::string, int32_t>> refused = {
        {"FILE:DIR:READ:NAME \"/INTERNAL/../../etc/hostname\";:FILE:DIR:READ:EXEC?", 256},
        {"FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/../../../x\";:FILE:DIR:WRIT:EXEC #13abc", 256},
        {"FILE:DIR:DEL \"/INTERNAL/..\"", 200},
        {"FILE:DIR:DEL \"/INTERNAL\"", 200},
        {"FILE:DIR:REN \"/INTERNAL/DATA/A.SOR\",\"../A.SOR\"", 200},
        {"FILE:DIR:MDIR \"/INTERNAL/DATA/OUT/NEW\"", 200},
        {"FILE:DIR:RMD \"/INTERNAL/DATA/OUT\"", 200},
        {"FILE:DIR:CDIR \"/USB/..\"", 151},
        {"FILE:DIR:CDIR \"/INTERNAL/DATA/OUT\"", 151},
        {"FILE:DIR:CDIR \"/INTERNALX\"", 151},
        {"FILE:DIR:READ:NAME \"/INTERNAL/DATA/OUT/secret.txt\";:FILE:DIR:READ:EXEC?", 256},
        {"FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/OUT/y\";:FILE:DIR:WRIT:EXEC #13abc", 256},
        {"FILE:FILE:NAME \"../x\";:FILE:FILE:GET?", 608},
        {"FILE:FILE:NAME \"../x\";:FILE:FILE:SEND #13abc", 420},
        {"FILE:FILE:NAME \"OUT\";:FILE:FILE:SEND #13abc", 420},
        {"FILE:FILE:NAME \"LINKED.TXT\";:FILE:FILE:GET?", 608},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
    EXPECT_EQ(Exchange("FILE:DIR:EXIS? \"/INTERNAL/DATA/OUT\""), ":FILE:DIR:EXIS 0\n");
    // An error number alone would not prove that nothing was touched, so both trees are compared
    // with their earlier state.
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(outsideState(), outsideBefore);

    // DELete removes the link, never what it leads to.
    EXPECT_EQ(ErrorOf("FILE:DIR:DEL \"/INTERNAL/DATA/OUT\""), 0);
    // symlink_status looks at the link itself. A plain exists() on the path would follow the link
    // and tell about its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "INTERNAL" / "DATA" / "OUT")));
    EXPECT_EQ(ReadHostFile(root / "OUTSIDE" / "secret.txt"), "secret");
}

TEST_F(FileCommandsTest, ALeftoverUploadNoteRemovesOnlyAHiddenFileOfADrive)
{
    // The backup folder is set outside the fixture, so the old path is copied here and put back at
    // the end. Otherwise later code would be left with a folder that no longer exists.
    const std::string backupBefore = lumidoc::util::GetBackupFolder();
    fs::create_directory(root / "BACKUP");
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::BackupFolder,
                                    InstrumentPathOf(root / "BACKUP").c_str());
    fs::create_directory(root / "OUTSIDE");
    fs::create_directory_symlink(root / "OUTSIDE", root / "INTERNAL" / "DATA" / "OUT");
    // The noted file and whether the start removes it.
    const std::vector<std::pair<fs::path, bool>> cases = {
        {root / "INTERNAL" / "DATA" / ".big.bin.AbC123", true},
        {root / "USB" / ".big.bin.XyZ789", true},
        {root / "OUTSIDE" / ".profile", false},
        {root / "INTERNAL" / "DATA" / "OUT" / ".bashrc", false},
        {root / "INTERNAL" / ".." / ".history", false},
    };
    // All five names begin with a dot, so the place decides. The path through OUT begins inside a
    // drive but ends in OUTSIDE, and INTERNAL/../.history ends in the root above the drives; both
    // files must stay.
    for (const auto& [path, removed] : cases) {
        WriteHostFile(path, "kept");
        WriteHostFile(root / "BACKUP" / "UPLOAD.PART", path.string());
        GetPartialUpload().RemoveLeftover();
        EXPECT_EQ(fs::exists(path), !removed) << path;
        // The note goes away whether or not its file was removed, so a refused path is not tried
        // again at the next start.
        EXPECT_FALSE(fs::exists(root / "BACKUP" / "UPLOAD.PART")) << path;
    }
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::BackupFolder, backupBefore.c_str());
}

TEST_F(FileCommandsTest, NamedFileOfTheInstrumentFolder)
{
    const fs::path folder = root / "INTERNAL" / "DATA";
    const std::string trace = Pattern(52480, 3);
    WriteHostFile(folder / "A.SOR", trace);
    fs::create_directory(folder / "DATA");
    TFileAccessor& instrument = *GetFirstFileAccessor();
    instrument.ListDirectory(InstrumentPathOf(folder).c_str());
    // The count covers both entries. Folders carry a slash and come before the files, and unlike
    // the browser list there is no parent entry.
    EXPECT_EQ(Exchange("FILE:FOLD:LIST?"), ":FILE:FOLD:LIST 2,DATA/,A.SOR\n");
    EXPECT_EQ(Exchange("FILE:SUBF:LIST?"), ":FILE:SUBF:LIST 1,DATA/\n");

    EXPECT_EQ(ErrorOf("FILE:FILE:NAME \"A.SOR\""), 0);
    EXPECT_EQ(Exchange("FILE:FILE:NAME?"), ":FILE:FILE:NAME \"A.SOR\"\n");
    EXPECT_EQ(Exchange("FILE:FILE:EXIS?"), ":FILE:FILE:EXIS 1\n");
    EXPECT_EQ(Exchange("FILE:FILE:SIZE?"), ":FILE:FILE:SIZE 52480\n");
    // 52480 has five digits, so the header reads #5 followed by 52480.
    EXPECT_EQ(Exchange("FILE:FILE:GET?"), "#552480" + trace + "\n");
    EXPECT_EQ(ErrorOf("FILE:FILE:SIZE? 1"), 108);

    const std::string replaced = Pattern(1000, 4);
    // SEND replaces the existing file, whereas the upload of the FILE:DIR group refuses a name in
    // use with 257.
    EXPECT_EQ(ErrorOf("FILE:FILE:SEND " + Block(replaced)), 0);
    EXPECT_EQ(ReadHostFile(folder / "A.SOR"), replaced);

    WriteHostFile(folder / "EMPTY.SOR", "");
    WriteHostFile(folder / "BIG.SOR", Pattern(1376257, 6));
    // Three different failures of the same query: no such file, a file without content and one of
    // 1376257 bytes.
    const std::vector<std::pair<const char*, int32_t>> gets = {
        {"MISSING.SOR", 608}, {"EMPTY.SOR", 151}, {"BIG.SOR", 420}};
    for (const auto& [name, error] : gets) {
        Exchange(std::string("FILE:FILE:NAME \"") + name + "\"");
        EXPECT_EQ(ErrorOf("FILE:FILE:GET?"), error) << name;
    }
    // The loop leaves BIG.SOR as the current name, and a file that GET? refuses still exists.
    EXPECT_EQ(Exchange("FILE:FILE:EXIS?"), ":FILE:FILE:EXIS 1\n");

    // VAL? answers 0 here, and in this state GET? is refused with 705.
    EXPECT_EQ(Exchange("FILE:SOR:VAL?"), ":FILE:SOR:VAL 0\n");
    EXPECT_EQ(ErrorOf("FILE:SOR:GET?"), 705);
    EXPECT_EQ(ErrorOf("FILE:SOR:VAL? 1"), 108);
    EXPECT_EQ(ErrorOf("FILE:DRIV:FREE? 1"), 108);
    EXPECT_EQ(Exchange("FILE:DRIV:FREE?").rfind(":FILE:DRIV:FREE ", 0), 0u);
}

TEST_F(FileCommandsTest, FileSettingsGoThroughTheGate)
{
    // The key is area, function and index. This is the value the TYPE? query below translates back
    // into NOWL.
    gate.values[{1, 27, 0}] = 8;
    // Each case gives the message and the function, index and value its request must carry. ITEM3
    // becomes index 2, as the suffix counts from 1 and the index from 0. The ID 12000 arrives as
    // 9999: a number above the range is limited, not refused.
    const std::vector<std::tuple<const char*, uint32_t, uint32_t, uint32_t>> sets = {
        {"FILE:SAVE:TYPE NOWL", 27, 0, 8},
        {"FILE:SAVE:ITEM3 COMMENT10", 57, 2, 27},
        {"FILE:SAVE:ID 12000", 30, 0, 9999},
        {"FILE:TYPE CSV_WAVE", 25, 0, 4},
        {"FILE:DRIV:SET USB1", 37, 0, 2},
        {"FILE:SAVE:SEP TILDE", 59, 0, 2},
        {"FILE:SAVE:SUB AH", 32, 0, 7},
    };
    for (const auto& [message, function, index, value] : sets) {
        gate.requests.clear();
        EXPECT_EQ(ErrorOf(message), 0) << message;
        // A fatal check, because back() on an empty list would be undefined.
        ASSERT_EQ(gate.requests.size(), 1u) << message;
        const GramFunctionRequest& request = gate.requests.back().request;
        EXPECT_EQ(request.area, 1) << message;
        EXPECT_EQ(request.function, function) << message;
        EXPECT_EQ(request.index, index) << message;
        // Only the low 16 bits are compared; the upper half of the value is left open.
        EXPECT_EQ(request.GetValue32() & 0xFFFF, value) << message;
    }
    EXPECT_EQ(Exchange("FILE:SAVE:TYPE?"), ":FILE:SAVE:TYPE NOWL\n");

    gate.requests.clear();
    EXPECT_EQ(ErrorOf("FILE:LOAD:EXEC \"A.SOR\""), 0);
    ASSERT_EQ(gate.requests.size(), 1u);
    EXPECT_EQ(gate.requests.back().request.function, 4u);
    EXPECT_EQ(ErrorOf("FILE:FOLD:PATH \"DATA\""), 0);
    EXPECT_EQ(gate.requests.back().request.function, 24u);

    // Without the administrator right.
    EXPECT_EQ(ErrorOf("FILE:DIR:FORM INTERNAL"), 203);
    EXPECT_EQ(ErrorOf("FILE:VERU:EXEC"), 203);
}

} // namespace
