#pragma once
// The instrument application's tasks with their kernel priorities and stack
// sizes. The first twelve are those that CreateApplicationTasks creates and
// starts, in its order; the others come from the support-task, window,
// power-management, keypad and network-control creators.

#include <cstddef>
#include <cstdint>

enum class AppTask : uint8_t {
    // CreateApplicationTasks, in creation order
    AcqTask,
    AnaTask,
    FilePrintTask,
    PrintTask,
    FileTask,
    IpTestTask,
    FiberScopeTask,
    SyncTask,
    MenuTask,
    TimerTask,
    GestureTask,
    UpnpTask,
    // CreateSupportTasks
    NotifyTask,
    SeqTask,
    DisplayTask,
    OpticalPowerMeterTask,
    PowerMeterManagerTask,
    // start-up, power management, the menu task, network control
    WindowTask,
    PowerManagement,
    PowerOffTask,
    KeyTask,
    NetworkControl,
    Count,
};

inline constexpr size_t kAppTaskCount = static_cast<size_t>(AppTask::Count);
inline constexpr size_t kMainTaskCount = 12;

struct ApplicationTaskEntry {
    const char* name;
    int32_t priority; // handed to the kernel unchanged
    int32_t stackBytes;
};

// Indexed by AppTask.
inline constexpr ApplicationTaskEntry kApplicationTaskEntrys[kAppTaskCount] = {
    {"AcqTask", 10, 524288},
    {"AnaTask", 15, 81920},
    {"FilePrintTask", 16, 204800},
    {"PrintTask", 13, 204800},
    {"FileTask", 20, 786432},
    {"IpTestTask", 7, 40960},
    {"FiberScopeTask", 2, 2097152},
    {"SyncTask", 9, 450560},
    {"MenuTask", 6, 450560},
    {"TimerTask", 11, 10240},
    {"GestureTask", 2, 20480},
    {"UpnpTask", 23, 20480},
    {"NotifyTask", 11, 20480},
    {"SeqTask", 11, 450560},
    {"DisplayTask", 13, 102400},
    {"OpticalPowerMeterTask", 12, 40960},
    {"PowerMeterManagerTask", 12, 102400},
    {"WindowTask", 3, 10240},
    {"PowerManagement", 5, 8192},
    {"PowerOffTask", 2, 40960},
    {"KeyTask", 3, 8192},
    {"NetworkControl", 16, 20480},
};

constexpr const ApplicationTaskEntry& GetTaskEntry(AppTask task)
{
    return kApplicationTaskEntrys[static_cast<size_t>(task)];
}
