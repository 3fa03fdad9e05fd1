#include "grams/valid/FiberScopeValidGram.h"

#include "params/GramKindRegistry.h"
#include "platform/status/InstrumentStatus.h"

namespace {

constexpr uint16_t kFiberScopeDefaultImageType = 6;
constexpr uint16_t kFiberScopeDefaultNamingMode = 2;
constexpr uint16_t kFiberScopeHighestFunction0 = 2;

} // namespace

void RegisterFiberScopeValidGram()
{
    RegisterGramKind(kAreaFiberScope, GramKind::Valid, &MakeGram<CFiberScopeValidGram>);
}

CFiberScopeValidGram::CFiberScopeValidGram(CGram* owner) : CFiberScopeBaseGram(owner)
{
    CFiberScopeValidGram::SetDefaults();
}

void CFiberScopeValidGram::SetDefaults()
{
    CFiberScopeBaseGram::SetDefaults();
    SetImageFileType(kFiberScopeDefaultImageType);
    SetFileNamingMode(kFiberScopeDefaultNamingMode);
    SetFileNumber(0);
    SetFunction10(0);
    SetFileComment("");
}

int32_t CFiberScopeValidGram::SetFunction0(uint16_t value)
{
    return value > kFiberScopeHighestFunction0 ? kFiberScopeOutOfRange : CFiberScopeBaseGram::SetFunction0(value);
}

uint16_t CFiberScopeValidGram::GetFunction1()
{
    return GetInstrumentStatus().IsFiberScopeActive() ? 1 : 0;
}
