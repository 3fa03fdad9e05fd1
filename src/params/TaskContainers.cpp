/*
 * Keeps one atomic, non-owning pointer per container, indexed by enum value, so
 * kTaskContainerCount must cover every TaskContainer entry.
 */
#include "params/TaskContainers.h"

#include <array>
#include <atomic>

namespace {
std::array<std::atomic<CGram*>, kTaskContainerCount> taskContainers{};
} // namespace

void SetTaskContainer(TaskContainer which, CGram* container)
{
    taskContainers[static_cast<size_t>(which)].store(container);
}

CGram* GetTaskContainer(TaskContainer which) { return taskContainers[static_cast<size_t>(which)].load(); }
