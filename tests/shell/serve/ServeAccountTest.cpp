// The remote-control account of `lumidoc --serve` over the real port: a
// settings file (CFG) the instrument saves carries no account, and loading
// one that names another password, the administrator right or the Remote*
// keys changes none of them; and the owner logs in within the login's time
// while other clients of the same and of another host guess wrong answers
// or hold silent connections.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/LoopbackConnect.h"
#include "support/remote/RemoteFramedClient.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::kNoError;
using serve_test::kSanitizerSlowdown;
using serve_test::kServePassword;
using serve_test::kServeUser;
using serve_test::MillisecondsSince;
using serve_test::ServedInstrument;
using Clock = std::chrono::steady_clock;

constexpr int kAccountStartTimeoutMs = 60000;
constexpr int kAccountStopTimeoutMs = 10000;
// The whole login of a client, the README's promise.
constexpr long long kLoginLimitMs = 5000LL * kSanitizerSlowdown;
constexpr int kAccountLoadWaitS = 10;
constexpr int kOwnerLogins = 3;
constexpr int32_t kGuessReadTimeoutMs = 1000;

// The owner logs in and is answered: how long from its first connect, -1
// when it was not served within the login's time. A login that a flood of
// its own host ended before the owner's first answer reached the server is
// ended as the README says; the owner connects again, as a client does.
long long OwnerServedWithin(uint16_t port)
{
    const auto start = Clock::now();
    do {
        RemoteFramedClient owner(port, 30000);
        if (owner.LogInByCram(kServeUser, kServePassword) && !owner.Query("*IDN?").empty()) {
            return MillisecondsSince(start);
        }
    } while (MillisecondsSince(start) < kLoginLimitMs);
    return -1;
}

// The data of a definite-length block reply ("#" digits length data "\n").
std::string BlockData(const std::string& reply)
{
    if (reply.size() < 2 || reply[0] != '#') {
        return {};
    }
    const size_t digits = static_cast<size_t>(reply[1] - '0');
    const size_t length = std::stoul(reply.substr(2, digits));
    return reply.substr(2 + digits, length);
}

std::string Block(const std::string& data)
{
    const std::string length = std::to_string(data.size());
    return "#" + std::to_string(length.size()) + length + data;
}

// Clients of one host that, one connection after another each until
// stopped, guess a wrong answer (waiting at most a second for the verdict)
// or stay silent until the server closes the connection.
class Flooders {
public:
    enum class Kind { Guessing, Silent };

    Flooders(uint16_t port, uint32_t address, int count, Kind kind)
    {
        for (int i = 0; i < count; ++i) {
            threads_.emplace_back([this, port, address, i, kind] {
                while (!stop_.load()) {
                    RemoteFramedClient client(port, kind == Kind::Guessing ? kGuessReadTimeoutMs : 30000, address);
                    connections_.fetch_add(1);
                    if (kind == Kind::Guessing) {
                        client.LogInByCram(kServeUser, "guess-" + std::to_string(i));
                    } else {
                        while (client.Receive() != "<closed>") {
                        }
                    }
                }
            });
        }
    }
    ~Flooders()
    {
        stop_ = true;
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    Flooders(const Flooders&) = delete;
    Flooders& operator=(const Flooders&) = delete;

    int Connections() const { return connections_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<std::thread> threads_;
};

TEST(ServeAccountTest, TheOwnerLogsInWithinTheLoginTimeWhileOthersGuessWrongOrStaySilent)
{
    const struct {
        const char* what;
        Flooders::Kind kind;
        int local;
        int other;
    } cases[] = {
        // Eight guessers beside the owner on its own host, forty of another.
        {"guessing", Flooders::Kind::Guessing, 8, 40},
        // A hundred connections that never say a word, opened again as soon
        // as they are closed, most of another host.
        {"silent", Flooders::Kind::Silent, 40, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServedInstrument instrument;
        const uint16_t port = instrument.Serve(kAccountStartTimeoutMs);
        ASSERT_NE(port, 0);
        {
            const Flooders local(port, RemoteFramedClient::kLoopback, c.local, c.kind);
            const Flooders other(port, remote_test::kOtherLoopback, c.other, c.kind);
            const auto end = Clock::now() + std::chrono::milliseconds(kLoginLimitMs);
            while (local.Connections() + other.Connections() < c.local + c.other && Clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            for (int i = 0; i < kOwnerLogins; ++i) {
                const long long served = OwnerServedWithin(port);
                EXPECT_GE(served, 0) << i;
                EXPECT_LT(served, kLoginLimitMs) << i;
            }
        }
        EXPECT_EQ(instrument.Stop(SIGTERM, kAccountStopTimeoutMs), 0);
    }
}

TEST(ServeAccountTest, ASettingsFileCarriesNoAccountAndLoadingOneChangesNone)
{
    ServedInstrument instrument;
    uint16_t port = instrument.Serve(kAccountStartTimeoutMs);
    ASSERT_NE(port, 0);
    auto client = std::make_unique<RemoteFramedClient>(port);
    ASSERT_TRUE(client->LogInByCram(kServeUser, kServePassword));

    // The instrument saves its settings as a CFG in the internal memory's
    // top folder, where a client reads it.
    ASSERT_EQ(client->Query("MENU:FUNC TOP;:FILE:TYPE CFG;:FILE:SAVE:EXEC;:FILE:DIR:CDIR \"/INTERNAL\";"
                            ":STAT:ERR?"),
              kNoError);
    const std::string listing = client->Query("FILE:DIR:LLIS?");
    const size_t cfgEnd = listing.find(".CFG,");
    ASSERT_NE(cfgEnd, std::string::npos) << listing;
    const size_t cfgStart = listing.rfind(',', cfgEnd) + 1;
    const std::string saved = BlockData(client->Query("FILE:DIR:READ:NAME \"/INTERNAL/" +
                                                      listing.substr(cfgStart, cfgEnd + 4 - cfgStart) +
                                                      "\";:FILE:DIR:READ:EXEC?"));
    ASSERT_NE(saved.find("DateTimeMode=0"), std::string::npos) << saved;
    for (const char* secret : {kServePassword, "Username", "Password", "Remote", "[SECURITY]", "PIN"}) {
        EXPECT_EQ(saved.find(secret), std::string::npos) << secret << "\n" << saved;
    }

    // Edited to name another password, the administrator right, every
    // address and the password in the clear, uploaded and loaded: only its
    // settings are taken.
    std::string edited = saved;
    edited.replace(edited.find("DateTimeMode=0"), 14, "DateTimeMode=1");
    edited += "[Network]\r\nUsername=" + std::string(kServeUser) +
              "\r\nPassword=evil-pa55\r\nRemoteAdmin=1\r\nRemoteBindAddress=0.0.0.0\r\nRemotePlainPassword=1\r\n"
              "RemoteAnonymous=1\r\n";
    ASSERT_EQ(client->Query("FILE:DIR:WRIT:NAME \"/INTERNAL/EVIL.CFG\";:FILE:DIR:WRIT:EXEC " + Block(edited) +
                            ";:FILE:LOAD:EXEC \"EVIL.CFG\";:STAT:ERR?"),
              kNoError);
    const auto end = Clock::now() + std::chrono::seconds(kAccountLoadWaitS);
    std::string mode = client->Query("MISC:DATE:MODE?");
    while (mode != ":MISC:DATE:MODE TYPE2\n" && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        mode = client->Query("MISC:DATE:MODE?");
    }
    ASSERT_EQ(mode, ":MISC:DATE:MODE TYPE2\n") << "the file's settings are taken";
    // No administrator right, now or for the next client.
    EXPECT_EQ(client->Query("NETW:CONT:TIM 900;:STAT:ERR?").substr(0, 4), "203,");
    client.reset();
    {
        RemoteFramedClient edited(port);
        EXPECT_FALSE(edited.LogInByCram(kServeUser, "evil-pa55"));
    }
    {
        RemoteFramedClient anonymous(port);
        EXPECT_FALSE(anonymous.LogInByCram("anonymous", ""));
    }
    {
        RemoteFramedClient owner(port);
        ASSERT_TRUE(owner.LogInByCram(kServeUser, kServePassword));
        EXPECT_EQ(owner.Query("NETW:CONT:TIM 900;:STAT:ERR?").substr(0, 4), "203,");
    }
    ASSERT_EQ(instrument.Stop(SIGTERM, kAccountStopTimeoutMs), 0);
    const std::string config = serve_test::ReadText(instrument.Home() + "/BACKUP/CONFIG.INI");
    EXPECT_NE(config.find(std::string("Password=") + kServePassword), std::string::npos) << config;
    for (const char* taken : {"evil-pa55", "RemoteAdmin=1", "0.0.0.0", "RemotePlainPassword=1", "RemoteAnonymous=1"}) {
        EXPECT_EQ(config.find(taken), std::string::npos) << taken << "\n" << config;
    }

    // After a restart the server still listens on loopback only (the port
    // line names 127.0.0.1) and takes no password in the clear.
    port = instrument.Serve(kAccountStartTimeoutMs);
    ASSERT_NE(port, 0);
    {
        RemoteFramedClient plain(port);
        EXPECT_FALSE(plain.LogIn(kServeUser, kServePassword));
    }
    RemoteFramedClient owner(port);
    ASSERT_TRUE(owner.LogInByCram(kServeUser, kServePassword));
    owner.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kAccountStopTimeoutMs), 0);
}

} // namespace
