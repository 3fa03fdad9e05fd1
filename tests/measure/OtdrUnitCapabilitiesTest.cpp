#include "measure/OtdrUnitCapabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Values = std::array<uint16_t, 4>;

Values ValuesOf(const AcquisitionCondition& c)
{
    return {c.wavelength, c.range, c.pulseWidth, c.attenuation};
}

// A unit with 1310 and 1550 nm (codes 3 and 5), ranges 10 and 50, pulse
// widths 100 and 1000 ns and attenuations 10 and 5000.
class OtdrUnitCapabilitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const OtdrWavelengthRecord wavelengths[] = {{3, 0}, {5, 1}};
        unit.SetWavelengthRecords(wavelengths);
        const uint16_t ranges[] = {10, 50};
        const uint16_t pulseWidths[] = {100, 1000};
        const uint16_t attenuations[] = {10, 5000};
        unit.SetOfferedConditions(ranges, pulseWidths, attenuations);
    }

    COtdrUnitSpec unit;
};

TEST_F(OtdrUnitCapabilitiesTest, CorrectionStopsAtTheFirstValueNotOffered)
{
    struct Case {
        const char* name;
        AcquisitionCondition in;
        Values out;
    };
    const Case cases[] = {
        {"all offered", {5, 50, 1000, 5000}, {5, 50, 1000, 5000}},
        {"wavelength not offered", {4, 50, 1000, 5000}, {0, 0, 0, 0}},
        {"no wavelength", {0, 50, 1000, 5000}, {0, 0, 0, 0}},
        {"automatic range", {3, 1, 20, 7}, {3, 1, 1, 1}},
        {"range not offered", {3, 20, 1000, 5000}, {3, 0, 0, 0}},
        {"automatic pulse width", {3, 10, 1, 7}, {3, 10, 1, 1}},
        {"pulse width not offered", {3, 10, 50, 5000}, {3, 10, 0, 0}},
        {"automatic attenuation", {3, 10, 100, 1}, {3, 10, 100, 1}},
        {"attenuation not offered", {3, 10, 100, 2500}, {3, 10, 100, 0}},
        {"wavelength only", {5, 0, 0, 0}, {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        AcquisitionCondition out{9, 9, 9, 9};
        unit.CorrectAcquisitionCondition(c.in, out);
        EXPECT_EQ(ValuesOf(out), c.out) << c.name;
    }
}

TEST_F(OtdrUnitCapabilitiesTest, UnknownUnitOffersNothing)
{
    COtdrUnitSpec unknown;
    AcquisitionCondition out{9, 9, 9, 9};
    unknown.CorrectAcquisitionCondition({3, 1, 1, 1}, out);
    EXPECT_EQ(ValuesOf(out), (Values{0, 0, 0, 0}));
}

} // namespace
