/*
 * Follows the menu word and starts or stops the fibre scope when menu 8 is entered or left. The
 * menu gram finds the FiberScope gram through their common owner and drives it with SetFunction1
 * and ResetDisplay. RegisterFiberScopeKindGrams registers both grams for this kind.
 */
#include "grams/fiberscope/MenuFiberScopeGram.h"

#include "grams/fiberscope/FiberScopeFiberScopeGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"

namespace {
constexpr uint16_t kFiberScopeMenuFunction = 8;
constexpr uint16_t kTopMenuFunction = 0;
} // namespace

int32_t CMenuFiberScopeGram::SetMenuFunction(uint16_t value)
{
    // Read before the Valid handler runs, since the old menu is needed to tell entering from
    // leaving. A request from 8 to 8 matches neither branch and returns 0.
    const uint16_t before = GetOwner() != nullptr ? MenuFunctionOf(*GetOwner()) : 0;
    if (const int32_t valid = CMenuValidGram::SetMenuFunction(value); valid != 0) {
        return valid;
    }
    auto* scope = GetOwner() != nullptr ? dynamic_cast<CFiberScopeFiberScopeGram*>(GetOwner()->GetFiberScopeGram())
                                        : nullptr;
    if (scope == nullptr) {
        return 0;
    }
    int32_t result = 0;
    if (before == kFiberScopeMenuFunction && value != kFiberScopeMenuFunction) {
        result = scope->SetFunction1(0);
        if (value == kTopMenuFunction) {
            // On the way from 8 to 0 the result of the reset replaces that of the stop.
            result = scope->ResetDisplay();
        }
    } else if (before != kFiberScopeMenuFunction && value == kFiberScopeMenuFunction) {
        result = scope->SetFunction1(1);
    }
    return result;
}

void RegisterFiberScopeKindGrams()
{
    RegisterGramKind(kAreaFiberScope, GramKind::FiberScope, &MakeGram<CFiberScopeFiberScopeGram>);
    RegisterGramKind(kAreaMenu, GramKind::FiberScope, &MakeGram<CMenuFiberScopeGram>);
}
