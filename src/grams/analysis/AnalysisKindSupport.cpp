#include "grams/analysis/AnalysisKindSupport.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"

#include <algorithm>

namespace {

constexpr uint16_t kKindSupportModeAllSlots = 6;  // Analysis function 56
constexpr int32_t kKindSupportTraceSlots = 4;

} // namespace

uint16_t ReadAnalysisMenuFunction(const CGram& gram)
{
    return ReadSetting(gram.GetMenuGram(), &CMenuBaseGram::GetMenuFunction);
}

bool IsMultiTraceView(const CGram& gram)
{
    return ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiTrace &&
           ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun) == 1;
}

int32_t CountMultiTraceEntries(const CGram& gram)
{
    const int32_t entries = ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepCount);
    return std::clamp(entries, 0, kKindSupportTraceSlots);
}

AnalysisTargetTraces ChooseAnalysisTargetTraces(const CGram& gram, AnalysisTargetSteps steps)
{
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    AnalysisTargetTraces targets{ReadSetting(analysis, &CAnalysisBaseGram::GetFunction55), 1};
    if (steps != AnalysisTargetSteps::Steps1And3) {
        CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
        if ((acquisition != nullptr && acquisition->CheckSettingMode()) ||
            ReadSetting(analysis, &CAnalysisBaseGram::GetFunction56) == kKindSupportModeAllSlots) {
            targets = {0, kKindSupportTraceSlots};
        }
    }
    if (steps != AnalysisTargetSteps::Steps1To2 && IsMultiTraceView(gram)) {
        targets = {0, CountMultiTraceEntries(gram)};
    }
    return targets;
}

CMultiFiberWrap::CMultiFiberWrap(const CGram& gram) : gram_(gram)
{
    CMultiFiberBaseGram* multiFiber = gram.GetMultiFiberGram();
    if (multiFiber == nullptr || ReadAnalysisMenuFunction(gram) != kAnalysisMenuMultiFiber) {
        return;
    }
    savedFiber_ = multiFiber->GetFunction0();
    multiFiber->SetFunction0(0);
    wrapped_ = true;
}

CMultiFiberWrap::~CMultiFiberWrap()
{
    if (wrapped_) {
        if (CMultiFiberBaseGram* multiFiber = gram_.GetMultiFiberGram()) {
            multiFiber->SetFunction0(savedFiber_);
        }
    }
}
