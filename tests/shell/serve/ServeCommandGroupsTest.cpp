// Each command group of the remote command tree over the port of
// `lumidoc --serve`, as a controller meets it: the common commands and the
// status model, the parser's refusals and the reply forms, the value types
// with their unit suffixes and bounds, and the commands of every group with
// the refusals their guards, their executors and the execution gate give;
// the power-meter module's memory as start-up reads it. The account holds
// the administrator right, so CALibrate answers.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace {

using serve_test::kNoError;

constexpr int kGroupSettleWaitS = 10;

// One message, its whole reply ("" when none) and the number of the first
// error it queued ("" when none).
struct Exchange {
    const char* message;
    std::string reply;
    const char* error;
};

class ServeCommandGroupsTest : public serve_test::ServedClientTest {
protected:
    ServeCommandGroupsTest() : ServedClientTest("RemoteAdmin=1\n") {}

    void Expect(std::initializer_list<Exchange> exchanges)
    {
        for (const Exchange& exchange : exchanges) {
            EXPECT_EQ(client_->Query(exchange.message), exchange.reply) << exchange.message;
            const std::string first = serve_test::NextError(*client_);
            if (*exchange.error == '\0') {
                EXPECT_EQ(first, kNoError) << exchange.message;
                continue;
            }
            EXPECT_EQ(first.substr(0, first.find(',')), exchange.error) << exchange.message << ": " << first;
            serve_test::QueuedErrors(*client_);
        }
    }
    // A setting another task of the instrument keeps: asked again until it
    // reads as expected (the reply as it last came).
    std::string AwaitReply(const std::string& query, const std::string& expected)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kGroupSettleWaitS);
        std::string reply = client_->Query(query);
        while (reply != expected && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            reply = client_->Query(query);
        }
        return reply;
    }
};

TEST_F(ServeCommandGroupsTest, CommonCommandsKeepTheStatusModelAndAnswerAsTheStandardSays)
{
    Expect({
        {"*ESR?", "128\n", ""},
        {"*ESR?", "0\n", ""},
        {"*SRE 255;*SRE?", "191\n", ""},
        {"*ESE 300;*ESE?", "255\n", ""},
        {"*ESE -5;*ESE?", "0\n", ""},
        {"*ESE #H20", "", "104"},
        {"*ESE", "", "109"},
        {"*ESE 1,2", "", "108"},
        // The reply before an indefinite one stays; the query after it is
        // refused and sets the query-error bit beside the command errors.
        {"*IDN?;*ESR?", "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07\n", "440"},
        {"*ESR?", "36\n", ""},
        {"*IDN 1", "", "113"},
        {"*CLS?", "", "113"},
        {"*TST", "", "113"},
        {"*OPC", "", "113"},
        {"*OPC?", "", "113"},
        {"*WAI", "", "113"},
        {"*PSC 1", "", "113"},
        {"*RST;MENU:FUNC?", ":MENU:FUNC TOP\n", ""},
        {"*CLS;STAT:ERR?", "0,\"No error\"\n", ""},
    });
    // The learn query walks the ACQuire settings only.
    const std::string learned = client_->Query("*LRN?");
    EXPECT_EQ(learned.rfind(":ACQ:ADS 0;AES 0;", 0), 0u) << learned;
    EXPECT_EQ(learned.find("ANAL"), std::string::npos) << learned;
    EXPECT_EQ(learned.find("PON"), std::string::npos) << learned;
}

TEST_F(ServeCommandGroupsTest, TheParserReportsEachUnitsFaultAndTheRepliesTakeTheirForms)
{
    const std::string text127(127, 'x');
    const std::string longest = "LAB:OPER \"" + text127 + "\"";
    const std::string tooLong = "LAB:OPER \"" + text127 + "y\"";
    Expect({
        {"FOO:BAR 1;*ESE?", "0\n", "113"},
        {"FOO BAR BAZ;*ESE?", "0\n", "113"},
        {"ACQ:WAV 1.2.3", "", "103"},
        {"*ESE 1E32001", "", "123"},
        {"*ESE .", "", "120"},
        {"*ESE 1,2,3,4,5,6,7,8,9,10,11", "", "108"},
        {"*ESE 2,", "", ""},
        {"ACQUIREXX:WAV?", "", "113"},
        {"ACQ:WAVELENGTHX?", "", "113"},
        {"acquire:wav?;:ACQU:WAV?", ":ACQ:WAV 1310E-09;:ACQ:WAV 1310E-09\n", ""},
        {longest.c_str(), "", ""},
        {tooLong.c_str(), "", "223"},
        {"LAB:OPER \"open", "", "150"},
        {"LAB:OPER 'it''s';OPER?", ":LAB:OPER \"it's\"\n", ""},
        {"STAT:FILT17 RISE", "", "113"},
        {"STAT:FILT16 BOTH;FILT16?", ":STAT:FILT16 BOTH\n", ""},
        {"STAT:FILT?;FILT1?", ":STAT:FILT1 NEV;:STAT:FILT1 NEV\n", ""},
        {"DUMPB? 0", "", "113"},
        {"FLAS:WRIT:NAME \"X\"", "", "113"},
        // Long and short headers, character data long or short, no header.
        {"COMM:VERB ON;:STAT:FILT1?;:COMM:VERB OFF;:STAT:FILT1?", ":STATUS:FILTER1 NEVER;:STAT:FILT1 NEV\n", ""},
        {"COMM:HEAD OFF;:STAT:EESE?;:COMM:HEAD ON;:STAT:EESE?", "0;:STAT:EESE 0\n", ""},
        // A branch query answers every setting below its node; one that
        // meets a leaf without a query form ends there.
        {"CAL:NETW?", R"(:CAL:NETW:DHCP 0;GAT "192.168.0.1";IPAD "192.168.0.2";NETM "255.255.255.0";STAT 1)" "\n", ""},
        {"CAL:OPM?", "", "113"},
        // CAL:PMET1:WRITe, a command walked with the settings, ends the
        // power-meter branch after TYPE (INIT is not walked).
        {"CAL:PMET1?",
         ":CAL:PMET1:ABS:VAL 0;:CAL:PMET1:AUTO ON;HARD:VERS 0;:CAL:PMET1:MOD:ADJ 0;:CAL:PMET1:LAMB 0;LIN 0;RANG 0;"
         "STEP 0;TYPE SPM\n",
         "113"},
    });
}

TEST_F(ServeCommandGroupsTest, StatusRegistersFollowTheInstrumentsStatusBits)
{
    Expect({
        {"STAT:COND?;:COMM:OPSR?", "0;0\n", ""},
        {"STAT:EESE #HFFFF;EESE?", ":STAT:EESE 65535\n", ""},
        {"STAT:EESE 70000;EESE?", ":STAT:EESE 65535\n", ""},
        {"STAT:EESE 5DB", "", "104"},
        {"STAT:QMES OFF;:STAT:ERR?;:STAT:QMES ON;:STAT:ERR?", "0;0,\"No error\"\n", ""},
        {"STAT:NOT:COND?", "0\n", ""},
        {"COMM:WAIT?", "", "109"},
        {"COMM:ENAB?;HEAD?;VERB?;OPSE?;OVER?", ":COMM:ENAB 1;:COMM:HEAD 1;:COMM:VERB 0;:COMM:OPSE 65535;:COMM:OVER 65535\n",
         ""},
        // A rising status bit 0 (real time) sets event bit 0 where its filter
        // says so; the wait returns on it and the read clears it.
        {"STAT:EESE 1;FILT1 RISE;:MENU:FUNC OTDR;:ACQ:REAL:STAR", "", ""},
        {"COMM:WAIT 1", "", ""},
        {"STAT:EESR?", "1\n", ""},
        {"STAT:EESR?", "0\n", ""},
        {"STAT:NOT:ENAB?", ":STAT:NOT:ENAB 32768\n", ""},
        {"ACQ:REAL:STOP", "", ""},
    });
}

TEST_F(ServeCommandGroupsTest, TheGateRefusesTheSetsARunningMeasurementDoesNotAllow)
{
    Expect({
        {"MENU:FUNC OTDR;:ACQ:REAL:STAR", "", ""},
        {"ACQ:AVER:TYPE TIMES", "", "211"},
        {"ACQ:WAV 1550E-09;WAV?", ":ACQ:WAV 1550E-09\n", ""},
        {"MISC:ALAR ON", "", "210"},
        {"ANAL:THR:SLOS 1", "", "210"},
        {"ANAL:CURS:DIST 100", "", ""},
        {"MENU:FUNC TOP", "", "221"},
        {"ACQ:AVER:STOP", "", ""},
        {"MISC:ALAR ON;ALAR?", ":MISC:ALAR 1\n", ""},
    });
}

TEST_F(ServeCommandGroupsTest, TheErrorQueueHoldsSixtyFourAndSaysWhenItOverflowed)
{
    std::string forty;
    std::string twentyFive;
    for (int i = 0; i < 40; ++i) {
        forty += (i == 0 ? "" : ";") + std::string("FOO") + std::to_string(i);
    }
    for (int i = 40; i < 65; ++i) {
        twentyFive += (i == 40 ? "" : ";") + std::string("FOO") + std::to_string(i);
    }
    EXPECT_EQ(client_->Query(forty), "");
    EXPECT_EQ(client_->Query(twentyFive), "");
    EXPECT_EQ(client_->Query("*STB?"), "4\n");
    EXPECT_EQ(client_->Query("*ESR?"), "160\n");
    for (int i = 0; i < 63; ++i) {
        EXPECT_EQ(serve_test::NextError(*client_), "113,\"Undefined header;FOO" + std::to_string(i) + "\"\n");
    }
    EXPECT_EQ(serve_test::NextError(*client_), "350,\"Queue overflow\"\n");
    EXPECT_EQ(serve_test::NextError(*client_), kNoError);
    EXPECT_EQ(client_->Query("*STB?"), "0\n");
}

TEST_F(ServeCommandGroupsTest, ValuesTakeTheirUnitSuffixesAndAreBoundedNotRefused)
{
    Expect({
        {"MENU:FUNC OTDR;:ACQ:SETT DETAIL", "", ""},
        {"ACQ:DRAN 2KM;DRAN?", ":ACQ:DRAN 2000\n", ""},
        {"ACQ:DRAN 1.2KFT;DRAN?", ":ACQ:DRAN 1000\n", ""},
        {"ACQ:DRAN 0.512MAM;DRAN?", ":ACQ:DRAN 512000\n", ""},
        {"ACQ:DRAN 2XM", "", "131"},
        {"ACQ:DRAN 2MILES", "", "131"},
        {"ACQ:DRAN 2EXAM", "", "131"},
        {"ACQ:DRAN AUTO", "", ""},
        {"ACQ:ADS 0.7;ADS?", ":ACQ:ADS 1\n", ""},
        {"ACQ:ADS 1V", "", "131"},
        {"ACQ:ADS OFF;ADS?", ":ACQ:ADS 0\n", ""},
        {"ACQ:WAV #H5", "", "104"},
        {"ACQ:AVER:MODE HIRETURN;MODE?", ":ACQ:AVER:MODE HIREFLECTION\n", ""},
        {"ACQ:AVER:TIME 7;TIME?", ":ACQ:AVER:TIME 5\n", ""},
        {"STAT:EESE #B101;EESE?", ":STAT:EESE 5\n", ""},
        {"STAT:EESE #Q17;EESE?", ":STAT:EESE 15\n", ""},
        {"NETW:CONT:TIM INFI;TIM?", ":NETW:CONT:TIM INF\n", ""},
        {"NETW:CONT:TIM IN", "", "141"},
    });
}

TEST_F(ServeCommandGroupsTest, AcquireCommandsAnswerTheUnitsChoicesAndCountTheirParameters)
{
    Expect({
        {"MENU:FUNC OTDR;:ACQ:SETT DETAIL", "", ""},
        {"ACQ:DRAN 2000;:ACQ:AUTO:DRAN?", "", "420"},
        {"ACQ:DRAN AUTO", "", ""},
        {"ACQ:SEL:SMP?", "NORMAL,HIGHRESOLUTION\n", ""},
        {"ACQ:SEL:PWID?", "AUTO\n", ""},
        {"ANAL:DUN MILE;:ACQ:SEL:DRAN?",
         "AUTO,0.12,0.31,0.62,1.24,3.11,6.21,12.43,18.64,31.07,62.14,124.27,186.41,248.55,318.14\n", ""},
        {"ANAL:DUN KF;:ACQ:SEL:DRAN?",
         "AUTO,700,1600,3300,6600,16400,32800,65600,98400,164000,328100,656200,984300,1312300,1679800\n", ""},
        {"ANAL:DUN KM", "", ""},
        {"ACQ:AVER:STAR?", "", "113"},
        {"ACQ:AUTO:DRAN 5", "", "113"},
        {"ACQ:AVER:STAR 1", "", "108"},
        {"ACQ:SMP:VAL? 1", "", "108"},
        {"ACQ:ADS", "", "109"},
        {"ACQ:ADS 1,2", "", "108"},
        {"ACQ:ADS? 1", "", "108"},
        {"ACQ:REAL:STOP", "", ""},
    });
}

TEST_F(ServeCommandGroupsTest, AnalysisCommandsScaleTheirValuesOnTheLoadedTrace)
{
    ASSERT_NE(LoadSampleTrace(), ":WAV:LENG 0\n");
    Expect({
        {"ANAL:FMAR:SET:M4", "", "113"},
        {"ANAL:FMAR:SET:M 5", "", ""},
        {"ANAL:FMAR:SET:Y3?;Y2?;Y?", ":ANAL:FMAR:SET:Y3 NAN;:ANAL:FMAR:SET:Y2 NAN;:ANAL:FMAR:SET:Y1 NAN\n", ""},
        {"ANAL:REF:DIST 5", "", ""},
        {"ANAL:REF:DIST 5,6", "", "108"},
        {"ANAL:REF:DIST?", ":ANAL:REF:DIST 0.0000000E+00\n", ""},
        {"ANAL:THR:SLOS 12;SLOS?", ":ANAL:THR:SLOS 9.99\n", ""},
        {"ANAL:BCO -5;BCO?", ":ANAL:BCO -10.00\n", ""},
        {"ANAL:BCO -50.0006;BCO?", ":ANAL:BCO -50.00\n", ""},
        {"ANAL:IOR 1.9;IOR?", ":ANAL:IOR 1.79999\n", ""},
        {"ANAL:IOR 1.4682;IOR?", ":ANAL:IOR 1.46820\n", ""},
        {"ANAL:DUMM:STAR 5;STAR?", ":ANAL:DUMM:STAR 2\n", ""},
        {"ANAL:CURS:DEL 1", "", "108"},
        {"ANAL:CURS:DEL?", "", "113"},
        {"ANAL:CURS:DIST 1KM", "", "131"},
    });
}

// A power-meter calibration wakes the sequences of every table, the power
// monitor's pending reading among them. Once the OTDR offset calibration has
// taken the engine from the monitor, the engine answers that reading with a
// status, which is no message: nothing reaches the error queue.
TEST_F(ServeCommandGroupsTest, PowerMeterCalibrationAfterTheMonitorGaveWayQueuesNoEvent)
{
    Expect({{"MENU:FUNC OTDR;:CAL:OPM:ZER:STAR", "", ""}});
    // The offset calibration is refused (221) while the zero set runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kGroupSettleWaitS);
    std::pair<std::string, std::string> offset = Run("CAL:OTDR:OFFS:STAR");
    while (offset.second != kNoError && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        offset = Run("CAL:OTDR:OFFS:STAR");
    }
    ASSERT_EQ(offset.second, kNoError);
    std::string queued;
    for (const char* value : {"5", "0"}) {
        client_->Query(std::string("CAL:PMET1:ABS:VAL ") + value);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(client_->Query("*IDN?"), "");
            queued += serve_test::QueuedErrors(*client_);
        }
    }
    EXPECT_EQ(queued, "");
}

// After its zero set the power monitor goes on reading, and each reading
// raises the next. A power-meter calibration value set meanwhile still
// reaches the power-meter manager, which keeps it for the query.
TEST_F(ServeCommandGroupsTest, PowerMeterCalibrationSetWhileTheMonitorReadsIsKept)
{
    Expect({{"MENU:FUNC OTDR;:CAL:OPM:ZER:STAR", "", ""}});
    // The zero set is over once its queries are no longer refused (221) and
    // the range's zero reading is the measured one.
    const std::string unset = ":CAL:OPM:ZER:AD 16700\n";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kGroupSettleWaitS);
    std::pair<std::string, std::string> zero = Run("CAL:OPM:ZER:AD?");
    while ((zero.second != kNoError || zero.first == unset) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        serve_test::QueuedErrors(*client_);
        zero = Run("CAL:OPM:ZER:AD?");
    }
    ASSERT_EQ(zero.second, kNoError);
    ASSERT_NE(zero.first, unset);
    for (const std::string value : {"5", "-1234", "0"}) {
        const std::string set = "CAL:PMET1:ABS:VAL " + value;
        Expect({{set.c_str(), "", ""}});
        const std::string kept = ":CAL:PMET1:ABS:VAL " + value + "\n";
        EXPECT_EQ(AwaitReply("CAL:PMET1:ABS:VAL?", kept), kept);
    }
}

TEST_F(ServeCommandGroupsTest, CalibrateCommandsReadBackWhatTheyWrote)
{
    Expect({
        // Values the area keeps in 16 bits come back as they were set.
        {"CAL:PMET1:HIP:ADJ 1234;ADJ?", ":CAL:PMET1:HIP:ADJ 1234\n", ""},
        {"CAL:PMET2:RANG 9;RANG?", ":CAL:PMET2:RANG 9\n", ""},
        {"CAL:OPM:RANG 5;RANG?", ":CAL:OPM:RANG 5\n", ""},
        {"CAL:OTDR:E2R:STAT?", ":CAL:OTDR:E2R:STAT 0\n", ""},
        {"CAL:DIAG:TEMP:CPU 12.5", "", ""},
        {"CAL:DIAG:TEMP:CPU 1,2", "", "108"},
        {"CAL:DIAG:POW:BATT 3", "", "113"},
        {"CAL:MDOC:ANAL:HOLD ON;HOLD?", ":CAL:MDOC:ANAL:HOLD 1\n", ""},
        {"CAL:MDOC:ANAL:HOLD? 1", "", "108"},
        {"CAL:MDOC:DLL:VERS?", ":CAL:MDOC:DLL:VERS \"R0.1.3.0\"\n", ""},
        {"CAL:PMET2:TYPE PPM1;TYPE?", ":CAL:PMET2:TYPE PPM1\n", ""},
        {"CAL:PMET3:TYPE?", "", "113"},
        {"CAL:FLAS:COUN?", ":CAL:FLAS:COUN1 0\n", ""},
        {"CAL:OPM:WAV 1310E-09;WAV?", ":CAL:OPM:WAV 1310E-09\n", ""},
        {"CAL:OTDR:ATT 100;ATT?", ":CAL:OTDR:ATT 4096\n", ""},
        {"CAL:OTDR:ATT 7000;ATT?", ":CAL:OTDR:ATT 6143\n", ""},
        {"CAL:OTDR:E2R:DATA 3", "", "109"},
        {"CAL:OTDR:PART2:NAM \"P2\";NAM?", ":CAL:OTDR:PART2:NAM \"P2\"\n", ""},
        {"CAL:OTDR:PART3:NAM?", "", "113"},
        {"CAL:OTDR:GATE:BIAS16 7;BIAS16?;BIAS15?", ":CAL:OTDR:GATE:BIAS16 7;:CAL:OTDR:GATE:BIAS15 0\n", ""},
        {"CAL:OTDR:CLOC?", "", "113"},
        {"CAL:OTDR:WAV:SEND?", "Linear Data,Data Length 0,\n", ""},
        {"CAL:OTDR:WAV:SEND? 1", "", "108"},
        {"CAL:OTDR:WAV:MEAS? 1", "#10\n", ""},
        {"CAL:OTDR:WAV:REF?", "#10\n", ""},
        {"CAL:SYST:BIN #10", "", "102"},
        {"CAL:SYST:MOD?", ":CAL:SYST:MOD \"UNKNOWN_MODEL\"\n", ""},
        {"CAL:SYST:WRIT;WRST?", ":CAL:SYST:WRST 1\n", ""},
        {"CAL:SYST:FPGA:VERS \"X\"", "", ""},
    });
    // The calibration block's header words and no samples.
    const std::string block = client_->Query("CAL:OTDR:WAV:MESR:AVER?");
    ASSERT_EQ(block.size(), 4u + 52u + 1u);
    EXPECT_EQ(block.substr(0, 8), std::string("#252\0\0\0\3", 8));
    const std::string file = client_->Query("CAL:SYST:BIN?");
    EXPECT_EQ(file.rfind("#3", 0), 0u) << file;
    EXPECT_NE(file.find("LANGUAGE="), std::string::npos) << file;
}

TEST_F(ServeCommandGroupsTest, TheAutomaticOffsetCalibrationFindsTheSimulatedAmplifiersNulls)
{
    Expect({
        {"CAL:OTDR:OFFS:DAT2?;DAT3?", ":CAL:OTDR:OFFS:DAT2 0;:CAL:OTDR:OFFS:DAT3 0\n", ""},
        {"CAL:OTDR:OFFS:AUTO:STAR", "", ""},
    });
    // The simulated receiver reads mid-scale at the levels 1700 (second
    // stage) and 2500 (third); the search stops within its window of them.
    const std::string found = ":CAL:OTDR:OFFS:DAT2 1702;:CAL:OTDR:OFFS:DAT3 2501\n";
    EXPECT_EQ(AwaitReply("CAL:OTDR:OFFS:DAT2?;DAT3?", found), found);
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

TEST_F(ServeCommandGroupsTest, FileCommandsWorkOnTheInstrumentsCurrentFolder)
{
    // The internal memory's root holds its two folders (in the listing's
    // order).
    const std::string folders = client_->Query("MENU:FUNC OTDR;:FILE:SUBF:LIST?");
    EXPECT_TRUE(folders == ":FILE:SUBF:LIST 2,DATA/,IMAGE/\n" || folders == ":FILE:SUBF:LIST 2,IMAGE/,DATA/\n")
        << folders;
    Expect({
        {"FILE:FILE:NAME?", ":FILE:FILE:NAME \"\"\n", ""},
        {"FILE:FOLD:PATH \"DATA\";PATH?", ":FILE:FOLD:PATH \"DATA\"\n", ""},
        {"FILE:FILE:NAME \"B.BIN\";:FILE:FILE:SEND #13abc", "", ""},
        {"FILE:FILE:EXIS?;SIZE?;GET?", ":FILE:FILE:EXIS 1;:FILE:FILE:SIZE 3;#13abc\n", ""},
        {"FILE:FILE:SEND #12xy;:FILE:FILE:GET?", "#12xy\n", ""},
        {"FILE:FILE:NAME \"NO.BIN\";:FILE:FILE:GET?", "", "608"},
        {"FILE:FILE:SIZE? 1", "", "608"},
        {"FILE:SOR:VAL?", ":FILE:SOR:VAL 0\n", ""},
        {"FILE:SOR:GET?", "", "705"},
        {"FILE:SOR:VAL? 1", "", "108"},
        {"FILE:SAVE:TYPE NOWL;TYPE?", ":FILE:SAVE:TYPE NOWL\n", ""},
        {"FILE:SAVE:ITEM3 COMMENT10;ITEM3?", ":FILE:SAVE:ITEM3 COMMENT10\n", ""},
        {"FILE:SAVE:COMM2 \"C2\";COMM2?;COMM?", ":FILE:SAVE:COMM2 \"C2\";:FILE:SAVE:COMM1 \"\"\n", ""},
        {"FILE:DRIV:FREE? 1", "", "108"},
    });
}

TEST_F(ServeCommandGroupsTest, DisplayCommandsBoundTheirScalesAndBringTheOtdrFunction)
{
    Expect({
        {"MENU:FUNC OPC", "", ""},
        {"DISP:COL?;:MENU:FUNC?", ":DISP:COL COLOR;:MENU:FUNC OTDR\n", ""},
        {"DISP:DIV:DEC 0.3;DEC?", ":DISP:DIV:DEC 0.2\n", ""},
        {"DISP:DIV:DEC 100;DEC?", ":DISP:DIV:DEC 7.5\n", ""},
        {"DISP:DIV:DEC 1;:DISP:DEC:UPP 3;UPP?", ":DISP:DEC:UPP 8.000\n", ""},
        {"DISP:DEC:UPP 80;UPP?", ":DISP:DEC:UPP 70.000\n", ""},
        {"DISP:DIG:DEC DIGIT3;:DISP:DEC:UPP 12.349;UPP?", ":DISP:DEC:UPP 12.349\n", ""},
        {"DISP:DIST:LEFT 10KM", "", "131"},
        {"DISP:INIT:SCAL?", "", "113"},
        {"DISP:INIT:SCAL 1", "", "108"},
        {"DISP:INIT:SCAL", "", ""},
    });
}

TEST_F(ServeCommandGroupsTest, KeysAndLabelsReachTheMenuSideAndTheOtdrLabels)
{
    const std::string forty = "0123456789012345678901234567890123456789";
    const std::string setForty = "LAB:OPER \"" + forty + "\";OPER?";
    Expect({
        {"MENU:FUNC OTDR", "", ""},
        {"KEYC?", "", "113"},
        {"KEYC", "", "109"},
        {"KEYC 5", "", "104"},
        {"KEYC \"ESC\"", "", "104"},
        {"KEYC FOO", "", "141"},
        {"KEYC ESC,ENTER", "", ""},
        {setForty.c_str(), ":LAB:OPER \"" + forty.substr(0, 36) + "\"\n", ""},
        {"LAB:FIB:TYPE NZ_DSF;TYPE?", ":LAB:FIB:TYPE NZ_DSF\n", ""},
        {"MENU:FUNC PMETER", "", ""},
        {"LAB:OPER?", "", "221"},
    });
}

TEST_F(ServeCommandGroupsTest, TheLightSourceAnswersOnlyWithItsPortFitted)
{
    Expect({
        // The simulated unit has the port; without it the light refuses.
        {"CAL:OTDR:OPT:SLS?", ":CAL:OTDR:OPT:SLS 1\n", ""},
        {"CAL:OTDR:OPT:SLS OFF", "", ""},
        {"MENU:FUNC LIGH", "", ""},
        {"LIGH:WAV?", "", "221"},
        {"CAL:OTDR:OPT:SLS ON", "", ""},
        {"LIGH:WAV 1311E-9;WAV?", ":LIGH:WAV 1310E-09\n", ""},
        {"LIGH:MOD MOD_1KHZ;MOD?", ":LIGH:MOD MOD_1KHZ\n", ""},
        {"LIGH:ABOR 1", "", "108"},
        {"LIGH:ABOR?", "", "113"},
        {"LIGH:EXEC", "", ""},
        {"LIGH:STAT?", ":LIGH:STAT 1\n", ""},
        {"LIGH:ABOR", "", ""},
        {"LIGH:STAT?", ":LIGH:STAT 0\n", ""},
        {"MENU:ERR:CLE?", "", "113"},
        {"MENU:ERR:CLE", "", ""},
        {"MENU:FUNC TOP", "", ""},
        {"MENU:MARK LINE;:MENU:FUNC?;MARK?", ":MENU:FUNC OTDR;:MENU:MARK LINE\n", ""},
    });
}

TEST_F(ServeCommandGroupsTest, MiscAndNetworkCommandsKeepTheRegionsLanguagesAndTheLoginSettings)
{
    Expect({
        {"MENU:FUNC OPC", "", ""},
        {"MISC:ALAR ON;ALAR?;:MENU:FUNC?", ":MISC:ALAR 1;:MENU:FUNC OTDR\n", ""},
        {"MISC:BRIG:AC", "", "109"},
        {"MISC:BRIG:AC DARK,1", "", "108"},
        {"MISC:BRIG:AC DARK;AC?", ":MISC:BRIG:AC DARK\n", ""},
        {"MISC:LANG TCHINESE;LANG?", ":MISC:LANG TCHINESE\n", ""},
        {"MISC:LANG JAPANESE", "", "221"},
        {"MISC:LANG ENGLISH;LANG?", ":MISC:LANG ENGLISH\n", ""},
        {"MISC:POW:BATT A5MIN;BATT?", ":MISC:POW:BATT A5MIN\n", ""},
        {"NETW:CONT:TIM 9000;TIM?", ":NETW:CONT:TIM 7200\n", ""},
        {"NETW:CONT:TIM 0", "", "222"},
        {"NETW:UPNP:STAT?;URL?", ":NETW:UPNP:STAT INV;:NETW:UPNP:URL \"\"\n", ""},
        {"NETW:UPNP:STAT 1", "", "113"},
    });
}

TEST_F(ServeCommandGroupsTest, PowerMeterMonitorPonAndPrintCommandsBoundTheirLevels)
{
    ASSERT_EQ(Run("MENU:FUNC PMETER").second, kNoError);
    // The power meter's own task keeps its settings: each set is read back
    // once that task has taken it.
    for (const auto& [set, query, reply] : {
             std::tuple<const char*, const char*, const char*>{"PMET:REF -90", "PMET:REF?", ":PMET:REF -80.00\n"},
             {"PMET:REF 45DB", "PMET:REF?", ":PMET:REF 40.00\n"},
             {"PMET:OFFS 1.23456", "PMET:OFFS?", ":PMET:OFFS 1.234\n"},
             {"PMET:WAV:DET 1310E-9", "PMET:WAV:DET?", ":PMET:WAV:DET 1.310E-06\n"},
             {"PMET:MOD MOD_1KHZ", "PMET:MOD?", ":PMET:MOD MOD_1KHZ\n"},
             {"PON:DIR OLT2ONU", "PON:DIR?", ":PON:DIR OLT2ONU\n"},
             {"PON:M1550:OFFS 12", "PON:M1550:OFFS?", ":PON:M1550:OFFS 9.99\n"},
         }) {
        ASSERT_EQ(Run(set).second, kNoError) << set;
        EXPECT_EQ(AwaitReply(query, reply), reply) << set;
    }
    ASSERT_EQ(Run("PMET:MAXM:STAT OFF").second, kNoError);
    EXPECT_EQ(AwaitReply("PMET:MAXM:STAT?", ":PMET:MAXM:STAT 0\n"), ":PMET:MAXM:STAT 0\n");
    Expect({
        {"PMET:MAXM:MAX?", "", "221"},
        {"PON:M1310:MEAS:DATA?", "", "221"},
        {"MENU:FUNC OPC", "", ""},
        {"PMET:REF?", "", "221"},
        {"MENU:FUNC PMETER", "", ""},
        // A power-monitor header brings the OPC function.
        {"PMON:UNIT?;:MENU:FUNC?", ":PMON:UNIT DBM;:MENU:FUNC OPC\n", ""},
    });
    // The power monitor's settings, as the power meter's, are read back once
    // its task has taken them.
    for (const auto& [set, query, reply] : {
             std::tuple<const char*, const char*, const char*>{"PMON:REF -60", "PMON:REF?", ":PMON:REF -50.0\n"},
             {"PMON:THR:LOW -120", "PMON:THR:LOW?", ":PMON:THR:LOW -99.9\n"},
             {"PMON:WAV 1311E-9", "PMON:WAV?", ":PMON:WAV 1310E-09\n"},
         }) {
        ASSERT_EQ(Run(set).second, kNoError) << set;
        EXPECT_EQ(AwaitReply(query, reply), reply) << set;
    }
    Expect({
        {"MENU:FUNC OTDR", "", ""},
        {"PRIN:COL BW;COL?", ":PRIN:COL BW\n", ""},
        {"PRIN:MAK EPSON;MAK?", ":PRIN:MAK EPSON\n", ""},
        {"PRIN:EXEC?", "", "113"},
    });
}

TEST_F(ServeCommandGroupsTest, WavedataWindowIsBoundedByTheLoadedTrace)
{
    ASSERT_EQ(LoadSampleTrace(), ":WAV:LENG 12000\n");
    Expect({
        {"WAV:SEND:SIZE?;STAR?", ":WAV:SEND:SIZE 12000;:WAV:SEND:STAR 0.0000000E+00\n", ""},
        {"WAV:SEND:SIZE 0;SIZE?", ":WAV:SEND:SIZE 1\n", ""},
        {"WAV:SEND:SIZE 100000;SIZE?", ":WAV:SEND:SIZE 12000\n", ""},
        {"WAV:LENG", "", "113"},
        {"WAV:SEND:STAR 1KM", "", "131"},
    });
    // The old type sends a quarter of each point, four bytes each.
    EXPECT_EQ(client_->Query("WAV:OLDT:SEND?").rfind("#548000", 0), 0u);
    const std::string columns = client_->Query("WAV:OLDT:DISP:SEND?");
    EXPECT_EQ(columns.rfind("#42000", 0), 0u);
}

TEST_F(ServeCommandGroupsTest, TheScreensPaletteAndPointerCommandsCheckTheirForms)
{
    const std::string palette = client_->Query("REM:PAL?");
    EXPECT_EQ(palette.size(), 5u + 768u + 1u);
    EXPECT_EQ(palette.rfind("#3768", 0), 0u);
    const std::string zipped = client_->Query("REM:ZSCR?");
    ASSERT_EQ(zipped.rfind("#", 0), 0u);
    const size_t header = 2 + static_cast<size_t>(zipped[1] - '0');
    EXPECT_EQ(zipped.substr(header, 8), std::string("ZIP\0\x00\x53\x07\x00", 8)) << "480000 bytes raw";
    Expect({
        {"REM:SCR", "", "113"},
        {"REM:MOUS LEFT,DOWN,100", "", "109"},
        {"REM:MOUS FOO,UP,1,2", "", "141"},
        {"REM:MOUS?", "", "113"},
    });
}

TEST_F(ServeCommandGroupsTest, SystemCommandsAcceptTheirHeadersAndKeepTheModulesTexts)
{
    Expect({
        {"SYST:HALT", "", ""},
        {"SYST:VERS:SEND", "", ""},
        {"SYST:VERS:UPD", "", ""},
        {"SYST:HALT?", "", "113"},
        {"SYST:REB?", "", "113"},
        // The unit's model name, then its suffix naming its power-checker
        // and light-source ports.
        {"SYST:MOD:OTDR:IDN?", ":SYST:MOD:OTDR:IDN \"KM5512A,,/PC/SLS\"\n", ""},
        {"SYST:MOD:OTDR:IDN \"X\";IDN?", ":SYST:MOD:OTDR:IDN \"KM5512A,,/PC/SLS\"\n", ""},
        {"SYST:SAVE", "", ""},
    });
}

TEST_F(ServeCommandGroupsTest, ReportSetupAndVisibleLightCommandsFollowTheirGuards)
{
    Expect({
        {"REPO:SET:FIBE AUTO", "", "141"},
        {"REPO:SET:FIBE ON;FIBE?", ":REPO:SET:FIBE 1\n", ""},
        {"SET:INIT", "", ""},
        // The simulated module carries the visible light; without it the
        // light refuses.
        {"CAL:VLS:ENAB?", ":CAL:VLS:ENAB 1\n", ""},
        {"CAL:VLS:ENAB OFF", "", ""},
        {"MENU:FUNC VLS", "", ""},
        {"VLS:STAT?", "", "221"},
        {"CAL:VLS:ENAB ON;:VLS:STAT?", ":VLS:STAT 0\n", ""},
        {"VLS:STAT ON;STAT?", ":VLS:STAT 1\n", ""},
        {"VLS:ABOR;STAT?", ":VLS:STAT 0\n", ""},
        {"MENU:FUNC TOP", "", ""},
        {"VLS:EXEC", "", "221"},
    });
}

TEST_F(ServeCommandGroupsTest, MaintenanceCommandsDumpOnlyWhenEnabledAndInsideTheArea)
{
    Expect({
        {"DEBUG:LOG:STAT ON;STAT?", ":DEBUG:LOG:STAT 1\n", ""},
        {"DEBUG:LOG:STAT OFF", "", ""},
        {"DEBUG:LOG:STAT? ON", "", "108"},
        {"DEBUG:LOG:SAVE \"X\"", "", ""},
        {"DEBUG:LOG:SAVE", "", "109"},
        {"DEBUG:LOG:SAVE 5", "", "104"},
        {"DUMP? 0,1,BYTE", "", "113"},
        {"DUMPENABLE", "", ""},
        {"DUMP? 0,1,BYTE", "#H00\n", ""},
        {"DUMP? 1,3,BYTE", "#H11,#H22,#H33\n", ""},
        {"DUMP? 1,3", "", "109"},
        {"DUMP? 1,1,WORD", "", "224"},
        {"DUMP 8,2,BYTE,0,170,187", "", ""},
        {"DUMP? 8,2,BYTE", "#HAA,#HBB\n", ""},
        {"DUMP 8,3,BYTE,0,1,2", "", "224"},
        {"DUMP 16,4,FLON,0,#HFFFFFFFF", "", ""},
        {"DUMP? 16,4,LONG", "#HFFFFFFFF,#HFFFFFFFF,#HFFFFFFFF,#HFFFFFFFF\n", ""},
        {"DUMPBIN? 0,8,BYTE", std::string("#18\x00\x11\x22\x33\x44\x55\x66\x77\n", 12), ""},
        {"DUMPBIN 0,4,BYTE,0,#14ABCD", "", ""},
        {"DUMP? 0,4,BYTE", "#H41,#H42,#H43,#H44\n", ""},
        {"DUMP? 36,8,BYTE", "", "224"},
        {"DUMPDISABLE", "", ""},
        {"DUMP? 0,1,BYTE", "", "113"},
        {"REBOOT:REBOOT:REBOOT", "", ""},
    });
}

// The power-meter module's memory as the PC driver serves it: the words of
// SUBSYSTEM.INI in the user folder, there before the program starts.
class ServePowerMeterModuleTest : public ServeCommandGroupsTest {
protected:
    static constexpr int32_t kIdentificationAddress = 0x7000;
    static constexpr int32_t kTextAddress = 0x7000 + 256;
    static constexpr int32_t kCalibrationAddress = 0x6000;
    static constexpr int32_t kCalibrationWords = 512;
    static constexpr int32_t kVisibleLightAddress = 0x8000;

    void SetUp() override
    {
        WriteModuleMemory();
        Start();
    }
    // Two characters a word, the first in the low byte, terminated.
    void PutText(int32_t address, const char* text, size_t bytes)
    {
        std::string field(bytes, '\0');
        std::memcpy(field.data(), text, std::min(bytes - 1, std::strlen(text)));
        for (size_t i = 0; i < bytes; i += 2) {
            words_[address + static_cast<int32_t>(i / 2)] = static_cast<uint16_t>(
                static_cast<uint8_t>(field[i]) | (i + 1 < bytes ? static_cast<uint8_t>(field[i + 1]) << 8 : 0));
        }
    }
    // A module with its model, connector, serial and firmware texts; detector
    // type SPM, hardware version 7, absolute value 321, no correction points,
    // the block's checksum; visible-light DA value 1234.
    void WriteModuleMemory()
    {
        PutText(kIdentificationAddress, "KM6610", 10);
        PutText(kIdentificationAddress + 5, "FC", 6);
        PutText(kIdentificationAddress + 8, "SN-20261217", 12);
        words_[kIdentificationAddress + 14] = 1;
        PutText(kTextAddress, "V2.05", 10);
        std::array<uint16_t, kCalibrationWords> block{};
        block[0] = 1;
        block[1] = 7;
        block[2] = 321;
        uint16_t sum = 0;
        for (int32_t i = 0; i < kCalibrationWords - 1; ++i) {
            sum = static_cast<uint16_t>(sum + (block[i] & 0xFF) + (block[i] >> 8));
        }
        block[kCalibrationWords - 1] = sum;
        for (int32_t i = 0; i < kCalibrationWords; ++i) {
            words_[kCalibrationAddress + i] = block[i];
        }
        words_[kVisibleLightAddress] = 1234;
        std::ofstream ini(instrument_.Home() + "/SUBSYSTEM.INI");
        ini << "[SUBSYSTEM]\n";
        for (const auto& [address, value] : words_) {
            ini << "ADDRESS" << address << "=" << value << "\n";
        }
    }

    std::map<int32_t, uint16_t> words_;
};

// The optical power meter's start-up reads the module memory: the
// calibration queries answer the module's texts whole and its values.
TEST_F(ServePowerMeterModuleTest, StartUpReadsTheModuleMemory)
{
    const std::pair<const char*, const char*> answers[] = {
        {"CAL:SUBS:MOD?", ":CAL:SUBS:MOD \"KM6610\"\n"},
        {"CAL:SUBS:SER?", ":CAL:SUBS:SER \"SN-20261217\"\n"},
        {"CAL:SUBS:CONN?", ":CAL:SUBS:CONN \"FC\"\n"},
        {"CAL:SUBS:FIRM:VERS?", ":CAL:SUBS:FIRM:VERS \"V2.05\"\n"},
        {"CAL:PMET1:HARD:VERS?", ":CAL:PMET1:HARD:VERS 7\n"},
        {"CAL:PMET1:ABS:VAL?", ":CAL:PMET1:ABS:VAL 321\n"},
        {"CAL:VLS:DA?", ":CAL:VLS:DA 1234\n"},
    };
    for (const auto& [query, answer] : answers) {
        EXPECT_EQ(AwaitReply(query, answer), answer);
    }
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

} // namespace
