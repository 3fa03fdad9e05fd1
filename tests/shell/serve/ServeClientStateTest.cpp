// What a client of `lumidoc --serve` leaves to the next one over the real
// port, and the remote file browser's answers: the browser's folder and
// listing, FILE:FILE:NAME and the errors the instrument raises for a
// client's commands go with the client; the browser tells its folder, keeps
// it when asked for the free space, lists what the instrument saved into it
// at once, and has no USB drive without a memory stick.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::kNoError;
using serve_test::kServePassword;
using serve_test::kServeUser;
using serve_test::ServedInstrument;

constexpr int kStateStartTimeoutMs = 60000;
constexpr int kStateStopTimeoutMs = 10000;
constexpr int kStateNoticeWaitS = 15;
constexpr int kStateHandOvers = 6;

// The numbers of the queued errors up to and including the first with the
// number given (the instrument reports in order); the list so far when the
// time is up.
std::vector<std::string> ErrorsUpTo(RemoteFramedClient& client, const std::string& last)
{
    std::vector<std::string> numbers;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStateNoticeWaitS);
    while ((numbers.empty() || numbers.back() != last) && std::chrono::steady_clock::now() < end) {
        const std::string reply = serve_test::NextError(client);
        if (reply != kNoError) {
            numbers.push_back(reply.substr(0, reply.find(',')));
        }
    }
    return numbers;
}

TEST(ServeClientStateTest, NoBrowserStateNameOrLateErrorOfAClientReachesTheNext)
{
    ServedInstrument instrument;
    const uint16_t port = instrument.Serve(kStateStartTimeoutMs);
    ASSERT_NE(port, 0);
    const std::string data = instrument.Home() + "/INTERNAL_KM5510/DATA";
    std::ofstream(data + "/route-7-splice.sor") << "x";

    auto first = std::make_unique<RemoteFramedClient>(port);
    ASSERT_TRUE(first->LogInByCram(kServeUser, kServePassword));
    // A launch fibre set makes a distance reference a refusal (564).
    ASSERT_EQ(first->Query("MENU:FUNC OTDR;:ANAL:DUMM:STAR 1;:FILE:DIR:CDIR \"/INTERNAL/DATA\";"
                           ":FILE:FILE:NAME \"route-7\";:STAT:ERR?"),
              kNoError);
    ASSERT_NE(first->Query("FILE:DIR:LLIS?").find("route-7-splice.sor"), std::string::npos);
    for (int round = 0; round < kStateHandOvers; ++round) {
        SCOPED_TRACE(round);
        // The next client logs in while this one is served and takes over
        // the moment it leaves right after a command the instrument refuses
        // (933) a moment after its answer.
        auto next = std::make_unique<RemoteFramedClient>(port);
        EXPECT_EQ(first->Query("ACQ:WAV 1625E-09"), "");
        first.reset();
        ASSERT_TRUE(next->LogInByCram(kServeUser, kServePassword));
        EXPECT_EQ(next->Query("FILE:DIR:LLIS?"), "0,\n");
        EXPECT_EQ(next->Query("FILE:DIR:LCO?;CDIR?"), ":FILE:DIR:LCO 0;:FILE:DIR:CDIR \"\"\n");
        EXPECT_EQ(next->Query("FILE:FILE:NAME?"), ":FILE:FILE:NAME \"\"\n");
        // Its own refusals come in order; one of the client before would
        // come first.
        EXPECT_EQ(next->Query("ACQ:WAV 1625E-09;:ANAL:REF:DIST"), "");
        EXPECT_EQ(ErrorsUpTo(*next, "564"), (std::vector<std::string>{"933", "564"}));
        EXPECT_EQ(next->Query("FILE:DIR:CDIR \"/INTERNAL/DATA\";:FILE:FILE:NAME \"route-7\";:STAT:ERR?"), kNoError);
        first = std::move(next);
    }
    first.reset();
    EXPECT_EQ(instrument.Stop(SIGTERM, kStateStopTimeoutMs), 0);
}

class ServeFileBrowserTest : public serve_test::ServedClientTest {};

TEST_F(ServeFileBrowserTest, TheBrowserTellsItsFolderAndListsItAsItStands)
{
    EXPECT_EQ(client_->Query("FILE:DIR:CDIR?"), ":FILE:DIR:CDIR \"\"\n");
    ASSERT_EQ(Run("FILE:DIR:CDIR \"/INTERNAL\"").second, kNoError);
    EXPECT_EQ(client_->Query("FILE:DIR:CDIR?"), ":FILE:DIR:CDIR \"/INTERNAL\"\n");
    const std::string before = client_->Query("FILE:DIR:LCO?");

    // A settings file the instrument saves into the folder shows at once.
    ASSERT_EQ(Run("MENU:FUNC TOP;:FILE:TYPE CFG;:FILE:SAVE:EXEC").second, kNoError);
    EXPECT_NE(client_->Query("FILE:DIR:LCO?"), before);
    EXPECT_NE(client_->Query("FILE:DIR:LLIS?").find(".CFG,"), std::string::npos);

    // The free space is that of the folder's drive; the folder stays.
    ASSERT_EQ(Run("FILE:DIR:CDIR \"/INTERNAL/DATA\"").second, kNoError);
    const auto [free, error] = Run("FILE:DIR:FREE?;CDIR?");
    EXPECT_EQ(free.rfind(":FILE:DIR:FREE ", 0), 0u) << free;
    EXPECT_NE(free.find(";:FILE:DIR:CDIR \"/INTERNAL/DATA\"\n"), std::string::npos) << free;
    EXPECT_EQ(error, kNoError);
}

TEST_F(ServeFileBrowserTest, TheUsbDriveWithoutAMemoryStickIsAbsent)
{
    std::ofstream(Data() + "/x.sor") << "kept";
    const struct {
        const char* command;
        const char* errorNumber;
    } cases[] = {
        {"FILE:DIR:CDIR \"/USB\"", "151,"},
        {"FILE:DIR:CDIR \"/USB/DATA\"", "151,"},
        {"FILE:DIR:MDIR \"/USB/DATA/NEW\"", "200,"},
        {"FILE:DIR:DEL \"/USB/DATA/x.sor\"", "200,"},
        {"FILE:DIR:READ:NAME \"/USB/DATA/x.sor\";:FILE:DIR:READ:EXEC?", "256,"},
        {"FILE:DIR:WRIT:NAME \"/USB/DATA/y.sor\";:FILE:DIR:WRIT:EXEC #14copy", "256,"},
    };
    for (const auto& c : cases) {
        const auto [reply, error] = Run(c.command);
        EXPECT_EQ(reply, "") << c.command;
        EXPECT_EQ(error.substr(0, 4), c.errorNumber) << c.command << " " << error;
    }
    EXPECT_EQ(client_->Query("FILE:DIR:EXIS? \"/USB/DATA\""), ":FILE:DIR:EXIS 0\n");
    EXPECT_EQ(serve_test::ReadText(Data() + "/x.sor"), "kept");
    EXPECT_FALSE(std::filesystem::exists(Data() + "/NEW"));
    EXPECT_FALSE(std::filesystem::exists(Data() + "/y.sor"));
}

} // namespace
