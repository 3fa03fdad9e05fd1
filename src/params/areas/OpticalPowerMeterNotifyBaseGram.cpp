/*
 * Routes the seven-row-free, small set of power-meter reports to virtual handlers through the same
 * row helpers as the Notify area, so a kind changes an effect by overriding a handler, not this
 * table.
 */
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/NotifyDispatch.h"

COpticalPowerMeterNotifyBaseGram* CGram::GetOpticalPowerMeterNotifyGram() const
{
    return static_cast<COpticalPowerMeterNotifyBaseGram*>(GetAreaGram(kAreaOpticalPowerMeterNotify));
}

void RegisterOpticalPowerMeterNotifyBaseGram()
{
    RegisterGramForEveryKind(kAreaOpticalPowerMeterNotify,
                             &MakeGram<COpticalPowerMeterNotifyBaseGram>);
}

int32_t COpticalPowerMeterNotifyBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = COpticalPowerMeterNotifyBaseGram;
    using namespace notify_rows;
    const GramFunctionRequest& r = *request;
    // Numbers 5 to 19 have no row and reach the default, which answers without testing the get/set
    // word.
    switch (r.Function16()) {
    case 0: return WithValue(r, *this, &G::SetFunction0);
    case 1: return WithValue(r, *this, &G::SetFunction1);
    case 2: return WithValue(r, *this, &G::SetFunction2);
    case 3: return WithValue(r, *this, &G::SetFunction3);
    case 4: return WithValue(r, *this, &G::SetFunction4);
    case 20: return Plain(r, *this, &G::RunFunction20);
    default: return GetGramAreaInfo(kAreaOpticalPowerMeterNotify).unknownFunctionResult;
    }
}
