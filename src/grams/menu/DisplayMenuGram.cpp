#include "grams/menu/DisplayMenuGram.h"

#include "grams/menu/MenuKindSupport.h"

namespace {

constexpr uint16_t kDisplayMenuMasterReads[] = {
    4,  6,  8,  9,  10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
    27, 28, 29, 31, 32, 33, 34, 37, 38, 39, 40, 41, 42,
};

} // namespace

int32_t CDisplayMenuGram::Dispatch(GramFunctionRequest* request)
{
    int32_t result = 0;
    if (DispatchMenuMasterRead(GetOwner(), kAreaDisplay, kDisplayMenuMasterReads, request, &result)) {
        return result;
    }
    return CDisplayValidGram::Dispatch(request);
}

int32_t CDisplayMenuGram::GetValue26()
{
    const auto master = ReadMenuMaster(GetOwner(), &CGram::GetDisplayGram);
    return master.gram != nullptr ? master.gram->GetValue26() : CDisplayValidGram::GetValue26();
}
