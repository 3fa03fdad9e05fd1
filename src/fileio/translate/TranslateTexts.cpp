/*
 * Converts fibre-type numbers and codes, times, sampling intervals and language-dependent texts
 * between file and model form. One pair table is scanned by number or by code, so both directions
 * stay in step when a row changes.
 */
#include "fileio/translate/TranslateTexts.h"

#include "fileio/sor/SorFxdParams.h"
#include "platform/values/DoubleByteText.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>

namespace translate_texts {
namespace {

struct FiberTypePair {
    int32_t code;
    int32_t number;
};

constexpr FiberTypePair kFiberTypes[] = {
    {0, 652}, {1, 653}, {2, 654}, {3, 655}, {4, 656}, {5, 657}, {6, 651},
};

constexpr int32_t kUnknownFiberTypeCode = 0;
constexpr int32_t kUnknownFiberTypeNumber = 652;

} // namespace

int32_t FiberTypeNumberToCode(int32_t number)
{
    const auto* pair = std::find_if(std::begin(kFiberTypes), std::end(kFiberTypes),
                                    [number](const FiberTypePair& p) { return p.number == number; });
    // An unknown number gives the same code 0 as 652 does; a caller that must tell them apart asks
    // IsKnownFiberTypeNumber.
    return pair != std::end(kFiberTypes) ? pair->code : kUnknownFiberTypeCode;
}

bool IsKnownFiberTypeNumber(int32_t number)
{
    return std::any_of(std::begin(kFiberTypes), std::end(kFiberTypes),
                       [number](const FiberTypePair& p) { return p.number == number; });
}

int32_t FiberTypeCodeToNumber(int32_t code)
{
    const auto* pair = std::find_if(std::begin(kFiberTypes), std::end(kFiberTypes),
                                    [code](const FiberTypePair& p) { return p.code == code; });
    return pair != std::end(kFiberTypes) ? pair->number : kUnknownFiberTypeNumber;
}

int64_t FileTimeToModel(int32_t fileTime)
{
    // Widening comes before the multiplication: 2147483647 x 10 would not fit 32 bits.
    return int64_t{fileTime} * 10;
}

int32_t SamplingIntervalOf(const CSorFixedParametersBlock& fixed)
{
    return lumidoc::values::TruncateToInt32(fixed.GetDataSpacing() / 10000.0 * 10.0);
}

CLanguageText::CLanguageText(const char* source, size_t fieldSize, int32_t language)
{
    // With size at most 257, the size + 1 below never exceeds the 258 bytes of text_.
    const size_t size = std::min(fieldSize, kMaxFieldSize);
    // text_ is zero-initialised, so Get returns an empty text here.
    if (source == nullptr || size == 0) {
        return;
    }
    // Keep one byte more than the field so that the cut can see whether a
    // two-byte character reaches past the field's last position.
    lumidoc::values::CopyStringBounded(text_.data(), source, size + 1);
    lumidoc::values::TruncateTextForLanguage(text_.data(), size, language);
}

} // namespace translate_texts
