#pragma once
// What the screens ask of the layers above them: the display semaphore taken
// around reading acquisition data and drawing the trace panel, the analysis
// event queries, the system manager's product tests and the analysis task's
// container. The application's start-up installs the hooks; tests replace
// them. A missing hook answers "no" (0, false, null); without the semaphore
// hooks a local mutex stands for the display semaphore.

#include <cstdint>

class CGram;

struct ScreenServices {
    void (*takeDisplaySemaphore)() = nullptr;
    void (*giveDisplaySemaphore)() = nullptr;

    // Analysis event queries of the Valid container (merged multi-trace
    // positions, pass/fail of event n).
    int32_t (*countMergedEventPositions)() = nullptr;
    void (*listMergedEventPositions)(int32_t* traces, int32_t* events) = nullptr;
    bool (*isEventFailedByThresholds)(int32_t n) = nullptr;
    bool (*isEventFailed)(int32_t n) = nullptr;
    bool (*isEventFailedInView)(int32_t n) = nullptr;
    // The event of trace `trace` that matches event a of the current trace
    // and its splice loss (1/1000 dB); false when no event matches.
    bool (*findMatchingEventSpliceLoss)(int32_t a, int32_t trace, int32_t& loss) = nullptr;

    // System manager tests.
    bool (*isMonitorStateOn)() = nullptr;
    // The product record's flag, or the model "UNKNOWN_MODEL".
    bool (*isFactoryModel)() = nullptr;
    bool (*isFirstServiceMode)() = nullptr;
    bool (*isSecondServiceMode)() = nullptr;
    // The adjustment flags allow adjusting; the unit is an adjustment unit.
    bool (*isAdjustmentAllowed)() = nullptr;
    bool (*isAdjustmentUnit)() = nullptr;

    // The analysis task's container.
    CGram* (*analysisContainer)() = nullptr;
};

void SetScreenServices(const ScreenServices& services);
const ScreenServices& GetScreenServices();

// Holds the display semaphore (or the local mutex) for its lifetime.
class DisplaySemaphoreHold {
public:
    DisplaySemaphoreHold();
    ~DisplaySemaphoreHold();
    DisplaySemaphoreHold(const DisplaySemaphoreHold&) = delete;
    DisplaySemaphoreHold& operator=(const DisplaySemaphoreHold&) = delete;
};

// Each answers as the hook does, "no" without one.
bool ScreenIsMonitorStateOn();
bool ScreenIsFactoryModel();
bool ScreenFindMatchingEventSpliceLoss(int32_t a, int32_t trace, int32_t& loss);
int32_t ScreenCountMergedEventPositions();
bool ScreenIsEventFailedByThresholds(int32_t n);
bool ScreenIsEventFailed(int32_t n);
bool ScreenIsEventFailedInView(int32_t n);
