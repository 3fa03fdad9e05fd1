// The message exchange on its own, over the memory interface: one message
// per step, its reply, the errors it posts and the interface clear.

#include "support/remote/core/ExchangeTestRig.h"

#include "remote/core/RemoteCoreObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace remote_core_test;

// The child list holds just its closing null, so the common root built on it offers no command and
// the headers used here must be found under the main root.
cQXCmdComponent* const g_exchangeNoCommon[] = {nullptr};
cQXCmdComposite g_exchangeCommonRoot(nullptr, nullptr, kNodeRoot, g_exchangeNoCommon, nullptr);

class CommMessageExchangeControlTest : public ::testing::Test {
protected:
    // Function 10 of the area is what the count query reads, which is why the replies below carry
    // 42.
    CommMessageExchangeControlTest() { gate.values[{kExecArea, 10, 0}] = 42; }

    std::string Exchange(const std::string& message) { return rig.Exchange(message); }
    std::pair<int32_t, std::string> PopError() { return rig.PopError(); }

    // The three references after it bind to parts of the rig, so it must be declared, and thus
    // built, before them.
    ExchangeRig rig{GetExecTree().mainRoot, &g_exchangeCommonRoot};
    ReplyPath& path = rig.path;
    cQXCommMessageExchangeControl& exchange = rig.exchange;
    cQXCommTronErrorQueue& errors = rig.errors;
    FakeGate gate;
};

TEST_F(CommMessageExchangeControlTest, EachMessageGetsOneReplyAndItsErrorsAreQueued)
{
    // The objects of the running exchange are registered before the unit runs.
    RegisterRemoteCoreObjects(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Exchange("ACQ:AVER:COUN?\n"), ":ACQ:AVER:COUN 42\n");
    EXPECT_NE(GetRemoteCoreObjects().parser, nullptr);
    EXPECT_EQ(GetRemoteCoreObjects().errorQueue, &errors);
    ASSERT_FALSE(path.interface.writes.empty());
    // The second member of a write tells whether it carried the end of the message; the last part
    // of a reply must.
    EXPECT_TRUE(path.interface.writes.back().second);
    EXPECT_EQ(PopError().first, 0);

    // A message with nothing but an unknown header gets no reply at all, not even an empty line.
    // The error waits in the queue with the offending header after the semicolon, and the next pop
    // gives 0 for an empty queue.
    EXPECT_EQ(Exchange("FOO"), "");
    EXPECT_EQ(PopError(), (std::pair<int32_t, std::string>{113, "Undefined header;FOO"}));
    EXPECT_EQ(PopError().first, 0);

    // The error in the first unit does not keep the second one from running and answering.
    EXPECT_EQ(Exchange("FOO;ACQ:AVER:COUN?"), ":ACQ:AVER:COUN 42\n");
    EXPECT_EQ(PopError().first, 113);

    // A set runs through the gate and answers nothing.
    const size_t before = gate.requests.size();
    EXPECT_EQ(Exchange("ACQ:AVER:COUN 7"), "");
    EXPECT_EQ(gate.requests.size(), before + 1);
    EXPECT_EQ(PopError().first, 0);
    EXPECT_EQ(exchange.State(), exchange_state::kIdle);
}

TEST_F(CommMessageExchangeControlTest, AQueryFollowedByMoreInputIsInterrupted)
{
    // The first query ends at the line feed while more input follows it. Two queries thus yield
    // one reply line and a single 410 entry.
    const std::string reply = Exchange("ACQ:AVER:COUN?\nACQ:AVER:COUN?");
    EXPECT_EQ(reply, ":ACQ:AVER:COUN 42\n");
    EXPECT_EQ(PopError(), (std::pair<int32_t, std::string>{410, "Query INTERRUPTED"}));
    EXPECT_EQ(PopError().first, 0);
}

TEST_F(CommMessageExchangeControlTest, InterfaceClearStopsTheExchangeWithNothingRun)
{
    path.interface.input = "ACQ:AVER:COUN 9";
    // The clear is pending together with the input, and it wins: the set is neither run nor
    // answered, and the step itself still returns 0.
    path.interface.RaiseEvents(IoEvent::kInterfaceCleared);
    EXPECT_EQ(exchange.Step(), 0);
    EXPECT_TRUE(exchange.Stopped());
    EXPECT_TRUE(gate.requests.empty());
    EXPECT_TRUE(path.interface.written.empty());
}

} // namespace
