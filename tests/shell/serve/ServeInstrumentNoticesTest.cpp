// Errors the instrument side queues on its own over the port of
// `lumidoc --serve`: a refusal of the instrument reaches the queue once,
// whichever message carried it and after a reset (whose success is no
// error), and the power monitor of the simulated port, which has no light,
// raises no "Exceeding limit" (514) after a zero set; an error the screen
// shows stays shown, with its code, over the function the controller
// switches to.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using remote_test::ScreenPicture;
using serve_test::kNoError;

constexpr int kNoticeWaitS = 15;
constexpr int kNoticeScreenSettleS = 10 * serve_test::kSanitizerSlowdown;
// The error dialog (150, 275)-(650, 525): a point of its title bar's fill
// and the lines of its code and detail texts; a point of the OTDR screen's
// trace panel above it.
constexpr int32_t kErrorTitleX = 160;
constexpr int32_t kErrorTitleY = 286;
constexpr int32_t kErrorTextsLeft = 200;
constexpr int32_t kErrorTextsTop = 300;
constexpr int32_t kErrorTextsRight = 640;
constexpr int32_t kErrorTextsBottom = 400;
constexpr int32_t kNoticePanelX = 300;
constexpr int32_t kNoticePanelY = 190;

class ServeInstrumentNoticesTest : public serve_test::ServedClientTest {
protected:
    // The numbers of the next `count` queued errors, in their order, as they
    // come (the instrument's refusals arrive a moment after the answer);
    // fewer when the time is up.
    std::vector<std::string> AwaitErrors(size_t count)
    {
        std::vector<std::string> numbers;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kNoticeWaitS);
        while (numbers.size() < count && std::chrono::steady_clock::now() < end) {
            const std::string reply = serve_test::NextError(*client_);
            if (reply != kNoError) {
                numbers.push_back(reply.substr(0, reply.find(',')));
            }
        }
        return numbers;
    }
};

TEST_F(ServeInstrumentNoticesTest, EachRefusalOfTheInstrumentIsQueuedOnce)
{
    // 933: a wavelength the unit does not offer; 564: a distance reference
    // while a launch fibre is set.
    ASSERT_EQ(Run("MENU:FUNC OTDR;:ANAL:DUMM:STAR 1").second, kNoError);
    const std::vector<std::string> refusals = {"933", "564", "933", "564"};
    for (const char* reset : {"", "*RST", "SET:INIT"}) {
        SCOPED_TRACE(reset);
        if (*reset != '\0') {
            // The initialisation's "Success" (19) is no error: it would
            // come before the refusals below.
            ASSERT_EQ(client_->Query(reset), "");
            ASSERT_EQ(Run("MENU:FUNC OTDR;:ANAL:DUMM:STAR 1").second, kNoError);
        }
        // In two messages, then both in one.
        EXPECT_EQ(client_->Query("ACQ:WAV 1625E-09"), "");
        EXPECT_EQ(client_->Query("ANAL:REF:DIST"), "");
        EXPECT_EQ(client_->Query("ACQ:WAV 1625E-09;:ANAL:REF:DIST"), "");
        EXPECT_EQ(AwaitErrors(refusals.size()), refusals);
        // The instrument reports in order: a refusal queued twice would come
        // before the next one.
        EXPECT_EQ(client_->Query("ACQ:WAV 1625E-09"), "");
        EXPECT_EQ(AwaitErrors(1), std::vector<std::string>{"933"});
        EXPECT_EQ(serve_test::NextError(*client_), kNoError);
    }
}

TEST_F(ServeInstrumentNoticesTest, APortWithoutLightStaysBelowTheLimitAfterAPowerMonitorZeroSet)
{
    ASSERT_EQ(Run("MENU:FUNC OPC;:PMON:ZER").second, kNoError);
    // The reading is refused (221) while the zero set runs; then a reading
    // changes with every measuring step. Six different readings have seen
    // at least five steps, each of which warned with 514 when a zero set
    // made the resting receiver read about -4 dBm.
    std::set<std::string> readings;
    double power = 0.0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kNoticeWaitS);
    while (readings.size() < 6 && std::chrono::steady_clock::now() < end) {
        const std::string reply = client_->Query("PMON:MEAS:DATA?");
        const size_t value = reply.find(' ');
        if (reply.rfind(":PMON:MEAS:DATA ", 0) == 0 && readings.insert(reply).second) {
            power = std::strtod(reply.c_str() + value + 1, nullptr);
            EXPECT_LT(power, -4.0) << reply;
        }
    }
    ASSERT_EQ(readings.size(), 6u);
    const std::string queued = serve_test::QueuedErrors(*client_);
    EXPECT_EQ(queued.find("514,"), std::string::npos) << queued;
}

// A folder made again (200) shows the error dialog on the top screen; the
// controller's switch to the OTDR function opens the same dialog over the
// new menus, red with its code and detail, not an empty one.
TEST_F(ServeInstrumentNoticesTest, ErrorShownStaysShownWithItsTextsOverTheNextFunction)
{
    const ScreenPicture top = remote_test::TakeScreenPicture(*client_);
    ASSERT_TRUE(top.IsWhole());
    const uint8_t topTitle = top.At(kErrorTitleX, kErrorTitleY);
    const std::string error = Run("FILE:DIR:MDIR \"/INTERNAL/DATA\"").second;
    ASSERT_EQ(error.substr(0, 4), "200,") << error;
    const ScreenPicture shown =
        remote_test::AwaitScreenPicture(*client_, kNoticeScreenSettleS, [&](const ScreenPicture& p) {
            return p.At(kErrorTitleX, kErrorTitleY) != topTitle;
        });
    ASSERT_NE(shown.At(kErrorTitleX, kErrorTitleY), topTitle) << "the error dialog is shown";
    const uint8_t errorTitle = shown.At(kErrorTitleX, kErrorTitleY);
    const auto texts = [](const ScreenPicture& p) {
        return p.ColoursIn(kErrorTextsLeft, kErrorTextsTop, kErrorTextsRight, kErrorTextsBottom).size();
    };
    ASSERT_GT(texts(shown), 1u) << "the dialog shows its code";

    const uint8_t topPanel = top.At(kNoticePanelX, kNoticePanelY);
    ASSERT_EQ(client_->Query("MENU:FUNC OTDR"), "");
    const ScreenPicture otdr =
        remote_test::AwaitScreenPicture(*client_, kNoticeScreenSettleS, [&](const ScreenPicture& p) {
            const uint8_t panel = p.At(kNoticePanelX, kNoticePanelY);
            return panel != topPanel && p.At(kErrorTitleX, kErrorTitleY) != panel;
        });
    otdr.SaveForALook("error-over-otdr");
    ASSERT_NE(otdr.At(kNoticePanelX, kNoticePanelY), topPanel) << "the OTDR screen is drawn";
    EXPECT_EQ(otdr.At(kErrorTitleX, kErrorTitleY), errorTitle) << "the error dialog's title";
    EXPECT_GT(texts(otdr), 1u) << "the dialog still shows its code";
}

} // namespace
