#pragma once
// Test-local area grams and helpers shared by the container tests.

#include "params/AreaGram.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/DisplayBaseGram.h"
#include "trace/model/TraceDataLock.h"

#include <array>
#include <cstdint>
#include <future>
#include <mutex>
#include <span>

namespace lumidoc::test {

template <size_t N>
struct Bytes {
    uint8_t b[N];
};

// An area gram with the area's real block size that counts its calls.
template <GramAreaId Area, size_t N>
class FakeBlockGram : public CAreaBlockGram<Area, Bytes<N>> {
public:
    using CAreaBlockGram<Area, Bytes<N>>::CAreaBlockGram;

    void SetDefaults() override { ++defaults; }
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        ++dispatches;
        request->SetValue16(0xBEEF);
        return result;
    }
    Bytes<N>& Block() { return this->Data(); }

    int defaults = 0;
    int dispatches = 0;
    int32_t result = 0;
};

using FakeAcquisitionGram = FakeBlockGram<kAreaAcquisition, 84>;
using FakeAnalysisGram = FakeBlockGram<kAreaAnalysis, 508>;
using FakeDisplayGram = FakeBlockGram<kAreaDisplay, 36>;

// A Display gram that counts how often its scale is initialised (function 2).
class ScaleCountingDisplayGram : public CDisplayBaseGram {
public:
    using CDisplayBaseGram::CDisplayBaseGram;
    int32_t InitializeScale() override
    {
        ++scaleInits;
        return 0;
    }
    int scaleInits = 0;
};

// An Acquisition gram that notes, on each dispatch, whether the trace-data
// lock (taken by every lock of a bound or guarded container) was held then:
// another thread cannot take it.
class LockProbeGram : public FakeAcquisitionGram {
public:
    using FakeAcquisitionGram::FakeAcquisitionGram;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        heldDuringDispatch = std::async(std::launch::async, [] {
                                 std::recursive_mutex& lock = GetTraceDataLock();
                                 if (!lock.try_lock()) {
                                     return true;
                                 }
                                 lock.unlock();
                                 return false;
                             }).get();
        return FakeAcquisitionGram::Dispatch(request);
    }
    bool heldDuringDispatch = false;
};

// A container filled from a test's own slot-fill table.
class TestContainer : public CGram {
public:
    explicit TestContainer(std::span<const GramSlotFill> table) { FillSlots(table); }
};

// Removes every registered factory, so each test starts from an empty registry.
inline void ClearGramKinds()
{
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        for (int32_t kind = 0; kind < kGramKindCount; ++kind) {
            RegisterGramKind(area, static_cast<GramKind>(kind), nullptr);
        }
    }
}

// Keeps the registered factories while it lives and puts them back at its
// end: a test that fills the registry with its own kinds leaves a started
// instrument of the same process its own.
class GramKindsKept {
public:
    GramKindsKept()
    {
        for (int32_t area = 0; area < kGramAreaCount; ++area) {
            for (int32_t kind = 0; kind < kGramKindCount; ++kind) {
                kept_[static_cast<size_t>(area)][static_cast<size_t>(kind)] =
                    FindGramKind(area, static_cast<GramKind>(kind));
            }
        }
    }
    ~GramKindsKept()
    {
        for (int32_t area = 0; area < kGramAreaCount; ++area) {
            for (int32_t kind = 0; kind < kGramKindCount; ++kind) {
                RegisterGramKind(area, static_cast<GramKind>(kind),
                                 kept_[static_cast<size_t>(area)][static_cast<size_t>(kind)]);
            }
        }
    }
    GramKindsKept(const GramKindsKept&) = delete;
    GramKindsKept& operator=(const GramKindsKept&) = delete;

private:
    std::array<std::array<GramFactory, kGramKindCount>, kGramAreaCount> kept_{};
};

} // namespace lumidoc::test
