#include "widgets/keys/ToolkitKeys.h"

ToolkitKeys& GetToolkitKeys()
{
    // Never destroyed: the menu task may still press keys while the process ends.
    static ToolkitKeys* const keys = new ToolkitKeys;
    return *keys;
}
