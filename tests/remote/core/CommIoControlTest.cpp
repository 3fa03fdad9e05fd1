/*
 * Checks how the I/O control turns event flags into results, buffered input and instrument
 * requests. A test sets flags or raises interface events, lets the control wait or dispatch, and
 * then looks at the returned number, the characters in the input buffer, the bytes written or the
 * requests at the gate. The reply path is shared, and calling GetReplyPath again between cases
 * gives a fresh start while the fixture's reference stays in use.
 */
#include "support/remote/core/RemoteCoreTestSupport.h"

#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace remote_core_test;

class CommIoControlTest : public ::testing::Test {
protected:
    // The next character of the input buffer, with its end mark.
    uint32_t NextChar()
    {
        uint32_t word = 0;
        // Expecting 0 holds only while more input or an end mark is buffered, because taking the
        // last unmarked byte asks for a refill and returns its result. The tests therefore read up
        // to the marked line feed.
        EXPECT_EQ(path.input->GetChar(&word), 0);
        return word;
    }

    ReplyPath& path = GetReplyPath();
    // Its presence is enough for instrument requests to arrive here; no test hands it to the
    // control.
    FakeGate gate;
};

TEST_F(CommIoControlTest, PendingInputStopsAReplyUnsent)
{
    // Each of the five bits must stop the reply by itself, so they are tried one at a time.
    for (uint32_t bit : {0x1u, 0x2u, 0x4u, 0x8u, 0x10u}) {
        GetReplyPath();
        path.event->Set(bit);
        uint32_t sent = 0;
        const uint8_t data[] = {'1', '\n'};
        EXPECT_EQ(path.io.WriteOutput(data, sizeof data, &sent, true), 410) << bit;
        EXPECT_TRUE(path.interface.written.empty());
    }
}

TEST_F(CommIoControlTest, EndOfMessageWithAnEmptyRingEndsTheInput)
{
    path.interface.RaiseEvents(IoEvent::kEndOfMessage);
    ASSERT_EQ(path.io.WaitAndDispatch(), 0);
    EXPECT_EQ(NextChar(), '\n' | kCharEndOfMessage);

    GetReplyPath();
    uint8_t buffer[4];
    uint32_t count = 0;
    int32_t kind = 0;
    // The flag works once: the first read reports the end of the message and clears it, so the
    // second read reports that more is to come.
    path.interface.mReoi = true;
    ASSERT_EQ(path.interface.ReadMessage(buffer, sizeof buffer, &count, &kind), 0);
    EXPECT_EQ(kind, kReadEndOfMessage);
    EXPECT_FALSE(path.interface.mReoi);
    ASSERT_EQ(path.interface.ReadMessage(buffer, sizeof buffer, &count, &kind), 0);
    EXPECT_EQ(kind, kReadMore);
}

TEST_F(CommIoControlTest, AnUnknownInputStatusEndsTheMessageUnterminated)
{
    // None of these values is a known status, so the bytes "AB" never reach the buffer and the
    // first character read is already the closing line feed.
    for (int32_t status : {-1, 0x7FFFFFFF, 7}) {
        GetReplyPath();
        path.interface.input = "AB";
        path.interface.inputStatus = status;
        path.interface.RaiseEvents(IoEvent::kDataWaiting);
        EXPECT_EQ(path.io.WaitAndDispatch(), 420) << status;
        // The read is dropped; the message ends.
        EXPECT_EQ(NextChar(), '\n' | kCharEndOfMessage);
    }
    GetReplyPath();
    path.interface.input = "X";
    // Unlike an unknown status, this one keeps the byte read and closes the message with a
    // different end mark.
    path.interface.inputStatus = IoControlCode::kInputSecondEnd;
    path.interface.RaiseEvents(IoEvent::kDataWaiting);
    EXPECT_EQ(path.io.WaitAndDispatch(), 0);
    EXPECT_EQ(NextChar(), 'X');
    EXPECT_EQ(NextChar(), '\n' | kCharEndSecondKind);
}

// A client that keeps the exchange waiting on the line past the interface's
// limit is let go, and the wait ends with the end of its connection.
TEST_F(CommIoControlTest, AWaitOnTheLinePastItsLimitEndsWithTheConnection)
{
    // No event is raised, so the limit is what brings the wait to an end.
    path.interface.lineWaitLimit = 20;
    EXPECT_EQ(path.io.WaitAndDispatch(), kIoInterfaceCleared);
    EXPECT_EQ(path.interface.clientsLetGo, 1);
}

TEST_F(CommIoControlTest, DataIsReadIntoTheInputBuffer)
{
    path.interface.input = "*IDN?";
    // Both events are pending at once. The data has to be handled before the end, or the line feed
    // would come ahead of the text.
    path.interface.RaiseEvents(IoEvent::kDataWaiting | IoEvent::kEndOfMessage);
    ASSERT_EQ(path.io.WaitAndDispatch(), 0);
    std::string read;
    // Six reads take the five bytes sent and the added line feed; the mask drops the end mark
    // above the character.
    for (int i = 0; i < 6; ++i) {
        read.push_back(static_cast<char>(NextChar() & 0xFF));
    }
    EXPECT_EQ(read, "*IDN?\n");
}

TEST_F(CommIoControlTest, TheOpenedNoticeIsHandledWithoutEndingTheWait)
{
    ASSERT_EQ(path.io.Start(), 0);
    std::atomic<bool> done{false};
    // Starts at a value other than the expected 0, so that the 0 checked later must come from the
    // wait.
    std::atomic<int> result{1};
    std::thread waiter([&] {
        result = path.io.WaitAndDispatch();
        done = true;
    });
    // Once the opened bit is gone the waiter has taken the notice, and only then does it mean
    // anything that the wait is still running.
    ASSERT_EQ(OsWaitEventFlagsClear(path.EventId(), IoEvent::kOpened, 5000), kOsOk);
    EXPECT_FALSE(done);
    path.interface.RaiseEvents(IoEvent::kEndOfMessage);
    // The join comes before the result and the input buffer are read, so the waiter no longer
    // touches either.
    waiter.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(NextChar(), '\n' | kCharEndOfMessage);
}

TEST_F(CommIoControlTest, InterfaceEventsGiveTheirResults)
{
    struct Case {
        uint32_t events;
        int expected;
    };
    const Case cases[] = {
        {IoEvent::kInterfaceLost, -3}, {IoEvent::kInterfaceCleared, -3}, {IoEvent::kDeviceClear, -7},
        {IoEvent::kSendFailed, 420},   {IoEvent::kOutputReset, 420},      {IoEvent::kInputUnterminated, 420},
    };
    for (const Case& c : cases) {
        GetReplyPath();
        path.event->Set(c.events);
        EXPECT_EQ(path.io.WaitAndDispatch(), c.expected) << std::hex << c.events;
    }
    GetReplyPath();
    // The same event gives 410 when dispatched directly, but 420 when it ends a wait for input as
    // in the table above.
    EXPECT_EQ(path.io.Dispatch(IoEvent::kSendFailed), 410);
    EXPECT_EQ(path.io.Dispatch(IoEvent::kClosed), 0);
}

TEST_F(CommIoControlTest, RemoteNoticesGoToTheInstrumentInOrder)
{
    path.interface.RaiseEvents(IoEvent::kRemoteOn);
    path.interface.RaiseEvents(IoEvent::kRemoteOff | IoEvent::kLockoutOn);
    EXPECT_EQ(path.io.Dispatch(IoEvent::kRemoteOff | IoEvent::kLockoutOn | IoEvent::kRemoteLocal), 0);
    ASSERT_EQ(gate.requests.size(), 3u);
    // Functions and values are compared by position, so the order counts: function 2 with value 1,
    // function 0 with 0, then function 1 with 1.
    const uint32_t functions[] = {2, 0, 1};
    const uint16_t values[] = {1, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        const GramFunctionRequest& request = gate.requests[i].request;
        EXPECT_EQ(request.area, kIoNoticeArea);
        EXPECT_EQ(request.valueType, 0x200000u);
        EXPECT_EQ(request.function, functions[i]);
        EXPECT_EQ(request.GetValue16(), values[i]);
    }
    uint32_t flags = 0;
    ASSERT_EQ(OsReadEventFlags(path.EventId(), &flags), kOsOk);
    EXPECT_EQ(flags & (IoEvent::kRemoteOn | IoEvent::kRemoteOff), 0u);
}

TEST_F(CommIoControlTest, APartialWriteWaitsForTheSendStatus)
{
    // Three of the five bytes fit one write, so the flush depends on the send status to learn what
    // became of the rest.
    path.interface.writeLimit = 3;
    path.interface.sendStatus = {1, 5}; // all sent
    ASSERT_EQ(path.output->AppendText("12345", 5), 0);
    // Set ahead of the flush, so its wait for the send to finish is met at once.
    path.event->Set(IoEvent::kSendDone);
    EXPECT_EQ(path.output->Flush(true), 0);
    EXPECT_TRUE(path.output->IsEmpty());

    GetReplyPath();
    path.interface.writeLimit = 3;
    // The send is again reported as done, but the status does not confirm the bytes, so the flush
    // fails with 410.
    path.interface.sendStatus = {0, 0};
    ASSERT_EQ(path.output->AppendText("12345", 5), 0);
    path.event->Set(IoEvent::kSendDone);
    EXPECT_EQ(path.output->Flush(true), 410);
}

} // namespace
