#include "params/Gram.h"

#include "analysis/record/OtdrFactory.h"
#include "params/AbstractFunctionGram.h"
#include "trace/model/TraceDataLock.h"

#include <vector>

CGram::~CGram()
{
    for (std::unique_ptr<CAbstractFunctionGram>& gram : grams_) {
        gram.reset();
    }
}

CGramLock::CGramLock(std::recursive_mutex* traceData, std::recursive_mutex* guard)
{
    if (traceData != nullptr) {
        traceData_ = std::unique_lock(*traceData);
    }
    if (guard != nullptr) {
        guard_ = std::unique_lock(*guard);
    }
}

CGramLock CGram::LockGuard() const
{
    // A guarded container takes the trace-data lock first even when it is not
    // bound: its handlers draw on the planes (which take the trace-data lock)
    // and a bound container's dispatch may reach it under the trace-data lock.
    const bool traceData = factory_ != nullptr || guard_ != nullptr;
    return CGramLock(traceData ? &GetTraceDataLock() : nullptr, guard_);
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

namespace {

// An area's block as taken from its container.
using AreaBlockCopy = std::vector<uint8_t>;

AreaBlockCopy TakeAreaBlock(CAbstractFunctionGram* from)
{
    const void* const data = from != nullptr ? from->GetDataBlock() : nullptr;
    const int32_t size = from != nullptr ? from->GetDataSize() : 0;
    if (data == nullptr || size <= 0) {
        return {};
    }
    const auto* const bytes = static_cast<const uint8_t*>(data);
    return AreaBlockCopy(bytes, bytes + size);
}

void StoreAreaBlock(CAbstractFunctionGram* own, AreaBlockCopy& block)
{
    if (own == nullptr || block.empty()) {
        return;
    }
    // A longer block of the same area keeps zeros where the source ends.
    if (const int32_t size = own->GetDataSize(); size > 0 && static_cast<size_t>(size) > block.size()) {
        block.resize(static_cast<size_t>(size), 0);
    }
    own->CopyDataFrom(block.data());
}

} // namespace

void CGram::CopyAreaDataFrom(CGram* source)
{
    if (source == nullptr || source == this) {
        return;
    }
    std::array<AreaBlockCopy, kGramAreaCount> blocks;
    {
        const auto sourceLock = source->LockGuard();
        for (int32_t area = 0; area < kGramAreaCount; ++area) {
            if (grams_[area] != nullptr) {
                blocks[area] = TakeAreaBlock(source->grams_[area].get());
            }
        }
    }
    const auto ownLock = LockGuard();
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        StoreAreaBlock(grams_[area].get(), blocks[area]);
    }
}

void CGram::CopyAreaDataFrom(CGram* source, int32_t area)
{
    if (source == nullptr || source == this || !IsGramAreaSlot(area) || grams_[area] == nullptr) {
        return;
    }
    AreaBlockCopy block;
    {
        const auto sourceLock = source->LockGuard();
        block = TakeAreaBlock(source->grams_[area].get());
    }
    const auto ownLock = LockGuard();
    StoreAreaBlock(grams_[area].get(), block);
}
