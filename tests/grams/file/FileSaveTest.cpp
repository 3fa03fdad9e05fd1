// The save by file type and the save loop of File 0 with its overwrite
// continuation (File 42): paths, the file-exists stop, the remote answer,
// the picture of a trace-with-picture type, and the kept file numbers.

#include "support/grams/file/FileGramWorld.h"

#include <filesystem>
#include <string>

namespace filegramtest {
namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::WriteHostFile;

class FileSaveTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        File().SetFunction23(5); // a plain save: the stored type holds
        File().SetSaveItem(0, 2); // names by the ID number
    }
    void SetType(uint16_t type) { File().SetOtdrFileType(type); }
    // The name the save loop would take next.
    std::string NextName()
    {
        char name[CFileFileGram::kPathBufferSize] = {};
        File().GetFileName(name, sizeof name);
        return name;
    }
    std::string SourcePath(const std::string& name) const { return folder_->Path("src") + "/" + name; }
};

TEST_F(FileSaveTest, RouterChecksTheTargetBeforeAnyWriter)
{
    SetType(12);
    EXPECT_EQ(File().SaveFileByType("PROJECT.MPJ"), 0);
    EXPECT_FALSE(std::filesystem::exists(SourceHost("PROJECT.MPJ")));

    const struct {
        uint16_t type;
        int32_t result;
    } withoutWriter[] = {{2, 1}, {3, 1}, {9, 1}, {16, 1}, {23, 1}};
    for (const auto& c : withoutWriter) {
        SetType(c.type);
        EXPECT_EQ(File().SaveFileByType("A.TRB"), c.result) << c.type;
    }

    SetType(12);
    EXPECT_EQ(File().SaveFileByType("bad|name.MPJ"), 608);
    WriteHostFile(SourceHost("OLD.MPJ"), "old");
    EXPECT_EQ(File().SaveFileByType("OLD.MPJ"), 7);
    Container().GetMenuGram()->SetRemoteMode(1);
    EXPECT_EQ(File().SaveFileByType(SourcePath("OLD.MPJ").c_str()), 717);
    EXPECT_EQ(ReadHostFile(SourceHost("OLD.MPJ")), "old");
}

TEST_F(FileSaveTest, TraceWithPictureIsRefusedWhenThePictureExists)
{
    SetType(19);
    WriteHostFile(SourceHost("T1.BMP"), "picture");
    EXPECT_EQ(File().SaveFileByType("T1.SOR"), 7);
    EXPECT_FALSE(std::filesystem::exists(SourceHost("T1.SOR")));
    SetType(20);
    // No JPG beside it: the save goes on to the trace, which has no data.
    EXPECT_NE(File().SaveFileByType("T1.SOR"), 7);
    EXPECT_FALSE(std::filesystem::exists(SourceHost("T1.JPG")));
}

TEST_F(FileSaveTest, ExtensionTestIsExactAndInTheLastComponent)
{
    EXPECT_TRUE(CFileFileGram::HasFileExtension("/a/b/PIC.BMP", "BMP"));
    EXPECT_FALSE(CFileFileGram::HasFileExtension("/a/b/PIC.BMP", "bmp"));
    EXPECT_FALSE(CFileFileGram::HasFileExtension("/a.BMP/PIC", "BMP"));
    EXPECT_FALSE(CFileFileGram::HasFileExtension(nullptr, "BMP"));
}

TEST_F(FileSaveTest, ReportTypeTakesThePictureTheSettingChooses)
{
    RecordingComposer& composer = InstallRecordingComposer();
    SetType(18);
    File().SetReportFiber(2);
    EXPECT_EQ(File().SaveFileByType("R1.PDF"), 10); // no companion, not a screen report
    EXPECT_TRUE(composer.calls.empty());

    File().SetReportFiber(1);
    WriteHostFile(DestinationHost("PIC.PNG"), "x");
    GetSecondFileAccessor()->ListDirectory(folder_->Path("dst").c_str());
    EXPECT_EQ(File().SaveFileByType("R1.PDF"), 703);

    File().SetReportFiber(0);
    ASSERT_EQ(File().SaveFileByType("R1.PDF"), 0);
    ASSERT_EQ(composer.calls.size(), 1u);
    EXPECT_EQ(composer.calls[0].reportPath, SourcePath("R1.PDF"));
    EXPECT_EQ(composer.calls[0].picturePath, "");
    EXPECT_EQ(composer.calls[0].flags, 3);
}

TEST_F(FileSaveTest, ExistingNameStopsTheSaveAndTheAnswerContinuesIt)
{
    SetType(12);
    File().SetSaveId(5);
    const std::string name = NextName();
    ASSERT_FALSE(name.empty());
    WriteHostFile(SourceHost(name), "old");
    ListSource();
    EXPECT_EQ(Run(0), 7);

    // Confirmed: the same name passes once and the numbers end where they began.
    EXPECT_EQ(Run(42, 1), 0);
    EXPECT_EQ(File().GetSaveId(), 5u);
    EXPECT_EQ(ReadHostFile(SourceHost(name)), "old"); // type 12 writes nothing
    EXPECT_EQ(Run(0), 7);                            // the confirmation was used up

    File().SetSaveId(9);
    EXPECT_EQ(Run(42, 0), 0);
    EXPECT_EQ(File().GetSaveId(), 5u);
}

TEST_F(FileSaveTest, PdfAnswerOnlySetsTheOverwriteFlag)
{
    InstallRecordingComposer();
    SetType(18);
    File().SetReportFiber(0);
    EXPECT_EQ(File().GetOverwriteFlag(), 0);
    const std::string name = NextName();
    WriteHostFile(SourceHost(name), "old");
    ListSource();
    EXPECT_EQ(Run(42, 1), 0);
    ASSERT_EQ(recordingComposer->calls.size(), 1u);
    EXPECT_EQ(recordingComposer->calls[0].reportPath, SourcePath(name));
}

TEST_F(FileSaveTest, MenuWithoutAutomaticNameRefusesTheSave)
{
    SetType(12);
    Container().GetMenuGram()->SetMenuFunction(10);
    EXPECT_EQ(Run(0), 608);
}

} // namespace
} // namespace filegramtest
