#pragma once
// The print task "PrintTask": takes each request from "PrintQ", acknowledges
// it at once and runs it on the print container; the results of Print
// functions 2, 4 and 5 reach the user as Notify 40 or 42 with a message id.

#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

class CTaskOfPrint : public cTask, public IPrintTask {
public:

    // Builds the print container when none was given.
    int32_t Init() override;
    // Binds itself to the container, then serves "PrintQ".
    void MainLoop() override;

    uint32_t GetRequesterId() const override { return static_cast<uint32_t>(GetId()); }
    int32_t PostToNotify(GramFunctionRequest& request) override;

    // One request taken from "PrintQ": acknowledge, dispatch, report.
    void Serve(GramFunctionRequest& request);
    // The message id of a dispatch result (any unknown result: 758).
    static uint16_t ResultMessage(int32_t result);

    void SetContainer(std::unique_ptr<CGramOfPrint> container) { container_ = std::move(container); }
    CGramOfPrint* GetContainer() const { return container_.get(); }

private:
    std::unique_ptr<CGramOfPrint> container_;
};

// The application's print task, built on first use and kept for the process.
CTaskOfPrint& GetPrintTask();
