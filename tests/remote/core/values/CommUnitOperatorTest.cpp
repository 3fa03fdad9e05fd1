#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommUnitOperator.h"
#include "remote/core/ParsedUnit.h"

#include <gtest/gtest.h>

#include <cstring>

namespace remote_test {
namespace {

ParsedParameter WithSuffix(const char* suffix)
{
    ParsedParameter p;
    p.kind = kParameterDecimal;
    p.mantissa = 2;
    p.textLength = static_cast<uint32_t>(std::strlen(suffix));
    std::memcpy(p.text.data(), suffix, p.textLength + 1);
    return p;
}

TEST(CommUnitOperatorTest, SuffixesAddTheirPrefixPower)
{
    constexpr uint32_t kMetres = 0xE00;   // M, FT, MILE
    constexpr uint32_t kSeconds = 0x2000000;
    constexpr uint32_t kHertz = 0x20;
    constexpr uint32_t kOhm = 0x10000000;
    const struct {
        uint32_t flags;
        const char* suffix;
        int result;
        int32_t power;
    } cases[] = {
        {kMetres, "KM", 0, 3},      {kMetres, "M", 0, 0},       {kMetres, "KFT", 0, 3},
        {kMetres, "MILE", 0, 0},    {kMetres, "MM", 0, -3},     {kMetres, "MAM", 0, 6},
        {kMetres, "EXM", 0, 18},    {kMetres, "XM", remote_error::kInvalidSuffix, 0},
        {kMetres, "MILES", remote_error::kInvalidSuffix, 0},
        {kMetres, "EXAM", remote_error::kInvalidSuffix, 0},
        {kHertz, "MHZ", 0, 6},      {kHertz, "KHZ", 0, 3},      {kOhm, "MOHM", 0, 6},
        {kOhm, "UOHM", 0, -6},      {kSeconds, "NS", 0, -9},    {kSeconds, "US", 0, -6},
        {kSeconds, "MS", 0, -3},    {kSeconds, "S", 0, 0},      {0x100, "DB", 0, 0},
        {0x100, "MDB", 0, -3},      {0, "KM", 0, 0},            {0x100, "", 0, 0},
    };
    for (const auto& c : cases) {
        ParsedParameter p = WithSuffix(c.suffix);
        p.exponent = 1;
        EXPECT_EQ(g_commUnitOperator.MatchUnitSuffix(c.flags, p), c.result) << c.suffix;
        EXPECT_EQ(p.exponent, 1 + c.power) << c.suffix;
    }
}

TEST(CommUnitOperatorTest, OneUnitTest)
{
    ParsedParameter p = WithSuffix("");
    EXPECT_EQ(g_commUnitOperator.MatchUnit(p, "M", 0), 0);
    p = WithSuffix("PEM");
    EXPECT_EQ(g_commUnitOperator.MatchUnit(p, "M", 0), 0);
    EXPECT_EQ(p.exponent, 15);
    p = WithSuffix("V");
    EXPECT_EQ(g_commUnitOperator.MatchUnit(p, "DB", 0), remote_error::kInvalidSuffix);
    EXPECT_EQ(p.exponent, 0);
}

} // namespace
} // namespace remote_test
