// The command server end to end over loopback: one server per test
// process (the start runs once), an ephemeral port, a time-out on every read.

#include "platform/os/Os.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorQueue.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommIoControl.h"
#include "remote/core/CommIoInterfaceBase.h"
#include "remote/core/CommTaskEvent.h"
#include "remote/core/CommMessageExchangeControl.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/status/CommTronErrorQueue.h"
#include "remote/core/ExecuteSequence.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/server/Base64Codec.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/LoginSession.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/core/server/HmacMd5.h"
#include "remote/core/server/LoginSlots.h"
#include "support/remote/core/server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace os = lumidoc::os;

namespace {

using namespace remote_server_test;

// ---- A small tree: *Q? answers 1, *ERR? pops the remote error queue,
// *BIG? answers 99,999 bytes and the line feed, *HOLD waits for status bit 0.

void SetReplyText(ParsedUnit& message, const std::string& text)
{
    message.parameterCount = 1;
    message.parameters[0].kind = kParameterDecimal;
    const size_t n = std::min(text.size(), size_t(ParsedParameter::kTextCapacity - 1));
    std::memcpy(message.parameters[0].text.data(), text.data(), n);
    message.parameters[0].text[n] = '\0';
    message.parameters[0].textLength = uint32_t(n);
}

class ServerTestOneQuery : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord*, ParsedUnit& message) override
    {
        SetReplyText(message, "1");
        return 0;
    }
};

class ServerTestErrorQuery : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord*, ParsedUnit& message) override
    {
        int32_t number = 0;
        std::array<char, cQXCommErrorQueue::kTextBytes> text{};
        GetRemoteCoreObjects().errorQueue->Pop(&number, text.data());
        std::array<char, cQXCommErrorQueue::kTextBytes + 8> quoted{};
        cQXCommErrorQueue::FormatQuoted(text.data(), quoted.data(), quoted.size());
        SetReplyText(message, std::to_string(number) + "," + quoted.data());
        return 0;
    }
};

class ServerTestBigQuery : public cQXExecuteSequence {
public:
    int Query(const ParameterRecord*, ParsedUnit& message) override
    {
        const std::string data(99999, 'b');
        message.parameterCount = 0;
        return GetRemoteCoreObjects().queryFormat->WriteText(data.data(), uint32_t(data.size()));
    }
};

class ServerTestHoldCommand : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord*, ParsedUnit&) override
    {
        return GetRemoteCoreObjects().statusReport->WaitEvent(0x1, -1);
    }
};

// A setting whose command does nothing and whose query answers 1.
class ServerTestSetting : public ServerTestOneQuery {
public:
    int Execute(const ParameterRecord*, ParsedUnit&) override { return 0; }
};

// *BLK takes a definite block as an upload does, in pieces, the last one
// read to the end of the unit; *BLK? answers the bytes the last one held.
class ServerTestBlock : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord*, ParsedUnit& message) override
    {
        taken_ = 0;
        std::vector<uint8_t> piece(65536);
        uint64_t remaining = message.parameters[0].textLength;
        while (remaining > 0) {
            const auto n = uint32_t(std::min<uint64_t>(remaining, piece.size()));
            uint32_t received = 0;
            const int result = GetRemoteCoreObjects().executeControl->ReadBinaryData(
                piece.data(), n, &received, remaining < piece.size() ? 1 : 0, false);
            if (result != 0) {
                return result;
            }
            remaining -= received;
            taken_ += received;
        }
        return 0;
    }
    int Query(const ParameterRecord*, ParsedUnit& message) override
    {
        SetReplyText(message, std::to_string(taken_));
        return 0;
    }

private:
    uint64_t taken_ = 0;
};

ServerTestOneQuery g_serverOne;
ServerTestSetting g_serverSetting;
ServerTestErrorQuery g_serverError;
ServerTestBigQuery g_serverBig;
ServerTestHoldCommand g_serverHold;
ServerTestBlock g_serverBlock;
ParameterRecord g_serverRecord;

extern cQXCmdComposite g_serverCommonRoot;
cQXCmdLeaf g_serverQ(nullptr, "Q", 0, &g_serverRecord, &g_serverOne, &g_serverCommonRoot);
cQXCmdLeaf g_serverErr(nullptr, "ERR", 0, &g_serverRecord, &g_serverError, &g_serverCommonRoot);
cQXCmdLeaf g_serverBigLeaf(nullptr, "BIG", 0, &g_serverRecord, &g_serverBig, &g_serverCommonRoot);
cQXCmdLeaf g_serverHoldLeaf(nullptr, "HOLD", 0, &g_serverRecord, &g_serverHold, &g_serverCommonRoot);
cQXCmdLeaf g_serverBlockLeaf(nullptr, "BLK", 0, &g_serverRecord, &g_serverBlock, &g_serverCommonRoot);
cQXCmdComponent* const g_serverCommonChildren[] = {&g_serverQ,        &g_serverErr,       &g_serverBigLeaf,
                                                   &g_serverHoldLeaf, &g_serverBlockLeaf, nullptr};
cQXCmdComposite g_serverCommonRoot(nullptr, nullptr, kNodeRoot, g_serverCommonChildren, nullptr);
// :PROTected:VALue needs the administrator right for commands, :SECret:VALue
// for queries too.
extern cQXCmdComposite g_serverMainRoot;
extern cQXCmdComposite g_serverProtected;
extern cQXCmdComposite g_serverSecret;
cQXCmdLeaf g_serverProtectedValue(nullptr, "VALue", 0x03, &g_serverRecord, &g_serverSetting, &g_serverProtected);
cQXCmdLeaf g_serverSecretValue(nullptr, "VALue", 0x03, &g_serverRecord, &g_serverSetting, &g_serverSecret);
cQXCmdComponent* const g_serverProtectedChildren[] = {&g_serverProtectedValue, nullptr};
cQXCmdComponent* const g_serverSecretChildren[] = {&g_serverSecretValue, nullptr};
cQXCmdComposite g_serverProtected(nullptr, "PROTected", 0x03 | kNodeAdminCommands, g_serverProtectedChildren,
                                  &g_serverMainRoot);
cQXCmdComposite g_serverSecret(nullptr, "SECret", 0x03 | kNodeAdminQueries, g_serverSecretChildren,
                               &g_serverMainRoot);
cQXCmdComponent* const g_serverMainChildren[] = {&g_serverProtected, &g_serverSecret, nullptr};
cQXCmdComposite g_serverMainRoot(nullptr, nullptr, kNodeRoot, g_serverMainChildren, nullptr);

std::string CramAnswer(const std::string& user, const std::string& password, const std::string& challenge,
                       bool standard)
{
    std::array<char, 256> answer{};
    const int n = LoginSession::ComputeCramAnswer(answer, user, password, challenge, standard);
    EXPECT_GT(n, 0);
    return std::string(answer.data(), size_t(std::max(n, 0)));
}

class EtherCommandServerTest : public ::testing::Test {
protected:
    static void StartServer(const char* user, const char* password, bool anonymous, bool admin,
                            int32_t controlTimeoutSeconds = 0, int32_t loginTimeoutMs = 30000)
    {
        ASSERT_TRUE(StartTestCommandServer(user, password, anonymous, admin, &g_serverMainRoot, &g_serverCommonRoot,
                                           controlTimeoutSeconds, loginTimeoutMs));
    }
};

TEST_F(EtherCommandServerTest, AnonymousLogsInOnlyWhenAllowed)
{
    StartServer("anonymous", "", true, false);
    {
        TestClient client;
        ASSERT_TRUE(client.LogIn("anonymous", "anything"));
        EXPECT_EQ(client.Query("*Q?"), "1\n");
        EXPECT_FALSE(RemoteConnectionHasAdminRight());
    }
    SetRemoteAnonymous(false);
    TestClient refused;
    EXPECT_TRUE(refused.RefusedAfterAnswer("anonymous", "anything"));
}

TEST_F(EtherCommandServerTest, ConfiguredUserLogsInByPasswordOrCram)
{
    StartServer("ops", "pa55", false, true);
    {
        TestClient client;
        ASSERT_TRUE(client.LogIn("ops", "pa55"));
        EXPECT_TRUE(RemoteConnectionHasAdminRight());
    }
    {
        TestClient client;
        EXPECT_FALSE(client.LogIn("ops", "bad"));
    }
    std::string firstChallenge;
    for (const bool standard : {false, true}) {
        TestClient client;
        const std::string challenge = client.StartCram("ops");
        EXPECT_LE(challenge.size(), 64u);
        EXPECT_EQ(challenge.find('\r'), std::string::npos);
        EXPECT_NE(challenge, firstChallenge);
        firstChallenge = challenge;
        client.SendMessage(CramAnswer("ops", "pa55", challenge, standard));
        EXPECT_TRUE(client.FinishLogin());
        EXPECT_EQ(client.Query("*Q?"), "1\n");
    }
    TestClient changed;
    std::string answer = CramAnswer("ops", "pa55", changed.StartCram("ops"), false);
    answer[3] = answer[3] == 'A' ? 'B' : 'A';
    changed.SendMessage(answer);
    EXPECT_TRUE(changed.Closed());
}

TEST_F(EtherCommandServerTest, ProtectedNodesNeedTheAdministratorRight)
{
    StartServer("ops", "pa55", false, false);
    const auto errorNumber = [](TestClient& client) {
        const std::string text = client.Query("*ERR?");
        return text.substr(0, text.find(','));
    };
    {
        TestClient client;
        ASSERT_TRUE(client.LogIn("ops", "pa55"));
        EXPECT_FALSE(RemoteConnectionHasAdminRight());
        client.SendMessage("PROT:VAL 1");
        EXPECT_EQ(client.ReceiveText(), "");
        EXPECT_EQ(errorNumber(client), "203");
        EXPECT_EQ(client.Query("PROT:VAL?"), ":PROT:VAL 1\n");
        client.SendMessage("SEC:VAL?");
        EXPECT_EQ(client.ReceiveText(), "");
        EXPECT_EQ(errorNumber(client), "203");
        EXPECT_EQ(errorNumber(client), "0");
    }
    SetRemoteAdmin(true);
    TestClient admin;
    ASSERT_TRUE(admin.LogIn("ops", "pa55"));
    admin.SendMessage("PROT:VAL 1;:SEC:VAL 1");
    EXPECT_EQ(admin.ReceiveText(), "");
    EXPECT_EQ(admin.Query("SEC:VAL?"), ":SEC:VAL 1\n");
    EXPECT_EQ(errorNumber(admin), "0");
}

TEST_F(EtherCommandServerTest, LongUserNameAnswerIsAcceptedWithAndWithoutLineBreak)
{
    const std::string name = "operator-of-the-lines";
    ASSERT_EQ(name.size(), 21u);
    StartServer(name.c_str(), "pa55", false, false);
    for (const bool keepBreak : {true, false}) {
        TestClient client;
        const std::string challenge = client.StartCram(name);
        std::string answer = CramAnswer(name, "pa55", challenge, false);
        ASSERT_EQ(answer.size(), 74u);
        EXPECT_EQ(answer.substr(72), "\r\n");
        if (!keepBreak) {
            answer.resize(72);
        }
        client.SendMessage(answer);
        EXPECT_TRUE(client.FinishLogin());
        EXPECT_FALSE(RemoteConnectionHasAdminRight());
    }
}

TEST_F(EtherCommandServerTest, EmptyPasswordRefusesEveryLogin)
{
    StartServer("ops", "", false, true);
    TestClient client;
    EXPECT_TRUE(client.RefusedAfterAnswer("ops", ""));
}

// Whether a name exists is not told: an unknown one gets the offer and the
// challenge as a known one does, and is refused after the answer.
TEST_F(EtherCommandServerTest, UnknownAndKnownNamesGetTheSameDialogue)
{
    StartServer("ops", "pa55", false, false);
    for (const char* name : {"ops", "nobody", ""}) {
        TestClient client;
        const std::string challenge = client.StartCram(name);
        EXPECT_FALSE(challenge.empty()) << name;
        client.SendMessage(CramAnswer(name, "wrong", challenge, true));
        EXPECT_TRUE(client.Closed()) << name;
    }
    TestClient plain;
    EXPECT_TRUE(plain.RefusedAfterAnswer("nobody", "pa55"));
}

TEST_F(EtherCommandServerTest, SecondClientWaitsItsTurnWhileOneIsServed)
{
    StartServer("ops", "pa55", false, false);
    auto first = std::make_unique<TestClient>();
    ASSERT_TRUE(first->LogIn("ops", "pa55"));
    // The second logs in beside the first, but is told it is ready only
    // when the first has gone.
    TestClient second;
    EXPECT_EQ(second.ReceiveText(), "username:");
    second.SendMessage("ops");
    EXPECT_EQ(second.ReceiveText(), "AUTHENTICATE CRAM-MD5.");
    second.SendMessage("pa55");
    EXPECT_TRUE(second.Silent(300));
    EXPECT_EQ(first->Query("*Q?"), "1\n");
    EXPECT_EQ(GetRemoteListenAddress(), 0x7F000001u);
    EXPECT_EQ(StartEtherCommandServer(), StartEtherCommandServer());
    first.reset();
    ASSERT_TRUE(second.FinishLogin());
    EXPECT_EQ(second.Query("*Q?"), "1\n");
}

TEST_F(EtherCommandServerTest, TwentyClientsConnectingAtOnceAreServedInTurn)
{
    StartServer("ops", "pa55", false, false);
    constexpr int kClients = 20;
    std::vector<int> served(kClients, 0);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&served, i] {
            TestClient client;
            served[size_t(i)] = client.LogIn("ops", "pa55") && client.Query("*Q?") == "1\n" ? 1 : 0;
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(served, std::vector<int>(kClients, 1));
}

TEST_F(EtherCommandServerTest, PlainPasswordAnswerNeedsTheSetting)
{
    StartServer("ops", "pa55", false, false);
    SetRemotePlainPassword(false);
    {
        TestClient plain;
        EXPECT_FALSE(plain.LogIn("ops", "pa55"));
    }
    {
        TestClient cram;
        cram.SendMessage(CramAnswer("ops", "pa55", cram.StartCram("ops"), true));
        EXPECT_TRUE(cram.FinishLogin());
    }
    SetRemotePlainPassword(true);
    TestClient plain;
    EXPECT_TRUE(plain.LogIn("ops", "pa55"));
}

// A wrong answer is refused after the wait its address earned, a connection
// of its own: guesses side by side each wait their own time, and a right
// answer is taken at once however many wrong ones wait.
TEST_F(EtherCommandServerTest, WrongAnswersWaitLongerEachTimeAndARightOneIsTakenAtOnce)
{
    StartServer("ops", "pa55", false, false);
    constexpr int32_t kFirstMs = 200;
    constexpr int32_t kLongestMs = 800;
    SetRemoteLoginDelays(kFirstMs, kLongestMs);
    using Clock = std::chrono::steady_clock;
    const auto millisecondsSince = [](Clock::time_point start) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
    // From the connect to the refusal of an answer sent at once.
    const auto refusal = [&millisecondsSince] {
        const auto start = Clock::now();
        TestClient client;
        EXPECT_TRUE(client.RefusedAfterAnswer("ops", "wrong"));
        return millisecondsSince(start);
    };
    for (const int32_t delay : {kFirstMs, 2 * kFirstMs, kLongestMs, kLongestMs}) {
        const auto waited = refusal();
        EXPECT_GE(waited, delay - 20);
        EXPECT_LT(waited, delay + 1000);
    }
    // Three guesses side by side, each after its own wait; meanwhile the
    // right answer is taken at once.
    const auto start = Clock::now();
    std::vector<std::thread> guesses;
    for (int i = 0; i < 3; ++i) {
        guesses.emplace_back([] {
            TestClient client;
            EXPECT_TRUE(client.RefusedAfterAnswer("ops", "wrong"));
        });
    }
    {
        TestClient right;
        ASSERT_TRUE(right.LogIn("ops", "pa55"));
        EXPECT_LT(millisecondsSince(start), kFirstMs);
    }
    for (std::thread& guess : guesses) {
        guess.join();
    }
    EXPECT_LT(millisecondsSince(start), 3 * kLongestMs);
    // A right login clears the address.
    {
        TestClient right;
        ASSERT_TRUE(right.LogIn("ops", "pa55"));
    }
    const auto waited = refusal();
    EXPECT_LT(waited, kLongestMs);
    SetRemoteLoginDelays(1, 1);
}

// No refusal waits past the login's time.
TEST_F(EtherCommandServerTest, ARefusalComesWithinTheLoginsTime)
{
    StartServer("ops", "pa55", false, false, 0, 400);
    SetRemoteLoginDelays(5000, 5000);
    const auto start = std::chrono::steady_clock::now();
    TestClient client;
    EXPECT_TRUE(client.RefusedAfterAnswer("ops", "wrong"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    SetRemoteLoginDelays(1, 1);
}

// A full table of logins ends the oldest login of the address holding the
// most: silent connections of one host keep no other host out, and a host's
// own flood ends its own oldest logins.
TEST_F(EtherCommandServerTest, AFullLoginTableEndsTheOldestLoginOfTheBusiestAddress)
{
    StartServer("ops", "pa55", false, false);
    std::vector<std::unique_ptr<TestClient>> silent;
    for (size_t i = 0; i < LoginSlots::kSlots; ++i) {
        silent.push_back(std::make_unique<TestClient>(remote_test::kOtherLoopback));
        ASSERT_EQ(silent.back()->ReceiveText(), "username:");
    }
    {
        TestClient owner;
        ASSERT_TRUE(owner.LogIn("ops", "pa55"));
        EXPECT_EQ(owner.Query("*Q?"), "1\n");
    }
    EXPECT_TRUE(silent.front()->Closed());
    EXPECT_TRUE(silent[1]->Silent(100));
    // The owner's slot is free again; one more of the same host after it
    // ends that host's next oldest.
    TestClient refill(remote_test::kOtherLoopback);
    EXPECT_EQ(refill.ReceiveText(), "username:");
    EXPECT_TRUE(silent[1]->Silent(100));
    TestClient another(remote_test::kOtherLoopback);
    EXPECT_EQ(another.ReceiveText(), "username:");
    EXPECT_TRUE(silent[1]->Closed());
    EXPECT_TRUE(silent[2]->Silent(100));
}

TEST_F(EtherCommandServerTest, LoginNotFinishedInTimeIsClosedWithoutControlTimeout)
{
    StartServer("ops", "pa55", false, false, 0, 400);
    using Clock = std::chrono::steady_clock;
    {
        // One byte of the name at a time, each well within a step's wait;
        // the name ends well after the login's 400 ms, also on a loaded
        // machine.
        TestClient slow;
        EXPECT_EQ(slow.ReceiveText(), "username:");
        const auto start = Clock::now();
        slow.SendRaw(std::string("\x80\x00\x00\x03", 4));
        for (const char c : std::string("ops")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            slow.SendRaw(std::string(1, c));
        }
        EXPECT_TRUE(slow.Closed());
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    }
    TestClient next;
    ASSERT_TRUE(next.LogIn("ops", "pa55"));
    EXPECT_EQ(next.Query("*Q?"), "1\n");
}

TEST_F(EtherCommandServerTest, MessagesGetExactlyOneAnswer)
{
    StartServer("ops", "pa55", false, false);
    TestClient client;
    ASSERT_TRUE(client.LogIn("ops", "pa55"));

    client.SendMessage("");
    std::optional<Message> empty = client.ReceiveMessage();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->headers, std::vector<uint32_t>{kFrameLastBlock});

    // 10,000 bytes in three blocks, only the last flagged.
    std::string message = "*Q?";
    message += std::string(9995, ' ');
    message += "\n";
    client.SendBlock(message.substr(0, 4000), false);
    client.SendBlock(message.substr(4000, 4000), false);
    client.SendBlock(message.substr(8000), true);
    EXPECT_EQ(client.ReceiveText(), "1\n");

    client.SendMessage("*BIG?");
    std::optional<Message> big = client.ReceiveMessage();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->data.size(), 100000u);
    EXPECT_EQ(big->headers, (std::vector<uint32_t>{32764, 32764, 32764, 1708 | kFrameLastBlock}));

    EXPECT_EQ(client.Query("FOO"), "");
    EXPECT_EQ(client.Query("*ERR?"), "113,\"Undefined header;FOO\"\n");
    EXPECT_EQ(client.Query("FOO;*Q?"), "1\n");
    EXPECT_EQ(client.Query("*Q?\n"), "1\n");
    EXPECT_EQ(client.Query("*ERR?"), "113,\"Undefined header;FOO\"\n");
    EXPECT_EQ(client.Query("*Q?\n*ERR?"), "410,\"Query INTERRUPTED\"\n");
}

// The command task held after a wake on data without the end: it tells the
// test, which then sends the rest of the message, and waits until the
// receiver has stored it and raised its end. The end then comes while the
// command task is between its wait and its read, every time.
struct HeldCommandTask {
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
};
HeldCommandTask& Held()
{
    static HeldCommandTask held;
    return held;
}

void HoldUntilTheMessageEnded(cQXCommTaskEvent& event, uint32_t events)
{
    constexpr uint32_t kEnds = IoEvent::kEndOfMessage | IoEvent::kConnectionEnded;
    if ((events & IoEvent::kDataWaiting) == 0 || (events & kEnds) != 0) {
        return;
    }
    {
        std::lock_guard hold(Held().lock);
        Held().held = true;
    }
    Held().changed.notify_all();
    uint32_t seen = 0;
    event.Wait(kEnds, false, kClientReadTimeoutMs, &seen);
}

bool CommandTaskHeld()
{
    std::unique_lock hold(Held().lock);
    return Held().changed.wait_for(hold, std::chrono::milliseconds(kClientReadTimeoutMs),
                                   [] { return Held().held; });
}

// Puts the default back however the test ends.
struct WakeHookReset {
    ~WakeHookReset() { SetIoWakeHook(nullptr); }
};

std::string DefiniteBlock(const std::string& data)
{
    const std::string count = std::to_string(data.size());
    return "#" + std::to_string(count.size()) + count + data;
}

// A message longer than one receive piece (32 KiB) raises data waiting
// before its end; an end raised while the command task has woken on that
// data but not yet read is still the end of the message.
TEST_F(EtherCommandServerTest, BlocksWhoseEndComesWhileTheCommandTaskReadsAreAnswered)
{
    StartServer("ops", "pa55", false, false);
    TestClient client;
    ASSERT_TRUE(client.LogIn("ops", "pa55"));
    const WakeHookReset reset;
    SetIoWakeHook(&HoldUntilTheMessageEnded);
    std::mt19937 random(181);
    for (const size_t size : {40000u, 65536u, 200000u, 300000u}) {
        std::string data(size, '\0');
        for (char& c : data) {
            c = char(random());
        }
        const std::string message = "*BLK " + DefiniteBlock(data);
        const uint32_t header = uint32_t(message.size()) | kFrameLastBlock;
        std::string bytes = {char(header >> 24), char(header >> 16), char(header >> 8), char(header)};
        bytes += message;
        {
            std::lock_guard hold(Held().lock);
            Held().held = false;
        }
        // More than one receive piece, then the rest once the command task
        // has woken on the first.
        constexpr size_t kFirstPart = 33000;
        client.SendRaw(bytes.substr(0, kFirstPart));
        ASSERT_TRUE(CommandTaskHeld()) << size;
        const auto start = std::chrono::steady_clock::now();
        client.SendRaw(bytes.substr(kFirstPart));
        std::optional<Message> answer = client.ReceiveMessage();
        ASSERT_TRUE(answer) << size;
        EXPECT_EQ(answer->headers, std::vector<uint32_t>{kFrameLastBlock});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << size;
        EXPECT_EQ(client.Query("*BLK?"), std::to_string(size) + "\n");
    }
    EXPECT_EQ(client.Query("*ERR?"), "0,\"No error\"\n");
}

TEST_F(EtherCommandServerTest, IdleAndSilentClientsAreClosedAndTheNextIsServed)
{
    StartServer("ops", "pa55", false, false, 1, 500);
    {
        TestClient idle;
        ASSERT_TRUE(idle.LogIn("ops", "pa55"));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(idle.Closed());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    }
    {
        TestClient silent;
        EXPECT_EQ(silent.ReceiveText(), "username:");
        EXPECT_TRUE(silent.Closed());
    }
    TestClient next;
    ASSERT_TRUE(next.LogIn("ops", "pa55"));
    EXPECT_EQ(next.Query("*Q?"), "1\n");
}

TEST_F(EtherCommandServerTest, PeerCloseEndsAStatusWaitAndDropsTheUnfinishedMessage)
{
    StartServer("ops", "pa55", false, false);
    {
        TestClient waiting;
        ASSERT_TRUE(waiting.LogIn("ops", "pa55"));
        waiting.SendMessage("*HOLD");
    }
    {
        TestClient cut;
        ASSERT_TRUE(cut.LogIn("ops", "pa55"));
        cut.SendBlock("FOO;FOO", false);
    }
    TestClient next;
    ASSERT_TRUE(next.LogIn("ops", "pa55"));
    EXPECT_EQ(next.Query("*ERR?"), "0,\"No error\"\n");
}

TEST_F(EtherCommandServerTest, UnitsPastTheLimitAreDroppedWithOneError)
{
    StartServer("ops", "pa55", false, false);
    TestClient client;
    ASSERT_TRUE(client.LogIn("ops", "pa55"));
    std::string all;
    std::string replies;
    for (uint32_t i = 0; i < cQXCommMessageExchangeControl::kUnitLimit; ++i) {
        all += i == 0 ? "*Q?" : ";*Q?";
        replies += i == 0 ? "1" : ";1";
    }
    EXPECT_EQ(client.Query(all), replies + "\n");
    EXPECT_EQ(client.Query("*ERR?"), "0,\"No error\"\n");
    EXPECT_EQ(client.Query(all + ";*Q?;FOO;*Q?"), replies + "\n");
    EXPECT_EQ(client.Query("*ERR?"), "223,\"Too much data\"\n");
    EXPECT_EQ(client.Query("*ERR?"), "0,\"No error\"\n");
}

TEST_F(EtherCommandServerTest, FloodingClientThatClosesFreesTheServerAtOnce)
{
    StartServer("ops", "pa55", false, false);
    std::string flood;
    for (int i = 0; i < 100000; ++i) {
        flood += "FOO;";
    }
    {
        TestClient flooding;
        ASSERT_TRUE(flooding.LogIn("ops", "pa55"));
        flooding.SendMessage(flood);
    }
    // The units past the limit are dropped, not run: the next client is served
    // without a stall (5 s). How soon, with the program's own error display,
    // is measured by serve_bench.
    const auto start = std::chrono::steady_clock::now();
    TestClient next;
    ASSERT_TRUE(next.LogIn("ops", "pa55"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(next.Query("*ERR?"), "0,\"No error\"\n");
}

TEST_F(EtherCommandServerTest, MalformedInputEndsAtMostItsConnection)
{
    StartServer("ops", "pa55", false, false);
    {
        TestClient huge;
        EXPECT_EQ(huge.ReceiveText(), "username:");
        huge.SendRaw(std::string("\x7F\xFF\xFF\xFF", 4));
        EXPECT_TRUE(huge.Closed());
    }
    {
        TestClient longReply;
        EXPECT_EQ(longReply.ReceiveText(), "username:");
        longReply.SendMessage(std::string(32768, 'o'));
        EXPECT_TRUE(longReply.Closed());
    }
    {
        TestClient garbage;
        ASSERT_TRUE(garbage.LogIn("ops", "pa55"));
        std::mt19937 random(1234);
        for (int i = 0; i < 1000; ++i) {
            std::string block(random() % 64, '\0');
            for (char& c : block) {
                c = char(random());
            }
            garbage.SendBlock(block, random() % 2 == 0);
        }
    }
    TestClient next;
    ASSERT_TRUE(next.LogIn("ops", "pa55"));
    EXPECT_EQ(next.Query("*Q?"), "1\n");
}

} // namespace

// The receive pump ends a connection while the command task may still be
// sending its reply: the socket is shut at once, but its number stays taken
// until the command task has taken the end, so the next accepted client
// cannot get it and receive the old reply.
TEST(EtherCommIoLnkioTest, AnEndedConnectionKeepsItsSocketNumberUntilTheCommandTaskTakesTheEnd)
{
    int pair[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    cEtherCommIoLnkio connection;
    connection.AttachConnection(pair[0], false, 0);
    connection.CloseConnection();

    char byte = 0;
    EXPECT_EQ(recv(pair[1], &byte, 1, 0), 0);
    EXPECT_EQ(connection.SendAll(reinterpret_cast<const uint8_t*>("x"), 1), -1);
    EXPECT_NE(fcntl(pair[0], F_GETFD), -1);
    EXPECT_FALSE(connection.Reserve(0));

    connection.NotifyOpened();
    EXPECT_EQ(fcntl(pair[0], F_GETFD), -1);
    EXPECT_TRUE(connection.Reserve(0));
    connection.CancelReservation();
    close(pair[1]);
}
