#include "platform/util/DirectoryTable.h"

#include "support/platform/util/UtilTestSupport.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/ProgramSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <stdlib.h>

namespace lumidoc::util {
namespace {

using test::TempFolder;

constexpr const char* kAllDirectoryKeys[] = {
    "system_fonts_dir", "system_res_dir", "system_config_dir", "backup_data_dir", "tmp_spool_dir",
    "user_data_dir",    "user_config_dir", "usb_drive",        "current_dir",     "user_input_dir",
};

std::string KeyPath(const char* key)
{
    char buffer[256];
    GetDirectoryByKey(key, buffer, sizeof buffer);
    return buffer;
}

// A fresh user folder and no removable drive; the table is emptied afterwards.
class DirectoryTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserFolder(nullptr);
        ClearDrives();
    }
    void TearDown() override
    {
        ClearDrives();
        for (int entry = 0; entry < kDirectoryEntryCount; ++entry) {
            SetDirectoryPath(static_cast<DirectoryEntry>(entry), nullptr);
        }
    }
    static void ClearDrives()
    {
        for (char letter = 'D'; letter <= 'Z'; ++letter) {
            os::SetDriveRoot(letter, "");
        }
    }
    TempFolder home_;
};

// A temporary folder that leaves LUMIDOC_HOME alone (drive roots, program trees).
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-dirs-XXXXXX").string();
        host_ = mkdtemp(pattern.data());
        os::ToInstrumentPath(host_, instrument_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(host_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Host(const std::string& relative = {}) const
    {
        return relative.empty() ? host_ : host_ + "/" + relative;
    }
    // The relative part is given in instrument form ("bin\\deeper").
    std::string Path(const std::string& relative = {}) const
    {
        return relative.empty() ? instrument_ : instrument_ + "\\" + relative;
    }

private:
    std::string host_;
    std::string instrument_;
};

// Changes the working directory, and changes it back.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& hostPath) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(hostPath);
    }
    ~WorkingDirectory() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

TEST_F(DirectoryTableTest, FreshUserFolderGivesTheKeysBelowIt)
{
    ASSERT_EQ(BuildDirectoryTable(), 1);
    const std::string user = home_.Path();
    EXPECT_EQ(GetUserFolder(), user);
    const std::string internal = user + "\\INTERNAL_KM5510";
    EXPECT_EQ(GetInternalStorageRoot(), internal);
    EXPECT_EQ(GetInternalDriveRoot(), internal);
    EXPECT_EQ(GetSdCardRoot(), internal);
    EXPECT_EQ(GetUsbMemory1Root(), internal);
    EXPECT_EQ(GetUsbMemory2Root(), internal);
    EXPECT_STREQ(GetBaseProgramFolder(), GetProgramFolder());

    EXPECT_EQ(KeyPath("tmp_spool_dir"), user + "\\ramHd/00/tmp");
    EXPECT_EQ(KeyPath("backup_data_dir"), user + "\\backup");
    EXPECT_EQ(KeyPath("user_input_dir"), user);
    EXPECT_EQ(KeyPath("system_config_dir"), internal + "\\config");
    EXPECT_EQ(KeyPath("user_data_dir"), internal + "\\home/data");
    EXPECT_EQ(KeyPath("user_config_dir"), internal + "\\home/config");
    EXPECT_EQ(KeyPath("usb_drive"), internal);
    EXPECT_EQ(KeyPath("current_dir"), internal);
    EXPECT_EQ(KeyPath("system_res_dir"), std::string(GetProgramFolder()) + "\\res");
    EXPECT_EQ(KeyPath("system_fonts_dir"), KeyPath("system_res_dir"));
    EXPECT_STREQ(GetProgramSetting("application_name"), "DZN");
    EXPECT_STREQ(GetProgramSetting("prgname"), "DZN");

    // No key points into the host root: each lies in the user folder or the
    // program folder.
    std::string program;
    ASSERT_TRUE(os::ToHostPath(GetProgramFolder(), program));
    for (const char* key : kAllDirectoryKeys) {
        std::string host;
        ASSERT_TRUE(os::ToHostPath(KeyPath(key), host)) << key;
        const bool inUserFolder = (host + "/").rfind(home_.Host() + "/", 0) == 0;
        const bool inProgramFolder = host.rfind(program + "/", 0) == 0;
        EXPECT_TRUE(inUserFolder || inProgramFolder) << key << " " << host;
    }
}

TEST_F(DirectoryTableTest, UsbRootsFollowTheLastPresentDriveFromEToH)
{
    const ScratchFolder driveE;
    const ScratchFolder driveG;
    os::SetDriveRoot('E', driveE.Host());
    os::SetDriveRoot('G', driveG.Host());
    os::SetDriveRoot('I', driveE.Host()); // beyond H: not a candidate
    BuildDirectoryTable();
    EXPECT_STREQ(GetUsbMemory1Root(), "G:");
    EXPECT_STREQ(GetUsbMemory2Root(), "G:");
    EXPECT_EQ(KeyPath("usb_drive"), "G:");
    EXPECT_EQ(KeyPath("current_dir"), "G:");
    std::string host;
    ASSERT_TRUE(os::ToHostPath(KeyPath("usb_drive"), host));
    EXPECT_EQ(host, driveG.Host());
    // The instrument's own storage stays below the user folder.
    EXPECT_EQ(GetSdCardRoot(), home_.Path() + "\\INTERNAL_KM5510");
}

// The program folder found for a program file; whether "res" was found.
std::pair<std::string, bool> ProgramFolderOf(const std::string& programFile)
{
    char folder[kDirectoryEntrySize] = {};
    const bool found = FindProgramFolder(programFile.c_str(), folder, sizeof folder);
    return {folder, found};
}

TEST_F(DirectoryTableTest, ProgramFolderIsWhereResLiesBesideTheProgram)
{
    const ScratchFolder tree;
    const WorkingDirectory elsewhere(home_.Host());
    const struct {
        const char* res;
        const char* program;
        const char* folder;
    } cases[] = {
        {"copy/res", "copy/lumidoc", "copy"},
        {"res", "bin/lumidoc", ""},
        {"share/lumidoc/res", "bin/lumidoc", "share\\lumidoc"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(tree.Host());
        std::filesystem::create_directories(tree.Host(c.res));
        EXPECT_EQ(ProgramFolderOf(tree.Host(c.program)), std::make_pair(tree.Path(c.folder), true)) << c.res;
    }
    // Beside the program before the working directory.
    std::filesystem::create_directories(home_.Host() + "/res");
    EXPECT_EQ(ProgramFolderOf(tree.Host("bin/lumidoc")).first, tree.Path("share\\lumidoc"));
    std::filesystem::remove_all(home_.Host() + "/res");
}

TEST_F(DirectoryTableTest, ProgramFolderIsWhereResLiesInTheWorkingDirectory)
{
    const ScratchFolder tree;
    std::filesystem::create_directories(tree.Host("res"));
    std::filesystem::create_directories(tree.Host("bin/deeper"));
    const ScratchFolder programs;
    const std::string program = programs.Host("lumidoc");
    {
        const WorkingDirectory here(tree.Host());
        EXPECT_EQ(ProgramFolderOf(program), std::make_pair(tree.Path(), true));
    }
    {
        const WorkingDirectory below(tree.Host("bin"));
        EXPECT_EQ(ProgramFolderOf(program), std::make_pair(tree.Path("bin\\.."), true));
    }
    {
        // Nowhere: the folder above the working directory's "res" all the
        // same, and the resources count as not found.
        const WorkingDirectory deeper(tree.Host("bin/deeper"));
        EXPECT_EQ(ProgramFolderOf(program), std::make_pair(tree.Path("bin\\deeper\\..\\res"), false));
    }
}

TEST_F(DirectoryTableTest, TheTableTakesTheRunningProgramsFolder)
{
    ASSERT_EQ(BuildDirectoryTable(), 1);
    const auto [folder, found] = ProgramFolderOf(os::ProgramFile());
    EXPECT_EQ(GetProgramFolder(), folder);
    EXPECT_EQ(GetBaseProgramFolder(), folder);
    EXPECT_EQ(ProgramResourcesFound(), found);
    EXPECT_EQ(KeyPath("system_res_dir"), folder + "\\res");
}

TEST_F(DirectoryTableTest, KeysAreCopiedCutAndTerminated)
{
    BuildDirectoryTable();
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    GetDirectoryByKey("backup_data_dir", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), KeyPath("backup_data_dir").substr(0, 7));
    GetDirectoryByKey("no_such_dir", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    GetDirectoryByKey(nullptr, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST_F(DirectoryTableTest, EntriesAreBoundedAndTheUserFolderFollowsTheHost)
{
    const std::string longPath(400, 'x');
    SetSdCardRoot(longPath.c_str());
    EXPECT_EQ(std::strlen(GetSdCardRoot()), kDirectoryEntrySize - 1);
    SetDirectoryPath(DirectoryEntry::DataFolder, longPath.c_str());
    EXPECT_EQ(std::strlen(GetDataFolder()), kDirectoryPathSize - 1);
    SetDirectoryPath(DirectoryEntry::DataFolder, nullptr);
    EXPECT_STREQ(GetDataFolder(), "");
    EXPECT_STREQ(GetReroutingFolder(), "");

    // Before the table is built the user folder is the host's, as an instrument path.
    EXPECT_EQ(GetUserFolder(), home_.Path());
    SetUserFolder("C:\\elsewhere");
    EXPECT_STREQ(GetDirectoryPath(DirectoryEntry::UserFolder), "C:\\elsewhere");
}

TEST_F(DirectoryTableTest, JoinPathAddsOneBackslash)
{
    char buffer[32];
    const char* parts[] = {"C:\\", "DATA", "A.SOR", nullptr};
    EXPECT_EQ(JoinPath(parts, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "C:\\DATA\\A.SOR");
    char small[6];
    EXPECT_EQ(JoinPath(parts, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

} // namespace
} // namespace lumidoc::util
