// `lumidoc --serve` stopped and started again on the same user folder: what a
// controller set is there after the restart, CONFIG.INI keeps what the user
// wrote, and an unusable bind address stops the start.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace {

using remote_test::RemoteFramedClient;
using serve_test::ReadText;
using serve_test::ServedInstrument;

constexpr int kRestartStartTimeoutMs = 60000;
constexpr int kRestartStopTimeoutMs = 10000;

// A setting a controller changes in an instrument function: the command, its
// query, and the answer after the command (different from the factory value).
struct RemoteSetting {
    const char* function;
    const char* command;
    const char* query;
    const char* answer;
};

// Settings of the settings areas, the values the trace slots hold
// (thresholds, fibre constants, acquisition conditions, labels) and the
// measurement areas that start-up sets to the unit's defaults only without a
// usable backup.
constexpr RemoteSetting kKeptSettings[] = {
    {"TOP", "FILE:SAVE:ID 4321", "FILE:SAVE:ID?", ":FILE:SAVE:ID 4321\n"},
    {"TOP", "DISP:DIG:DEC DIGIT1", "DISP:DIG:DEC?", ":DISP:DIG:DEC DIGIT1\n"},
    {"OTDR", "ANAL:THR:SLOS 0.25", "ANAL:THR:SLOS?", ":ANAL:THR:SLOS 0.25\n"},
    {"OTDR", "ANAL:THR:RLOS 45", "ANAL:THR:RLOS?", ":ANAL:THR:RLOS 45.0\n"},
    {"OTDR", "ANAL:IOR 1.465", "ANAL:IOR?", ":ANAL:IOR 1.46500\n"},
    {"OTDR", "ANAL:BCO -55.5", "ANAL:BCO?", ":ANAL:BCO -55.50\n"},
    {"OTDR", "ANAL:THR:FESL 1.5", "ANAL:THR:FESL?", ":ANAL:THR:FESL 1.50\n"},
    {"OTDR", "ANAL:SPL:STAT ON", "ANAL:SPL:STAT?", ":ANAL:SPL:STAT 1\n"},
    {"OTDR", "LAB:OPER \"ANN\"", "LAB:OPER?", ":LAB:OPER \"ANN\"\n"},
    {"OTDR", "LAB:COMP \"FIBRE WORKS\"", "LAB:COMP?", ":LAB:COMP \"FIBRE WORKS\"\n"},
    {"OTDR", "ACQ:SETT DETAIL", "ACQ:SETT?", ":ACQ:SETT MULTI\n"},
    {"OTDR", "ACQ:AVER:TIME 60", "ACQ:AVER:TIME?", ":ACQ:AVER:TIME 60\n"},
    {"OPC", "PMON:WAV 1550E-09", "PMON:WAV?", ":PMON:WAV 1550E-09\n"},
    {"OPC", "PMON:REF -20", "PMON:REF?", ":PMON:REF -20.0\n"},
};

// Switches to the setting's instrument function.
void EnterFunction(RemoteFramedClient& client, const RemoteSetting& setting)
{
    EXPECT_EQ(client.Query(std::string("MENU:FUNC ") + setting.function), "") << setting.command;
}

// Serves the instrument, makes each setting (none of them the factory value)
// and stops it with the signal.
template <size_t N>
void MakeSettingsAndStop(ServedInstrument& instrument, const RemoteSetting (&settings)[N], int signal)
{
    const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    for (const RemoteSetting& setting : settings) {
        EnterFunction(client, setting);
        EXPECT_NE(client.Query(setting.query), setting.answer) << "already the factory value";
        EXPECT_EQ(client.Query(setting.command), "") << setting.command;
        EXPECT_EQ(client.Query(setting.query), setting.answer) << setting.command;
    }
    client.Close();
    ASSERT_EQ(instrument.Stop(signal, kRestartStopTimeoutMs), 0);
}

TEST(ServeRestartTest, SettingsSetRemotelyAreThereAfterARestart)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        ServedInstrument instrument;
        ASSERT_NO_FATAL_FAILURE(MakeSettingsAndStop(instrument, kKeptSettings, signal));
        // The unit's EEPROM image the first start wrote lets the next one take
        // the settings backup.
        EXPECT_TRUE(std::filesystem::exists(instrument.Home() + "/EEPROM.INI"));
        const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
        ASSERT_NE(port, 0);
        RemoteFramedClient client(port);
        ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        for (const RemoteSetting& setting : kKeptSettings) {
            EnterFunction(client, setting);
            EXPECT_EQ(client.Query(setting.query), setting.answer) << "signal " << signal;
        }
        client.Close();
        EXPECT_EQ(instrument.Stop(SIGTERM, kRestartStopTimeoutMs), 0);
    }
}

// The conditions follow the user from wavelength to wavelength: those set at
// the unit's second wavelength are there after a restart, at that
// wavelength, and stay there over a change of wavelength and back.
TEST(ServeRestartTest, ConditionsSetAtTheSecondWavelengthAreThereAfterARestart)
{
    constexpr RemoteSetting kSecondWavelength[] = {
        {"OTDR", "ACQ:SETT DETAIL", "ACQ:SETT?", ":ACQ:SETT MULTI\n"},
        {"OTDR", "ACQ:WAV 1550E-9", "ACQ:WAV?", ":ACQ:WAV 1550E-09\n"},
        {"OTDR", "ACQ:DRAN 5000", "ACQ:DRAN?", ":ACQ:DRAN 5000\n"},
        {"OTDR", "ACQ:PWID 100E-9", "ACQ:PWID?", ":ACQ:PWID 100E-09\n"},
        {"OTDR", "ACQ:AVER:TIME 30", "ACQ:AVER:TIME?", ":ACQ:AVER:TIME 30\n"},
        {"OTDR", "LAB:OPER \"bob\"", "LAB:OPER?", ":LAB:OPER \"bob\"\n"},
    };
    ServedInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(MakeSettingsAndStop(instrument, kSecondWavelength, SIGTERM));
    const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    EnterFunction(client, kSecondWavelength[0]);
    for (const char* change : {"", "ACQ:WAV 1310E-9;:ACQ:WAV 1550E-9"}) {
        if (*change != '\0') {
            EXPECT_EQ(client.Query(change), "");
        }
        for (const RemoteSetting& setting : kSecondWavelength) {
            EXPECT_EQ(client.Query(setting.query), setting.answer) << "after \"" << change << "\"";
        }
    }
    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kRestartStopTimeoutMs), 0);
}

// A small file system mounted over a folder for the object's life (root
// only): the folder's files are copied in and the rest is filled up, so the
// next write into it finds the disk full.
class FullFolder {
public:
    explicit FullFolder(const std::string& folder) : folder_(folder)
    {
        const std::filesystem::path aside = folder + ".aside";
        std::error_code error;
        std::filesystem::copy(folder, aside, std::filesystem::copy_options::recursive, error);
        if (error || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
            return;
        }
        mounted_ = true;
        std::filesystem::copy(aside, folder, std::filesystem::copy_options::recursive, error);
        std::filesystem::remove_all(aside, error);
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, '\0');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    ~FullFolder()
    {
        if (mounted_) {
            umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;
    bool Mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// A power-off that cannot save (the user folder's disk is full) says so on
// stderr and ends with 1; the files of the last save stay whole and the next
// start takes them.
TEST(ServeRestartTest, APowerOffThatCannotSaveSaysSoAndKeepsTheLastSave)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "the full file system is mounted as root";
    }
    constexpr RemoteSetting kSaveId[] = {{"TOP", "FILE:SAVE:ID 12", "FILE:SAVE:ID?", ":FILE:SAVE:ID 12\n"}};
    ServedInstrument instrument;
    ASSERT_NO_FATAL_FAILURE(MakeSettingsAndStop(instrument, kSaveId, SIGTERM));
    const std::string backup = instrument.Home() + "/BACKUP/backup.bin";
    const std::string saved = ReadText(backup);
    ASSERT_FALSE(saved.empty());
    {
        FullFolder full(instrument.Home() + "/BACKUP");
        if (!full.Mounted()) {
            GTEST_SKIP() << "no file system could be mounted";
        }
        const std::string errors = instrument.Home() + "/stderr.txt";
        instrument.CaptureStderr(errors);
        const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
        ASSERT_NE(port, 0);
        RemoteFramedClient client(port);
        ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
        EXPECT_EQ(client.Query("FILE:SAVE:ID 66"), "");
        EXPECT_EQ(client.Query("FILE:SAVE:ID?"), ":FILE:SAVE:ID 66\n");
        client.Close();
        EXPECT_EQ(instrument.Stop(SIGTERM, kRestartStopTimeoutMs), 1);
        const std::string reported = ReadText(errors);
        EXPECT_NE(reported.find("lumidoc: power-off could not save the settings backup in " + instrument.Home()),
                  std::string::npos)
            << reported;
        EXPECT_EQ(ReadText(backup), saved) << "the last save stays whole";
    }
    const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
    ASSERT_NE(port, 0);
    RemoteFramedClient client(port);
    ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
    EXPECT_EQ(client.Query("FILE:SAVE:ID?"), ":FILE:SAVE:ID 12\n");
    client.Close();
    EXPECT_EQ(instrument.Stop(SIGTERM, kRestartStopTimeoutMs), 0);
}

TEST(ServeRestartTest, APasswordTooLongForTheProgramIsKeptInTheFile)
{
    ServedInstrument instrument;
    const std::string config = instrument.Home() + "/BACKUP/CONFIG.INI";
    const std::string longPassword(40, 'q');
    std::ofstream(config) << "[Header]\nCompany=QUENTARA\nModel=UNKNOWN_MODEL\nSerial=TEMP01\nVersion=1.07\n"
                          << "[Network]\nUsername=" << serve_test::kServeUser << "\nPassword=" << longPassword << "\n";
    const std::string errors = instrument.Home() + "/stderr.txt";
    instrument.CaptureStderr(errors);
    const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
    ASSERT_NE(port, 0);
    {
        // The program cannot use it: no login with it, nor with an empty one.
        RemoteFramedClient refused(port);
        EXPECT_FALSE(refused.LogInByCram(serve_test::kServeUser, longPassword));
    }
    {
        RemoteFramedClient refused(port);
        EXPECT_FALSE(refused.LogInByCram(serve_test::kServeUser, ""));
    }
    ASSERT_EQ(instrument.Stop(SIGTERM, kRestartStopTimeoutMs), 0);

    const std::string written = ReadText(config);
    EXPECT_NE(written.find("Password=" + longPassword + "\r\n"), std::string::npos) << written;
    const std::string reported = ReadText(errors);
    const std::string line = "lumidoc: CONFIG.INI [Network] Password is longer than 29 characters: not used, kept "
                             "in the file\n";
    EXPECT_NE(reported.find(line), std::string::npos) << reported;
    EXPECT_EQ(reported.find(line), reported.rfind(line)) << reported;
    EXPECT_EQ(reported.find(longPassword), std::string::npos);
}

TEST(ServeRestartTest, InitializeKeepsTheRemoteAccountRunningAndInTheFile)
{
    const std::vector<std::vector<const char*>> sequences = {
        {"SETup:INITialize"}, {"SETup:INITialize", "*RST"}, {"*RST", "SETup:INITialize"}};
    for (const std::vector<const char*>& sequence : sequences) {
        std::string name;
        for (const char* command : sequence) {
            name += name.empty() ? command : std::string(" then ") + command;
        }
        ServedInstrument instrument("RemotePlainPassword=1\n");
        const uint16_t port = instrument.Serve(kRestartStartTimeoutMs);
        ASSERT_NE(port, 0);
        {
            RemoteFramedClient client(port);
            ASSERT_TRUE(client.LogInByCram(serve_test::kServeUser, serve_test::kServePassword));
            for (const char* command : sequence) {
                EXPECT_EQ(client.Query(command), "") << name;
            }
            // The session that sent it goes on; at most the initialize's own
            // notice (19, success) has been queued by now.
            const std::string errors = serve_test::QueuedErrors(client);
            EXPECT_TRUE(errors.empty() || errors == "19,\"Event occured;Success\"\n") << name << ": " << errors;
        }
        {
            RemoteFramedClient again(port);
            EXPECT_TRUE(again.LogInByCram(serve_test::kServeUser, serve_test::kServePassword)) << name;
        }
        {
            RemoteFramedClient plain(port);
            EXPECT_TRUE(plain.LogIn(serve_test::kServeUser, serve_test::kServePassword)) << name;
        }
        ASSERT_EQ(instrument.Stop(SIGTERM, kRestartStopTimeoutMs), 0);

        const std::string written = ReadText(instrument.Home() + "/BACKUP/CONFIG.INI");
        EXPECT_NE(written.find(std::string("Username=") + serve_test::kServeUser + "\r\n"), std::string::npos)
            << name << written;
        EXPECT_NE(written.find(std::string("Password=") + serve_test::kServePassword + "\r\n"), std::string::npos)
            << name << written;
        EXPECT_NE(written.find("RemotePlainPassword=1\r\n"), std::string::npos) << name << written;
    }
}

TEST(ServeRestartTest, AnUnusableBindAddressEndsTheStartWithOne)
{
    for (const char* address : {"abc", "300.1.1.1"}) {
        ServedInstrument instrument;
        std::ofstream(instrument.Home() + "/BACKUP/CONFIG.INI", std::ios::app)
            << "RemoteBindAddress=" << address << "\n";
        const std::string errors = instrument.Home() + "/stderr.txt";
        instrument.CaptureStderr(errors);
        EXPECT_EQ(instrument.Start({LUMIDOC_PROGRAM, "--serve", "--port", "0"}, kRestartStartTimeoutMs), "")
            << address;
        EXPECT_EQ(instrument.Stop(0, kRestartStartTimeoutMs), 1) << address;
        EXPECT_NE(ReadText(errors).find("lumidoc: RemoteBindAddress of CONFIG.INI is no IPv4 address: remote "
                                        "control not opened\n"),
                  std::string::npos)
            << address;
    }
}

} // namespace
