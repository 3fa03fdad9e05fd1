/*
 * Turns hard-key events into view events: an OnKey override picks the event bits and value and
 * passes them to PostKeyEvent. What differs between the classes is whether a press is passed on
 * too or just the release, and whether the value comes from the event, the table argument or the
 * object itself.
 */
#include "widgets/keys/FuncKey.h"

void TFuncKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.code == kKeyCodeExec) {
        PostKeyEvent(event.phase, kUiEventExec, 0);
    } else if (event.code >= kKeyCodeFirstSoftKey && event.code <= kKeyCodeLastSoftKey) {
        // Code 10 gives bit 0x01, code 12 gives 0x04 and code 17 gives 0x80, so the soft keys stay
        // below the EXEC bit 0x100.
        PostKeyEvent(event.phase, static_cast<uint16_t>(1u << (event.code - kKeyCodeFirstSoftKey)), 0);
    }
}

void TFuncKey::OnKeyInKeyMode(const UiEvent& event, uint8_t argument)
{
    // The qualified name bypasses virtual dispatch, so a subclass that overrides just OnKey would
    // still get this behaviour in key mode.
    TFuncKey::OnKey(event, argument);
}

void TSelectKey::OnKey(const UiEvent& event, uint8_t)
{
    PostKeyEvent(event.phase, kUiEventExec, 0);
}

// Empty on purpose of behaviour: without this override the inherited TFuncKey version would run
// and could still post in key mode.
void TSelectKey::OnKeyInKeyMode(const UiEvent&, uint8_t) {}

void TRotaryKey::OnKey(const UiEvent& event, uint8_t)
{
    PostKeyEvent(event.phase, kUiEventRotary, event.value);
}

void TRotaryKey::OnKeyInKeyMode(const UiEvent& event, uint8_t argument)
{
    TRotaryKey::OnKey(event, argument);
}

void TUpDownKey::OnKey(const UiEvent& event, uint8_t)
{
    PostKeyEvent(event.phase, kKeyEventRowStep, step_);
}

void TRightLeftKey::OnKey(const UiEvent& event, uint8_t)
{
    if (event.phase == 1) {
        PostKeyEvent(1, kKeyEventColumnStep, event.code == kKeyCodeLeft ? 1 : -1);
    }
}

int32_t TRightLeftKey::EndsAlternateKeyTable()
{
    return 0;
}

void TDirectTenKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase == 1) {
        PostKeyEvent(1, kKeyEventTenKey, argument);
    }
}

void TDirectTenKey::OnKeyInKeyMode(const UiEvent& event, uint8_t argument)
{
    TDirectTenKey::OnKey(event, argument);
}

int32_t TDirectTenKey::EndsAlternateKeyTable()
{
    return 0;
}

void TExtKeyboardKey::OnKey(const UiEvent& event, uint8_t)
{
    PostKeyEvent(event.phase, kKeyEventCharacter, event.value);
}
