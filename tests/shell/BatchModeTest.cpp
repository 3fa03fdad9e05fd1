// Batch mode: one report job per argument, a line on stderr for each failed
// argument, and a non-zero status when any failed.

#include "ReportRoadWorld.h"

#include <cstdlib>
#include <sys/stat.h>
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

// A fresh account has no documents folder until a desktop makes one: the
// default PDF folder is made (open to its owner only), a chosen one is not.
TEST_F(ReportRoadWorld, BatchMakesTheDefaultDocumentsFolder)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    const char* kept = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string keptValue = kept != nullptr ? kept : "";
    const std::string documents = folder_->Host("home/Documents");
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    app_->PresetInUse().SetDefaults();
    ASSERT_EQ(std::string(app_->PresetInUse().pdfFolder), documents);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int32_t status = app_->RunBatchMode({folder_->Host("work/a.SOR")});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(documents + "/a.PDF"));
    EXPECT_NE(printed.find(documents + "/a.PDF"), std::string::npos) << printed;
    for (const std::string& made : {folder_->Host("home"), documents}) {
        struct stat st {};
        ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777u, 0700u) << made;
    }
    if (kept != nullptr) {
        setenv("XDG_DOCUMENTS_DIR", keptValue.c_str(), 1);
    } else {
        unsetenv("XDG_DOCUMENTS_DIR");
    }
}

// A logo file that is there but is no picture: the error names it, and no
// report of the trace is claimed.
TEST_F(ReportRoadWorld, BatchNamesALogoThatCanNotBeUsed)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    const std::string logo = folder_->Host("logo.bmp");
    lumidoc::test::WriteShellHostFile(logo, "this is text");
    app_->PresetInUse().useMakerLogo = 0;
    CSettings::CopyPathText(app_->PresetInUse().logoPath, sizeof app_->PresetInUse().logoPath, logo.c_str());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_NE(app_->RunBatchMode({folder_->Host("work/a.SOR")}), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(": Can not use the logo file. (" + logo + ")\n"), std::string::npos) << errors;
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(PdfWritten("a.PDF"));
    EXPECT_TRUE(FileOperationEnds());
}

TEST_F(ReportRoadWorld, BatchTwoTraceFormatSingleFileEnds)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    app_->PresetInUse().format = 1;
    EXPECT_EQ(app_->RunBatchReport(folder_->Host("work/a.SOR").c_str(), 1), 0);
    EXPECT_TRUE(PdfWritten("a.PDF"));
    EXPECT_GE(ReportCount.load(), 1u);
}
