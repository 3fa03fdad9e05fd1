/*
 * Keeps one set of engine objects behind an atomic pointer and points it at the container attached
 * last. Installing stores the unit and registers the attach and detach functions. Attaching builds
 * the set if there is none, then binds the buffer and the context to the container; detaching
 * undoes that binding. Both run under one mutex, while the getters just load the pointer.
 */
#include "engine/acquisition/AcqEngineObjects.h"

#include "engine/acquisition/AcqContext.h"
#include "params/AcqEngineFactory.h"
#include "params/GramContainers.h"
#include "platform/status/InstrumentStatus.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {

struct AcqEngineObjects {
    CAcqController controller;
    // On the heap of its own: its allocation is zeroed memory.
    std::unique_ptr<CAcqDataBuffer> buffer = std::make_unique<CAcqDataBuffer>();
    CAcqContext context;
};

// Read when the engine is built; installing another unit after that does not reach the existing
// objects.
std::atomic<const COtdrUnitSpec*> acqEngineUnit{nullptr};
// Set once and not cleared, so pointers handed out by the getters stay valid.
std::atomic<AcqEngineObjects*> acqEngineObjects{nullptr};
std::mutex acqEngineMutex;

// Controller, context, then the data buffer (which must exist before the
// context is handed it), wired once.
AcqEngineObjects& BuildAcqEngineObjects()
{
    // The caller holds acqEngineMutex; without it two threads could both find null here and build
    // two engines.
    if (AcqEngineObjects* built = acqEngineObjects.load()) {
        return *built;
    }
    const COtdrUnitSpec* unit = acqEngineUnit.load();
    auto* objects = new AcqEngineObjects;
    objects->controller.Reset();
    objects->controller.IdleHardware();
    objects->controller.SetUnitSpec(unit);
    CAcqContext& context = objects->context;
    context.SetUp();
    context.SetController(&objects->controller);
    context.SetUnitSpec(unit);
    context.SetDataBufferManager(objects->buffer.get());
    GetInstrumentStatus().SetConfigCode(context.ReadHardwareVersion());
    objects->buffer->SetContext(&context);
    // Stored last, so a getter running without the lock sees either null or a fully wired engine.
    acqEngineObjects.store(objects);
    return *objects;
}

// Binding replaces that of an earlier container without any detach. The returned pointer is the
// CAcqContext.
void* AttachAcqEngine(CGramOfAcq& container)
{
    std::lock_guard lock(acqEngineMutex);
    AcqEngineObjects& objects = BuildAcqEngineObjects();
    objects.buffer->BindObjects(&container.GetAcquisitionRecord());
    objects.context.SetAcquisitionContainer(&container);
    return &objects.context;
}

void DetachAcqEngine(CGramOfAcq& container)
{
    std::lock_guard lock(acqEngineMutex);
    AcqEngineObjects* objects = acqEngineObjects.load();
    // Only the container now bound may unbind. If A attaches, then B, a later detach of A changes
    // nothing and B stays connected.
    if (objects != nullptr && objects->context.GetAcquisitionContainer() == &container) {
        objects->context.SetAcquisitionContainer(nullptr);
        objects->buffer->BindObjects(nullptr);
    }
}

constexpr AcqEngineFactory kAcqEngineFactory{&AttachAcqEngine, &DetachAcqEngine};

} // namespace

void InstallAcqEngineFactory(const COtdrUnitSpec* unit)
{
    acqEngineUnit.store(unit);
    SetAcqEngineFactory(&kAcqEngineFactory);
}

void RemoveAcqEngineFactory() { SetAcqEngineFactory(nullptr); }

CAcqContext* GetAcqEngineContext()
{
    AcqEngineObjects* objects = acqEngineObjects.load();
    return objects != nullptr ? &objects->context : nullptr;
}

CAcqController* GetAcqEngineController()
{
    AcqEngineObjects* objects = acqEngineObjects.load();
    return objects != nullptr ? &objects->controller : nullptr;
}

CAcqDataBuffer* GetAcqEngineDataBuffer()
{
    AcqEngineObjects* objects = acqEngineObjects.load();
    return objects != nullptr ? objects->buffer.get() : nullptr;
}
