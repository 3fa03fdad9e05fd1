#pragma once
// The UI frame's hard-key objects and their key-table entries: the ESC/menu
// key (codes 0 and 1), the knob, the right/left and up/down keys of the
// normal table, the up/down pair of the alternate table (steps +3 and -3, so
// that down is the next row for every receiver of the row step) and the two
// execute keys, the user-action key (code 42) and EXEC (code 27), whose
// actions the screens install.

#include "menus/engine/MenuManager.h"
#include "menus/engine/OtdrEscMenuKey.h"
#include "menus/engine/OtdrExecKey.h"
#include "menus/engine/OtdrRotaryKey.h"
#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"

// Menu function 5: the ESC key's gram function on the analysis menus.
inline constexpr GramFunctionKey kUiFrameEscKey{kAreaMenu, MenuFunction::StepBack, 0, 0};
// Display function 4: the arrows' choice between two knob controls.
inline constexpr GramFunctionKey kUiFrameArrowKey{kAreaDisplay, DisplayFunction::KnobMode, 0, 0};

struct UiFrameKeys {
    TOtdrEscMenuKey escape{kUiFrameEscKey};
    TOtdrRotaryKey rotary;
    TOtdrRightLeftKey rightLeft[2]{TOtdrRightLeftKey{kUiFrameArrowKey}, TOtdrRightLeftKey{kUiFrameArrowKey}};
    TOtdrUpDownKey upDown[2]{TOtdrUpDownKey{3, kUiFrameArrowKey}, TOtdrUpDownKey{-3, kUiFrameArrowKey}};
    TUpDownKey alternateUpDown[2]{TUpDownKey{3}, TUpDownKey{-3}};
    TOtdrExecKey userAction{nullptr}; // code 42: the user-action EXEC key
    TOtdrExecKey exec{nullptr};       // code 27

    KeyTableEntry escapeEntry{0, &escape};
    KeyTableEntry rotaryEntry{0, &rotary};
    KeyTableEntry rightLeftEntries[2]{{0, &rightLeft[0]}, {0, &rightLeft[1]}};
    KeyTableEntry upDownEntries[2]{{0, &upDown[0]}, {0, &upDown[1]}};
    KeyTableEntry alternateUpDownEntries[2]{{0, &alternateUpDown[0]}, {0, &alternateUpDown[1]}};
    KeyTableEntry userActionEntry{0, &userAction};
    KeyTableEntry execEntry{0, &exec};
};

// Built on the first call (BuildUiFrameObjects makes it in its place in the
// order), kept for the whole process.
UiFrameKeys& GetUiFrameKeys();
