/*
 * Drives a two-button alert through opening, keys, knob, touches, moving and closing, and checks
 * what its receiver is told. The alert works on a descriptor passed by pointer and writes moved
 * positions and new text ids back into it, so the descriptor has to outlive the alert. Answer 0
 * stands for the first button and 1 for the second. An answer travels from the alert through
 * OnAlertAnswer to the receiver, together with the kind given to Open. The last part draws an
 * alert whose message comes from a request handler.
 */
#include "widgets/dialogs/AlertView.h"

#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/PressedKeyValue.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// Builds the descriptor the tests start from: a frame from (50, 50) to (450, 350), with both
// buttons on y 290 to 316. The flags stay 0, so the first button is preselected.
AlertDescriptor MakeDeclaredAlert()
{
    AlertDescriptor alert{};
    alert.typeCode = kTypeDialog;
    alert.titleId = 9000;
    alert.messageId = 9001;
    alert.firstLabelId = 9000;
    alert.secondLabelId = 9001;
    alert.frameTopLeft = PackPoint(50, 50);
    alert.frameBottomRight = PackPoint(450, 350);
    alert.messageTopLeft = PackPoint(70, 80);
    alert.messageBottomRight = PackPoint(430, 220);
    alert.firstTopLeft = PackPoint(120, 290);
    alert.firstBottomRight = PackPoint(220, 316);
    alert.secondTopLeft = PackPoint(280, 290);
    alert.secondBottomRight = PackPoint(380, 316);
    alert.pressedKeyValue = 0x55;
    return alert;
}

// Stands in as the receiver and keeps each answer with its kind, so a test can check both how
// often it was told and what.
class AnswerRecorder : public TControl {
public:
    void OnAlertAnswer(uint16_t answer, uint16_t kind) override { answers.push_back({answer, kind}); }
    void SetRect(uint32_t, uint32_t) override {}
    std::vector<std::pair<uint16_t, uint16_t>> answers;
};

class AlertViewTest : public ::testing::Test {
protected:
    void TearDown() override { EmptyTestMenus(); }
};

TEST_F(AlertViewTest, PreselectedSecondButtonAnswersOneAtOnce)
{
    AlertDescriptor descriptor = MakeDeclaredAlert();
    descriptor.flags = kAlertSecondPreselected;
    TAlertView alert(&descriptor);
    AnswerRecorder receiver;
    alert.SetReceiver(&receiver);
    // Only the 7 of 0x1207 comes back as the alert's kind and is passed on with the answer.
    alert.Open(0x1207);
    EXPECT_EQ(alert.GetAnswer(), 1);
    EXPECT_EQ(alert.GetAlertKind(), 7);
    EXPECT_EQ(GetMenuManager().GetTopView(), &alert);
    // Pressing Exec answers with the button already chosen: the receiver gets answer 1 with kind
    // 7, and the alert leaves the stack.
    EXPECT_EQ(alert.HandleEvent(DialogEvent(1, kUiEventExec)), 1u);
    ASSERT_EQ(receiver.answers.size(), 1u);
    EXPECT_EQ(receiver.answers[0].first, 1);
    EXPECT_EQ(receiver.answers[0].second, 7);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(AlertViewTest, KeysAndKnobChooseTheButton)
{
    struct Case {
        UiEvent event;
        uint16_t start;
        // Up/down counts only when the event's first field is 1, the knob only when it is 0. A
        // positive value chooses the first button for up/down but the second for the knob; zero
        // and negative values choose the other one. The last three rows are ignored and keep the
        // starting button.
        uint16_t answer;
    } cases[] = {
        {{1, kUiEventUpDown, 1}, 1, 0},  {{1, kUiEventUpDown, -1}, 0, 1}, {{1, kUiEventUpDown, 0}, 0, 1},
        {{0, kUiEventRotary, 1}, 0, 1},  {{0, kUiEventRotary, 0}, 1, 0},  {{0, kUiEventRotary, -2}, 1, 0},
        {{1, kUiEventRotary, 1}, 0, 0},  {{0, kUiEventUpDown, 1}, 1, 1},  {{1, 0x8000, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        AlertDescriptor descriptor = MakeDeclaredAlert();
        descriptor.flags = c.start;
        TAlertView alert(&descriptor);
        alert.Open(0);
        // The alert reports events as handled even when it ignores them, so the answer is the only
        // thing that shows a difference.
        EXPECT_EQ(alert.HandleEvent(c.event), 1u);
        EXPECT_EQ(alert.GetAnswer(), c.answer) << c.event.code << " " << c.event.value;
        EmptyTestMenus();
    }
}

TEST_F(AlertViewTest, ExecReleaseDoesNothing)
{
    AlertDescriptor descriptor = MakeDeclaredAlert();
    TAlertView alert(&descriptor);
    AnswerRecorder receiver;
    // Locals are destroyed in reverse order, so this object, declared after the alert, goes while
    // the alert still exists. TearDown runs only after both are gone.
    const TestMenusEmptier closer;
    alert.SetReceiver(&receiver);
    alert.Open(0);
    alert.HandleEvent(DialogEvent(0, kUiEventExec));
    EXPECT_TRUE(receiver.answers.empty());
    EXPECT_EQ(GetMenuManager().GetTopView(), &alert);
    EXPECT_EQ(alert.GetAnswer(), 0);
}

TEST_F(AlertViewTest, TouchesOnTheButtons)
{
    AlertDescriptor descriptor = MakeDeclaredAlert();
    TAlertView alert(&descriptor);
    const TestMenusEmptier closer;
    alert.Open(0);
    HitResult result{};
    // The frame ends at x 450, so 451 misses the alert altogether.
    EXPECT_EQ(alert.HitTest(451, 100, &result), nullptr);
    // Inside the frame but on no button, the alert still takes the touch and reports it as
    // outside.
    ASSERT_EQ(alert.HitTest(300, 250, &result), &alert);
    EXPECT_EQ(result.action, kHitOutside);
    EXPECT_EQ(alert.GetAnswer(), 0);
    // This is the bottom right corner of the second button, which still belongs to it; (120, 290)
    // below is the top left corner of the first.
    ASSERT_EQ(alert.HitTest(380, 316, &result), &alert);
    EXPECT_EQ(result.action, kHitItemSelected);
    EXPECT_EQ(alert.GetAnswer(), 1);
    alert.HitTest(260, 300, &result);
    EXPECT_EQ(result.action, kHitOutside);
    EXPECT_EQ(alert.GetAnswer(), 1) << "a touch on neither button keeps the answer";
    alert.HitTest(120, 290, &result);
    EXPECT_EQ(alert.GetAnswer(), 0);
}

TEST_F(AlertViewTest, SetRectMovesEveryPartAndStaysOnScreen)
{
    AlertDescriptor descriptor = MakeDeclaredAlert();
    TAlertView alert(&descriptor);
    // The frame moves by +30 and -20, and the other parts move with it: the first button goes from
    // (120, 290) to (150, 270).
    alert.SetRect(PackPoint(80, 30), PackPoint(480, 330));
    EXPECT_EQ(descriptor.messageTopLeft, PackPoint(100, 60));
    EXPECT_EQ(descriptor.messageBottomRight, PackPoint(460, 200));
    EXPECT_EQ(descriptor.firstTopLeft, PackPoint(150, 270));
    EXPECT_EQ(descriptor.secondBottomRight, PackPoint(410, 296));

    // The requested right and bottom edges lie off the screen, so the frame is moved back to end
    // at (799, 599) with its 400 by 300 span kept. The parts follow the corrected position, a
    // further 319 right and 269 down.
    alert.SetRect(PackPoint(600, 400), PackPoint(1000, 700));
    EXPECT_EQ(descriptor.frameTopLeft, PackPoint(399, 299));
    EXPECT_EQ(descriptor.frameBottomRight, PackPoint(799, 599));
    EXPECT_EQ(descriptor.firstTopLeft, PackPoint(469, 539));
    EXPECT_EQ(descriptor.firstBottomRight, PackPoint(569, 565));
}

TEST_F(AlertViewTest, CancelCloseAndKeyValue)
{
    AlertDescriptor descriptor = MakeDeclaredAlert();
    TAlertView alert(&descriptor);
    alert.Open(3);
    alert.Cancel(); // without receiver: only closes
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);

    AnswerRecorder receiver;
    alert.SetReceiver(&receiver);
    alert.Open(4);
    alert.Close();
    // Closing counts as choosing the second button. Cancel gives the same answer but also passes
    // it to the receiver, with kind 4 from Open.
    EXPECT_EQ(alert.GetAnswer(), 1);
    EXPECT_TRUE(receiver.answers.empty()) << "Close alone tells nobody";
    alert.Open(4);
    alert.Cancel();
    ASSERT_EQ(receiver.answers.size(), 1u);
    EXPECT_EQ(receiver.answers[0], std::make_pair(uint16_t{1}, uint16_t{4}));

    SetPressedKeyValue(0);
    // Only an event whose first field is 1 stores the descriptor's key value; with 0 the stored
    // value stays as it is.
    alert.NotifyKeyEvent(DialogEvent(0, 3));
    EXPECT_EQ(GetPressedKeyValue(), 0u);
    alert.NotifyKeyEvent(DialogEvent(1, 3));
    EXPECT_EQ(GetPressedKeyValue(), 0x55u);
    SetPressedKeyValue(0);

    alert.SetTitleId(77);
    alert.SetMessageId(78);
    EXPECT_EQ(descriptor.titleId, 77u);
    EXPECT_EQ(descriptor.messageId, 78u);
    EXPECT_EQ(alert.GetEventMask(), 0x700);
    EXPECT_EQ(alert.GetControlType(), 29);
}

TEST_F(AlertViewTest, ReceiverCallsItsCallbackAndClearsTheFlag)
{
    // Starting at 99 lets the test tell an answer of 0 from a callback that was not called. The
    // variable is static, so the lambda can reach it without a capture and still convert to a
    // function pointer.
    static uint16_t received = 99;
    static const AlertReceiverRecord record = {[](uint16_t answer) { received = answer; }};
    TReceiveAlert receiver(&record);
    GetMenuManager().SetManagerFlag();
    receiver.OnAlertAnswer(0, 5);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(GetMenuManager().GetManagerFlag(), 0);
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

// Holds the text the handler returns. A function with a static string is reachable from the
// handler's lambda without a capture.
std::string& AlertGramText()
{
    static std::string text;
    return text;
}

class AlertMessageDrawTest : public WidgetScreenTest {
protected:
    // Removes the handler, so that later tests do not get their requests answered by it.
    void TearDown() override { SetGramHandler(nullptr); }
};

TEST_F(AlertMessageDrawTest, MessageIsFetchedAtEveryDraw)
{
    SetGramHandler([](GramFunctionRequest& request) -> int32_t {
        // The limit of 768 bytes includes the terminator, so a text of 900 characters arrives as
        // 767.
        std::snprintf(static_cast<char*>(request.GetValuePointer()), 768, "%s", AlertGramText().c_str());
        return 0;
    });
    AlertDescriptor descriptor = MakeDeclaredAlert();
    descriptor.messageId = 0;
    GramFunctionKey source{1, 12, 0, 0};
    TAlertMessageView alert(&descriptor, &source);
    EXPECT_EQ(alert.GetGramRequest(), &source);
    AlertGramText() = "FILE1.SOR";
    alert.Draw();
    EXPECT_STREQ(alert.GetMessageText(), "FILE1.SOR");
    // 9 characters of 8 x 16 centred in the frame (50, 50)-(450, 350).
    const uint8_t ink = static_cast<uint8_t>(GetWidgetStyle(kTypeDialog)->GetColorPair(0).foreground);
    const PaintedEdges text = FindColour(ink, 60, 190, 440, 210);
    // The frame is 401 pixels wide and the text 9 times 8, or 72, so the text starts (401 - 72) /
    // 2 = 164 pixels in, at x 214.
    EXPECT_EQ(text.left, 50 + (401 - 72) / 2);
    AlertGramText() = std::string(900, 'x');
    alert.Draw();
    EXPECT_EQ(std::strlen(alert.GetMessageText()), 767u) << "bounded";
}

} // namespace
