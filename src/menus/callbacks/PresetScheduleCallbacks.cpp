/*
 * Builds the text of the two marker preset lists and carries out the preset and schedule-reference
 * keys. Both lists share FormatMarkerPreset and differ only in the Analysis function they read.
 * The preset buttons depend on the marker selection stored earlier by SetPresetMarkerSelection,
 * which chooses the setting they write. The schedule functions each write one fixed value and keep
 * no state.
 */
#include "menus/callbacks/PresetScheduleCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "params/values/SettingValueTexts.h"
#include "widgets/core/CallbackRecords.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kPresetNoPosition = -1;

// A preset line: the position index, its letter (marker mode other than 0)
// and its image or text (marker mode 0; image 0 means the text).
struct PresetRow {
    int32_t index;
    const char* letter;
    int32_t image;
    const char* iconText;
};
// The order here is the display order, not that of the position index. The mode 1 row must stay
// last, because the other modes drop it simply by stopping after kPresetRowsBeforeModeOne rows.
constexpr PresetRow kPresetRows[] = {
    {0, "n", 20033, nullptr}, {3, "E", 20035, nullptr}, {5, "f", 20037, nullptr}, {4, "F", 0, "Y2"},
    {2, "N", 0, nullptr}, // marker mode 1 only
};
constexpr size_t kPresetRowsBeforeModeOne = 4;

std::atomic<int32_t> presetMarkerSelection{0};

// The buffer must hold kCallbackTextBytes.
int32_t FormatMarkerPreset(char* buffer, int32_t function)
{
    // Read once, so the row count and the label choice agree. The last row has neither image nor
    // icon text and is reached only in mode 1, where its letter is used; a null label therefore
    // never gets to the format.
    const uint16_t mode = ReadSettingShort(kAreaMenu, MenuFunction::MarkerMode);
    const size_t rows = mode == 1 ? std::size(kPresetRows) : kPresetRowsBeforeModeOne;
    size_t used = 0;
    buffer[0] = '\0';
    for (size_t row = 0; row < rows; ++row) {
        const PresetRow& preset = kPresetRows[row];
        std::array<char, 64> value{};
        const int32_t position = ReadSettingInt(kAreaAnalysis, function, preset.index);
        if (position == kPresetNoPosition) {
            std::snprintf(value.data(), value.size(), " ------------");
        } else {
            FormatDistanceWithUnit(position, value.data(), value.size());
        }
        const char* const separator = row == 0 ? "" : "\n";
        int written = 0;
        // In mode 0 the first row without a position gives "@@20033@@ :  ------------", and the
        // image-less fourth row starts with "Y2 : ".
        if (mode == 0 && preset.image != 0) {
            written = std::snprintf(buffer + used, kCallbackTextBytes - used, "%s@@%4d@@ : %s", separator,
                                    static_cast<int>(preset.image), value.data());
        } else {
            const char* const label = mode == 0 ? preset.iconText : preset.letter;
            written = std::snprintf(buffer + used, kCallbackTextBytes - used, "%s%-3s: %s", separator, label,
                                    value.data());
        }
        // On truncation snprintf has still terminated the text, so the loop can stop with the
        // shortened line in place.
        if (written < 0 || used + static_cast<size_t>(written) >= kCallbackTextBytes) {
            break;
        }
        used += static_cast<size_t>(written);
    }
    // Measured from the buffer because used does not include a line that was cut off.
    return static_cast<int32_t>(std::strlen(buffer));
}

void PresetButton(int32_t value)
{
    const int32_t selection = presetMarkerSelection.load();
    // Selections 0 and 1 pick their own function and everything else, negative values included,
    // the third. Selection 5 with the second button writes 1 to SaveMarkerSet + 2, so the three
    // function numbers must stay consecutive.
    const int32_t offset = selection == 0 || selection == 1 ? selection : 2;
    PresetSetting(kAreaAnalysis, AnalysisFunction::SaveMarkerSet + offset, value);
}

} // namespace

int32_t FormatFirstMarkerPreset(char* buffer)
{
    return FormatMarkerPreset(buffer, AnalysisFunction::FirstPresetPositions);
}

int32_t FormatSecondMarkerPreset(char* buffer)
{
    return FormatMarkerPreset(buffer, AnalysisFunction::SecondPresetPositions);
}

// Stored unchecked, as PresetButton maps every value to a valid offset. Until the first call the
// selection is 0.
void SetPresetMarkerSelection(int32_t selection)
{
    presetMarkerSelection.store(selection);
}

void PresetFirstButton()
{
    PresetButton(0);
}

void PresetSecondButton()
{
    PresetButton(1);
}

// The value written is the point number; the four functions exist because a key routine takes no
// argument.
void SelectSchedulePoint0()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::StoreTraceReference, 0);
}

void SelectSchedulePoint1()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::StoreTraceReference, 1);
}

void SelectSchedulePoint2()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::StoreTraceReference, 2);
}

void SelectSchedulePoint3()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::StoreTraceReference, 3);
}

// Takes no point number: the same 0 is written whichever point was stored last.
void DeleteSchedulePoint()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::ClearTraceReferences, 0);
}

void ResetScheduleDefault()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::RestoreScheduleDefaults, 0);
}
