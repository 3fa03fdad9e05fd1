/*
 * Sends message codes through MenuMessage and menu switches through HandOverMenuEcho, then checks
 * what the doubles recorded: codes shown, texts posted to the remote side, beeps and the menu
 * stack. MenuMessage takes a bare code with function 2, or a record with function 3, and the two
 * routes differ in what reaches the remote side. The echo tests hand a request for Menu 21 to a
 * local and a master container and walk the view stack from the top down. Bit 53 of the shared
 * instrument status and the posted lists outlast a call, so tests set or clear them before each
 * step they check.
 */
#include "MenuKindTestSupport.h"

#include "grams/menu/MenuEchoHandOver.h"
#include "platform/messages/MessageCatalogue.h"

#include <cstring>

namespace {

using namespace menu_kind_test;
using R = MenuViewRole;

class MenuMenuGramTest : public MenuKindTest {};

TEST_F(MenuMenuGramTest, SilentCodesShowNothingAndKeepBit53)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    for (uint16_t code : {uint16_t{109}, uint16_t{115}}) {
        // Set again on each pass, so that the check for 115 does not depend on what the call for
        // 109 left behind.
        status.SetBit53(true);
        EXPECT_EQ(MenuMessage(2, nullptr, code), 0);
        EXPECT_TRUE(status.IsBit53Set()) << code;
    }
    EXPECT_EQ(errorDialog.opened, 0);
}

TEST_F(MenuMenuGramTest, QuestionCodesOpenTheirDialogsAndClearBit53)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // The bit has to be set beforehand, or the later check that it is clear would pass without the
    // call doing anything.
    status.SetBit53(true);
    EXPECT_EQ(MenuMessage(2, nullptr, 7), 0);
    EXPECT_EQ(Active(), View(R::OverwriteDialog));
    EXPECT_FALSE(status.IsBit53Set());
    // Empties the stack, so the view found active after code 9 can only come from that call.
    GetMenuManager().CloseAll();
    EXPECT_EQ(MenuMessage(2, nullptr, 9), 0);
    EXPECT_EQ(Active(), View(R::YesNoDialog));
    EXPECT_EQ(errorDialog.opened, 0);
}

TEST_F(MenuMenuGramTest, NullRecordShowsNothing)
{
    GetInstrumentStatus().SetBit53(true);
    EXPECT_EQ(MenuMessage(3, nullptr, 0), 0);
    EXPECT_EQ(errorDialog.opened, 0);
    // Here bit 53 survives, unlike with the question codes, because nothing was put on show.
    EXPECT_TRUE(GetInstrumentStatus().IsBit53Set());
}

TEST_F(MenuMenuGramTest, RecordDetailIsCutToTheDialogLine)
{
    MenuMessageRecord record{};
    record.messageId = 300;
    std::memset(record.detail, 'x', sizeof record.detail); // no terminator
    EXPECT_EQ(MenuMessage(3, &record, 0), 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{300});
    // The last place goes to the terminator, so the dialog keeps one character less than the field
    // holds. A plain copy of the full field would leave a text without an end.
    EXPECT_EQ(std::strlen(errorDialog.GetDetailText()), sizeof record.detail - 1);
}

TEST_F(MenuMenuGramTest, RemoteClientsGetTheEnglishTextOfLowAndHighCodes)
{
    for (const uint16_t code : {uint16_t{46}, uint16_t{646}}) {
        char english[lumidoc::messages::kCatalogMessageBufferSize] = {};
        // The expected text is fetched from the catalogue instead of being spelled out, so a
        // reworded message does not break the test.
        lumidoc::messages::GetCatalogMessage(code, english, 1, 0, 0);
        // Posts pile up in one list, so it is emptied to make the comparison cover this code
        // alone.
        RemotePosts().clear();
        EXPECT_EQ(MenuMessage(2, nullptr, code), 0);
        EXPECT_EQ(RemotePosts(), (std::vector<std::pair<int32_t, std::string>>{{code, english}})) << code;
        EXPECT_STRNE(errorDialog.GetMessageText(), "");
        errorDialog.Close();
    }
    // A message between 100 and 499, and "Success", which is no error.
    for (const uint16_t code : {uint16_t{300}, uint16_t{19}}) {
        RemotePosts().clear();
        EXPECT_EQ(MenuMessage(2, nullptr, code), 0);
        EXPECT_TRUE(RemotePosts().empty()) << code;
        errorDialog.Close();
    }
    // All four codes reached the dialog in order, so the missing posts for 300 and 19 are a choice
    // about the remote side and not messages that were dropped.
    EXPECT_EQ(errorDialog.shownCodes, (std::vector<uint32_t>{46, 646, 300, 19}));
}

// A remote error shown through function 3 came from the remote queue; posting
// it back would store it there a second time.
TEST_F(MenuMenuGramTest, MessagesShownForTheRemoteSideAreNotPostedBack)
{
    MenuMessageRecord record{};
    record.messageId = 801;
    std::strcpy(record.detail, "Undefined header;FOO");
    // The code shown comes from the record, 801, while the code argument stays 0.
    EXPECT_EQ(MenuMessage(3, &record, 0), 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{801});
    EXPECT_TRUE(RemotePosts().empty());
}

TEST_F(MenuMenuGramTest, BeepOnlyWithTheAlarmOnAndNeverForTheSecondDialog)
{
    EXPECT_EQ(MenuMessage(2, nullptr, 300), 0);
    EXPECT_TRUE(Beeps().empty());
    errorDialog.Close();
    Set(kAreaMisc, 21, 1);
    // The main dialog is closed at this point, so it is code 69 itself that leads to the second
    // dialog, not a first dialog being in the way.
    EXPECT_EQ(MenuMessage(2, nullptr, 69), 0);
    EXPECT_TRUE(Beeps().empty());
    EXPECT_EQ(secondErrorDialog.shownCodes, std::vector<uint32_t>{69});
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{300});
    secondErrorDialog.Close();
    EXPECT_EQ(MenuMessage(2, nullptr, 300), 0);
    // One entry means that only the last call beeped: the first ran with Misc 21 unset and the
    // second went to the other dialog. The 300 in the pair is not the message code, as the end of
    // a file operation records the same pair.
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int32_t, int32_t>>{{2500, 300}}));
}

TEST_F(MenuMenuGramTest, ShutdownCodesDropTheDialogControlAndCode47StopsTheKeys)
{
    EXPECT_EQ(errorDialog.IsNoControl(), 0);
    EXPECT_EQ(MenuMessage(2, nullptr, 38), 0);
    EXPECT_EQ(errorDialog.IsNoControl(), 1);
    errorDialog.Close();
    // Both keys must be running first, otherwise the zeros checked below would prove nothing about
    // code 47.
    StartBothStartStopKeys();
    EXPECT_EQ(MenuMessage(2, nullptr, 47), 0);
    EXPECT_EQ(otdrStartStopKey.GetRunning(), 0);
    EXPECT_EQ(secondStartStopKey.GetRunning(), 0);
}

// Adds a second container as master, since HandOverMenuEcho works with two. The remote mode is
// switched on through the master's menu gram, and a test that needs it off does so before its
// request.
class MenuEchoRemoteTest : public MenuKindTest {
protected:
    // In remote mode, as the remote gate enters it before its requests.
    void SetUp() override
    {
        MenuKindTest::SetUp();
        masterContainer = std::make_unique<CGramOfMenu>();
        // A fatal failure in SetUp keeps the test body from running, so neither the next line nor
        // a test uses a null menu gram.
        ASSERT_NE(master().GetMenuGram(), nullptr);
        master().GetMenuGram()->SetRemoteMode(1);
    }
    // Builds a set request for Menu 21 that carries the remote mark and hands it over directly.
    // The tests look at the resulting view stack and ignore the returned value.
    int32_t RemoteMenuFunction(uint16_t value)
    {
        GramFunctionRequest request{};
        request.origin = kOriginRemote;
        request.operation = kOperationSet;
        request.valueType = kValueType16;
        request.area = kAreaMenu;
        request.function = 21;
        request.SetValue16(value);
        return HandOverMenuEcho(*container, master(), request);
    }
    CGramOfMenu& master() { return *masterContainer; }
    std::unique_ptr<CGramOfMenu> masterContainer;
};

TEST_F(MenuEchoRemoteTest, MenuFunctionFiveLeavesPowerMeterUnderControlIo)
{
    Open(R::OtdrMenu);
    Open(R::FileMenu);
    RemoteMenuFunction(5);
    TView* top = GetMenuManager().GetTopView();
    // A wrong or missing top view ends the test here, before GetNext is called on it.
    ASSERT_EQ(top, View(R::RemoteControlMenu));
    EXPECT_EQ(top->GetNext(), View(R::PowerMeterMenu));
    EXPECT_EQ(top->GetNext()->GetNext(), nullptr);
}

TEST_F(MenuEchoRemoteTest, MenuFunctionFourKeepsTheStackBelowControlIo)
{
    Open(R::OtdrMenu);
    Open(R::FileMenu);
    RemoteMenuFunction(4);
    TView* top = GetMenuManager().GetTopView();
    ASSERT_EQ(top, View(R::RemoteControlMenu));
    // GetNext leads downwards, so the menu opened last comes first: FileMenu, then OtdrMenu.
    // Function 5 would have replaced both.
    EXPECT_EQ(top->GetNext(), View(R::FileMenu));
    EXPECT_EQ(top->GetNext()->GetNext(), View(R::OtdrMenu));
}

TEST_F(MenuEchoRemoteTest, OutOfRemoteModeTheKeysGetTheMenusOfTheFunctionSwitchedTo)
{
    master().GetMenuGram()->SetRemoteMode(0);
    Open(R::OtdrMenu);
    Open(R::FileMenu);
    // The request still has the remote mark; with the mode off, the stack becomes TopMenu alone,
    // with no RemoteControlMenu over it.
    RemoteMenuFunction(0);
    TView* top = GetMenuManager().GetTopView();
    ASSERT_EQ(top, View(R::TopMenu));
    EXPECT_EQ(top->GetNext(), nullptr);
}

TEST_F(MenuEchoRemoteTest, LocalRequestsLeaveTheMenusAlone)
{
    Open(R::FileMenu);
    GramFunctionRequest request = MakeGramRequest(GramFunctionKey{kAreaMenu, 21, 0, 0}, kValueType16, true);
    // The value is the same 5 that rebuilds the stack when it comes from the remote side; the
    // origin makes the difference.
    request.SetValue16(5);
    HandOverMenuEcho(*container, master(), request);
    EXPECT_EQ(GetMenuManager().GetTopView(), View(R::FileMenu));
}

// The error dialog on show when a command switches the function is the one
// opened again over the new menus, with the code it holds.
TEST_F(MenuEchoRemoteTest, TheErrorDialogOnShowIsOpenedAgainWithItsCode)
{
    Open(R::TopMenu);
    ASSERT_EQ(MenuMessage(2, nullptr, 300), 0);
    ASSERT_EQ(Active(), &errorDialog);
    RemoteMenuFunction(1);
    EXPECT_EQ(Active(), &errorDialog);
    // The first 300 is from MenuMessage, the second from the dialog being opened again after the
    // switch.
    EXPECT_EQ(errorDialog.shownCodes, (std::vector<uint32_t>{300, 300}));
    // The dialog is the active view, yet GetTopView returns the menu, so the two calls must not be
    // used in place of each other.
    EXPECT_EQ(GetMenuManager().GetTopView(), View(R::RemoteControlMenu));
}

// Only the remote-control core marks a request as remote: the requests of the
// menus and of the menu kind carry the local mark alone.
TEST(MenuKindRequestOrigin, BuildersNeverSetTheRemoteMark)
{
    const GramFunctionRequest widget = MakeGramRequest(GramFunctionKey{kAreaMenu, 21, 0, 0}, kValueType16, true);
    EXPECT_EQ(widget.origin, kOriginLocal);
    // Static, because the lambda captures nothing and can reach a local variable only this way.
    static GramFunctionRequest posted{};
    SetPostHook([](GramFunctionRequest& request) {
        posted = request;
        return 0;
    });
    SendMenuKindRequest(kAreaFile, 67, 1);
    SetPostHook(nullptr);
    EXPECT_EQ(posted.origin & kOriginRemote, 0u);
    // An untouched request is all zero and would pass the origin check too, so the area is
    // compared as well to tie the check to the request sent.
    EXPECT_EQ(posted.area, kAreaFile);
}

} // namespace
