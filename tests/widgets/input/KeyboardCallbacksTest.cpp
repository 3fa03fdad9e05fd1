/*
 * Tests the global callbacks through which the keys reach the full keyboards. The keyboards stand
 * in numbered slots, two for each group of regions: the region code gives the first slot of a pair
 * and the alternate flag adds one. A test puts a RecordingKeyboard into a slot, calls the
 * callbacks and compares the recorded names with the expected order. Slots, flags, region query
 * and code page are shared by the whole process, so the fixture sets them up before each test and
 * puts them back after it.
 */
#include "widgets/core/WidgetDisplay.h"
#include "widgets/input/FullKeyboard.h"
#include "widgets/input/KeyboardCallbacks.h"

#include "platform/messages/CodePageConverter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Read by the query that SetUp installs, so a test changes the region by a plain assignment.
const char* keyboardTestRegion = "";

// Records the operations forwarded to it.
class RecordingKeyboard : public TFullKeyboard {
public:
    // None of the overrides calls the base class, so a forwarded operation leaves nothing but its
    // name in calls.
    RecordingKeyboard() : TFullKeyboard(nullptr, nullptr, false, nullptr) {}
    std::vector<std::string> calls;
    int32_t composing = 0;
    void CursorLeft() override { calls.push_back("<"); }
    void CursorRight() override { calls.push_back(">"); }
    void BackSpace() override { calls.push_back("BS"); }
    void DeleteChar() override { calls.push_back("Delete"); }
    void Resolve() override { calls.push_back("Resolve"); }
    int32_t Finish() override
    {
        calls.push_back("Commit");
        return 0;
    }
    void ToggleCase() override { calls.push_back("Caps"); }
    void JumpToKey(int32_t code) override { calls.push_back("Jump" + std::to_string(code)); }
    void SetKeysTakeArrows(int32_t flag) override { calls.push_back("Focus" + std::to_string(flag)); }
    void EnterSymbols() override { calls.push_back("Enter"); }
    void LeaveSymbols() override { calls.push_back("Leave"); }
    void EndConversion() override { calls.push_back("End"); }
    // The tests set composing directly, which makes the keyboard appear to be converting without
    // any text entered.
    int32_t IsConverting() override { return composing; }
};

class KeyboardCallbacksTest : public ::testing::Test {
protected:
    // Each test starts without keyboards; those a screen build installed
    // come back after it.
    void SetUp() override
    {
        ResetKeyboardCallbackState();
        keyboardTestRegion = "";
        SetRegionCodeQuery([] { return keyboardTestRegion; });
        for (int32_t index = 0; index < kFullKeyboardCount; ++index) {
            keptKeyboards_[static_cast<size_t>(index)] = GetFullKeyboard(index);
            InstallFullKeyboard(index, nullptr);
        }
    }
    void TearDown() override
    {
        SetRegionCodeQuery(nullptr);
        // This also takes out the recording keyboards. They are local to a test body and no longer
        // exist after it, so their addresses must not stay in the slots.
        for (int32_t index = 0; index < kFullKeyboardCount; ++index) {
            InstallFullKeyboard(index, keptKeyboards_[static_cast<size_t>(index)]);
        }
        lumidoc::messages::SetTextCodePageByLanguage(1);
    }

private:
    std::array<TFullKeyboard*, kFullKeyboardCount> keptKeyboards_{};
};

TEST_F(KeyboardCallbacksTest, TheRegionAndTheAlternateFlagPickTheKeyboard)
{
    static const struct {
        const char* region;
        // The slot with the alternate flag clear; the alternate keyboard follows it, as 2 and 3
        // for "HK". The row "HKX" shows that the whole code must match and not just its beginning,
        // as it falls back to slot 0.
        int32_t first;
    } kRegions[] = {{"HK", 2}, {"HC", 4}, {"HM", 4}, {"HR", 6}, {"HJ", 0}, {"", 0}, {"HKX", 0}};
    for (const auto& row : kRegions) {
        // The row before has set the alternate flag, which would make this one start at first + 1.
        ResetKeyboardCallbackState();
        keyboardTestRegion = row.region;
        EXPECT_EQ(SelectKeyboardIndexForRegion(), row.first) << row.region;
        SelectKeyboardVariantForRegion();
        EXPECT_EQ(SelectKeyboardIndexForRegion(), row.first + 1) << row.region;
        EXPECT_EQ(GetKeyboardIndex(), row.first + 1);
    }
}

TEST_F(KeyboardCallbacksTest, RegionHEKeepsTheAlternateFlag)
{
    keyboardTestRegion = "HE";
    SelectKeyboardVariantForRegion();
    EXPECT_EQ(GetAlternateKeyboardFlag(), 0);
    EXPECT_EQ(SelectKeyboardIndexForRegion(), 0);
    // Sets the flag in a region where the call takes effect. The next call then shows that "HE"
    // leaves a set flag alone as well, and does not just clear it.
    keyboardTestRegion = "HJ";
    SelectKeyboardVariantForRegion();
    keyboardTestRegion = "HE";
    SelectKeyboardVariantForRegion();
    EXPECT_EQ(GetAlternateKeyboardFlag(), 1);
    EXPECT_EQ(SelectKeyboardIndexForRegion(), 1);
}

TEST_F(KeyboardCallbacksTest, PrimarySwitchesClearTheFlagAndForward)
{
    RecordingKeyboard primary;
    // Slot 5, the alternate keyboard of "HM", stays empty. The calls can be recorded only if the
    // flag is cleared before the keyboard is looked up.
    InstallFullKeyboard(4, &primary);
    keyboardTestRegion = "HM";
    SelectKeyboardVariantForRegion();
    SwitchToPrimaryKeyboardOn();
    EXPECT_EQ(GetAlternateKeyboardFlag(), 0);
    SelectKeyboardVariantForRegion();
    SwitchToPrimaryKeyboardOff();
    EXPECT_EQ(primary.calls, (std::vector<std::string>{"Enter", "Leave"}));
}

TEST_F(KeyboardCallbacksTest, TheActionKeysForwardToTheSelectedKeyboard)
{
    RecordingKeyboard keyboard;
    InstallFullKeyboard(0, &keyboard);
    // The focus key alternates between two values and passes 0 first after a reset, so three calls
    // are needed to see it return to 0.
    for (auto action : {KeyActionCursorLeft, KeyActionCursorRight, KeyActionBackspace, KeyActionDelete,
                        KeyActionResolve, KeyActionCommit, KeyActionCaps, KeyActionJumpToNumbers,
                        KeyActionChangeFocus, KeyActionChangeFocus, KeyActionChangeFocus}) {
        action();
    }
    EXPECT_EQ(keyboard.calls, (std::vector<std::string>{"<", ">", "BS", "Delete", "Resolve", "Commit", "Caps",
                                                        "Jump56", "Focus0", "Focus1", "Focus0"}));
}

TEST_F(KeyboardCallbacksTest, TheLayoutByteFollowsTheCodePageLanguage)
{
    RecordingKeyboard keyboard;
    InstallFullKeyboard(0, &keyboard);
    // The layout value also decides which slot of the pair is selected. With the same keyboard in
    // both, the record is complete whichever one receives the call.
    InstallFullKeyboard(1, &keyboard);
    static const struct {
        int32_t language;
        uint8_t group;
    } kLanguages[] = {{7, 1}, {8, 2}, {9, 3}, {0, 0}, {3, 0}};
    for (const auto& row : kLanguages) {
        lumidoc::messages::SetTextCodePageByLanguage(row.language);
        // A value other than 0 counts as 1, so 5 reads back as 1. The layout byte is twice the
        // group plus this value: language 8 has group 2 and gives 5. Five languages with two
        // changes each make the ten recorded calls.
        SetLanguageLayout(5);
        EXPECT_EQ(GetLanguageLayoutGroup(), row.group) << row.language;
        EXPECT_EQ(GetLanguageLayoutByte(), 2 * row.group + 1) << row.language;
        EXPECT_EQ(GetLanguageLayout(), 1);
        SetLanguageLayout(0);
        EXPECT_EQ(GetLanguageLayout(), 0);
    }
    EXPECT_EQ(keyboard.calls.size(), 10u); // every change ends the composition first
    EXPECT_EQ(keyboard.calls.front(), "End");
}

TEST_F(KeyboardCallbacksTest, TheLayoutValueSelectsTheLatinOrTheNativeKeyboard)
{
    keyboardTestRegion = "HK";
    SetLanguageLayout(1);
    EXPECT_EQ(SelectKeyboardIndexForRegion(), 3);
    SetLanguageLayout(0);
    EXPECT_EQ(SelectKeyboardIndexForRegion(), 2);
    keyboardTestRegion = "HE";
    // In "HE" the layout value does not move the selection, so slot 0 stays selected where "HK"
    // went from 2 to 3.
    SetLanguageLayout(1);
    EXPECT_EQ(SelectKeyboardIndexForRegion(), 0);
}

TEST_F(KeyboardCallbacksTest, KeySwitchesFollowTheInputStateByLanguage)
{
    RecordingKeyboard keyboard;
    InstallFullKeyboard(0, &keyboard);
    // Without a conversion the first key is chosen, and while the selected keyboard is converting
    // the second one.
    EXPECT_EQ(SelectKeyByInputState(), 0);
    keyboard.composing = 1;
    EXPECT_EQ(SelectKeyByInputState(), 1);
    keyboard.composing = 0;
    lumidoc::messages::SetTextCodePageByLanguage(8);
    // This switch looks at the code page language and not at the keyboard: language 8 gives 0 and
    // language 3 gives 1.
    EXPECT_EQ(SelectKeyByLanguage(), 0);
    lumidoc::messages::SetTextCodePageByLanguage(3);
    EXPECT_EQ(SelectKeyByLanguage(), 1);
    EXPECT_EQ(SetKoreanKeyboardState(2), 2);
    EXPECT_EQ(GetKoreanKeyboardState(), 2);
}

} // namespace
