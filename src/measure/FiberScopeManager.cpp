/*
 * Creates the manager on the first call and never deletes it, so code running at process exit can
 * still use it.
 */
#include "measure/FiberScopeManager.h"

CFiberScopeManager& GetFiberScopeManager()
{
    static CFiberScopeManager* manager = new CFiberScopeManager;
    return *manager;
}
