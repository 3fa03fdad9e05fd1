/*
 * Drives the on-screen keyboards as a user would, through key events, soft-key actions and opening
 * or closing, and checks where the text ends up. Typed text lives in the keyboard first; finishing
 * hands it to the check callback, then to the target field and the history, all of which record
 * into one shared log. Kana, Pinyin and Hangul input adds a stage before that: a reading is
 * collected apart from the field text and must be resolved first. Keyboards, region query and
 * engine are global, so the fixture installs its own and removes them afterwards. A keyboard is
 * opened either by the cluster or directly by its text box, and the two finish differently.
 */
#include "support/widgets/ClusterTestSupport.h"
#include "support/widgets/TextBoxTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include "widgets/core/BaseWindow.h"
#include "widgets/input/EditingTextBox.h"
#include "widgets/input/FullKeyboardJp.h"
#include "widgets/input/FullKeyboardKor.h"
#include "widgets/input/KanaKanjiEngine.h"
#include "widgets/input/KeyIcon.h"
#include "widgets/input/KeyboardCallbacks.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/input/KeyboardScreens.h"
#include "widgets/input/TextBoxKeyboard.h"
#include "widgets/rotary/TouchNominateRotaryRB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;
namespace codes = keyboard_codes;

const std::string kKeyboardKa = "\x82\xa9";        // か
const std::string kKeyboardKatakanaKa = "\x83\x4a"; // カ
// The key code is the character's two Shift-JIS bytes as one number, lead byte high, matching
// kKeyboardKa.
constexpr uint16_t kKeyboardKaKey = 0x82A9;

// An engine without dictionary: every reading gets its katakana form and itself.
constexpr KanaKanjiEngine kNoDictionaryEngine{[] { return int32_t{0}; }, [] {}, [](const char*, uint8_t) {},
                                              [](int32_t, char*, size_t) { return false; }};

// A global, because the region query is a lambda without captures. It is read again on each query,
// so a test can change region while a keyboard is open.
const char* fullKeyboardTestRegion = "";

// The target field: what the screen stores, its check callback's answer and
// the texts that reached each callback.
struct TargetLog {
    std::string stored = "abc";
    int32_t accepts = 1;
    std::vector<std::string> checked;
    std::vector<std::string> set;
    std::vector<std::string> history;
};

// The callbacks in kTargetOps cannot capture anything, so they reach the log through this
// function. SetUp assigns a fresh log for each test.
TargetLog& Target()
{
    static TargetLog log;
    return log;
}

// In order: store, load and check. Storing both logs the text and updates the field, so the number
// of stores can be checked as well as the final value.
constexpr TextBoxValueOps kTargetOps{
    [](const char* text) {
        Target().set.emplace_back(text);
        Target().stored = text;
    },
    [](char* buffer, size_t size) { std::snprintf(buffer, size, "%s", Target().stored.c_str()); },
    [](const char* text) {
        Target().checked.emplace_back(text);
        return Target().accepts;
    }};

int32_t RecordHistory(const char* text)
{
    Target().history.emplace_back(text);
    return 1;
}

class FullKeyboardTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        EmptyTestMenus();
        // The screens are built before GetFullKeyboard is used below to reach the extras.
        BuildKeyboardScreens();
        ResetKeyboardCallbackState();
        Target() = TargetLog{};
        // In region HE the Latin keyboard 0 is chosen, which the tests take as their starting
        // point.
        fullKeyboardTestRegion = "HE";
        SetRegionCodeQuery([] { return fullKeyboardTestRegion; });
        InstallKanaKanjiEngine(&kNoDictionaryEngine);
        // The extras belong to a keyboard that outlives the fixture, so the original history
        // callback is kept and put back in TearDown.
        KeyboardExtras* const extras = GetFullKeyboard(0)->GetExtras();
        savedHistory = extras->history;
        extras->history = RecordHistory;
        target.descriptor.typeCode = kTypeKeyboardTextBox;
    }
    void TearDown() override
    {
        // The menus may still hold the cluster or the text box, which are destroyed with the
        // fixture, so they are emptied first.
        EmptyTestMenus();
        GetFullKeyboard(0)->GetExtras()->history = savedHistory;
        InstallKanaKanjiEngine(nullptr);
        SetRegionCodeQuery(nullptr);
        ResetKeyboardCallbackState();
    }

    // Makes the key with the code current on the keyboard's page.
    static void MakeCurrent(TFullKeyboard& keyboard, uint16_t code)
    {
        TKeyIcon* const icon = keyboard.GetKeyIcon();
        ASSERT_NE(icon, nullptr);
        for (int32_t index = 0; index < icon->GetItemCount(); ++index) {
            if (icon->GetItems()[index].code == code) {
                keyboard.JumpToKey(index);
                return;
            }
        }
        FAIL() << "no key " << code;
    }
    // The code names the event, not the key. For external and ten-key events the key travels in
    // the value, while EXEC acts on the key made current before.
    static void Press(TView& view, uint16_t code, int16_t value = 0) { view.HandleEvent(UiEvent{1, code, value}); }
    // Presses the key of the code on the cluster's keyboard with EXEC.
    void PressKey(uint16_t code)
    {
        // The keyboard is asked for on each press because a key can make the cluster switch to
        // another one.
        MakeCurrent(*cluster.GetKeyboard(), code);
        Press(cluster, kUiEventExec);
    }
    // The text being edited in the keyboard, which can differ from Target().stored until the input
    // is finished.
    std::string FieldText() { return cluster.GetKeyboard()->GetText(); }

    // The order of these members matters: the text box takes the address of this record, and the
    // cluster takes the address of the text box.
    TextBoxRecord target{kTextBoxBufferBytes};
    TTextBox targetBox{&target.descriptor, &GetBaseWindow(), &kTargetOps, 0, kTextBoxAlignDefault};
    TKeyboardCluster cluster{GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &targetBox, 0};
    int32_t (*savedHistory)(const char*) = nullptr;
};

// Each region first gives its Latin keyboard and, after the variant is selected, its native one.
// HC and HM share both.
TEST_F(FullKeyboardTest, TheRegionAndTheNativeFlagChooseTheKeyboard)
{
    const struct {
        const char* region;
        int32_t latin;
        int32_t native;
    } kRegions[] = {{"HK", 2, kHangulKeyboardCode}, {"HC", 4, kPinyinKeyboardCode}, {"HM", 4, kPinyinKeyboardCode},
                    {"HR", 6, kCyrillicKeyboardCode}, {"HJ", 0, kKanaKeyboardCode}};
    for (const auto& row : kRegions) {
        // Drops the native choice made by the previous row; otherwise this row would not start
        // with its Latin keyboard.
        ResetKeyboardCallbackState();
        fullKeyboardTestRegion = row.region;
        EXPECT_EQ(SelectFullKeyboard(), GetFullKeyboard(row.latin)) << row.region;
        EXPECT_FALSE(SelectFullKeyboard()->IsNative());
        SelectKeyboardVariantForRegion();
        EXPECT_EQ(SelectFullKeyboard(), GetFullKeyboard(row.native)) << row.region;
    }
    EXPECT_NE(dynamic_cast<TFullKeyboardKor*>(GetFullKeyboard(kHangulKeyboardCode)), nullptr);
    // Kana and Pinyin use the same class and differ here in the candidate list each is tied to.
    auto* const kana = dynamic_cast<TFullKeyboardJp*>(GetFullKeyboard(kKanaKeyboardCode));
    auto* const pinyin = dynamic_cast<TFullKeyboardJp*>(GetFullKeyboard(kPinyinKeyboardCode));
    ASSERT_NE(kana, nullptr);
    ASSERT_NE(pinyin, nullptr);
    EXPECT_EQ(kana->GetCandidateList(), &GetKanaCandidateList());
    EXPECT_EQ(pinyin->GetCandidateList(), &GetPinyinCandidateList());
    EXPECT_TRUE(GetFullKeyboard(kCyrillicKeyboardCode)->IsNative());
}

TEST_F(FullKeyboardTest, TheNativeKeyDoesNothingInRegionHEAndSwitchesElsewhere)
{
    cluster.Open(0);
    TFullKeyboard* const latin = GetFullKeyboard(0);
    ASSERT_EQ(cluster.GetKeyboard(), latin);
    PressKey(codes::kNative);
    // The same key code sent from outside must be ignored as well, not only the key on the screen.
    Press(cluster, kKeyboardEventExternal, codes::kNative);
    EXPECT_EQ(cluster.GetKeyboard(), latin);

    // The region changes while the cluster is open, and the next press of the native key already
    // follows it.
    fullKeyboardTestRegion = "HJ";
    PressKey(codes::kNative);
    EXPECT_EQ(cluster.GetKeyboard(), GetFullKeyboard(kKanaKeyboardCode));
    PressKey(codes::kLetters);
    EXPECT_EQ(cluster.GetKeyboard(), latin);
}

TEST_F(FullKeyboardTest, CaseAndSymbolsPagesKeepTheKeyAndCaseFromSymbolsShowsTheOtherLetters)
{
    cluster.Open(0);
    TFullKeyboard& keyboard = *cluster.GetKeyboard();
    // A reference, so the checks below see each page change: 0 is upper case, 1 lower case and 2
    // symbols.
    uint8_t& page = *keyboard.GetDescriptor()->currentPage;
    MakeCurrent(keyboard, 'Q');
    const int32_t qIndex = keyboard.GetKeyIcon()->GetCurrentIndex();
    keyboard.ToggleCase();
    EXPECT_EQ(page, 1);
    EXPECT_EQ(keyboard.QueryValue(), 'q');
    keyboard.ToggleCase();
    EXPECT_EQ(page, 0);
    keyboard.EnterSymbols();
    EXPECT_EQ(page, 2);
    // Puts the symbols page on the position where Q sits on the letter pages, so that the page
    // change below can be seen to keep it.
    keyboard.JumpToKey(qIndex);
    keyboard.ToggleCase(); // upper case was shown before: lower case now, on the same key position
    EXPECT_EQ(page, 1);
    EXPECT_EQ(keyboard.QueryValue(), 'q');
    // Symbols are entered from the lower-case page this time, and leaving them returns there and
    // not to page 0.
    keyboard.EnterSymbols();
    keyboard.LeaveSymbols();
    EXPECT_EQ(page, 1);
    // The Cyrillic keyboard has no symbols page of its own.
    TFullKeyboard& cyrillic = *GetFullKeyboard(kCyrillicKeyboardCode);
    cyrillic.EnterSymbols();
    EXPECT_EQ(cyrillic.GetSymbolsFlag(), 0);
}

// Painted pixels are counted in two areas. The upper one ends at column 679, which leaves out the
// soft keys to its right.
TEST_F(FullKeyboardTest, TheClusterDrawsItsKeyboardInTheKeyboardWindow)
{
    cluster.Open(0);
    BeginWidgetDrawing();
    cluster.DrawFocused();
    EndWidgetDrawing();
    EXPECT_GT(WidgetPaintedCount(0, 120, 789, 599), 0);
    // Above the window only the soft-key column is painted.
    EXPECT_EQ(WidgetPaintedCount(0, 0, 679, 119), 0);
}

// Opening loads "abc" from the target and the external 'd' is appended. Each log then holds "abcd"
// exactly once, so no callback is skipped or run twice.
TEST_F(FullKeyboardTest, ExecOnEnterFinishesThroughTheCheckTheTargetAndTheHistory)
{
    cluster.Open(0);
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster); // the keyboard is served, not stacked
    EXPECT_EQ(FieldText(), "abc");
    Press(cluster, kKeyboardEventExternal, 'd');
    PressKey(codes::kEnter);
    EXPECT_EQ(Target().checked, std::vector<std::string>{"abcd"});
    EXPECT_EQ(Target().set, std::vector<std::string>{"abcd"});
    EXPECT_EQ(Target().history, std::vector<std::string>{"abcd"});
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

// A check that answers 0 stops the finish before the target and the history are reached, and the
// typed text survives for correction.
TEST_F(FullKeyboardTest, ARefusedTextKeepsTheKeyboardOpenAndTheTargetUnchanged)
{
    Target().accepts = 0;
    cluster.Open(0);
    Press(cluster, kKeyboardEventExternal, 'x');
    Press(cluster, kKeyboardEventTenKey, 12); // a finish key of the ten-key pad
    EXPECT_EQ(Target().checked, std::vector<std::string>{"abcx"});
    EXPECT_TRUE(Target().set.empty());
    EXPECT_TRUE(Target().history.empty());
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster);
    EXPECT_EQ(FieldText(), "abcx");

    // With the check now passing, ten-key value 18 finishes too, using the "abcx" kept from the
    // refused attempt.
    Target().accepts = 1;
    Press(cluster, kKeyboardEventTenKey, 18);
    EXPECT_EQ(Target().set, std::vector<std::string>{"abcx"});
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(FullKeyboardTest, ASecretOrAFieldThatForbidsItNeverFeedsTheHistory)
{
    // Either of the two password values keeps the text out of the history, yet the target still
    // receives it.
    for (const uint32_t password : {1u, 0x20000u}) {
        target.descriptor.password = password;
        cluster.Open(0);
        Press(cluster, kKeyboardEventExternal, codes::kEnter);
        EXPECT_EQ(Target().set.size(), 1u) << password;
        EXPECT_TRUE(Target().history.empty()) << password;
        // Each pass expects exactly one stored text, so the log is emptied before the next.
        Target().set.clear();
    }
}

TEST_F(FullKeyboardTest, TheOnScreenEnterOfAKeyboardOpenedByItsFieldCommitsWithoutCheckOrHistory)
{
    // Opened by its text box, the keyboard itself is on top of the menus and no cluster takes
    // part. Its Enter stores the text directly, whereas the cluster asks the check callback and
    // feeds the history.
    targetBox.Open(0);
    TFullKeyboard& keyboard = *SelectFullKeyboard();
    ASSERT_EQ(GetMenuManager().GetTopView(), &keyboard);
    Press(keyboard, kKeyboardEventExternal, 'z');
    MakeCurrent(keyboard, codes::kEnter);
    Press(keyboard, kUiEventExec);
    EXPECT_EQ(Target().set, std::vector<std::string>{"abcz"});
    EXPECT_TRUE(Target().checked.empty());
    EXPECT_TRUE(Target().history.empty());
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

// Reading the action copies key and capacity out of the target's descriptor, and writing it
// changes that same descriptor through the cluster.
TEST_F(FullKeyboardTest, TheClusterExchangesTheFieldBindingAndRedrawsFullyOnlyFirst)
{
    target.descriptor.key = {7, 9, 1, 2};
    TextBoxContent content;
    cluster.GetAction(&content);
    EXPECT_EQ(content.key.area, 7);
    EXPECT_EQ(content.key.function, 9);
    EXPECT_EQ(content.capacity, kTextBoxBufferBytes);
    content.key = {-1, -1, 0, 0};
    content.capacity = 16;
    cluster.SetAction(&content);
    EXPECT_EQ(target.descriptor.key.area, -1);
    EXPECT_EQ(target.descriptor.capacity, 16u);

    cluster.Open(0);
    // The first query after opening asks for a full redraw, the next two only for the invalidated
    // parts.
    EXPECT_EQ(cluster.GetRedrawMode(1, 12), kRedrawAll);
    EXPECT_EQ(cluster.GetRedrawMode(1, 8), kRedrawInvalidated);
    EXPECT_EQ(cluster.GetRedrawMode(1, 4), kRedrawInvalidated);
    cluster.RefreshValue();
    EXPECT_EQ(FieldText(), "");
}

TEST_F(FullKeyboardTest, PinyinLettersCollectASyllableThatTheConvertKeyOffers)
{
    fullKeyboardTestRegion = "HC";
    // The native keyboard is selected before Open so that the cluster starts with it.
    SelectKeyboardVariantForRegion();
    Target().stored = "";
    cluster.Open(0);
    auto* const pinyin = dynamic_cast<TFullKeyboardJp*>(cluster.GetKeyboard());
    ASSERT_EQ(pinyin, GetFullKeyboard(kPinyinKeyboardCode));
    for (const char letter : std::string("zhong")) {
        PressKey(static_cast<uint16_t>(letter));
    }
    EXPECT_EQ(pinyin->IsConverting(), 1);
    // The letters gather in the editing box while converting. They are no field text until a
    // candidate is chosen.
    EXPECT_STREQ(pinyin->GetEditingBox()->GetText(), "zhong");
    PressKey(codes::kConvert);
    ASSERT_EQ(cluster.IsCandidateListOpen(), 1);
    EXPECT_STREQ(cluster.GetCandidateList()->GetReading(), "zhong");
    EXPECT_GT(cluster.GetCandidateList()->GetItemCount(), 1);
    // With the list open, Enter picks a candidate instead of finishing the input, so five letters
    // end up as one character and the cluster stays in use.
    Press(cluster, kKeyboardEventExternal, codes::kEnter); // chooses the highlighted candidate
    EXPECT_EQ(pinyin->IsConverting(), 0);
    EXPECT_EQ(cluster.IsCandidateListOpen(), 0);
    EXPECT_EQ(FieldText().size(), 2u); // one two-byte character
}

// Starts each test on the kana keyboard with an empty field, so any field text comes from the
// test's own keys.
class KanaKeyboardTest : public FullKeyboardTest {
protected:
    void SetUp() override
    {
        // Has to run first, because it resets the keyboard choice and sets region HE, both of
        // which are then replaced.
        FullKeyboardTest::SetUp();
        fullKeyboardTestRegion = "HJ";
        SelectKeyboardVariantForRegion();
        Target().stored = "";
    }
    TFullKeyboardJp& Kana() { return *dynamic_cast<TFullKeyboardJp*>(GetFullKeyboard(kKanaKeyboardCode)); }
    std::string Reading() { return Kana().GetEditingBox()->GetText(); }

    // Keeps the text code at Shift-JIS for the whole test, as the expected bytes and the key code
    // are in that encoding.
    TextCodeKindScope kind{lumidoc::messages::kTextCodeShiftJis};
};

// The pressed kana is held as a reading and the field stays empty. Resolving opens the list with
// the katakana form highlighted, and choosing it puts that form into the field in place of the
// reading.
TEST_F(KanaKeyboardTest, AChosenCandidateReplacesTheReading)
{
    cluster.Open(0);
    PressKey(kKeyboardKaKey);
    EXPECT_EQ(Kana().IsConverting(), 1);
    // Despite its name, this state is also 1 while a kana reading is being converted.
    EXPECT_EQ(GetKoreanKeyboardState(), 1);
    EXPECT_EQ(Reading(), kKeyboardKa);
    EXPECT_EQ(FieldText(), "");
    KeyActionResolve();
    ASSERT_EQ(cluster.IsCandidateListOpen(), 1);
    EXPECT_STREQ(cluster.GetCandidateList()->GetChosenText(), kKeyboardKatakanaKa.c_str());
    Press(cluster, kUiEventExec);
    EXPECT_EQ(cluster.IsCandidateListOpen(), 0);
    EXPECT_EQ(Kana().IsConverting(), 0);
    EXPECT_EQ(FieldText(), kKeyboardKatakanaKa);
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster);
}

// The first Close ends the conversion, moves the reading into the field and leaves the cluster
// open. The second closes it without storing, so the target never gets the text.
TEST_F(KanaKeyboardTest, EscapeDuringAConversionTakesTheReadingOverAndStays)
{
    cluster.Open(0);
    PressKey(kKeyboardKaKey);
    cluster.Close();
    EXPECT_EQ(Kana().IsConverting(), 0);
    EXPECT_EQ(FieldText(), kKeyboardKa);
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster);
    cluster.Close();
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    EXPECT_TRUE(Target().set.empty());
}

TEST_F(KanaKeyboardTest, BackspacingTheLastReadingCharacterEndsTheConversion)
{
    cluster.Open(0);
    PressKey(kKeyboardKaKey);
    KeyActionResolve();
    ASSERT_EQ(cluster.IsCandidateListOpen(), 1);
    EXPECT_EQ(SelectKeyByInputState(), 1); // "Resolve" on the fifth soft key
    // The reading is a single two-byte character, so one backspace empties it. That ends the
    // conversion, closes the list and sets the state back to 0.
    KeyActionBackspace();
    EXPECT_EQ(Kana().IsConverting(), 0);
    EXPECT_EQ(cluster.IsCandidateListOpen(), 0);
    EXPECT_EQ(GetKoreanKeyboardState(), 0);
    EXPECT_EQ(SelectKeyByInputState(), 0); // "Commit" again
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster);
}

// An open list is closed before anything else: the conversion goes on and the reading is kept,
// unlike a Close without the list.
TEST_F(KanaKeyboardTest, EscapeWithTheListOpenClosesOnlyTheList)
{
    cluster.Open(0);
    PressKey(kKeyboardKaKey);
    PressKey(codes::kConvert);
    ASSERT_EQ(cluster.IsCandidateListOpen(), 1);
    cluster.Close();
    EXPECT_EQ(cluster.IsCandidateListOpen(), 0);
    EXPECT_EQ(Kana().IsConverting(), 1);
    EXPECT_EQ(GetMenuManager().GetTopView(), &cluster);
}

// An external letter goes straight into the field even on the kana keyboard, so there is no
// reading to resolve and one Enter finishes.
TEST_F(KanaKeyboardTest, AnExternalEnterFinishesWithoutOpeningAConversion)
{
    cluster.Open(0);
    Press(cluster, kKeyboardEventExternal, 'a');
    Press(cluster, kKeyboardEventExternal, codes::kEnter);
    EXPECT_EQ(Target().set, std::vector<std::string>{"a"});
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

// Here the keyboard was opened by its text box, and a single Enter stores the old text "a"
// followed by the pending reading. Finishing through the cluster's commit key would need two
// presses.
TEST_F(KanaKeyboardTest, TheOnScreenEnterCommitsTheTextWithTheReading)
{
    Target().stored = "a";
    targetBox.Open(0);
    TFullKeyboard& kana = Kana();
    ASSERT_EQ(GetMenuManager().GetTopView(), &kana);
    MakeCurrent(kana, kKeyboardKaKey);
    Press(kana, kUiEventExec);
    EXPECT_EQ(Reading(), kKeyboardKa);
    MakeCurrent(kana, codes::kEnter);
    Press(kana, kUiEventExec);
    EXPECT_EQ(Target().set, std::vector<std::string>{"a" + kKeyboardKa});
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(KanaKeyboardTest, AFullFieldStartsNoConversion)
{
    // Set before opening. "ab" plus the two bytes of the kana make four, which is over the
    // capacity of 3, so the key is dropped instead of starting a reading that could not be taken
    // over.
    target.descriptor.capacity = 3;
    Target().stored = "ab";
    cluster.Open(0);
    PressKey(kKeyboardKaKey);
    EXPECT_EQ(Kana().IsConverting(), 0);
    EXPECT_EQ(FieldText(), "ab");
}

TEST_F(KanaKeyboardTest, FinishWhileConvertingTakesTheReadingOverFirst)
{
    cluster.Open(0);
    PressKey(kKeyboardKaKey);
    // Without a conversion, value 12 would finish the input.
    Press(cluster, kKeyboardEventTenKey, 12); // ignored while converting
    EXPECT_EQ(Kana().IsConverting(), 1);
    // The commit key works in two steps: the first press only moves the reading into the field,
    // and the second stores the field in the target.
    KeyActionCommit();
    EXPECT_EQ(Kana().IsConverting(), 0);
    EXPECT_TRUE(Target().set.empty());
    KeyActionCommit();
    EXPECT_EQ(Target().set, std::vector<std::string>{kKeyboardKa});
}

// Composing needs no candidate list: the two jamo join into one syllable, and resolving puts it
// straight into the field.
TEST_F(FullKeyboardTest, TheHangulKeyboardComposesAndResolves)
{
    fullKeyboardTestRegion = "HK";
    SelectKeyboardVariantForRegion();
    // This fixture sets no text code of its own, so the Hangul code is put in force here, before
    // the cluster opens, and lasts until the test ends.
    TextCodeKindScope kind{lumidoc::messages::kTextCodeHangul};
    Target().stored = "";
    cluster.Open(0);
    TFullKeyboard& hangul = *cluster.GetKeyboard();
    ASSERT_EQ(&hangul, GetFullKeyboard(kHangulKeyboardCode));
    // Keys carry Unicode jamo codes, while the field receives the finished syllable as two bytes
    // in the Hangul text code.
    PressKey(0x3131); // ㄱ
    PressKey(0x314F); // ㅏ
    EXPECT_EQ(hangul.IsConverting(), 1);
    EXPECT_EQ(GetKoreanKeyboardState(), 1);
    KeyActionResolve();
    EXPECT_EQ(hangul.IsConverting(), 0);
    EXPECT_EQ(GetKoreanKeyboardState(), 0);
    EXPECT_EQ(FieldText(), "\xb0\xa1"); // 가 in KS X 1001
    KeyActionCommit();
    EXPECT_EQ(Target().set, std::vector<std::string>{"\xb0\xa1"});
}

} // namespace
