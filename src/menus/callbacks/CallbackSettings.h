#pragma once
// The few steps every menu callback family repeats: a setting read with its
// neutral answer, a message shown through Menu function 2, a catalogue text
// in the display code copied into a bounded buffer, and a view of a menu
// role opened or closed. Menu task only.

#include "menus/engine/MenuViewRegistry.h"

#include <cstddef>
#include <cstdint>

class TView;

// The 16-bit value (0 when refused).
uint16_t ReadSettingShort(int32_t area, int32_t function, int32_t first = 0, int32_t second = 0);
// The 32-bit value (0 when refused).
int32_t ReadSettingInt(int32_t area, int32_t function, int32_t first = 0, int32_t second = 0);
// Shows the catalogue message through Menu function 2.
void PostMenuMessage(uint16_t messageId);
// The message in the display code, at most size - 1 bytes, terminated;
// empty for an unknown id.
void CopyMessageText(int32_t messageId, char* out, size_t size);
// Copies a text, cut to size - 1 bytes and terminated.
void CopyCallbackText(char* out, size_t size, const char* text);
// Service information: System 0 (service mode) or System 34 (maker flag)
// reads 1.
bool IsServiceInformationEnabled();
// Opens the view registered for the role (its own Open, which stacks it);
// nothing when none is registered.
void OpenRoleView(MenuViewRole role);
// The view opens while the active view is closed; the active view is then
// opened again over it. Nothing for null.
void OpenReopeningActiveView(TView* view);
// The menu manager's CloseTop.
void CloseTopView();
// Closes the view of the role (its Close) when it is the active view.
void CloseRoleViewWhenActive(MenuViewRole role);
// Runs the function of the key (ExecuteGramFunction).
void RunSettingFunction(int32_t area, int32_t function);
// Posts the 16-bit value as a preset (SetGramShortPreset).
void PresetSetting(int32_t area, int32_t function, int32_t value, int32_t first = 0, int32_t second = 0);
// The menu task waits, letting the other tasks run (a kernel delay; tests
// install their own pause, null restores the delay).
void PauseMenuTask(int32_t milliseconds);
using MenuTaskPause = void (*)(int32_t milliseconds);
void SetMenuTaskPause(MenuTaskPause pause);
