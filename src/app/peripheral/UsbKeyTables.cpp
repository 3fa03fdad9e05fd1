// The nine tables of USB usage codes: layouts 0 to 3 on the Japanese (JIS)
// and the US arrangement, and layout 4. Each is built once at compile time
// from the keys it gives; every other usage code gives nothing.
#include "app/peripheral/UsbKeyTranslation.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace {

using UsbKeyTableArray = std::array<UsbKeyEntry, kUsbKeyTableSize>;

constexpr int8_t kUsbInstrument = kUsbKeyInstrument;
constexpr int8_t kUsbCharacter = kUsbKeyCharacter;
constexpr int8_t kUsbDigit = kUsbKeyDigit;
constexpr int8_t kUsbNone = kUsbKeyNothing;

// Usage codes by name.
constexpr int kUsbA = 0x04;
constexpr int kUsbDigit1 = 0x1E;
constexpr int kUsbEnter = 0x28;
constexpr int kUsbEscape = 0x29;
constexpr int kUsbBackspace = 0x2A;
constexpr int kUsbSpace = 0x2C;
constexpr int kUsbMinus = 0x2D;
constexpr int kUsbEqual = 0x2E;   // US "=+", JIS "^~"
constexpr int kUsbSemicolon = 0x33; // US ";:", JIS ";+"
constexpr int kUsbFullStop = 0x37;
constexpr int kUsbCapsLock = 0x39;
constexpr int kUsbF1 = 0x3A;
constexpr int kUsbF8 = 0x41;
constexpr int kUsbF9 = 0x42;
constexpr int kUsbInsert = 0x49;
constexpr int kUsbPageUp = 0x4B;
constexpr int kUsbDelete = 0x4C;
constexpr int kUsbPageDown = 0x4E;
constexpr int kUsbRight = 0x4F;
constexpr int kUsbLeft = 0x50;
constexpr int kUsbDown = 0x51;
constexpr int kUsbUp = 0x52;
constexpr int kUsbNumLock = 0x53;
constexpr int kUsbKeypadMinus = 0x56;
constexpr int kUsbKeypadPlus = 0x57;
constexpr int kUsbKeypadEnter = 0x58;
constexpr int kUsbKeypad1 = 0x59;
constexpr int kUsbKeypad0 = 0x62;
constexpr int kUsbKeypadPoint = 0x63;
constexpr int kUsbJisRo = 0x87;
constexpr int kUsbJisYen = 0x89;

// The Num Lock key's value: it gives nothing and toggles Num Lock.
constexpr int16_t kUsbNumLockValue = 15;

// Collects a table one usage code at a time; a later call for the same code and half replaces the
// earlier one. The tables are constexpr, so a usage code outside the 144 entries stops the build
// instead of writing past the array.
class UsbKeyTableBuilder {
public:
    constexpr UsbKeyTableBuilder()
    {
        for (UsbKeyEntry& entry : table_) {
            // The value -1 marks an unassigned half and is what TranslateUsbKey then hands to its
            // caller; 0 would not do, since it is the value of the digit 0 key.
            entry = UsbKeyEntry{kUsbNone, -1, kUsbNone, -1};
        }
    }
    constexpr void Both(int usage, int8_t kind, int value)
    {
        Plain(usage, kind, value);
        Shifted(usage, kind, value);
    }
    constexpr void Plain(int usage, int8_t kind, int value)
    {
        table_[static_cast<size_t>(usage)].plainKind = kind;
        table_[static_cast<size_t>(usage)].plainValue = static_cast<int16_t>(value);
    }
    constexpr void Shifted(int usage, int8_t kind, int value)
    {
        table_[static_cast<size_t>(usage)].shiftKind = kind;
        table_[static_cast<size_t>(usage)].shiftValue = static_cast<int16_t>(value);
    }
    // A character key: plain and shifted characters; a zero character gives
    // nothing.
    constexpr void Characters(int usage, char plain, char shifted)
    {
        Plain(usage, plain != 0 ? kUsbCharacter : kUsbNone, plain != 0 ? plain : -1);
        Shifted(usage, shifted != 0 ? kUsbCharacter : kUsbNone, shifted != 0 ? shifted : -1);
    }
    // Function keys F1 onwards give the instrument keys from the first code.
    constexpr void FunctionKeys(int count, int firstCode)
    {
        for (int i = 0; i < count; ++i) {
            // With count 7 and first code 10, F1 (0x3A) gives 10 and F7 (0x40) gives 16.
            Both(kUsbF1 + i, kUsbInstrument, firstCode + i);
        }
    }
    // The digit row 1 to 9 and 0 as digits.
    constexpr void DigitRow(bool withShift)
    {
        for (int i = 0; i < 10; ++i) {
            // The 0 key follows 9 in usage order, so the remainder wraps it: i = 0 gives 1, i = 8
            // gives 9 and i = 9 gives 0.
            Plain(kUsbDigit1 + i, kUsbDigit, (i + 1) % 10);
            if (withShift) {
                Shifted(kUsbDigit1 + i, kUsbDigit, (i + 1) % 10);
            }
        }
    }
    // The numeric keypad's keys 1 to 9, 0 and point: with Num Lock off
    // (plain) the navigation keys, with Num Lock on (shifted) the digits.
    constexpr void KeypadDigits(bool us, bool withPoint)
    {
        for (int i = 0; i < 10; ++i) {
            // Num Lock works by inverting shift in TranslateUsbKey, which is why the digits sit in
            // the shifted half: 0x59 gives 1 and 0x62 gives 0.
            Shifted(kUsbKeypad1 + i, kUsbDigit, (i + 1) % 10);
        }
        if (withPoint) {
            Shifted(kUsbKeypadPoint, kUsbDigit, 10);
        }
        // Instrument key 2 carries its direction in the step, which TranslateUsbKey takes from the
        // usage code: keypad 2 (0x5A) counts backwards and keypad 8 (0x60) forwards. The JIS
        // tables use the separate codes 6 and 5 instead.
        Plain(kUsbKeypad1 + 1, kUsbInstrument, us ? 2 : 6); // 2, down
        if (!us) {
            Plain(kUsbKeypad1 + 2, kUsbInstrument, 2); // 3, page down
            Plain(kUsbKeypad1 + 8, kUsbInstrument, 2); // 9, page up
        }
        Plain(kUsbKeypad1 + 3, kUsbInstrument, 4);          // 4, left
        Plain(kUsbKeypad1 + 5, kUsbInstrument, 3);          // 6, right
        Plain(kUsbKeypad1 + 7, kUsbInstrument, us ? 2 : 5); // 8, up
    }
    // Num Lock, keypad minus and plus, and the keypad digits (layout 0's).
    constexpr void NumericKeypad(bool us)
    {
        // The kind is nothing but the value is 15, not -1; TranslateUsbKey toggles Num Lock on
        // that pair. Layouts 1, 2 and 4 have no such entry, so the key leaves the state alone
        // there.
        Both(kUsbNumLock, kUsbNone, kUsbNumLockValue);
        Both(kUsbKeypadMinus, kUsbDigit, 11);
        Both(kUsbKeypadPlus, kUsbDigit, 11);
        KeypadDigits(us, true);
    }
    constexpr UsbKeyTableArray Table() const { return table_; }

private:
    UsbKeyTableArray table_{};
};

// Layout 0: navigation and numbers.
constexpr UsbKeyTableArray MakeNavigationTable(bool us)
{
    UsbKeyTableBuilder b;
    b.DigitRow(false);
    b.Both(kUsbEnter, kUsbInstrument, 8);
    b.Both(kUsbEscape, kUsbInstrument, 1);
    b.Plain(kUsbMinus, kUsbDigit, 11);
    b.Shifted(us ? kUsbEqual : kUsbSemicolon, kUsbDigit, 11); // the plus sign
    b.Plain(kUsbFullStop, kUsbDigit, 10);
    b.FunctionKeys(7, 10);
    b.Both(kUsbF8, kUsbInstrument, 2);
    b.Both(kUsbF9, kUsbInstrument, 2);
    if (!us) {
        b.Both(kUsbPageUp, kUsbInstrument, 2);
        b.Both(kUsbPageDown, kUsbInstrument, 2);
    }
    b.Both(kUsbRight, kUsbInstrument, 3);
    b.Both(kUsbLeft, kUsbInstrument, 4);
    b.Both(kUsbDown, kUsbInstrument, us ? 2 : 6);
    b.Both(kUsbUp, kUsbInstrument, us ? 2 : 5);
    b.NumericKeypad(us);
    b.Both(kUsbKeypadEnter, kUsbInstrument, 8);
    return b.Table();
}

// Layout 1: letter shortcuts.
constexpr UsbKeyTableArray MakeShortcutTable()
{
    UsbKeyTableBuilder b;
    constexpr std::pair<char, int> kShortcuts[] = {{'a', 22}, {'e', 27}, {'f', 25}, {'m', 20},
                                                   {'p', 24}, {'r', 23}, {'s', 21}};
    for (const auto& [letter, code] : kShortcuts) {
        // Letter usage codes run in alphabetical order from 0x04, so 'p' lands on 0x04 + 15 =
        // 0x13. Both halves are filled, so shift makes no difference.
        b.Both(kUsbA + (letter - 'a'), kUsbInstrument, code);
    }
    b.Both(kUsbEnter, kUsbInstrument, 26);
    b.Both(kUsbEscape, kUsbInstrument, 1);
    for (int usage : {kUsbF8, kUsbF9, kUsbRight, kUsbLeft, kUsbDown, kUsbUp}) {
        // All six share instrument key 2 and differ in the step: Left and Down count backwards,
        // the others forwards, by 1 or with shift by 5.
        b.Both(usage, kUsbInstrument, 2);
    }
    return b.Table();
}

// Layout 2: text, with the characters of the arrangement.
constexpr UsbKeyTableArray MakeTextTable(bool us)
{
    UsbKeyTableBuilder b;
    for (int i = 0; i < 26; ++i) {
        b.Characters(kUsbA + i, static_cast<char>('a' + i), static_cast<char>('A' + i));
    }
    const char* const digits = "1234567890";
    // The JIS string has nine characters and a zero in tenth place, so shift with the 0 key gives
    // nothing on that arrangement.
    const char* const shiftedDigits = us ? "!@#$%^&*()" : "!\"#$%&'()\0";
    for (int i = 0; i < 10; ++i) {
        b.Characters(kUsbDigit1 + i, digits[i], shiftedDigits[i]);
    }
    // Usage 0x2D to 0x38, plain then shifted.
    const char* const punctuation = us ? "-_=+[{]}\\|#~;:'\"`~,<.>/?"
                                       : "-=^~@`[{]}]};+:*\0\0,<.>/?";
    // Each key takes two neighbouring characters: i = 1 is usage 0x2E with characters 2 and 3, '='
    // and '+' for US, '^' and '~' for JIS. The two zeros in the JIS string leave usage 0x35
    // without a character and keep the later pairs in line.
    for (int i = 0; i < 12; ++i) {
        b.Characters(kUsbMinus + i, punctuation[2 * i], punctuation[2 * i + 1]);
    }
    if (!us) {
        b.Characters(kUsbJisRo, '\\', '_');
        b.Characters(kUsbJisYen, '\\', '|');
    }
    // Editing keys use the character kind with values 1 to 8, below the printable ASCII codes, so
    // they can't collide with typed text. Space is one of them: it gives 7, not 32.
    b.Both(kUsbEnter, kUsbCharacter, 8);
    b.Both(kUsbKeypadEnter, kUsbCharacter, 8);
    b.Both(kUsbBackspace, kUsbCharacter, 1);
    b.Both(kUsbSpace, kUsbCharacter, 7);
    b.Both(kUsbCapsLock, kUsbCharacter, 5);
    b.Both(kUsbInsert, kUsbCharacter, 4);
    b.Both(kUsbDelete, kUsbCharacter, 2);
    b.Both(kUsbEscape, kUsbInstrument, 1);
    b.FunctionKeys(7, 10);
    b.Both(kUsbF8, kUsbInstrument, 1);
    b.Both(kUsbRight, kUsbInstrument, 3);
    b.Both(kUsbLeft, kUsbInstrument, 4);
    b.Both(kUsbUp, kUsbInstrument, 15);
    b.Both(kUsbDown, kUsbInstrument, 15);
    return b.Table();
}

// Layout 3: numeric entry with the unit prefixes.
constexpr UsbKeyTableArray MakeNumericEntryTable(bool us)
{
    UsbKeyTableBuilder b;
    b.DigitRow(true);
    b.Both(kUsbEnter, kUsbDigit, 12);
    b.Both(kUsbBackspace, kUsbInstrument, 4);
    b.Both(kUsbEscape, kUsbInstrument, 1);
    b.FunctionKeys(7, 10);
    b.Both(kUsbF8, kUsbInstrument, 1);
    b.Both(kUsbA + ('p' - 'a'), kUsbDigit, 13);
    b.Both(kUsbA + ('n' - 'a'), kUsbDigit, 14);
    b.Both(kUsbA + ('u' - 'a'), kUsbDigit, 15);
    // The one prefix key where case matters: plain m gives 16 and shifted M gives 18, while p, n,
    // u and k give one code either way.
    b.Plain(kUsbA + ('m' - 'a'), kUsbDigit, 16);
    b.Shifted(kUsbA + ('m' - 'a'), kUsbDigit, 18);
    b.Both(kUsbA + ('k' - 'a'), kUsbDigit, 17);
    b.Plain(kUsbMinus, kUsbDigit, 11);
    b.Plain(kUsbFullStop, kUsbDigit, 10);
    b.NumericKeypad(us);
    // Keypad Enter (0x58) lies in the range where Num Lock swaps the halves, so both must hold 12
    // for it to work in either state.
    b.Both(kUsbKeypadEnter, kUsbDigit, 12);
    return b.Table();
}

// Layout 4: letters as digits, and the keypad's Enter and digits.
constexpr UsbKeyTableArray MakeLetterDigitTable()
{
    UsbKeyTableBuilder b;
    constexpr std::pair<char, int> kLetterDigits[] = {
        {'t', 1}, {'u', 2}, {'v', 3}, {'p', 4}, {'q', 5},  {'r', 6},  {'l', 7},  {'m', 8},
        {'n', 9}, {'x', 0}, {'y', 10}, {'z', 11}, {'s', 16}, {'w', 15}};
    for (const auto& [letter, digit] : kLetterDigits) {
        b.Both(kUsbA + (letter - 'a'), kUsbDigit, digit);
    }
    b.Both(kUsbDigit1, kUsbDigit, 12);
    b.Both(kUsbKeypadEnter, kUsbDigit, 12);
    // No Num Lock entry is added here, so the keypad follows whatever state was set elsewhere. The
    // point key stays unassigned.
    b.KeypadDigits(false, false);
    return b.Table();
}

// The order is fixed by GetUsbKeyTable: layout times 2, plus 1 for US. The shortcut table appears
// twice to fill both slots of layout 1; layout 4 comes last, at index 8.
constexpr UsbKeyTableArray kUsbKeyTables[9] = {
    MakeNavigationTable(false), MakeNavigationTable(true), MakeShortcutTable(),
    MakeShortcutTable(),        MakeTextTable(false),      MakeTextTable(true),
    MakeNumericEntryTable(false), MakeNumericEntryTable(true), MakeLetterDigitTable(),
};
static_assert(kUsbKeyTables[0][kUsbKeypad0].shiftValue == 0);

} // namespace

const UsbKeyEntry* GetUsbKeyTable(int32_t layout, bool alternative)
{
    if (layout == 4) {
        return kUsbKeyTables[8].data();
    }
    // Layouts such as -1 or 7 fall back to 0; layout 3 with the US arrangement gives index 3 * 2 +
    // 1 = 7.
    const int32_t chosen = layout >= 1 && layout <= 3 ? layout : 0;
    return kUsbKeyTables[static_cast<size_t>(chosen * 2 + (alternative ? 1 : 0))].data();
}
