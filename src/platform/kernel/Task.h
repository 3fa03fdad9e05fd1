#pragma once
// Front end of one kernel task. Task classes derive from cTask and override
// Init and MainLoop; RunRegisteredTask runs them on the task's own thread.

#include "platform/kernel/Kernel.h"

#include <cstdint>
#include <memory>

class cOSFactory;
class cTaskImp;
class COsObjectRegistry;

// Entry of every task made through cTask without an entry of its own: finds the
// task's front end in the registry and runs it.
int32_t RunRegisteredTask(int32_t taskId);

class cTask {
public:
    cTask();
    cTask(cOSFactory* factory, int32_t id, OsTaskEntry entry, int32_t argument);
    virtual ~cTask();
    cTask(const cTask&) = delete;
    cTask& operator=(const cTask&) = delete;

    virtual int32_t CreateWithId(int32_t priority, int32_t stackSize, int32_t startFlag);
    virtual int32_t CreateWithFactory(cOSFactory* factory, const char* name, OsTaskEntry entry,
                                      int32_t argument, int32_t priority, int32_t stackSize,
                                      int32_t startFlag);
    virtual int32_t CreateByName(const char* name, OsTaskEntry entry, int32_t argument,
                                 int32_t priority, int32_t stackSize, int32_t startFlag);
    virtual int32_t Start();
    virtual void Exit();
    virtual void Delete();
    virtual int32_t SetPriority(int32_t priority);
    virtual int32_t GetId() const { return taskId_; }
    // Only for a task that has been created.
    virtual const char* GetName() const;
    virtual int32_t Suspend();
    virtual int32_t Sleep(int32_t milliseconds);
    virtual int32_t Resume(int32_t taskId);
    virtual int32_t ReservedOperation(int32_t value);
    virtual int32_t Wake(int32_t value);
    virtual int32_t PollWake();
    virtual void Terminate();
    virtual int32_t GetImpValueA() const;
    virtual int32_t GetImpValueB() const;
    // The task body: Init, a trace line, MainLoop, Exit (Init failing skips MainLoop).
    virtual void Run();
    virtual void Dispatch(int32_t value) { HandleDispatch(value); }
    virtual void HandleDispatch(int32_t /*value*/) {}
    virtual int32_t Init();
    virtual void MainLoop() {}

protected:
    COsObjectRegistry* GetRegistry() const { return registry_; }

private:
    bool EnsureImp();

    int32_t taskId_;
    OsTaskEntry entry_;
    int32_t argument_;
    std::unique_ptr<cTaskImp> imp_;
    cOSFactory* factory_;
    COsObjectRegistry* registry_ = nullptr;
};
