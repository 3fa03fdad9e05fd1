/*
 * Runs remote sessions: waits for input, works through the units of each message and sends the
 * reply. Run starts and ends sessions, Step drives the state machine from kIdle through kMessage
 * to kReply or kDone, and StepMessage handles the units under the lock. A unit result of 1 to 99
 * is only posted as an event; other nonzero codes go to HandleError, which cleans up and picks the
 * next state. Setting stop_ makes the nested loops end, and Init has to come first because it
 * supplies the pointers the other methods use.
 */
#include "remote/core/CommMessageExchangeControl.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommIoInterfaceBase.h"
#include "remote/core/CommMutex.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/status/CommTronErrorQueue.h"
#include "remote/core/RemoteCoreObjects.h"

#include <algorithm>

namespace {

constexpr int kExchangeAllowedLeftOut = -2;
constexpr int kExchangeOutputCleared = -6;
constexpr int kExchangeWaitInterrupted = -8;
constexpr int kExchangeQueryDeadlock = 430;
constexpr uint32_t kExchangeIoctlDeviceClear = 108;

bool ExchangeCountsAsEvent(int code)
{
    return code >= 1 && code <= 99;
}

bool ExchangeIsQueryError(int code)
{
    return code >= 400 && code <= 499;
}

std::atomic<RemoteSessionEndHook>& SessionEndHook()
{
    // A local static is built on first use, so a hook can be set even from another file's static
    // initializer. The atomic lets one thread set it while another ends a session.
    static std::atomic<RemoteSessionEndHook> hook{nullptr};
    return hook;
}

} // namespace

void SetRemoteSessionEndHook(RemoteSessionEndHook hook)
{
    // There is one hook for all instances: a new one replaces the old, and null turns it off.
    SessionEndHook().store(hook);
}

using namespace exchange_state;

cQXCommMessageExchangeControl::cQXCommMessageExchangeControl(cQXCmdComponent* mainRoot,
                                                             cQXCmdComponent* commonRoot)
    : parser_(mainRoot, commonRoot)
{
}

int cQXCommMessageExchangeControl::Init(cQXCommTaskEvent* event, cQXCommSyncMsgQueue* context, int32_t mode,
                                        cQXCommStatusReport* status, cQXCommTronErrorQueue* errorQueue,
                                        cQXMutex* lock, cQXCommIoInterfaceBase* interface)
{
    // These pointers are kept and not owned here, so their objects must outlive this one. Status,
    // error queue and interface are used without a null test.
    context_ = context;
    mode_ = mode;
    status_ = status;
    errorQueue_ = errorQueue;
    lock_ = lock;
    interface_ = interface;
    // The parts are wired to each other by address, so this object must not move after Init.
    input_.Init(&io_);
    output_.Init(&io_, status);
    io_.Init(event, context, &input_, &output_, interface);
    parser_.Init(&input_);
    execute_.Init(context, &parser_);
    format_.Init(context, &output_, &communicate_);
    PublishObjects();
    status_->AttachReplyPath(&format_, &io_);
    return 0;
}

void cQXCommMessageExchangeControl::PublishObjects()
{
    RegisterRemoteCoreObjects(&execute_, &format_, &parser_, errorQueue_, status_, &communicate_);
}

int cQXCommMessageExchangeControl::Reset()
{
    input_.Reset();
    output_.Reset();
    errorQueue_->Reset();
    return io_.Start();
}

int cQXCommMessageExchangeControl::Run(bool repeat)
{
    for (;;) {
        stop_ = false;
        // A failed start ends Run with its code, even when repeat is set.
        if (const int result = Reset(); result != 0) {
            return result;
        }
        while (!stop_) {
            Step();
        }
        EndSession();
        io_.Stop();
        if (!repeat) {
            return 0;
        }
    }
}

void cQXCommMessageExchangeControl::EndSession()
{
    status_->EndSession();
    // Assigned in place, because format_ was given the address of communicate_ in Init. The next
    // client thus starts with default settings.
    communicate_ = cQXCommCommunicateInformation{};
    errorQueue_->SetReportEvents(true);
    errorQueue_->SetMessageText(true);
    errorQueue_->SetThirdFlag(true);
    // Loaded once, so the test and the call use the same hook even if it is replaced in between.
    if (const RemoteSessionEndHook hook = SessionEndHook().load()) {
        hook();
    }
}

int cQXCommMessageExchangeControl::Step()
{
    state_ = kIdle;
    queryErrorPending_ = false;
    // Reset only here: if more input is waiting at a message end, the next message runs within the
    // same Step and shares the unit limit.
    unitCount_ = 0;
    do {
        switch (state_) {
        case kIdle:
            StepIdle();
            if (state_ == kIdle) {
                return 0;
            }
            break;
        case kMessage:
            StepMessage();
            break;
        case kReply:
            if (const int result = output_.SendReply(); result == 0) {
                state_ = kDone;
            } else {
                HandleError(result);
            }
            break;
        case kDone:
            io_.Release();
            state_ = kIdle;
            return 0;
        default:
            // Query states only stand inside a message; AfterUnit replaces them.
            state_ = kDone;
            break;
        }
    } while (state_ != kIdle && !stop_);
    return 0;
}

void cQXCommMessageExchangeControl::StepIdle()
{
    unit_.Clear();
    if (input_.IsEmpty() != 0) {
        if (const int result = io_.WaitAndDispatch(); result != 0) {
            HandleError(result);
        }
    }
    // An error during the wait may have left another state. Without input it goes back to kIdle,
    // so Step returns and Run calls it again.
    if (stop_ || input_.IsEmpty() != 0) {
        if (!stop_) {
            state_ = kIdle;
        }
        return;
    }
    state_ = kMessage;
}

void cQXCommMessageExchangeControl::StepMessage()
{
    parser_.StartMessage();
    format_.StartResponse();
    {
        // Held for all units of the message and the overlap waits between them, but released
        // before the wait for operations below.
        CommLock hold(lock_);
        do {
            // Nothing more of a message runs once its client has gone.
            if (io_.ConnectionEnded()) {
                HandleError(kIoInterfaceCleared);
                break;
            }
            const int result = unitCount_ < kUnitLimit ? RunUnit() : DropUnit();
            // Stops one above the limit, so the count equals kUnitLimit for just one unit and
            // DropUnit posts its error once.
            unitCount_ = std::min(unitCount_ + 1, kUnitLimit + 1);
            if (result != 0) {
                HandleError(result);
            }
            unit_.Clear();
            if (stop_) {
                break;
            }
            if (const int result = status_->WaitOverlap(); result != 0) {
                HandleError(result);
            }
        } while (!stop_ && parser_.AtUnitEnd() && !parser_.AtMessageEnd());
    }
    if (stop_) {
        return;
    }
    if (const int result = status_->WaitOperations(kUnitQueryBit); result != 0) {
        HandleError(result);
    }
    // kDone here means that the message ended with no reply to send.
    if (state_ == kDone && !stop_) {
        io_.EndWithoutReply();
    }
}

int cQXCommMessageExchangeControl::RunUnit()
{
    int result = ReportEvent(parser_.ParseUnit(unit_));
    if (result != 0) {
        return result;
    }
    if (unit_.IsQuery()) {
        // After such a query error the remaining queries of the message are not executed, while
        // commands still are. AfterUnit clears the flag at the message end.
        if (queryErrorPending_) {
            return AfterUnit();
        }
        // The state outlasts later commands of the same message, so a query followed by a command
        // still leads to a reply at the end.
        state_ = kQueryRun;
    }
    result = status_->WaitOperations(unit_.kind);
    if (result == 0) {
        result = ReportEvent(ExecuteUnit(unit_));
    }
    return result == 0 ? AfterUnit() : result;
}

int cQXCommMessageExchangeControl::DropUnit()
{
    if (unitCount_ == kUnitLimit) {
        errorQueue_->Post(remote_error::kTooMuchData, nullptr);
    }
    // Parsed to find its end (blocks and strings included), never executed;
    // only the interface's own signals count.
    if (const int result = parser_.ParseUnit(unit_); result < 0) {
        return result;
    }
    if (const int result = parser_.SkipUnit(); result < 0) {
        return result;
    }
    return AfterUnit();
}

int cQXCommMessageExchangeControl::ExecuteUnit(ParsedUnit& unit)
{
    // Registered again before each unit, so that the registered objects are this instance's when
    // the unit runs.
    PublishObjects();
    int result = 0;
    switch (unit.kind) {
    case kUnitCommand:
    case kUnitCommonCommand:
        result = execute_.Execute(unit);
        break;
    case kUnitQuery:
        result = format_.QueryWithHeader(unit);
        break;
    case kUnitCommonQuery:
        result = format_.QueryNoHeader(unit);
        break;
    case kUnitBranchQuery:
        result = format_.BranchQuery(unit);
        break;
    default:
        result = parser_.FinishUnit();
        break;
    }
    return result == kExchangeAllowedLeftOut ? remote_error::kUndefinedHeader : result;
}

// Inside a message this only checks that the unit was read to its end; left-over parameters give
// kParameterNotAllowed. At the message end it picks the next state by whether more input is
// waiting.
int cQXCommMessageExchangeControl::AfterUnit()
{
    if (!parser_.AtMessageEnd()) {
        return parser_.AtUnitEnd() ? 0 : remote_error::kParameterNotAllowed;
    }
    int result = 0;
    const bool inputWaiting = input_.IsEmpty() == 0;
    switch (state_) {
    case kMessage:
    case kReply:
    case kAfterDeadlock:
        state_ = inputWaiting ? kMessage : kDone;
        break;
    case kQueryRun:
    case kQueryRunToo:
        if (inputWaiting) {
            // New input arrived before the reply was sent. HandleError then drops the reply, sets
            // kMessage and calls AfterUnit again, which now takes the first case and goes on with
            // the waiting message.
            result = kIoQueryInterrupted;
        } else {
            state_ = kReply;
        }
        break;
    default:
        break;
    }
    queryErrorPending_ = false;
    return result;
}

int cQXCommMessageExchangeControl::ReportEvent(int code)
{
    if (ExchangeCountsAsEvent(code)) {
        Post(code, true);
        return 0;
    }
    return code;
}

void cQXCommMessageExchangeControl::Post(int code, bool withHeader)
{
    const bool header = withHeader && unit_.headerLength > 0;
    errorQueue_->Post(code, header ? unit_.header.data() : nullptr);
}

// Both are needed: one empties the output, the other makes the formatter begin a new response.
void cQXCommMessageExchangeControl::DropPendingReply()
{
    output_.Reset();
    format_.StartResponse();
}

int cQXCommMessageExchangeControl::HandleError(int code)
{
    // Cleaning up can itself fail: a nonzero code from SkipUnit or AfterUnit replaces the current
    // one and is handled in another round.
    for (;;) {
        if (code == -1001 || code == -1002 || code == remote_error::kKernelWaitFailed) {
            code = remote_error::kCommunicationFault;
        }
        // Clears end the exchange without an entry in the error queue. Only kIoInterfaceCleared
        // also ends the session; after the others Run goes on with the next Step.
        if (code == kIoInterfaceCleared || code == kExchangeOutputCleared || code == kIoDeviceClear) {
            input_.Reset();
            output_.Reset();
            status_->CancelOpc();
            status_->CancelOpcQuery();
            if (code == kIoInterfaceCleared) {
                stop_ = true;
            } else if (code == kIoDeviceClear) {
                interface_->Ioctl(kExchangeIoctlDeviceClear, nullptr);
            }
            state_ = kDone;
            return 0;
        }
        bool skipUnit = true;
        // Interrupted waits are not posted, but their unit is still skipped.
        if (code != kStatusWaitInterrupted && code != kExchangeWaitInterrupted) {
            bool withHeader = true;
            if (ExchangeIsQueryError(code)) {
                status_->CancelOpcQuery();
                switch (code) {
                case kIoQueryInterrupted:
                    state_ = kMessage;
                    withHeader = false;
                    break;
                case kIoQueryUnterminated:
                    state_ = kDone;
                    break;
                case kExchangeQueryDeadlock:
                    // Leaving kQueryRun means no reply is sent for this message.
                    // kQueryAfterIndefinite below keeps the state, so output from an earlier query
                    // can still go out.
                    state_ = kAfterDeadlock;
                    queryErrorPending_ = true;
                    withHeader = false;
                    break;
                case remote_error::kQueryAfterIndefinite:
                    queryErrorPending_ = true;
                    break;
                default:
                    break;
                }
                if (code == kIoQueryInterrupted || code == kIoQueryUnterminated || code == kExchangeQueryDeadlock) {
                    DropPendingReply();
                }
            }
            if (code != 0) {
                Post(code, withHeader);
            }
            // Code 108 skips the rest of the unit, while 50 or 430 does not.
            skipUnit = !(code >= 0 && code <= 99) && !ExchangeIsQueryError(code);
        }
        // A query error that a guard raised while the header was matched
        // leaves the unit's parameters unread: they go with the refused unit
        // instead of counting as parameters not allowed.
        const bool refusedUnread = ExchangeIsQueryError(code) && !parser_.AtUnitEnd();
        if (skipUnit || refusedUnread) {
            if (const int result = parser_.SkipUnit(); result != 0) {
                code = result;
                continue;
            }
        }
        if (skipUnit) {
            // The failed query has produced no output, so the message goes back to kMessage and
            // can end without a reply. If an earlier query already left output, kQueryRun stays
            // and that reply is still due.
            if (output_.IsEmpty() && state_ == kQueryRun) {
                DropPendingReply();
                state_ = kMessage;
            }
        }
        if (const int result = AfterUnit(); result != 0) {
            code = result;
            continue;
        }
        return 0;
    }
}
