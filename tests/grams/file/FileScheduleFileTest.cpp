/*
 * Saves a schedule measurement as CSV, reads it back and prepares the folder for a measured hour,
 * all through File(). The fixture maps drive S to a folder of the test's own, makes it the current
 * folder and fills the start time, wavelengths and series. A test then saves, clears or edits what
 * it wants to see restored, and reads the file again. The series sits in the services object's
 * root container, which the tests and File() share. Tests that save put sample traces into the
 * start hour's folder first.
 */
#include "support/grams/file/FileGramWorld.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace filegramtest {
namespace {

// Wavelength codes of the acquisition gram, not nanometres: codes 3, 5 and 6 are written to the
// CSV as 1310, 1550 and 1625.
constexpr uint16_t kCode1310 = 3;
constexpr uint16_t kCode1550 = 5;
constexpr uint16_t kCode1625 = 6;

// Hands out the address of its own member, so the object has to live as long as File() may ask for
// the schedule root.
class ScheduleRootServices : public IFileTaskServices {
public:
    CScheduleMeasurementRootContainer* GetScheduleRoot() override { return &root; }
    CScheduleMeasurementRootContainer root{1, 0, 0, 800, 600, nullptr, nullptr, nullptr};
};

using lumidoc::util::test::ReadHostFile;

class ScheduleFileTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        SetFileTaskServices(&services_);
        // The schedule's files go to the root of the File area's drive (the
        // medium of the current folder): a drive of the test's own folder.
        std::filesystem::create_directories(folder_->Host("medium"));
        // The drive needs its root before the media table is filled, or S would have no entry for
        // the listing below to select.
        lumidoc::os::SetDriveRoot(kScheduleDrive, folder_->Host("medium"));
        FillHostDriveMedia();
        const char root[] = {kScheduleDrive, ':', '\\', '\0'};
        // Listing the root makes S the current medium. If that did not work, the assertion below
        // ends SetUp and the test body does not run, so no file goes to another drive.
        GetFirstFileAccessor()->ListDirectory(root);
        ASSERT_EQ(GetMediaTable()[File().GetDrive()].rootPath[0], kScheduleDrive);
        // The start time decides the file name: 2024-03-10 08:15:20 gives 202403100815.CSV,
        // without the seconds. Months count from 1 here.
        Schedule().SetStartYear(2024);
        Schedule().SetStartMonth(3);
        Schedule().SetStartDay(10);
        Schedule().SetStartHour(8);
        Schedule().SetStartMinute(15);
        Schedule().SetStartSecond(20);
        Schedule().SetIntervalMinutes(5);
        Schedule().SetDurationDays(2);
        // The fourth entry is explicitly empty, so both the written file and the read have an
        // unused wavelength to deal with.
        const uint16_t codes[] = {kCode1310, kCode1550, kCode1625, kAcquisitionNoEntry};
        for (uint16_t i = 0; i < 4; ++i) {
            Acquisition().SetFunction85(i, codes[i], 0);
        }
        // Each cell tells its trace row and measurement: row 3, measurement 2 holds 302. Swapped
        // indices would give 203 and be noticed.
        for (int32_t m = 0; m < 3; ++m) {
            for (int32_t row = 0; row < 4; ++row) {
                Root().SetValue(row, m, 100 * row + m);
            }
        }
        Root().SetPointCount(3);
    }
    void TearDown() override
    {
        // The drive mapping and the media table outlive the fixture, so both are put back before
        // the base class tears down; the table is refilled after the mapping changes.
        lumidoc::os::SetDriveRoot(kScheduleDrive, "");
        FillHostDriveMedia();
        FileGramWorld::TearDown();
    }
    static constexpr char kScheduleDrive = 'S';
    CScheduleBaseGram& Schedule() { return *Container().GetScheduleGram(); }
    CAcquisitionBaseGram& Acquisition() { return *Container().GetAcquisitionGram(); }
    CScheduleMeasurementRootContainer& Root() { return services_.root; }
    // A place in the schedule folder of the File area's drive (the internal
    // drive's root), as an instrument path and as a host path.
    std::string SchedulePath(const std::string& name)
    {
        // The folder is asked of File() and so follows the current drive. EXPECT is used because a
        // fatal assertion cannot return from a function with a result.
        char folder[CFileFileGram::kPathBufferSize] = {};
        EXPECT_TRUE(File().GetScheduleFolder(folder, sizeof folder));
        return std::string(folder) + "/" + name;
    }
    std::string ScheduleHost(const std::string& name)
    {
        std::string host;
        EXPECT_TRUE(lumidoc::os::ToHostPath(SchedulePath(name), host));
        return host;
    }
    std::string CsvHost() { return ScheduleHost("202403100815.CSV"); }
    std::string CsvPath() { return SchedulePath("202403100815.CSV"); }
    // Lays out one trace per wavelength as year/month/day/hour/wavelength_minute.SOR, for example
    // 2024/03/10/08/1310_15.SOR. False means a sample could not be written, and the caller skips
    // its test.
    bool AddTraces()
    {
        std::filesystem::create_directories(ScheduleHost("2024/03/10/08"));
        for (const char* name : {"1310_15.SOR", "1550_15.SOR", "1625_15.SOR"}) {
            if (!WriteSample("trace-a.SOR", ScheduleHost(std::string("2024/03/10/08/") + name), kSorMakerCompanyName)) {
                return false;
            }
        }
        return true;
    }
    // Replaces the first match only. A text that is not found fails the test, since an edit
    // without effect would make the following read meaningless; the assertion leaves this helper,
    // not the calling test.
    void Rewrite(const std::string& from, const std::string& to)
    {
        std::string text = ReadHostFile(CsvHost());
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        // Binary mode keeps the line ends as saved, and the temporary stream closes at the end of
        // the statement, so the next read sees the whole file.
        std::ofstream(CsvHost(), std::ios::binary | std::ios::trunc) << text;
    }
    ScheduleRootServices services_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test body.
#define SKIP_WITHOUT_SAMPLES(call)                                                                                     \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(ScheduleFileTest, AWrittenFileReadsBackWithItsTraces)
{
    SKIP_WITHOUT_SAMPLES(AddTraces());
    ASSERT_EQ(File().SaveScheduleFile(), 0);
    const std::string text = ReadHostFile(CsvHost());
    EXPECT_TRUE(text.starts_with("Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,"));
    EXPECT_NE(text.find("\nFunction,Schedule Measurement\nStart Date,2024/03/10 08:15:20\nStart TimeT,"),
              std::string::npos);
    // An unused wavelength keeps its line with nothing after the comma.
    EXPECT_NE(text.find("\nWavelength1,1310\nWavelength2,1550\nWavelength3,1625\nWavelength4,\n"), std::string::npos)
        << text;
    // Changed after the save, so the 0 expected at the end has to come from the file and not from
    // memory.
    Schedule().SetTraceReference2(-1);
    EXPECT_NE(text.find("\nMeasureCount,3\nMonitoringPointA,"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\nTrace1,Trace2,Trace3,Trace4\n0,100,200,300\n1,101,201,301\n2,102,202,302\n"))
        << text;

    // Series, hour and fourth wavelength now differ from the file, so the checks below fail if the
    // read leaves them alone.
    Root().ResetSeries();
    Schedule().SetStartHour(1);
    Acquisition().SetFunction85(3, kCode1310, 0);
    ASSERT_EQ(File().ReadScheduleFile(CsvPath().c_str()), 0);
    EXPECT_EQ(Schedule().GetStartYear(), 2024);
    EXPECT_EQ(Schedule().GetStartMonth(), 3);
    EXPECT_EQ(Schedule().GetStartDay(), 10);
    EXPECT_EQ(Schedule().GetStartHour(), 8);
    EXPECT_EQ(Schedule().GetStartMinute(), 15);
    EXPECT_EQ(Schedule().GetStartSecond(), 20);
    EXPECT_EQ(Acquisition().GetWavelengthListEntry(0), kCode1310);
    EXPECT_EQ(Acquisition().GetWavelengthListEntry(2), kCode1625);
    EXPECT_EQ(Acquisition().GetWavelengthListEntry(3), kAcquisitionNoEntry);
    EXPECT_EQ(Root().GetPointCount(), 3);
    EXPECT_EQ(Root().GetValue(3, 2), 302);
    // The read also fills the root container's own copy of the wavelengths, not just the
    // acquisition gram.
    EXPECT_EQ(Root().GetLatchedWavelength(1), kCode1550);
    EXPECT_EQ(Schedule().GetTraceReference2(), 0) << "the monitoring point comes from the file";
}

TEST_F(ScheduleFileTest, FewerRowsThanMeasureCountReadZeroForTheRest)
{
    SKIP_WITHOUT_SAMPLES(AddTraces());
    ASSERT_EQ(File().SaveScheduleFile(), 0);
    // The count now promises five measurements while three lines follow, so measurements 3 and 4
    // have no data and read as 0.
    Rewrite("MeasureCount,3", "MeasureCount,5");
    Root().ResetSeries();
    ASSERT_EQ(File().ReadScheduleFile(CsvPath().c_str()), 0);
    EXPECT_EQ(Root().GetPointCount(), 5);
    EXPECT_EQ(Root().GetValue(1, 2), 102);
    EXPECT_EQ(Root().GetValue(1, 4), 0);
}

TEST_F(ScheduleFileTest, RefusedFilesChangeNothing)
{
    SKIP_WITHOUT_SAMPLES(AddTraces());
    ASSERT_EQ(File().SaveScheduleFile(), 0);
    const std::string written = ReadHostFile(CsvHost());
    // Each case is one text edit and the result it must give. 1441 lies just above the limit of
    // 1440. The last case expects 0: the company line need not match the full name.
    const struct {
        const char* what;
        const char* from;
        const char* to;
        int32_t expected;
    } cases[] = {
        {"an empty Wavelength2 before a set Wavelength3", "Wavelength2,1550", "Wavelength2,", 614},
        {"more than 1440 measurements", "MeasureCount,3", "MeasureCount,1441", 703},
        {"no start time", "Start TimeT,", "Start Time,", 703},
        {"another maker", "Company,QUENTARA", "Company,SOMEBODY", 703},
        {"another function", "Function,Schedule", "Function,Logging", 703},
        {"a company with more words", "Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.", "Company,QUENTARA and more",
         0},
    };
    for (const auto& c : cases) {
        // Every case starts from the file as saved, so edits do not add up.
        std::ofstream(CsvHost(), std::ios::binary | std::ios::trunc) << written;
        Rewrite(c.from, c.to);
        // Hour 1 is the marker: an accepted file would set it to 8, a refused one has to leave it.
        Schedule().SetStartHour(1);
        EXPECT_EQ(File().ReadScheduleFile(CsvPath().c_str()), c.expected) << c.what;
        if (c.expected != 0) {
            EXPECT_EQ(Schedule().GetStartHour(), 1) << c.what;
        }
    }
    // A file that does not exist gives 700, apart from the 703 for contents that are refused.
    EXPECT_EQ(File().ReadScheduleFile((folder_->Path("src") + "\\NONE.CSV").c_str()), 700);
}

TEST_F(ScheduleFileTest, AMeasurementsHourFolderIsMadeUnderTheDrivesScheduleFolder)
{
    // 2024-03-10 08:15 local time: the schedule folder and each level below
    // it are made, and the hour folder becomes the folder saves go to.
    lumidoc::os::BrokenDownTime local{124, 2, 10, 8, 15, 0, 0, 0};
    // The broken-down time counts years from 1900 and months from 0: 124 and 2 mean March 2024.
    const int64_t time = lumidoc::os::FromLocalTime(local);
    ASSERT_FALSE(std::filesystem::exists(ScheduleHost("")));
    ASSERT_EQ(File().PrepareScheduleOutput(time), 0);
    EXPECT_TRUE(std::filesystem::is_directory(ScheduleHost("2024/03/10/08")));
    char current[CFileFileGram::kPathBufferSize] = {};
    GetFirstFileAccessor()->CopyCurrentPath(current, sizeof current);
    std::string currentHost;
    ASSERT_TRUE(lumidoc::os::ToHostPath(current, currentHost));
    // Compared as paths, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(currentHost), std::filesystem::path(ScheduleHost("2024/03/10/08")));
    // The next hour goes beside it, not below it.
    ASSERT_EQ(File().PrepareScheduleOutput(time + 3600), 0);
    // The first call left hour 08 as the current folder; the second still has to build its path
    // from the drive's root.
    EXPECT_TRUE(std::filesystem::is_directory(ScheduleHost("2024/03/10/09")));
    EXPECT_FALSE(std::filesystem::exists(ScheduleHost("2024/03/10/08/Schedule")));

    // A file where a level should be: the make fails and is told.
    std::filesystem::create_directories(ScheduleHost("2024/03/11"));
    std::ofstream(ScheduleHost("2024/03/11/08")) << "x";
    // 86400 seconds later is 08:15 on 11 March, whose hour level is blocked by the plain file 08.
    EXPECT_NE(File().PrepareScheduleOutput(time + 86400), 0);
}

TEST_F(ScheduleFileTest, NothingToSaveWithoutMeasurements)
{
    // An empty series is refused with 705 before a CSV appears.
    Root().ResetSeries();
    EXPECT_EQ(File().SaveScheduleFile(), 705);
    EXPECT_FALSE(std::filesystem::exists(CsvHost()));
}

} // namespace
} // namespace filegramtest
