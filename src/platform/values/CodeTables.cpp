/*
 * Translates between instrument codes and the values they stand for, mostly by linear search in
 * small constant tables. A pair table serves both directions, so a changed entry alters encoding
 * and decoding together. Nothing here keeps state, and no function reports an error separately:
 * unknown input gives a fallback such as 0, -1 or a default value, which differs from function to
 * function and must be checked for by the caller.
 */
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace lumidoc::values {
namespace {

struct CodePair {
    int32_t key;
    int32_t value;
};

// The first match wins, so keys must be unique within a table, and values too where the table is
// also searched in reverse.
template <size_t N>
int32_t LookupCode(const CodePair (&table)[N], int32_t key, int32_t missing)
{
    const auto* found = std::find_if(table, table + N, [key](const CodePair& p) { return p.key == key; });
    return found != table + N ? found->value : missing;
}

template <size_t N>
int32_t ReverseLookup(const CodePair (&table)[N], int32_t value, int32_t missing)
{
    const auto* found = std::find_if(table, table + N, [value](const CodePair& p) { return p.value == value; });
    return found != table + N ? found->key : missing;
}

template <size_t N>
bool Contains(const int32_t (&list)[N], int32_t value)
{
    return std::find(list, list + N, value) != list + N;
}

// The neighbour of value in the chain (step +1 or -1); 0 at either end.
template <size_t N>
int32_t ChainNeighbour(const int32_t (&chain)[N], int32_t value, int step)
{
    // A value outside the chain gives 0 just as an end does, so a caller cannot tell the two
    // apart.
    const auto* found = std::find(chain, chain + N, value);
    if (found == chain + N) {
        return 0;
    }
    const std::ptrdiff_t next = (found - chain) + step;
    return next >= 0 && next < static_cast<std::ptrdiff_t>(N) ? chain[next] : 0;
}

constexpr CodePair kWavelengths[] = {
    {1, 850}, {2, 1300}, {3, 1310}, {4, 1490}, {5, 1550}, {6, 1625}, {7, 1650}, {8, 1383}, {9, 1240},
};

// Each value is a fifth of its key.
constexpr CodePair kSpacings[] = {
    {10, 2},    {25, 5},     {50, 10},    {100, 20},   {250, 50},    {500, 100},
    {1000, 200}, {2000, 400}, {4000, 800}, {8000, 1600}, {16000, 3200},
};

// Must stay ascending, because the searches for the next range above and below rely on the order.
// The largest product, 5120 * 50000 = 256000000, still fits an int32_t.
constexpr int32_t kDistanceRangeCodes[] = {2, 5, 10, 20, 50, 100, 200, 300, 400, 500, 1000, 2000, 3000, 4000, 5120};
constexpr int32_t kDistancePerRangeCode = 50000;

constexpr int32_t kPulseWidths[] = {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 4000, 5000, 10000, 20000};
// Unlike the list of accepted widths, the chain has no 4000: the step up from 2000 gives 5000, and
// 4000 itself has no neighbour.
constexpr int32_t kPulseWidthChain[] = {3, 10, 20, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000, 10000, 20000};
constexpr int32_t kMidPulseWidths[] = {100, 200, 300, 500, 1000};
constexpr int32_t kHighLevelPulseWidths[] = {3, 10, 20, 30, 50, 2000, 5000};

constexpr int32_t kTimeCodeSeconds[] = {0, 1, 2, 5, 10, 20, 30, 60, 180, 300, 600, 1200, 1800};

constexpr CodePair kStepValues[] = {{4, 6000}, {8, 9000}, {16, 12000}, {32, 15000}, {64, 18000}, {128, 21000}};
constexpr CodePair kScaleCodes[] = {{5000, 2}, {50000, 1}};

constexpr int32_t kAttenuationStep = 2500;
constexpr int32_t kAttenuationMaximum = 35000;
constexpr int32_t kAttenuationZeroCode = 10;
constexpr int32_t kValueBias = 30000;

struct Language {
    uint16_t code;
    char text[3];
};

// The codes have gaps (6 and 9 are not used), so an entry must be found by its code and not by its
// position.
constexpr Language kLanguages[] = {
    {0, "JA"},  {1, "EN"},  {2, "FR"},  {3, "GE"},  {4, "SP"},  {5, "IT"},  {7, "KO"},  {8, "CH"},
    {10, "RU"}, {11, "TA"}, {12, "NE"}, {13, "FI"}, {14, "NO"}, {15, "CZ"}, {16, "PO"}, {17, "SW"},
    {18, "PR"}, {19, "UK"}, {20, "TR"}, {21, "BR"}, {22, "AR"}, {23, "RO"},
};

// The position is the unit number callers pass in, so the order must not change. Each factor is
// the number of units in one kilometre.
constexpr DistanceUnit kDistanceUnits[kDistanceUnitCount] = {
    {"km", 1.0}, {"mi", 0.621371192}, {"kf", 3.280839895}, {" m", 1000.0}, {"cm", 100000.0}, {"ft", 3280.839895},
};

// Accepts 2500, 5000 and so on up to 35000. Zero is not a step here; the encoder and decoder
// handle it by a code of its own.
bool IsAttenuationStep(int32_t value)
{
    return value >= kAttenuationStep && value <= kAttenuationMaximum && value % kAttenuationStep == 0;
}

} // namespace

int32_t WavelengthToIndex(int32_t nanometres)
{
    return ReverseLookup(kWavelengths, nanometres, 0);
}

int32_t WavelengthIndexToNm(int32_t code)
{
    return LookupCode(kWavelengths, code, -1);
}

int32_t NanometresToWavelengthCode(int32_t nanometres)
{
    constexpr int32_t kLastMeasurableWavelengthCode = 7; // 1650 nm
    const int32_t code = WavelengthToIndex(nanometres);
    // Codes 8 and 9 are turned away: 1383 is found as code 8 and gives 0, the same answer as an
    // unknown wavelength.
    return code <= kLastMeasurableWavelengthCode ? code : 0;
}

int32_t SpacingToResolution(int32_t spacing)
{
    return LookupCode(kSpacings, spacing, 0);
}

int32_t ResolutionToSpacing(int32_t code)
{
    return ReverseLookup(kSpacings, code, -1);
}

int32_t DistanceRangeCodeToDistance(int32_t code)
{
    return Contains(kDistanceRangeCodes, code) ? code * kDistancePerRangeCode : -1;
}

int32_t DistanceRangeCodeAbove(int32_t distance)
{
    for (const int32_t code : kDistanceRangeCodes) {
        // The limit is exclusive: 99999 gives code 2, but 100000 already gives 5. From 256000000
        // on no range is left and the result is 0.
        if (distance < code * kDistancePerRangeCode) {
            return code;
        }
    }
    return 0;
}

int32_t DistanceRangeCodeBelow(int32_t code)
{
    const auto* found = std::find(std::begin(kDistanceRangeCodes), std::end(kDistanceRangeCodes), code);
    if (found == std::end(kDistanceRangeCodes)) {
        // An unknown code falls back to the smallest range, 2, while the smallest range itself has
        // nothing below it and gives 0.
        return kDistanceRangeCodes[0];
    }
    return found == std::begin(kDistanceRangeCodes) ? 0 : *(found - 1);
}

int32_t DistanceToDistanceRangeCode(int32_t distance)
{
    // The remainder is checked first, since the division would otherwise round 120000 down to the
    // valid code 2. An exact 250000 gives 5.
    if (distance % kDistancePerRangeCode != 0 || !Contains(kDistanceRangeCodes, distance / kDistancePerRangeCode)) {
        return 0;
    }
    return distance / kDistancePerRangeCode;
}

int32_t CheckPulseWidth(int32_t pulseWidth)
{
    return Contains(kPulseWidths, pulseWidth) ? pulseWidth : 0;
}

int32_t CheckPulseWidthOrFail(int32_t pulseWidth)
{
    return Contains(kPulseWidths, pulseWidth) ? pulseWidth : -1;
}

int32_t NextLongerPulseWidth(int32_t pulseWidth)
{
    return ChainNeighbour(kPulseWidthChain, pulseWidth, 1);
}

int32_t NextShorterPulseWidth(int32_t pulseWidth)
{
    return ChainNeighbour(kPulseWidthChain, pulseWidth, -1);
}

int32_t LookupPulseWidthLevel(int32_t pulseWidth, int32_t flag)
{
    // The flag matters only for the middle widths, 100 to 1000; any other width has a fixed level,
    // 20 if it is not listed.
    if (Contains(kMidPulseWidths, pulseWidth)) {
        return flag == 0 ? 20 : 35;
    }
    return Contains(kHighLevelPulseWidths, pulseWidth) ? 35 : 20;
}

int32_t LookupPulseWidthLength(int32_t pulseWidth, int32_t flag)
{
    // Width 50 is tested by itself because it also depends on the flag but with a lower pair of
    // lengths than the middle widths. Widths matched by no test get 2000.
    if (pulseWidth == 50) {
        return flag != 0 ? 34900 : 2000;
    }
    if (Contains(kMidPulseWidths, pulseWidth)) {
        return flag != 0 ? 114600 : 34900;
    }
    if (pulseWidth == 2000 || pulseWidth == 5000) {
        return 114600;
    }
    if (pulseWidth == 10000 || pulseWidth == 20000) {
        return 2000000;
    }
    return 2000;
}

int32_t EncodeAttenuationStep(int32_t value)
{
    // Zero needs its own code because a result of 0 means that the value was refused. Code 10 is
    // not a multiple of 2500, so it cannot be mistaken for a step.
    if (value == 0) {
        return kAttenuationZeroCode;
    }
    return IsAttenuationStep(value) ? value : 0;
}

int32_t DecodeAttenuationStep(int32_t code)
{
    // Only the low 16 bits count, taken as unsigned: a code of 35000 that was held in a signed
    // short arrives as -30536 and becomes 35000 again.
    const int32_t low = static_cast<uint16_t>(code);
    if (low == kAttenuationZeroCode) {
        return 0;
    }
    return IsAttenuationStep(low) ? low : -1;
}

int32_t AveragingCodeToCount(int32_t code)
{
    if (code < 0) {
        return 0;
    }
    if (code < 2) {
        return code;
    }
    // From code 2 on the count doubles with each code: 2 gives 64, 3 gives 128. The bound keeps
    // the shift below the sign bit, so code 26 is the last with a result.
    return code + 4 < 31 ? int32_t{1} << (code + 4) : 0;
}

int32_t AveragingCountToCode(int32_t count)
{
    constexpr int32_t kLargest = 1 << 20;
    if (count < 64 || count > kLargest) {
        return 0;
    }
    if (count == kLargest) {
        return 16;
    }
    // Rounds down to a power of two: 64 and 100 both have a bit width of 7 and give code 2, and
    // 128 gives 3.
    return std::bit_width(static_cast<uint32_t>(count)) - 1 - 4;
}

int32_t TimeCodeToSeconds(int32_t code)
{
    return code >= 0 && code < std::ssize(kTimeCodeSeconds) ? kTimeCodeSeconds[code] : 0;
}

int32_t LookupStepValue(int32_t value)
{
    // From 4 to 128, each doubling of the key adds 3000 to the result; other keys get 3000.
    return LookupCode(kStepValues, value, 3000);
}

int32_t EncodeScaleValue(int32_t value)
{
    return LookupCode(kScaleCodes, value, 0);
}

int32_t DecodeScaleCode(int32_t code)
{
    // Any code other than 1 and 2 gives 256000, including the 0 that EncodeScaleValue returns for
    // a value not in the table.
    return ReverseLookup(kScaleCodes, code, 256000);
}

int32_t RemoveValueBias(int32_t value)
{
    return value - kValueBias;
}

int32_t ApplyValueBias(int32_t value)
{
    return value + kValueBias;
}

int16_t TruncateToShort(int32_t value)
{
    return static_cast<int16_t>(value);
}

uint16_t TruncateToUshort(int32_t value)
{
    return static_cast<uint16_t>(value);
}

double DivideAsReal(int32_t a, int32_t b)
{
    return b != 0 ? static_cast<double>(a) / b : 0;
}

int32_t DivideInt(int32_t a, int32_t b)
{
    if (b == 0) {
        return 0;
    }
    // The division is done in 64 bits because -2147483648 / -1 does not fit 32 bits, where it
    // would be undefined behaviour; the quotient wraps back to -2147483648.
    return static_cast<int32_t>(static_cast<int64_t>(a) / b);
}

int32_t LanguageAbbreviationToCode(const char* text)
{
    if (text == nullptr) {
        return -1;
    }
    for (const Language& language : kLanguages) {
        // The match is exact, so "en" is not found and gives -1.
        if (std::strcmp(language.text, text) == 0) {
            return language.code;
        }
    }
    return -1;
}

bool GetLanguageAbbreviation(uint16_t code, char* output, size_t size)
{
    const auto* found =
        std::find_if(std::begin(kLanguages), std::end(kLanguages), [code](const Language& l) { return l.code == code; });
    // The output needs at least 3 bytes, two letters and the NUL; when the call fails it is left
    // untouched.
    if (found == std::end(kLanguages) || output == nullptr || size < sizeof(found->text)) {
        return false;
    }
    std::memcpy(output, found->text, sizeof(found->text));
    return true;
}

const DistanceUnit* FindDistanceUnit(int32_t unit)
{
    // The result points into the constant table, so it stays valid and must not be freed; it is
    // null for a number out of range.
    return unit >= 0 && unit < kDistanceUnitCount ? &kDistanceUnits[unit] : nullptr;
}

} // namespace lumidoc::values
