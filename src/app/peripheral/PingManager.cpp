/*
 * Allocated on the heap and not deleted here, so late callers during shutdown still find it.
 */
#include "app/peripheral/PingManager.h"

CPingManager& GetPingManager()
{
    static CPingManager* manager = new CPingManager;
    return *manager;
}
