// The file kind's system files: the update from the instrument data file or
// the file under the cursor (AC adapter, progress view, power-status hook,
// restart), the configuration file, and the copies of the input history and
// of the multi-fibre backup's configuration.

#include "support/grams/file/FileGramWorld.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/UpdateProgressView.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/ProgramSettings.h"

#include <cerrno>
#include <filesystem>
#include <string>

namespace filegramtest {
namespace {

namespace fs = std::filesystem;
using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::WriteHostFile;

// The services of the update and the configuration as a test sets them.
class UpdateServices : public IFileTaskServices {
public:
    bool IsAcAdapterConnected() override { return acAdapter; }
    // Stands in for the restore and records what holds only while it runs: the status bit and the
    // answer of the installed hook. It then reports one message and 50 of 100, so the view has
    // something to show.
    int32_t RestoreSystemArchive(const char* path, const char* model, const SystemRestoreNotices& notices) override
    {
        restoredPath = path;
        restoredModel = model;
        bit13During = GetInstrumentStatus().IsBit13Set();
        // Both start opposite to the expected answer, so hookAnswered becomes true only if the
        // hook sets measuring and clears printing.
        bool measuring = false;
        bool printing = true;
        if (hook != nullptr) {
            hook(&measuring, &printing);
        }
        hookAnswered = measuring && !printing;
        notices.message("Writing");
        notices.progress(50, 100);
        return restoreResult;
    }
    // Returns the hook it replaces, which lets the caller put it back after the update.
    FilePowerStatusHook SetPowerStatusHook(FilePowerStatusHook next) override
    {
        const FilePowerStatusHook previous = hook;
        hook = next;
        ++hookChanges;
        return previous;
    }
    void RequestReboot() override { ++reboots; }
    // The menu task opens it at once here.
    void OpenUpdateProgress() override
    {
        ++progressOpenings;
        OpenUpdateProgressView();
    }
    bool SaveConfigurationTo(const char* path) override
    {
        savedPath = path;
        // The caller learns the reason for a failure from errno, so it is set last, just before
        // the result.
        errno = saveErrno;
        return saveErrno == 0;
    }
    bool LoadConfigurationFile(const char* path) override
    {
        loadedPath = path;
        return loadResult;
    }

    bool acAdapter = false;
    int32_t restoreResult = 0;
    // Starts with a hook that does nothing; its address shows later whether the update restored
    // it.
    FilePowerStatusHook hook = &KeptHook;
    int hookChanges = 0;
    bool hookAnswered = false;
    bool bit13During = false;
    int reboots = 0;
    int progressOpenings = 0;
    std::string restoredPath;
    std::string restoredModel;
    int saveErrno = 0;
    bool loadResult = true;
    std::string savedPath;
    std::string loadedPath;

    static void KeptHook(bool*, bool*) {}
};

class FileSystemUpdateTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        SetFileTaskServices(&services_);
        // The progress view is shared by the whole process and could still be open from an earlier
        // test.
        CloseView();
        resFolder_ = folder_->Path("res");
        fs::create_directories(folder_->Host("res"));
        // Sends the input history to the test's own res folder; TearDown changes the setting again
        // so later tests do not use it.
        ASSERT_EQ(lumidoc::util::SetProgramSetting("user_input_dir", resFolder_.c_str(), 1), 1);
    }
    void TearDown() override
    {
        CloseView();
        lumidoc::util::SetProgramSetting("user_input_dir", "", 1);
        FileGramWorld::TearDown();
    }
    static void CloseView()
    {
        // Repeats until the menu manager no longer reports the view as open, so one opened more
        // than once is closed too.
        while (GetMenuManager().IsViewOpen(&GetUpdateProgressView()) != 0) {
            GetUpdateProgressView().Close();
        }
    }
    static bool ViewOpen() { return GetMenuManager().IsViewOpen(&GetUpdateProgressView()) != 0; }

    UpdateServices services_;
    std::string resFolder_;
};

TEST_F(FileSystemUpdateTest, OnBatteryNothingIsUpdated)
{
    // Task 54 takes the file in the data folder, task 53 the one under the cursor. Both give 925
    // without the adapter, before a hook is set or a restore starts.
    EXPECT_EQ(Run(54), 925);
    EXPECT_TRUE(ViewOpen()); // opened before the adapter is asked
    EXPECT_EQ(services_.hookChanges, 0);
    EXPECT_TRUE(services_.restoredPath.empty());
    CloseView();

    WriteHostFile(SourceHost("UPDATE.QVX"), "x");
    ListSource();
    GetFileDialogCursor().SetCursor(EntryOf("UPDATE.QVX"));
    EXPECT_EQ(Run(53), 925);
    // Task 53 does not open the progress view itself.
    EXPECT_FALSE(ViewOpen());
    EXPECT_EQ(services_.reboots, 0);
}

TEST_F(FileSystemUpdateTest, FailedRestoreGives721AndNoRestart)
{
    services_.acAdapter = true;
    // The restore's own code does not reach the caller; 1001 turns into 721.
    services_.restoreResult = 1001;
    EXPECT_EQ(Run(54), 721);
    // The file name is made from the model: KM5510 gives KM5510.QVX.
    EXPECT_EQ(services_.restoredPath, std::string(lumidoc::util::GetDataFolder()) + "/KM5510.QVX");
    EXPECT_EQ(services_.restoredModel, "KM5510");
    EXPECT_TRUE(services_.bit13During);
    EXPECT_TRUE(services_.hookAnswered); // busy while the update runs
    // The earlier hook and the cleared status bit have to come back after a failure too, or the
    // instrument would go on answering as busy.
    EXPECT_EQ(services_.hook, &UpdateServices::KeptHook);
    EXPECT_FALSE(GetInstrumentStatus().IsBit13Set());
    EXPECT_EQ(services_.reboots, 0);
}

TEST_F(FileSystemUpdateTest, SuccessfulUpdateRestartsOnce)
{
    services_.acAdapter = true;
    WriteHostFile(SourceHost("UPDATE.QVX"), "x");
    ListSource();
    GetFileDialogCursor().SetCursor(EntryOf("UPDATE.QVX"));
    EXPECT_EQ(Run(53), 0);
    EXPECT_EQ(services_.restoredPath, folder_->Path("src") + "/UPDATE.QVX");
    EXPECT_EQ(services_.reboots, 1);
    // One more than the message limit, for the terminating zero.
    char message[TUpdateProgressView::kMessageLimit + 1];
    GetUpdateProgressView().CopyMessage(message, sizeof message);
    // Message and progress are those the restore reported through its notices.
    EXPECT_STREQ(message, "Writing");
    EXPECT_EQ(GetUpdateProgressView().GetProgressCurrent(), 50);
    EXPECT_TRUE(GetUpdateProgressView().IsRedrawRequested());

    // The view starts again at 1 of 100 with an empty message.
    EXPECT_EQ(Run(54), 0);
    // One restart for each successful update, so two after both tasks.
    EXPECT_EQ(services_.reboots, 2);
    // Only the update of the data folder's file has the menu task open the view.
    EXPECT_EQ(services_.progressOpenings, 1);
    // The view keeps the last message and progress until it is reset.
    ResetUpdateProgressView();
    EXPECT_EQ(GetUpdateProgressView().GetProgressCurrent(), 1);
    EXPECT_EQ(GetUpdateProgressView().GetProgressTotal(), 100);
    GetUpdateProgressView().CopyMessage(message, sizeof message);
    EXPECT_STREQ(message, "");
}

TEST_F(FileSystemUpdateTest, ConfigurationWriteErrors)
{
    EXPECT_EQ(File().SaveConfigurationFile("C:\\X.CFG"), 0);
    // A full device and a read-only one have results of their own; other errors, such as EIO, give
    // the general 704.
    const struct {
        int error;
        int32_t result;
    } cases[] = {{ENOSPC, 620}, {EROFS, 629}, {EIO, 704}};
    for (const auto& c : cases) {
        services_.saveErrno = c.error;
        EXPECT_EQ(File().SaveConfigurationFile("C:\\X.CFG"), c.result) << c.error;
    }
}

TEST_F(FileSystemUpdateTest, HistoryCopiesReplaceWholeFiles)
{
    WriteHostFile(folder_->Host("res/histories.txt"), "new\n");
    // The old export is longer than the new history. Overwriting without cutting the file would
    // leave its tail behind.
    WriteHostFile(folder_->Host("export.txt"), "an older and much longer history\n");
    EXPECT_EQ(File().ExportInputHistory(folder_->Path("export.txt").c_str()), 0);
    EXPECT_EQ(ReadHostFile(folder_->Host("export.txt")), "new\n");
    // The target's folder is not created, so the export fails with 704.
    EXPECT_EQ(File().ExportInputHistory(folder_->Path("missing/export.txt").c_str()), 704);

    WriteHostFile(folder_->Host("import.txt"), "imported\n");
    EXPECT_EQ(File().ImportInputHistory(folder_->Path("import.txt").c_str()), 0);
    EXPECT_EQ(ReadHostFile(folder_->Host("res/histories.txt")), "imported\n");
    // A missing source gives 702, and the present history has to survive the failed import.
    EXPECT_EQ(File().ImportInputHistory(folder_->Path("nothing.txt").c_str()), 702);
    EXPECT_EQ(ReadHostFile(folder_->Host("res/histories.txt")), "imported\n");
}

TEST_F(FileSystemUpdateTest, BackupConfigurationInAFolder)
{
    EXPECT_EQ(File().SaveMultiFiberBackupConfig(folder_->Path("dst").c_str()), 0);
    // The caller passes only the folder; a fixed file name is joined to it with a backslash, the
    // same for saving and loading.
    EXPECT_EQ(services_.savedPath, folder_->Path("dst") + "\\MultiFiberBackUp.CFG");
    EXPECT_EQ(File().LoadMultiFiberBackupConfig(folder_->Path("dst").c_str()), 0);
    EXPECT_EQ(services_.loadedPath, services_.savedPath);
    services_.loadResult = false;
    EXPECT_EQ(File().LoadMultiFiberBackupConfig(folder_->Path("dst").c_str()), 703);
    services_.saveErrno = EIO;
    EXPECT_EQ(File().SaveMultiFiberBackupConfig(folder_->Path("dst").c_str()), 704);

    // Emptied so that the last check can show that the save never reached the services.
    services_.savedPath.clear();
    // 500 characters plus the file name do not fit the path buffer, and both calls return 645.
    const std::string longFolder(500, 'F');
    EXPECT_EQ(File().SaveMultiFiberBackupConfig(longFolder.c_str()), 645);
    EXPECT_EQ(File().LoadMultiFiberBackupConfig(longFolder.c_str()), 645);
    EXPECT_TRUE(services_.savedPath.empty());
}

} // namespace
} // namespace filegramtest
