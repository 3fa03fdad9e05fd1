// The guard bases: the function switch of CheckActiveFuncAndStatus and the
// state predicates of ActiveOtdr, with a recording gate.

#include "support/remote/core/RemoteCoreTestSupport.h"

#include "platform/status/InstrumentStatus.h"
#include "remote/tree/CommandGuards.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace remote_core_test;

// Checks two guards against a gate that records requests instead of carrying them out. The first
// test reads the recorded list to see which function requests CheckStatus sent and in what order,
// while the second flips bits of the instrument status and asks each predicate for its answer.
// Both tests work on the one status object behind GetInstrumentStatus, so every bit they set is
// cleared again.
std::vector<std::tuple<int32_t, uint32_t, uint32_t>> RequestList(const FakeGate& gate)
{
    std::vector<std::tuple<int32_t, uint32_t, uint32_t>> list;
    for (const RecordedRequest& recorded : gate.requests) {
        list.emplace_back(recorded.request.area, recorded.request.function, recorded.request.operation);
    }
    return list;
}

TEST(CommandGuardsTest, CheckStatusSwitchesTheFunctionAndRefusesWhenStrict)
{
    GetReplyPath(); // the request hooks
    FakeGate gate;
    CheckActiveFuncAndStatus guard;
    EXPECT_EQ(guard.IsActive(0), 113);
    // The active function is read with operation 0 and set with operation 1. It already answers 1
    // here, so asking for 1 needs just the read.
    gate.values[{17, 21, 0}] = 1;
    EXPECT_EQ(guard.CheckStatus(1, true), 0);
    EXPECT_EQ(RequestList(gate), (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{17, 21, 0}}));

    gate.requests.clear();
    EXPECT_EQ(guard.CheckStatus(3, false), 0);
    EXPECT_EQ(RequestList(gate), (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{17, 21, 0}, {17, 21, 1}}));
    EXPECT_EQ(gate.requests.back().request.GetValue16(), 3);

    gate.requests.clear();
    // With bit 32 set, the strict form still sends the switch to 3, then adds a request to
    // function 5 and returns 221.
    GetInstrumentStatus().SetBit(32);
    EXPECT_EQ(guard.CheckStatus(3, true), 221);
    GetInstrumentStatus().ClearBit(32);
    EXPECT_EQ(RequestList(gate),
              (std::vector<std::tuple<int32_t, uint32_t, uint32_t>>{{17, 21, 0}, {17, 21, 1}, {17, 5, 1}}));

    gate.requests.clear();
    // A failing gate's result comes back from CheckStatus even in the non-strict form.
    gate.result = 221;
    EXPECT_EQ(guard.CheckStatus(3, false), 221);
    EXPECT_EQ(gate.requests.size(), 2u);
}

TEST(CommandGuardsTest, OtdrPredicatesFollowTheInstrumentStatus)
{
    ActiveOtdr guard;
    EXPECT_EQ(guard.IsActive(1), 0);
    using Predicate = bool (ActiveOtdr::*)();
    const std::vector<std::pair<Predicate, std::vector<uint32_t>>> cases = {
        {&ActiveOtdr::IsRealtimeRunning, {0}},
        {&ActiveOtdr::IsAveragingRunning, {1}},
        {&ActiveOtdr::IsPowerMeterMeasuring, {8}},
        {&ActiveOtdr::IsPowerMeterZeroSet, {9}},
        {&ActiveOtdr::IsStatusBit10Set, {10}},
        {&ActiveOtdr::IsLightSourceRunning, {39}},
        {&ActiveOtdr::IsVisibleLightSourceRunning, {40}},
        {&ActiveOtdr::IsFileBusy, {2, 54}},
        {&ActiveOtdr::IsEventSearchRunning, {3}},
        {&ActiveOtdr::IsPlugCheckRunning, {5}},
        {&ActiveOtdr::IsPrinting, {12}},
        {&ActiveOtdr::IsAutoRangeRunning, {6}},
        {&ActiveOtdr::IsStatusBit7Set, {7}},
        {&ActiveOtdr::IsStatusBit33Set, {33}},
    };
    // Each bit is raised alone and cleared before the next, so a predicate listed with two bits,
    // such as IsFileBusy with 2 and 54, must answer true for either one.
    for (const auto& [predicate, bits] : cases) {
        for (const uint32_t bit : bits) {
            EXPECT_FALSE((guard.*predicate)()) << bit;
            GetInstrumentStatus().SetBit(bit);
            EXPECT_TRUE((guard.*predicate)()) << bit;
            GetInstrumentStatus().ClearBit(bit);
        }
    }

    GetReplyPath();
    FakeGate gate;
    gate.values[{9, 15, 0}] = 0;
    EXPECT_TRUE(guard.IsSettingModeZero());
    gate.values[{9, 15, 0}] = 2;
    EXPECT_FALSE(guard.IsSettingModeZero());
    // The value goes back to 0, which was answered with true above, so only the gate's error 210
    // can turn the answer to false.
    gate.values[{9, 15, 0}] = 0;
    gate.result = 210;
    EXPECT_FALSE(guard.IsSettingModeZero());
}

} // namespace
