/*
 * Turns the end-face criteria and thresholds into the texts, label indices and enabled states the
 * dialogs draw, and writes edits back. Criteria are read from and sent to one parameter area
 * through four small functions, and the selectors build on the reads, so nothing is cached here.
 * The thresholds take another path: they are fetched and stored as a set of doubles, while the
 * dialogs see one scaled integer per index.
 */
#include "menus/callbacks/EndFaceSetupCallbacks.h"

#include "engine/fiberscope/EndFaceThresholds.h"
#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr size_t kEndFaceNoLimitBytes = 51;
constexpr uint16_t kFaceSetupSingleMode = 1;
constexpr uint16_t kEndFaceDefaultPolish = 3;
constexpr double kEndFaceThresholdScale = 1000000.0;

// The position in this table is the threshold index, and the same position is used in the arrays
// passed to the threshold get and set calls. Reordering one without the others would put a name
// beside the wrong value.
constexpr std::array<const char*, kEndFaceThresholds> kEndFaceThresholdNames{"itTa", "itTam", "itTb", "itTd"};

bool IsEndFaceThreshold(int32_t index)
{
    return index >= 0 && index < kEndFaceThresholds;
}

std::array<double, kEndFaceThresholds> ReadEndFaceThresholds()
{
    std::array<double, kEndFaceThresholds> values{};
    GetEndFaceThresholds(values[0], values[1], values[2], values[3]);
    return values;
}

} // namespace

uint16_t ReadEndFaceSetting(int32_t function)
{
    return ReadSettingShort(kAreaFiberScope, function);
}

int32_t ReadEndFaceCount(int32_t function)
{
    return ReadSettingInt(kAreaFiberScope, function);
}

void WriteEndFaceSetting(int32_t function, uint16_t value)
{
    SetGramShortPreset({kAreaFiberScope, function, value, 0, 0});
}

void WriteEndFaceCount(int32_t function, int32_t value)
{
    SetGramInt({kAreaFiberScope, function, 0, 0}, value);
}

int32_t IsEndFaceCountOn(int32_t countFunction)
{
    // The offset leads from a count back to its switch: count 30 reads switch 17.
    return ReadEndFaceSetting(countFunction - kEndFaceCountOffset) == 1 ? 1 : 0;
}

void SetDefaultEndFacePolish()
{
    WriteEndFaceSetting(FiberScopeFunction::CriteriaPreset, kEndFaceDefaultPolish);
}

void CopyEndFaceNoLimitText(char* out, size_t size)
{
    // The smaller limit wins, so a caller's buffer shorter than the text limit is not overrun.
    CopyMessageText(kMsgNoLimit, out, std::min(size, kEndFaceNoLimitBytes));
}

void FormatEndFaceCount(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                        int32_t valuePrefix, int32_t displayPrefix)
{
    // The no-limit value must be caught before the number formatter, which would treat it as an
    // ordinary count.
    if (*value == kEndFaceCountNoLimit) {
        CopyEndFaceNoLimitText(out, size);
        return;
    }
    FormatItemValue(value, out, size, record, valuePrefix, displayPrefix);
}

int32_t IsEndFaceCountValid(const int32_t* value)
{
    return *value == kEndFaceCountNoLimit ? 0 : 1;
}

uint8_t GetCladdingScratchClass()
{
    return ReadEndFaceSetting(FiberScopeFunction::FiberType) == kFaceSetupSingleMode ? 0 : 1;
}

uint8_t GetCoreScratchClass()
{
    return ReadEndFaceSetting(FiberScopeFunction::CoreAnyScratchCheck) == 1 ? 1 : 0;
}

uint8_t GetCoreDefectClass()
{
    // The any-defect switch outranks the fibre type. Only when it is off does the label follow the
    // cladding class.
    return ReadEndFaceSetting(FiberScopeFunction::CoreAnyDefectCheck) == 1 ? 2 : GetCladdingScratchClass();
}

uint8_t SelectEventTypeSet()
{
    const uint16_t type = ReadSettingShort(kAreaAnalysis, AnalysisFunction::EditedEventType);
    return type == 6 || type == 7 ? 1 : 0;
}

int32_t GetConnectorStandardText(char* buffer)
{
    static constexpr std::array<const char*, 4> kPolishTexts{"UPC", "SPC", "APC", "---"};
    const uint16_t polish = ReadEndFaceSetting(FiberScopeFunction::CriteriaPreset);
    // The size test also guards the table index: polish 3 gives the dashes, while 4 and above
    // never reach the table.
    CopyCallbackText(buffer, kCallbackTextBytes, polish < kPolishTexts.size() ? kPolishTexts[polish] : "User");
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t FormatEndFaceThresholdName(int32_t index, char* buffer)
{
    CopyCallbackText(buffer, kCallbackTextBytes,
                     IsEndFaceThreshold(index) ? kEndFaceThresholdNames[static_cast<size_t>(index)] : "");
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t ReadEndFaceThreshold(int32_t index)
{
    if (!IsEndFaceThreshold(index)) {
        return 0;
    }
    // The cast drops the fraction, so a stored 0.0000127 becomes 12.7 and is shown as 12.
    return static_cast<int32_t>(ReadEndFaceThresholds()[static_cast<size_t>(index)] * kEndFaceThresholdScale);
}

void WriteEndFaceThreshold(int32_t index, int32_t value)
{
    if (!IsEndFaceThreshold(index)) {
        return;
    }
    // The setter takes the whole set, so the current values are read first to carry the other
    // three through unchanged. An input of 250 is stored as 0.00025.
    std::array<double, kEndFaceThresholds> values = ReadEndFaceThresholds();
    values[static_cast<size_t>(index)] = value / kEndFaceThresholdScale;
    SetEndFaceThresholds(values[0], values[1], values[2], values[3]);
}
