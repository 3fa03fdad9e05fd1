/*
 * Checks the entry, comparison and change of the administrator PIN and the operation lock code. A
 * typed number goes in through the access of its PinEntry, and reading it back yields a marker
 * instead of the digits. The confirm and change calls compare the entries with the code texts held
 * by the host. They then either open a view or store a new code, or they post a message number and
 * empty the entries. The store keeps the messages in order, so a test reads the course of several
 * calls from one list.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/AdminPinCallbacks.h"
#include "menus/callbacks/CallbackSettings.h"

#include <string>

namespace {

using namespace callback_test;

// Both dialogs are opened in SetUp so that their entries start out empty, and the two stored codes
// differ so that a mix-up between them would show.
class AdminPinCallbacksTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        OpenOperationLockSetup();
        OpenAdminPinChange();
        host.adminPin = "1234";
        host.lockCode = "5678";
    }
    static void Type(PinEntry entry, int32_t value) { GetPinEntryAccess(entry).set(value); }
    static int32_t Shown(PinEntry entry) { return GetPinEntryAccess(entry).get(); }
    // FormatPinEntry may overwrite the number it is given, so it works on a copy. A caller that
    // passes shown gets what was left in that copy.
    static std::string Format(int32_t value, int32_t* shown = nullptr)
    {
        int32_t copy = value;
        char text[16] = {};
        FormatPinEntry(&copy, text, sizeof text, ValueFormatRecord{}, 0, 0);
        if (shown != nullptr) {
            *shown = copy;
        }
        return text;
    }
};

TEST_F(AdminPinCallbacksTest, FormatHidesCodesAndResetsTheShownMarker)
{
    int32_t shown = -1;
    // Both markers leave 0 in the number, but they print differently: four stars for a hidden
    // code, four blanks for an empty entry. An ordinary number stays as it is and is padded, 42 to
    // 0042.
    EXPECT_EQ(Format(kPinEntryHidden, &shown), "****");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Format(kPinEntryEmpty, &shown), "    ");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Format(42, &shown), "0042");
    EXPECT_EQ(shown, 42);
}

TEST_F(AdminPinCallbacksTest, EntriesAnswerOnlyMarkers)
{
    EXPECT_EQ(Shown(PinEntry::AdminCheck), kPinEntryEmpty);
    Type(PinEntry::AdminCheck, 1234);
    EXPECT_EQ(Shown(PinEntry::AdminCheck), kPinEntryHidden);
    EXPECT_EQ(GetBlankPinEntry(), kPinEntryEmpty);
    OpenOperationLockSetup();
    EXPECT_EQ(Shown(PinEntry::AdminCheck), kPinEntryEmpty);
}

TEST_F(AdminPinCallbacksTest, MarkersAndOutOfRangeNumbersNeverMatch)
{
    struct Case {
        int32_t entered;
        const char* stored;
        bool match;
    };
    // A number matches when its four zero-padded digits equal the first four characters of the
    // stored text, so 1234 matches 12345 but not 123. Values outside four digits are refused even
    // where the padded text would agree: -1 prints as -001 and still fails.
    const Case cases[] = {
        {42, "0042", true},           {1234, "1234", true},     {kPinEntryEmpty, "2000", false},
        {kPinEntryHidden, "1000", false}, {12345, "1234", false}, {-1, "-001", false},
        {1234, "12345", true},        {1234, "123", false},     {1234, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesStoredCode(c.entered, c.stored), c.match) << c.entered << " " << c.stored;
    }
}

TEST_F(AdminPinCallbacksTest, AdminCheckOpensTheLockSettingsOnlyWithThePin)
{
    RoleView& settings = Register(MenuViewRole::OperationLockSettingsDialog);
    host.adminPin = "2000";
    ConfirmAdminCheck(); // untouched entry
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{931});
    EXPECT_EQ(settings.opened, 0);
    Type(PinEntry::AdminCheck, 2001);
    ConfirmAdminCheck();
    // A wrong PIN empties the entry, so it has to be typed again in full.
    EXPECT_EQ(Shown(PinEntry::AdminCheck), kPinEntryEmpty);
    Type(PinEntry::AdminCheck, 2000);
    // This code is typed ahead on purpose: a successful check has to clear it, so that the
    // settings dialog starts with empty entries.
    Type(PinEntry::NewLockCode, 77);
    ConfirmAdminCheck();
    EXPECT_EQ(settings.opened, 1);
    EXPECT_EQ(Shown(PinEntry::NewLockCode), kPinEntryEmpty);
    EXPECT_EQ(Shown(PinEntry::AdminCheck), kPinEntryEmpty);
}

TEST_F(AdminPinCallbacksTest, LockCodeChangeChecksInOrder)
{
    // The current code is checked first and gives 929. Once it is right, an empty or differing
    // pair of new codes gives 930.
    ChangeOperationLockCode();
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{929});
    Type(PinEntry::CurrentLockCode, 5678);
    ChangeOperationLockCode(); // new code and confirmation both empty
    Type(PinEntry::CurrentLockCode, 5678);
    Type(PinEntry::NewLockCode, 4321);
    Type(PinEntry::LockConfirmation, 4320);
    ChangeOperationLockCode();
    EXPECT_EQ(store.Messages(), (std::vector<int32_t>{929, 930, 930}));
    EXPECT_EQ(host.lockCode, "5678");
    // Every refusal empties the three entries.
    for (const PinEntry entry : {PinEntry::CurrentLockCode, PinEntry::NewLockCode, PinEntry::LockConfirmation}) {
        EXPECT_EQ(Shown(entry), kPinEntryEmpty);
    }
    // The current code is typed again before each attempt because the refusal before it emptied
    // the entry.
    Type(PinEntry::CurrentLockCode, 5678);
    Type(PinEntry::NewLockCode, 4321);
    Type(PinEntry::LockConfirmation, 4321);
    ChangeOperationLockCode();
    EXPECT_EQ(store.Messages().back(), 19);
    EXPECT_EQ(host.lockCode, "4321");
}

TEST_F(AdminPinCallbacksTest, PinChangeClosesTheTopViewBeforeSuccess)
{
    RoleView& dialog = Register(MenuViewRole::SetupDialog);
    dialog.mask = 0x100;
    OpenRoleView(MenuViewRole::SetupDialog);
    Type(PinEntry::CurrentPin, 1111);
    Type(PinEntry::NewPin, 7);
    Type(PinEntry::PinConfirmation, 7);
    ChangeAdminPin();
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{929}) << "the previous PIN is incorrect";
    EXPECT_EQ(Shown(PinEntry::CurrentPin), kPinEntryEmpty);
    // A refusal leaves the dialog open for another try, while the successful change below closes
    // it.
    EXPECT_EQ(GetMenuManager().GetTopView(), &dialog);
    Type(PinEntry::CurrentPin, 1234);
    Type(PinEntry::NewPin, 7);
    Type(PinEntry::PinConfirmation, 7);
    ChangeAdminPin();
    // The number 7 is stored as four digits, the form that later comparisons expect.
    EXPECT_EQ(host.adminPin, "0007");
    EXPECT_EQ(store.Messages().back(), 19);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(AdminPinCallbacksTest, PinTestComparesFourDigits)
{
    // The check compares with the administrator PIN, not with the lock code, which is still 5678
    // here. 42 pads to 0042 and matches, 420 pads to 0420 and posts 931.
    host.adminPin = "0042";
    EXPECT_EQ(CheckOperationLockCode(42), 1);
    EXPECT_TRUE(store.Messages().empty());
    EXPECT_EQ(CheckOperationLockCode(420), 0);
    EXPECT_EQ(store.Messages(), std::vector<int32_t>{931});
}

} // namespace
