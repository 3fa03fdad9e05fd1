/*
 * Matches the suffix of a parsed number against the units its flags allow and adds the power of
 * ten of a prefix to the number's exponent. MatchUnitSuffix goes through the unit table and lets
 * MatchUnit test the allowed units until one accepts. The exponent is changed only on success, so
 * a refused unit leaves the parameter intact for the next try. Comparisons are case-sensitive,
 * which needs an upper-case suffix.
 */
#include "remote/core/values/CommUnitOperator.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/ParsedUnit.h"

#include <cstring>
#include <string_view>

namespace {

// The whole prefix must equal an entry, so M and MA cannot be confused and the order is free; the
// null text ends the search.
constexpr cQXCommUnitOperator::Prefix kUnitPrefixes[] = {
    {"EX", 18}, {"PE", 15}, {"T", 12},  {"G", 9},    {"MA", 6},   {"K", 3},   {"M", -3},
    {"U", -6},  {"N", -9},  {"P", -12}, {"F", -15}, {"A", -18}, {nullptr, 0},
};

enum class UnitException { kNone, kMegaOhm, kMegaHertz };

constexpr struct {
    uint32_t bit;
    const char* unit;
    UnitException exception;
} kUnitBits[] = {
    {0x2, "A", UnitException::kNone},          {0x4, "V", UnitException::kNone},
    {0x8, "W", UnitException::kNone},          {0x10, "OHM", UnitException::kMegaOhm},
    {0x20, "HZ", UnitException::kMegaHertz},   {0x40, "S", UnitException::kNone},
    {0x80, "PCT", UnitException::kNone},       {0x100, "DB", UnitException::kNone},
    {0x200, "M", UnitException::kNone},        {0x400, "FT", UnitException::kNone},
    {0x800, "MILE", UnitException::kNone},     {0x1000000, "V", UnitException::kNone},
    {0x2000000, "S", UnitException::kNone},    {0x4000000, "HZ", UnitException::kMegaHertz},
    {0x8000000, "A", UnitException::kNone},    {0x10000000, "OHM", UnitException::kMegaOhm},
};

constexpr int32_t kMegaPower = 6;

} // namespace

const cQXCommUnitOperator g_commUnitOperator;

cQXCommUnitOperator::cQXCommUnitOperator() : prefixes_(kUnitPrefixes) {}

int cQXCommUnitOperator::MatchUnit(ParsedParameter& parameter, const char* unit, int32_t extraPower) const
{
    const std::string_view suffix(parameter.text.data(), parameter.textLength);
    const std::string_view unitText(unit);
    if (suffix.empty()) {
        parameter.exponent += extraPower;
        return 0;
    }
    // The length test comes first because the unsigned subtraction would wrap for a suffix shorter
    // than the unit.
    if (suffix.size() < unitText.size() || suffix.substr(suffix.size() - unitText.size()) != unitText) {
        return remote_error::kInvalidSuffix;
    }
    const size_t prefixLength = suffix.size() - unitText.size();
    if (prefixLength > 2) {
        return remote_error::kInvalidSuffix;
    }
    if (prefixLength == 0) {
        return 0;
    }
    const std::string_view prefix = suffix.substr(0, prefixLength);
    for (const Prefix* entry = prefixes_; entry->text != nullptr; ++entry) {
        if (prefix == std::string_view(entry->text, strnlen(entry->text, 10))) {
            // KM against the unit M leaves the prefix K and adds 3, so 10KM stands for 10 with the
            // exponent raised by 3.
            parameter.exponent += entry->power;
            return 0;
        }
    }
    return remote_error::kInvalidSuffix;
}

int cQXCommUnitOperator::MatchUnitSuffix(uint32_t flags, ParsedParameter& parameter) const
{
    const std::string_view suffix(parameter.text.data(), parameter.textLength);
    bool tried = false;
    for (const auto& entry : kUnitBits) {
        if ((flags & entry.bit) == 0) {
            continue;
        }
        tried = true;
        // Tested before MatchUnit, which would read the M as milli and add -3 instead of 6.
        if ((entry.exception == UnitException::kMegaOhm && suffix == "MOHM")
            || (entry.exception == UnitException::kMegaHertz && suffix == "MHZ")) {
            parameter.exponent += kMegaPower;
            return 0;
        }
        if (MatchUnit(parameter, entry.unit, 0) == 0) {
            return 0;
        }
    }
    return tried ? remote_error::kInvalidSuffix : 0;
}
