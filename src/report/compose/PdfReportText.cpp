/*
 * Turns message ids, codes, times and numbers into the texts of the report, written into buffers
 * the caller provides. Catalogue messages pass through GetPdfMessageText to ConvertTextForPdf,
 * which converts them to the current code page kind; GetPdfFontCode reads the same kind, so text
 * and font agree as long as the kind does not change between the two calls. The functions keep no
 * state of their own between calls. The last one judges the link from the analysis settings.
 */
#include "report/compose/PdfReportText.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/TextBytes.h"
#include "platform/values/DoubleByteText.h"
#include "platform/values/LocalDateTime.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueTextBuilder.h"
#include "platform/values/ValueTexts.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>

namespace {

using lumidoc::values::CopyStringBounded;
using lumidoc::values::ValueTextBuilder;

constexpr const char* kReportTextUnknown = "UNKNOWN";

// Indexed by the fibre type code, so the order is part of the meaning; a new name belongs at the
// end.
constexpr const char* kReportFiberTypeNames[] = {
    "Conventional SMF",
    "Dispersion Shifted SMF",
    "Cut-Off Shifted SMF",
    "Non-Zero Dispersion Shifted SMF",
    "NZDSF for Wideband Transport",
    "Bend Optimized SMF",
    "Multi-Mode Fiber",
};

constexpr const char* kReportCurrentDataFlagNames[] = {"CC", "BC", "RC", "OT"};

// Font codes of the character-code kinds 0 to 7.
constexpr int32_t kReportFontCodeOfKind[] = {1, 2, 3, 4, 5, 7, 6, 5};

// The kind whose text is converted as the Japanese kind.
constexpr int32_t kReportKindAsJapanese = 7;
// Kind 7 is replaced by this one for conversion only. The font needs no such step, as kinds 4 and
// 7 both have font code 5 in the table above.
constexpr int32_t kReportJapaneseKind = 4;

// The date format written in place of format 3, which writes nothing.
constexpr uint16_t kReportEmptyDateFormat = 3;

// Doublings of 1024 counted by FormatPowerOfTwoText.
constexpr int32_t kReportPowerSteps = 12;
constexpr int64_t kReportFirstPower = 1024;
constexpr int32_t kReportFirstExponent = 10;

// The array size is taken from the argument, so the check follows the table when names are added.
// Negative codes and codes past the end give the unknown text.
template <size_t N>
const char* ReportNameOf(const char* const (&names)[N], int32_t code)
{
    return code >= 0 && static_cast<size_t>(code) < N ? names[code] : kReportTextUnknown;
}

} // namespace

// A null text or a failed conversion leaves an empty string, so the caller can use the buffer
// without checking for an error.
void ConvertTextForPdf(const char* text, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    int32_t kind = lumidoc::messages::GetTextCodePageKind();
    if (kind == kReportKindAsJapanese) {
        kind = kReportJapaneseKind;
    }
    if (text == nullptr || lumidoc::messages::ConvertUtf8ToLocalText(kind, text, out, size) < 0) {
        out[0] = '\0';
    }
}

// An unknown id ends up as an empty text, not as an error.
void GetPdfMessageText(int32_t id, char* out, size_t size)
{
    char stored[lumidoc::messages::kMessageTextSize] = {};
    if (lumidoc::messages::GetMessageText(id, stored, 1) < 0) {
        stored[0] = '\0';
    }
    ConvertTextForPdf(stored, out, size);
}

// A kind outside the table gives font code 0.
int32_t GetPdfFontCode()
{
    const int32_t kind = lumidoc::messages::GetTextCodePageKind();
    return kind >= 0 && static_cast<size_t>(kind) < std::size(kReportFontCodeOfKind) ? kReportFontCodeOfKind[kind] : 0;
}

void GetFiberTypeName(int32_t code, char* out, size_t size)
{
    CopyStringBounded(out, ReportNameOf(kReportFiberTypeNames, code), size);
}

void GetCurrentDataFlagName(int32_t code, char* out, size_t size)
{
    CopyStringBounded(out, ReportNameOf(kReportCurrentDataFlagNames, code), size);
}

// Writes the name and returns the class of the event. Codes 1 and 6 share a class, as do 5 and 7;
// an unlisted code gives the unknown text and class 0.
int32_t GetEventTypeName(int32_t code, char* out, size_t size)
{
    struct EventTypeName {
        const char* name;
        int32_t typeClass;
    };
    EventTypeName found{kReportTextUnknown, 0};
    switch (code) {
    case 1:
    case 6:
        found = {"REFLECTANCE", 1};
        break;
    case 2:
        found = {"SPLICE LOSS+", 2};
        break;
    case 3:
        found = {"SPLICE LOSS-", 3};
        break;
    case 4:
        found = {"BENDING", 4};
        break;
    case 5:
    case 7:
        found = {"SPLITTER", 5};
        break;
    default:
        break;
    }
    CopyStringBounded(out, found.name, size);
    return found.typeClass;
}

void FormatReportDate(CGram* gram, int64_t time, char* out, size_t size)
{
    ValueTextBuilder text(out, size);
    std::tm dateTime{};
    if (!lumidoc::values::ToLocalDateTime(time, dateTime)) {
        return; // the C library had no local form of the time
    }
    uint16_t format = ReadSetting(gram != nullptr ? gram->GetMiscGram() : nullptr, &CMiscBaseGram::GetDateMode);
    if (format == kReportEmptyDateFormat) {
        format = 0;
    }
    lumidoc::values::FormatDateTime(dateTime, format, out, size);
}

// Writes the largest power of two not above n: 1024 gives "2^10" and 3000 gives "2^11", as both
// 1024 and 2048 fit. Below 1024 nothing is written, nor from 2^21 on, where the count reaches
// kReportPowerSteps.
void FormatPowerOfTwoText(int64_t n, char* out, size_t size)
{
    int32_t steps = 0;
    for (int64_t power = kReportFirstPower; steps < kReportPowerSteps && power <= n; power *= 2) {
        ++steps;
    }
    ValueTextBuilder text(out, size);
    if (steps >= 1 && steps < kReportPowerSteps) {
        text.Append("2^").AppendInt(kReportFirstExponent - 1 + steps);
    }
}

// Puts a space before the last n bytes: "100km" with n = 2 becomes "100 km". A larger n is cut to
// the length, which puts the space in front. An empty or null text leaves out unchanged.
void InsertSpaceBeforeTail(char* out, size_t size, const char* text, int32_t n)
{
    if (out == nullptr || size == 0 || text == nullptr || text[0] == '\0') {
        return;
    }
    const std::string_view whole(text);
    const size_t tail = n > 0 ? std::min(whole.size(), static_cast<size_t>(n)) : 0;
    // Built apart, so that out may be the text itself.
    char joined[512] = {};
    ValueTextBuilder(joined, sizeof joined)
        .Append(whole.substr(0, whole.size() - tail))
        .Append(' ')
        .Append(whole.substr(whole.size() - tail));
    CopyStringBounded(out, joined, size);
}

// The labels lie labelSize bytes apart in one block, as in a two-dimensional array.
void AppendColonToLabels(char* labels, size_t labelSize, int32_t count)
{
    if (labels == nullptr || labelSize < 2) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        char* label = labels + static_cast<size_t>(i) * labelSize;
        const size_t length = strnlen(label, labelSize);
        // The colon needs room for itself and the terminator: in a 16-byte cell a label of 14
        // bytes gets one and a label of 15 stays as it is. Empty labels stay empty.
        if (length > 0 && length + 1 < labelSize) {
            label[length] = ':';
            label[length + 1] = '\0';
        }
    }
}

// Builds the name, without its folder, that goes with a file: "/data/A01.SOR" gives "A01.JPG",
// while a path ending in a capital P, as in ".BMP", gives "A01.BMP". The dot is kept from the old
// name, so only the letters are appended.
void MakeCompanionFileName(const char* path, char* out, size_t size)
{
    ValueTextBuilder text(out, size);
    if (path == nullptr) {
        return;
    }
    const char* separator = lumidoc::values::FindLastPathSeparator(path);
    std::string_view name = separator != nullptr ? std::string_view(separator + 1) : std::string_view();
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        name = name.substr(0, dot + 1);
    }
    const size_t length = std::strlen(path);
    const bool bitmap = length > 0 && path[length - 1] == 'P';
    text.Append(name).Append(bitmap ? "BMP" : "JPG");
}

// Cuts the text at its first line feed, in place, and returns the start of the rest. Calling it
// again with that pointer walks through the lines; null means that the text just handled was the
// last one.
char* SplitNextLine(char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    char* p = text;
    while (*p != '\0') {
        if (*p == '\n') {
            *p = '\0';
            return p + 1;
        }
        // A whole UTF-8 character, or one byte of a broken one: the walk never
        // steps over a line feed or the terminator.
        p += lumidoc::messages::Utf8CharacterStep({p, strnlen(p, 4)}, 0);
    }
    return nullptr;
}

void FormatDbPerDivision(int32_t value, char* out, size_t size)
{
    ValueTextBuilder text(out, size);
    // Whole decibels get no decimals: 5000 gives "5dB/div". Otherwise 2500 gives "2.5dB/div" and
    // 250 gives "0.25dB/div". The small addition lifts values that binary fractions hold slightly
    // too low, before they are rounded.
    if (value % 1000 == 0) {
        text.AppendInt(value / 1000);
    } else {
        const double decibels = static_cast<double>(value) / 1000.0 + 0.0001;
        text.AppendFixed(decibels, value % 100 == 0 ? 1 : 2);
    }
    text.Append("dB/div");
}

// Returns a pointer into the same text, so the result is valid only as long as the text is.
const char* SkipLeadingSpaces(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    while (*text == ' ') {
        ++text;
    }
    return text;
}

// Passes only if the total loss is strictly below its limit and no event has failed; a loss equal
// to the limit fails. Without an analysis area the answer is fail.
bool IsLinkJudgementPass(CGram* gram)
{
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    if (analysis == nullptr) {
        return false;
    }
    return analysis->GetFetLossThreshold() > analysis->GetTotalLoss() && analysis->GetFailedEventCount() == 0;
}
