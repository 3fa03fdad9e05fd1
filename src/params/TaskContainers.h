#pragma once
// The task containers as other containers' grams reach them: start-up
// announces each container once its task has built it (as SetMasterGram
// announces the master copy), and a gram that copies or stores into another
// task's copy looks it up here; a container not announced (null) is skipped.

#include <cstdint>

class CGram;

enum class TaskContainer : uint8_t {
    Sync,
    Seq,
    File,
    Acq,
    Analysis,
    Display,
    Menu,
    Print,
    FilePrint,
    FiberScope,
    PowerMeterManager,
    OpticalPowerMeterAcq,
    Upnp,
};
inline constexpr int32_t kTaskContainerCount = 13;

// Announces (or, with null, withdraws) a container.
void SetTaskContainer(TaskContainer which, CGram* container);
// Null until announced.
CGram* GetTaskContainer(TaskContainer which);
