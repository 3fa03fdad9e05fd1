/*
 * Serves the rows that show or edit settings per wavelength slot. A slot holds a wavelength code
 * or the off code, and the list builders, value texts and enable checks here go back to that one
 * reading. Summaries join the values of the leading slots with "/". Backscatter levels are stored
 * in one form and shifted by a bias on reading and writing when the nanosecond reference is
 * chosen, so editors, limits and summaries must all follow the same reference setting.
 */
#include "menus/callbacks/WavelengthRowCallbacks.h"

#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "widgets/controls/PopUp.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr uint16_t kRowEventMapFunction = 13;
constexpr int32_t kRowBackscatterFunctions = 5;
constexpr size_t kRowCaptionBytes = 51;

bool IsNanosecondReference()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::BackscatterLevelBase) == 1;
}

// The slots in order up to the first one after slot 0 that is off.
int32_t CountLeadingSlots()
{
    int32_t count = 1;
    while (count < kWavelengthSlots && IsWavelengthSlotOn(count)) {
        ++count;
    }
    return count;
}

// The codes of the earlier slots are excluded, and slot 0 also fixes the wavelength group. With
// codes 3 and 5 in slots 0 and 1, the third list offers the rest of code 3's group and then "Off".
// The count of slots must not exceed kWavelengthSlots.
uint8_t ListLaterWavelengths(const RadioItem* items, int32_t slots)
{
    std::array<uint16_t, kWavelengthSlots> chosen{};
    for (int32_t i = 0; i < slots; ++i) {
        chosen[static_cast<size_t>(i)] = ReadWavelengthSlot(i);
    }
    RadioItem* table = WritableItems(items);
    uint8_t count = ListUnitWavelengthsExcept(table, chosen.data(), static_cast<size_t>(slots));
    table[count++] = {kMsgOff, static_cast<int16_t>(kWavelengthOffCode), 1, 0, nullptr};
    return count;
}

// Appends a part to a summary, "/" before every part but the first.
void AppendSummaryPart(char* text, const char* part, bool first)
{
    // The scan stops one byte short of the buffer's size, so at least one byte is left for the
    // terminator and a long part is cut off. The text must start out terminated, which the
    // summaries ensure by clearing the first byte.
    const size_t used = strnlen(text, kTextPopUpBytes - 1);
    std::snprintf(text + used, kTextPopUpBytes - used, "%s%s", first ? "" : "/", part);
}

// The inverse of WriteBackscatterLevel: the bias comes off here and goes on there, so the stored
// number keeps the microsecond form under either reference.
int32_t ReadBackscatterLevel(int32_t function)
{
    const int32_t stored = ReadSettingInt(kAreaAcquisition, function);
    return IsNanosecondReference() ? stored - kBackscatterBias : stored;
}

void WriteBackscatterLevel(int32_t function, int32_t value)
{
    SetGramInt({kAreaAcquisition, function, 0, 0}, IsNanosecondReference() ? value + kBackscatterBias : value);
}

// The access record takes function pointers that carry no setting number, so each setting needs
// its own instantiation of the getter and setter.
template <int32_t Function>
int32_t GetBackscatterLevel()
{
    return ReadBackscatterLevel(Function);
}
template <int32_t Function>
void SetBackscatterLevel(int32_t value)
{
    WriteBackscatterLevel(Function, value);
}
template <int32_t Function>
constexpr NumericValueAccess BackscatterRecord()
{
    return {SetBackscatterLevel<Function>, GetBackscatterLevel<Function>, nullptr};
}

// Looked up by the distance from the first backscatter setting, so the entries must stay in the
// order of the setting numbers without gaps.
constexpr std::array<NumericValueAccess, kRowBackscatterFunctions> kBackscatterAccess{
    BackscatterRecord<35>(), BackscatterRecord<36>(), BackscatterRecord<37>(), BackscatterRecord<38>(),
    BackscatterRecord<39>()};

// Both formats must hold exactly one "%s", which takes the caption. The result is the length
// snprintf reports, which is the full length even when the text was cut.
int32_t WriteBackscatterHeader(char* buffer, const char* nanosecond, const char* microsecond)
{
    std::array<char, kRowCaptionBytes> caption{};
    CopyMessageText(static_cast<int32_t>(kMsgBackscatterLevel), caption.data(), caption.size());
    return std::snprintf(buffer, kCallbackTextBytes, IsNanosecondReference() ? nanosecond : microsecond,
                         caption.data());
}

bool IsWavelengthSlotOneOn()
{
    return IsWavelengthSlotOn(1);
}

} // namespace

// An off slot is written as "Off", since its code has no entry in the caption table. The buffer
// must hold kCallbackTextBytes.
int32_t WriteSlotWavelengthName(char* buffer, int32_t slot)
{
    FormatWavelengthName(ReadWavelengthSlot(slot), buffer, kCallbackTextBytes);
    return static_cast<int32_t>(std::strlen(buffer));
}

void FormatSlotValue(int32_t slot, const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                     int32_t valuePrefix, int32_t displayPrefix)
{
    if (IsWavelengthSlotOn(slot)) {
        FormatItemValue(value, out, size, record, valuePrefix, displayPrefix);
    } else {
        CopyCallbackText(out, size, "-----");
    }
}

int32_t IsEditableSlotOn(int32_t slot)
{
    return AnalysisSettingsEditable() != 0 && IsWavelengthSlotOn(slot) ? 1 : 0;
}

int32_t IsJudgementSlotOn(int32_t slot)
{
    return ReadSettingShort(kAreaMenu, MenuFunction::JudgementEditable) != 0 && IsWavelengthSlotOn(slot) ? 1 : 0;
}

uint16_t ReadWavelengthSlot(int32_t slot)
{
    // A read that stores nothing would leave 0, which is not the off code, so the slot would count
    // as on.
    uint16_t code = 0;
    GetGramShort({kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 0, slot}, &code);
    return code;
}

bool IsWavelengthSlotOn(int32_t slot)
{
    return ReadWavelengthSlot(slot) != kWavelengthOffCode;
}

uint8_t ListSecondWavelengths(const RadioItem* items)
{
    return ListLaterWavelengths(items, 1);
}

uint8_t ListThirdWavelengths(const RadioItem* items)
{
    return ListLaterWavelengths(items, 2);
}

uint8_t ListFourthWavelengths(const RadioItem* items)
{
    return ListLaterWavelengths(items, 3);
}

// Exactly two slots use the long captions; one slot, or more than two, take theirs from the other
// text table. Slots after the first gap are left out.
void FormatWavelengthSummary(char* text)
{
    text[0] = '\0';
    const int32_t slots = CountLeadingSlots();
    for (int32_t slot = 0; slot < slots; ++slot) {
        const uint16_t code = ReadWavelengthSlot(slot);
        // Two wavelengths fit with their long captions.
        const int32_t caption = slots == 2 ? static_cast<int32_t>(GetWavelengthCaptionId(code))
                                           : lumidoc::messages::FindTextIdByCode(lumidoc::messages::WavelengthTexts, code);
        std::array<char, kRowCaptionBytes> part{};
        CopyMessageText(caption, part.data(), part.size());
        AppendSummaryPart(text, part.data(), slot == 0);
    }
}

void FormatIorSummary(char* text)
{
    text[0] = '\0';
    const int32_t slots = CountLeadingSlots();
    for (int32_t slot = 0; slot < slots; ++slot) {
        const int32_t index =
                ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FirstWavelengthIndexOfRefraction + slot);
        std::array<char, 16> part{};
        // The stored index counts hundred-thousandths: 146800 becomes 1.468004 and prints as
        // 1.46800. The small addend is less than half of the last digit, so it does not change the
        // digits shown.
        std::snprintf(part.data(), part.size(), "%.5f", index / 100000.0 + 0.000004);
        AppendSummaryPart(text, part.data(), slot == 0);
    }
}

void FormatBackscatterSummary(char* text)
{
    text[0] = '\0';
    const int32_t slots = CountLeadingSlots();
    // With every slot in use the unit is dropped, which shortens each part by two characters.
    const char* format = slots == kWavelengthSlots ? "%2.2f" : "%2.2fdB";
    const double offset = IsNanosecondReference() ? 30.0 : 0.0;
    for (int32_t slot = 0; slot < slots; ++slot) {
        const int32_t level =
                ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FirstWavelengthBackscatterCoefficient + slot);
        std::array<char, 16> part{};
        // Levels are stored in thousandths of a dB. The 0.004 moves negative levels towards zero
        // before rounding: -50126 becomes -50.122 and prints -50.12, where plain rounding would
        // give -50.13. With the nanosecond reference another 30 dB comes off, giving -80.12.
        std::snprintf(part.data(), part.size(), format, level / 1000.0 + 0.004 - offset);
        AppendSummaryPart(text, part.data(), slot == 0);
    }
}

const NumericValueAccess& GetBackscatterLevelAccess(int32_t function)
{
    const int32_t index = function - AcquisitionFunction::BackscatterCoefficient;
    // A setting two above the first uses entry 2, and one outside the range falls back to entry 0.
    return kBackscatterAccess[static_cast<size_t>(index >= 0 && index < kRowBackscatterFunctions ? index : 0)];
}

// The limits are in thousandths of a dB, like the level the editor reads, and both move down by
// 30000 for the nanosecond reference: -64.99 dB becomes -94.99 dB.
int32_t GetBackscatterMinimum()
{
    return IsNanosecondReference() ? -94990 : -64990;
}

int32_t GetBackscatterMaximum()
{
    return IsNanosecondReference() ? -40000 : -10000;
}

int32_t FormatBackscatterHeader(char* buffer)
{
    return WriteBackscatterHeader(buffer, "%s (1ns)", "%s (1us)");
}

int32_t FormatBackscatterHeaderTwoLine(char* buffer)
{
    return WriteBackscatterHeader(buffer, "%s (1ns)\n ", "%s (1us)\n ");
}

// Only the reference is changed here. The stored levels are not rewritten, and the next read
// shifts them to suit the new reference.
void SetBackscatterLevelBase(uint16_t value)
{
    SetGramShortPreset({kAreaAcquisition, AcquisitionFunction::BackscatterLevelBase, value, 0, 0});
}

uint8_t IsMultiTraceView()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kRowEventMapFunction &&
                   ReadSettingShort(kAreaAcquisition, AcquisitionFunction::StepRun) == 1
               ? 1
               : 0;
}

// The step run takes precedence, and the general average label is asked for only outside it.
uint8_t SelectPonAverageRow()
{
    if (IsMultiTraceView() == 1) {
        return 2;
    }
    return SelectAverageLabel();
}

// Slot 1 is the second wavelength, so a 1 means that more than the first slot is in use.
uint8_t SelectPonWavelengthRow()
{
    if (IsMultiTraceView() == 1) {
        return 2;
    }
    return IsWavelengthSlotOneOn() ? 1 : 0;
}

// During the step run this gives 0, the same as with a single wavelength, whereas
// SelectPonWavelengthRow has a separate row for it.
uint8_t SelectPerWavelengthRow()
{
    if (IsMultiTraceView() == 1) {
        return 0;
    }
    return IsWavelengthSlotOneOn() ? 1 : 0;
}
