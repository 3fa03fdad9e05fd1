#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PowerMeterDataTest, WavelengthCorrectionInterpolatesBetweenSortedPoints)
{
    CPowerMeterData data;
    // Inserted out of order: the table keeps wavelength order.
    ASSERT_TRUE(data.SetWavelengthCorrection(1, 1320, 200));
    ASSERT_TRUE(data.SetWavelengthCorrection(1, 1300, 100));
    ASSERT_TRUE(data.SetWavelengthCorrection(1, 1550, -300));
    struct Case {
        int32_t wavelength;
        int32_t expected;
    };
    const Case cases[] = {{850, 100},  {1300, 100}, {1310, 150},  {1315, 175},
                          {1320, 200}, {1435, -50}, {1550, -300}, {1650, -300}};
    for (const Case& c : cases) {
        EXPECT_EQ(data.GetWavelengthCorrection(1, c.wavelength), c.expected) << c.wavelength;
    }
    // The other detector has its own (empty) table.
    EXPECT_EQ(data.GetWavelengthCorrection(0, 1310), 0);
}

TEST(PowerMeterDataTest, WavelengthCorrectionSetRefusesOutOfRangeFullTableAndOtherDetectors)
{
    CPowerMeterData data;
    struct Case {
        uint16_t detector;
        int32_t wavelength;
        bool stored;
    };
    const Case cases[] = {{0, 700, false}, {0, 799, false}, {0, 800, true},
                          {0, 1700, true}, {0, 1701, false}, {2, 1310, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(data.SetWavelengthCorrection(c.detector, c.wavelength, 5), c.stored) << c.wavelength;
    }
    // An existing wavelength takes the new value without a new point.
    EXPECT_TRUE(data.SetWavelengthCorrection(0, 800, 9));
    EXPECT_EQ(data.GetWavelengthCorrection(0, 800), 9);

    CPowerMeterData full;
    for (int32_t i = 0; i < kWavelengthCorrectionPoints; ++i) {
        ASSERT_TRUE(full.SetWavelengthCorrection(0, 1000 + 2 * i, i));
    }
    EXPECT_FALSE(full.SetWavelengthCorrection(0, 1001, 77));
    EXPECT_TRUE(full.SetWavelengthCorrection(0, 1000, 77)); // replacing still works
    EXPECT_EQ(full.GetWavelengthCorrection(0, 1001), 39);    // halfway from 77 to 1
}

TEST(PowerMeterDataTest, TablesAndTextsRefuseIndexesOutsideThem)
{
    PowerMeterCalibration calibration;
    for (size_t i = 0; i < calibration.tableA.size(); ++i) {
        calibration.tableA[i] = static_cast<int32_t>(100 + i);
        calibration.tableB[i] = static_cast<int32_t>(200 + i);
        calibration.tableC[i] = static_cast<int32_t>(300 + i);
    }
    for (size_t i = 0; i < calibration.tableD.size(); ++i) {
        calibration.tableD[i] = static_cast<int32_t>(1000 + i);
    }
    calibration.adjustValues = {3, 14};
    std::memcpy(calibration.shortIds[1], "SC/PC", 6);
    std::memcpy(calibration.moduleText, "V1.02", 6);
    CPowerMeterData data;
    data.SetCalibration(calibration);

    EXPECT_EQ(data.GetCalibrationTableAAt(1, 3), 118);
    EXPECT_EQ(data.GetCalibrationTableBAt(0, 14), 214);
    EXPECT_EQ(data.GetCalibrationTableCAt(1, 14), 329);
    EXPECT_EQ(data.GetCalibrationTableDAt(0, 2, 1), 1009);
    EXPECT_EQ(data.GetCalibrationTableDAt(1, 14, 3), 1119);
    EXPECT_EQ(data.GetAdjustValue(1), 14);
    // Outside the tables: 0, nothing read.
    EXPECT_EQ(data.GetCalibrationTableAAt(2, 0), 0);
    EXPECT_EQ(data.GetCalibrationTableBAt(0, 15), 0);
    EXPECT_EQ(data.GetCalibrationTableDAt(0, 0, 4), 0);
    EXPECT_EQ(data.GetCalibrationTableDAt(2, 0, 0), 0);
    EXPECT_EQ(data.GetAdjustValue(2), 0);

    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(data.GetModuleShortIdText(1, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "SC/PC");
    EXPECT_EQ(data.GetModuleShortIdText(5, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    data.GetModuleText(buffer, 4); // bounded by the buffer
    EXPECT_STREQ(buffer, "V1.");
}

TEST(PowerMonitorDataTest, DefaultsAndIndexRange)
{
    CPowerMonitorData data;
    EXPECT_EQ(data.GetCalibrationCoefficient(6), 16700);
    EXPECT_EQ(data.GetCalibrationDac(0), 2048);
    EXPECT_TRUE(data.SetCalibrationDac(7, 6));
    EXPECT_TRUE(data.SetCalibrationCoefficient(8, 0));
    EXPECT_EQ(data.GetCalibrationDac(6), 7);
    EXPECT_EQ(data.GetCalibrationCoefficient(0), 8);
    EXPECT_FALSE(data.SetCalibrationDac(1, 7));
    EXPECT_FALSE(data.SetCalibrationCoefficient(1, 0xFFFE));
    EXPECT_EQ(data.GetCalibrationDac(7), 0);
}

} // namespace
