#include "params/areas/LabelBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"

namespace {

using Gram = CLabelBaseGram;
using namespace gram_rows;

constexpr int32_t kUnknownFunction = GetGramAreaInfo(kAreaLabel).unknownFunctionResult;

// A text row of the label record.
template <typename Set, typename Get>
int32_t LabelText(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    return SetGetText(request, gram, set, get, kLabelTextSize);
}

// A set that stores its value in the block.
template <typename T>
int32_t Store(T& field, T value)
{
    field = value;
    return 0;
}

} // namespace

void CLabelBaseGram::SetDefaults() { SetFunction15(0); RunFunction11(); }
int32_t CLabelBaseGram::SetFunction15(uint16_t value) { return Store(Data().function15, value); }
uint16_t CLabelBaseGram::GetFunction15() { return Data().function15; }
int32_t CLabelBaseGram::SetFunction19(uint16_t value) { return Store(Data().function19, value); }
uint16_t CLabelBaseGram::GetFunction19() { return Data().function19; }
int32_t CLabelBaseGram::RunFunction11() { Data().function19 = 0; return 0; }

int32_t CLabelBaseGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    Gram& g = *this;
    switch (r.Function16()) {
    case 0: return LabelText(r, g, &Gram::SetOperator, &Gram::GetOperator);
    case 1: return LabelText(r, g, &Gram::SetCompany, &Gram::GetCompany);
    case 2: return LabelText(r, g, &Gram::SetCableId, &Gram::GetCableId);
    case 3: return LabelText(r, g, &Gram::SetFiberId, &Gram::GetFiberId);
    case 4: return SetGet16(r, g, &Gram::SetFiberType, &Gram::GetFiberType);
    case 5: return LabelText(r, g, &Gram::SetOriginatingLocation, &Gram::GetOriginatingLocation);
    case 6: return LabelText(r, g, &Gram::SetTerminatingLocation, &Gram::GetTerminatingLocation);
    case 7: return LabelText(r, g, &Gram::SetCableCode, &Gram::GetCableCode);
    case 8: return SetGet16(r, g, &Gram::SetCurrentDataFlag, &Gram::GetCurrentDataFlag);
    case 9: return LabelText(r, g, &Gram::SetLabel, &Gram::GetLabel);
    case 10: return SetGet16(r, g, &Gram::SetFunction10, &Gram::GetFunction10);
    case 11: return Run(r, g, &Gram::RunFunction11);
    case 12: return SetGet32(r, g, &Gram::SetFunction12, &Gram::GetFunction12);
    case 13: return SetGet16(r, g, &Gram::SetFunction13, &Gram::GetFunction13);
    case 14: return SetGet32(r, g, &Gram::SetFunction14, &Gram::GetFunction14);
    case 15: return SetGet16(r, g, &Gram::SetFunction15, &Gram::GetFunction15);
    case 16: return SetGet16(r, g, &Gram::SetFunction16, &Gram::GetFunction16);
    case 17: return LabelText(r, g, &Gram::SetFunction17Text, &Gram::GetFunction17Text);
    case 18: return LabelText(r, g, &Gram::SetFunction18Text, &Gram::GetFunction18Text);
    case 19: return SetGet16(r, g, &Gram::SetFunction19, &Gram::GetFunction19);
    case 20:
        // The caller's result object is filled by the operation.
        if (IsPlainGet(r)) {
            QueryFunction20(r.GetValuePointer());
        }
        return kGramDone;
    default: return kUnknownFunction;
    }
}

CLabelBaseGram* CGram::GetLabelGram() const
{
    return static_cast<CLabelBaseGram*>(GetAreaGram(kAreaLabel));
}

void RegisterLabelBaseGram()
{
    RegisterGramForEveryKind(kAreaLabel, &MakeGram<CLabelBaseGram>);
}
