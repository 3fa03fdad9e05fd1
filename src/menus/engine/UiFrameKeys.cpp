#include "menus/engine/UiFrameKeys.h"

UiFrameKeys& GetUiFrameKeys()
{
    // Never destroyed: the menu task may still press keys while the process ends.
    static UiFrameKeys* const keys = new UiFrameKeys;
    return *keys;
}
