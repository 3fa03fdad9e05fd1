/*
 * Tests the power-meter value log written as CSV, the LTS settings file and the name check of a
 * remote open. The fixture hooks its own CPowerMeterData and a recording service into the code
 * under test, so a test changes data_ or the log, calls File(), then looks at the written file, at
 * data_ or at copiedFrom. Paths from DestinationPath go to the code under test, while
 * DestinationHost gives the same place to the host's own file functions. The log is reached
 * through a global function and outlives a test, which is why it is reset on both sides.
 */
#include "support/grams/file/FileGramWorld.h"

#include "support/grams/sync/FakeSyncSystemManager.h"

#include "fileio/LtsFile.h"
#include "measure/PowerMeterData.h"
#include "params/PowerMeterLog.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"

namespace filegramtest {
namespace {

using lumidoc::util::test::ReadHostFile;

// Records which container the settings were copied from.
class CopyRecordingServices : public IFileTaskServices {
public:
    void CopyAreasToTaskContainers(CGram* source) override { copiedFrom = source; }
    // Null means that no copy was requested, which is how the tests tell a refused settings file
    // from an accepted one.
    CGram* copiedFrom = nullptr;
};

class LoggingLtsTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        // The base class is set up before the container is used and torn down after the log is
        // reset, so keep new steps between these two calls.
        FileGramWorld::SetUp();
        Container().SetPowerMeterManager(&data_);
        SetFileTaskServices(&services_);
        GetPowerMeterLog().ResetPowerMeterLog();
    }
    void TearDown() override
    {
        // Values left in the log would be counted by the next test, which expects exact values for
        // Logging Count.
        GetPowerMeterLog().ResetPowerMeterLog();
        FileGramWorld::TearDown();
    }
    CPowerMeterData data_;
    CopyRecordingServices services_;
};

TEST_F(LoggingLtsTest, ALogWithoutValuesEndsWithItsCountAndTwoEmptyLines)
{
    const std::string path = DestinationPath("LOG.CSV");
    ASSERT_EQ(File().WriteLoggingCsv(path.c_str()), 0);
    const std::string text = ReadHostFile(DestinationHost("LOG.CSV"));
    EXPECT_TRUE(text.starts_with("Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,"));
    EXPECT_NE(text.find("\nFunction,Logging\nStart Date,"), std::string::npos);
    // The time text has 24 characters and its own line feed: an empty line follows.
    const size_t date = text.find("Start Date,") + std::strlen("Start Date,");
    // The two characters at offsets 24 and 25 are the time text's own line feed and the row's.
    // This must be an ASSERT, since substr throws when its start lies beyond the text.
    ASSERT_GT(text.size(), date + 26);
    EXPECT_EQ(text.substr(date + 24, 2), "\n\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("\nUnit,dBm\nInterval(ms),1000\nMeasurement Number,10\n"), std::string::npos);
    // The first line feed ends the count row and the other two are the empty lines, after which
    // values would start.
    EXPECT_TRUE(text.ends_with("\nLogging Count,0\n\n\n")) << text;
}

TEST_F(LoggingLtsTest, LoggedValuesFollowInOrder)
{
    PowerMeterLog& log = GetPowerMeterLog();
    // A negative, a zero and a positive value show that the integers are written as they are
    // stored: -12345 stays -12345 and gets no decimal point.
    for (const int32_t value : {-12345, 0, 678}) {
        log.AppendPowerMeterLogValue(value);
    }
    const std::string path = DestinationPath("LOG.CSV");
    ASSERT_EQ(File().WriteLoggingCsv(path.c_str()), 0);
    const std::string text = ReadHostFile(DestinationHost("LOG.CSV"));
    EXPECT_TRUE(text.ends_with("\nLogging Count,3\n\n\n-12345\n0\n678\n")) << text;
}

TEST_F(LoggingLtsTest, AFailedWriteLeavesNoFile)
{
    const std::string path = DestinationPath("missing/LOG.CSV");
    EXPECT_EQ(File().WriteLoggingCsv(path.c_str()), 704);
    // The folder is checked rather than the file, which also shows that the writer does not create
    // a missing folder.
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("missing")));
}

TEST_F(LoggingLtsTest, AnLtsFileSetsTheSettingsAndReachesEveryTask)
{
    CLtsFile lts;
    // The maker's name is what gets the file accepted; AForeignLtsFileChangesNothing differs in
    // this field and is refused.
    lts.SetHeaderCompany(kSorMakerCompanyName);
    lts.SetPowerMeterMaxMinDisplay(1);
    lts.SetPowerMeterReference(1, -2500);
    lts.SetPowerMeterUnit(3);
    ASSERT_TRUE(lts.SaveTo(DestinationPath("SET.LTS").c_str()));
    ASSERT_EQ(File().LoadLtsFile(DestinationPath("SET.LTS").c_str()), 0);
    EXPECT_EQ(data_.GetReference(1), -2500);
    EXPECT_EQ(data_.GetUnit(), 3);
    EXPECT_EQ(services_.copiedFrom, &Container());
}

TEST_F(LoggingLtsTest, AnLtsFileSavedHereLoadsBackTheSameValues)
{
    lumidoc::test::FakeSyncSystemManager system;
    // A load refuses a file with another company in its header, so the system texts must give the
    // maker's name before the save.
    system.texts[SyncSystemText::Company] = kSorMakerCompanyName;
    SetSyncSystemManager(&system);
    data_.SetReference(1, -2500);
    data_.SetUpperThreshold(2, 1200);
    data_.SetAverageTimes(0, 16);
    data_.SetUnit(3);
    data_.SetMaxMinMode(1);
    CLightSourceBaseGram& light = *Container().GetLightSourceGram();
    CPowerMeterBaseGram& meter = *Container().GetPowerMeterGram();
    // Kept for comparison, because these two settings have no fixed expected value here; they must
    // come through the save and load unchanged.
    const uint16_t wavelength = light.GetWavelength();
    const uint16_t autoWavelength = meter.GetFunction33();
    ASSERT_EQ(File().SaveLtsFile(DestinationPath("ROUND.LTS").c_str()), 0);

    // Every value set above is replaced by a different one, so the checks after the load can pass
    // only with what the file brought back.
    data_.SetReference(1, 0);
    data_.SetUpperThreshold(2, 0);
    data_.SetAverageTimes(0, 1);
    data_.SetUnit(0);
    data_.SetMaxMinMode(0);
    ASSERT_EQ(File().LoadLtsFile(DestinationPath("ROUND.LTS").c_str()), 0);
    SetSyncSystemManager(nullptr);
    EXPECT_EQ(data_.GetReference(1), -2500);
    EXPECT_EQ(data_.GetUpperThreshold(2), 1200);
    EXPECT_EQ(data_.GetAverageTimes(0), 16);
    EXPECT_EQ(data_.GetUnit(), 3);
    EXPECT_TRUE(data_.IsMaxMinModeOn());
    EXPECT_EQ(light.GetWavelength(), wavelength);
    EXPECT_EQ(meter.GetFunction33(), autoWavelength);
    EXPECT_EQ(File().SaveLtsFile(DestinationPath("missing/ROUND.LTS").c_str()), 1);
}

TEST_F(LoggingLtsTest, AForeignLtsFileChangesNothing)
{
    CLtsFile lts;
    lts.SetHeaderCompany("SOMEONE ELSE");
    lts.SetPowerMeterUnit(3);
    ASSERT_TRUE(lts.SaveTo(DestinationPath("OTHER.LTS").c_str()));
    const uint16_t unit = data_.GetUnit();
    // A foreign header and a file that does not exist give the same result, 1, and neither may
    // touch the unit or start a copy.
    EXPECT_EQ(File().LoadLtsFile(DestinationPath("OTHER.LTS").c_str()), 1);
    EXPECT_EQ(File().LoadLtsFile(DestinationPath("NONE.LTS").c_str()), 1);
    EXPECT_EQ(data_.GetUnit(), unit);
    EXPECT_EQ(services_.copiedFrom, nullptr);
}

TEST_F(LoggingLtsTest, ARemoteOpenTakesAPlainNameOnly)
{
    // Parent steps, both kinds of separator and the empty name all end in 608, before any file is
    // looked for.
    for (const char* name : {"../x.SOR", "sub/x.SOR", "sub\\x.SOR", "..", ""}) {
        EXPECT_EQ(File().LoadFileByName(name), 608) << name;
    }
    File().SetFileType(1);
    // A plain name passes the name check, so the answer moves on to 614 for a file that is not
    // there.
    EXPECT_EQ(File().LoadFileByName("NONE.SOR"), 614);
}

} // namespace
} // namespace filegramtest
