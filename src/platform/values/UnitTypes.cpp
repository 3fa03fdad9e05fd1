/*
 * Answers questions about a unit type from one constant table: its model name, its wavelength
 * codes and, through the message catalogue, its identifier text. Name and code lookups find the
 * row by type number, while parsing goes the other way, from the tail to the number. Parsing does
 * not undo formatting for each type, because several share their first three characters: type 10
 * is written with the tail "13K_Bt1", which parses as 8.
 */
#include "platform/values/UnitTypes.h"

#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"

#include <cstring>
#include <iterator>

using namespace lumidoc::message_ids;

namespace lumidoc::values {
namespace {

constexpr char kSeriesPrefix[] = "KM55";
constexpr size_t kParsedTailLength = 3;
constexpr int32_t kSlotCount = 4;

struct UnitType {
    int32_t type;
    const char* tail;
    int32_t wavelengthCodes[kSlotCount]; // 0: no such slot
};

constexpr UnitType kUnitTypes[] = {
    {1, "12A", {3, 5, 0, 0}},     {2, "13A", {3, 5, 0, 0}},     {3, "14A", {3, 5, 0, 0}},
    {4, "15A", {3, 5, 0, 0}},     {5, "13H", {3, 5, 6, 0}},     {6, "14H", {3, 5, 6, 0}},
    {7, "13F", {3, 5, 7, 0}},     {8, "13K", {3, 4, 5, 6}},     {9, "12M", {1, 2, 0, 0}},
    {10, "13K_Bt1", {3, 8, 5, 6}}, {11, "13K_Bt2", {3, 9, 5, 6}}, {12, "13H", {3, 5, 6, 9}},
    {13, "13F_Bt1", {3, 5, 6, 0}},
};

const UnitType* FindUnitType(int32_t type)
{
    for (const UnitType& unit : kUnitTypes) {
        if (unit.type == type) {
            return &unit;
        }
    }
    return nullptr;
}

} // namespace

int32_t ParseUnitTypeCode(const char* tail)
{
    if (tail == nullptr) {
        return kUnknownUnitType;
    }
    // Types 1 to 9 carry the distinct three-character tails.
    for (const UnitType& unit : kUnitTypes) {
        // The limit keeps types 10 to 13 out, as their first three characters repeat those of
        // earlier types: "13H" is type 5, never 12. The text must start with the tail itself, so a
        // name that still has its "KM55" prefix gives kUnknownUnitType.
        if (unit.type <= 9 && std::strncmp(unit.tail, tail, kParsedTailLength) == 0) {
            return unit.type;
        }
    }
    return kUnknownUnitType;
}

void FormatUnitModelName(int32_t type, char* output, size_t size)
{
    const UnitType* unit = FindUnitType(type);
    if (unit == nullptr || output == nullptr) {
        return;
    }
    const size_t prefixLength = std::size(kSeriesPrefix) - 1;
    const size_t tailLength = std::strlen(unit->tail);
    // Checked before the first byte is written, so output stays as it was when the name does not
    // fit. "KM5513K_Bt1" needs 4 + 7 + 1 = 12 bytes.
    if (prefixLength + tailLength + 1 > size) {
        return;
    }
    std::memcpy(output, kSeriesPrefix, prefixLength);
    // The extra byte copies the tail's terminator, which ends the whole name.
    std::memcpy(output + prefixLength, unit->tail, tailLength + 1);
}

int32_t LookupUnitTypeCode(int32_t slot, int32_t type)
{
    const UnitType* unit = FindUnitType(type);
    if (unit == nullptr || slot < 0 || slot >= kSlotCount) {
        return 0;
    }
    return unit->wavelengthCodes[slot];
}

int32_t GetIdNameText(int32_t type, char* output)
{
    const auto code = static_cast<uint16_t>(type);
    const int32_t textId = code == 0 ? kMsgNone : messages::FindTextIdByCode(messages::UnitTypeTexts, code);
    return messages::GetMessageText(textId, output, 1);
}

} // namespace lumidoc::values
