#pragma once
// The sequence task "SeqTask": runs every request that the synchronisation
// task has executed once more on the sequence-kind container (whose grams
// raise sequence requests), lets the sequence machine run the one sequence
// that is due, reports the end of a remote request and echoes chosen requests
// to the menu task through "MenuSyncWaitQ".

#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

// Bit 30 of the origin word: a remote-control request.
constexpr bool IsRemoteRequest(const GramFunctionRequest& request)
{
    return (request.origin & kOriginRemote) != 0;
}

// True when the menu task must see the request after the sequence step; an
// acquisition start during the warm-up is rewritten to Acquisition 60.
bool NeedsMenuEcho(GramFunctionRequest& request);

class CTaskOfSeq : public cTask {
public:
    static constexpr uint32_t kRefusedStartResult = 521;

    // Builds the sequence container when none was given and initialises its
    // sequences.
    int32_t Init() override;
    void MainLoop() override;

    // Steps 2 to 8 for the request taken from "SeqQ".
    void Sequence(GramFunctionRequest& request);
    // Sets bit 0 of the origin word: the workers answer after the work.
    static void MarkOrigin(GramFunctionRequest& request) { request.origin |= 0x1u; }
    int32_t SendToMenuSyncWait(const GramFunctionRequest& request);

    void SetContainer(std::unique_ptr<CGramOfSeq> container) { container_ = std::move(container); }
    CGramOfSeq* GetContainer() const { return container_.get(); }
    // The container, built now when none was given.
    CGramOfSeq& EnsureContainer();

private:
    std::unique_ptr<CGramOfSeq> container_;
    GramFunctionRequest buffer_{}; // kept between wake-ups
};

CTaskOfSeq& GetSeqTask();
