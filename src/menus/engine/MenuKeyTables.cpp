/*
 * Builds the two tables that turn a key code into a key object, each once, on first use. Both
 * start from the same filler, which puts the null key's entry in every slot, and then overwrite
 * the codes they serve. The normal table stays writable behind its const accessor, so an entry set
 * later reaches a manager that already holds the table's address.
 */
#include "menus/engine/MenuKeyTables.h"

#include "menus/engine/UiFrameKeys.h"
#include "platform/values/FrontPanelKeys.h"
#include "widgets/keys/ToolkitKeys.h"

namespace {

constexpr uint16_t kNormalKeyCodeExec = 27;
constexpr uint16_t kKeyCodeExternalKeyboard = 60;
constexpr uint16_t kKeyCodeSelect = 19;

// The entries both tables share: shift, select (8), reset and the soft keys.
void FillSharedKeyEntries(KeyTable& table, ToolkitKeys& keys)
{
    // The fill comes first because it covers the whole table; an entry set before it would be
    // lost.
    table.fill(&keys.nullEntry);
    table[7] = &keys.shiftEntry;
    table[kKeyCodeExec] = &keys.selectEntry;
    table[9] = &keys.resetEntry;
    for (uint16_t code = kKeyCodeFirstSoftKey; code <= kKeyCodeLastSoftKey; ++code) {
        table[code] = &keys.functionEntry;
    }
}

KeyTable MakeNormalKeyTable()
{
    ToolkitKeys& keys = GetToolkitKeys();
    UiFrameKeys& frame = GetUiFrameKeys();
    KeyTable table{};
    FillSharedKeyEntries(table, keys);
    table[0] = &frame.escapeEntry;
    table[1] = &frame.escapeEntry;
    table[2] = &frame.rotaryEntry;
    table[kKeyCodeRight] = &frame.rightLeftEntries[0];
    table[kKeyCodeLeft] = &frame.rightLeftEntries[1];
    table[kKeyCodeUp] = &frame.upDownEntries[0];
    table[kKeyCodeDown] = &frame.upDownEntries[1];
    table[kKeyCodeSelect] = &keys.selectEntry;
    table[kNormalKeyCodeExec] = &frame.execEntry;
    table[kKeyCodeUserAction] = &frame.userActionEntry;
    table[kKeyCodeExternalKeyboard] = &keys.extKeyboardEntry;
    return table;
}

KeyTable MakeAlternateKeyTable()
{
    ToolkitKeys& keys = GetToolkitKeys();
    UiFrameKeys& frame = GetUiFrameKeys();
    KeyTable table{};
    // Codes set neither here nor below keep the null key's entry and do nothing while this table
    // is in use. SetScreenKeyEntry does not reach it.
    FillSharedKeyEntries(table, keys);
    table[0] = &keys.escapeEntry;
    table[1] = &keys.escapeEntry;
    table[2] = &keys.rotaryEntry;
    table[kKeyCodeRight] = &keys.rightLeftEntries[0];
    table[kKeyCodeLeft] = &keys.rightLeftEntries[1];
    table[kKeyCodeUp] = &frame.alternateUpDownEntries[0];
    table[kKeyCodeDown] = &frame.alternateUpDownEntries[1];
    return table;
}

KeyTable& NormalKeyTable()
{
    static KeyTable table = MakeNormalKeyTable();
    return table;
}

bool IsScreenKeyCode(uint16_t code)
{
    return (code >= 20 && code <= 26) || code == 40 || code == 41;
}

} // namespace

const KeyTableEntry& GetDefaultKeyEntry()
{
    return GetToolkitKeys().nullEntry;
}

const KeyTable& GetNormalKeyTable()
{
    return NormalKeyTable();
}

const KeyTable& GetAlternateKeyTable()
{
    static const KeyTable table = MakeAlternateKeyTable();
    return table;
}

bool SetScreenKeyEntry(uint16_t code, const KeyTableEntry* entry)
{
    // A null entry is refused so that a slot keeps pointing at an entry. Only the pointer is
    // stored, so the entry must outlive the table.
    if (!IsScreenKeyCode(code) || entry == nullptr) {
        return false;
    }
    NormalKeyTable()[code] = entry;
    return true;
}
