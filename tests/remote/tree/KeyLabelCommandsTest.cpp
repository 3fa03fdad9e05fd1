// KEYCode and LABel through the exchange and the real tree; the key presses
// also through the real execution gate into a recorded "MenuQ".

#include "FakeInstrumentServices.h"
#include "TreeCommandRig.h"

#include "params/GramAreaId.h"
#include "platform/kernel/Kernel.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/CommToSyncEvent.h"
#include "remote/tree/RemoteRequestGate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using remote_tree_test::FakeInstrumentServices;
using remote_tree_test::TreeCommandRig;

// Limits each wait, so a message that does not come makes the test fail and not hang.
constexpr int32_t kKeyTestReadMs = 5000;

// Members are initialised in the order they are declared, so the event that brings up the kernel
// must stay the first one.
struct KeyTestMenuObjects {
    // Made first: the first registered object initialises the kernel.
    int32_t finished = GetCommToSyncEventId();
    int32_t menuQueue = OsCreateQueueByName("KeyTestMenuQ", 48, 1);
    int32_t menuEvent = OsCreateEventFlags("KeyTestMenuEv");
};

// The objects are made at the first use and then shared, so the named queue and event are created
// once per process.
const KeyTestMenuObjects& KeyMenuObjects()
{
    static const KeyTestMenuObjects objects;
    return objects;
}

using KeyMessage = std::array<uint32_t, 3>;

// Sends the message through the real gate and takes the key messages as the
// menu task does: the request bit first, then the message, then the bit clear.
std::vector<KeyMessage> KeyMessagesOf(TreeCommandRig& rig, const std::string& message, size_t count,
                                      std::string& reply)
{
    FakeInstrumentServices services;
    services.menuQueue = KeyMenuObjects().menuQueue;
    services.menuTaskEvent = KeyMenuObjects().menuEvent;
    RegisterRemoteHook(&RemoteRequestGate);
    // The exchange runs in a thread of its own while this one plays the menu task. The reply is
    // written by that thread and may be read only after the join.
    std::thread client([&] { reply = rig.Exchange(message); });
    std::vector<KeyMessage> messages;
    for (size_t i = 0; i < count; ++i) {
        uint32_t flags = 0;
        if (OsWaitEventFlags(KeyMenuObjects().menuEvent, 0x1, kOsEventWaitAny, &flags, kKeyTestReadMs) != kOsOk) {
            // A timeout leaves the loop with fewer messages than asked for. The comparison in the
            // test then fails, and the client is still joined.
            break;
        }
        std::array<uint8_t, 48> bytes{};
        int32_t length = 0;
        if (OsReceiveQueue(KeyMenuObjects().menuQueue, bytes.data(), 48, kKeyTestReadMs, &length, nullptr) != kOsOk) {
            break;
        }
        // The mask names the bits that stay, so this clears bit 0 alone. Without it the next wait
        // would return at once on the old request.
        OsClearEventFlags(KeyMenuObjects().menuEvent, ~0x1u);
        KeyMessage words{};
        // A queue message has 48 bytes, of which the first three words, 12 bytes, are compared.
        std::memcpy(words.data(), bytes.data(), sizeof words);
        messages.push_back(words);
    }
    client.join();
    // Taken out only after the join, because the exchange still needs the gate until then.
    RegisterRemoteHook(nullptr);
    return messages;
}

class KeyLabelCommandsTest : public ::testing::Test {
protected:
    // Value 21 of the menu area selects the running function; with 1 the LABel commands are
    // accepted.
    KeyLabelCommandsTest() { rig.Value(kAreaMenu, 21) = 1; }

    TreeCommandRig rig;
};

TEST_F(KeyLabelCommandsTest, KeyCodeRefusalsAndTheKeyRequest)
{
    // Each kind of misuse has its own number: the query form 113, no parameter 109, an unknown
    // word 141, and a number or a quoted string in place of the word 104.
    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"KEYC?", 113}, {"KEYC", 109}, {"KEYC FOO", 141}, {"KEYC 5", 104}, {"KEYC \"ESC\"", 104}};
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(rig.ErrorOf(message), error) << message;
    }
    // All of these are refused before the gate is asked, so no key press can result from them.
    EXPECT_TRUE(rig.gate.requests.empty());

    // Only the first key counts: ENTER is dropped without an error, and the single request carries
    // the value 1 of ESC.
    EXPECT_EQ(rig.Exchange("KEYCODE ESC,ENTER"), "");
    EXPECT_EQ(rig.rig.PopError().first, 0);
    ASSERT_EQ(rig.gate.requests.size(), 1u);
    const GramFunctionRequest& key = rig.gate.requests[0].request;
    EXPECT_EQ(key.origin, kOriginLocal);
    EXPECT_EQ(key.operation, kOperationSet);
    EXPECT_EQ(key.area, 99);
    EXPECT_EQ(key.function, 0u);
    EXPECT_EQ(key.valueType, 8u);
    EXPECT_EQ(key.GetValue16(), 1);

    // A refusal by the gate becomes the error of the command unchanged.
    rig.gate.result = 221;
    EXPECT_EQ(rig.ErrorOf("KEYC JOG_M10"), 221);
}

TEST_F(KeyLabelCommandsTest, TheGateHandsTheMenuTaskThePressAndTheRelease)
{
    std::string reply = "unset";
    // One command makes two messages, the press and then the release. The press carries the key
    // and its step count, so JOG_P10 is key 2 with 10 steps; the release is the same for all keys
    // here, 253 and 0.
    EXPECT_EQ(KeyMessagesOf(rig, "KEYC JOG_P10", 2, reply),
              (std::vector<KeyMessage>{{0x80000001u, 2, 10}, {0x80000000u, 253, 0}}));
    EXPECT_EQ(reply, "");
    EXPECT_EQ(KeyMessagesOf(rig, "KEYC ESC", 2, reply),
              (std::vector<KeyMessage>{{0x80000001u, 1, 0}, {0x80000000u, 253, 0}}));
    // A step to the left is negative and travels as an unsigned word, so -1 arrives with all bits
    // set.
    EXPECT_EQ(KeyMessagesOf(rig, "KEYC JOG_M1", 2, reply),
              (std::vector<KeyMessage>{{0x80000001u, 2, static_cast<uint32_t>(-1)}, {0x80000000u, 253, 0}}));
}

TEST_F(KeyLabelCommandsTest, LabelRunsInTheOtdrFunctionOnly)
{
    rig.Value(kAreaMenu, 21) = 5;
    EXPECT_EQ(rig.ErrorOf("LAB:OPER \"ABC\""), 221);
    EXPECT_EQ(rig.ErrorOf("LAB:OPER?"), 221);
    // The refused command must not have stored its text.
    EXPECT_TRUE(rig.Sets().empty());

    rig.Value(kAreaMenu, 21) = 1;
    // After the semicolon OPER? is looked up at the level of the command before it, so the path
    // need not be repeated.
    EXPECT_EQ(rig.Exchange("LABEL:OPERATOR \"ABC\";OPER?"), ":LAB:OPER \"ABC\"\n");
    EXPECT_EQ(rig.Text(kAreaLabel, 0), "ABC");

    const std::string forty = "0123456789012345678901234567890123456789";
    // The text of 40 characters is cut to its first 36 without an error.
    EXPECT_EQ(rig.Exchange("LAB:OPER \"" + forty + "\";OPER?"), ":LAB:OPER \"" + forty.substr(0, 36) + "\"\n");

    rig.Value(kAreaLabel, 8) = 2;
    EXPECT_EQ(rig.Exchange("LAB:DFL:CURR?"), ":LAB:DFL:CURR RC\n");
    EXPECT_EQ(rig.Exchange("LAB:DFL:CURR OT;CURR?"), ":LAB:DFL:CURR OT\n");
    EXPECT_EQ(rig.Exchange("LAB:FIB:TYPE NZ_DSF;TYPE?"), ":LAB:FIB:TYPE NZ_DSF\n");
    EXPECT_EQ(rig.Value(kAreaLabel, 4), 3u);
    EXPECT_EQ(rig.ErrorOf("LAB:FIB:TYPE XX"), 141);
    // A colon after the semicolon starts again at the top of the tree. Setting the terminal
    // between the two cable commands shows that each text has a place of its own, 7 and 6.
    EXPECT_EQ(rig.Exchange("LAB:CABL:CODE \"C1\";:LAB:LOC:TERM \"T\";:LAB:CABL:CODE?"), ":LAB:CABL:CODE \"C1\"\n");
    EXPECT_EQ(rig.Text(kAreaLabel, 7), "C1");
    EXPECT_EQ(rig.Text(kAreaLabel, 6), "T");
}

} // namespace
