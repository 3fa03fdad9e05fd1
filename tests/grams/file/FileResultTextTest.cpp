/*
 * Tests the tab-separated text report of a multicore project. The fixture describes a small
 * project in the destination folder, and the tests save it and compare the file with the expected
 * rows. A trace counts only once its data flag is set; from then on its file must exist or the
 * whole report is given up.
 */
#include "support/grams/file/FileGramWorld.h"

#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

namespace filegramtest {
namespace {

using lumidoc::util::test::ReadHostFile;

class ResultTextTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        CMulticoreFiberProjectDataBase& project = Project();
        project.SetRootPath("");
        project.SetFolder(folder_->Path("dst").c_str());
        project.SetProjectName("R");
        project.SetProjectFileName("R.MPJ");
        project.SetFirstFiberNumber(1);
        project.SetFiberCount(2);
        // Two fibres with three cores and one wavelength make the six rows expected in the first
        // test.
        project.SetMaxCoreIndex(2); // letters a to c
        project.SetWavelengthCount(1);
    }
    CMulticoreFiberProjectDataBase& Project() { return *Container().GetMulticoreProjectDataBase(); }
};

TEST_F(ResultTextTest, AProjectWithoutMeasuredTracesGivesNumberedEmptyRows)
{
    const std::string path = DestinationPath("R.TXT");
    ASSERT_EQ(File().SaveResultText(path.c_str()), 0);
    const std::string text = ReadHostFile(DestinationHost("R.TXT"));
    EXPECT_TRUE(text.starts_with("[Header]\nTxt File Release\t1.1\nBase\t")) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("\t01/01/1970\t\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t00:00 \n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t" + path + "\t\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t2\n\n[Results]\n"), std::string::npos) << text;
    const size_t results = text.find("[Results]\n");
    // Skips the 10 characters of "[Results]\n" and then the column heading line. Rows are numbered
    // straight through all fibres and cores, 1 to 6.
    const size_t rows = text.find('\n', results + 10) + 1;
    EXPECT_EQ(text.substr(rows), "1\t\t\t\t\t\t\t\n2\t\t\t\t\t\t\t\n3\t\t\t\t\t\t\t\n"
                                 "4\t\t\t\t\t\t\t\n5\t\t\t\t\t\t\t\n6\t\t\t\t\t\t\t\n");
}

TEST_F(ResultTextTest, AMissingMeasuredTraceGives731AndNoFile)
{
    CMulticoreFiberTrace& trace = *Project().GetFiberEntry(2, 1)->GetTrace(0);
    trace.SetFileName("GONE.SOR");
    // The flag makes the report look for GONE.SOR, which was not created. Without it the trace
    // would only give an empty row.
    trace.SetDataFlag(1);
    EXPECT_EQ(File().SaveResultText(DestinationPath("R.TXT").c_str()), 731);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("R.TXT")));
}

TEST_F(ResultTextTest, TheReturnLossDropsItsRangeMark)
{
    char text[16];
    // The mark is the bit 0x100000 on top of the value. Without it 40000 thousandths remain, so
    // 40.00; 35500 has no mark and gives 35.5.
    std::snprintf(text, sizeof text, "%.2f", CFileFileGram::ResultTextReturnLoss(0x100000 + 40000));
    EXPECT_STREQ(text, "40.00");
    EXPECT_DOUBLE_EQ(CFileFileGram::ResultTextReturnLoss(35500), 35.5);
}

} // namespace
} // namespace filegramtest
