#pragma once
// What the PC drivers share: the argument blocks of their control calls, the
// routine types handed to them, and the entries a driver does not need.
//
// An argument block is an array of 32-bit words stored most significant byte
// first, whatever the host's order. An address (a caller's buffer or a routine)
// takes two consecutive words, high half first, so that a 64-bit pointer
// travels whole: a block whose word 0 is an address also uses word 1 for it.
// A null block reads as zeros and takes no writes.

#include "platform/kernel/Kernel.h"

#include <atomic>
#include <cstdint>

// A routine stored by a driver and called with one 32-bit value (the clock
// routine, the power-off routine, the Ethernet routine).
using DriverRoutine = void (*)(int32_t value);
// What a driver attaches at its interrupt entry: called with one argument.
using InterruptHandler = int32_t (*)(int32_t argument);

namespace lumidoc::drivers {

int32_t BlockWord(const void* block, int index);
void SetBlockWord(void* block, int index, int32_t value);
// The address held in words index and index + 1.
void* BlockAddress(const void* block, int index);
void SetBlockAddress(void* block, int index, const void* address);

template <typename Routine>
Routine BlockRoutine(const void* block, int index)
{
    return reinterpret_cast<Routine>(BlockAddress(block, index));
}

template <typename Routine>
void SetBlockRoutine(void* block, int index, Routine routine)
{
    SetBlockAddress(block, index, reinterpret_cast<const void*>(routine));
}

// The kernel keeps interrupt handlers as data words.
int32_t AttachInterruptHandler(int32_t entry, int32_t level, InterruptHandler handler);
// Calls the handler attached at the entry with the argument; false when none is.
bool CallInterruptHandler(int32_t entry, int32_t argument);

// Calls the routine with the value when one is stored.
void CallStoredRoutine(const std::atomic<DriverRoutine>& routine, int32_t value);

// Entries a driver does not need: each answers 0.
int32_t OpenNothing(const char* mode);
int32_t ReadNothing(int32_t position, void* buffer, int32_t length);
int32_t WriteNothing(int32_t position, const void* data, int32_t length);
int32_t CloseNothing();
// Registers a driver whose only working entry is its control entry.
int32_t RegisterControlDriver(const char* name, OsDeviceControl control);

// Opens the driver with the mode, calls its control entry with the block and
// closes it again; returns the open's result (the handle, or its error).
int32_t ForwardToDriver(const char* name, const char* mode, int32_t command, void* block);

} // namespace lumidoc::drivers
