// The common commands through the exchange and the real tree roots, with a
// recording gate and fake instrument services.

#include "ServiceCommandsFixture.h"

#include "platform/status/InstrumentStatus.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace remote_core_test;

// Sends common commands as message text and compares the reply, the queued error or the requests
// that reached the gate. The fixture's services supply the identity, the self-test result and the
// timer count, while the gate supplies the option text and records what a reset sends. Register
// contents carry over from one exchange to the next inside a test, so the order of the lines
// matters.
class CommonCommandsTest : public remote_tree_test::ServiceCommandsTest {
protected:
    ~CommonCommandsTest() override
    {
        // The wait limit and the status bit outlive the fixture, so they are put back here, which
        // also happens when an assertion ends a test early.
        SetRemoteWaitLimit(0);
        GetInstrumentStatus().ClearBit(0);
    }
};

TEST_F(CommonCommandsTest, StatusRegistersFollowTheCommonCommands)
{
    rig.status.SetStandardEventLocked(0x80, false); // power on
    EXPECT_EQ(Exchange("*ESR?"), "128\n");
    // Reading the event register empties it, so the second query finds 0.
    EXPECT_EQ(Exchange("*ESR?"), "0\n");
    // Bit 6 (0x40) is not kept in the enable mask: 255 - 64 = 191.
    EXPECT_EQ(Exchange("*SRE 255;*SRE?"), "191\n");
    // Values outside 0 to 255 are limited, not masked: 300 gives 255, where masking would give 44.
    EXPECT_EQ(Exchange("*ESE 300;*ESE?"), "255\n");
    EXPECT_EQ(Exchange("*ESE -5;*ESE?"), "0\n");
    EXPECT_EQ(Exchange("*CLS"), "");
    // The unknown header sets the command error bit (32) in the event register and leaves an entry
    // in the error queue; the status byte below shows both.
    EXPECT_EQ(Exchange("FOO"), "");
    EXPECT_EQ(Exchange("*ESE 32;*STB?"), "100\n"); // 0x40: the enabled bits request service
    // 100 was 64 + 32 + 4. With no bit enabled for service the 64 drops out and 36 stays, and
    // reading the status byte does not clear it.
    EXPECT_EQ(Exchange("*SRE 0;*STB?"), "36\n");
    EXPECT_EQ(Exchange("*STB?"), "36\n");
    EXPECT_EQ(Exchange("*CLS;*STB?"), "0\n");
    EXPECT_EQ(rig.PopError().first, 0);
}

TEST_F(CommonCommandsTest, RefusedFormsAndHeaders)
{
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"*ESE #H20", 104}, {"*ESE", 109},         {"*ESE 1,2", 108}, {"*SRE", 109},  {"*ESR? 1", 108},
        {"*CLS 1", 108},    {"*OPC", 113},         {"*OPC?", 113},    {"*WAI", 113},  {"*PSC 1", 113},
        {"*IDN", 113},      {"*CLS?", 113},        {"*TST", 113},     {"*TRG", 113},  {"FLAS:WRIT:NAME \"X\"", 113},
        {"ACQ:AVER:COUN 1", 113}, {"DUMPB", 113},
    };
    // The numbers separate the kinds of refusal: 104 for a hexadecimal value, 109 for a missing
    // parameter, 108 for one too many and 113 for a header or form that is not accepted.
    for (const auto& [message, error] : cases) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
}

TEST_F(CommonCommandsTest, IdentitySelfTestAndOptions)
{
    EXPECT_EQ(Exchange("*IDN?"), "QUENTARA,KM5510-S3,TEMP01,F1.07\n");
    // A query behind the identity in one message is not run.
    EXPECT_EQ(Exchange("*IDN?;*ESR?"), "QUENTARA,KM5510-S3,TEMP01,F1.07\n");
    const std::pair<int32_t, std::string> error = rig.PopError();
    EXPECT_EQ(error.first, 440);
    // A result of 0 from rfind with start 0 means the text begins with this phrase; anything after
    // it is left open.
    EXPECT_EQ(error.second.rfind("Query UNTERMINATED after indefinite response", 0), 0u) << error.second;

    services.identity = std::string(200, 'A');
    // The 200 characters come back as 127, which is what the fake leaves in a 128-byte buffer
    // after keeping one byte for the terminator.
    EXPECT_EQ(Exchange("*IDN?"), std::string(127, 'A').append("\n"));

    services.selfTest = 3;
    EXPECT_EQ(Exchange("*TST?"), "3\n");
    services.selfTest = 0;
    EXPECT_EQ(Exchange("*TST?"), "0\n");

    gate.texts[{5, 3, 0}] = "OPT1,OPT2";
    EXPECT_EQ(Exchange("*OPT?"), "OPT1,OPT2\n");
}

TEST_F(CommonCommandsTest, ResetStopsTheMeasurementFirstAndEmptiesTheErrorQueue)
{
    GetInstrumentStatus().SetBit(0);
    // Plays the instrument that stops measuring when asked: the request to area 9, function 5
    // clears the running bit, which lets the reset go on.
    gate.onRequest = [](const GramFunctionRequest& request) {
        if (request.area == 9 && request.function == 5) {
            GetInstrumentStatus().ClearBit(0);
        }
    };
    // Leaves an error in the queue, so that the empty queue checked after the reset is the work of
    // *RST.
    Exchange("FOO");
    EXPECT_EQ(Exchange("*RST"), "");
    std::vector<std::pair<int32_t, uint32_t>> order;
    for (const RecordedRequest& recorded : gate.requests) {
        order.emplace_back(recorded.request.area, recorded.request.function);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int32_t, uint32_t>>{{9, 5}, {3, 5}, {11, 17}, {12, 3}, {17, 21}}));
    EXPECT_EQ(gate.requests.back().request.GetValue16(), 0);
    EXPECT_EQ(services.timerRestarts, 1);
    EXPECT_EQ(rig.PopError().first, 0);

    // A measurement that never stops ends the reset with 200, nothing reset.
    gate.requests.clear();
    // Without the hook nobody clears bit 0, so the wait can end only through the limit set below.
    gate.onRequest = nullptr;
    GetInstrumentStatus().SetBit(0);
    SetRemoteWaitLimit(300);
    EXPECT_EQ(ErrorOf("*RST"), 200);
    // The stop request is the only one sent; the check must hold before the element is indexed.
    ASSERT_EQ(gate.requests.size(), 1u);
    EXPECT_EQ(gate.requests[0].request.function, 5u);
}

} // namespace
