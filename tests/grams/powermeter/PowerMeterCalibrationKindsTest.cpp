// Power-meter calibration across the two kinds: the manager kind stores the
// limited values in the power-meter data, the optical-power-meter kind
// writes them into the module memory, which the Valid read (function 3)
// takes back. The driver's words are process-wide, so the memory tests run
// in a fresh process.

#include "support/platform/drivers/DriverTestSupport.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/powermeter/OpticalPowerMeterWorld.h"

#include "platform/drivers/EepromInformationBlock.h"
#include "platform/drivers/InstrumentDrivers.h"

#include <cstring>

namespace opmgramtest {
namespace {

using lumidoc::drivers::test::WithFreshHome;

// Sends calibration requests to a container of the manager kind and reads the result from the
// meter data it was given. No device or module memory takes part.
class PowerMeterManagerCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kinds are registered before the container is made, so that they are known by the
        // time it needs its grams.
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterPowerMeterKindGrams();
        container = std::make_unique<CGramOfPowerMeterManager>();
        container->SetPowerMeterManager(&meter);
    }
    // The default index 255 is used for the functions below that name no detector, such as 4, 5, 7
    // and 10.
    int32_t Set(uint16_t function, uint32_t value, uint32_t index = 255)
    {
        return lumidoc::test::SetOn(*container, kAreaCalibratePowerMeter, function, value, index);
    }

    // Members are destroyed in reverse order, so the container, which was given this object's
    // address, goes first. Swapping the two declarations would leave it with a dangling pointer
    // during its destruction.
    CPowerMeterData meter;
    std::unique_ptr<CGramOfPowerMeterManager> container;
};

TEST_F(PowerMeterManagerCalibrationTest, TableValuesAreStoredLimitedAtTheDetectorsRange)
{
    // Functions 104 to 106 carry a detector but no range. They write at the range the detector is
    // on, so 4 is set first and read back below.
    ASSERT_TRUE(meter.SetDetectorRange(1, 4));
    EXPECT_EQ(Set(105, 70000, 1), 0);
    EXPECT_EQ(meter.GetCalibrationTableAAt(1, 4), 65535);
    EXPECT_EQ(Set(104, 5000, 1), 0);
    EXPECT_EQ(meter.GetCalibrationTableBAt(1, 4), 4095);
    // The request value is unsigned, so -150000 travels as 4294817296 and has to be taken as
    // signed again before the lower limit of -99999 applies.
    EXPECT_EQ(Set(106, static_cast<uint32_t>(-150000), 1), 0);
    EXPECT_EQ(meter.GetCalibrationTableCAt(1, 4), -99999);
    EXPECT_EQ(Set(100, static_cast<uint32_t>(-150000), 0), 0);
    EXPECT_EQ(meter.GetDetectorCalibrationWord2(0), -99999);
    EXPECT_EQ(Set(7, 12), 0);
    EXPECT_EQ(meter.GetCalibrationWordA(), 12);
    EXPECT_EQ(Set(5, 13), 0);
    EXPECT_EQ(meter.GetCalibrationWordE(), 13);
    // Only 1 turns the option on. A 2 still answers 0 but leaves the flag at 0.
    EXPECT_EQ(Set(10, 2), 0);
    EXPECT_EQ(meter.GetModuleOptionFlag(), 0);
    EXPECT_EQ(Set(10, 1), 0);
    EXPECT_EQ(meter.GetModuleOptionFlag(), 1);
    // Function 4 with 0 clears table A's entry and the option flag again, so it has to follow the
    // checks of the stored values.
    EXPECT_EQ(Set(4, 0), 0);
    EXPECT_EQ(meter.GetCalibrationTableAAt(1, 4), 0);
    EXPECT_EQ(meter.GetModuleOptionFlag(), 0);
}

// Detector 0 with type 3, model "KM6610" (the model that keeps its type),
// range r: B 100 + r, A 200 + r, C -r, D 10 x item; one correction point.
void FillCalibration(CPowerMeterData& data)
{
    // The detector type is held in a table outside the data object, so pointing the container at
    // another object does not change it.
    GetPowerMeterDetectorTable().SetDetectorType(0, 3);
    data.SetModuleModel(0, "KM6610");
    data.SetModuleIdText(0, "SER123");
    data.SetModuleShortIdText(0, "FC");
    data.SetDetectorCalibrationWord(0, 0x1234);
    data.SetDetectorCalibrationWord2(0, -5);
    for (uint16_t r = 0; r < 15; ++r) {
        data.SetCalibrationTableB(0, 100 + r, r);
        data.SetCalibrationTableA(0, 200 + r, r);
        // Table C takes the range before the value, while tables B and A above take the value
        // first. Both arguments are plain numbers, so a mix-up would compile.
        data.SetCalibrationTableC(0, r, -r);
        for (uint16_t m = 0; m < 4; ++m) {
            data.SetCalibrationTableD(0, r, m, 10 * m);
        }
    }
    data.SetCorrectionPoint(0, 1310, -3);
    data.SetCalibrationWordB(321);
}

// Function 2 writes the module memory twice, first from empty data and then from filled data.
// Function 3 then reads it into a second, empty object, so a match has to come through the memory.
TEST(OpticalPowerMeterHeadWriteTest, TheWrittenMemoryReadsBackTheSameTables)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterPowerMeterKindGrams();
        // The data objects and the container are made inside the fresh process, after the drivers
        // and the registrations they rely on.
        CPowerMeterData written;
        CGramOfOpticalPowerMeterAcq container;
        container.SetPowerMeterManager(&written);
        // Type 0 is set so that the first image matches the sum expected below, which counts only
        // fill words and default points.
        GetPowerMeterDetectorTable().SetDetectorType(0, 0);
        ASSERT_EQ(lumidoc::test::SetOn(container, kAreaCalibratePowerMeter, 2, 0), 118);
        // The fill words and the default correction points (800, 1700 nm).
        EXPECT_EQ(ReadSubsystemWord(0x6000 + 511), 51000 + 2 + (0x20 + 0x03) + (0xA4 + 0x06));

        FillCalibration(written);
        ASSERT_EQ(lumidoc::test::SetOn(container, kAreaCalibratePowerMeter, 2, 0), 118);
        CPowerMeterData read;
        // From here on the container works on an object that was never filled, so no value can be
        // left over from the writing side.
        container.SetPowerMeterManager(&read);
        // The type is moved away from 3 first; otherwise the check for 3 below would hold even if
        // the read restored nothing.
        GetPowerMeterDetectorTable().SetDetectorType(0, 1);
        EXPECT_EQ(lumidoc::test::SetOn(container, kAreaCalibratePowerMeter, 3, 0), 0);
        uint16_t type = 0;
        GetPowerMeterDetectorTable().GetDetectorType(0, type);
        EXPECT_EQ(type, 3);
        for (uint16_t r = 0; r < 15; ++r) {
            EXPECT_EQ(read.GetCalibrationTableBAt(0, r), 100 + r);
            EXPECT_EQ(read.GetCalibrationTableAAt(0, r), 200 + r);
            EXPECT_EQ(read.GetCalibrationTableCAt(0, r), -r);
            // Item 3 was filled with 10 * 3, so 30 shows that the items are kept apart.
            EXPECT_EQ(read.GetCalibrationTableDAt(0, r, 3), 30);
        }
        // The two bytes of 0x1234 differ, so a swap of the bytes between write and read would be
        // noticed.
        EXPECT_EQ(read.GetDetectorCalibrationWord(0), 0x1234);
        EXPECT_EQ(read.GetDetectorCalibrationWord2(0), -5);
        EXPECT_EQ(read.GetWavelengthCorrection(0, 1310), -3);
        EXPECT_EQ(read.GetCalibrationWordB(), 321);
        char text[16] = {};
        read.GetModuleIdText(0, text, sizeof text);
        EXPECT_STREQ(text, "SER123");
        read.GetModuleShortIdText(0, text, sizeof text);
        EXPECT_STREQ(text, "FC");
    }));
}

} // namespace
} // namespace opmgramtest
