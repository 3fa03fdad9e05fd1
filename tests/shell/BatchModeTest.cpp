// Batch mode: one report job per argument, a line on stderr for each failed
// argument, and a non-zero status when any failed.

#include "ReportRoadWorld.h"

#include <unistd.h>

using shelltest::ReportRoadWorld;

namespace {

// Runs the test body in another current directory and comes back.
class BatchCurrentDirectory {
public:
    explicit BatchCurrentDirectory(const std::string& folder) : kept_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~BatchCurrentDirectory() { std::filesystem::current_path(kept_); }
    BatchCurrentDirectory(const BatchCurrentDirectory&) = delete;
    BatchCurrentDirectory& operator=(const BatchCurrentDirectory&) = delete;

private:
    std::filesystem::path kept_;
};

} // namespace

TEST_F(ReportRoadWorld, BatchReportsEveryArgumentIntoThePdfFolder)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR") && AddSample("work/dir/b.sor", "trace-b.SOR") &&
                             AddSample("other/c.SOR", "trace-c.SOR"));
    BatchCurrentDirectory here(folder_->Host("work"));
    testing::internal::CaptureStderr();
    const int32_t status = app_->RunBatchMode({"a.SOR", "dir/b.sor", folder_->Host("other/c.SOR")});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(PdfWritten("a.PDF"));
    EXPECT_TRUE(PdfWritten("b.PDF"));
    EXPECT_TRUE(PdfWritten("c.PDF"));
    // Three jobs, each with its own start and end.
    ASSERT_EQ(Function66Requests().size(), 3u);
    for (const shelltest::RoadRequest& request : Function66Requests()) {
        EXPECT_EQ(request.jobStartFlag, 1);
        EXPECT_EQ(request.jobEndFlag, 1);
    }
    EXPECT_EQ(ReportCount.load(), 3u);
}

TEST_F(ReportRoadWorld, BatchFailuresGiveOneLineEachAndTheOthersAreMade)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/foreign.SOR", "trace-a.SOR", nullptr) &&
                             AddSample("work/good.SOR", "trace-b.SOR") && AddSample("work/m.FGM"));
    lumidoc::test::WriteShellHostFile(folder_->Host("work/notes.TXT"), "x");
    BatchCurrentDirectory here(folder_->Host("work"));
    testing::internal::CaptureStderr();
    const int32_t status =
        app_->RunBatchMode({"foreign.SOR", "missing.SOR", "notes.TXT", "good.SOR", "m.FGM", "nodir/x.SOR"});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_TRUE(PdfWritten("good.PDF"));
    EXPECT_NE(errors.find("lumidoc: foreign.SOR: error 703: Invalid SOR/FGM File\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: missing.SOR: error 614: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: notes.TXT: error 1: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: m.FGM: error 703: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: nodir/x.SOR: error 1: "), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 5) << errors;
    EXPECT_TRUE(FileOperationEnds());
}

TEST_F(ReportRoadWorld, BatchDoesNotCreateAMissingPdfFolder)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    std::strcpy(app_->PresetInUse().pdfFolder, folder_->Host("gone").c_str());
    testing::internal::CaptureStderr();
    EXPECT_NE(app_->RunBatchMode({folder_->Host("work/a.SOR")}), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Can not find Dst.Folder."), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder_->Host("gone")));
}

TEST_F(ReportRoadWorld, BatchTwoTraceFormatSingleFileEnds)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    app_->PresetInUse().format = 1;
    EXPECT_EQ(app_->RunBatchReport(folder_->Host("work/a.SOR").c_str(), 1), 0);
    EXPECT_TRUE(PdfWritten("a.PDF"));
    EXPECT_GE(ReportCount.load(), 1u);
}
