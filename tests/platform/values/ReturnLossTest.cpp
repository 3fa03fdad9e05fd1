/*
 * Runs tables of inputs through three parts of a return loss calculation: a lookup of powers of
 * ten, a reflectance, and a return loss integrated over a range of samples. Both calculations
 * report failure with a flag next to the returned 0, so the loops compare value and flag together.
 * The integrated loss takes its inputs and gives its flags in one ReturnLossRecord, which the
 * caller fills before the call and reads after it.
 */
#include "platform/values/ReturnLoss.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumidoc::values {
namespace {

// Offsets count in 1/5000 of a decade: 5000 gives 10, and 2500 gives 3, the whole part of 3.16.
// Offset 48164 is the last whose power fits in 32 bits; 48165 would need about 4295400000, so it
// gives 0, as a negative offset does.
TEST(ReturnLossTest, LinearPowerTable)
{
    struct Case {
        int32_t offset;
        uint32_t power;
    };
    const Case cases[] = {
        {0, 1},           {2500, 3},          {5000, 10},          {10000, 100},        {25000, 100000},
        {45000, 1000000000}, {47000, 2511886431}, {48163, 4291409912}, {48164, 4293386635}, {48165, 0},
        {48166, 0},       {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupLinearPower(c.offset), c.power) << c.offset;
    }
}

TEST(ReturnLossTest, Reflectance)
{
    struct Case {
        double height;
        int32_t pulseWidth;
        double backscatter;
        double reflectance;
        int32_t ok;
    };
    // Height 5 gives 10 * log10(10^1 - 1) = 9.54, so backscatter 80 leads to -(80 + 9.54) =
    // -89.54. A pulse ten times shorter raises the result by 10.
    const Case cases[] = {
        {5, 1000, 80, -89.54242509439325, 1},
        {5, 100, 80, -79.54242509439325, 1},
        {0, 1000, 80, 0, 0},  // 10^0 - 1 = 0: no logarithm
        {-1, 1000, 80, 0, 0},
        {5, 0, 80, 0, 0},
        {5, -10, 80, 0, 0},
    };
    for (const Case& c : cases) {
        // Neither of the two expected flag values, so a call that leaves the flag unwritten fails
        // the row.
        int32_t ok = -1;
        EXPECT_NEAR(ComputeReflectance(c.height, c.pulseWidth, c.backscatter, &ok), c.reflectance, 1e-9)
            << c.height << "/" << c.pulseWidth;
        EXPECT_EQ(ok, c.ok) << c.height << "/" << c.pulseWidth;
    }
}

TEST(ReturnLossTest, IntegratedReturnLoss)
{
    // Ten samples of 1000 make a sum of ten top entries of the power table,
    // beyond 32 bits.
    const std::vector<uint16_t> flat(10, 1000);
    std::vector<uint16_t> lowReference = flat;
    lowReference[0] = 1;
    std::vector<uint16_t> highPeak = flat;
    // The reference sample now lies 64000 below the peak, more than the power table's last usable
    // offset of 48164.
    highPeak[5] = 65000;
    const std::vector<uint16_t> zeros(10, 0);
    std::vector<uint16_t> zeroReference = flat;
    zeroReference[0] = 0;

    struct Case {
        const char* name;
        const uint16_t* samples;
        double x, backscatter, z;
        int32_t first, last, index, threshold;
        double loss;
        int32_t ok, above;
    };
    const Case cases[] = {
        {"flat, above the threshold", flat.data(), 1, -80, 1000, 0, 9, 0, 500, 96.98970004306108, 1, 1},
        {"X cancels out", flat.data(), 1e9, -80, 1000, 0, 9, 0, 500, 96.98970004306108, 1, 1},
        {"below the threshold", flat.data(), 1, -80, 1000, 0, 9, 0, 2000, 96.98970004306108, 1, 0},
        {"result not above 0", flat.data(), 1, 80, 1000, 0, 9, 0, 500, 0, 0, 0},
        {"reference far below the peak", highPeak.data(), 1, -80, 1000, 0, 9, 0, 500, 0, 0, 0},
        {"reference sample 0", zeroReference.data(), 1, -80, 1000, 0, 9, 0, 500, 0, 0, 0},
        {"no signal", zeros.data(), 1, -80, 1000, 0, 9, 0, 500, 0, 0, 0},
        {"null samples", nullptr, 1, -80, 1000, 0, 9, 0, 500, 0, 0, 0},
        {"X 0", flat.data(), 0, -80, 1000, 0, 9, 0, 500, 0, 0, 0},
        {"Z 0", flat.data(), 1, -80, 0, 0, 9, 0, 500, 0, 0, 0},
        {"first not below last", flat.data(), 1, -80, 1000, 9, 9, 0, 500, 0, 0, 0},
        {"negative index", flat.data(), 1, -80, 1000, 0, 9, -1, 500, 0, 0, 0},
        {"negative threshold", flat.data(), 1, -80, 1000, 0, 9, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ReturnLossRecord record;
        record.samples = c.samples;
        record.x = c.x;
        record.backscatter = c.backscatter;
        record.z = c.z;
        record.first = c.first;
        record.last = c.last;
        record.index = c.index;
        record.threshold = c.threshold;
        // Both flags start at a value no row expects: a failing call has to set them to 0 too.
        record.ok = record.above = 7;
        EXPECT_NEAR(ComputeIntegratedReturnLoss(&record), c.loss, 1e-9) << c.name;
        EXPECT_EQ(record.ok, c.ok) << c.name;
        EXPECT_EQ(record.above, c.above) << c.name;
    }
    // A reference far below the peak is still counted when e stays >= 0.
    ReturnLossRecord record;
    // Here the reference is 999 below the peak, well within the power table. The first, index and
    // threshold fields are not assigned, so this call relies on the initial values of the type.
    record.samples = lowReference.data();
    record.x = 1;
    record.backscatter = -80;
    record.z = 1000;
    record.last = 9;
    EXPECT_GT(ComputeIntegratedReturnLoss(&record), 0);
    EXPECT_EQ(record.ok, 1);
}

} // namespace
} // namespace lumidoc::values
