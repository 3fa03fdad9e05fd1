#include "params/areas/MultiFiberLossTestBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"

namespace {

using MultiFiberLossTestGram = CMultiFiberLossTestBaseGram;
using namespace gram_rows;

constexpr int32_t kMultiFiberLossTestUnknownFunction = GetGramAreaInfo(kAreaMultiFiberLossTest).unknownFunctionResult;
constexpr uint16_t kLayoutFlag = 8;
constexpr uint16_t kLossTestMenuFunction = 11;

} // namespace

CMultiFiberLossTestBaseGram* CGram::GetMultiFiberLossTestGram() const
{
    return static_cast<CMultiFiberLossTestBaseGram*>(GetAreaGram(kAreaMultiFiberLossTest));
}

void RegisterMultiFiberLossTestBaseGram()
{
    RegisterGramForEveryKind(kAreaMultiFiberLossTest, &MakeGram<CMultiFiberLossTestBaseGram>);
}

int32_t MultiFiberLossTestGram::EnterLossTestFunction()
{
    SetValue(kLayoutFlag, GetValue(kLayoutFlag));
    CGram* owner = GetOwner();
    if (owner == nullptr) {
        return kGramDone;
    }
    if (CMenuBaseGram* menu = owner->GetMenuGram()) {
        menu->SetMenuFunction(kLossTestMenuFunction);
    }
    if (CPowerMeterBaseGram* powerMeter = owner->GetPowerMeterGram()) {
        powerMeter->SetUnit(0);
    }
    return kGramDone;
}

int32_t MultiFiberLossTestGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    const uint16_t function = r.Function16();
    switch (function) {
    case 0: case 2: case 4: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
    case 17: case 18: case 19: case 20: case 21:
        return IsSetOrRun(r) ? RunFunction(function) : kGramDone;
    case 1:
        return SetGetText(r, *this, &MultiFiberLossTestGram::SetFunction1, &MultiFiberLossTestGram::GetFunction1,
                          kProjectNameSize);
    case 3: case 5: case 6: case 7: case 8: case 9: case 22:
        if (IsSetOrRun(r)) {
            return SetValue(function, r.GetValue16());
        }
        r.SetValue16(GetValue(function));
        return kGramDone;
    case 23: case 24: case 25: case 26:
        if (IsPlainGet(r)) {
            r.SetValue16(GetEnable(function));
        }
        return kGramDone;
    case 27:
        if (IsSetOrRun(r)) {
            EnterLossTestFunction();
        }
        return kGramDone;
    default: return kMultiFiberLossTestUnknownFunction;
    }
}
