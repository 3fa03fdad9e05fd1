// The scaled analysis value types and the current-event number.

#include "support/remote/core/RemoteCoreTestSupport.h"
#include "FakeInstrumentServices.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/AnalysisValueTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace remote_error;
using remote_core_test::DecimalParameter;

GramFunctionRequest IntRequest(int32_t value)
{
    GramFunctionRequest request{};
    StoreRequestValue(request, value, value_code::kInt32);
    return request;
}

// The stored integer, or the error when Parse refuses.
int32_t Stored(const cQXVariable& type, const void* limit, ParsedParameter parameter, int* error = nullptr)
{
    GramFunctionRequest request{};
    const int result = type.Parse(limit, parameter, request);
    if (error != nullptr) {
        *error = result;
    }
    EXPECT_EQ(result == 0 ? request.valueType : value_code::kInt32, value_code::kInt32);
    return LoadRequestValue<int32_t>(request);
}

std::string Formatted(const cQXVariable& type, const void* limit, int32_t value)
{
    ParsedParameter reply;
    EXPECT_EQ(type.Format(limit, IntRequest(value), reply), 0);
    return std::string(reply.text.data(), reply.textLength);
}

// Fixed forms as the ANALysis records give them.
constexpr DrealLimitRecord kCentimetreFixed{0, kRealFixed, 2, DBL_MAX, -DBL_MAX};
constexpr DrealLimitRecord kLevelFixed{0, kRealFixed, 2, 9.99, 0.01};
constexpr DrealLimitRecord kOpenLevelFixed{0, kRealFixed, 4, DBL_MAX, -DBL_MAX};
constexpr DrealLimitRecord kGroupIndexFixed{0, kRealFixed, 5, 1.79999, 1.3};
constexpr DrealLimitRecord kDecibelFixed{0, kRealFixed, 2, -10.0, -64.99};
constexpr IntLimitRecord kEventNumberLimits{0, 100, -1};

TEST(AnalysisValueTypesTest, ScaledRealsRoundToTheInsideUnit)
{
    const struct {
        const cQXVariable& type;
        const void* limit;
        ParsedParameter number;
        int32_t stored;
    } cases[] = {
        {g_commVarDistType, nullptr, DecimalParameter(1234567, -3), 123457},
        {g_commVarDistType, nullptr, DecimalParameter(1234564, -3), 123456},
        {g_commVarThrType, nullptr, DecimalParameter(25, -2), 250},
        {g_commVarThrType, nullptr, DecimalParameter(4, -4, true), 0},
        {g_commVarThrType, &kLevelFixed, DecimalParameter(12, 0), 9990},
        {g_commVarThrType, &kLevelFixed, DecimalParameter(0, 0), 10},
        {g_commVarGiType, nullptr, DecimalParameter(14682, -4), 146820},
        {g_commVarGiType, &kGroupIndexFixed, DecimalParameter(19, -1), 179999},
        {g_commVarDecibelType, nullptr, DecimalParameter(500006, -4, true), -50001},
        {g_commVarDecibelType, nullptr, DecimalParameter(500004, -4, true), -50000},
        {g_commVarDecibelType, &kDecibelFixed, DecimalParameter(5, 0, true), -10000},
        // Beyond the 32-bit range the stored value is held at its end.
        {g_commVarDistType, nullptr, DecimalParameter(1, 30), 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stored(c.type, c.limit, c.number), c.stored) << c.number.mantissa << "E" << c.number.exponent;
    }
}

TEST(AnalysisValueTypesTest, ParseRefusesSuffixesOtherKindsAndAMissingValue)
{
    ParsedParameter none;
    ParsedParameter hex = DecimalParameter(5, 0);
    hex.kind = kParameterHexadecimal;
    ParsedParameter word = DecimalParameter(0, 0, false, "KM");
    word.kind = kParameterCharacter;
    const struct {
        ParsedParameter parameter;
        int error;
    } cases[] = {
        {none, kMissingParameter},
        {DecimalParameter(1, 0, false, "KM"), kInvalidSuffix},
        {hex, kDataType},
        {word, kDataType},
    };
    for (const cQXVariable* type : {static_cast<const cQXVariable*>(&g_commVarDistType),
                                    static_cast<const cQXVariable*>(&g_commVarThrType),
                                    static_cast<const cQXVariable*>(&g_commVarGiType),
                                    static_cast<const cQXVariable*>(&g_commVarDecibelType)}) {
        for (const auto& c : cases) {
            int error = 0;
            Stored(*type, nullptr, c.parameter, &error);
            EXPECT_EQ(error, c.error) << c.parameter.kind;
        }
    }
    GramFunctionRequest request{};
    ParsedParameter one = DecimalParameter(1, 0);
    EXPECT_EQ(g_commVarSaturatedType.Parse(nullptr, one, request), kUndefinedHeader);
}

TEST(AnalysisValueTypesTest, FormatsDivideBackAndAnswerNanForUnsetValues)
{
    const struct {
        const cQXVariable& type;
        const void* limit;
        int32_t value;
        const char* text;
    } cases[] = {
        {g_commVarDistType, &kCentimetreFixed, 123457, "1234.57"},
        {g_commVarDistType, nullptr, 100000, "1.0000000E+03"},
        {g_commVarDistType, nullptr, -1, "NAN"},
        {g_commVarDistType, &kCentimetreFixed, -2, "-0.02"},
        {g_commVarThrType, &kOpenLevelFixed, static_cast<int32_t>(kLevelNotMeasured), "NAN"},
        {g_commVarThrType, &kOpenLevelFixed, kLevelSaturatedBit + 250, "0.2500"},
        {g_commVarThrType, &kOpenLevelFixed, -250, "-0.2500"},
        {g_commVarSaturatedType, nullptr, kLevelSaturatedBit + 250, "1"},
        {g_commVarSaturatedType, nullptr, 250, "0"},
        {g_commVarSaturatedType, nullptr, static_cast<int32_t>(kLevelNotMeasured), "NAN"},
        {g_commVarGiType, &kGroupIndexFixed, 146000, "1.46000"},
        {g_commVarDecibelType, &kDecibelFixed, -50001, "-50.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Formatted(c.type, c.limit, c.value), c.text) << c.value;
    }
}

TEST(AnalysisValueTypesTest, NanLeavesTheReplyKindAlone)
{
    ParsedParameter reply;
    reply.kind = kParameterCharacter;
    ASSERT_EQ(g_commVarDistType.Format(nullptr, IntRequest(-1), reply), 0);
    EXPECT_EQ(reply.kind, static_cast<uint32_t>(kParameterCharacter));
    ASSERT_EQ(g_commVarDistType.Format(nullptr, IntRequest(5), reply), 0);
    EXPECT_EQ(reply.kind, static_cast<uint32_t>(kParameterDecimal));
}

// Analysis function 77 (the event count) answers from the fixture.
class EventCountServices : public remote_tree_test::FakeInstrumentServices {
public:
    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        if (request.area == 10 && request.function == 77) {
            request.SetValue32(static_cast<uint32_t>(eventCount));
            return 0;
        }
        return FakeInstrumentServices::DispatchOnSyncSettings(request);
    }
    int32_t eventCount = 7;
};

TEST(AnalysisValueTypesTest, EventNumbersAreOneBasedWithZeroForTheLastEvent)
{
    EventCountServices services;
    const struct {
        ParsedParameter number;
        int32_t index;
    } parsed[] = {
        {DecimalParameter(3, 0), 2},
        {DecimalParameter(0, 0), 7},
        {DecimalParameter(1, 0, true), -1},
        {DecimalParameter(250, 0), 99},
        {DecimalParameter(5, 0, true), -1},
    };
    for (const auto& c : parsed) {
        EXPECT_EQ(Stored(g_currentEventIndexType, &kEventNumberLimits, c.number), c.index) << c.number.mantissa;
    }

    const struct {
        int32_t eventCount;
        int32_t index;
        const char* text;
    } formatted[] = {
        {7, 6, "0"}, {7, 2, "3"}, {7, -1, "-1"}, {0, -1, "0"}, {-1, -1, "-1"},
        // The area's index 0 without any event.
        {0, 0, "0"}, {-1, 0, "0"},
    };
    for (const auto& c : formatted) {
        services.eventCount = c.eventCount;
        EXPECT_EQ(Formatted(g_currentEventIndexType, &kEventNumberLimits, c.index), c.text) << c.index;
    }

    // Another value type is written as it comes.
    GramFunctionRequest shortValue{};
    StoreRequestValue(shortValue, int16_t{4}, value_code::kInt16);
    ParsedParameter reply;
    ASSERT_EQ(g_currentEventIndexType.Format(nullptr, shortValue, reply), 0);
    EXPECT_STREQ(reply.text.data(), "4");
}

} // namespace
