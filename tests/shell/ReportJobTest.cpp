// The shell's report run over the report road: path forms, the kinds of
// file, marking, and how a run ends.

#include "support/shell/ReportRoadWorld.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "platform/messages/MessageIds.h"

using namespace lumidoc::message_ids;
using shelltest::ReportRoadWorld;

TEST(ReportJobPaths, FoldersTakeTheAccessorForm)
{
    const struct {
        const char* folder;
        const char* accessor;
    } cases[] = {
        {"C:\\home\\ann", "C:\\/home/ann"},
        {"C:\\home\\ann\\", "C:\\/home/ann"},
        {"C:\\", "C:\\"},
        {"D:\\x", "D:\\/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInstrumentBridge::RewriteFolderForAccessor(c.folder), c.accessor) << c.folder;
    }
    std::string host;
    ASSERT_TRUE(lumidoc::os::ToHostPath("C:\\/home/ann", host));
    EXPECT_EQ(host, "/home/ann");
    ASSERT_TRUE(lumidoc::os::ToHostPath("C:\\", host));
    EXPECT_EQ(host, "/");
}

TEST(ReportJobPaths, TraceTypeByExtension)
{
    EXPECT_EQ(CInstrumentBridge::ReportTraceType("a.SOR"), 1);
    EXPECT_EQ(CInstrumentBridge::ReportTraceType("a.sor"), 1);
    EXPECT_EQ(CInstrumentBridge::ReportTraceType("m.Fgm"), 21);
    // An unlisted extension gives 0, and so does "SOR" without a dot: the type comes from the
    // extension, not from the last letters of the name.
    EXPECT_EQ(CInstrumentBridge::ReportTraceType("a.TRD"), 0);
    EXPECT_EQ(CInstrumentBridge::ReportTraceType("SOR"), 0);
}

TEST_F(ReportRoadWorld, AnEmptyListPostsNothing)
{
    // The result word is preset to a value other than 0, so the 0 read below shows that the run
    // cleared it even though it had nothing to do.
    FileAreaResult.store(612);
    EXPECT_EQ(app_->bridge.RunReportJob(Source(), {}, Pdf()), 0);
    EXPECT_EQ(FileAreaResult.load(), 0);
    EXPECT_TRUE(requests_.empty());
}

TEST_F(ReportRoadWorld, AnotherKindOfFileDoesNotStart)
{
    EXPECT_EQ(app_->bridge.RunReportJob(Source(), {"a.TRD"}, Pdf()), CInstrumentBridge::kReportJobNotStarted);
    EXPECT_TRUE(requests_.empty());
    // Here the kind of file is right and the folder is missing. The answer is the same, and no
    // File 66 request goes out.
    EXPECT_EQ(app_->bridge.RunReportJob(Source() + "\\none", {"a.SOR"}, Pdf()),
              CInstrumentBridge::kReportJobNotStarted);
    EXPECT_EQ(CountFunction(66), 0);
}

TEST_F(ReportRoadWorld, LowerCaseSorRunsAsTypeOne)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/b.sor"));
    EXPECT_EQ(app_->bridge.RunReportJob(Source(), {"b.sor"}, Pdf()), 0);
    ASSERT_GE(CountFunction(25), 1);
    // The type sits in the low 16 bits of the request's value, so the upper bits are masked off.
    // The count asserted above keeps this loop from passing with no request to look at.
    for (const shelltest::RoadRequest& request : requests_) {
        if (request.area == kAreaFile && request.function == 25) {
            EXPECT_EQ(request.value & 0xFFFF, 1u);
        }
    }
    EXPECT_TRUE(PdfWritten("b.PDF"));
    EXPECT_EQ(Composer().GetFileCounter(), 1u);
    EXPECT_TRUE(FileOperationEnds());
}

TEST_F(ReportRoadWorld, ADriveRootReachesTheAccessorAsTheDriveText)
{
    EXPECT_EQ(app_->bridge.RunReportJob("C:\\", {"no-such-trace.SOR"}, Pdf()), kMsgUnknownFileOrFolder);
    char current[512] = {};
    GetFirstFileAccessor()->CopyCurrentPath(current, sizeof current);
    EXPECT_STREQ(current, "C:\\");
    EXPECT_EQ(CountFunction(66), 0) << "nothing marked: File 66 would report the cursor's entry";
}

// The missing name sits between two good ones, so the run has to go past it: A3 is still made, and
// the 614 is kept for the end. Both reports come from a single File 66 request.
TEST_F(ReportRoadWorld, AMissingNameEndsTheRunWith614AfterTheOthers)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A1.SOR") && AddSample("src/A3.SOR", "trace-b.SOR"));
    EXPECT_EQ(app_->bridge.RunReportJob(Source(), {"A1.SOR", "A2.SOR", "A3.SOR"}, Pdf()),
              kMsgUnknownFileOrFolder);
    EXPECT_TRUE(PdfWritten("A1.PDF"));
    EXPECT_TRUE(PdfWritten("A3.PDF"));
    EXPECT_EQ(Composer().GetFileCounter(), 2u);
    EXPECT_EQ(CountFunction(66), 1);
}

TEST_F(ReportRoadWorld, ARunningMeasurementRefusesTheRun)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A1.SOR"));
    GetInstrumentStatus().SetRealtimeRunning(true);
    const int32_t result = app_->bridge.RunReportJob(Source(), {"A1.SOR"}, Pdf());
    // The running state is held only around the call and cleared before the checks, so the checks
    // and the teardown see an idle instrument.
    GetInstrumentStatus().SetRealtimeRunning(false);
    EXPECT_EQ(result, 501);
    EXPECT_FALSE(PdfWritten("A1.PDF"));
    EXPECT_EQ(Composer().GetFileCounter(), 0u);
}

TEST_F(ReportRoadWorld, AForeignFileEndsWith703AndTheFileOperationEnds)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/F.SOR", "trace-a.SOR", nullptr));
    EXPECT_EQ(app_->bridge.RunReportJob(Source(), {"F.SOR"}, Pdf()), 703);
    EXPECT_FALSE(PdfWritten("F.PDF"));
    // A run that fails on its file must still finish the file operation and release the busy bit,
    // so both are checked apart from the result.
    EXPECT_TRUE(FileOperationEnds());
    EXPECT_FALSE(GetInstrumentStatus().TestBit(2)) << "file access busy is cleared after the request";
}
