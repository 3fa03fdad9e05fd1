#pragma once
// The UPnP task "UpnpTask": runs the requests of "UpnpQ" on the UPnP container
// and, when no request came for a minute while UPnP is enabled (Network
// function 47), announces the instrument again.

#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CTaskOfUpnp : public cTask {
public:
    static constexpr int32_t kAnnouncePeriodMs = 60000;

    int32_t Init() override;
    void MainLoop() override;

    // One wait's outcome: the request bit came (serve "UpnpQ") or the period
    // passed (re-announce when enabled).
    void ServeRequest();
    void ServeQuietPeriod();

    // Tests shorten the period.
    void SetAnnouncePeriod(int32_t milliseconds) { periodMs_.store(milliseconds); }

    void SetContainer(std::unique_ptr<CGramOfUpnp> container) { container_ = std::move(container); }
    CGramOfUpnp* GetContainer() const { return container_.get(); }

private:
    std::unique_ptr<CGramOfUpnp> container_;
    std::atomic<int32_t> periodMs_{kAnnouncePeriodMs};
};

CTaskOfUpnp& GetUpnpTask();
