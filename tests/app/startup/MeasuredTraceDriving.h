#pragma once
// A measurement on the simulated unit, driven as a user drives it, for the
// started tests that need a measured trace: five seconds of averaging, AVG,
// and the waits for its end and for the event search that follows.

#include "MenuKeyDriving.h"

#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace lumidoc::test::measured_trace {

inline constexpr int16_t kFiveSecondsCode = 3;
// A five-second measurement ends well within this.
inline constexpr auto kMeasurementWait = std::chrono::seconds(60);

// Five seconds of averaging, as the setup's Average Duration sets it.
inline void PresetFiveSecondAveraging()
{
    PresetSetting(kAreaAcquisition, AcquisitionFunction::AverageTime, kFiveSecondsCode);
}

inline bool Measuring()
{
    return GetInstrumentStatus().IsAveragingRunning();
}

// Whether the OTDR menu offers Event Analysis (no measurement runs and a
// trace is loaded), read on the menu task.
inline std::atomic<bool> analysisOffered{false};
inline void ReadAnalysisOffered()
{
    analysisOffered.store(ReadSettingShort(kAreaMenu, MenuFunction::EventAnalysisAvailable) != 0);
}
inline bool AnalysisOffered()
{
    return menu_keys::RunOnMenuTask(&ReadAnalysisOffered) && analysisOffered.load();
}

// The event search that opening Event Analysis starts, or its results
// still on their way to the screens.
inline bool AnalysisRunning()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return status.IsEventSearchRunning() || status.IsAnalysisPending();
}

// Waits (bounded, looking every 10 ms) for the end of a measurement.
template <typename Condition>
bool WaitLong(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kMeasurementWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace lumidoc::test::measured_trace
