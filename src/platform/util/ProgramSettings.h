#pragma once
// The program settings table: values stored by name at start-up (the
// application's title) and read anywhere. The table keeps the caller's pointer,
// not a copy, so a stored value must live as long as the process. Names are
// hashed into 1987 slots; two names of one slot share it. No lock: the table is
// filled during start-up, before other tasks read it.

#include <cstdint>

namespace lumidoc::util {

// h = h * 137 + each character as a signed byte (unsigned 32-bit), modulo 1987.
uint32_t HashTextIndex(const char* name);
// Stores the value under the name and returns 1; when the name already has a
// value and overwrite is not 1, returns 0 and changes nothing.
int SetProgramSetting(const char* name, const char* value, int overwrite);
// The value stored under the name, or null.
const char* GetProgramSetting(const char* name);
// Store under "application_name" and "prgname", overwriting.
void SetApplicationNameSetting(const char* value);
void SetProgramNameSetting(const char* value);

} // namespace lumidoc::util
