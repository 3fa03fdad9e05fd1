#pragma once
// The file-print task "FilePrintTask": prints files chosen in the file dialog.
// It takes each request from "FilePrintQ", runs it on the file-print container
// and answers the synchronisation task directly through "FilePrint2SyncQ"
// (request bit 0x200 of "SyncTaskEv"), the empty answer included.

#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

class CTaskOfFilePrint : public cTask {
public:
    static constexpr int32_t kReplyControlResult = 5;
    static constexpr int32_t kSyncRetryMs = 50;

    int32_t Init() override;
    void MainLoop() override;

    // One request taken from "FilePrintQ".
    void Serve(GramFunctionRequest& request);
    // The answer to a request with its dispatch result: Notify 33 for result
    // 5, Menu 2 with the message for any other failure, File 4 after Print 3
    // or Notify 40, Print 2 after Notify 22, else an empty record.
    static GramFunctionRequest BuildReply(const GramFunctionRequest& request, int32_t result);
    // Completes the reply (origin 0, set, requester "AcqTask") and posts it.
    int32_t PostToSync(GramFunctionRequest& reply);

    void SetContainer(std::unique_ptr<CGramOfFilePrint> container) { container_ = std::move(container); }
    CGramOfFilePrint* GetContainer() const { return container_.get(); }

private:
    std::unique_ptr<CGramOfFilePrint> container_;
};

CTaskOfFilePrint& GetFilePrintTask();
