#include "menus/engine/MenuKeyFilter.h"

uint32_t FilterMenuKey(KeyMessage& /*message*/)
{
    return 0;
}
