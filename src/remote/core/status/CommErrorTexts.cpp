#include "remote/core/status/CommErrorTexts.h"

#include <algorithm>
#include <array>

namespace {

struct CommErrorTextEntry {
    int32_t number;
    const char* text;
};

// Sorted by number.
// 200 is the file commands' failure (a folder not made or not removed):
// the standard text of that number, so its entry is not a bare number. 210
// and 211 are the refusals of a set while the instrument measures (or, for
// 210, analyses); they too read as more than a number. 250 to 258 are the
// failures of a file transfer, each naming its cause.
constexpr std::array<CommErrorTextEntry, 57> kCommErrorTexts = {{
    {102, "Syntax error"},
    {103, "Invalid separator"},
    {104, "Data type error"},
    {105, "GET not allowed"},
    {108, "Parameter not allowed"},
    {109, "Missing parameter"},
    {111, "Header separator error"},
    {112, "Program mnemonic too long"},
    {113, "Undefined header"},
    {114, "Header suffix out of range"},
    {120, "Numeric data error"},
    {123, "Exponent too large"},
    {124, "Too many digits"},
    {128, "Numeric data not allowed"},
    {131, "Invalid suffix"},
    {134, "Suffix too long"},
    {138, "Suffix not allowed"},
    {141, "Invalid character data"},
    {144, "Character data too long"},
    {148, "Character data not allowed"},
    {150, "String data error"},
    {151, "Invalid string data"},
    {158, "String data not allowed"},
    {161, "Invalid block data"},
    {168, "Block data not allowed"},
    {171, "Invalid expression"},
    {178, "Expression data not allowed"},
    {181, "Invalid outside macro definition"},
    {200, "Execution error"},
    {203, "Command protected"},
    {210, "Not allowed during measurement or analysis"},
    {211, "Not allowed during measurement"},
    {221, "Setting conflict"},
    {222, "Data out of range"},
    {223, "Too much data"},
    {224, "Illegal parameter value"},
    {241, "Hardware missing"},
    {250, "Mass storage error"},
    {254, "Media full"},
    {256, "File name not found"},
    {257, "File exists"},
    {258, "Media protected"},
    {260, "Expression error"},
    {270, "Macro error"},
    {272, "Macro execution error"},
    {273, "Illegal macro label"},
    {275, "Macro definition too long"},
    {276, "Macro recursion error"},
    {277, "Macro redefinition not allowed"},
    {278, "Macro header not found"},
    {350, "Queue overflow"},
    {390, "Overrun error"},
    {399, "Fatal error in Communication-driver"},
    {410, "Query INTERRUPTED"},
    {420, "Query UNTERMINATED"},
    {430, "Query DEADLOCKED"},
    {440, "Query UNTERMINATED after indefinite response"},
}};

constexpr const char* kExecutionErrorText = "Execution error";

bool InTextRanges(int32_t number)
{
    return (number >= 100 && number <= 183) || (number >= 200 && number <= 294) ||
           (number >= 300 && number <= 440);
}

} // namespace

const char* CommErrorText(int32_t number, ErrorTextSet set)
{
    if (number == 0) {
        return "No error";
    }
    if (number >= 1 && number <= 99) {
        if (number == 50) {
            return "OPC/? exists in message";
        }
        return set == ErrorTextSet::Remote ? "Event occured" : kExecutionErrorText;
    }
    if (!InTextRanges(number)) {
        return kExecutionErrorText;
    }
    const auto* end = kCommErrorTexts.end();
    const auto* found = std::lower_bound(kCommErrorTexts.begin(), end, number,
                                         [](const CommErrorTextEntry& e, int32_t n) { return e.number < n; });
    return found != end && found->number == number ? found->text : "";
}
