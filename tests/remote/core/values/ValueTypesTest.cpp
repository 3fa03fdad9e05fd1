#include "support/remote/core/RemoteCoreTestSupport.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumberSelectTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RealFormat.h"
#include "remote/core/values/RequestValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

namespace remote_test {
namespace {

using namespace remote_error;
using remote_core_test::DecimalParameter;

ParsedParameter Textual(uint32_t kind, const char* text)
{
    ParsedParameter p;
    p.kind = kind;
    p.textLength = static_cast<uint32_t>(std::strlen(text));
    std::memcpy(p.text.data(), text, p.textLength + 1);
    return p;
}

std::string ReplyText(const ParsedParameter& reply)
{
    return std::string(reply.text.data(), reply.textLength);
}

TEST(ValueTypesTest, IntegerReadersRoundHalfAwayFromZeroAndSaturate)
{
    const struct {
        ParsedParameter number;
        int32_t expected;
    } cases[] = {
        {DecimalParameter(35, -1), 4},
        {DecimalParameter(35, -1, true), -4},
        {DecimalParameter(349, -2), 3},
        {DecimalParameter(1, 12), 2147483647},
        {DecimalParameter(1, 12, true), std::numeric_limits<int32_t>::min()},
        {DecimalParameter(2147483648ULL, 0, true), std::numeric_limits<int32_t>::min()},
        {DecimalParameter(5, -32000), 0},
        {DecimalParameter(UINT64_MAX, 32000), 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsedNumberToInt(c.number, 0, true), c.expected) << c.number.mantissa << "E" << c.number.exponent;
    }
    EXPECT_EQ(ParsedNumberToInt(DecimalParameter(35, -1), 0, false), 3);
    EXPECT_EQ(ParsedNumberToInt(DecimalParameter(74, -1), 1, false), 74); // tenths, as the number selects read
    EXPECT_EQ(ParsedNumberToUint(DecimalParameter(3, 0, true), 0, true), 0u);
    EXPECT_EQ(ParsedNumberToUint(DecimalParameter(1, 10), 0, true), UINT32_MAX);
    EXPECT_EQ(ParsedNumberToInt64(DecimalParameter(1, 19), 0, true), INT64_MAX);
    EXPECT_EQ(ParsedNumberToUint64(DecimalParameter(UINT64_MAX, 0), 0, true), UINT64_MAX);
    EXPECT_EQ(ParsedNumberToUint64(DecimalParameter(UINT64_MAX, -1), 0, true), UINT64_MAX / 10 + 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(ParsedNumberToReal(DecimalParameter(125, -1, true))), -12.5);
    EXPECT_EQ(ParsedNumberToReal(DecimalParameter(0, 32000)), 0.0L);
    EXPECT_TRUE(std::isinf(ParsedNumberToFloat(DecimalParameter(1, 300))));
}

TEST(ValueTypesTest, NumericTypesLimitAndAcceptTheirForms)
{
    const IntLimitRecord zeroToTen{0, 10, 0};
    const IntLimitRecord metres{0xE00, 100000, 0};
    const IntLimitRecord withHex{0x10000, 1000, 0};
    const IntLimitRecord dBOnly{0x100, 100, 0};
    ParsedParameter hex = DecimalParameter(255, 0);
    hex.kind = kParameterHexadecimal;
    const struct {
        const IntLimitRecord* limits;
        ParsedParameter parameter;
        int result;
        int32_t value;
    } cases[] = {
        {&zeroToTen, DecimalParameter(20, 0), 0, 10},
        {&zeroToTen, DecimalParameter(5, 0, true), 0, 0},
        {nullptr, DecimalParameter(1, 12), 0, 2147483647},
        {&metres, DecimalParameter(2, 0, false, "KM"), 0, 2000},
        {&zeroToTen, DecimalParameter(2, 0, false, "KM"), kInvalidSuffix, 0},   // no unit bit, flags 0
        {&withHex, DecimalParameter(2, 0, false, "KM"), kDataType, 0},         // no unit bit, flags not 0
        {&dBOnly, DecimalParameter(3, 0, false, "M"), kInvalidSuffix, 0},
        {&withHex, hex, 0, 255},
        {&zeroToTen, hex, kDataType, 0},
        {&dBOnly, DecimalParameter(3, 0), 0, 3},
        {&zeroToTen, Textual(kParameterNone, ""), kMissingParameter, 0},
        {&zeroToTen, Textual(kParameterString, "1"), kDataType, 0},
    };
    for (const auto& c : cases) {
        GramFunctionRequest request{};
        ParsedParameter parameter = c.parameter;
        EXPECT_EQ(g_commVarIntType.Parse(c.limits, parameter, request), c.result);
        if (c.result == 0) {
            EXPECT_EQ(request.valueType, 16u);
            EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), c.value);
        }
    }
    const IntLimitRecord oddFlags{0x40000000, 10, 0};
    GramFunctionRequest request{};
    ParsedParameter plain = DecimalParameter(1, 0);
    EXPECT_EQ(g_commVarIntType.Parse(&oddFlags, plain, request), kDataType);
}

TEST(ValueTypesTest, EachWidthStoresItsTypeAndFormatsBack)
{
    const struct {
        const cQXVariable* type;
        ParsedParameter parameter;
        uint32_t valueType;
        const char* reply;
    } cases[] = {
        {&g_commVarIntType, DecimalParameter(42, 0, true), 16, "-42"},
        {&g_commVarLongType, DecimalParameter(42, 0), 16, "42"},
        {&g_commVarUintType, DecimalParameter(4000000000ULL, 0), 32, "4000000000"},
        {&g_commVarUlongType, DecimalParameter(7, 0), 32, "7"},
        {&g_commVarByteType, DecimalParameter(300, 0), 1024, "255"},
        {&g_commVarShortType, DecimalParameter(40000, 0, true), 4, "-32768"},
        {&g_commVarUshortType, DecimalParameter(70000, 0), 8, "65535"},
        {&g_commVarLintType, DecimalParameter(1, 15, true), 0x80000, "-1000000000000000"},
        {&g_commVarUlintType, DecimalParameter(UINT64_MAX, 0), 0x400000, "18446744073709551615"},
        {&g_commVarDrealType, DecimalParameter(12345, -1), 256, "1.2345000E+03"},
        {&g_commVarSrealType, DecimalParameter(5, -1), 128, "500.000E-03"},
    };
    for (const auto& c : cases) {
        GramFunctionRequest request{};
        ParsedParameter parameter = c.parameter;
        ASSERT_EQ(c.type->Parse(nullptr, parameter, request), 0) << c.reply;
        EXPECT_EQ(request.valueType, c.valueType) << c.reply;
        ParsedParameter reply;
        ASSERT_EQ(c.type->Format(nullptr, request, reply), 0) << c.reply;
        EXPECT_EQ(ReplyText(reply), c.reply);
        EXPECT_EQ(reply.kind, kParameterDecimal);
    }
    GramFunctionRequest text{};
    text.valueType = 512;
    ParsedParameter reply;
    EXPECT_EQ(g_commVarIntType.Format(nullptr, text, reply), kCommunicationFault);
}

TEST(ValueTypesTest, RealsLimitAndFormatByMode)
{
    const DrealLimitRecord fixedThree{0, kRealFixed, 3, 100.0, -100.0};
    GramFunctionRequest request{};
    ParsedParameter parameter = DecimalParameter(1, 3);
    ASSERT_EQ(g_commVarDrealType.Parse(&fixedThree, parameter, request), 0);
    EXPECT_EQ(LoadRequestValue<double>(request), 100.0);
    ParsedParameter reply;
    ASSERT_EQ(g_commVarDrealType.Format(&fixedThree, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "100.000");

    StoreRequestValue(request, std::numeric_limits<double>::infinity(), 256);
    ASSERT_EQ(g_commVarDrealType.Format(&fixedThree, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "NAN");

    const DrealLimitRecord otherMode{0, 7, 3, 100.0, -100.0};
    StoreRequestValue(request, 1.5, 256);
    ASSERT_EQ(g_commVarDrealType.Format(&otherMode, request, reply), 0);
    EXPECT_EQ(reply.textLength, 0u);
}

TEST(ValueTypesTest, RealTextForms)
{
    char text[64];
    const struct {
        double value;
        int digits;
        bool prefix;
        bool strip;
        const char* expected;
    } exponentCases[] = {
        {1234.5, 5, false, false, "1.2345E+03"},
        {12345, 5, false, false, "12.345E+03"},
        {0.0123, 3, false, false, "12.3E-03"},
        {-0.5, 3, false, false, "-500E-03"},
        {0.0, 3, false, false, "0.00E+00"},
        {1500.0, 4, true, false, "1.500k"},
        {1500.0, 4, true, true, "1.5k"},
        {2.5e-9, 3, true, false, "2.50n"},
        {1e30, 3, true, false, "1.00E+30"},
        {1234.5, 1, false, false, "1.23E+03"}, // at least three digits
    };
    for (const auto& c : exponentCases) {
        const int n = FormatRealExponent(c.value, text, sizeof text, c.digits, c.prefix, c.strip, 0);
        EXPECT_EQ(std::string(text, static_cast<size_t>(n)), c.expected) << c.value;
    }
    EXPECT_EQ(FormatRealFixed(1.25, text, sizeof text, 3, false), 5);
    EXPECT_STREQ(text, "1.250");
    EXPECT_EQ(FormatRealFixed(1.25, text, sizeof text, 3, true), 4);
    EXPECT_STREQ(text, "1.25");
    EXPECT_EQ(FormatRealFixed(2.0, text, sizeof text, 0, true), 3);
    EXPECT_STREQ(text, "2.0");
    EXPECT_EQ(FormatRealFixed(123456.0, text, 6, 3, false), 0);

    EXPECT_EQ(FormatBounded(text, 5, "%d", 123456), 5);
    EXPECT_STREQ(text, "1234");
    EXPECT_EQ(FormatBounded(text, 0, "%d", 1), 0);
    CopyBoundedString(text, "abcdef", 3);
    EXPECT_STREQ(text, "abc");
    EXPECT_FALSE(IsFiniteValue(std::nan("")));

    double value = 1.0;
    EXPECT_TRUE(ParseRealText("3E-09", value));
    EXPECT_DOUBLE_EQ(value, 3e-9);
    EXPECT_TRUE(ParseRealText("+1.5", value));
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_FALSE(ParseRealText("inf", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(ParseRealText(std::string(300, '1').c_str(), value));
}

TEST(ValueTypesTest, BooleanForms)
{
    const struct {
        ParsedParameter parameter;
        int result;
        int32_t value;
    } cases[] = {
        {Textual(kParameterCharacter, "ON"), 0, 1},
        {Textual(kParameterCharacter, "OFF"), 0, 0},
        {Textual(kParameterCharacter, "MAYBE"), kInvalidCharacterData, 0},
        {DecimalParameter(1, 0), 0, 1},
        {DecimalParameter(0, 0), 0, 0},
        {DecimalParameter(7, -1), 0, 1},
        {DecimalParameter(1, 0, false, "V"), kInvalidSuffix, 0},
        {Textual(kParameterString, "ON"), kDataType, 0},
    };
    for (const auto& c : cases) {
        GramFunctionRequest request{};
        ParsedParameter parameter = c.parameter;
        EXPECT_EQ(g_commVarBooleanType.Parse(nullptr, parameter, request), c.result);
        if (c.result == 0) {
            EXPECT_EQ(request.valueType, 0x200000u);
            EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), c.value);
            ParsedParameter reply;
            ASSERT_EQ(g_commVarBooleanType.Format(nullptr, request, reply), 0);
            EXPECT_EQ(ReplyText(reply), c.value ? "1" : "0");
        }
    }
}

const ItemEntry kTestItems[] = {{3, "AUTO"}, {2, "HIREFLECTION"}, {2, "HIRETURN"}, {7, "INFinite"},
                                {1, "NORMal"}, {0, nullptr}};

TEST(ValueTypesTest, ItemSelectFindsShortAndLongFormsAndRepliesTheFirstSpelling)
{
    const struct {
        const char* token;
        bool found;
        int32_t value;
    } cases[] = {
        {"INF", true, 7},       {"INFI", true, 7},     {"INFINITE", true, 7}, {"IN", false, 0},
        {"INFINITEX", false, 0}, {"HIRETURN", true, 2}, {"AUTO", true, 3},     {"NORM", true, 1},
        {"ZZZ", false, 0},      {"A", false, 0},
    };
    for (const auto& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(ItemSearch(kTestItems, c.token, value), c.found) << c.token;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.token;
        }
    }
    GramFunctionRequest request{};
    ParsedParameter token = Textual(kParameterCharacter, "IN");
    EXPECT_EQ(g_commVarItemSelectType.Parse(kTestItems, token, request), kInvalidCharacterData);
    token = Textual(kParameterCharacter, "HIRETURN");
    ASSERT_EQ(g_commVarItemSelectType.Parse(kTestItems, token, request), 0);
    ParsedParameter reply;
    ASSERT_EQ(g_commVarItemSelectType.Format(kTestItems, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "HIREFLECTION");
    EXPECT_EQ(reply.kind, kParameterCharacterNumbered);
    StoreRequestValue(request, 99, 16);
    EXPECT_EQ(g_commVarItemSelectType.Format(kTestItems, request, reply), kCommunicationFault);
    ParsedParameter number = DecimalParameter(1, 0);
    EXPECT_EQ(g_commVarItemSelectType.Parse(kTestItems, number, request), kDataType);
    EXPECT_EQ(g_commVarItemSelectType.Parse(nullptr, token, request), kInvalidCharacterData);
}

TEST(ValueTypesTest, ExtendedItemSelectMatchesNumberedKeywordsByTheirNumber)
{
    static const ItemEntry numbered[] = {{1, "FILTer1"}, {2, "FILTer2"}, {9, "OFF"}, {0, nullptr}};
    const ExtItemSelectRecord byNumber{1, numbered};
    const ExtItemSelectRecord asCharacter{2, numbered};
    for (const auto& [token, result, value] :
         {std::tuple{"FILT2", 0, 2}, {"FILTER1", 0, 1}, {"FILT", kInvalidCharacterData, 0}, {"OFF", 0, 9},
          {"FILT3", kInvalidCharacterData, 0}}) {
        GramFunctionRequest request{};
        ParsedParameter parameter = Textual(kParameterCharacter, token);
        EXPECT_EQ(g_commVarExtItemSelectType.Parse(&byNumber, parameter, request), result) << token;
        if (result == 0) {
            EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), value) << token;
        }
    }
    GramFunctionRequest request{};
    StoreRequestValue(request, 2, 16);
    ParsedParameter reply;
    ASSERT_EQ(g_commVarExtItemSelectType.Format(&asCharacter, request, reply), 0);
    EXPECT_EQ(reply.kind, kParameterCharacter);
    EXPECT_EQ(ReplyText(reply), "FILTer2");
}

TEST(ValueTypesTest, NumberSelectsMapToTheNearestEntry)
{
    static const NumberSelectIntEntry fiveTen[] = {{50, 5}, {100, 10}, {0, kNumberSelectIntEnd}};
    const NumberSelectIntRecord record{0, fiveTen};
    static const NumberSelectIntEntry signedList[] = {{1, -10}, {2, -5}, {3, 5}, {0, kNumberSelectIntEnd}};
    const NumberSelectIntRecord signedRecord{0, signedList};
    const struct {
        const NumberSelectIntRecord* record;
        ParsedParameter parameter;
        int32_t code;
    } cases[] = {
        {&record, DecimalParameter(74, -1), 50},   {&record, DecimalParameter(75, -1), 100},
        {&record, DecimalParameter(1, 0), 50},     {&record, DecimalParameter(99, 0), 100},
        {&record, DecimalParameter(10, 0), 100},   {&signedRecord, DecimalParameter(75, -1, true), 1},
        {&signedRecord, DecimalParameter(0, 0), 3}, {&signedRecord, DecimalParameter(2, 0, true), 2},
    };
    for (const auto& c : cases) {
        GramFunctionRequest request{};
        ParsedParameter parameter = c.parameter;
        ASSERT_EQ(g_commVarNumberSelectIntType.Parse(c.record, parameter, request), 0);
        EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), c.code);
    }
    GramFunctionRequest request{};
    StoreRequestValue(request, 100, 16);
    ParsedParameter reply;
    ASSERT_EQ(g_commVarNumberSelectIntType.Format(&record, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "10");
    StoreRequestValue(request, 3, 16);
    EXPECT_EQ(g_commVarNumberSelectIntType.Format(&record, request, reply), kCommunicationFault);

    static const NumberSelectInt64Entry big[] = {{1, 0, 1000000000000LL}, {2, 0, 2000000000000LL},
                                                 {0, 0, kNumberSelectInt64End}};
    const NumberSelectInt64Record bigRecord{0, big};
    ParsedParameter parameter = DecimalParameter(16, 11);
    ASSERT_EQ(g_commVarNumberSelectLintType.Parse(&bigRecord, parameter, request), 0);
    EXPECT_EQ(LoadRequestValue<int64_t>(request), 2);
    EXPECT_EQ(request.valueType, 16u);
    parameter = DecimalParameter(1, 0);
    ASSERT_EQ(g_commVarNumberSelectLintType.Parse(&bigRecord, parameter, request), 0);
    EXPECT_EQ(request.valueType, 0x80000u);
    ASSERT_EQ(g_commVarNumberSelectLintType.Format(&bigRecord, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "1000000000000");

    static const NumberSelectRealEntry reals[] = {{1, 0, 0.5}, {2, 0, 1.0}, {3, 0, 2.0}, {0, 0, kNumberSelectRealEnd}};
    const NumberSelectRealRecord realRecord{0, kRealFixed, 2, reals};
    parameter = DecimalParameter(14, -1);
    ASSERT_EQ(g_commVarNumberSelectDrealType.Parse(&realRecord, parameter, request), 0);
    EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), 2);
    ASSERT_EQ(g_commVarNumberSelectDrealType.Format(&realRecord, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "1.00");

    static const NumberSelectTextEntry texts[] = {{1, "3e-09"}, {2, "1E-08"}, {0, nullptr}};
    const NumberSelectTextRecord textRecord{0x2000000, texts};
    parameter = DecimalParameter(8, 0, false, "NS");
    ASSERT_EQ(g_commVarNumberSelectDrealConstType.Parse(&textRecord, parameter, request), 0);
    EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), 2);
    StoreRequestValue(request, 1, 16);
    ASSERT_EQ(g_commVarNumberSelectDrealConstType.Format(&textRecord, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "3E-09");
    static const NumberSelectTextEntry broken[] = {{1, "x"}, {0, nullptr}};
    const NumberSelectTextRecord brokenRecord{0, broken};
    parameter = DecimalParameter(1, 0);
    EXPECT_EQ(g_commVarNumberSelectDrealConstType.Parse(&brokenRecord, parameter, request), kCommunicationFault);
}

TEST(ValueTypesTest, ItemOrNumberTypesTryKeywordsFirst)
{
    static const ItemEntry items[] = {{-1, "AUTO"}, {0, nullptr}};
    const IntLimitRecord limits{0, 100, 0};
    const ItemOrNumberRecord record{items, &limits};
    GramFunctionRequest request{};
    ParsedParameter parameter = Textual(kParameterCharacter, "AUTO");
    ASSERT_EQ(g_commVarItemIntType.Parse(&record, parameter, request), 0);
    EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), -1);
    ParsedParameter reply;
    ASSERT_EQ(g_commVarItemIntType.Format(&record, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "AUTO");

    parameter = DecimalParameter(500, 0);
    ASSERT_EQ(g_commVarItemIntType.Parse(&record, parameter, request), 0);
    EXPECT_EQ(static_cast<int32_t>(request.GetValue32()), 100);
    ASSERT_EQ(g_commVarItemIntType.Format(&record, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "100");

    parameter = Textual(kParameterNone, "");
    EXPECT_EQ(g_commVarItemIntType.Parse(&record, parameter, request), kMissingParameter);
    const ItemOrNumberRecord itemsOnly{items, nullptr};
    parameter = DecimalParameter(5, 0);
    EXPECT_EQ(g_commVarItemIntType.Parse(&itemsOnly, parameter, request), kDataType);
    const ItemOrNumberRecord numbersOnly{nullptr, &limits};
    parameter = Textual(kParameterCharacter, "AUTO");
    EXPECT_EQ(g_commVarItemIntType.Parse(&numbersOnly, parameter, request), kDataType);
}

TEST(ValueTypesTest, TextTypes)
{
    char buffer[kRequestTextCapacity] = {};
    GramFunctionRequest request{};
    request.SetValuePointer(buffer);

    const StringLimitRecord five{5};
    ParsedParameter parameter = Textual(kParameterString, "abcdefgh");
    ASSERT_EQ(g_commVarStringType.Parse(&five, parameter, request), 0);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(request.reserved1, 8u);
    EXPECT_EQ(request.valueType, 512u);
    parameter = Textual(kParameterCharacter, "ABC");
    EXPECT_EQ(g_commVarStringType.Parse(&five, parameter, request), kDataType);

    ParsedParameter reply;
    std::strcpy(buffer, "abc");
    ASSERT_EQ(g_commVarStringType.Format(nullptr, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "\"abc\"");
    EXPECT_EQ(reply.kind, kParameterString);
    std::strcpy(buffer, "say \"hi\"");
    ASSERT_EQ(g_commVarStringType.Format(nullptr, request, reply), 0);
    EXPECT_EQ(ReplyText(reply), "\"say \"\"hi\"\"\"");
    std::memset(buffer, '"', sizeof buffer - 1);
    ASSERT_EQ(g_commVarStringType.Format(nullptr, request, reply), 0);
    EXPECT_LT(reply.textLength, ParsedParameter::kTextCapacity);
    EXPECT_EQ(reply.textLength % 2, 0u); // quotes stay doubled when cut
    EXPECT_EQ(reply.text[reply.textLength - 1], '"');

    parameter = Textual(kParameterNone, "");
    EXPECT_EQ(g_commVarAsciiType.Parse(nullptr, parameter, request), kMissingParameter);
    parameter = DecimalParameter(1, 0);
    EXPECT_EQ(g_commVarAsciiType.Parse(nullptr, parameter, request), kCommunicationFault);

    const struct {
        ParsedParameter parameter;
        const StringLimitRecord* limits;
        int result;
        const char* stored;
    } names[] = {
        {DecimalParameter(42, 0), nullptr, 0, "00000042"},
        {DecimalParameter(1, 8), nullptr, kDataOutOfRange, ""},
        {Textual(kParameterCharacter, "TRACE1"), nullptr, 0, "TRACE1"},
        {Textual(kParameterString, "a_very_long_file_name.sor"), nullptr, 0, "a_very_long_fi"},
        {Textual(kParameterString, "abcdef"), &five, 0, "abcde"},
        {Textual(kParameterExpression, "1)"), nullptr, kDataType, ""},
    };
    for (const auto& c : names) {
        ParsedParameter p = c.parameter;
        EXPECT_EQ(g_commVarFilenameType.Parse(c.limits, p, request), c.result) << c.stored;
        if (c.result == 0) {
            EXPECT_STREQ(buffer, c.stored);
        }
    }

    for (const auto& [address, result] :
         {std::pair{"192.168.0.1", 0}, {"1.2.3", kInvalidStringData}, {"1.2.3.256", kInvalidStringData},
          {"1..2.3", kInvalidStringData}, {"1.2.3.4.", kInvalidStringData}, {"a.b.c.d", kInvalidStringData}}) {
        ParsedParameter p = Textual(kParameterString, address);
        EXPECT_EQ(g_commVarIpaddrType.Parse(nullptr, p, request), result) << address;
    }

    GramFunctionRequest mac{};
    for (const auto& [address, result] :
         {std::pair{"00:1a:2B:3c:4D:ff", 0}, {"00:1a:2b:3c:4d", kInvalidStringData},
          {"00:1a:2b:3c:4d:5e:6f", kInvalidStringData}, {"100:1a:2b:3c:4d:5e", kInvalidStringData},
          {"00::2b:3c:4d:5e", kInvalidStringData}}) {
        ParsedParameter p = Textual(kParameterString, address);
        EXPECT_EQ(g_commVarMacaddrType.Parse(nullptr, p, mac), result) << address;
    }
    ParsedParameter p = Textual(kParameterString, "00:1a:2B:3c:4D:ff");
    ASSERT_EQ(g_commVarMacaddrType.Parse(nullptr, p, mac), 0);
    EXPECT_EQ(mac.reserved1, 8u);
    ASSERT_EQ(g_commVarMacaddrType.Format(nullptr, mac, reply), 0);
    EXPECT_EQ(ReplyText(reply), "\"00:1A:2B:3C:4D:FF\"");
    mac.valueType = 16;
    EXPECT_EQ(g_commVarMacaddrType.Format(nullptr, mac, reply), kCommunicationFault);
}

TEST(ValueTypesTest, TextHoldingANulByteIsRefusedNotCut)
{
    char buffer[kRequestTextCapacity] = {};
    GramFunctionRequest request{};
    request.SetValuePointer(buffer);
    const auto withNul = [](uint32_t kind, std::string text) {
        ParsedParameter p;
        p.kind = kind;
        p.textLength = static_cast<uint32_t>(text.size());
        std::memcpy(p.text.data(), text.data(), text.size());
        return p;
    };
    const StringLimitRecord five{5};
    const struct {
        const cQXVariable* type;
        const void* limits;
        ParsedParameter parameter;
        int result;
    } cases[] = {
        {&g_commVarStringType, nullptr, withNul(kParameterString, std::string("x\0y", 3)), kInvalidStringData},
        {&g_commVarStringType, nullptr, withNul(kParameterString, std::string("ok.txt\0.sor", 11)), kInvalidStringData},
        {&g_commVarStringType, nullptr, withNul(kParameterString, std::string("\0", 1)), kInvalidStringData},
        // Past the stored length the name would still not be the one sent.
        {&g_commVarStringType, &five, withNul(kParameterString, std::string("abcdefg\0h", 9)), kInvalidStringData},
        {&g_commVarFilenameType, nullptr, withNul(kParameterString, std::string("a\0b.sor", 7)), kInvalidStringData},
        {&g_commVarStringType, nullptr, withNul(kParameterString, "plain"), 0},
    };
    for (const auto& c : cases) {
        ParsedParameter p = c.parameter;
        std::strcpy(buffer, "before");
        EXPECT_EQ(c.type->Parse(c.limits, p, request), c.result) << p.textLength;
        if (c.result != 0) {
            EXPECT_STREQ(buffer, "before");
        }
    }
}

TEST(ValueTypesTest, BaseTypeAnswers113)
{
    const cQXVariable base;
    GramFunctionRequest request{};
    ParsedParameter parameter;
    EXPECT_EQ(base.Parse(nullptr, parameter, request), kUndefinedHeader);
    EXPECT_EQ(base.Format(nullptr, request, parameter), kUndefinedHeader);
}

} // namespace
} // namespace remote_test
