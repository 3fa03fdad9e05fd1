#include "shell/FileViewFiles.h"

#include "support/shell/ShellTestSupport.h"
#include "platform/os/HostPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lumidoc::util::test::TempFolder;
using Keys = std::vector<std::string>;

TEST(FileViewFilesTest, MatchKeys)
{
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("0001_1310nm.SOR"), (Keys{"0001_1310nm", "0001", "0001"}));
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("Route_0012a.SOR"), (Keys{"Route_0012a", "0012a", "Route_0012a"}));
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("NODOT"), Keys{});
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("0012b_x.SOR"), (Keys{"0012b_x", "0012b", "0012b_x"}));
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("A_1550nm_0007.SOR"), (Keys{"A_1550nm_0007", "0007", "A_0007"}));
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("12.SOR"), (Keys{"12", "12", "12", "12"}));
    EXPECT_EQ(CFileViewFiles::GetMatchKeys("1310nm.SOR"), (Keys{"1310nm", "1310", ""}));
}

TEST(FileViewFilesTest, SplitAndWavelengthTokens)
{
    EXPECT_EQ(CFileViewFiles::SplitText("", '_'), Keys{});
    EXPECT_EQ(CFileViewFiles::SplitText("abc", '_'), Keys{"abc"});
    EXPECT_EQ(CFileViewFiles::SplitText("_a__b_", '_'), (Keys{"", "a", "", "b", ""}));
    EXPECT_TRUE(CFileViewFiles::IsWavelengthToken("1310nm"));
    EXPECT_FALSE(CFileViewFiles::IsWavelengthToken("1310NM"));
    EXPECT_FALSE(CFileViewFiles::IsWavelengthToken("13a0nm"));
    EXPECT_FALSE(CFileViewFiles::IsWavelengthToken("nm"));
}

class FileViewFilesFolderTest : public ::testing::Test {
protected:
    void Touch(const std::string& name, const std::string& text = "x")
    {
        lumidoc::test::WriteShellHostFile(temp.Host(name), text);
    }
    std::string ItemPath() const
    {
        std::string path;
        lumidoc::os::ToInstrumentPath(temp.Host(), path);
        return path + "\\";
    }
    TempFolder temp;
};

TEST_F(FileViewFilesFolderTest, CompanionFilesByKeyWithUpperCaseExtensions)
{
    Touch("0001_1310nm.SOR");
    Touch("0001.jpg");
    Touch("0001.CSV");
    EXPECT_EQ(CFileViewFiles::FindFipImageFile(ItemPath(), "0001_1310nm.SOR"), "0001.JPG");
    EXPECT_EQ(CFileViewFiles::FindFipAnalysisFile(ItemPath(), "0001_1310nm.SOR"), "0001.CSV");
    Touch("0001_1310nm.BMP");
    EXPECT_EQ(CFileViewFiles::FindFipImageFile(ItemPath(), "0001_1310nm.SOR"), "0001_1310nm.BMP");
    Touch("NODOT");
    EXPECT_EQ(CFileViewFiles::FindFipImageFile(ItemPath(), "NODOT"), "");
    EXPECT_EQ(CFileViewFiles::FindFipAnalysisFile(ItemPath(), "NODOT"), "");
}

TEST_F(FileViewFilesFolderTest, ListsSorThenFgmInAnyCaseWithSizes)
{
    Touch("b.fgm", "12");
    Touch("a.sor", "12345");
    Touch("C.SOR");
    Touch(".hidden.SOR");
    Touch("notes.txt");
    std::filesystem::create_directories(temp.Host("dir.SOR"));
    const std::vector<TraceFileEntry> files = CFileViewFiles::ListFolderFiles(ItemPath());
    ASSERT_EQ(files.size(), 4u);
    std::vector<std::string> sor = {files[0].name, files[1].name, files[2].name};
    std::sort(sor.begin(), sor.end());
    EXPECT_EQ(sor, (Keys{".hidden.SOR", "C.SOR", "a.sor"}));
    EXPECT_EQ(files[3].name, "b.fgm");
    EXPECT_EQ(files[3].size, 2u);
    EXPECT_NE(files[3].lastWrite, 0);
    EXPECT_TRUE(CFileViewFiles::ListFolderFiles("").empty());
}

TEST_F(FileViewFilesFolderTest, SubfoldersWithoutHiddenOnes)
{
    std::filesystem::create_directories(temp.Host("only-hidden/.git"));
    std::filesystem::create_directories(temp.Host("plain"));
    EXPECT_TRUE(CFileViewFiles::HasSubfolders(temp.Host("only-hidden")));
    EXPECT_TRUE(CFileViewFiles::ListSubfolders(temp.Host("only-hidden")).empty());
    EXPECT_FALSE(CFileViewFiles::HasSubfolders(temp.Host("plain")));
    EXPECT_FALSE(CFileViewFiles::HasSubfolders(temp.Host("missing")));
    Keys folders = CFileViewFiles::ListSubfolders(temp.Host());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (Keys{"only-hidden", "plain"}));
    EXPECT_EQ(CFileViewFiles::ItemPathToHost("C:\\"), "/");
    EXPECT_EQ(CFileViewFiles::ListDriveTexts().front(), "C");
}

} // namespace
