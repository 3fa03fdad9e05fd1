#include "menus/engine/MenuKeyTables.h"

#include "widgets/EventKey.h"

namespace {

KeyTable MakeDefaultKeyTable()
{
    KeyTable table{};
    table.fill(&GetDefaultKeyEntry());
    return table;
}

} // namespace

const KeyTableEntry& GetDefaultKeyEntry()
{
    static TEventKey plainKey;
    static const KeyTableEntry entry{0, &plainKey};
    return entry;
}

const KeyTable& GetNormalKeyTable()
{
    static const KeyTable table = MakeDefaultKeyTable();
    return table;
}

const KeyTable& GetAlternateKeyTable()
{
    static const KeyTable table = MakeDefaultKeyTable();
    return table;
}
