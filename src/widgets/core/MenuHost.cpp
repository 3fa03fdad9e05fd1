#include "widgets/core/MenuHost.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<IMenuHost*> gMenuHost{nullptr};

} // namespace

void SetMenuHost(IMenuHost* host)
{
    gMenuHost.store(host);
}

IMenuHost& GetMenuHost()
{
    IMenuHost* const host = gMenuHost.load();
    // A widget used before start-up installed the menu manager is a wiring fault.
    if (host == nullptr) {
        std::abort();
    }
    return *host;
}
