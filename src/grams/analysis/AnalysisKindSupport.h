#pragma once
// What the grams of the analysis kind share. A handler of the kind runs the
// Valid handler of its area function first (a refusal ends it, unchanged),
// then applies the change to the trace model of the analysis task, on the
// target traces of the change, and answers 0, a refusal of its own, or
// kAnalysisReanalysisRequest, which makes the analysis task re-analyse the
// traces (CAnalysisAnalysisGram::ReanalyzeTraces) and report that result.
// A missing trace object (viewer, trace, event table, adapter) is never an
// error: the handler stops and answers 0.

#include <array>
#include <cstddef>
#include <cstdint>

class CAcquisitionBaseGram;
class CGram;
class IWaveform;
class IWaveformViewer;

// The handler result that asks the analysis task for a re-analysis.
inline constexpr int32_t kAnalysisReanalysisRequest = 2;

// Menu functions (Menu function 21) that the analysis kind tells apart.
inline constexpr uint16_t kAnalysisMenuOtdr = 1;
inline constexpr uint16_t kAnalysisMenuMultiFiber = 7;
inline constexpr uint16_t kAnalysisMenuPonPulse = 9;
inline constexpr uint16_t kAnalysisMenuMultiTrace = 13;

// A run of consecutive trace slots (viewer numbers of the trace manager the
// container selects): first, first + 1, ..., first + count - 1.
struct AnalysisTargetTraces {
    int32_t first = 0;
    int32_t count = 0;
};

// The steps of the target rule that a handler uses:
//   1. the current trace (Analysis function 55), one slot;
//   2. slots 0 to 3 while several wavelengths are measured as one set
//      (CheckSettingMode) or the analysis mode (function 56) is 6;
//   3. in the multi-trace view every measurement entry (Acquisition function
//      105), overriding step 2.
enum class AnalysisTargetSteps : uint8_t {
    Steps1To3,
    Steps1To2,
    Steps1And3,
};

AnalysisTargetTraces ChooseAnalysisTargetTraces(const CGram& gram, AnalysisTargetSteps steps);

// Menu function 21 of the container (0 without a Menu gram).
uint16_t ReadAnalysisMenuFunction(const CGram& gram);
// Menu function 13 with the multi-trace display flag (Acquisition 96) at 1.
bool IsMultiTraceView(const CGram& gram);
// The measurement entries of the multi-trace view (Acquisition 105), 0 to 4.
int32_t CountMultiTraceEntries(const CGram& gram);

// The level estimate of the current trace (the level at its distance
// reference, else from the middle of its column levels) as a top level of
// the trace view, plus the trace's level offset in the multi-trace view;
// false without a viewer or trace in use.
bool EstimateAutoLevelTop(const CGram& gram, int32_t& level);
// The top level from the middle of the current trace's column levels only;
// false without a viewer, trace or level that qualifies.
bool EstimateMedianLevelTop(const CGram& gram, int32_t& level);

// A distance in the display unit (Analysis function 78), measured from the
// current table's distance reference with the group index of Acquisition
// function 40, as a data point of the trace in use (Acquisition offset and
// step); -1 when it lies outside the trace or cannot be converted.
int32_t DistanceToTracePoint(const CGram& gram, int32_t distance);
// A data point of the trace in use as such a distance, rounded to the
// digits (2 to 4); 0 without the grams to convert it.
int32_t TracePointToDistance(const CGram& gram, int32_t point, int32_t digits);

// A data point of the trace on the distance scale and back, with the
// trace's own offset and step; -1 outside the trace.
int32_t PositionOfTracePoint(const IWaveform& trace, int32_t point);
int32_t TracePointAtPosition(const IWaveform& trace, int32_t position);

// The viewers a display change applies to: every measurement entry's viewer
// in the multi-trace view, else the viewer in use (none without one).
struct DisplayTargetViewers {
    std::array<IWaveformViewer*, 4> viewers{};
    int32_t count = 0;
};
DisplayTargetViewers ChooseDisplayTargetViewers(const CGram& gram);
template <typename Apply>
void ForEachDisplayTargetViewer(const CGram& gram, Apply&& apply)
{
    const DisplayTargetViewers targets = ChooseDisplayTargetViewers(gram);
    for (int32_t n = 0; n < targets.count; ++n) {
        apply(*targets.viewers[static_cast<size_t>(n)]);
    }
}

// In the multi-fibre menu the codes of the project's measurement entries
// (Acquisition functions 85 to 88, as many as the project measures, at most
// four) are kept for the life of the object and written back when it ends;
// elsewhere it does nothing.
class CProjectEntriesKeeper {
public:
    explicit CProjectEntriesKeeper(const CGram& gram);
    ~CProjectEntriesKeeper();
    CProjectEntriesKeeper(const CProjectEntriesKeeper&) = delete;
    CProjectEntriesKeeper& operator=(const CProjectEntriesKeeper&) = delete;

    // Whether the menu is the multi-fibre one (and the container has an
    // Acquisition gram).
    bool IsActive() const { return acquisition_ != nullptr; }
    // Runs the per-wavelength setter with measurement entry 0 set to the
    // code, and entry 0 set back afterwards.
    template <typename Setter>
    void WithEntry0(uint16_t code, Setter&& setter)
    {
        const uint16_t entry0 = ReadEntry0();
        WriteEntry0(code);
        setter();
        WriteEntry0(entry0);
    }

private:
    uint16_t ReadEntry0() const;
    void WriteEntry0(uint16_t code);

    CAcquisitionBaseGram* acquisition_ = nullptr;
    std::array<uint16_t, 4> codes_{};
    int32_t count_ = 0;
};

// The kind pattern: the Valid handler first, its refusal returned unchanged;
// then the effect, whose answer is the handler's.
template <typename Valid, typename Effect>
int32_t RunAfterValid(Valid&& valid, Effect&& effect)
{
    if (const int32_t refusal = valid()) {
        return refusal;
    }
    return effect();
}

// The effect-first variation: the effect on every target slot first; when it
// fails on a slot the handler stops with 0 and the Valid handler does not run
// (the setting keeps its old value); else the Valid handler's answer.
template <typename SlotEffect, typename Valid>
int32_t RunEffectFirst(AnalysisTargetTraces targets, SlotEffect&& effect, Valid&& valid)
{
    for (int32_t slot = targets.first; slot < targets.first + targets.count; ++slot) {
        if (!effect(slot)) {
            return 0;
        }
    }
    return valid();
}

// The multi-fibre wrap: while the menu function is 7, fibre 0 is selected
// through the MultiFiber gram (function 0) for the life of the object and the
// fibre selected before is selected again when it ends, whatever way the
// handler leaves.
class CMultiFiberWrap {
public:
    explicit CMultiFiberWrap(const CGram& gram);
    ~CMultiFiberWrap();
    CMultiFiberWrap(const CMultiFiberWrap&) = delete;
    CMultiFiberWrap& operator=(const CMultiFiberWrap&) = delete;

private:
    const CGram& gram_;
    bool wrapped_ = false;
    uint32_t savedFiber_ = 0;
};
