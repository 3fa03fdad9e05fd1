#pragma once
// The fibre-scope task "FiberScopeTask": runs the FiberScope requests of
// "FiberScopeQ" and, while the fibre-scope function is on (status bit 46),
// captures one probe frame after the other for the display task to show.

#include "app/tasks/WorkerProtocol.h"
#include "engine/fiberscope/FiberScopeManager.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

class CFiberScopeFiberScopeGram;

// "FiberScopeTaskEvent": capture the next live frame.
inline constexpr uint32_t kFiberScopeTaskNextFrame = 0x4000;
class CTaskOfFiberScope : public cTask {
public:
    static constexpr uint16_t kCaptureFunction = 13;  // FiberScope area
    static constexpr uint16_t kStopLiveFunction = 9;  // Menu area
    static constexpr int32_t kCaptureFailurePauseMs = 100;

    int32_t Init() override;
    void MainLoop() override;

    // One pass after a wait that returned `flags`: serve the request, then the
    // live frame. Returns the flags kept after the request.
    uint32_t ServeWake(uint32_t flags);
    // Posts {local, this task, set, area, function, value} straight into
    // "Timer2SyncQ" and raises 0x10000 of "SyncTaskEv"; a failed send returns
    // its error and raises nothing.
    int32_t PostMessageToSync(int32_t area, uint32_t function, uint16_t value);
    // 567, 566, 565, 568 for -35, -33, -32, -2; else 0.
    static uint16_t GetCaptureErrorMessage(int32_t result);

    void SetContainer(std::unique_ptr<CGramOfFiberScope> container) { container_ = std::move(container); }
    CGramOfFiberScope* GetContainer() const { return container_.get(); }

protected:
    // The screen steps, replaced in tests.
    virtual void ClearPicturePlane();
    virtual void Compose();

private:
    CFiberScopeFiberScopeGram* ScopeGram() const;
    uint32_t ServeRequest(uint32_t flags);
    void ServeLiveFrame();

    std::unique_ptr<CGramOfFiberScope> container_;
};

CTaskOfFiberScope& GetFiberScopeTask();
