#pragma once
// The power-meter-manager task "PowerMeterManagerTask": runs the requests of
// "PowerMeterManagerQ" on its container and turns the results into
// notifications for the user (through "PowerMeterManager2NotifyQ").

#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

class CTaskOfPowerMeterManager : public cTask {
public:
    int32_t Init() override;
    void MainLoop() override;

    // One request taken from the mailbox: acknowledge (before the work when
    // origin bit 0 is clear, else after it), dispatch, report.
    void Serve(GramFunctionRequest& request);
    // The notifications of a dispatch result, in order.
    void Report(int32_t result);

    void SetContainer(std::unique_ptr<CGramOfPowerMeterManager> container)
    {
        container_ = std::move(container);
    }
    CGramOfPowerMeterManager* GetContainer() const { return container_.get(); }

protected:
    // The power-meter module's status word, reported with PowerMeter function
    // 31. The power-meter data keeps no such word yet: 0.
    virtual uint16_t ReadModuleStatusWord() const { return 0; }

private:
    void Notify(int32_t area, uint32_t function, uint16_t value = 0);

    std::unique_ptr<CGramOfPowerMeterManager> container_;
};

CTaskOfPowerMeterManager& GetPowerMeterManagerTask();
