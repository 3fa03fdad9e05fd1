/*
 * Implements a task front end that forwards its operations to an implementation object obtained
 * from a factory. That object is made by the first create call, and until then most operations
 * return an error code or 0, or do nothing. Creation by name stores the id that registration and
 * lookup later rely on. Once the task runs, Run drives the overridable Init and MainLoop and
 * finishes with Exit.
 */
#include "platform/kernel/Task.h"

#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsImplementations.h"
#include "platform/kernel/OsObjectRegistry.h"

#include <cstdio>

// The id stays -1 until a create call by name stores the kernel's id.
cTask::cTask() : cTask(GetOsFactory(), -1, RunRegisteredTask, 0) {}

cTask::cTask(cOSFactory* factory, int32_t id, OsTaskEntry entry, int32_t argument)
    : taskId_(id), entry_(entry), argument_(argument), factory_(factory)
{
}

// Defined here because the unique_ptr member needs the complete cTaskImp to delete it, and the
// header only declares that class.
cTask::~cTask() = default;

// An implementation already held is kept, so repeated create calls reuse it. False means there is
// no factory or it returned null.
bool cTask::EnsureImp()
{
    if (!imp_ && factory_ != nullptr) {
        imp_.reset(factory_->NewTaskImp());
    }
    return imp_ != nullptr;
}

int32_t cTask::CreateWithId(int32_t priority, int32_t stackSize, int32_t startFlag)
{
    if (!EnsureImp()) {
        return kOsErrNoFreeTask;
    }
    return imp_->CreateWithId(taskId_, entry_, argument_, priority, stackSize, startFlag);
}

int32_t cTask::CreateWithFactory(cOSFactory* factory, const char* name, OsTaskEntry entry,
                                 int32_t argument, int32_t priority, int32_t stackSize,
                                 int32_t startFlag)
{
    factory_ = factory;
    entry_ = entry;
    argument_ = argument;
    // Unlike EnsureImp, this replaces and destroys an implementation left from an earlier
    // creation. If none can be made, taskId_ keeps its old value.
    imp_.reset(factory_ != nullptr ? factory_->NewTaskImp() : nullptr);
    if (!imp_) {
        return kOsErrNoFreeTask;
    }
    taskId_ = imp_->CreateByName(name, entry_, argument_, priority, stackSize, startFlag);
    return taskId_;
}

int32_t cTask::CreateByName(const char* name, OsTaskEntry entry, int32_t argument,
                            int32_t priority, int32_t stackSize, int32_t startFlag)
{
    if (!EnsureImp()) {
        return kOsErrNoFreeTask;
    }
    entry_ = entry != nullptr ? entry : RunRegisteredTask;
    argument_ = argument;
    // A negative result is stored as well, so after a failed creation GetId returns the error
    // code, which the registry refuses as out of range.
    taskId_ = imp_->CreateByName(name, entry_, argument_, priority, stackSize, startFlag);
    return taskId_;
}

int32_t cTask::Start()
{
    return imp_ ? imp_->Start() : kOsErrNoFreeTask;
}

void cTask::Exit()
{
    if (imp_) {
        imp_->Exit();
    }
}

void cTask::Delete()
{
    if (imp_) {
        imp_->Delete();
    }
}

int32_t cTask::SetPriority(int32_t priority)
{
    return imp_ ? imp_->SetPriority(priority) : kOsErrNoFreeTask;
}

const char* cTask::GetName() const
{
    return imp_->GetName();
}

int32_t cTask::Suspend()
{
    return imp_ ? imp_->Suspend() : kOsErrNoFreeTask;
}

int32_t cTask::Sleep(int32_t milliseconds)
{
    return imp_ ? imp_->Sleep(milliseconds) : kOsErrNoFreeTask;
}

int32_t cTask::Resume(int32_t taskId)
{
    return imp_ ? imp_->Resume(taskId) : kOsErrNoFreeTask;
}

int32_t cTask::ReservedOperation(int32_t value)
{
    return imp_ ? imp_->ReservedOperation(value) : kOsErrNoFreeTask;
}

int32_t cTask::Wake(int32_t /*value*/)
{
    return imp_ ? imp_->Wake() : kOsErrNoFreeTask;
}

int32_t cTask::PollWake()
{
    return imp_ ? imp_->PollWake() : 0;
}

void cTask::Terminate()
{
    if (imp_) {
        imp_->Terminate();
    }
}

int32_t cTask::GetImpValueA() const
{
    return imp_ ? imp_->GetValueA() : 0;
}

int32_t cTask::GetImpValueB() const
{
    return imp_ ? imp_->GetValueB() : 0;
}

// An override that uses GetRegistry must call this version or the pointer stays null. Any result
// other than 0 makes Run skip MainLoop.
int32_t cTask::Init()
{
    registry_ = GetOsObjectRegistry();
    return 0;
}

void cTask::Run()
{
    if (Init() == 0) {
        char line[260];
        // A longer line is cut to 259 characters plus the terminator.
        std::snprintf(line, sizeof line, "%d: %s\n", GetId(), imp_ ? imp_->GetName() : "");
        // The line is data, never a format: a task name may hold '%'.
        OsTracePrintf("%s", line);
        MainLoop();
    }
    // Reached on both paths, so a task whose Init fails still exits through its implementation.
    Exit();
}
