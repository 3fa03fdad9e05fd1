// The register image after the path and measurement set-ups of two
// conditions of unit type 1, worked out by hand from the unit tables and the
// test calibration block.
//
// 1310 nm, 100 ns, 0 dB, entry 0: receiver profile 4, record 0 (words 1 = 2,
// 2 = 2, 3 = 1, 8 = 1, 9 = 1). 1550 nm, 1000 ns, 5 dB, entry 0: profile 5,
// record 2 (words 1 = 5, 2 = 3, 3 = 2, 8 = 3, 9 = 2).

#include "support/engine/acquisition/AcqControllerTestSupport.h"

#include <string>
#include <utility>

namespace {

using acqcontrollertest::AcqControllerTest;
using acqcontrollertest::k1310;
using acqcontrollertest::k1550;

struct RegisterImageCase {
    const char* name;
    uint16_t wavelength;
    uint16_t pulseWidth;
    uint16_t attenuation;
    int32_t temperature; // tenths of a degree
    uint16_t range;
    uint16_t sampling;
    int32_t averages;
    int32_t points;
    // Expected registers.
    uint16_t t10;
    uint16_t t40;
    uint16_t t42;
    uint16_t t44;
    uint16_t t46;
    std::pair<uint32_t, uint32_t> window1;
    std::pair<uint32_t, uint32_t> window2;
    uint32_t shots;
    uint16_t d16;
    uint16_t drive;
    uint16_t d26;
};

const RegisterImageCase kRegisterImageCases[] = {
    {
        "1310 nm at 0 degrees",
        k1310, 100, 10, 0, 100, 50, 64, 20000,
        // T10: window 2 end 13600 + 30 + pad 512 + 12 + 10 = 14164, / 64 + 2.
        223,
        2,  // sampling 50 cm
        10, // 100 ns / 10
        // q = 5000 / 1000 + 30 - 12 = 23, odd: 40 - 1.
        39,
        8,
        // s = 23 -> 22; e = 23 + 20000 / 4 + 21 = 5044, even: + 14.
        {22, 5058},
        {13630 - 12, 14164},
        64 * 4,
        // APD M7 2000 + trunc((0 - 43) x 170 x (0.0225 x 2000 + 6.07) / 2250) = 2000 - 165.
        1835,
        // Pulse drive 2: 1500 + (0 - 43) x 45 / 10 = 1500 - 193.
        1307,
        // Gate bias 2.
        0x3000 + 2300,
    },
    {
        "1550 nm at 25 degrees",
        k1550, 1000, 5000, 250, 500, 200, 1024, 25000,
        // Window 2 end 30500 + 30 + 2048 + 12 + 10 = 32600, / 64 + 2.
        511,
        0,   // sampling 2 m
        100, // 1000 ns / 10
        // q = 6000 / 1000 + 30 - 12 = 24, even.
        40,
        8,
        // s = 24; e = 24 + 25000 + 21 = 25045, odd: + 15.
        {24, 25060},
        {30530 - 12, 32600},
        1024,
        // APD M5 1900 + trunc((25 - 43) x 140 x (0.0225 x 1900 + 6.07) / 2250) = 1900 - 54.
        1846,
        // Pulse drive 5 with the low coefficient: 1700 + (25 - 43) x -15 / 10 = 1700 + 27.
        1727,
        // Gate bias 3.
        0x3000 + 2250,
    },
};

class AcqControllerRegisterImageTest : public AcqControllerTest,
                                       public ::testing::WithParamInterface<RegisterImageCase> {};

TEST_P(AcqControllerRegisterImageTest, PathAndMeasurementSetUps)
{
    const RegisterImageCase& c = GetParam();
    ASSERT_EQ(PrepareOtdrPath(c.wavelength, c.pulseWidth, c.attenuation, c.temperature),
              CAcqController::kSettingsApplied);
    ASSERT_EQ(controller->SetupMeasurement(c.wavelength, c.range, c.pulseWidth, 0, c.sampling, c.averages, c.points),
              CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT10Count), c.t10);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT40Sampling), c.t40);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT42PulseCount), c.t42);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT44FineDelay), c.t44);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), c.t46);
    EXPECT_EQ(Window1(), c.window1);
    EXPECT_EQ(Window2(), c.window2);
    EXPECT_EQ(Reg32(AcqBank::T, acqreg::kT36ShotCount), c.shots);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD16ApdBias), c.d16);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), c.drive);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA18Drive), c.drive);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD26GateBias), c.d26);
    // Common to both: laser select 6 or 5 on route 2, switches A + bits 1 and
    // 0, control words of the profiles' first records, the default offsets.
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA0Selector), c.wavelength == k1310 ? 0x20 : 0x10);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0x23);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD2Control), 8);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD4Control), 1 | 4 | 16);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD18Offset1), 0x1000 + 2100);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD24OffsetLimitTop), 0x2000 + 3000);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD28OffsetLimitThird), 0x2000 + 1000);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA20Bias1), 0x1000 + 1200);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA22Bias2), 0x1000 + 1100);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA2Profile), 1);
    EXPECT_EQ(controller->GetTraceCorrection(), 0);
    EXPECT_FALSE(controller->IsLongSettle());
}

INSTANTIATE_TEST_SUITE_P(UnitType1, AcqControllerRegisterImageTest, ::testing::ValuesIn(kRegisterImageCases),
                         [](const ::testing::TestParamInfo<RegisterImageCase>& info) {
                             return info.index == 0 ? std::string("Wavelength1310At0") : std::string("Wavelength1550At25");
                         });

} // namespace
