#pragma once
// The start-up step that creates and starts the twelve main tasks.

#include <cstdint>

class cTask;

// The task object of a main task (AppTask::AcqTask .. AppTask::UpnpTask);
// null outside them.
cTask* GetMainTaskObject(int32_t order);

// Creates and starts the twelve main tasks in table order, each with its
// priority and its stack size (at least the platform's minimum); the id goes
// to the task's id word. Returns 0, or the first creation result that was not
// 0; a failed creation does not stop the others.
int32_t CreateApplicationTasks();
