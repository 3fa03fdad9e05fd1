#pragma once
// The kind containers, one per task that executes requests. Each constructor
// fills the area slots from the container's slot-fill table with the grams
// registered for those areas and kinds (GramKindRegistry.h), so every gram
// library must have registered its kinds before the containers are built.

#include "params/AcquisitionRecord.h"
#include "params/Gram.h"
#include "params/SequenceRequestFlags.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class CPowerMeterController;
class CPowerMeterDevice;

// The synchronisation task's container: the master copy of every setting.
// The synchronisation task, the menu task's thread and the thread running
// remote commands all dispatch on it while other containers copy from it, so
// one recursive mutex guards its dispatches and every block copy to or from
// it. A handler running under it must not wait for another thread.
class CGramOfSync : public CGram {
public:
    CGramOfSync();

private:
    std::recursive_mutex mutex_;
};

// Factory defaults; no task dispatches on it.
class CGramOfRom : public CGram {
public:
    CGramOfRom();
};

// The sequence task's container. Its kind context is the sequence request
// block, built last by the constructor through the installed factory and
// destroyed before the area grams.
class CGramOfSeq : public CGram {
public:
    CGramOfSeq();
    ~CGramOfSeq() override;

    // Raises request 2 (the gram sequence) in all five tables, then
    // dispatches as every container does.
    int32_t Dispatch(GramFunctionRequest* request) override;
    // Null when no factory was installed.
    ISequenceRequestFlags* GetSequenceRequestBlock() const { return block_.get(); }

private:
    std::unique_ptr<ISequenceRequestFlags> block_;
};

class CGramOfFile : public CGram {
public:
    CGramOfFile();
};

// Besides its kind context it keeps the acquisition record, bound to the
// kind context when built and to the trace in use and its objects whenever
// the application objects are bound.
struct AcqEngineFactory;

class CGramOfAcq : public CGram {
public:
    // Attaches to the acquisition engine when its factory is installed.
    CGramOfAcq();
    ~CGramOfAcq() override;
    CGramOfAcq(const CGramOfAcq&) = delete;
    CGramOfAcq& operator=(const CGramOfAcq&) = delete;

    void BindApplicationObjects(COtdrFactory* factory) override;
    // Hands the record the trace in use, the auto-search engine, the
    // auto-search adapter and viewer in use, the unit capability object and
    // the first normal trace manager, as the container now selects them.
    void BindMeasurementObjects();
    const CAcquisitionRecord& GetAcquisitionRecord() const { return record_; }

private:
    CAcquisitionRecord record_;
    const AcqEngineFactory* engine_ = nullptr;
};

class CGramOfAnalysis : public CGram {
public:
    CGramOfAnalysis();

private:
    // The display task writes the current event into it (Notify function 5).
    std::recursive_mutex mutex_;
};

class CDisplayManager;
class CGramOfDisplay;

// What a display gram keeps of the display context: the display manager.
class IDisplayContextHolder {
public:
    virtual ~IDisplayContextHolder() = default;
    virtual void SetDisplayContext(CDisplayManager* manager) = 0;
    virtual CDisplayManager* GetDisplayContext() const = 0;
};

// The screen layer as the display-kind container reaches it; installed by the
// display grams' library (the screens live above this library).
class IDisplayKindScreens {
public:
    virtual ~IDisplayKindScreens() = default;
    // The one display manager.
    virtual CDisplayManager* GetManager() = 0;
    // Builds and initialises every root screen with the container's settings.
    virtual void InitialiseScreens(CGramOfDisplay& container, CDisplayManager* manager) = 0;
    virtual int32_t StepBackView(CDisplayManager* manager) = 0;
};
void SetDisplayKindScreens(IDisplayKindScreens* screens);

// The display task's container. Its kind context is the display manager,
// bound by ResetAllAreas and never changed afterwards.
class CGramOfDisplay : public CGram {
public:
    CGramOfDisplay();

    // Binds the display context and builds the screens; the area blocks are
    // not reset. Without installed screens it does nothing.
    void ResetAllAreas() override;
    // Stores the manager as kind context and hands it to every display gram.
    void BindDisplayContext(CDisplayManager* manager);
    CDisplayManager* GetDisplayContext() const { return static_cast<CDisplayManager*>(GetKindContext()); }
    // One view back on the bound context: 1 when something changed, else 0.
    int32_t StepBackView();
};

// The menu task's container. It has no context object: its kind context
// holds the marker -1. The start-request flag is written by the menu task
// only (the start/stop key sets it, the menu grams clear it) and read by its
// key filter.
class CGramOfMenu : public CGram {
public:
    CGramOfMenu();

    int32_t GetStartRequestPending() const { return startRequestPending_.load(); }
    void SetStartRequestPending(int32_t pending) { startRequestPending_.store(pending); }

private:
    std::atomic<int32_t> startRequestPending_{0};
};

// The menu kind's kind-context marker.
inline void* const kMenuKindNoContext = reinterpret_cast<void*>(static_cast<intptr_t>(-1));

// What the print grams use of the print task (grams sit below the tasks).
class IPrintTask {
public:
    virtual ~IPrintTask() = default;
    // The task id the print task's requests carry as requester.
    virtual uint32_t GetRequesterId() const = 0;
    // Posts the request to "Print2NotifyQ" (bit 0x100 of "NoifyTaskEvent",
    // 300 ms): the kernel's result.
    virtual int32_t PostToNotify(GramFunctionRequest& request) = 0;
};

// The print task's container. Its kind context is the print task, bound when
// the task's loop starts; empty before.
class CGramOfPrint : public CGram {
public:
    CGramOfPrint();

    void BindPrintTask(IPrintTask* task) { SetKindContext(task); }
    IPrintTask* GetPrintTask() const { return static_cast<IPrintTask*>(GetKindContext()); }
};

class CGramOfFilePrint : public CGram {
public:
    CGramOfFilePrint();
};

// The fibre-scope task's container. The menu task's launcher also sets its
// FiberScope function 1 directly, so a recursive mutex guards its dispatches.
class CGramOfFiberScope : public CGram {
public:
    CGramOfFiberScope();

private:
    std::recursive_mutex mutex_;
};

class CGramOfPowerMeterManager : public CGram {
public:
    CGramOfPowerMeterManager();
};

// The optical power meter task's container. Its kind context is the power
// meter's controller, built with the power-meter device over the process's
// detector table; both live as long as the container.
class CGramOfOpticalPowerMeterAcq : public CGram {
public:
    CGramOfOpticalPowerMeterAcq();
    ~CGramOfOpticalPowerMeterAcq() override;
    CGramOfOpticalPowerMeterAcq(const CGramOfOpticalPowerMeterAcq&) = delete;
    CGramOfOpticalPowerMeterAcq& operator=(const CGramOfOpticalPowerMeterAcq&) = delete;

    // The controller of a gram's owner, or null when the owner is no such container.
    static CPowerMeterController* ControllerOf(CGram* owner);
    CPowerMeterController& GetController() const { return *controller_; }
    CPowerMeterDevice& GetDevice() const { return *device_; }

private:
    std::unique_ptr<CPowerMeterDevice> device_;
    std::unique_ptr<CPowerMeterController> controller_;
};

class CGramOfUpnp : public CGram {
public:
    CGramOfUpnp();
};
