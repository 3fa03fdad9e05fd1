#pragma once
// Where the light-source engine posts its display notices: the mailbox toward
// the notify task ("Acq2NotifyQ"), bit 0 of the notify task's event group
// ("NoifyTaskEvent") that announces it, and the acquisition task's id as the
// requester. Those objects belong to the application, which installs a poster
// over their ids at start-up; tests install a recording one.

#include <cstdint>

struct GramFunctionRequest;

class CAcqNotifyPoster {
public:
    virtual ~CAcqNotifyPoster() = default;
    virtual int32_t RequesterId() = 0;
    // True when the mailbox is empty and the announce bit is clear.
    virtual bool IsFree() = 0;
    // Sends the 48-byte request; 0 on success.
    virtual int32_t Send(const GramFunctionRequest& request) = 0;
    // Raises the announce bit.
    virtual void Announce() = 0;
};

// A poster over the kernel objects whose ids the three functions give, looked
// up in the OS object registry at each use (so it can be installed before the
// objects exist). A missing mailbox counts as free and its send fails.
class CKernelAcqNotifyPoster final : public CAcqNotifyPoster {
public:
    using IdSource = int32_t (*)();

    CKernelAcqNotifyPoster(IdSource queueId, IdSource eventId, IdSource requesterId)
        : queueId_(queueId), eventId_(eventId), requesterId_(requesterId)
    {
    }

    int32_t RequesterId() override { return requesterId_(); }
    bool IsFree() override;
    int32_t Send(const GramFunctionRequest& request) override;
    void Announce() override;

private:
    IdSource queueId_;
    IdSource eventId_;
    IdSource requesterId_;
};

// The installed poster (none at start: the notices are dropped).
void SetAcqNotifyPoster(CAcqNotifyPoster* poster);
CAcqNotifyPoster* GetAcqNotifyPoster();
