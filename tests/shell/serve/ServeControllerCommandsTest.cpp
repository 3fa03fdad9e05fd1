// Commands over the port of `lumidoc --serve` as a controller sends them:
// a setting the instrument offers is set and read back, and a value it
// cannot store or use is refused with an error and changes nothing (the
// wavelength, the return-loss mode, the login settings, names holding a NUL
// byte, a link out of the user folder, the learn query).

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using serve_test::kNoError;
using serve_test::ReadText;

// An averaging run of the simulated unit ends within seconds.
constexpr int32_t kControllerMeasureReadTimeoutMs = 60000;
constexpr int kControllerErrorWaitS = 10;

// The value of a key of CONFIG.INI's [Network] section ("" without it).
std::string NetworkValue(const std::string& config, const std::string& key)
{
    const size_t section = config.find("[Network]");
    const size_t line = config.find("\n" + key + "=", section);
    if (section == std::string::npos || line == std::string::npos) {
        return {};
    }
    const size_t start = line + key.size() + 2;
    return config.substr(start, config.find_first_of("\r\n", start) - start);
}

class ServeControllerCommandsTest : public serve_test::ServedClientTest {
protected:
    ServeControllerCommandsTest() : ServedClientTest("RemoteAdmin=1\n", kControllerMeasureReadTimeoutMs) {}

    // Reads the error queue until an entry with the number comes (true) or
    // the time is up.
    bool AwaitError(const std::string& number)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kControllerErrorWaitS);
        while (std::chrono::steady_clock::now() < end) {
            if (serve_test::NextError(*client_).rfind(number, 0) == 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ServeControllerCommandsTest, AWavelengthTheUnitOffersIsSetAndOneItDoesNotIsRefused)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_NE(client_->Query("ACQ:SEL:WAV?").find("1.550E-6"), std::string::npos);
    EXPECT_EQ(Run("ACQ:WAV 1550E-09"), std::make_pair(std::string(), std::string(kNoError)));
    EXPECT_EQ(client_->Query("ACQ:WAV?"), ":ACQ:WAV 1550E-09\n");
    EXPECT_EQ(Run("ACQ:WAV 1310E-09").second, kNoError);
    EXPECT_EQ(client_->Query("ACQ:WAV?"), ":ACQ:WAV 1310E-09\n");
    // A wavelength the unit does not offer: the instrument's refusal reaches
    // the queue from its menu side, so it is awaited.
    EXPECT_EQ(client_->Query("ACQ:WAV 1625E-09"), "");
    EXPECT_TRUE(AwaitError("933,"));
    EXPECT_EQ(client_->Query("ACQ:WAV?"), ":ACQ:WAV 1310E-09\n");

    // In the detailed setting and after an averaging run (its end latched in
    // event register 0 and waited for).
    ASSERT_EQ(Run("ACQ:SETT DETAIL;AVER:TIME 5").second, kNoError);
    ASSERT_EQ(Run("STAT:FILT2 FALL;:ACQ:AVER:STAR").second, kNoError);
    ASSERT_EQ(Run("COMM:WAIT 2").second, kNoError);
    EXPECT_EQ(Run("ACQ:WAV 1550E-09").second, kNoError);
    EXPECT_EQ(client_->Query("ACQ:WAV?"), ":ACQ:WAV 1550E-09\n");

    // NTT return-loss mode is offered in Japanese only.
    EXPECT_EQ(Run("MISC:RLOS NTT").second.substr(0, 4), "221,");
    EXPECT_EQ(client_->Query("MISC:RLOS?"), ":MISC:RLOS NORMAL\n");
}

// The Simple setting chooses the measurement conditions itself and puts its
// own back at every start: another value is refused, the Detail setting
// takes it. The PC's clock is the host's: a date set is refused.
TEST_F(ServeControllerCommandsTest, ConditionsTheSimpleSettingChoosesAreRefusedInIt)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_EQ(client_->Query("ACQ:SETT?"), ":ACQ:SETT SIMPLE\n");
    const struct {
        const char* command;
        const char* query;
    } conditions[] = {
        {"ACQ:DRAN 2000", "ACQ:DRAN?"},
        {"ACQ:PWID 10E-9", "ACQ:PWID?"},
        {"ACQ:ATT 5", "ACQ:ATT?"},
        {"ACQ:AVER:TIME 5", "ACQ:AVER:TIME?"},
        {"ACQ:AVER:TYPE TIMES", "ACQ:AVER:TYPE?"},
        {"ACQ:AVER:IND E2_16", "ACQ:AVER:IND?"},
        {"ACQ:PLUG ON", "ACQ:PLUG?"},
    };
    for (const auto& c : conditions) {
        const std::string before = client_->Query(c.query);
        EXPECT_EQ(Run(c.command).second.substr(0, 4), "221,") << c.command;
        EXPECT_EQ(client_->Query(c.query), before) << c.command;
    }
    EXPECT_EQ(Run("ACQ:DRAN AUTO").second, kNoError) << "the Simple setting's own value";
    ASSERT_EQ(Run("ACQ:SETT DETAIL").second, kNoError);
    EXPECT_EQ(Run("ACQ:DRAN 2000").second, kNoError);
    EXPECT_EQ(client_->Query("ACQ:DRAN?"), ":ACQ:DRAN 2000\n");

    // The clock's refusal reaches the queue from the menu side.
    EXPECT_EQ(client_->Query("MISC:DATE:YEAR 2030;:MISC:DATE:SET"), "");
    EXPECT_TRUE(AwaitError("922,"));
}

// The offset starts the measurement window: it is kept (ACQ:OFFS 100 reads
// back 99.999265 m at the group index 1.46) while the window of the data
// points leaves room for it in the range, and refused where the points span
// the whole range, as in the Simple setting.
TEST_F(ServeControllerCommandsTest, AnOffsetIsKeptWhereTheWindowLeavesRoomForIt)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    // The refusal reaches the queue from the menu side.
    EXPECT_EQ(client_->Query("ACQ:OFFS 100"), "");
    EXPECT_TRUE(AwaitError("933,"));
    EXPECT_EQ(client_->Query("ACQ:OFFS?"), ":ACQ:OFFS 0.0000000E+00\n");
    ASSERT_EQ(Run("ACQ:SETT DETAIL;DRAN 5000;SMP:DATA 0.10;:ACQ:MAX DATA5K").second, kNoError);
    EXPECT_EQ(Run("ACQ:OFFS 100").second, kNoError);
    EXPECT_EQ(client_->Query("ACQ:OFFS?"), ":ACQ:OFFS 99.999265E+00\n");
}

// A fresh instrument's connection check passes on the simulated fibre: the
// averaging it guards runs to its end, leaves its trace and queues nothing.
TEST_F(ServeControllerCommandsTest, TheConnectionCheckPassesOnTheSimulatedFibre)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_EQ(Run("ACQ:SETT DETAIL;AVER:TIME 5;:ACQ:PLUG ON").second, kNoError);
    ASSERT_EQ(Run("STAT:FILT2 FALL;:ACQ:AVER:STAR").second, kNoError);
    EXPECT_EQ(Run("COMM:WAIT 2").second, kNoError);
    EXPECT_NE(client_->Query("ACQ:AVER:COUN?"), ":ACQ:AVER:COUN 0\n") << "an averaged trace";
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// A fresh instrument has no view of a trace yet: its first averaged trace in
// the Detail setting is shown whole, as the Default scale key shows it, not
// through the empty view it had before.
TEST_F(ServeControllerCommandsTest, TheFirstDetailTraceIsShownWhole)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_EQ(Run("ACQ:SETT DETAIL;AVER:TIME 5;:ACQ:DRAN 30000").second, kNoError);
    ASSERT_EQ(Run("STAT:FILT2 FALL;:ACQ:AVER:STAR").second, kNoError);
    ASSERT_EQ(Run("COMM:WAIT 2").second, kNoError);
    EXPECT_EQ(client_->Query("DISP:DIV:DIST?"), ":DISP:DIV:DIST 3.0000000E+03\n");
}

TEST_F(ServeControllerCommandsTest, LoginValuesThatCannotBeStoredOrUsedAreRefusedAndConfigKeepsItsAccount)
{
    const std::string nul("\0", 1);
    const struct {
        std::string command;
        const char* errorNumber;
    } cases[] = {
        {"NETW:CONT:USER \"ops\n[SECURITY]\"", "224,"},
        {"NETW:CONT:USER \"o ps\"", "224,"},
        {"NETW:CONT:USER \"\"", "224,"},
        {"NETW:CONT:PASS \"\"", "224,"},
        {"NETW:CONT:PASS \"pass\r\nword\"", "224,"},
        {"NETW:CONT:PASS \"=pass\"", "224,"},
        {"NETW:CONT:PASS \"fifteen-letters\"", "224,"},
        {"NETW:CONT:USER \"o" + nul + "ps\"", "151,"},
        {"NETW:CONT:PASS \"pa" + nul + "ss\"", "151,"},
        {"NETW:CONT:TIM 0", "222,"},
        {"NETW:CONT:TIM -5", "222,"},
    };
    for (const auto& c : cases) {
        const auto [reply, error] = Run(c.command);
        EXPECT_EQ(reply, "") << c.command;
        EXPECT_EQ(error.substr(0, 4), c.errorNumber) << c.command << " " << error;
    }
    EXPECT_EQ(client_->Query("NETW:CONT:USER?"), ":NETW:CONT:USER \"ops\"\n");
    EXPECT_EQ(client_->Query("NETW:CONT:TIM?"), ":NETW:CONT:TIM 900\n");
    // No limit is still set by its keyword.
    EXPECT_EQ(Run("NETW:CONT:TIM INF;TIM?"), std::make_pair(std::string(":NETW:CONT:TIM INF\n"), std::string(kNoError)));
    EXPECT_EQ(Run("NETW:CONT:TIM 900").second, kNoError);

    client_.reset();
    ASSERT_EQ(instrument_.Stop(SIGTERM, kStopTimeoutMs), 0);
    const std::string config = ReadText(instrument_.Home() + "/BACKUP/CONFIG.INI");
    EXPECT_EQ(NetworkValue(config, "Username"), serve_test::kServeUser) << config;
    EXPECT_EQ(NetworkValue(config, "Password"), serve_test::kServePassword) << config;
    EXPECT_EQ(NetworkValue(config, "ControlTimeout"), "900") << config;
    EXPECT_EQ(config.find("[SECURITY]\r\nPassword"), std::string::npos) << config;
    // The account still logs in after the restart.
    Start();
}

TEST_F(ServeControllerCommandsTest, NamesWithANulByteAndLinksOutOfTheFolderTellNothing)
{
    ASSERT_TRUE(std::filesystem::is_directory(Data())) << "the internal memory holds its DATA folder";
    const std::string nul("\0", 1);
    const std::string commands[] = {
        "FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/x" + nul + "y\"",
        "FILE:DIR:MDIR \"/INTERNAL/DATA/q" + nul + "r\"",
        "FILE:DIR:READ:NAME \"/INTERNAL/DATA/ok.txt" + nul + ".sor\"",
    };
    for (const std::string& command : commands) {
        EXPECT_EQ(Run(command).second.substr(0, 4), "151,") << command.substr(0, 24);
    }
    EXPECT_FALSE(std::filesystem::exists(Data() + "/x"));
    EXPECT_FALSE(std::filesystem::exists(Data() + "/q"));

    // A file beside a link planted to a file outside the user folder: the
    // link is listed by its name alone.
    std::ofstream(Data() + "/inside.sor") << "12345";
    const std::string outside = instrument_.Home() + "/outside.bin";
    std::ofstream(outside) << std::string(4321, 'x');
    std::filesystem::create_symlink(outside, Data() + "/planted.sor");
    ASSERT_EQ(Run("FILE:DIR:CDIR \"/INTERNAL/DATA\"").second, kNoError);
    const std::string listing = client_->Query("FILE:DIR:LLIS?");
    EXPECT_NE(listing.find(",inside.sor,5,"), std::string::npos) << listing;
    EXPECT_NE(listing.find(",planted.sor,0,,,"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("4321"), std::string::npos) << listing;

    // The learn query reads the conditions without leaving the top menu.
    ASSERT_EQ(client_->Query("MENU:FUNC?"), ":MENU:FUNC TOP\n");
    EXPECT_EQ(client_->Query("*LRN?").rfind(":ACQ:", 0), 0u);
    EXPECT_EQ(client_->Query("MENU:FUNC?"), ":MENU:FUNC TOP\n");
}

} // namespace
