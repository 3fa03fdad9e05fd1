/*
 * Measures continuously and hands out a fresh trace for each finished acquisition instead of
 * averaging over a long time. Start prepares the hardware and configures a run whose count code
 * comes from a table of range and sampling codes. Process is called repeatedly and acts only when
 * the controller is ready and the parameters are unchanged. When data is complete, ReplaceTrace or
 * Deliver adds it to the total, starts the next acquisition and only then builds the trace, so
 * measuring goes on while the trace is prepared.
 */
#include "engine/acquisition/states/RealtimeStatus.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "engine/acquisition/TraceReplacementLock.h"
#include "platform/status/UserLog.h"

#include <array>

namespace {

struct RealtimeCountEntry {
    uint16_t sampling;
    uint8_t code;
};

// One row can serve up to three ranges that share the same codes, such as 300 and 400.
struct RealtimeCountRow {
    std::array<uint16_t, 3> ranges; // 0 ends the list
    std::array<RealtimeCountEntry, 9> entries; // sampling 0 ends the list
};

// Count codes of the real-time traces by range code and sampling code.
constexpr std::array<RealtimeCountRow, 12> kRealtimeCountRows{{
    {{2, 0, 0}, {{{2, 4}, {5, 5}, {10, 6}, {20, 6}, {50, 8}, {100, 8}}}},
    {{5, 0, 0}, {{{2, 3}, {5, 4}, {10, 5}, {20, 5}, {50, 8}, {100, 8}}}},
    {{10, 0, 0}, {{{2, 3}, {5, 4}, {10, 4}, {20, 5}, {50, 7}, {100, 8}, {200, 8}}}},
    {{20, 0, 0}, {{{2, 4}, {5, 4}, {10, 5}, {20, 5}, {50, 6}, {100, 7}, {200, 8}, {400, 7}}}},
    {{50, 0, 0}, {{{2, 2}, {5, 2}, {10, 3}, {20, 4}, {50, 5}, {100, 6}, {200, 7}, {400, 7}, {800, 7}}}},
    {{100, 0, 0}, {{{5, 2}, {10, 2}, {20, 3}, {50, 4}, {100, 5}, {200, 6}, {400, 6}, {800, 6}, {1600, 6}}}},
    {{200, 0, 0}, {{{10, 2}, {20, 2}, {50, 3}, {100, 4}, {200, 5}, {400, 5}, {800, 5}, {1600, 5}, {3200, 5}}}},
    {{300, 400, 0}, {{{20, 2}, {50, 3}, {100, 4}, {200, 5}, {400, 5}, {800, 5}, {1600, 5}, {3200, 5}}}},
    {{500, 0, 0}, {{{20, 2}, {50, 3}, {100, 4}, {200, 5}, {400, 5}, {800, 5}, {1600, 5}, {3200, 5}}}},
    {{1000, 0, 0}, {{{50, 2}, {100, 3}, {200, 4}, {400, 4}, {800, 4}, {1600, 4}, {3200, 4}}}},
    {{2000, 0, 0}, {{{100, 2}, {200, 3}, {400, 3}, {800, 3}, {1600, 3}, {3200, 3}}}},
    {{3000, 4000, 5120}, {{{200, 2}, {400, 2}, {800, 2}, {1600, 2}, {3200, 2}}}},
}};

constexpr int32_t kRealtimeLogCategory = 42;
constexpr int32_t kRealtimeLogFirstPoint = 48;
constexpr int32_t kRealtimeLogLastPoint = 61;
constexpr int32_t kRealtimeShortPulse = 3;
constexpr int32_t kRealtimeFineSampling = 20;
constexpr int32_t kRealtimeDeliverPause = 10;

} // namespace

int32_t CRealtimeStatus::CountCode(uint16_t range, uint16_t sampling, uint16_t requestedPulseWidth)
{
    for (const RealtimeCountRow& row : kRealtimeCountRows) {
        if (row.ranges[0] != range && row.ranges[1] != range && row.ranges[2] != range) {
            continue;
        }
        for (const RealtimeCountEntry& entry : row.entries) {
            // The test for 0 keeps the unused entries at the end of a row from matching a sampling
            // code of 0.
            if (entry.sampling != 0 && entry.sampling == sampling) {
                // Range 100 with sampling 20 gives 3, or 4 when 3 ns is requested; with sampling
                // 50 the code stays 4 for either pulse width.
                const bool doubled = requestedPulseWidth == kRealtimeShortPulse && sampling <= kRealtimeFineSampling;
                return entry.code + (doubled ? 1 : 0);
            }
        }
        // No range stands in two rows, so the search can end here: range 100 with sampling 2 gives
        // 0.
        return 0;
    }
    return 0;
}

int32_t CRealtimeStatus::CurrentCountCode() const
{
    // Range and sampling come from the current record, but the pulse width from the requested one.
    const RunParameters& p = Current();
    return CountCode(p.range, p.samplingCode, shared_.requested.pulseWidth);
}

int32_t CRealtimeStatus::Start()
{
    // Written before Opening, so that the requested record already carries the kind when the run
    // is opened.
    shared_.requested.measurementKind = RunParameters::kKindRealtime;
    Opening();
    shared_.averagingTimeCheck = 0;
    int32_t code = 0;
    if (!Prepare(Current().pulseWidth, Current().attenuation, code)) {
        return code;
    }
    ApplyBufferParameters();
    if (shared_.controller->IsSettingChanged()) {
        return RestartRun();
    }
    return ConfigureRun(CurrentCountCode());
}

int32_t CRealtimeStatus::Process()
{
    // Every call logs the fourteen points 48 to 61, even when the controller is still busy.
    for (int32_t point = kRealtimeLogFirstPoint; point <= kRealtimeLogLastPoint; ++point) {
        GetUserLog()->TracePoint(kRealtimeLogCategory, point);
    }
    // Checked ahead of the parameters, so a change made during an acquisition leads to a new start
    // only once the controller is ready.
    if (shared_.controller->IsNotReady()) {
        return kStillAcquiring;
    }
    if (!SameParameters()) {
        return Start();
    }
    switch (shared_.step) {
    case kStepOffsetSearch: {
        int32_t code = 0;
        uint32_t median = 0;
        if (!ReferenceStep(true, code, &median)) {
            return code;
        }
        // The shift divides the median by 128, so 12800 is kept as 100.
        shared_.realtimeLevel = static_cast<uint16_t>(median >> 7);
        return ConfigureRun(CurrentCountCode());
    }
    case kStepFullRunning:
        shared_.buffer->LoadBlock(pointCount_, std::span<const uint32_t>(TakeData(), CAcqController::kDataWords),
                                  false, stepCount_, shared_.opticalCorrection);
        return StartFullStep();
    case kStepFullPending:
        return Deliver();
    case kStepConfigured:
        return ReplaceTrace();
    default:
        return kNothingToDo;
    }
}

int32_t CRealtimeStatus::FinishDelivery()
{
    // The next acquisition is already running at this point, so returning early skips only this
    // trace and the measurement goes on.
    if (IsTooSoon()) {
        return kTooSoon;
    }
    return BuildTotalAndReport(false, kRealtimeTraceReady);
}

int32_t CRealtimeStatus::ReplaceTrace()
{
    const int32_t countCode = CurrentCountCode();
    // Held until the method returns, so adding the data, setting up the next run and building the
    // trace form one unit for others that take the lock; the early returns release it too.
    ScopedTraceReplacementLock lock;
    const int32_t failed = AccumulateTotalStep(false, false, false, false);
    if (failed != 0) {
        return failed;
    }
    StartElapsed();
    shared_.buffer->Reset(false);
    MarkStartTime();
    int32_t ready = 0;
    CheckControllerReady(ready);
    // Any code other than kStarted means that no new run is under way; it is returned and no trace
    // is built.
    const int32_t code = ConfigureRun(countCode);
    if (code != kStarted) {
        return code;
    }
    return FinishDelivery();
}

// Counterpart of ReplaceTrace for a run that ended with the full step: it adds the data directly,
// pauses, and goes on with ReconfigureAndContinue instead of a fresh ConfigureRun.
int32_t CRealtimeStatus::Deliver()
{
    shared_.buffer->AccumulateTotal(
        std::span<const uint32_t, CAcqDataBuffer::kNoiseValues>(TakeData(), CAcqDataBuffer::kNoiseValues), false);
    StartElapsed();
    shared_.buffer->Reset(false);
    MarkStartTime();
    int32_t ready = 0;
    CheckControllerReady(ready);
    Wait(kRealtimeDeliverPause);
    const int32_t code = ReconfigureAndContinue();
    if (code != kStarted) {
        return code;
    }
    return FinishDelivery();
}

int32_t CRealtimeStatus::Resume()
{
    int32_t code = 0;
    // The run goes on only if all three conditions hold; the controller is not asked when the
    // parameters differ, and code serves only as its output here.
    if (SameParameters() && CheckControllerReady(code) && shared_.step == kStepWaiting) {
        ResetRunCounters();
        shared_.buffer->Reset(false);
        MarkStartTime();
        return ReconfigureAndContinue();
    }
    return Start();
}
