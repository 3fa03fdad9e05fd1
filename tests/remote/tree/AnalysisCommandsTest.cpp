// The ANALysis branch through the exchange and the real tree, with a
// recording gate that keeps the values set and fake instrument services.

#include "support/remote/core/ExchangeTestRig.h"
#include "FakeInstrumentServices.h"

#include "platform/status/InstrumentStatus.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "remote/core/ParsedUnit.h"
#include "remote/tree/AnalysisValueTypes.h"
#include "remote/tree/CommandTreeRoots.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace remote_core_test;

// Direct reads of the synchronisation settings as 32-bit values.
class SyncValueServices : public remote_tree_test::FakeInstrumentServices {
public:
    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        const auto value = syncValues.find({request.area, request.function});
        request.SetValue32(value != syncValues.end() ? static_cast<uint32_t>(value->second) : 0);
        return 0;
    }
    std::map<std::pair<int32_t, uint32_t>, int32_t> syncValues;
};

class AnalysisCommandsTest : public ::testing::Test {
protected:
    AnalysisCommandsTest()
    {
        // Sets are kept; the current event is limited to the last one as the
        // area does.
        gate.onRequest = [this](const GramFunctionRequest& request) {
            if (request.operation != kOperationSet) {
                return;
            }
            uint32_t value = request.valueType == value_code::kUint16 ? request.GetValue16() : request.GetValue32();
            if (request.area == 10 && request.function == 44) {
                const int32_t last = services.syncValues[{10, 77}] - 1;
                value = static_cast<uint32_t>(std::min(static_cast<int32_t>(value), last));
            }
            gate.values[{request.area, request.function, request.index}] = value;
        };
    }
    ~AnalysisCommandsTest() override
    {
        GetInstrumentStatus().ClearBit(2);
        lumidoc::values::SetTraceSampleCount(0);
    }

    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        return rig.PopError().first;
    }
    // The last request: area, function, index, operation, value type and
    // 16-bit value.
    std::tuple<int32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint16_t> LastRequest() const
    {
        const GramFunctionRequest& r = gate.requests.back().request;
        return {r.area, r.function, r.index, r.operation, r.valueType, r.GetValue16()};
    }

    SyncValueServices services;
    ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    FakeGate gate;
};

TEST_F(AnalysisCommandsTest, ThresholdsAreLimitedAndEventNumbersCountFromOne)
{
    EXPECT_EQ(Exchange("ANAL:THR:SLOS 12;SLOS?"), ":ANAL:THR:SLOS 9.99\n");
    EXPECT_EQ(gate.values[std::make_tuple(10, 37u, 0u)], 9990u);
    EXPECT_EQ(Exchange("ANAL:THR:RLOS 10;RLOS?"), ":ANAL:THR:RLOS 20.0\n");
    EXPECT_EQ(Exchange("ANAL:BCO -5;BCO?"), ":ANAL:BCO -10.00\n");
    EXPECT_EQ(Exchange("ANAL:IOR 1.9;IOR?"), ":ANAL:IOR 1.79999\n");
    EXPECT_EQ(gate.values[std::make_tuple(9, 40u, 0u)], 179999u);

    gate.values[{10, 77, 0}] = 0xFFFFFFFFu;
    EXPECT_EQ(Exchange("ANAL:ASE:NUMB?"), ":ANAL:ASE:NUMB -1\n");

    services.syncValues[{10, 77}] = 7;
    EXPECT_EQ(Exchange("ANAL:EVEN:CURR:IND 0;IND?"), ":ANAL:EVEN:CURR:IND 0\n");
    EXPECT_EQ(Exchange("ANAL:EVEN:CURR:IND 3;IND?"), ":ANAL:EVEN:CURR:IND 3\n");
    EXPECT_EQ(gate.values[std::make_tuple(10, 44u, 0u)], 2u);

    gate.values[{10, 68, 0}] = 0x100000 + 250;
    EXPECT_EQ(Exchange("ANAL:FMAR:REFL:SAT?"), ":ANAL:FMAR:REFL:SAT 1\n");
    gate.values[{10, 68, 0}] = 0xEFFFFFFFu;
    EXPECT_EQ(Exchange("ANAL:FMAR:REFL:VAL?"), ":ANAL:FMAR:REFL:VAL NAN\n");
    EXPECT_EQ(Exchange("ANAL:DUN MILE;DUN?"), ":ANAL:DUN MILE\n");
    EXPECT_EQ(Exchange("ANAL:EVEN:FIX:MODE MODE2"), "");
    EXPECT_EQ(LastRequest(), std::make_tuple(17, 141u, 0u, 1u, 8u, uint16_t{2}));
}

TEST_F(AnalysisCommandsTest, BranchQueryAnswersEveryThreshold)
{
    const std::vector<std::pair<uint32_t, uint32_t>> thresholds = {
        {39, 3000}, {162, 10}, {42, 20000}, {41, 500}, {130, 10000},
        {151, 65000}, {146, 9990}, {38, 70000}, {37, 20}, {128, 200000},
    };
    for (const auto& [function, value] : thresholds) {
        gate.values[{10, function, 0}] = value;
    }
    EXPECT_EQ(Exchange("ANAL:THR?"), ":ANAL:THR:EOF 3.0;FECL 0.01;FERL 20.0;FESL 0.50;FESP 10.0;FETL 65.0;"
                                     "FEUL 9.99;RLOS 70.0;SLOS 0.02;SPLO 200.0\n");
}

TEST_F(AnalysisCommandsTest, MarkerKeywordsSelectThePointCodes)
{
    EXPECT_EQ(Exchange("ANAL:FMAR:SET:M2"), "");
    EXPECT_EQ(LastRequest(), std::make_tuple(10, 12u, 0u, 1u, 16u, uint16_t{3}));
    gate.values[{10, 100, 3}] = 123457;
    EXPECT_EQ(Exchange("ANAL:FMAR:SET:M2?"), ":ANAL:FMAR:SET:M2 1.2345700E+03\n");
    EXPECT_EQ(std::get<1>(LastRequest()), 100u);
    EXPECT_EQ(std::get<2>(LastRequest()), 3u);

    const std::vector<std::pair<const char*, uint16_t>> placed = {
        {"ANAL:FMAR:SET:Y3", 2}, {"ANAL:FMAR:SET:Y2", 4}, {"ANAL:FMAR:SET:Y", 1},
        {"ANAL:FMAR:SET:M 5", 0}, {"ANAL:FMAR:SET:M3", 5},
    };
    for (const auto& [message, code] : placed) {
        EXPECT_EQ(ErrorOf(message), 0) << message;
        EXPECT_EQ(LastRequest(), std::make_tuple(10, 12u, 0u, 1u, 16u, code)) << message;
    }
    EXPECT_EQ(ErrorOf("ANAL:FMAR:SET:M4"), 113);

    // The event marker of the current event.
    services.syncValues[{10, 44}] = 2;
    const std::vector<std::pair<const char*, uint16_t>> eventPoints = {
        {"ANAL:EMAR:SET:M1", 0}, {"ANAL:EMAR:SET:M2", 3}, {"ANAL:EMAR:SET:M3", 5}, {"ANAL:EMAR:SET:Y2", 4},
    };
    for (const auto& [message, code] : eventPoints) {
        EXPECT_EQ(Exchange(message), "") << message;
        EXPECT_EQ(LastRequest(), std::make_tuple(10, 23u, 2u, 1u, 8u, code)) << message;
    }
    gate.values[{10, 118, 2}] = 0xFFFFFFFFu;
    EXPECT_EQ(Exchange("ANAL:EMAR:SET:Y2?"), ":ANAL:EMAR:SET:Y2 NAN\n");

    // The event points and the section ends go to the viewer's current point:
    // a value sent with them is refused, nothing placed.
    gate.requests.clear();
    for (const char* message :
         {"ANAL:EMAR:SET:M1 1500", "ANAL:EMAR:SET:Y2 1,2", "ANAL:SECT:STAR 100", "ANAL:SECT:END \"x\""}) {
        EXPECT_EQ(ErrorOf(message), 108) << message;
    }
    for (const auto& recorded : gate.requests) {
        EXPECT_NE(recorded.request.operation, kOperationSet) << recorded.request.function;
    }
}

TEST_F(AnalysisCommandsTest, SectionAndDistanceReference)
{
    EXPECT_EQ(Exchange("ANAL:SECT:STAR"), "");
    EXPECT_EQ(LastRequest(), std::make_tuple(10, 29u, 0u, 1u, 8u, uint16_t{0}));
    EXPECT_EQ(Exchange("ANAL:SECT:END"), "");
    EXPECT_EQ(LastRequest(), std::make_tuple(10, 29u, 0u, 1u, 8u, uint16_t{1}));
    gate.values[{10, 85, 0}] = 5000;
    EXPECT_EQ(Exchange("ANAL:SECT:STAR?"), ":ANAL:SECT:STAR 50.000000E+00\n");
    EXPECT_EQ(std::get<1>(LastRequest()), 85u);

    EXPECT_EQ(ErrorOf("ANAL:REF:DIST 5"), 0);
    EXPECT_EQ(LastRequest(), std::make_tuple(10, 7u, 0u, 1u, value_code::kNoValue, uint16_t{0}));
    EXPECT_EQ(ErrorOf("ANAL:REF:DIST 5,6"), 108);

    // Without a reference (or without a trace in use) the distance is 0.
    gate.requests.clear();
    EXPECT_EQ(Exchange("ANAL:REF:DIST?"), ":ANAL:REF:DIST 0.0000000E+00\n");
    EXPECT_TRUE(gate.requests.empty());

    lumidoc::values::SetTraceSampleCount(5000);
    services.hasReference = true;
    services.referenceIndex = 1000;
    services.referenceOffset = 20;
    services.syncValues[{9, 55}] = 50;
    services.syncValues[{9, 40}] = 146000;
    const int32_t position = lumidoc::values::SampleIndexToPosition(20, 50, 1000);
    ASSERT_EQ(position, 50020);
    GramFunctionRequest expected{};
    expected.valueType = value_code::kInt32;
    expected.SetValue32(static_cast<uint32_t>(lumidoc::values::PositionToDistanceRounded(position, 146000, 0, 4)));
    ParsedParameter reply;
    ASSERT_EQ(g_commVarDistType.Format(nullptr, expected, reply), 0);
    const std::string distance(reply.text.data(), reply.textLength);
    EXPECT_NE(distance, "0.0000000E+00");
    std::string answer = Exchange("ANAL:REF:DIST?");
    EXPECT_EQ(answer, std::string(":ANAL:REF:DIST ").append(distance).append("\n"));
}

TEST_F(AnalysisCommandsTest, AcceptedInAnyFunctionAndWhileBusy)
{
    gate.values[{17, 21, 0}] = 3;
    GetInstrumentStatus().SetBit(2);
    EXPECT_EQ(ErrorOf("ANAL:CURS:LINK ON"), 0);
    for (const RecordedRequest& recorded : gate.requests) {
        EXPECT_NE(recorded.request.area, 17);
    }
    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"ANAL:ASE:NUMB 3", 113}, {"ANAL:ASE:EXEC?", 113}, {"ANAL:ASE:EXEC 1", 108},
        {"ANAL:FMAR:REFL:SAT 1", 113}, {"ANAL:CURS:DIST 1KM", 131}, {"ANAL:THR:SLOS", 109},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
}

} // namespace
