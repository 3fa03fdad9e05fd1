#pragma once
// The lock that guards the acquired trace while the real-time state replaces
// it and while the remote measured-wave queries read it (the kernel semaphore
// "InstantaneousInterruptionSemaphore" of the application). The application
// installs its take and give at start-up; without them the lock does nothing.

using TraceLockOperation = void (*)();

void SetTraceReplacementLock(TraceLockOperation take, TraceLockOperation give);

// Holds the lock (waiting without time-out) for the life of the object.
class ScopedTraceReplacementLock {
public:
    ScopedTraceReplacementLock();
    ~ScopedTraceReplacementLock();
    ScopedTraceReplacementLock(const ScopedTraceReplacementLock&) = delete;
    ScopedTraceReplacementLock& operator=(const ScopedTraceReplacementLock&) = delete;
};
