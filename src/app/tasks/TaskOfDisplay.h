#pragma once
// The display task "DisplayTask": the only task that draws the screens. It
// runs Display-kind requests of "DispQ", redraws the trace view after
// requests and measurement steps, keeps the menu and one-line help up to
// date, shows the fibre-scope picture, and wakes every 50 ms to run the same
// refresh path when nothing happens.

#include "app/tasks/DisplayTaskScreen.h"
#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>
#include <memory>

// Records user-log trace point (23, value).
void TraceAcquisitionStep(int32_t value);

class cTaskOfDisplay : public cTask {
public:
    static constexpr int32_t kIdleWakeMs = 50;
    static constexpr int32_t kReceiveTimeoutMs = 200;
    static constexpr uint32_t kWaitMask = 0x3048;

    // Base set-up, the container's ResetAllAreas, then the screens.
    int32_t Init() override;
    void MainLoop() override;

    // One turn after a wait that returned `flags` (steps 4 to 9).
    void RunTurn(uint32_t flags);
    // The request handler: acknowledge, refreshes, dispatch, trace view.
    void HandleRequest(GramFunctionRequest& request, int32_t result, bool fromMailbox);
    void RefreshTraceView(const GramFunctionRequest& request);
    void RefreshOneLineHelp();
    static bool IsMeasurementStartRequest(const GramFunctionRequest& request);

    void SetContainer(std::unique_ptr<CGramOfDisplay> container) { container_ = std::move(container); }
    CGramOfDisplay* GetContainer() const { return container_.get(); }
    // The display framework's screen; null restores the base screen.
    void SetScreen(IDisplayTaskScreen* screen) { screen_.store(screen != nullptr ? screen : &baseScreen_); }
    int32_t GetTurnCounter() const { return turn_; }
    bool IsLivePictureShown() const { return livePicture_; }

private:
    IDisplayTaskScreen& Screen() const { return *screen_.load(); }
    void ServeLivePicture(bool frameReady);
    void HandleLocal(int32_t area, uint32_t function);

    std::unique_ptr<CGramOfDisplay> container_;
    IDisplayTaskScreen baseScreen_;
    std::atomic<IDisplayTaskScreen*> screen_{&baseScreen_};
    GramFunctionRequest buffer_{};
    bool livePicture_ = false;
    int32_t turn_ = 0;
    // The one-line help shown after the last pass: state byte and message.
    uint8_t lastHelpActive_ = 0;
    int32_t lastHelpSource_ = 0;
};

cTaskOfDisplay& GetDisplayTask();
