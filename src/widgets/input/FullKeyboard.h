#pragma once
// The full on-screen keyboards: a dialog whose pages each show one key icon
// and the text field being typed. A keyboard edits for a target text field
// (set on all eight keyboards when a field opens one) and hands the text back
// on Enter or Finish; it is opened by its text field or served as the
// sub-view of a keyboard cluster. The region code and the native flag choose
// the keyboard (SelectFullKeyboard). Menu task only.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class TKeyIcon;
class TKeyboardCluster;
class TTextBox;
class TTextBoxKeyboard;

// Key codes of the keyboards (a key's code and an external keyboard's value).
namespace keyboard_codes {
inline constexpr uint16_t kBackSpace = 1;
inline constexpr uint16_t kDeleteBefore = 2;
inline constexpr uint16_t kClearContent = 3;
inline constexpr uint16_t kToggleMode = 4;
inline constexpr uint16_t kCaps = 5;
inline constexpr uint16_t kSpace = 7;
inline constexpr uint16_t kEnter = 8;
inline constexpr uint16_t kHistory = 15;
inline constexpr uint16_t kDictionary = 16;
inline constexpr uint16_t kSymbols = 17;
inline constexpr uint16_t kLetters = 18;
inline constexpr uint16_t kNative = 19;
inline constexpr uint16_t kLeft = 20;
inline constexpr uint16_t kRight = 21;
inline constexpr uint16_t kConvert = 22;
inline constexpr uint16_t kClear = 23;
} // namespace keyboard_codes

// Event kinds the keyboards take besides EXEC and the knob.
inline constexpr uint16_t kKeyboardEventLeftRight = 0x400; // value 1: left
inline constexpr uint16_t kKeyboardEventUpDown = 0x800;    // value -3: down
inline constexpr uint16_t kKeyboardEventTenKey = 0x1000;
inline constexpr uint16_t kKeyboardEventExternal = 0x2000;
// Ten-key values that finish the edit.
inline constexpr int16_t kKeyboardFirstFinishKey = 12;
inline constexpr int16_t kKeyboardLastFinishKey = 18;

// Shared by all eight keyboards.
struct KeyboardExtras {
    int32_t (*history)(const char* text); // adds a finished text to the input history, or null
    TView* historyList;                   // opened by key code 15, or null
    TView* dictionaryList;                // opened by key code 16, or null
};

class TFullKeyboard : public TDialogView {
public:
    // `native`: character keys carry 16-bit codes (two-byte characters,
    // jamo, Windows-1251 letters) instead of one Latin byte.
    TFullKeyboard(DialogDescriptor* descriptor, KeyboardExtras* extras, bool native, TWindow* window);

    // First page, then the page's text field takes the target's limit, text
    // and mode.
    void Open(uint32_t argument) override;
    // The dialog and the field under it leave the menu stack.
    void Close() override;
    uint32_t HandleEvent(const UiEvent& event) override;
    int32_t QueryValue() override;
    // Empties the text field.
    void RefreshValue() override;
    int32_t SetText(const char* text) override;
    void DrawControls() override;

    virtual void DoKey(uint16_t code, TTextBoxKeyboard* field);
    virtual const char* GetText();
    virtual void ClearText();
    virtual void CursorLeft();
    virtual void CursorRight();
    virtual void BackSpace();
    virtual void DeleteChar();
    virtual void Resolve();
    // Validates and hands the text to the target, closes, feeds the history;
    // 0, or the target's non-zero answer to the text.
    virtual int32_t Finish();
    virtual void ToggleCase();
    virtual void EnterSymbols();
    virtual void LeaveSymbols();
    virtual void EndConversion();
    virtual int32_t IsConverting();
    virtual void SetKeysTakeArrows(int32_t flag);
    virtual void JumpToKey(int32_t index);

    void SetTarget(TTextBox* target) { target_ = target; }
    void SetOwnerCluster(TKeyboardCluster* cluster) { cluster_ = cluster; }
    TTextBox* GetTarget() const { return target_; }
    TKeyboardCluster* GetOwnerCluster() const { return cluster_; }
    KeyboardExtras* GetExtras() const { return extras_; }
    uint8_t GetCasePage() const { return casePage_; }
    uint8_t GetSymbolsFlag() const { return symbols_; }
    int32_t GetKeysTakeArrows() const { return keysTakeArrows_; }
    bool IsNative() const { return native_; }

    // The current page's key icon and text field; null when the page lacks them.
    TKeyIcon* GetKeyIcon();
    TTextBoxKeyboard* GetTextField();

protected:
    // The field keys type into (the conversion keyboards' editing box while
    // converting).
    virtual TTextBoxKeyboard* GetInputField();
    // Enter: the target takes the text field's text, and the keyboard closes.
    void Commit();
    // The common Finish.
    int32_t FinishEdit();
    int32_t PageCount() const;
    void ShowPage(uint8_t page);
    // Pages 0 and 1 take the current key of the page shown.
    void KeepKeyOnCasePages();

    KeyboardExtras* extras_;
    TTextBox* target_ = nullptr;
    uint8_t casePage_ = 0;
    uint8_t keysTakeArrows_ = 1;
    TKeyboardCluster* cluster_ = nullptr;
    uint8_t symbols_ = 0;
    bool native_;
};

inline constexpr int32_t kFullKeyboardCount = 8;
// The keyboard of a keyboard code (0 to 7); null outside or before the
// keyboards are installed.
TFullKeyboard* GetFullKeyboard(int32_t code);
// Puts a keyboard in the place of a keyboard code (null empties it).
void InstallFullKeyboard(int32_t code, TFullKeyboard* keyboard);

// The keyboard of the region code and the native flag: "HK" group 1 Latin /
// Hangul, "HC" and "HM" group 2 Latin / pinyin, "HR" group 3 Latin /
// Cyrillic, other regions group 0 Latin / kana.
TFullKeyboard* SelectFullKeyboard();
// The field being edited and the cluster serving the keyboards, each
// handed to all eight keyboards.
void SetFullKeyboardTextBox(TTextBox* textBox);
void SetFullKeyboardCluster(TKeyboardCluster* cluster);
