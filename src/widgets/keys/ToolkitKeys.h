#pragma once
// The toolkit's own hard-key objects and the shared key-table entries that
// point to them (argument 255 = none; the null key's 0). The menu manager's
// key tables use the entries; the +3/-3 up/down pair and the direct ten-key
// are built with them but entered in no table.

#include "widgets/keys/EscMenuKey.h"
#include "widgets/keys/ExecKey.h"
#include "widgets/keys/FuncKey.h"
#include "widgets/keys/KeyTable.h"

struct ToolkitKeys {
    TShiftKey shift;
    TSelectKey select;
    TResetKey reset;
    TFuncKey function;
    TEventKey null;
    TExtKeyboardKey extKeyboard;
    TEscMenuKey escape;
    TRotaryKey rotary;
    TRightLeftKey rightLeft[2];
    TUpDownKey stepUp{3};
    TUpDownKey stepDown{-3};
    TDirectTenKey directTen;

    KeyTableEntry shiftEntry{kKeyArgumentNone, &shift};
    KeyTableEntry selectEntry{kKeyArgumentNone, &select};
    KeyTableEntry resetEntry{kKeyArgumentNone, &reset};
    KeyTableEntry functionEntry{kKeyArgumentNone, &function};
    KeyTableEntry nullEntry{0, &null};
    KeyTableEntry extKeyboardEntry{kKeyArgumentNone, &extKeyboard};
    KeyTableEntry escapeEntry{kKeyArgumentNone, &escape};
    KeyTableEntry rotaryEntry{kKeyArgumentNone, &rotary};
    KeyTableEntry rightLeftEntries[2]{{kKeyArgumentNone, &rightLeft[0]}, {kKeyArgumentNone, &rightLeft[1]}};
};

// Built on the first call, kept for the whole process.
ToolkitKeys& GetToolkitKeys();
