// What one controller can do to the next over the real port of
// `lumidoc --serve`: clients that go in the middle of a message or an
// upload, slow and idle clients, what a login tells and what a session
// leaves behind, and a second server on the same user folder.

#include "support/shell/serve/ServedInstrument.h"
#include "platform/os/Os.h"
#include "support/remote/RemoteFramedClient.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::kSanitizerSlowdown;
using serve_test::MillisecondsSince;
using serve_test::kServePassword;
using serve_test::kServeUser;
using serve_test::ServedInstrument;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kStartTimeoutMs = 60000;
constexpr int kStopTimeoutMs = 10000;
// A login served at once, whatever the client before it left.
constexpr long long kAtOnceMs = 2000LL * kSanitizerSlowdown;
const std::string kIdentity = "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07\n";

// A client that logs in and is answered; how long from its connect.
long long LoginServedWithin(uint16_t port)
{
    const auto start = Clock::now();
    RemoteFramedClient client(port, 30000);
    if (!client.LogInByCram(kServeUser, kServePassword) || client.Query("*IDN?") != kIdentity) {
        return -1;
    }
    return MillisecondsSince(start);
}

std::string Repeated(const std::string& unit, int count)
{
    std::string text;
    text.reserve(unit.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

// The hidden temporary files of uploads and their note under the folder.
std::vector<std::string> UploadLeftovers(const std::string& home)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".big.bin.", 0) == 0 || name == "UPLOAD.PART") {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// An upload of 510,000 bytes of which 5,000 came: the server is writing
// its temporary file when this returns.
void StartUnfinishedUpload(RemoteFramedClient& client, const std::string& home)
{
    client.SendRaw(RemoteFramedClient::BlockHeader(600000, true) +
                   "FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/big.bin\";:FILE:DIR:WRIT:EXEC #6510000" +
                   std::string(5000, 'u'));
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (UploadLeftovers(home).size() < 2 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(ServeConnectionTest, ClientsThatGoInTheMiddleKeepNobodyWaiting)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kStartTimeoutMs);
    ASSERT_NE(port, 0);
    for (int round = 0; round < 5; ++round) {
        {
            // Gone in the middle of an upload's block.
            RemoteFramedClient uploading(port);
            ASSERT_TRUE(uploading.LogInByCram(kServeUser, kServePassword));
            StartUnfinishedUpload(uploading, instrument.Home());
            ASSERT_EQ(UploadLeftovers(instrument.Home()).size(), 2u);
        }
        const long long afterUpload = LoginServedWithin(port);
        EXPECT_GE(afterUpload, 0) << round;
        EXPECT_LT(afterUpload, kAtOnceMs) << round;
        {
            // Gone in the middle of a message of more units than are run.
            RemoteFramedClient unfinished(port);
            ASSERT_TRUE(unfinished.LogInByCram(kServeUser, kServePassword));
            unfinished.SendBlock(Repeated(":MENU:FUNC OTDR;", 70) + Repeated("*IDN?;", 1000), false);
        }
        const long long afterMessage = LoginServedWithin(port);
        EXPECT_GE(afterMessage, 0) << round;
        EXPECT_LT(afterMessage, kAtOnceMs) << round;
    }
    {
        // 100,000 self-tests of a second each, then the client goes: the
        // one under way ends, no other runs.
        RemoteFramedClient flooding(port);
        ASSERT_TRUE(flooding.LogInByCram(kServeUser, kServePassword));
        flooding.Send(Repeated("*TST?;", 99999) + "*TST?");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const long long afterSlow = LoginServedWithin(port);
    EXPECT_GE(afterSlow, 0);
    EXPECT_LT(afterSlow, kAtOnceMs);
    EXPECT_EQ(instrument.Stop(SIGTERM, kStopTimeoutMs), 0);
}

TEST(ServeConnectionTest, TricklingAndIdleClientsDelayNoLoginPastTheTimeOuts)
{
    // One second for the bytes of a message.
    ServedInstrument instrument("ControlTimeout=1\n");
    const uint16_t port = instrument.Serve(kStartTimeoutMs);
    ASSERT_NE(port, 0);
    // Sixteen connections that never log in.
    std::vector<std::unique_ptr<RemoteFramedClient>> idle;
    for (int i = 0; i < 16; ++i) {
        idle.push_back(std::make_unique<RemoteFramedClient>(port));
    }
    // A client inside a message, one byte every 200 ms.
    RemoteFramedClient trickling(port, 30000);
    ASSERT_TRUE(trickling.LogInByCram(kServeUser, kServePassword));
    const auto start = Clock::now();
    std::atomic<bool> sending{true};
    std::thread bytes([&trickling, &sending] {
        trickling.SendRaw(RemoteFramedClient::BlockHeader(100, true));
        for (int i = 0; i < 99 && sending.load() && trickling.SendRaw("*"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    // Served once the trickling client's second is over, the idle ones
    // notwithstanding.
    const long long served = LoginServedWithin(port);
    sending = false;
    bytes.join();
    EXPECT_GE(served, 0);
    EXPECT_LT(served, 1000 + kAtOnceMs);
    EXPECT_GE(MillisecondsSince(start), 900);
    EXPECT_EQ(trickling.Receive(), "<closed>");
    idle.clear();
    EXPECT_EQ(instrument.Stop(SIGTERM, kStopTimeoutMs), 0);
}

TEST(ServeConnectionTest, NoClientLearnsOfNamesOrOfTheClientBefore)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kStartTimeoutMs);
    ASSERT_NE(port, 0);
    // Known and unknown names get the same answer; the unknown one is
    // refused after its last answer.
    for (const char* name : {kServeUser, "nobody"}) {
        RemoteFramedClient client(port);
        ASSERT_EQ(client.Receive(), "username:");
        client.Send(name);
        EXPECT_EQ(client.Receive(), "AUTHENTICATE CRAM-MD5.") << name;
        client.Send("AUTHENTICATE CRAM-MD5 OK.");
        EXPECT_EQ(client.Receive(), "") << name;
        EXPECT_FALSE(client.Receive().empty()) << name;
        client.Send("bm9ib2R5IDAwMDA=");
        EXPECT_EQ(client.Receive(), "<closed>") << name;
    }
    {
        RemoteFramedClient first(port);
        ASSERT_TRUE(first.LogInByCram(kServeUser, kServePassword));
        EXPECT_EQ(first.Query("*ESE 32;:COMM:HEAD 0;:COMM:VERB 1;:STAT:QMES 0;:STAT:EESE 5;"
                              ":FILE:DIR:WRIT:NAME \"/INTERNAL/x.bin\""),
                  "");
        EXPECT_EQ(first.Query("*ESE?;:COMM:HEAD?;:STAT:QMES?"), "32;0;0\n");
        EXPECT_EQ(first.Query("FILE:DIR:WRIT:NAME?"), "/INTERNAL/x.bin\n");
    }
    RemoteFramedClient next(port);
    ASSERT_TRUE(next.LogInByCram(kServeUser, kServePassword));
    EXPECT_EQ(next.Query("*ESE?"), "0\n");
    EXPECT_EQ(next.Query("COMM:HEAD?;VERB?"), ":COMM:HEAD 1;:COMM:VERB 0\n");
    EXPECT_EQ(next.Query("STAT:QMES?;EESE?"), ":STAT:QMES 1;:STAT:EESE 0\n");
    EXPECT_EQ(next.Query("FILE:DIR:WRIT:NAME?"), ":FILE:DIR:WRIT:NAME \n");
    next.Query("FOO");
    EXPECT_EQ(next.Query("STAT:ERR?"), "113,\"Undefined header;FOO\"\n");
    next.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kStopTimeoutMs), 0);
}

TEST(ServeConnectionTest, AnUnfinishedUploadIsGoneAfterAStopAndAfterARestart)
{
    ServedInstrument instrument;
    for (const int signal : {SIGTERM, SIGKILL}) {
        const uint16_t port = instrument.Serve(kStartTimeoutMs);
        ASSERT_NE(port, 0);
        RemoteFramedClient uploading(port);
        ASSERT_TRUE(uploading.LogInByCram(kServeUser, kServePassword));
        StartUnfinishedUpload(uploading, instrument.Home());
        ASSERT_EQ(UploadLeftovers(instrument.Home()).size(), 2u);
        const int status = instrument.Stop(signal, kStopTimeoutMs);
        if (signal == SIGTERM) {
            // The power-off removes it.
            EXPECT_EQ(status, 0);
            EXPECT_EQ(UploadLeftovers(instrument.Home()), std::vector<std::string>{});
        }
    }
    // The next start removes what the killed one left.
    ASSERT_NE(instrument.Serve(kStartTimeoutMs), 0);
    EXPECT_EQ(UploadLeftovers(instrument.Home()), std::vector<std::string>{});
    EXPECT_EQ(instrument.Stop(SIGTERM, kStopTimeoutMs), 0);
}

TEST(ServeConnectionTest, ASecondServerOnAUserFolderInUseRefusesToStart)
{
    ServedInstrument instrument;
    ASSERT_NE(instrument.Serve(kStartTimeoutMs), 0);
    const std::string errors = instrument.Home() + "/second.log";
    instrument.CaptureStderr(errors);
    EXPECT_EQ(instrument.Run({LUMIDOC_PROGRAM, "--serve", "--port", "0"}), 1);
    std::ifstream log(errors);
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "lumidoc: The user folder " + instrument.Home() +
                        " is in use by another Lumidoc (a window or lumidoc --serve): this lumidoc --serve does not "
                        "start. Only one of them at a time works on a user folder: close the other first, or give "
                        "this one its own folder with LUMIDOC_HOME.\n");
    EXPECT_EQ(instrument.Stop(SIGTERM, kStopTimeoutMs), 0);
}

} // namespace
