/*
 * Drives the OTDR calibration gram through its numbered functions and checks what ends up in the
 * calibration block behind it. Set and Get go through the gram's dispatch, while Block() looks at
 * the stored fields, which lets a test tell a limit applied on writing from one applied on
 * reading. Several functions take no index and choose their entry from the wavelength held by the
 * light source or power monitor gram, so tests set that first. The remaining tests cover a change
 * of module type, reloads with and without a usable EEPROM, and the shared instrument status.
 * Tests that start the drivers run in a fresh process with a fresh home folder.
 */
#include "support/grams/sync/MeasurementGramWorld.h"

#include "support/platform/drivers/DriverTestSupport.h"

#include "grams/valid/CalibrateOTDRValidGram.h"
#include "grams/valid/RomContainer.h"
#include "measure/OtdrCalibrationBlock.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace lumidoc::test {
namespace {

// Adds a ROM container and a fixed measurement setup to the base world. The range, the wavelength
// of 1310 and the pulse width of 100 are what the division look-ups below rely on.
class CalibrateOTDRValidGramTest : public MeasurementGramWorld {
protected:
    void SetUp() override
    {
        MeasurementGramWorld::SetUp();
        rom = std::make_unique<CGramOfRom>();
        // Registers a plain pointer; the fixture keeps ownership through rom.
        SetRomContainer(rom.get());
        Trace().SetWavelength(1310);
        Trace().SetAcquisitionRange(1000 * 50000);
        Trace().SetPulseWidth(100);
    }
    void TearDown() override
    {
        // The registration is withdrawn before the object is destroyed, so no pointer to a dead
        // container is left behind.
        SetRomContainer(nullptr);
        rom.reset();
        // The instrument status is shared beyond this fixture, so the values that tests change are
        // put back to 0 for the next one.
        GetInstrumentStatus().SetCalibrationMode(0);
        GetInstrumentStatus().SetAcqRequestA(0);
        GetInstrumentStatus().SetAcqRequestB(0);
        MeasurementGramWorld::TearDown();
    }
    CCalibrateOTDRValidGram& Gram() { return *static_cast<CCalibrateOTDRValidGram*>(sync->GetCalibrateOTDRGram()); }
    // Refers to the live block and not to a copy. A test that compares two states must copy the
    // first one before it changes anything.
    const OtdrCalibrationBlock& Block() { return *static_cast<const OtdrCalibrationBlock*>(Gram().GetDataBlock()); }
    // Get returns an unsigned word; the cast restores negative values, for example 0xFFFFF000 to
    // -4096.
    int32_t Signed(uint16_t function) { return static_cast<int32_t>(Get(kAreaCalibrateOTDR, function)); }

    std::unique_ptr<CGramOfRom> rom;
};

TEST_F(CalibrateOTDRValidGramTest, ValuesAreClampedOnTheWayIn)
{
    // Wavelength index 3 is the reason why the per-wavelength results below are found in element
    // 3.
    sync->GetLightSourceGram()->CLightSourceBaseGram::SetWavelength(3);
    sync->GetLightSourceGram()->CLightSourceBaseGram::SetModulation(1);
    struct Case {
        uint16_t function;
        int32_t value;
        int32_t stored;
    };
    const Case cases[] = {
        {104, 5000, 4095}, {104, -3, 0},      {130, -5000, -4096}, {131, 5000, 4095}, {153, 600, 511},
        {128, 200, 127},   {121, -40000, -30000}, {10, 9999, 4095}, {158, 70000, 4095}, {147, 31000, 30000},
    };
    for (const Case& c : cases) {
        // A value outside the limits is not refused: the call returns 0 and the nearest limit is
        // stored, such as 4095 for 5000 or 0 for -3.
        EXPECT_EQ(Set(kAreaCalibrateOTDR, c.function, static_cast<uint32_t>(c.value)), 0) << c.function;
        EXPECT_EQ(Signed(c.function), c.stored) << c.function;
    }
    EXPECT_EQ(Block().laserPulse[0][3], 0); // the last case of 104
    EXPECT_EQ(Block().laserTempHigh[3], -4096);
    EXPECT_EQ(Block().ddf2[3], 511);
    EXPECT_EQ(Block().laserDelay[1], 127);
}

TEST_F(CalibrateOTDRValidGramTest, OlsRangeTakesZeroToThreeElseNine)
{
    sync->GetLightSourceGram()->CLightSourceBaseGram::SetWavelength(3);
    Set(kAreaCalibrateOTDR, 152, 2);
    EXPECT_EQ(Get(kAreaCalibrateOTDR, 152), 2u);
    for (int32_t value : {4, -1}) {
        Set(kAreaCalibrateOTDR, 152, static_cast<uint32_t>(value));
        EXPECT_EQ(Block().olsRange[3], 9) << value;
    }
    // Puts a 7 straight into the block, past the check in function 152. The read then has to map
    // it to 9 by itself.
    Gram().CCalibrateOTDRBaseGram::SetCalibrationEntry(offsetof(OtdrCalibrationBlock, olsRange), 7, 3);
    EXPECT_EQ(Get(kAreaCalibrateOTDR, 152), 9u);
}

TEST_F(CalibrateOTDRValidGramTest, CwDriveAtTheRequestIndexIsStoredUnclamped)
{
    Set(kAreaCalibrateOTDR, 120, 5000, 2);
    // With an explicit index the 5000 is stored as it is, and the limit of 4095 appears when the
    // value is read.
    EXPECT_EQ(Block().laserCw[2], 5000);
    EXPECT_EQ(Get(kAreaCalibrateOTDR, 120, 2), 4095u);
}

TEST_F(CalibrateOTDRValidGramTest, ModuleTypeKeepsTheIdentityAndTakesTheNewDefaults)
{
    Gram().SetPartNameAt("NAME-A", 0);
    Gram().SetPartSerialNumberAt("SER-B", 1);
    Gram().SetCalibrationEntry(offsetof(OtdrCalibrationBlock, partVersions), 77, 1);
    Gram().SetModelName("KM9999");
    Gram().SetSerialNumber("S123");
    Gram().SetConnector("FC");
    Gram().SetCalibrationEntry(offsetof(OtdrCalibrationBlock, optionPc), 1, 0);
    Gram().SetCalibrationValid(1);
    // Plants a 1 in laserPulse[0][3], a field that is not part of the identity. The type change
    // must replace it with the new unit's default.
    Gram().CCalibrateOTDRBaseGram::SetCalibrationEntry(offsetof(OtdrCalibrationBlock, laserPulse), 1, 3);

    EXPECT_EQ(Set(kAreaCalibrateOTDR, 2, 8), 0);

    uint16_t type = 0;
    unit.GetUnitType(&type);
    EXPECT_EQ(type, 8);
    EXPECT_EQ(Block().moduleType, 8);
    EXPECT_STREQ(Block().partNames[0], "NAME-A");
    EXPECT_STREQ(Block().partSerialNumbers[1], "SER-B");
    EXPECT_EQ(Block().partVersions[1], 77);
    EXPECT_STREQ(Block().modelName, "KM9999");
    EXPECT_STREQ(Block().serialNumber, "S123");
    EXPECT_STREQ(Block().connector, "FC");
    EXPECT_EQ(Block().optionPc, 1);
    EXPECT_EQ(Block().calibrationValid, 1);
    const OtdrUnitDefaultCalibration* record = nullptr;
    // Must succeed before the checks below, as they read through the record pointer.
    ASSERT_TRUE(unit.GetUnitDefaultCalibration(&record));
    EXPECT_EQ(Block().hardwareVersion, record->version);
    // The record counts the unit's own wavelengths from 0, while the block uses a fixed wavelength
    // index, so defaults have to be moved: record column 0 goes to block column 3, and record
    // column 3 to column 6.
    EXPECT_EQ(Block().laserPulse[0][3], record->laserPulse[0][0]); // 1310 nm is unit 8's first wavelength
    EXPECT_EQ(Block().gateBias[14][6], record->gateBias[14][3]);   // 1625 nm its fourth
    EXPECT_EQ(Block().laserDelay[2], record->laserDelay[2]);
    EXPECT_EQ(Block().apdTables[0][1], record->apdM[0]);
    EXPECT_EQ(monitor.GetCalibrationDac(6), record->opmZeroDa);
    EXPECT_EQ(Block().opmLambda[7], record->opmLambda[4]);
    EXPECT_EQ(sync->GetLightSourceGram()->CLightSourceBaseGram::GetWavelength(), 3); // unit 8's default
}

TEST_F(CalibrateOTDRValidGramTest, ReloadWithoutAnEepromGivesTheReinitialisedBlock)
{
    Set(kAreaCalibrateOTDR, 104, 1);
    EXPECT_EQ(Set(kAreaCalibrateOTDR, 17, 0), 0);
    auto reloaded = std::make_unique<OtdrCalibrationBlock>(Block());
    // Disturbs the block again after the snapshot, so function 6 must restore it before the
    // comparison can match.
    Set(kAreaCalibrateOTDR, 104, 1);
    EXPECT_EQ(Set(kAreaCalibrateOTDR, 6, 0), 0);
    EXPECT_EQ(std::memcmp(reloaded.get(), &Block(), sizeof(OtdrCalibrationBlock)), 0);
    // Both paths could leave the 1 in place and still agree with each other; this check excludes
    // that.
    EXPECT_NE(Block().laserPulse[0][3], 1);
}

TEST_F(CalibrateOTDRValidGramTest, AFreshEepromFileFailsItsCheckSoReloadReinitialises)
{
    EXPECT_IN_FRESH_PROCESS(lumidoc::drivers::test::WithFreshHome([this] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        // Function 6 produces the reference state. After the next write has disturbed it, the
        // failed reload through function 17 must return to the same bytes and still report 0.
        Set(kAreaCalibrateOTDR, 6, 0);
        auto initialised = std::make_unique<OtdrCalibrationBlock>(Block());
        Set(kAreaCalibrateOTDR, 104, 1);
        EXPECT_EQ(Set(kAreaCalibrateOTDR, 17, 0), 0);
        EXPECT_EQ(std::memcmp(initialised.get(), &Block(), sizeof(OtdrCalibrationBlock)), 0);
    }));
}

// A reload over a written EEPROM takes its words, keeps what the EEPROM
// does not hold (the division index) and marks the block as the unit's
// calibration, which the multi-fibre project's start check asks for.
TEST_F(CalibrateOTDRValidGramTest, ReloadFromTheEepromMarksTheUnitsCalibrationAndKeepsTheRest)
{
    EXPECT_IN_FRESH_PROCESS(lumidoc::drivers::test::WithFreshHome([this] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        Set(kAreaCalibrateOTDR, 6, 0);
        auto written = std::make_unique<OtdrCalibrationBlock>(Block());
        written->moduleType = 1;
        written->laserPulse[0][3] = 1234;
        ASSERT_TRUE(unit.SaveCalibrationToEeprom(written.get()));
        // Both values are changed after the save. The 7 must survive because the reload does not
        // touch it, and the cleared valid flag must come back as 1 through the reload itself.
        Set(kAreaCalibrateOTDR, 27, 7);
        Gram().SetCalibrationValid(0);
        EXPECT_EQ(Set(kAreaCalibrateOTDR, 17, 0), 0);
        EXPECT_EQ(Block().laserPulse[0][3], 1234);
        EXPECT_EQ(Block().divisionIndex, 7);
        EXPECT_EQ(Block().calibrationValid, 1);
    }));
}

TEST_F(CalibrateOTDRValidGramTest, AbsoluteValueFieldFollowsThePowerMonitorWavelength)
{
    // Function 14 has no index: with power monitor wavelength 5 it writes opmAbsValue1, and with 3
    // it writes opmAbsValue0. The saved value shows that the other field stays as it was.
    sync->GetPowerMonitorGram()->CPowerMonitorBaseGram::SetWavelength(5);
    const int32_t at1310 = Block().opmAbsValue0;
    Set(kAreaCalibrateOTDR, 14, static_cast<uint32_t>(-40000));
    EXPECT_EQ(Block().opmAbsValue1, -30000);
    EXPECT_EQ(Block().opmAbsValue0, at1310);
    sync->GetPowerMonitorGram()->CPowerMonitorBaseGram::SetWavelength(3);
    Set(kAreaCalibrateOTDR, 14, 1234);
    EXPECT_EQ(Block().opmAbsValue0, 1234);
    EXPECT_EQ(Signed(14), 1234);
}

TEST_F(CalibrateOTDRValidGramTest, DivisionQueriesAnswerZeroWhenTheLookUpFails)
{
    Set(kAreaCalibrateOTDR, 27, 0);
    EXPECT_EQ(Get(kAreaCalibrateOTDR, 29), 1024u);
    int32_t count = 0;
    int32_t level = 0;
    // The pulse width of 100 comes from SetUp. Function 30 must return the level that the unit's
    // own table gives for these settings.
    ASSERT_TRUE(unit.GetCalibrationTableEntry(3, 100, 0, 0, &count, &level));
    EXPECT_EQ(Signed(30), level);
    Trace().SetPulseWidth(7); // no calibration row
    // The request starts with 0x5555 in its value, so a 0 afterwards proves that the failed
    // look-up wrote an answer and did not leave the field alone.
    GramFunctionRequest request = Request(kAreaCalibrateOTDR, 29, kOperationGet, 0x5555);
    sync->Dispatch(&request);
    EXPECT_EQ(request.GetValue32(), 0u);
    EXPECT_EQ(Signed(28), 0);
    EXPECT_EQ(Signed(30), 0);
}

TEST_F(CalibrateOTDRValidGramTest, StatusModeAndRequestFlags)
{
    Set(kAreaCalibrateOTDR, 5, 2);
    EXPECT_EQ(GetInstrumentStatus().GetCalibrationMode(), 2);
    EXPECT_EQ(Get(kAreaCalibrateOTDR, 5), 2u);
    const struct {
        uint16_t value;
        uint32_t mode;
    } cases[] = {{1, 1}, {2, 2}, {7, 2}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Set(kAreaCalibrateOTDR, 18, c.value), 0);
        EXPECT_EQ(Get(kAreaCalibrateOTDR, 18), c.mode) << c.value;
    }
}

} // namespace
} // namespace lumidoc::test
