#pragma once
// What start-up connects: the application's gram kinds, the hooks that lower
// libraries ask through, and the objects the tasks are handed before they run.

#include <cstddef>
#include <cstdint>

class CGram;

// Base grams, the Valid grams, the analysis, display, synchronisation and
// file kinds, the menu kind's Notify gram and the sequence request block.
void RegisterApplicationGrams();
// The hooks of the menu engine, the widget display, the graph toolkit, the
// event search, the system manager and the file task's services.
void InstallStartUpHooks();
// The display task's screen, and the containers and services the timer,
// acquisition and file tasks are handed before they start.
void InstallTaskConnections();

// One line on the instrument's text console (made on first use).
void PrintStartUpConsoleLine(const char* text);
// Message 38 through the menu kind, then the whole screen composed.
void ShowShutdownMessage();
// The mode data of menu functions 5 and 11 into their backup areas, CONFIG.INI
// when changed, and the settings backup. Each file is replaced only when its
// new content is whole; the names of those that could not be written (for
// example on a full disk) go into the buffer, and the answer is false.
bool SaveSettingsForPowerOff(char* failed = nullptr, size_t size = 0);

// A 16-bit get through the container's dispatch; 0 when refused.
uint16_t ReadStartUpGramValue(CGram& container, int32_t area, uint32_t function);
// A local 16-bit set through the container's dispatch; the gram's result.
int32_t WriteStartUpGramValue(CGram& container, int32_t area, uint32_t function, uint16_t value,
                              uint32_t index = 0);
