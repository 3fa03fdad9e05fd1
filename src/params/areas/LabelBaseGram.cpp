/*
 * Answers numbered requests for the label area by passing each one to a pair of get and set
 * operations, or to a run. The operations are virtual and are reached through member pointers, so
 * a derived gram changes the behaviour by overriding them and can keep this dispatch. Here only
 * functions 15 and 19 have storage, in the block; function 11 and the defaults act on those same
 * two words.
 */
#include "params/areas/LabelBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"

namespace {

using LabelGram = CLabelBaseGram;
using namespace gram_rows;

// Taken from the area table at compile time, so the answer to an unknown number is kept in one
// place.
constexpr int32_t kLabelUnknownFunction = GetGramAreaInfo(kAreaLabel).unknownFunctionResult;

// A text row of the label record.
template <typename Set, typename Get>
int32_t LabelText(GramFunctionRequest& request, LabelGram& gram, Set set, Get get)
{
    // The size counts the terminator: 37 bytes carry at most 36 characters.
    return SetGetText(request, gram, set, get, kLabelTextSize);
}

} // namespace

// Both calls are virtual, so overrides take part in the reset; their results are dropped. With the
// bodies below, both words end at 0.
void CLabelBaseGram::SetDefaults() { SetFunction15(0); RunFunction11(); }
int32_t CLabelBaseGram::SetFunction15(uint16_t value) { return Store(Data().function15, value); }
uint16_t CLabelBaseGram::GetFunction15() { return Data().function15; }
int32_t CLabelBaseGram::SetFunction19(uint16_t value) { return Store(Data().function19, value); }
uint16_t CLabelBaseGram::GetFunction19() { return Data().function19; }
// Writes the word directly, so an override of SetFunction19 is not called by this reset.
int32_t CLabelBaseGram::RunFunction11() { Data().function19 = 0; return 0; }

int32_t CLabelBaseGram::Dispatch(GramFunctionRequest* request)
{
    // The request must not be null, as it is dereferenced before anything else.
    GramFunctionRequest& r = *request;
    LabelGram& g = *this;
    switch (r.Function16()) {
    case 0: return LabelText(r, g, &LabelGram::SetOperator, &LabelGram::GetOperator);
    case 1: return LabelText(r, g, &LabelGram::SetCompany, &LabelGram::GetCompany);
    case 2: return LabelText(r, g, &LabelGram::SetCableId, &LabelGram::GetCableId);
    case 3: return LabelText(r, g, &LabelGram::SetFiberId, &LabelGram::GetFiberId);
    case 4: return SetGet16(r, g, &LabelGram::SetFiberType, &LabelGram::GetFiberType);
    case 5: return LabelText(r, g, &LabelGram::SetOriginatingLocation, &LabelGram::GetOriginatingLocation);
    case 6: return LabelText(r, g, &LabelGram::SetTerminatingLocation, &LabelGram::GetTerminatingLocation);
    case 7: return LabelText(r, g, &LabelGram::SetCableCode, &LabelGram::GetCableCode);
    case 8: return SetGet16(r, g, &LabelGram::SetCurrentDataFlag, &LabelGram::GetCurrentDataFlag);
    case 9: return LabelText(r, g, &LabelGram::SetLabel, &LabelGram::GetLabel);
    case 10: return SetGet16(r, g, &LabelGram::SetFunction10, &LabelGram::GetFunction10);
    case 11: return Run(r, g, &LabelGram::RunFunction11);
    case 12: return SetGet32(r, g, &LabelGram::SetFunction12, &LabelGram::GetFunction12);
    case 13: return SetGet16(r, g, &LabelGram::SetFunction13, &LabelGram::GetFunction13);
    case 14: return SetGet32(r, g, &LabelGram::SetFunction14, &LabelGram::GetFunction14);
    case 15: return SetGet16(r, g, &LabelGram::SetFunction15, &LabelGram::GetFunction15);
    case 16: return SetGet16(r, g, &LabelGram::SetFunction16, &LabelGram::GetFunction16);
    case 17: return LabelText(r, g, &LabelGram::SetFunction17Text, &LabelGram::GetFunction17Text);
    case 18: return LabelText(r, g, &LabelGram::SetFunction18Text, &LabelGram::GetFunction18Text);
    case 19: return SetGet16(r, g, &LabelGram::SetFunction19, &LabelGram::GetFunction19);
    // Function 20 has no set: a request that is not a plain get skips the query and is still
    // answered as done. The operation receives only the pointer, without a size, so an override
    // and its caller must agree on the object behind it.
    case 20:
        // The caller's result object is filled by the operation.
        if (IsPlainGet(r)) {
            QueryFunction20(r.GetValuePointer());
        }
        return kGramDone;
    default: return kLabelUnknownFunction;
    }
}

CLabelBaseGram* CGram::GetLabelGram() const
{
    // The cast is not checked at run time, so each gram registered for this area must derive from
    // CLabelBaseGram.
    return static_cast<CLabelBaseGram*>(GetAreaGram(kAreaLabel));
}

void RegisterLabelBaseGram()
{
    RegisterGramForEveryKind(kAreaLabel, &MakeGram<CLabelBaseGram>);
}
