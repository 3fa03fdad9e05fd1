/*
 * Builds wavelength captions and fills the item tables of wavelength lists. A caption table is
 * turned once into ready list items, and the unit lists copy their rows from it through one shared
 * filter for known codes, exclusions and wavelength group. The project list goes its own way: it
 * names each code directly and numbers the rows by position. The tables to fill belong to the
 * caller, and each builder returns the number of rows written.
 */
#include "menus/callbacks/WavelengthCaptions.h"

#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>
#include <array>

using namespace lumidoc::message_ids;

namespace {

// The list-order table, made from the wavelength caption table.
std::array<RadioItem, kWavelengthTableEntries> MakeWavelengthItems()
{
    std::array<RadioItem, kWavelengthTableEntries> items{};
    // The loop stops one short, so the last entry keeps its initial empty value.
    for (size_t i = 0; i + 1 < kWavelengthTableEntries; ++i) {
        const lumidoc::messages::CodeTextRecord& row = lumidoc::messages::FibreWavelengthTexts[i];
        items[i] = {static_cast<uint32_t>(row.textId), static_cast<int16_t>(row.code), 1, 0, nullptr};
    }
    return items;
}

// Filled during static initialisation, so no earlier static initialiser may look up a wavelength
// here.
const std::array<RadioItem, kWavelengthTableEntries> kWavelengthItems = MakeWavelengthItems();
// Keeps the empty last entry out of searches, so that it can never be returned as a match.
constexpr size_t kWavelengthCodedEntries = kWavelengthTableEntries - 1;

bool IsExcludedWavelength(uint16_t code, const uint16_t* excluded, size_t count)
{
    return excluded != nullptr && std::find(excluded, excluded + count, code) != excluded + count;
}

// Appends the unit's wavelengths that the table names; with a group member
// only those of its group, never the excluded codes.
uint8_t AppendUnitWavelengths(RadioItem* items, const uint16_t* groupMember, const uint16_t* excluded,
                              size_t excludedCount)
{
    IMenuCallbackHost& host = GetMenuCallbackHost();
    WavelengthCodeList wavelengths;
    if (items == nullptr || !host.GetUnitWavelengths(&wavelengths)) {
        return 0;
    }
    int32_t group = 0;
    if (groupMember != nullptr && !host.GetUnitWavelengthGroup(*groupMember, &group)) {
        return 0;
    }
    uint8_t count = 0;
    for (int32_t i = 0; i < wavelengths.count && count < kWavelengthItemCapacity; ++i) {
        const uint16_t code = wavelengths.codes[static_cast<size_t>(i)];
        const RadioItem* item = FindWavelengthItem(code);
        int32_t codeGroup = 0;
        // The group is looked up last and only when one is wanted. A skipped code uses no row, so
        // the rows stay without gaps.
        if (item == nullptr || IsExcludedWavelength(code, excluded, excludedCount) ||
            (groupMember != nullptr && (!host.GetUnitWavelengthGroup(code, &codeGroup) || codeGroup != group))) {
            continue;
        }
        items[count++] = *item;
    }
    return count;
}

} // namespace

const RadioItem* GetWavelengthItemTable()
{
    return kWavelengthItems.data();
}

const RadioItem* FindWavelengthItem(uint16_t code)
{
    const auto end = kWavelengthItems.begin() + kWavelengthCodedEntries;
    const auto found = std::find_if(kWavelengthItems.begin(), end, [code](const RadioItem& item) {
        // Item values are signed, so they are cast back before the comparison with an unsigned
        // code.
        return static_cast<uint16_t>(item.value) == code;
    });
    return found != end ? &*found : nullptr;
}

uint32_t GetWavelengthCaptionId(uint16_t code)
{
    const int32_t id = lumidoc::messages::FindTextIdByCode(lumidoc::messages::FibreWavelengthTexts, code);
    return id != 0 ? static_cast<uint32_t>(id) : kMsgOff;
}

void FormatWavelengthName(uint16_t code, char* buffer, size_t size)
{
    CopyMessageText(static_cast<int32_t>(GetWavelengthCaptionId(code)), buffer, size);
}

uint8_t ListUnitWavelengthsExcept(RadioItem* items, const uint16_t* excluded, size_t excludedCount)
{
    // The first excluded code also names the group. With a count of 0 no group is passed, so the
    // whole unit list is offered and excluded may be null.
    return AppendUnitWavelengths(items, excludedCount > 0 ? excluded : nullptr, excluded, excludedCount);
}

uint8_t ListUnitWavelengthGroup(RadioItem* items, uint16_t member)
{
    return AppendUnitWavelengths(items, &member, nullptr, 0);
}

uint8_t ListUnitWavelengths(const RadioItem* items)
{
    return ListUnitWavelengthsExcept(WritableItems(items), nullptr, 0);
}

uint8_t ListProjectWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    WavelengthCodeList wavelengths;
    GetMenuCallbackHost().GetProjectWavelengths(&wavelengths);
    uint8_t count = 0;
    for (int32_t i = 0; i < wavelengths.count && count < kWavelengthItemCapacity; ++i) {
        // The value is the row's position, not the code: project codes 3, 5 and 6 get 0, 1 and 2.
        // A code without a caption still takes a row, named "Off", so positions match the
        // project's list.
        table[count] = {GetWavelengthCaptionId(wavelengths.codes[static_cast<size_t>(i)]),
                        static_cast<int16_t>(count), 1, 0, nullptr};
        ++count;
    }
    return count;
}
