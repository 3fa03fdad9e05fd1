#include "support/remote/core/RemoteCoreTestSupport.h"

#include "platform/kernel/OsObjectRegistry.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/status/CommErrorTexts.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/status/CommSystemErrorQueue.h"
#include "remote/core/status/CommTronErrorQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace remote_core_test;

class CommErrorQueueTest : public ::testing::Test {
protected:
    CommErrorQueueTest()
    {
        list.Add(&remote);
        list.Add(&system);
        system.SetTarget(17, 3);
    }

    std::pair<int32_t, std::string> PopRemote()
    {
        int32_t number = -1;
        char text[cQXCommErrorQueue::kTextBytes];
        remote.Pop(&number, text);
        return {number, text};
    }

    ReplyPath& path = GetReplyPath();
    FakeGate gate;
    ErrorQueueList list;
    cQXCommTronErrorQueue remote{nullptr, &path.status, &list};
    cCommSystemErrorQueue system{&list, &GetCommandServerSyncQueue()};
};

TEST_F(CommErrorQueueTest, OverflowKeepsTheOldestAndMarksTheNewest)
{
    for (int32_t n = 1; n <= 65; ++n) {
        remote.Store(100 + n, nullptr);
    }
    EXPECT_EQ(remote.Count(), 64);
    for (int32_t n = 1; n <= 63; ++n) {
        EXPECT_EQ(PopRemote().first, 100 + n);
    }
    EXPECT_EQ(PopRemote(), (std::pair<int32_t, std::string>{350, "Queue overflow"}));
    EXPECT_EQ(PopRemote(), (std::pair<int32_t, std::string>{0, "No error"}));
}

TEST_F(CommErrorQueueTest, TheErrorAvailableBitFollowsTheEntries)
{
    remote.Store(113, "FOO");
    EXPECT_EQ(path.status.ReadStatusByte() & 0x04, 0x04);
    EXPECT_EQ(PopRemote(), (std::pair<int32_t, std::string>{113, "Undefined header;FOO"}));
    EXPECT_EQ(path.status.ReadStatusByte() & 0x04, 0);
    EXPECT_EQ(PopRemote(), (std::pair<int32_t, std::string>{0, "No error"}));
}

TEST_F(CommErrorQueueTest, EventsAreDroppedWhenNotReportedAndErrorsSetTheirEventBit)
{
    path.status.ReadAndClearStandardEvent();
    remote.SetReportEvents(false);
    remote.Store(50, nullptr);
    EXPECT_EQ(remote.Count(), 0);
    remote.Store(113, nullptr);
    EXPECT_EQ(remote.Count(), 1);
    EXPECT_EQ(path.status.ReadAndClearStandardEvent(), 0x20);

    struct Case {
        int32_t number;
        uint8_t bit;
    };
    for (const Case c : {Case{222, 0x10}, Case{350, 0}, Case{399, 0x08}, Case{420, 0x04}, Case{923, 0x08},
                         Case{1, 0}}) {
        remote.SetReportEvents(true);
        remote.Store(c.number, nullptr);
        EXPECT_EQ(path.status.ReadAndClearStandardEvent(), c.bit) << c.number;
    }
}

TEST_F(CommErrorQueueTest, EntryTextsOfTheRemoteQueue)
{
    remote.Store(420, "FOO");
    remote.Store(185, nullptr);
    remote.Store(106, nullptr);
    remote.Store(7, nullptr);
    remote.Store(50, "");
    remote.Store(102, std::string(400, 'x').c_str());
    remote.Store(104, "tab\there\x01");
    EXPECT_EQ(PopRemote().second, "Query UNTERMINATED;FOO");
    EXPECT_EQ(PopRemote().second, "Execution error");
    EXPECT_EQ(PopRemote().second, "");
    EXPECT_EQ(PopRemote().second, "Event occured");
    EXPECT_EQ(PopRemote().second, "OPC/? exists in message");
    const std::string cut = PopRemote().second;
    EXPECT_EQ(cut.size(), 356u);
    EXPECT_EQ(cut.substr(0, 13), "Syntax error;");
    EXPECT_EQ(PopRemote().second, "Data type error;tabhere");
}

TEST_F(CommErrorQueueTest, ArbitraryBytesLeaveOnlyBoundedPrintableEntries)
{
    std::mt19937 random(136);
    for (int round = 0; round < 500; ++round) {
        std::string text(random() % 1000, '\0');
        for (char& c : text) {
            c = static_cast<char>(1 + random() % 255);
        }
        remote.Store(100 + static_cast<int32_t>(random() % 400), text.c_str());
        const auto [number, entry] = PopRemote();
        EXPECT_GE(number, 100);
        EXPECT_LE(entry.size(), 356u);
        for (const char c : entry) {
            ASSERT_TRUE(c >= ' ' && c <= '~') << round;
        }
        char quoted[cQXCommErrorQueue::kTextBytes];
        const uint32_t length = cQXCommErrorQueue::FormatQuoted(entry.c_str(), quoted, sizeof quoted);
        EXPECT_EQ(length, std::strlen(quoted));
        EXPECT_LT(length, sizeof quoted);
    }
}

TEST_F(CommErrorQueueTest, TextsOfTheTwoQueuesDifferOnlyForEvents)
{
    for (int32_t n : {-5, 0, 1, 50, 99, 102, 106, 183, 184, 199, 294, 295, 350, 440, 441}) {
        const bool event = n >= 1 && n <= 99 && n != 50;
        if (event) {
            EXPECT_STREQ(CommErrorText(n, ErrorTextSet::Remote), "Event occured");
            EXPECT_STREQ(CommErrorText(n, ErrorTextSet::System), "Execution error");
        } else {
            EXPECT_STREQ(CommErrorText(n, ErrorTextSet::Remote), CommErrorText(n, ErrorTextSet::System)) << n;
        }
    }
    EXPECT_STREQ(CommErrorText(184, ErrorTextSet::Remote), "Execution error");
    EXPECT_STREQ(CommErrorText(-5, ErrorTextSet::Remote), "Execution error");
    EXPECT_STREQ(CommErrorText(441, ErrorTextSet::Remote), "Execution error");
    EXPECT_STREQ(CommErrorText(294, ErrorTextSet::Remote), "");
    // The file commands' failure and the refusals during a measurement are
    // never a bare number.
    EXPECT_STREQ(CommErrorText(200, ErrorTextSet::Remote), "Execution error");
    EXPECT_STREQ(CommErrorText(210, ErrorTextSet::Remote), "Not allowed during measurement or analysis");
    EXPECT_STREQ(CommErrorText(211, ErrorTextSet::Remote), "Not allowed during measurement");
}

TEST_F(CommErrorQueueTest, QuotedTextsDoubleTheirQuotesAndStayInTheirBuffer)
{
    char out[16];
    EXPECT_EQ(cQXCommErrorQueue::FormatQuoted("say \"hi\"", out, sizeof out), 12u);
    EXPECT_STREQ(out, "\"say \"\"hi\"\"\"");
    EXPECT_EQ(cQXCommErrorQueue::FormatQuoted(std::string(100, 'q').c_str(), out, sizeof out), 15u);
    EXPECT_EQ(std::string(out), "\"" + std::string(13, 'q') + "\"");
    // A doubled quote is never split.
    EXPECT_EQ(cQXCommErrorQueue::FormatQuoted("\"\"\"\"\"\"\"\"", out, 6), 4u);
    EXPECT_STREQ(out, "\"\"\"\"");
}

TEST_F(CommErrorQueueTest, ARemoteErrorIsShownOnTheInstrumentOnce)
{
    remote.Post(801, "FOO");
    ASSERT_EQ(gate.requests.size(), 1u);
    const GramFunctionRequest& request = gate.requests[0].request;
    EXPECT_EQ(request.origin, kOriginRemote);
    EXPECT_EQ(request.valueType, 8u);
    EXPECT_EQ(request.operation, kOperationSet);
    EXPECT_EQ(request.area, 17);
    EXPECT_EQ(request.function, 3u);
    EXPECT_EQ(gate.requests[0].size, 260);
    EXPECT_EQ(remote.Count(), 1);
    EXPECT_EQ(system.Count(), 1);
    EXPECT_EQ(PopRemote(), (std::pair<int32_t, std::string>{801, "Execution error;FOO"}));
}

// The instrument request of the system queue carries the number and the text.
TEST_F(CommErrorQueueTest, TheInstrumentRequestCarriesNumberAndText)
{
    MenuMessageRecord seen{};
    gate.onRequest = [&](const GramFunctionRequest& request) {
        std::memcpy(&seen, request.GetValuePointer(), sizeof seen);
    };
    remote.Post(113, nullptr);
    EXPECT_EQ(seen.messageId, 113);
    EXPECT_STREQ(seen.detail, "Undefined header");
    remote.Post(222, std::string(400, 'y').c_str());
    EXPECT_EQ(seen.messageId, 222);
    EXPECT_EQ(std::strlen(seen.detail), 255u);
}

// The menu task reads the record after the request's wait has ended and
// after later errors were stored: it is still the record of its request.
TEST_F(CommErrorQueueTest, TheRecordOutlivesTheRequestAndLaterErrors)
{
    std::vector<const void*> records;
    gate.onRequest = [&](const GramFunctionRequest& request) { records.push_back(request.GetValuePointer()); };
    remote.Post(113, nullptr);
    remote.Post(222, "BAR");
    remote.Post(801, "FOO");
    ASSERT_EQ(records.size(), 3u);
    const MenuMessageRecord first = ReadMenuMessageRecord(records[0]);
    EXPECT_EQ(first.messageId, 113);
    EXPECT_STREQ(first.detail, "Undefined header");
    EXPECT_EQ(ReadMenuMessageRecord(records[1]).messageId, 222);
    EXPECT_STREQ(ReadMenuMessageRecord(records[2]).detail, "FOO");
}

TEST_F(CommErrorQueueTest, AnInstrumentMessageReachesTheRemoteQueueOnce)
{
    system.Post(646, "Fibre not connected");
    EXPECT_TRUE(gate.requests.empty());
    EXPECT_EQ(remote.Count(), 1);
    EXPECT_EQ(PopRemote(), (std::pair<int32_t, std::string>{646, "Execution error;Fibre not connected"}));
}

TEST_F(CommErrorQueueTest, ResetEmptiesTheQueueAndClearsTheBit)
{
    remote.Store(113, nullptr);
    remote.Reset();
    EXPECT_EQ(remote.Count(), 0);
    EXPECT_EQ(path.status.ReadStatusByte() & 0x04, 0);
    EXPECT_TRUE(remote.MessageText());
    EXPECT_TRUE(remote.ThirdFlag());
}

// Undoes what the test wires into the process: the instrument's error hook,
// the system queue's target, the entries it left and the joining of the
// queues (those the command server joined stay joined).
class SystemErrorWiring {
public:
    SystemErrorWiring()
        : remoteJoined_(GetErrorQueueList().Holds(&GetRemoteErrorQueue())),
          systemJoined_(GetErrorQueueList().Holds(&GetSystemErrorQueue()))
    {
    }
    ~SystemErrorWiring()
    {
        SetRemoteSystemErrorHook(nullptr);
        GetSystemErrorQueue().SetTarget(cCommSystemErrorQueue::kNoTargetArea, 0);
        GetRemoteErrorQueue().Reset();
        GetSystemErrorQueue().Reset();
        if (!remoteJoined_) {
            GetErrorQueueList().Remove(&GetRemoteErrorQueue());
        }
        if (!systemJoined_) {
            GetErrorQueueList().Remove(&GetSystemErrorQueue());
        }
    }
    SystemErrorWiring(const SystemErrorWiring&) = delete;
    SystemErrorWiring& operator=(const SystemErrorWiring&) = delete;

private:
    bool remoteJoined_;
    bool systemJoined_;
};

TEST(CommSystemErrorHookTest, TheTargetInstallsThePostOfInstrumentErrors)
{
    GetReplyPath();
    FakeGate gate;
    int32_t id = 0;
    ASSERT_EQ(CreateRegisteredSemaphore(&id, &GetErrorQueueSemaphore(), "EtherErrorMutex"), 0);
    SystemErrorWiring wiring;
    RegisterRemoteErrorQueues();
    GetRemoteErrorQueue().Reset();
    SetSystemErrorTarget(17, 3);
    PostRemoteSystemError(341, nullptr);
    SetRemoteSystemErrorHook(nullptr);
    EXPECT_EQ(GetRemoteErrorQueue().Count(), 1);
    EXPECT_TRUE(gate.requests.empty());
}

TEST(CommSystemErrorHookTest, RegisteringTwiceJoinsEachQueueOnce)
{
    SystemErrorWiring wiring;
    RegisterRemoteErrorQueues();
    RegisterRemoteErrorQueues();
    GetRemoteErrorQueue().Reset();
    GetSystemErrorQueue().Post(341, nullptr);
    EXPECT_EQ(GetRemoteErrorQueue().Count(), 1);
}

} // namespace
