#include "params/Gram.h"

#include "analysis/OtdrFactory.h"
#include "params/AbstractFunctionGram.h"

CGram::~CGram()
{
    for (std::unique_ptr<CAbstractFunctionGram>& gram : grams_) {
        gram.reset();
    }
}

std::unique_lock<std::recursive_mutex> CGram::LockGuard() const
{
    if (guard_ == nullptr) {
        return {};
    }
    return std::unique_lock(*guard_);
}

void CGram::FillSlots(std::span<const GramSlotFill> table)
{
    for (const GramSlotFill& fill : table) {
        const GramFactory factory = FindGramKind(fill.area, fill.kind);
        if (factory != nullptr) {
            grams_[fill.area] = factory(this);
        }
    }
}

CAbstractFunctionGram* CGram::GetAreaGram(int32_t area) const
{
    return IsGramAreaSlot(area) ? grams_[area].get() : nullptr;
}

void CGram::ResetAllAreas()
{
    const auto lock = LockGuard();
    for (const std::unique_ptr<CAbstractFunctionGram>& gram : grams_) {
        if (gram != nullptr) {
            gram->SetDefaults();
        }
    }
}

int32_t CGram::Dispatch(GramFunctionRequest* request)
{
    if (request == nullptr) {
        return kGramUnknownArea;
    }
    const auto lock = LockGuard();
    if (request->area == kAreaNone) {
        return kGramDone;
    }
    if (static_cast<uint32_t>(request->area) >= static_cast<uint32_t>(kGramAreaCount)) {
        return kGramUnknownArea;
    }
    CAbstractFunctionGram* gram = grams_[request->area].get();
    return gram != nullptr ? gram->Dispatch(request) : kGramDone;
}

void CGram::BindApplicationObjects(COtdrFactory* factory)
{
    factory_ = factory;
    autoSearch_ = GetGlobalAutoSearch();
    normalManager_ = factory->GetNormalManager();
    mergeManager_ = factory->GetMergeManager();
    differentialManager_ = factory->GetDifferentialManager();
    fixedManager_ = factory->GetFixedManager();
    multicoreProject_ = factory->GetMulticoreProject();
    multicoreTraceRecord_ = factory->GetMulticoreTraceSlot();
    reroutingManager_ = factory->GetReroutingManager();
    reroutingTraceRecord_ = factory->GetReroutingTraceSlot();
    secondNormalManager_ = factory->GetSecondNormalManager();
}

void CGram::SetOtdrUnitSpec(COtdrUnitSpec* unitSpec)
{
    otdrUnitSpec_ = unitSpec;
}

void CGram::CopyAreaDataFrom(CGram* source)
{
    if (source == nullptr) {
        return;
    }
    // Only the master container has a guard, so at most one mutex is taken
    // (twice, when it copies into itself).
    const auto sourceLock = source->LockGuard();
    const auto ownLock = LockGuard();
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        CAbstractFunctionGram* own = grams_[area].get();
        CAbstractFunctionGram* from = source->grams_[area].get();
        if (own != nullptr && from != nullptr) {
            own->CopyDataFrom(from->GetDataBlock());
        }
    }
}
