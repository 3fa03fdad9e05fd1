// The STATus and COMMunicate groups through the exchange and the real tree.

#include "support/remote/core/ExchangeTestRig.h"

#include "platform/kernel/Kernel.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/CommunicateCommandExecutors.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace remote_core_test;

class StatusCommunicateCommandsTest : public ::testing::Test {
protected:
    ~StatusCommunicateCommandsTest() override { SetRemoteEnable(1); }

    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    int32_t ErrorOf(const std::string& message)
    {
        while (rig.PopError().first != 0) {
        }
        Exchange(message);
        return rig.PopError().first;
    }

    ExchangeRig rig{GetRemoteMainRoot(), GetRemoteCommonRoot()};
    FakeGate gate;
};

TEST_F(StatusCommunicateCommandsTest, ErrorQueueAndRegisterQueries)
{
    EXPECT_EQ(Exchange("STAT:ERR?"), "0,\"No error\"\n");
    EXPECT_EQ(Exchange("STAT:EESE?"), ":STAT:EESE 0\n");
    EXPECT_EQ(Exchange("STAT:QMES OFF;:STAT:ERR?"), "0\n");
    EXPECT_EQ(Exchange("STAT:QMES?"), ":STAT:QMES 0\n");

    EXPECT_EQ(Exchange("STAT:FILT?"), ":STAT:FILT1 NEV\n");
    EXPECT_EQ(Exchange("STAT:FILT16 BOTH;FILT16?"), ":STAT:FILT16 BOTH\n");
    EXPECT_EQ(Exchange("STAT:NOT:FILT3 RISE;:STAT:FILT3?"), ":STAT:FILT3 NEV\n");
    EXPECT_EQ(Exchange("STAT:NOT:FILT3?"), ":STAT:NOT:FILT3 RISE\n");
    EXPECT_EQ(Exchange("COMM:VERB ON;:STAT:FILT?"), ":STATUS:FILTER1 NEVER\n");
    EXPECT_EQ(Exchange("COMM:VERB OFF"), "");

    EXPECT_EQ(Exchange("STAT:EESE #HFFFF;EESE?"), ":STAT:EESE 65535\n");
    EXPECT_EQ(Exchange("STAT:EESE 0;EESE 70000;EESE?"), ":STAT:EESE 65535\n");

    // Conditions, events and the serial poll reply without header.
    rig.status.UpdateCondition(0, 0x1, false);
    EXPECT_EQ(Exchange("STAT:COND?"), "1\n");
    EXPECT_EQ(Exchange("COMM:OPSR?"), "1\n");
    EXPECT_EQ(Exchange("STAT:EESR?"), "0\n");
    EXPECT_EQ(Exchange("STAT:NOT:COND?"), "0\n");
    EXPECT_EQ(Exchange("STAT:SPOL?"), "0\n");

    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"STAT:EESE 5DB", 104}, {"STAT:FILT17 RISE", 113}, {"STAT:FILT0 RISE", 113},
        {"STAT:FILT1 UP", 141}, {"STAT:ERR? 1", 108},      {"STAT:EESE", 109},
        {"STAT:COND 1", 113},   {"COMM:WAIT?", 109},       {"COMM:HEAD 1,2", 108},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
}

TEST_F(StatusCommunicateCommandsTest, ReplyOptionsMasksAndTheRemoteFlag)
{
    EXPECT_EQ(Exchange("COMM:HEAD?"), ":COMM:HEAD 1\n");
    EXPECT_EQ(Exchange("COMM?"), ":COMM:HEAD 1;OPSE 65535;OVER 65535;VERB 0\n");
    EXPECT_EQ(Exchange("COMM:HEAD ON;VERB ON;HEAD?"), ":COMMUNICATE:HEADER 1\n");
    EXPECT_EQ(Exchange("COMM:HEAD OFF;VERB OFF;:COMM:OVER #H0F;OVER?;OPSE 7;OPSE?"), "15;7\n");

    EXPECT_EQ(Exchange("COMM:ENAB OFF;ENAB?"), "0\n");
    EXPECT_EQ(GetRemoteEnable(), 0);

    // REMote is Menu function 1 through the gate.
    EXPECT_EQ(Exchange("COMM:REM ON"), "");
    ASSERT_FALSE(gate.requests.empty());
    EXPECT_EQ(gate.requests.back().request.area, 17);
    EXPECT_EQ(gate.requests.back().request.function, 1u);
    EXPECT_EQ(gate.requests.back().request.GetValue16(), 1);
}

TEST_F(StatusCommunicateCommandsTest, WaitEndsOnACommonEventBitOrWhenTheInterfaceGoes)
{
    rig.status.SetEventBits(0, 0x1, false);
    EXPECT_EQ(Exchange("COMM:WAIT 1;WAIT? 1"), "1\n");

    std::thread client([this] {
        Exchange("COMM:WAIT 0");
        // When the interface went during the wait rather than during the
        // read, the exchange sees it at its next idle wait, as its task loop
        // steps again.
        if (!rig.exchange.Stopped()) {
            rig.exchange.Step();
        }
    });
    // The message has been taken in once its data bit is clear.
    ASSERT_EQ(OsWaitEventFlagsClear(rig.path.EventId(), IoEvent::kDataWaiting, 5000), kOsOk);
    rig.path.interface.RaiseEvents(IoEvent::kInterfaceCleared);
    client.join();
    EXPECT_TRUE(rig.exchange.Stopped());
}

} // namespace

namespace {

// No wait holds the port longer than the wait limit, not even one that can
// never end.
TEST_F(StatusCommunicateCommandsTest, WaitEndsWithTwoHundredWhenTheWaitLimitRunsOut)
{
    SetRemoteWaitLimit(50);
    EXPECT_EQ(ErrorOf("COMM:WAIT 0"), 200);
    EXPECT_EQ(ErrorOf("COMM:WAIT? 0"), 200);
    SetRemoteWaitLimit(0);
}

} // namespace
