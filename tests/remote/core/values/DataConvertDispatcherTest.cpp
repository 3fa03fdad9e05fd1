#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/DataConvertDispatcher.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace remote_test {
namespace {

GramFunctionRequest DoubleRequest(double value)
{
    GramFunctionRequest request{};
    StoreRequestValue(request, value, 256);
    return request;
}

TEST(DataConvertDispatcherTest, ConvertsToEachTarget)
{
    const struct {
        uint32_t target;
        double value;
        uint32_t type;
        int64_t stored; // the value field read as a 64-bit integer
    } cases[] = {
        {16, 3.7, 16, 3},
        {16, -3.7, 16, static_cast<uint32_t>(-3)},
        {0x200000, 2.0, 0x200000, 2},
        {0x8000 | 16, 3.7, 16, 3},          // ignored target bits
        {1, 300.0, 1, 255},                 // saturated read, then the byte
        {1024, 7.0, 1024, 7},
        {2, -1.0, 2, 0xFF},
        {4, -2.0, 4, static_cast<uint32_t>(-2)},
        {8, 65535.0, 8, 65535},
        {2048, 65537.0, 2048, 1},           // the low 16 bits
        {32, 5e9, 32, 4294967295LL},
        {0x80000, -5.9, 0x80000, -5},
        {64, -5.9, 256, static_cast<uint32_t>(-5)}, // in place: low word, high 0, type kept
    };
    for (const auto& c : cases) {
        GramFunctionRequest request = DoubleRequest(c.value);
        EXPECT_EQ(g_dataConvertDispatcher.Convert(c.target, request), 0) << c.target;
        EXPECT_EQ(request.valueType, c.type) << c.target;
        EXPECT_EQ(LoadRequestValue<int64_t>(request), c.stored) << c.target;
    }
    GramFunctionRequest request{};
    StoreRequestValue(request, int32_t{-7}, 16);
    ASSERT_EQ(g_dataConvertDispatcher.Convert(256, request), 0);
    EXPECT_EQ(LoadRequestValue<double>(request), -7.0);
    ASSERT_EQ(g_dataConvertDispatcher.Convert(128, request), 0);
    EXPECT_EQ(LoadRequestValue<float>(request), -7.0F);
}

TEST(DataConvertDispatcherTest, UntypedTextAndUnknownTargets)
{
    for (const uint32_t target : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u, 256u, 512u, 1024u, 2048u, 4096u, 8192u,
                                  0x80000u, 0x200000u, 0x400000u, 0x800000u}) {
        GramFunctionRequest request{};
        StoreRequestValue(request, uint64_t{0x1122334455667788ULL}, 0x40000);
        EXPECT_EQ(g_dataConvertDispatcher.Convert(target, request), 0) << target;
        EXPECT_EQ(request.valueType, 0x40000u);
        EXPECT_EQ(LoadRequestValue<uint64_t>(request), 0x1122334455667788ULL);
    }
    char text[] = "abc";
    GramFunctionRequest request{};
    request.valueType = 512;
    request.SetValuePointer(text);
    EXPECT_EQ(g_dataConvertDispatcher.Convert(16, request), remote_error::kCommunicationFault);
    EXPECT_EQ(request.valueType, 16u);
    EXPECT_EQ(LoadRequestValue<int64_t>(request), 0);

    request.valueType = 8192;
    EXPECT_EQ(g_dataConvertDispatcher.Convert(512, request), 0);
    request.valueType = 16;
    EXPECT_EQ(g_dataConvertDispatcher.Convert(512, request), remote_error::kCommunicationFault);
    EXPECT_EQ(g_dataConvertDispatcher.Convert(0x20000, request), remote_error::kCommunicationFault);
    EXPECT_EQ(g_dataConvertDispatcher.Convert(3, request), remote_error::kCommunicationFault);
}

TEST(DataConvertDispatcherTest, SortsValuesDescendingByTheSecondRequestsType)
{
    GramFunctionRequest doubles[2] = {DoubleRequest(1.5), DoubleRequest(7.25)};
    SortRequestValues(doubles, 2);
    EXPECT_EQ(LoadRequestValue<double>(doubles[0]), 7.25);
    EXPECT_EQ(LoadRequestValue<double>(doubles[1]), 1.5);

    GramFunctionRequest pairs[3]{};
    const int64_t values[] = {-(int64_t{1} << 33), 5, (int64_t{1} << 32) + 1};
    for (int i = 0; i < 3; ++i) {
        StoreRequestValue(pairs[i], values[i], 0x80000);
    }
    SortRequestValues(pairs, 3);
    EXPECT_EQ(LoadRequestValue<int64_t>(pairs[0]), (int64_t{1} << 32) + 1);
    EXPECT_EQ(LoadRequestValue<int64_t>(pairs[1]), 5);
    EXPECT_EQ(LoadRequestValue<int64_t>(pairs[2]), -(int64_t{1} << 33));

    GramFunctionRequest shorts[12]{};
    for (int i = 0; i < 12; ++i) {
        StoreRequestValue(shorts[i], static_cast<int16_t>(i), 4);
    }
    SortRequestValues(shorts, 12); // at most ten are sorted
    EXPECT_EQ(LoadRequestValue<int16_t>(shorts[0]), 9);
    EXPECT_EQ(LoadRequestValue<int16_t>(shorts[9]), 0);
    EXPECT_EQ(LoadRequestValue<int16_t>(shorts[10]), 10);

    GramFunctionRequest floats[2]{};
    StoreRequestValue(floats[0], 1.0F, 128);
    StoreRequestValue(floats[1], 2.0F, 128);
    SortRequestValues(floats, 2); // not a sorted type
    EXPECT_EQ(LoadRequestValue<float>(floats[0]), 1.0F);
}

TEST(DataConvertDispatcherTest, TypedValueReadersRefuseTexts)
{
    GramFunctionRequest request{};
    request.valueType = 0x20000;
    int32_t value = 5;
    EXPECT_EQ(TypedValueToInt(request, value), remote_error::kCommunicationFault);
    EXPECT_EQ(value, 0);
    StoreRequestValue(request, std::numeric_limits<double>::quiet_NaN(), 256);
    EXPECT_EQ(TypedValueToInt(request, value), 0);
    EXPECT_EQ(value, 0);
    StoreRequestValue(request, 1e300, 256);
    float f = 0;
    EXPECT_EQ(TypedValueToFloat(request, f), 0);
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());
}

} // namespace
} // namespace remote_test
