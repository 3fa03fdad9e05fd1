// Front-panel keys pressed over the port of `lumidoc --serve` (KEYCode)
// while the instrument's echoes of the controller's commands reach its
// menus: no key is lost, and a key the menus refuse never takes the next
// one with it.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"

#include <string>

namespace {

using remote_test::ScreenPicture;
using remote_test::TakeScreenPicture;
using serve_test::kNoError;

constexpr int kKeysScreenSettleS = 10 * serve_test::kSanitizerSlowdown;
constexpr int32_t kKeyRounds = 20;
// A point of the trace panel that the marker dialog covers.
constexpr int32_t kTracePanelX = 300;
constexpr int32_t kTracePanelY = 300;

class ServeKeysTest : public serve_test::ServedClientTest {
protected:
    // Reads the screen until the colour at the trace panel's point is (or
    // is not) the one given; false when it never came.
    bool AwaitPanelColour(uint8_t colour, bool equal)
    {
        last_ = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, [&](const ScreenPicture& picture) {
            return (picture.At(kTracePanelX, kTracePanelY) == colour) == equal;
        });
        const bool came = last_.IsWhole() && (last_.At(kTracePanelX, kTracePanelY) == colour) == equal;
        if (!came) {
            last_.SaveForALook("keys-failed");
        }
        return came;
    }

    ScreenPicture last_;
};

// A controller that has switched remote operation off (COMMunicate:ENABle
// 0, COMMunicate:REMote 0) presses the remote menu's Local key (F1) at once:
// the key meets the echo of the command before it. Local returns to local
// operation, and F1 then opens the marker dialog over the trace panel; ESC
// closes it again.
TEST_F(ServeKeysTest, LocalKeyReturnsToLocalOperationAndTheNextKeysAct)
{
    const ScreenPicture top = TakeScreenPicture(*client_);
    ASSERT_TRUE(top.IsWhole());
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_TRUE(AwaitPanelColour(top.At(kTracePanelX, kTracePanelY), false)) << "the OTDR screen is drawn";
    const uint8_t tracePanel = last_.At(kTracePanelX, kTracePanelY);
    for (int32_t round = 0; round < kKeyRounds; ++round) {
        for (const char* command : {"MENU:FUNC OTDR", "COMM:ENAB 0", "COMM:REM 0", "KEYC F1", "KEYC F1", "KEYC F1",
                                    "KEYC ESC", "KEYC F1"}) {
            ASSERT_EQ(client_->Query(command), "") << command;
        }
        ASSERT_TRUE(AwaitPanelColour(tracePanel, false)) << "round " << round << ": the marker dialog is open";
        ASSERT_EQ(client_->Query("KEYC ESC"), "");
        ASSERT_TRUE(AwaitPanelColour(tracePanel, true)) << "round " << round << ": the marker dialog is closed";
        ASSERT_EQ(Run("COMM:ENAB 1;:MENU:FUNC TOP").second, kNoError);
    }
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

// In local operation the SLS key shows the light-source tool and switches
// the light on; leaving the function stops it. MENU:FUNC TOP is answered
// at once, without an error, and the top menu is the function.
TEST_F(ServeKeysTest, LeavingAFunctionWithTheLightSourceOnAnswersAtOnce)
{
    ASSERT_EQ(Run("MENU:FUNC OTDR").second, kNoError);
    ASSERT_EQ(client_->Query("KEYC F1"), "");
    const ScreenPicture local = TakeScreenPicture(*client_);
    ASSERT_TRUE(local.IsWhole());
    ASSERT_EQ(client_->Query("KEYC SLS"), "");
    // The status bar's light-source mark.
    const ScreenPicture lit = remote_test::AwaitScreenPicture(*client_, kKeysScreenSettleS, [&](const ScreenPicture& p) {
        return p.ColoursIn(200, 2, 250, 20) != local.ColoursIn(200, 2, 250, 20);
    });
    ASSERT_NE(lit.ColoursIn(200, 2, 250, 20), local.ColoursIn(200, 2, 250, 20)) << "the light source is on";
    for (const char* command : {"KEYC ESC", "KEYC ESC"}) {
        ASSERT_EQ(client_->Query(command), "") << command;
    }
    EXPECT_EQ(Run("MENU:FUNC TOP"), std::make_pair(std::string(), std::string(kNoError)));
    EXPECT_EQ(client_->Query("MENU:FUNC?"), ":MENU:FUNC TOP\n");
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
}

} // namespace
