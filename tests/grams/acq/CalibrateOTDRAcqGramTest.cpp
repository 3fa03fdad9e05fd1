/*
 * Checks the OTDR calibration gram against a context that records what it is asked to do. A test
 * calls the gram directly or goes through Run with an area and function number, then compares the
 * answer code, the stored value and the recorded calls. Answers are scripted by operation name,
 * and the call list grows until it is cleared, so it is emptied before a step that must cause no
 * call. The EEPROM tests use a process and a home folder of their own.
 */
#include "AcqGramWorld.h"

#include "support/platform/drivers/DriverTestSupport.h"

#include "grams/acq/CalibrateOTDRAcqGram.h"
#include "measure/OtdrCalibrationBlock.h"
#include "measure/PowerMonitorData.h"
#include "platform/drivers/InstrumentDrivers.h"

#include <cstddef>
#include <cstring>
#include <filesystem>

namespace acqgramtest {
namespace {

using lumidoc::drivers::test::WithFreshHome;
using lumidoc::util::test::TempFolder;

// The gram picks a table by its offset in the block, so offsetof keeps each test on its table when
// fields move.
constexpr uint16_t kReferenceDistance = offsetof(OtdrCalibrationBlock, referenceDistance); // word 26, group A
constexpr uint16_t kLightSourceLevels = offsetof(OtdrCalibrationBlock, laserCw);           // word 272, group C
constexpr uint16_t kMonitorApd = offsetof(OtdrCalibrationBlock, opmApdDa);                 // word 348, group B

class CalibrateOTDRAcqGramTest : public AcqGramTest {
protected:
    void SetUp() override
    {
        AcqGramTest::SetUp();
        container->SetPowerMonitorManager(&monitor);
    }
    CCalibrateOTDRAcqGram& Calibration()
    {
        // The cast is not checked at run time and holds only while the container returns this very
        // type.
        return *static_cast<CCalibrateOTDRAcqGram*>(container->GetCalibrateOTDRGram());
    }

    CPowerMonitorData monitor;
};

TEST_F(CalibrateOTDRAcqGramTest, AStoredGroupAValueHandsTheBlockOverOnce)
{
    EXPECT_EQ(Calibration().SetCalibrationEntry(kReferenceDistance, 1234, 3), 0);
    EXPECT_EQ(Calibration().GetCalibrationEntry(kReferenceDistance, 3), 1234);
    // Comparing the whole list also proves that no other operation ran, such as a reset of the
    // power monitor engine.
    EXPECT_EQ(context.calls, std::vector<std::string>{"SetCalibrationBlock"});
    context.calls.clear();
    // Index 10 is refused with 1, and a refused entry must not hand the block over again.
    EXPECT_EQ(Calibration().SetCalibrationEntry(kReferenceDistance, 1234, 10), 1);
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(CalibrateOTDRAcqGramTest, APowerMonitorTableResetsItsEngine)
{
    EXPECT_EQ(Calibration().SetCalibrationEntry(kMonitorApd, 700, 1), 0);
    EXPECT_EQ(context.calls, std::vector<std::string>{"ResetPowerMonitorEngine"});
}

TEST_F(CalibrateOTDRAcqGramTest, PowerMonitorCalibrationIsStoredUnlimited)
{
    EXPECT_EQ(Calibration().SetOpmZeroDaAt(5000, 2), 0);
    EXPECT_EQ(monitor.GetCalibrationDac(2), 5000);
    // 70000 does not fit in 16 bits, so reading it back unchanged shows that the coefficient is
    // kept wider. Index 6 is still taken, while 7 is refused by both setters.
    EXPECT_EQ(Calibration().SetOpmZeroAdAt(70000, 6), 0);
    EXPECT_EQ(monitor.GetCalibrationCoefficient(6), 70000);
    EXPECT_EQ(context.Count("ResetPowerMonitorEngine"), 2);
    context.calls.clear();
    EXPECT_EQ(Calibration().SetOpmZeroDaAt(5000, 7), 1);
    EXPECT_EQ(Calibration().SetOpmZeroAdAt(5000, 7), 1);
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(CalibrateOTDRAcqGramTest, ALightSourceLevelReachesOnlyARunningLightSource)
{
    context.answers["RestartStoredLightSourceOutput"] = 32;
    // The level is stored even though the restart answers 32, which is passed on; the answer 31
    // below becomes 0. The block is handed over both times.
    EXPECT_EQ(Calibration().SetCalibrationEntry(kLightSourceLevels, 650, 3), 32);
    EXPECT_EQ(Calibration().GetCalibrationEntry(kLightSourceLevels, 3), 650);
    context.answers["RestartStoredLightSourceOutput"] = 31;
    EXPECT_EQ(Calibration().SetCalibrationEntry(kLightSourceLevels, 640, 3), 0);
    EXPECT_EQ(context.Count("SetCalibrationBlock"), 2);
}

TEST_F(CalibrateOTDRAcqGramTest, Function181ReprocessesOnlyDividedAveraging)
{
    EXPECT_EQ(Run(kAreaCalibrateOTDR, 181, 3), 0);
    EXPECT_EQ(Read(kAreaCalibrateOTDR, 181) & 0xFFFF, 3u);
    EXPECT_TRUE(context.calls.empty());
    // Until here the value was only stored; in mode 2 the same function also asks the context to
    // reprocess.
    slots[0]->parameters.SetMeasurementMode(2);
    context.answers["ReprocessAveragedData"] = 1;
    EXPECT_EQ(Run(kAreaCalibrateOTDR, 181, 4), CCalibrateOTDRAcqGram::kAveragingToEnd);
    EXPECT_EQ(context.reprocessed, std::vector<int32_t>{0});
}

TEST_F(CalibrateOTDRAcqGramTest, AmplifierAndClockCalibrationsRunOnTheContext)
{
    EXPECT_EQ(Run(kAreaCalibrateOTDR, 13), 0);
    EXPECT_FALSE(context.ampFlag);
    EXPECT_EQ(AcquisitionRunKind.load(), 3);
    // A failed start passes its 17 on and must leave the run kind at 0, not at the 3 of a running
    // calibration.
    context.answers["StartAmpCalibration"] = 17;
    EXPECT_EQ(Run(kAreaCalibrateOTDR, 20), 17);
    EXPECT_TRUE(context.ampFlag);
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
    EXPECT_EQ(Run(kAreaCalibrateOTDR, 15, 1), 0);
    EXPECT_EQ(Run(kAreaCalibrateOTDR, 15, 0), 0);
    EXPECT_EQ(context.Count("StartClockCalibration"), 1);
    EXPECT_EQ(context.Count("EndClockCalibration"), 1);
}

// The table keeps no row for an unlisted pulse width; the request still
// answers 0 (the value is simply not taken).
TEST_F(CalibrateOTDRAcqGramTest, AParameterWithoutARowAnswersZero)
{
    slots[0]->trace->SetPulseWidth(7);
    for (uint16_t function : {28, 29, 30}) {
        EXPECT_EQ(Run(kAreaCalibrateOTDR, function, 5000), 0) << function;
    }
}

TEST_F(CalibrateOTDRAcqGramTest, WritingTheEepromKeepsTheBlock)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([this] {
        // ASSERT returns from the lambda only, so a failed driver start skips the remaining steps
        // of this process.
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        Calibration().SetCalibrationEntry(kReferenceDistance, 4321, 3);
        EXPECT_EQ(Run(kAreaCalibrateOTDR, 4), CCalibrateOTDRAcqGram::kEepromWritten);
        EXPECT_EQ(GetInstrumentStatus().GetCalibrationMode(), 0);
        OtdrCalibrationBlock written{};
        Calibration().CopyCalibrationImage(&written);
        OtdrCalibrationBlock loaded{};
        ASSERT_TRUE(unit.LoadCalibrationFromEeprom(&loaded));
        // The EEPROM keeps the identity and the tables of the unit's wavelengths (1310 and 1550 nm).
        loaded.calibrationTime = written.calibrationTime;
        // Every byte before laserPulse must match, which is why the time was made equal first.
        // From there on only codes 3 and 5 are compared.
        EXPECT_EQ(std::memcmp(&loaded, &written, offsetof(OtdrCalibrationBlock, laserPulse)), 0);
        for (size_t code : {3, 5}) {
            EXPECT_EQ(loaded.laserCw[code], written.laserCw[code]) << code;
            for (size_t k = 0; k < std::size(loaded.laserPulse); ++k) {
                EXPECT_EQ(loaded.laserPulse[k][code], written.laserPulse[k][code]) << code << " " << k;
            }
        }
        // Ties the result to the value set above; two equal blocks that had both lost it would
        // pass the comparison.
        EXPECT_EQ(loaded.referenceDistance[3], 4321);
    }));
}

TEST_F(CalibrateOTDRAcqGramTest, ARefusingEepromLeavesTheFailureMode)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([this](const TempFolder& home) {
        // A directory under this name cannot be opened as a file for writing, and the entry inside
        // it prevents a plain remove. Both must exist before the drivers start.
        std::filesystem::create_directory(home.Host("EEPROM.INI"));
        std::filesystem::create_directory(home.Host("EEPROM.INI/keep"));
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        EXPECT_EQ(Run(kAreaCalibrateOTDR, 4), CCalibrateOTDRAcqGram::kEepromWriteFailed);
        EXPECT_EQ(GetInstrumentStatus().GetCalibrationMode(), 1);
    }));
}

} // namespace
} // namespace acqgramtest
