#pragma once
// A sequence: one unit of work of the sequence task. It forwards a request
// (the one received or one it builds) to a fixed list of worker mailboxes in
// turn, waiting after each post until that worker has taken or finished it,
// and may run another sequence before and after its own posts.

#include "app/startup/KernelObjectTable.h"
#include "params/GramFunctionRequest.h"

#include <array>
#include <cstdint>
#include <initializer_list>

class CGram;
class CInstrumentStatus;
class SequenceRequestBlock;

class ISequence {
public:
    virtual ~ISequence() = default;
    virtual bool Init() = 0;
    virtual bool Run(const GramFunctionRequest& request) = 0;
};

class CSequence : public ISequence {
public:
    static constexpr int32_t kMaxTargets = 9;
    // How long a post waits for the worker's done bit before it gives up.
    static constexpr int32_t kDefaultTaskDoneTimeoutMs = 10 * 60 * 1000;
    // The pause between two tries of a post into a full mailbox.
    static constexpr int32_t kPostRetryMs = 50;

    explicit CSequence(SequenceRequestBlock* block) : block_(block) {}
    CSequence(const CSequence&) = delete;
    CSequence& operator=(const CSequence&) = delete;

    // Fills the targets from the mailbox ids in force; the base has none.
    bool Init() override;
    // Pre-sequence (a false result ends the run before any post), the task
    // request to every target in turn, then the post-sequence, whose result
    // is returned.
    bool Run(const GramFunctionRequest& request) override;
    virtual CSequence* GetPreSequence();
    virtual CSequence* GetPostSequence();
    // Run the chosen sequence with the request; true when there is none.
    virtual bool RunPreSequence(const GramFunctionRequest& request);
    virtual bool RunPostSequence(const GramFunctionRequest& request);
    virtual void SetTargetCount(int32_t count);
    virtual int32_t GetTargetCount() const;
    // Mailbox id of target i; 0 outside the targets.
    virtual int32_t GetTarget(int32_t index) const;
    // The base builders copy the request.
    virtual void BuildPreRequest(GramFunctionRequest& out, const GramFunctionRequest& in);
    virtual void BuildPostRequest(GramFunctionRequest& out, const GramFunctionRequest& in);
    virtual void BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in);

    SequenceRequestBlock* GetRequestBlock() const { return block_; }
    // Marks the record as a set from the sequence task, clears a stale done
    // bit, posts it (raising the wake bit when the mailbox has a wake event)
    // and waits for the worker's done bit when the mailbox has a done event.
    // A wait that runs out writes a trace line naming the mailbox and goes on.
    void SendToTask(int32_t mailboxId, GramFunctionRequest& task);
    // Waits for bit 0x1 of the event, then clears it. -1 returns 0 at once;
    // otherwise the kernel wait's result (0, or -306 when the time-out ran out).
    int32_t WaitTaskDone(int32_t eventId);
    static int32_t FindDoneEvent(int32_t mailboxId);
    static int32_t FindWakeEvent(int32_t mailboxId);

    static void SetTaskDoneTimeout(int32_t milliseconds);
    static int32_t GetTaskDoneTimeout();

protected:
    // Target count and targets from the id words of the mailboxes.
    void SetTargets(std::initializer_list<AppQueue> mailboxes);
    // A copy of the request posted to one mailbox.
    void SendToQueue(AppQueue mailbox, const GramFunctionRequest& request);

    void ClearRequest(int32_t index, int32_t table);
    bool IsRequestRaised(int32_t table, int32_t index) const;
    // The block's sequence of that number, or null.
    CSequence* GetSequence(int32_t number) const;
    // The sequence container whose areas the choosers read.
    CGram* GetContainer() const;
    // The instrument function (Menu function 21); 0 without a Menu gram.
    uint16_t GetMenuFunction() const;
    static CInstrumentStatus& Status();

    // A zero-filled request from origin 1 to an area function; set makes it
    // a set request.
    static GramFunctionRequest NewRequest(int32_t area, uint32_t function, bool set = false);
    // The request with area and function written over it.
    static GramFunctionRequest CopyAs(const GramFunctionRequest& in, int32_t area,
                                      uint32_t function);
    static bool IsRequest(const GramFunctionRequest& request, int32_t area, uint16_t function);
    // Menu function 21 or the return to the top menu (Menu function 9): the
    // requests that change the instrument function.
    static bool ChangesInstrumentFunction(const GramFunctionRequest& request);

private:
    SequenceRequestBlock* block_;
    int32_t targetCount_ = 0;
    std::array<int32_t, kMaxTargets> targets_{};
};

// Origin words of the requests a sequence builds.
inline constexpr uint32_t kOriginAnswerAfterWork = 0x1; // bit 0: done only after executing
inline constexpr uint32_t kOriginSequenceBuilt = 0x1;   // origin of a request built here

// The instrument functions (Menu function 21) the sequences test.
inline constexpr uint16_t kInstrumentFunctionMultiFiber = 7;
