// The CALibrate group through the command server and the real tree, over
// the loop-back address: a connection with the administrator right runs the
// commands, one without it runs only the queries. Generic leaves reach a
// recording gate that keeps what was set; the dedicated executors reach fake
// instrument services.

#include "support/remote/core/RemoteCoreTestSupport.h"
#include "support/remote/RemoteFramedClient.h"
#include "FakeInstrumentServices.h"

#include "platform/drivers/EepromDriver.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/tree/CalSystBinSeq.h"
#include "remote/tree/CalibrateCommandExecutors.h"
#include "remote/tree/CalibrateWaveformExecutors.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace os = lumidoc::os;
using remote_core_test::FakeGate;

namespace {

constexpr int32_t kCalClientReadTimeoutMs = 20000;
constexpr const char* kCalUser = "ops";
constexpr const char* kCalPassword = "pa55";

// The server's tasks run until the process ends: end it before the static
// objects they use are destroyed.
class CalibrateProgramEnd : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        std::fflush(nullptr);
        os::EndProcess(unit.Passed() ? 0 : 1);
    }
};

// A client logged in with the test account, replies without headers.
class CalibrateClient : public remote_test::RemoteFramedClient {
public:
    explicit CalibrateClient(bool admin) : RemoteFramedClient(RemoteListenPortFor(admin), kCalClientReadTimeoutMs)
    {
        EXPECT_TRUE(LogInByCram(kCalUser, kCalPassword));
        EXPECT_EQ(RemoteConnectionHasAdminRight(), admin);
        EXPECT_EQ(Query("COMM:HEAD OFF"), "");
    }

    // The error number the command left (the queue emptied first).
    int32_t ErrorOf(const std::string& command)
    {
        while (Query("STAT:ERR?").rfind("0,", 0) != 0) {
        }
        Query(command);
        return std::atoi(Query("STAT:ERR?").c_str());
    }

private:
    // The right is set before the connection is made.
    static uint16_t RemoteListenPortFor(bool admin)
    {
        SetRemoteAdmin(admin);
        return GetRemoteListenPort();
    }
};

// The calibration services of the application, faked.
class CalibrateServices : public remote_tree_test::FakeInstrumentServices {
public:
    void GetBatteryVoltageText(char* buffer, size_t capacity) override
    {
        std::snprintf(buffer, capacity, "%s", "12.345");
    }
    void SetAttenuatorCode(uint16_t code) override { attenuator = code; }
    uint16_t GetAttenuatorCode() override { return attenuator; }
    bool ReadCalibrationWave(uint8_t selector, int32_t& count, const uint32_t*& samples) override
    {
        const std::vector<uint32_t>& wave = selector == 1 ? linear : reference;
        if (linear.empty()) {
            return false;
        }
        count = static_cast<int32_t>(wave.size());
        samples = wave.data();
        return true;
    }
    RemoteCalibrationRunWords GetCalibrationRunWords() override { return words; }
    bool TakeInstantaneousInterruption(int32_t) override
    {
        takes += engineReleases ? 1 : 0;
        return engineReleases;
    }
    void GiveInstantaneousInterruption() override { ++gives; }
    RemoteSystemIniRead ReadSystemIniImage(uint8_t* buffer, size_t capacity, size_t& length) override
    {
        length = systemIni.size();
        if (length > capacity) {
            return RemoteSystemIniRead::kTooLarge;
        }
        std::memcpy(buffer, systemIni.data(), length);
        return RemoteSystemIniRead::kRead;
    }
    bool WriteSystemIniImage(const uint8_t* data, size_t length) override
    {
        ++systemIniWrites;
        if (writeFails) {
            return false;
        }
        systemIni.assign(reinterpret_cast<const char*>(data), length);
        return true;
    }

    uint16_t attenuator = 0;
    std::vector<uint32_t> linear;
    std::vector<uint32_t> reference;
    RemoteCalibrationRunWords words;
    bool engineReleases = true;
    int takes = 0;
    int gives = 0;
    std::string systemIni;
    bool writeFails = false;
    int systemIniWrites = 0;
};

class CalibrateCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static const bool started = [] {
            ::testing::UnitTest::GetInstance()->listeners().Append(new CalibrateProgramEnd);
            CreateCommSemaphores();
            SetRemoteUserName(kCalUser);
            SetRemotePassword(kCalPassword);
            SetRemoteAnonymous(false);
            SetRemoteControlTimeout(0);
            SetRemoteListenPort(0);
            SetRemoteCommandTree(GetRemoteMainRoot(), GetRemoteCommonRoot());
            StartEtherCommandServer();
            // The listener opens on its own task; no event tells when.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (GetRemoteListenPort() == 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return GetRemoteListenPort() != 0;
        }();
        ASSERT_TRUE(started);
    }

    CalibrateCommandsTest()
    {
        // A set is kept and answers the later get.
        gate.onRequest = [this](const GramFunctionRequest& request) {
            if (request.operation != kOperationSet) {
                return;
            }
            const FakeGate::Key key{request.area, request.function, request.index};
            if (request.valueType == kValueTypeText) {
                gate.texts[key] = static_cast<const char*>(request.GetValuePointer());
            } else {
                gate.values[key] = request.GetValue32();
            }
        };
    }
    ~CalibrateCommandsTest() override
    {
        GetInstrumentStatus().SetMdocAnalysisHold(false);
        SetRemoteWaitLimit(0);
    }

    // The requests of the area function so far.
    std::vector<GramFunctionRequest> RequestsOf(int32_t area, uint32_t function) const
    {
        std::vector<GramFunctionRequest> found;
        for (const auto& recorded : gate.requests) {
            if (recorded.request.area == area && recorded.request.function == function) {
                found.push_back(recorded.request);
            }
        }
        return found;
    }

    CalibrateServices services;
    FakeGate gate;
};

TEST_F(CalibrateCommandsTest, CommandsNeedTheAdministratorRightAndQueriesStayOpen)
{
    gate.texts[{5, 9, 0}] = "KM5510";
    {
        CalibrateClient station(false);
        services.attenuator = 4100;
        EXPECT_EQ(station.ErrorOf("CAL:SYST:MOD \"X\""), 203);
        EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:WRIT"), 203);
        EXPECT_EQ(station.ErrorOf("CAL:OTDR:ATT 5000"), 203);
        EXPECT_EQ(services.attenuator, 4100);
        EXPECT_TRUE(RequestsOf(5, 9).empty());
        EXPECT_TRUE(RequestsOf(11, 4).empty());
        EXPECT_EQ(station.Query("CAL:SYST:MOD?"), "\"KM5510\"\n");
        // The EEPROM words are read only with the right.
        EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:DATA? 3"), 203);
    }
    CalibrateClient station(true);
    EXPECT_EQ(station.ErrorOf("CAL:SYST:MOD \"X\""), 0);
    EXPECT_EQ(station.Query("CAL:SYST:MOD?"), "\"X\"\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:WRIT"), 0);
    EXPECT_EQ(RequestsOf(11, 4).size(), 1u);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:ATT 5000"), 0);
    EXPECT_EQ(services.attenuator, 5000);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:DATA? 3"), 0);
}

TEST_F(CalibrateCommandsTest, DiagnosisAndMdocExecutors)
{
    CalibrateClient station(true);
    // Thousandths, rounded, limited to 0 to 1.
    const std::vector<std::tuple<const char*, uint32_t, const char*>> times = {
        {"0.0005", 1, "0.001\n"}, {"2", 1000, "1.000\n"}, {"-1", 0, "0.000\n"}};
    for (const auto& [wire, stored, answer] : times) {
        EXPECT_EQ(station.ErrorOf(std::string("CAL:MDOC:MEAS:TIME ") + wire), 0) << wire;
        EXPECT_EQ(static_cast<int32_t>(gate.values[{11, 19, 0}]), static_cast<int32_t>(stored)) << wire;
        EXPECT_EQ(station.Query("CAL:MDOC:MEAS:TIME?"), answer) << wire;
    }

    const size_t before = gate.requests.size();
    EXPECT_EQ(station.ErrorOf("CAL:DIAG:TEMP:CPU 12.5"), 0);
    EXPECT_EQ(station.ErrorOf("CAL:DIAG:TEMP:CPU 1,2"), 108);
    EXPECT_EQ(station.ErrorOf("CAL:DIAG:POW:BATT 3"), 113);
    EXPECT_EQ(gate.requests.size(), before);
    // Written as they are: no quotes, no header.
    EXPECT_EQ(station.Query("COMM:HEAD ON;:CAL:DIAG:POW:BATT?"), "12.345\n");
    // No function board here: its driver cannot be read.
    EXPECT_EQ(station.Query("CAL:DIAG:TEMP:FUNC?"), "---.--\n");
    EXPECT_EQ(station.Query("COMM:HEAD OFF"), "");

    EXPECT_EQ(station.ErrorOf("CAL:MDOC:ANAL:HOLD ON"), 0);
    EXPECT_TRUE(GetInstrumentStatus().IsMdocAnalysisHold());
    EXPECT_EQ(station.Query("CAL:MDOC:ANAL:HOLD?"), "1\n");
    EXPECT_EQ(station.ErrorOf("CAL:MDOC:ANAL:HOLD? 1"), 108);
    EXPECT_EQ(station.Query("CAL:MDOC:DLL:VERS?"), "\"R0.1.3.0\"\n");
}

TEST_F(CalibrateCommandsTest, PowerMeterFlashNetworkAndMonitorLeaves)
{
    CalibrateClient station(true);
    EXPECT_EQ(station.ErrorOf("CAL:PMET2:TYPE PPM1"), 0);
    const auto types = RequestsOf(12, 0);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].index, 1u);
    EXPECT_EQ(types[0].GetValue16(), 3);
    EXPECT_EQ(station.ErrorOf("CAL:PMET3:TYPE NONE"), 113);
    // INIT names no suffix: index 0 whatever the suffix.
    EXPECT_EQ(station.ErrorOf("CAL:PMET2:INIT"), 0);
    ASSERT_EQ(RequestsOf(12, 4).size(), 1u);
    EXPECT_EQ(RequestsOf(12, 4)[0].index, 0u);

    EXPECT_EQ(station.ErrorOf("CAL:FLAS:COUN 7"), 0);
    EXPECT_EQ(station.ErrorOf("CAL:FLAS:COUN3 9"), 0);
    const auto counts = RequestsOf(5, 46);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].index, 0u);
    EXPECT_EQ(counts[1].index, 2u);

    EXPECT_EQ(station.ErrorOf("CAL:OPM:WAV 1310E-09"), 0);
    EXPECT_EQ(station.ErrorOf("CAL:OPM:WAV UNKNOWN"), 0);
    const auto wavelengths = RequestsOf(21, 5);
    ASSERT_EQ(wavelengths.size(), 2u);
    EXPECT_EQ(wavelengths[0].GetValue16(), 3);
    EXPECT_EQ(wavelengths[1].GetValue16(), 0);

    gate.values[{4, 2, 0}] = 1;
    gate.values[{4, 0, 0}] = 0;
    gate.texts[{4, 39, 0}] = "10.0.0.1";
    gate.texts[{4, 37, 0}] = "10.0.0.7";
    gate.texts[{4, 38, 0}] = "255.255.255.0";
    EXPECT_EQ(station.Query("CAL:NETW?"), "1;\"10.0.0.1\";\"10.0.0.7\";\"255.255.255.0\";0\n");
    EXPECT_EQ(station.ErrorOf("CAL:OPM?"), 113);
}

TEST_F(CalibrateCommandsTest, OtdrAttenuatorEepromAndCalibrationBlockLeaves)
{
    RegisterEepromDriver();
    CalibrateClient station(true);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:ATT 100"), 0);
    EXPECT_EQ(services.attenuator, 4096);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:ATT 7000"), 0);
    EXPECT_EQ(services.attenuator, 6143);
    EXPECT_EQ(station.Query("CAL:OTDR:ATT?"), "6143\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:ATT 1,2"), 108);

    ASSERT_EQ(EepromWriteWord(3, 0x1234), 1);
    ASSERT_EQ(EepromWriteWord(255, 77), 1);
    EXPECT_EQ(station.Query("CAL:OTDR:E2R:DATA? 3"), "4660\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:DATA 3"), 109);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:DATA #H4,#HBEEF"), 0);
    EXPECT_EQ(EepromReadWord(4), 0xBEEF);
    // Out of range: refused, no other word overwritten.
    const std::vector<const char*> refused = {"CAL:OTDR:E2R:DATA 300,5", "CAL:OTDR:E2R:DATA -1,5",
                                              "CAL:OTDR:E2R:DATA 3,70000", "CAL:OTDR:E2R:DATA 3,-1",
                                              "CAL:OTDR:E2R:DATA? 256"};
    for (const char* command : refused) {
        EXPECT_EQ(station.ErrorOf(command), 222) << command;
    }
    EXPECT_EQ(EepromReadWord(255), 77);
    EXPECT_EQ(EepromReadWord(3), 0x1234);

    EXPECT_EQ(station.ErrorOf("CAL:OTDR:GATE:BIAS16 5;BIAS15 6"), 0);
    EXPECT_EQ(gate.values[(FakeGate::Key{11, 173, 0})], 5u);
    EXPECT_EQ(gate.values[(FakeGate::Key{11, 172, 0})], 6u);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:PART2:NAM \"X\""), 0);
    ASSERT_EQ(RequestsOf(11, 101).size(), 1u);
    EXPECT_EQ(RequestsOf(11, 101)[0].index, 1u);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:PART3:NAM \"X\""), 113);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:CLOC?"), 113);
    // The branch query walks HIGH, LOW and M1 to M10 in order.
    for (uint32_t function = 132; function <= 144; ++function) {
        gate.values[{11, function, 0}] = function;
    }
    EXPECT_EQ(station.Query("CAL:OTDR:APD?"), "142;144;132;133;134;135;136;137;138;139;140;141\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:LD:TMPH -5000"), 0);
    EXPECT_EQ(static_cast<int32_t>(gate.values[(FakeGate::Key{11, 130, 0})]), -4095);
}

TEST_F(CalibrateCommandsTest, FreeMarkerLevelsOfTheCalibrationTrace)
{
    CalibrateClient station(true);
    // M2 places point code 3 of the free marker; M3? reads point code 5's level.
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:DEC:M2"), 0);
    const auto placed = RequestsOf(10, 12);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].GetValue32(), 3u);
    gate.values[{10, 127, 5}] = 1500;
    EXPECT_EQ(station.Query("CAL:OTDR:DEC:M3?"), "1.5000000E+00\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:DEC:M4"), 113);
    gate.values[{10, 134, 0}] = 250;
    EXPECT_EQ(station.Query("CAL:OTDR:DEC:MARK:PEAK?"), "250.00000E-03\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:DEC:MARK:PEAK 1"), 113);
}

// Composites and leaves below a node, the node included.
void CountCalibrateNodes(const cQXCmdComponent& node, int& composites, int& leaves)
{
    if (!node.HasChildren()) {
        ++leaves;
        return;
    }
    ++composites;
    for (cQXCmdComponent* const* child = node.GetChildren(); *child != nullptr; ++child) {
        CountCalibrateNodes(**child, composites, leaves);
    }
}

TEST(CalibrateTreeTest, TheGroupHoldsEveryRowBehindTheAdministratorRight)
{
    const cQXCmdComponent* calibrate = GetRemoteMainRoot()->GetChildren()[0];
    ASSERT_STREQ(calibrate->GetKeyword(), "CALibrate");
    EXPECT_EQ(calibrate->GetFlags(), 0x103u);
    int composites = 0;
    int leaves = 0;
    CountCalibrateNodes(*calibrate, composites, leaves);
    EXPECT_EQ(composites, 60);
    EXPECT_EQ(leaves, 215);
    std::string children;
    for (cQXCmdComponent* const* child = calibrate->GetChildren(); *child != nullptr; ++child) {
        children += std::string((*child)->GetKeyword()) + " ";
    }
    EXPECT_EQ(children, "DIAGnosis FLAShrom MDOC NETWork OPM OTDR PMETer SMBUs SUBSys SYSTem VLS ");
}

TEST_F(CalibrateCommandsTest, EepromBlockWriteAnswersTheGatesRefusal)
{
    CalibrateClient station(true);
    gate.result = 221;
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:WRIT"), 221);
    gate.result = 0;
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:WRIT"), 0);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:WRIT 1,2"), 108);
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:E2R:WRIT?"), 113);
}

TEST_F(CalibrateCommandsTest, CalibrationDateAndClockInLocalTime)
{
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm date{};
    date.tm_year = 2016 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 9;
    date.tm_hour = 14;
    date.tm_min = 5;
    gate.values[{11, 1, 0}] = static_cast<uint32_t>(timegm(&date));
    CalibrateClient station(true);
    EXPECT_EQ(station.Query("CAL:OTDR:TIME?"), "2016/03/09 14:05:00\n");
    gate.values[{11, 1, 0}] = 0xFFFFFFF0u;
    EXPECT_EQ(station.Query("CAL:OTDR:TIME?"), "0000/00/00 00:00:00\n");
    EXPECT_TRUE(std::regex_match(station.Query("CAL:OTDR:NOW?"),
                                 std::regex("\"\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}\"\n")));
}

TEST_F(CalibrateCommandsTest, SystemIniTravelsWholeOrNotAtAll)
{
    CalibrateClient station(true);
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN #10"), 102);
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN"), 109);
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN 5"), 104);
    EXPECT_EQ(services.systemIniWrites, 0);

    std::string image(1000, '\0');
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<char>(i % 251);
    }
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN #41000" + image), 0);
    EXPECT_EQ(services.systemIni, image);
    EXPECT_EQ(station.Query("CAL:SYST:BIN?"), "#41000" + image + "\n");
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN? 1"), 108);

    // Larger than the transfer buffer: read to its end, refused, the file kept.
    const std::string large(CCalSystBinSeq::kTransferBytes + 1, 'A');
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN #565537" + large + ";:CAL:SYST:BIN #13abc"), 223);
    EXPECT_EQ(services.systemIni, "abc");
    services.writeFails = true;
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN #13xyz"), 200);
    EXPECT_EQ(services.systemIni, "abc");
    services.systemIni = large;
    EXPECT_EQ(station.ErrorOf("CAL:SYST:BIN?"), 223);
}

TEST(CalibrateDifferenceCodeTest, EachDifferenceTakesTheShortestForm)
{
    const std::vector<std::pair<std::vector<uint32_t>, std::vector<uint8_t>>> cases = {
        {{1000, 1001, 999}, {0x03, 0xE8, 0x00, 0x01, 0x7F, 0xFE}},
        {{16384}, {0x80, 0x40, 0x00}},
        {{static_cast<uint32_t>(-16385)}, {0xBF, 0xBF, 0xFF}},
        {{2097152}, {0xC0, 0x20, 0x00, 0x00}},
        {{static_cast<uint32_t>(-2097153)}, {0xFF, 0xDF, 0xFF, 0xFF}},
        {{16383, 0}, {0x3F, 0xFF, 0x40, 0x01}},
    };
    for (const auto& [samples, bytes] : cases) {
        std::vector<uint8_t> buffer(16);
        size_t position = 0;
        ASSERT_TRUE(cQXCommCalOtdrWaveMesrQueryOnly::AppendDeltaCoded(static_cast<int32_t>(samples.size()),
                                                                      samples.data(), buffer.data(), position));
        buffer.resize(position);
        EXPECT_EQ(buffer, bytes) << samples[0];
    }
    // Beyond what the four-byte form carries.
    const uint32_t wide[] = {536870912};
    std::vector<uint8_t> buffer(16);
    size_t position = 0;
    EXPECT_FALSE(cQXCommCalOtdrWaveMesrQueryOnly::AppendDeltaCoded(1, wide, buffer.data(), position));
}

TEST(CalibrateTemperatureTextTest, WholeDegreesCarryTheSignAndFourDecimalsFollow)
{
    const std::vector<std::pair<int32_t, const char*>> cases = {
        {253456, " 25.3456"}, {-15000, " -1.5000"}, {-5000, " -0.5000"}, {0, "  0.0000"}, {1234567, "123.4567"}};
    for (const auto& [value, text] : cases) {
        char written[32] = {};
        cCommCalDiagTempFuncSequence::FormatTemperature(value, written, sizeof written);
        EXPECT_STREQ(written, text) << value;
    }
}

uint32_t BlockWord(const std::string& block, size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) {
        word = word << 8 | static_cast<uint8_t>(block[offset + i]);
    }
    return word;
}

TEST_F(CalibrateCommandsTest, WaveformQueriesWithoutAndWithAWaveform)
{
    CalibrateClient station(true);
    EXPECT_EQ(station.Query("CAL:OTDR:WAV:MEAS?"), "#10\n");
    EXPECT_EQ(station.Query("CAL:OTDR:WAV:REF?"), "#10\n");
    EXPECT_EQ(station.Query("CAL:OTDR:WAV:SEND?"), "Linear Data,Data Length 0,\n");
    const std::string empty = station.Query("CAL:OTDR:WAV:MESR:AVER?");
    ASSERT_EQ(empty.substr(0, 4), "#252");
    ASSERT_EQ(empty.size(), 4u + 52u + 1u);
    EXPECT_EQ(BlockWord(empty, 4), 3u);
    EXPECT_EQ(BlockWord(empty, 4 + 44), 0u);
    EXPECT_EQ(BlockWord(empty, 4 + 48), 0u);
    EXPECT_EQ(services.takes, services.gives);

    services.linear = {10, 20, 30};
    services.reference = {5, 6};
    services.words.wavelength = 1310;
    services.words.unitColumn = 8;
    EXPECT_EQ(station.Query("CAL:OTDR:WAV:SEND?"),
              "Linear Data,Data Length 3,10,20,30,REF Data,REF Data Length 2,5,6,\n");
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:WAV:SEND? 1"), 108);
    EXPECT_EQ(station.Query("CAL:OTDR:WAV:MEAS? 1"),
              std::string("#212") + std::string("\0\0\0\x0A\0\0\0\x14\0\0\0\x1E", 12) + "\n");
    const std::string real = station.Query("CAL:OTDR:WAV:MESR:REAL?");
    ASSERT_EQ(real.substr(0, 4), "#262");
    EXPECT_EQ(BlockWord(real, 4 + 20), 1310u);
    EXPECT_EQ(BlockWord(real, 4 + 36), 8u);
    EXPECT_EQ(real.substr(4 + 52, 10), std::string("\0\x0A\0\x0A\0\x0A\0\x05\0\x01", 10));
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:WAV:MESR:REAL 1"), 113);

    services.linear = {0, 0x40000000u};
    EXPECT_EQ(station.ErrorOf("CAL:OTDR:WAV:MESR:REAL?"), 222);

    services.engineReleases = false;
    for (const char* query : {"CAL:OTDR:WAV:MESR:AVER?", "CAL:OTDR:WAV:MEAS?", "CAL:OTDR:WAV:REF?",
                              "CAL:OTDR:WAV:SEND?"}) {
        EXPECT_EQ(station.ErrorOf(query), 200) << query;
    }
    services.engineReleases = true;

    services.linear.assign(256000, 7);
    services.reference.assign(2048, 9);
    const std::string full = station.Query("CAL:OTDR:WAV:MESR:AVER?");
    ASSERT_EQ(full.substr(0, 9), "#71032244");
    EXPECT_EQ(full.size(), 9u + 1032244u + 1u);
    EXPECT_EQ(BlockWord(full, 9 + 44), 256000u);
    EXPECT_EQ(BlockWord(full, 9 + 48), 2048u);
    EXPECT_EQ(BlockWord(full, 9 + 52 + 4 * 256000), 9u);
    EXPECT_EQ(services.takes, services.gives);
}

} // namespace
