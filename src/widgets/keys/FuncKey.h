#pragma once
// The hard keys that hand the active view an event with event bits through
// the menu manager (PostEvent): soft keys and EXEC, the knob, the arrows, the
// numeric ten-keys and the characters of an external keyboard.

#include "platform/values/FrontPanelKeys.h"
#include "widgets/keys/EventKey.h"

// Event bits the key objects post beside UiEvent.h's: the row step of the
// up/down keys is 0x800 (-3 next row; UiEvent.h's kUiEventLeftRight), the
// column step of the right/left keys 0x400 (-1 next; kUiEventUpDown).
inline constexpr uint16_t kKeyEventRowStep = kUiEventLeftRight;
inline constexpr uint16_t kKeyEventColumnStep = kUiEventUpDown;
inline constexpr uint16_t kKeyEventTenKey = 0x1000;
inline constexpr uint16_t kKeyEventCharacter = 0x2000;

// Key codes of the hard keys (the arrows, kKeyCodeRight and kKeyCodeLeft,
// in platform/values/FrontPanelKeys.h).
inline constexpr uint16_t kKeyCodeUp = 5;
inline constexpr uint16_t kKeyCodeDown = 6;
inline constexpr uint16_t kKeyCodeExec = 8;
inline constexpr uint16_t kKeyCodeFirstSoftKey = 10;
inline constexpr uint16_t kKeyCodeLastSoftKey = 17;

// Press and release alike: EXEC (0x100) for key code 8, the soft-key bit
// 1 << (code - 10) for codes 10 to 17; other codes post nothing.
class TFuncKey : public TEventKey {
public:
    void OnKeyInKeyMode(const UiEvent& event, uint8_t argument) override;
    void OnKey(const UiEvent& event, uint8_t argument) override;
};

// Press and release alike: EXEC.
class TSelectKey : public TFuncKey {
public:
    void OnKeyInKeyMode(const UiEvent& event, uint8_t argument) override;
    void OnKey(const UiEvent& event, uint8_t argument) override;
};

// The knob: {phase, 0x200, delta}.
class TRotaryKey : public TEventKey {
public:
    void OnKeyInKeyMode(const UiEvent& event, uint8_t argument) override;
    void OnKey(const UiEvent& event, uint8_t argument) override;
};

// Press and release alike: {phase, row step, the key's step word}.
class TUpDownKey : public TEventKey {
public:
    explicit TUpDownKey(int16_t step) : step_(step) {}
    void OnKey(const UiEvent& event, uint8_t argument) override;
    int16_t GetStep() const { return step_; }

private:
    int16_t step_;
};

// A release only: {1, column step, +1 for the left key (4), -1 for the right
// key (3)}. Keeps the alternate key table.
class TRightLeftKey : public TEventKey {
public:
    void OnKey(const UiEvent& event, uint8_t argument) override;
    int32_t EndsAlternateKeyTable() override;
};

// A release only: {1, 0x1000, the entry argument}. Keeps the alternate table.
class TDirectTenKey : public TEventKey {
public:
    void OnKeyInKeyMode(const UiEvent& event, uint8_t argument) override;
    void OnKey(const UiEvent& event, uint8_t argument) override;
    int32_t EndsAlternateKeyTable() override;
};

// {phase, 0x2000, the character}.
class TExtKeyboardKey : public TEventKey {
public:
    void OnKey(const UiEvent& event, uint8_t argument) override;
};
