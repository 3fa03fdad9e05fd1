#pragma once
// Codes, texts and unit conversions that the translator's load and store
// directions share, each table written once and read both ways. The text
// codes of the maker-special sub-blocks (approximations, modes, label
// formats, averaging texts ...) are the sub-block classes' own conversions.

#include <array>
#include <cstddef>
#include <cstdint>

class CSorFixedParametersBlock;

namespace translate_texts {

// The analysis block's distance-reference texts.
inline constexpr char kReferenceStartPoint[] = "StartPoint";
inline constexpr char kReferencePoint[] = "RefPoint";
inline constexpr char kReferenceEvent[] = "RefEvent";
inline constexpr char kReferenceOff[] = "OFF";

// The marker kind of each of the analysis block's six free-marker points, in
// file order.
inline constexpr std::array<int32_t, 6> kFreeMarkerKinds{0, 3, 5, 1, 4, 2};

// The general block's fibre type (the ITU-T recommendation number) and the
// misc information's fibre-type code: 652 to 657 are 0 to 5, 651 is 6.
// An unknown number gives code 0, an unknown code number 652.
int32_t FiberTypeNumberToCode(int32_t number);
// Whether a general block fibre type number is one of the known types.
bool IsKnownFiberTypeNumber(int32_t number);
int32_t FiberTypeCodeToNumber(int32_t code);

// A file time (100-ps units) in the model's 10-ps units, widened so that no
// 32-bit file value can wrap.
int64_t FileTimeToModel(int32_t fileTime);
// The model's sampling interval (10-ps units) of the fixed block's data
// spacing: truncated (spacing / 10000.0 x 10.0).
int32_t SamplingIntervalOf(const CSorFixedParametersBlock& fixed);

// A file text cut for a field of fieldSize bytes in the code of a language:
// at most fieldSize - 1 bytes, and a two-byte character that would cross the
// field's end is dropped whole. A field above kMaxFieldSize is cut to it.
class CLanguageText {
public:
    static constexpr size_t kMaxFieldSize = 257;

    CLanguageText(const char* source, size_t fieldSize, int32_t language);
    const char* Get() const { return text_.data(); }

private:
    std::array<char, kMaxFieldSize + 1> text_{};
};

} // namespace translate_texts
