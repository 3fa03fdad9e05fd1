// The ACQuire branch through the exchange and the real tree, with a
// recording gate and fake instrument services.

#include "support/remote/core/ExchangeTestRig.h"
#include "FakeInstrumentServices.h"

#include "platform/status/InstrumentStatus.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/tree/AcquireCommandExecutors.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace remote_core_test;
using remote_tree_test::FakeInstrumentServices;

SelectableList ListOf(std::initializer_list<uint16_t> codes)
{
    SelectableList list;
    for (const uint16_t code : codes) {
        list.values[static_cast<size_t>(list.count++)] = code;
    }
    return list;
}

class AcquireCommandsTest : public ::testing::Test {
protected:
    AcquireCommandsTest()
    {
        // The instrument is in the OTDR function unless a test says otherwise.
        gate.values[{17, 21, 0}] = 1;
    }
    ~AcquireCommandsTest() override
    {
        SetRemoteWaitLimit(0);
        for (const uint32_t bit : {0u, 1u, 2u, 12u, 14u, 54u}) {
            GetInstrumentStatus().ClearBit(bit);
        }
    }

    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        return rig.PopError().first;
    }
    // The requests to an area, as (function, operation, 16-bit value).
    std::vector<std::tuple<uint32_t, uint32_t, uint16_t>> RequestsTo(int32_t area) const
    {
        std::vector<std::tuple<uint32_t, uint32_t, uint16_t>> list;
        for (const RecordedRequest& recorded : gate.requests) {
            if (recorded.request.area == area) {
                list.emplace_back(recorded.request.function, recorded.request.operation,
                                  recorded.request.GetValue16());
            }
        }
        return list;
    }

    FakeInstrumentServices services;
    ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    FakeGate gate;
};

TEST_F(AcquireCommandsTest, SelectionListsFollowTheUnitAndTheDistanceUnit)
{
    EXPECT_EQ(Exchange("ACQ:SEL:SMP?"), "NORMAL,HIGHRESOLUTION\n");
    EXPECT_EQ(Exchange("COMM:HEAD ON;:ACQ:SEL:SMP?"), "NORMAL,HIGHRESOLUTION\n");

    services.ranges = ListOf({1, 3000, 5120});
    const std::vector<std::pair<int32_t, const char*>> units = {
        {1, "AUTO,186.41,318.14\n"}, {2, "AUTO,984300,1679800\n"}, {0, "AUTO,300000,512000\n"}};
    for (const auto& [unit, reply] : units) {
        services.acqSettings[{10, 78}] = unit;
        EXPECT_EQ(Exchange("ACQ:SEL:DRAN?"), reply) << unit;
    }

    // Codes without a text are left out, without an empty comma.
    services.acqSettings[{10, 78}] = 0;
    services.ranges = ListOf({1, 400, 3000});
    EXPECT_EQ(Exchange("ACQ:SEL:DRAN?"), "AUTO,300000\n");
    services.pulseWidths = ListOf({3000, 10, 20000});
    EXPECT_EQ(Exchange("ACQ:SEL:PWID?"), "10E-9,20E-6\n");
    services.attenuations = ListOf({1, 10, 35000});
    EXPECT_EQ(Exchange("ACQ:SEL:ATT?"), "AUTO,0.00,35.00\n");
    services.wavelengths.count = 2;
    services.wavelengths.codes = {5, 9};
    EXPECT_EQ(Exchange("ACQ:SEL:WAV?"), "1.550E-6,1.240E-6\n");

    // The unit decides from the acquisition task's conditions.
    services.acqSettings[{9, 16}] = 5;
    services.acqSettings[{9, 20}] = 1;
    services.acqSettings[{9, 21}] = 100;
    services.acqSettings[{9, 71}] = 1;
    services.pulseWidths = ListOf({1});
    EXPECT_EQ(Exchange("ACQ:SEL:PWID?"), "AUTO\n");
    EXPECT_EQ(services.lastCondition.wavelength, 5);
    EXPECT_EQ(services.lastCondition.range, 1);
    EXPECT_EQ(services.lastCondition.pulseWidth, 0);
    EXPECT_EQ(Exchange("ACQ:SEL:ATT?"), "AUTO,0.00,35.00\n");
    EXPECT_EQ(services.lastCondition.pulseWidth, 100);
    EXPECT_EQ(services.lastCondition.entrySelector, 1);

    // A unit that cannot say gives an empty reply (the bare end of the
    // message) and no error.
    services.unitFails = true;
    EXPECT_EQ(Exchange("ACQ:SEL:DRAN?"), "\n");
    EXPECT_EQ(rig.PopError().first, 0);
}

TEST_F(AcquireCommandsTest, AutomaticParametersAndRefusedForms)
{
    gate.values[{9, 20, 0}] = 20;
    EXPECT_EQ(ErrorOf("ACQ:AUTO:DRAN?"), 420);
    gate.values[{9, 20, 0}] = 1;
    gate.values[{9, 52, 0}] = 400 * 50000;
    EXPECT_EQ(Exchange("ACQ:AUTO:DRAN?"), ":ACQ:AUTO:DRAN 40000\n");
    gate.values[{9, 21, 0}] = 1;
    gate.values[{9, 53, 0}] = 10;
    EXPECT_EQ(Exchange("ACQ:AUTO:PWID?"), ":ACQ:AUTO:PWID 10E-09\n");
    gate.values[{9, 22, 0}] = 1;
    gate.values[{9, 54, 0}] = 0;
    EXPECT_EQ(Exchange("ACQ:AUTO:ATT?"), ":ACQ:AUTO:ATT 0.00\n");
    gate.values[{9, 54, 0}] = 1234;
    EXPECT_EQ(Exchange("ACQ:AUTO:ATT?"), ":ACQ:AUTO:ATT UNKNOWN\n");
    // A listed width without a table entry cannot be answered.
    gate.values[{9, 53, 0}] = 4000;
    EXPECT_EQ(ErrorOf("ACQ:AUTO:PWID?"), 399);

    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"ACQ:AUTO:DRAN 5", 113}, {"ACQ:AVER:STAR?", 113}, {"ACQ:ADS", 109},
        {"ACQ:ADS 1,2", 108},     {"ACQ:ADS? 1", 108},     {"ACQ:OFFS 1KM", 131},
        {"ACQ:OFFS", 109},        {"ACQ:OFFS #H10", 104},  {"ACQ:AVER:STAR 1", 108},
        {"ACQ:SMP:VAL? 1", 108},  {"ACQ:REAL:STOP 1", 108},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
}

TEST_F(AcquireCommandsTest, TablesKeywordsAndTheSamplingInterval)
{
    EXPECT_EQ(Exchange("ACQ:PWID 12E-9"), "");
    EXPECT_EQ(gate.requests.back().request.GetValue16(), 10);
    gate.values[{9, 21, 0}] = 10;
    EXPECT_EQ(Exchange("ACQ:PWID?"), ":ACQ:PWID 10E-09\n");

    const std::vector<std::pair<const char*, uint16_t>> sets = {
        {"ACQ:DRAN 2KM", 20},      {"ACQ:DRAN AUTO", 1},  {"ACQ:ATT 7.4", 7500},   {"ACQ:AVER:TIME 22", 5},
        {"ACQ:SMP:DATA HI", 32768}, {"ACQ:WAV 1.31E-6", 3}, {"ACQ:MAX DATA50K", 1}, {"ACQ:MAX DATA5K", 2},
        {"ACQ:AVER:MODE HIRETURN", 2}, {"ACQ:AVER:IND E2_16", 12}, {"ACQ:SETT MULTI", 3},
    };
    for (const auto& [message, value] : sets) {
        gate.requests.clear();
        EXPECT_EQ(Exchange(message), "") << message;
        ASSERT_FALSE(gate.requests.empty()) << message;
        EXPECT_EQ(gate.requests.back().request.GetValue16(), value) << message;
    }

    gate.values[{9, 55, 0}] = 1000;
    EXPECT_EQ(Exchange("ACQ:SMP:VAL?"), ":ACQ:SMP:VAL 2.00\n");
    gate.values[{9, 55, 0}] = 3;
    EXPECT_EQ(ErrorOf("ACQ:SMP:VAL?"), 399);
}

TEST_F(AcquireCommandsTest, OffsetIsATravelTimeOverTheGroupIndex)
{
    services.acqSettings[{9, 40}] = 146000;
    EXPECT_EQ(Exchange("ACQ:OFFS 100"), "");
    ASSERT_FALSE(gate.requests.empty());
    EXPECT_EQ(gate.requests.back().request.function, 32u);
    EXPECT_EQ(gate.requests.back().request.GetValue32(), 48700u);

    constexpr DrealLimitRecord kSevenDecimals{0, kRealFixed, 7, DBL_MAX, -DBL_MAX};
    GramFunctionRequest stored{};
    stored.valueType = value_code::kInt32;
    stored.SetValue32(48700);
    ParsedParameter reply;
    ASSERT_EQ(g_acqOffsetType.Format(&kSevenDecimals, stored, reply), 0);
    EXPECT_STREQ(reply.text.data(), "99.9992651");

    gate.values[{9, 32, 0}] = 48700;
    services.acqSettings[{9, 40}] = 0;
    EXPECT_EQ(Exchange("ACQ:OFFS?"), ":ACQ:OFFS NAN\n");
}

TEST_F(AcquireCommandsTest, StartSetsTheNotifyEnableAndStopWaitsForTheRun)
{
    EXPECT_EQ(Exchange("STAT:NOT:ENAB 5;:ACQ:AVER:STAR;:STAT:NOT:ENAB?"), ":STAT:NOT:ENAB 32768\n");
    EXPECT_EQ(RequestsTo(9), (std::vector<std::tuple<uint32_t, uint32_t, uint16_t>>{{1, 1, 0}}));

    // Nothing runs: no request.
    gate.requests.clear();
    EXPECT_EQ(Exchange("ACQ:REAL:STOP"), "");
    EXPECT_TRUE(RequestsTo(9).empty());

    // Both run: the member's own kind first, each waited for.
    GetInstrumentStatus().SetBit(0);
    GetInstrumentStatus().SetBit(1);
    gate.onRequest = [](const GramFunctionRequest& request) {
        if (request.area == 9 && request.function == 5) {
            GetInstrumentStatus().ClearBit(0);
        }
        if (request.area == 9 && request.function == 2) {
            GetInstrumentStatus().ClearBit(1);
        }
    };
    EXPECT_EQ(ErrorOf("ACQ:REAL:STOP"), 0);
    EXPECT_EQ(RequestsTo(9), (std::vector<std::tuple<uint32_t, uint32_t, uint16_t>>{{5, 1, 0}, {2, 1, 0}}));
}

TEST_F(AcquireCommandsTest, StopReturnsARefusalAtOnceAndBoundsItsWait)
{
    const ParameterRecord record = TreeRecord(9, 2, value_code::kNoValue, nullptr, nullptr);
    ParsedUnit unit;
    GetInstrumentStatus().SetBit(1);
    gate.result = 210;
    EXPECT_EQ(g_acqAverageStop.Execute(&record, unit), 210);
    EXPECT_EQ(RequestsTo(9).size(), 1u);

    gate.result = 0;
    SetRemoteWaitLimit(200);
    EXPECT_EQ(g_acqAverageStop.Execute(&record, unit), 200);
    // A warm-up run is stopped first.
    GetInstrumentStatus().ClearBit(1);
    GetInstrumentStatus().SetBit(14);
    gate.requests.clear();
    EXPECT_EQ(g_acqRealtimeStop.Execute(&record, unit), 200);
    EXPECT_EQ(RequestsTo(9), (std::vector<std::tuple<uint32_t, uint32_t, uint16_t>>{{61, 1, 0}}));
}

TEST_F(AcquireCommandsTest, AverageCountReadsTheTraceInUse)
{
    EXPECT_EQ(Exchange("ACQ:AVER:COUN?"), ":ACQ:AVER:COUN 0\n");
    services.hasAcquiredTrace = true;
    services.averageCount = 1024;
    EXPECT_EQ(Exchange("ACQ:AVER:COUN?"), ":ACQ:AVER:COUN 1024\n");
}

TEST_F(AcquireCommandsTest, GuardsSwitchToOtdrAndRefuseWhileBusy)
{
    std::string learned = Exchange("*LRN?");
    EXPECT_EQ(learned.rfind(":ACQ:", 0), 0u) << learned;
    EXPECT_EQ(learned.find("ANAL"), std::string::npos);
    EXPECT_EQ(learned.find("PON"), std::string::npos);

    // Another function: switched to OTDR.
    gate.values[{17, 21, 0}] = 3;
    gate.requests.clear();
    EXPECT_EQ(ErrorOf("ACQ:ADS ON"), 0);
    EXPECT_EQ(RequestsTo(17).at(1), (std::tuple<uint32_t, uint32_t, uint16_t>{21, 1, 1}));
    for (const uint32_t bit : {2u, 54u, 12u}) {
        GetInstrumentStatus().SetBit(bit);
        EXPECT_EQ(ErrorOf("ACQ:ADS?"), 221) << bit;
        GetInstrumentStatus().ClearBit(bit);
    }
    gate.values[{17, 21, 0}] = 1;
    GetInstrumentStatus().SetBit(12);
    EXPECT_EQ(ErrorOf("ACQ:ADS?"), 0);

    // Commands and queries of ACQuire switch to OTDR; *LRN? reads the
    // conditions where they are and sets nothing (also while busy).
    const struct {
        const char* message;
        bool switches;
    } functionCases[] = {{"ACQ:WAV?", true}, {"ACQ?", true}, {"ACQ:AVER?", true}, {"*LRN?", false}};
    for (const auto& c : functionCases) {
        gate.values[{17, 21, 0}] = 3;
        GetInstrumentStatus().SetBit(2);
        gate.requests.clear();
        const std::string reply = Exchange(c.message);
        GetInstrumentStatus().ClearBit(2);
        const auto menuRequests = RequestsTo(17);
        const bool switched = std::find(menuRequests.begin(), menuRequests.end(),
                                        std::tuple<uint32_t, uint32_t, uint16_t>{21, 1, 1}) != menuRequests.end();
        EXPECT_EQ(switched, c.switches) << c.message;
        EXPECT_EQ(reply.rfind(":ACQ:", 0) == 0, !c.switches) << c.message << " " << reply;
    }
    gate.values[{17, 21, 0}] = 1;

    gate.values[{9, 72, 0}] = 0;
    EXPECT_EQ(ErrorOf("ACQ:PON:STAT ON"), 221);
    gate.values[{9, 72, 0}] = 1;
    EXPECT_EQ(ErrorOf("ACQ:PON:STAT ON"), 0);
}

} // namespace
