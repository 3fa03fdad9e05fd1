/*
 * Feeds key records to TranslateUsbKey and checks the kind it returns and the value and step it
 * writes through its pointers. One large table covers the layouts, both arrangements, shift and
 * Num Lock, and separate tests take the Num Lock key, a record that is too short and null outputs.
 * Num Lock is state that outlives a call and changes what the keypad gives, so the tests that
 * depend on it set it first. The last two tests check the shift bits and the ASCII upper-casing on
 * their own.
 */
#include "app/peripheral/UsbKeyTranslation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace usb_key_test {

// Bytes other than the modifier and usage are zero, so a table row depends on nothing else in the
// record.
std::array<uint8_t, 16> KeyEventRecord(uint8_t modifiers, uint8_t usage)
{
    std::array<uint8_t, 16> record{};
    record[kUsbKeyModifierOffset] = modifiers;
    record[kUsbKeyUsageOffset] = usage;
    return record;
}

// The state can only be flipped, not set, so it is compared first. An unconditional toggle would
// turn Num Lock off when it was already on.
void SetNumLock(bool on)
{
    if (IsNumLockOn() != on) {
        ToggleNumLock();
    }
}

// The two shift bits of the modifier byte. The table uses both, since either one has to select the
// shifted entry of a key.
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kRightShift = 0x20;

// One key press and its expected result. The first five fields are the input, the last three the
// returned kind and the two outputs. For example, usage 0x4E in layout 0 gives kind 1, value 2 and
// step -1, and with left shift the step becomes -5. The alternative field picks the arrangement:
// in layout 2, shifted usage 0x1F is '"' with 0 and '@' with 1.
struct UsbKeyCase {
    int32_t layout;
    int32_t alternative;
    bool numLock;
    uint8_t modifiers;
    uint8_t usage;
    int32_t kind;
    int32_t value;
    int32_t step;
};

// clang-format off
const UsbKeyCase kUsbKeyCases[] = {
    // Layout 0, JIS: digits unshifted only, navigation, the plus on ";+".
    {0, 0, false, 0, 0x1E, 4, 1, 0},            {0, 0, false, 0, 0x27, 4, 0, 0},
    {0, 0, false, kLeftShift, 0x1E, 0, -1, 0},  {0, 0, false, 0, 0x28, 1, 8, 0},
    {0, 0, false, 0, 0x29, 1, 1, 0},            {0, 0, false, 0, 0x2D, 4, 11, 0},
    {0, 0, false, kRightShift, 0x33, 4, 11, 0}, {0, 0, false, kLeftShift, 0x2E, 0, -1, 0},
    {0, 0, false, 0, 0x37, 4, 10, 0},           {0, 0, false, 0, 0x3A, 1, 10, 0},
    {0, 0, false, 0, 0x40, 1, 16, 0},           {0, 0, false, 0, 0x41, 1, 2, 1},
    {0, 0, false, kLeftShift, 0x42, 1, 2, 5},   {0, 0, false, 0, 0x4B, 1, 2, 1},
    {0, 0, false, 0, 0x4E, 1, 2, -1},           {0, 0, false, kLeftShift, 0x4E, 1, 2, -5},
    {0, 0, false, 0, 0x4F, 1, 3, 1},            {0, 0, false, 0, 0x50, 1, 4, 1},
    {0, 0, false, 0, 0x51, 1, 6, 0},            {0, 0, false, 0, 0x52, 1, 5, 0},
    {0, 0, false, 0, 0x56, 4, 11, 0},           {0, 0, false, 0, 0x57, 4, 11, 0},
    {0, 0, false, 0, 0x58, 1, 8, 0},            {0, 0, false, 0, 0x04, 0, -1, 0},
    // Keypad with Num Lock off: navigation; with shift: the digits.
    {0, 0, false, 0, 0x59, 0, -1, 0},           {0, 0, false, 0, 0x5A, 1, 6, 0},
    {0, 0, false, 0, 0x5B, 1, 2, -1},           {0, 0, false, 0, 0x5C, 1, 4, 1},
    {0, 0, false, 0, 0x5D, 0, -1, 0},           {0, 0, false, 0, 0x5E, 1, 3, 1},
    {0, 0, false, 0, 0x5F, 0, -1, 0},           {0, 0, false, 0, 0x60, 1, 5, 0},
    {0, 0, false, 0, 0x61, 1, 2, 1},            {0, 0, false, 0, 0x62, 0, -1, 0},
    {0, 0, false, 0, 0x63, 0, -1, 0},           {0, 0, false, kLeftShift, 0x59, 4, 1, 0},
    // Num Lock on: the digits, and shift gives the navigation back.
    {0, 0, true, 0, 0x59, 4, 1, 0},             {0, 0, true, 0, 0x61, 4, 9, 0},
    {0, 0, true, 0, 0x62, 4, 0, 0},             {0, 0, true, 0, 0x63, 4, 10, 0},
    {0, 0, true, kRightShift, 0x5A, 1, 6, 0},   {0, 0, true, 0, 0x1E, 4, 1, 0},
    // Layout 0, US: plus on "=+", no page keys, up and down turn.
    {0, 1, false, kLeftShift, 0x2E, 4, 11, 0},  {0, 1, false, kLeftShift, 0x33, 0, -1, 0},
    {0, 1, false, 0, 0x4B, 0, -1, 0},           {0, 1, false, 0, 0x4E, 0, -1, 0},
    {0, 1, false, 0, 0x52, 1, 2, 1},            {0, 1, false, 0, 0x51, 1, 2, -1},
    {0, 1, false, 0, 0x60, 1, 2, 1},            {0, 1, false, 0, 0x5A, 1, 2, -1},
    {0, 1, false, 0, 0x61, 0, -1, 0},           {0, 1, false, 0, 0x5B, 0, -1, 0},
    // Layouts outside 1 to 4 are layout 0.
    {7, 0, false, 0, 0x28, 1, 8, 0},            {-1, 1, false, 0, 0x52, 1, 2, 1},
    // Layout 1: letter shortcuts.
    {1, 0, false, 0, 0x04, 1, 22, 0},           {1, 0, false, 0, 0x08, 1, 27, 0},
    {1, 1, false, 0, 0x09, 1, 25, 0},           {1, 0, false, kLeftShift, 0x10, 1, 20, 0},
    {1, 0, false, 0, 0x13, 1, 24, 0},           {1, 0, false, 0, 0x15, 1, 23, 0},
    {1, 0, false, 0, 0x16, 1, 21, 0},           {1, 0, false, 0, 0x05, 0, -1, 0},
    {1, 0, false, 0, 0x1E, 0, -1, 0},           {1, 0, false, 0, 0x28, 1, 26, 0},
    {1, 0, false, 0, 0x29, 1, 1, 0},            {1, 0, false, 0, 0x41, 1, 2, 1},
    {1, 0, false, 0, 0x4F, 1, 2, 1},            {1, 0, false, 0, 0x50, 1, 2, -1},
    {1, 0, false, 0, 0x51, 1, 2, -1},           {1, 0, false, 0, 0x52, 1, 2, 1},
    // Layout 2: the characters of the arrangement and the editing codes.
    {2, 0, false, 0, 0x04, 2, 'a', 0},          {2, 0, false, kLeftShift, 0x1D, 2, 'Z', 0},
    {2, 0, false, kLeftShift, 0x1F, 2, '"', 0}, {2, 1, false, kLeftShift, 0x1F, 2, '@', 0},
    {2, 0, false, kLeftShift, 0x27, 0, -1, 0},  {2, 1, false, kLeftShift, 0x27, 2, ')', 0},
    {2, 0, false, 0, 0x2E, 2, '^', 0},          {2, 1, false, 0, 0x2E, 2, '=', 0},
    {2, 0, false, 0, 0x2F, 2, '@', 0},          {2, 1, false, 0, 0x2F, 2, '[', 0},
    {2, 0, false, kLeftShift, 0x34, 2, '*', 0}, {2, 1, false, kLeftShift, 0x34, 2, '"', 0},
    {2, 0, false, 0, 0x38, 2, '/', 0},          {2, 1, false, kLeftShift, 0x38, 2, '?', 0},
    {2, 0, false, kLeftShift, 0x87, 2, '_', 0}, {2, 1, false, 0, 0x87, 0, -1, 0},
    {2, 0, false, 0, 0x89, 2, '\\', 0},         {2, 0, false, 0, 0x28, 2, 8, 0},
    {2, 0, false, 0, 0x58, 2, 8, 0},            {2, 0, false, 0, 0x2A, 2, 1, 0},
    {2, 0, false, 0, 0x2C, 2, 7, 0},            {2, 0, false, 0, 0x39, 2, 5, 0},
    {2, 0, false, 0, 0x49, 2, 4, 0},            {2, 0, false, 0, 0x4C, 2, 2, 0},
    {2, 0, false, 0, 0x29, 1, 1, 0},            {2, 0, false, 0, 0x3C, 1, 12, 0},
    {2, 0, false, 0, 0x41, 1, 1, 0},            {2, 0, false, 0, 0x4F, 1, 3, 1},
    {2, 0, false, 0, 0x50, 1, 4, 1},            {2, 0, false, 0, 0x52, 1, 15, 0},
    {2, 0, false, 0, 0x51, 1, 15, 0},           {2, 0, false, 0, 0x2B, 0, -1, 0},
    // Layout 3: numeric entry.
    {3, 0, false, kLeftShift, 0x1E, 4, 1, 0},   {3, 0, false, 0, 0x28, 4, 12, 0},
    {3, 0, false, 0, 0x2A, 1, 4, 1},            {3, 0, false, 0, 0x29, 1, 1, 0},
    {3, 0, false, 0, 0x41, 1, 1, 0},            {3, 0, false, 0, 0x13, 4, 13, 0},
    {3, 0, false, 0, 0x11, 4, 14, 0},           {3, 0, false, 0, 0x18, 4, 15, 0},
    {3, 0, false, 0, 0x10, 4, 16, 0},           {3, 0, false, kLeftShift, 0x10, 4, 18, 0},
    {3, 0, false, 0, 0x0E, 4, 17, 0},           {3, 0, false, 0, 0x2D, 4, 11, 0},
    {3, 0, false, 0, 0x37, 4, 10, 0},           {3, 0, false, 0, 0x58, 4, 12, 0},
    {3, 0, true, 0, 0x63, 4, 10, 0},            {3, 1, false, 0, 0x60, 1, 2, 1},
    {3, 0, false, 0, 0x4F, 0, -1, 0},           {3, 0, false, 0, 0x04, 0, -1, 0},
    // Layout 4: letters as digits and the keypad's Enter and digits.
    {4, 0, false, 0, 0x17, 4, 1, 0},            {4, 1, false, 0, 0x1B, 4, 0, 0},
    {4, 0, false, 0, 0x1C, 4, 10, 0},           {4, 0, false, 0, 0x1D, 4, 11, 0},
    {4, 0, false, 0, 0x1A, 4, 15, 0},           {4, 0, false, 0, 0x16, 4, 16, 0},
    {4, 0, false, 0, 0x1E, 4, 12, 0},           {4, 0, false, 0, 0x0F, 4, 7, 0},
    {4, 0, false, 0, 0x58, 4, 12, 0},           {4, 0, true, 0, 0x59, 4, 1, 0},
    {4, 0, true, 0, 0x62, 4, 0, 0},             {4, 0, true, 0, 0x63, 0, -1, 0},
    {4, 0, false, 0, 0x04, 0, -1, 0},
    // Beyond the tables.
    {0, 0, false, 0, 0x90, 0, -1, 0},           {2, 0, false, 0, 0xE0, 0, -1, 0},
};
// clang-format on

} // namespace usb_key_test

using namespace usb_key_test;

TEST(UsbKeyTranslationTest, KindsValuesAndStepsByLayoutArrangementAndNumLock)
{
    for (const UsbKeyCase& c : kUsbKeyCases) {
        // Set for each row, because the same keypad usage changes with it: in layout 0, usage 0x59
        // gives nothing with Num Lock off and the digit 1 with it on.
        SetNumLock(c.numLock);
        const auto record = KeyEventRecord(c.modifiers, c.usage);
        // No row expects 99, so an output that TranslateUsbKey failed to write shows up as a
        // mismatch instead of passing by chance.
        int32_t value = 99;
        int32_t step = 99;
        // The message names the row, as the table loop would otherwise report the same source line
        // for each failure.
        const std::string where = "layout " + std::to_string(c.layout) + " alt " +
                                  std::to_string(c.alternative) + " numlock " +
                                  std::to_string(c.numLock) + " usage " + std::to_string(c.usage);
        EXPECT_EQ(TranslateUsbKey(c.layout, record, c.alternative, &value, &step), c.kind) << where;
        // The -1 in the rows without a result is not compared here. The step is compared for those
        // rows too and has to be 0.
        if (c.kind != kUsbKeyNothing) {
            EXPECT_EQ(value, c.value) << where;
        }
        EXPECT_EQ(step, c.step) << where;
        EXPECT_EQ(IsNumLockOn(), c.numLock) << where; // no case presses Num Lock
    }
    // Leaves Num Lock off for tests that run later in the same process, since the last row with it
    // on is not the last of the table.
    SetNumLock(false);
}

TEST(UsbKeyTranslationTest, NumLockKeyTogglesWhereItsLayoutHasIt)
{
    SetNumLock(false);
    int32_t value = 0;
    int32_t step = 0;
    // Each pass starts and ends with Num Lock off: the first call turns it on and the second, made
    // with the other arrangement, turns it off again. The key counts as nothing for the caller
    // although it writes the value 15, so the toggle is its real effect.
    for (int32_t layout : {0, 3}) {
        EXPECT_EQ(TranslateUsbKey(layout, KeyEventRecord(0, 0x53), 0, &value, &step), kUsbKeyNothing);
        EXPECT_EQ(value, 15);
        EXPECT_TRUE(IsNumLockOn());
        // With Num Lock on the key reads its shifted entry, which toggles too.
        TranslateUsbKey(layout, KeyEventRecord(0, 0x53), 1, &value, &step);
        EXPECT_FALSE(IsNumLockOn());
    }
    // Num Lock is still off from the loop above, so it would read as on if one of these layouts
    // toggled it.
    for (int32_t layout : {1, 2, 4}) {
        TranslateUsbKey(layout, KeyEventRecord(0, 0x53), 0, &value, &step);
        EXPECT_FALSE(IsNumLockOn()) << layout;
    }
}

TEST(UsbKeyTranslationTest, ShortRecordGivesNothing)
{
    const auto record = KeyEventRecord(0, 0x28);
    int32_t value = 0;
    int32_t step = 7;
    // The span covers only the first 8 of the 16 bytes. Both outputs are still written: the value
    // goes from 0 to -1 and the step from 7 to 0, so a caller does not keep old numbers.
    EXPECT_EQ(TranslateUsbKey(0, std::span<const uint8_t>(record.data(), 8), 0, &value, &step),
              kUsbKeyNothing);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(step, 0);
    // The outputs are optional. With null pointers the kind is still returned for the full record.
    EXPECT_EQ(TranslateUsbKey(0, record, 0, nullptr, nullptr), kUsbKeyInstrument);
    EXPECT_EQ(AcceptUsbKey(record), 1);
}

TEST(UsbKeyTranslationTest, ShiftIsEitherShiftBit)
{
    EXPECT_FALSE(IsShiftHeld(0x00));
    EXPECT_TRUE(IsShiftHeld(0x02));
    EXPECT_TRUE(IsShiftHeld(0x20));
    // 0x22 is both shift bits together, 0x02 and 0x20.
    EXPECT_TRUE(IsShiftHeld(0x22));
    EXPECT_FALSE(IsShiftHeld(0xDD)); // control, alt and GUI keys
}

TEST(UpperCaseAsciiTest, ChangesOnlyLowerCaseLetters)
{
    // The characters '`' and '{' sit directly before 'a' and after 'z', and '@' and '[' directly
    // around the capitals, so a range that is one too wide would change them. The bytes from 0x80
    // up check that nothing beyond ASCII is converted, also where char is signed and they are
    // negative.
    char text[] = "az AZ 09 !@[`{~ \x80\xe1\xff mixed-Case";
    UpperCaseAscii(text);
    EXPECT_STREQ(text, "AZ AZ 09 !@[`{~ \x80\xe1\xff MIXED-CASE");
    // A null pointer is accepted, so this call only has to return.
    UpperCaseAscii(nullptr);
}
