#include "app/startup/MenuCallbackWiring.h"

#include "app/startup/StaticObjects.h"
#include "app/tasks/TaskOfDisplay.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "params/areas/MultiFiberBaseGram.h"

namespace {

// Reads the display task's container; the queries that have no source in the
// application yet keep the neutral answers of the base class.
class CApplicationMenuCallbackHost : public IMenuCallbackHost {
public:
    const COtdrUnitSpec* GetUnitCapabilities() override { return &GetApplicationUnitSpec(); }
    bool HasFiberNumberSuffix() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr && gram->HasFiberNumberSuffix();
    }
    int32_t GetProjectFiberCount() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr ? gram->GetFiberCount() : 0;
    }
    int32_t GetProjectStartNumber() override { return GetProjectFiberNumber(); }
    int32_t GetProjectFiberNumber() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr ? gram->GetCurrentFiber() : 0;
    }
    uint16_t GetMultiFiberMeasurementState() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr ? gram->GetProjectState() : 0;
    }

private:
    static CMultiFiberBaseGram* MultiFiber()
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        return container != nullptr ? container->GetMultiFiberGram() : nullptr;
    }
};

} // namespace

void InstallMenuCallbackHooks()
{
    // Never destroyed: the menu task asks it until the process ends.
    static CApplicationMenuCallbackHost* const host = new CApplicationMenuCallbackHost;
    InstallMenuCallbackHost(host);
    InstallMenuCallbackRules();
}
