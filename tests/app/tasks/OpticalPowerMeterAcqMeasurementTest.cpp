// The optical power meter task's measurement operations over the
// optical-power-meter kind: readings land on their channel with the
// channel's calibration offset, the started ranges become the adjust values.

#include "support/grams/powermeter/OpticalPowerMeterWorld.h"

#include "app/tasks/OpticalPowerMeterAcqMeasurement.h"
#include "params/GramAreaId.h"

namespace opm_measurement_test {
namespace {

class OpticalPowerMeterAcqMeasurementTest : public opmgramtest::OpticalPowerMeterTest {
protected:
    COpticalPowerMeterAcqMeasurement& measurement = GetOpticalPowerMeterAcqMeasurement();
};

TEST_F(OpticalPowerMeterAcqMeasurementTest, AOneShotReadingLandsOnItsChannelWithTheOffset)
{
    Menu(11);
    meter.SetChannelCount(3);
    meter.SetCurrentChannel(2);
    meter.SetChannelWavelength(2, 1310);
    meter.SetHoldFlag(1);
    meter.SetDetectorRange(0, 2);
    ASSERT_TRUE(meter.SetCalibrationOffset(2, 500));
    meter.ResetChannelAveraging();
    Run(kAreaPowerMeter, 31);

    int32_t detector = -1;
    int32_t power = 0;
    Controller().GetCurrentIndexedValue(detector, power);
    ASSERT_EQ(detector, 0);
    measurement.UpdateMeasurement(*container);
    ASSERT_NE(power, -99990);
    // The channel's average of one reading (the averager rounds by half a unit).
    EXPECT_NEAR(meter.GetChannelPower(2), power + 500, 1);
    EXPECT_EQ(meter.GetChannelPower(0), -99990);
    EXPECT_EQ(meter.GetDetectorRange(0), 2);
}

TEST_F(OpticalPowerMeterAcqMeasurementTest, TheStartedRangesBecomeTheAdjustValues)
{
    meter.SetAutoRange(0);
    meter.SetDetectorRange(0, 4);
    Menu(1);
    measurement.StartController(*container);
    ASSERT_EQ(Run(kAreaPowerMeter, 0), 0);
    meter.SetDetectorRange(0, 1);
    measurement.StoreAdjustValues(*container);
    EXPECT_EQ(meter.GetDetectorRange(0), 4);
}

} // namespace
} // namespace opm_measurement_test
