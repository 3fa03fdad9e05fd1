// An event-map set (".FGM") through batch mode, as "lumidoc SET.FGM" runs it:
// a set of two relabelled public samples gives SET.PDF, the traces carry the
// set's name, and the folder beside the set keeps its own files byte for byte.

#include "support/report/PdfTestSupport.h"
#include "support/shell/ReportRoadWorld.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ZipArchive.h"

#include <cstdlib>
#include <map>
#include <string>

using shelltest::ReportRoadWorld;

namespace {

std::map<std::string, std::string> EventMapFolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = lumidoc::report::test::ReadFile(entry.path().string());
    }
    return files;
}

bool EventMapFolderLeft()
{
    std::string user;
    if (!lumidoc::util::HostPathOf(lumidoc::util::GetUserFolder(), user)) {
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(user)) {
        if (entry.path().filename().string().starts_with("eventmap-")) {
            return true;
        }
    }
    return false;
}

} // namespace

class EventMapSetReportTest : public ReportRoadWorld {
protected:
    // SET.FGM in "work" from two relabelled samples packed in "pack".
    // The traces join at the divide points (data points) of the header.
    bool MakeSet(const char* firstDivide = "0", const char* secondDivide = "0")
    {
        if (!AddSample("pack/PW01.SOR", "trace-a.SOR") || !AddSample("pack/PW02.SOR", "trace-b.SOR")) {
            return false;
        }
        lumidoc::report::test::WriteFile(folder_->Host("pack/Header.CSV"),
                                         std::string("Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\n"
                                                     "Model,KM5510\n"
                                                     "Function,Fibrograph\n"
                                                     "Number, 2\n"
                                                     "Pulse Width, Divide Point, Shift Value\n"
                                                     "1000,") +
                                             firstDivide + ",0\n1000," + secondDivide +
                                             ",0\n"
                                         "Number Of Splitter, 0\n"
                                         "Direction, 0\n"
                                         "Number Of Splitter1 Branch, 0\n"
                                         "Number Of Splitter2 Branch, 0\n"
                                         "Simple Multi Wavelneght State, 0\n");
        std::filesystem::create_directories(folder_->Host("work"));
        const char* names[] = {"Header.CSV", "PW01.SOR", "PW02.SOR", nullptr};
        return lumidoc::util::ZipCreateArchive(folder_->Path("work/SET.FGM").c_str(), folder_->Path("pack").c_str(),
                                               names, 8, {}) == 0;
    }
};

TEST_F(EventMapSetReportTest, ASetGivesItsReportAndLeavesItsFolderAlone)
{
    SKIP_WITHOUT_ROAD_SAMPLE(MakeSet());
    // Files of the members' names beside the set belong to the user.
    lumidoc::report::test::WriteFile(folder_->Host("work/Header.CSV"), "the user's header\n");
    lumidoc::report::test::WriteFile(folder_->Host("work/PW01.SOR"), "the user's trace\n");
    ASSERT_TRUE(AddSample("work/A.SOR", "trace-c.SOR"));
    const auto before = EventMapFolderFiles(folder_->Host("work"));
    testing::internal::CaptureStderr();
    // A trace after the set is reported as before.
    const int32_t status = app_->RunBatchMode({folder_->Host("work/SET.FGM"), folder_->Host("work/A.SOR")});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    ASSERT_TRUE(PdfWritten("SET.PDF"));
    EXPECT_TRUE(PdfWritten("A.PDF"));
    EXPECT_EQ(EventMapFolderFiles(folder_->Host("work")), before);
    EXPECT_FALSE(EventMapFolderLeft());
    EXPECT_TRUE(FileOperationEnds());
    if (lumidoc::report::test::HaveTool("pdftotext")) {
        const auto words = lumidoc::report::test::Words(folder_->Host("out/SET.PDF"));
        bool named = false;
        for (const auto& word : words) {
            named = named || word.text.find("SET.FGM") != std::string::npos;
        }
        EXPECT_TRUE(named) << "the report names the set";
    }
}

// The first trace of the set keeps no events (its file's issue leaves them
// unread): the report run searches the set's traces in the multi-trace view
// of the analysis task, so the joined link shows its events.
TEST_F(EventMapSetReportTest, ASetWithoutStoredEventsIsSearched)
{
    SKIP_WITHOUT_ROAD_SAMPLE(MakeSet("6000", "15000"));
    testing::internal::CaptureStderr();
    const int32_t status = app_->RunBatchMode({folder_->Host("work/SET.FGM")});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << errors;
    ASSERT_TRUE(PdfWritten("SET.PDF"));
    if (!lumidoc::report::test::HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is missing";
    }
    const auto words = lumidoc::report::test::Words(folder_->Host("out/SET.PDF"));
    std::string events;
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        if (words[i - 2].text == "Number" && words[i - 1].text == "of" && words[i].text == "Event:") {
            events = words[i + 1].text;
        }
    }
    ASSERT_FALSE(events.empty()) << "the link summary counts the events";
    EXPECT_NE(events, "----");
    EXPECT_GE(std::atoi(events.c_str()), 1);
}
