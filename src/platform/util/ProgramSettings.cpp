/*
 * Holds a fixed table of value pointers, made on the first store and indexed by the hash of the
 * name. A slot keeps no name, so storing and reading agree only through HashTextIndex; both must
 * keep using the same hash.
 */
#include "platform/util/ProgramSettings.h"

#include <memory>

namespace lumidoc::util {
namespace {

// The size is above the modulus, so every hash, 0 to 1986, is a valid index.
constexpr uint32_t kTableSize = 2000;
constexpr uint32_t kHashModulus = 1987;

struct SettingEntry {
    const char* value;
    bool stored;
};

std::unique_ptr<SettingEntry[]> table; // made on the first store

} // namespace

uint32_t HashTextIndex(const char* name)
{
    uint32_t h = 0;
    for (const char* p = name; p != nullptr && *p != '\0'; ++p) {
        // The cast through signed char gives the same hash whether plain char is signed or not.
        // "AB" gives 65 * 137 + 66 = 8971, and 8971 modulo 1987 is 1023.
        h = h * 137u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    }
    return h % kHashModulus;
}

int SetProgramSetting(const char* name, const char* value, int overwrite)
{
    if (!table) {
        table = std::make_unique<SettingEntry[]>(kTableSize);
    }
    SettingEntry& entry = table[HashTextIndex(name)];
    // The flag, not the pointer, marks a used slot, so a stored null value also blocks a store
    // without overwrite.
    if (entry.stored && overwrite != 1) {
        return 0;
    }
    entry = SettingEntry{value, true};
    return 1;
}

const char* GetProgramSetting(const char* name)
{
    if (!table) {
        return nullptr;
    }
    const SettingEntry& entry = table[HashTextIndex(name)];
    return entry.stored ? entry.value : nullptr;
}

void SetApplicationNameSetting(const char* value)
{
    SetProgramSetting("application_name", value, 1);
}

void SetProgramNameSetting(const char* value)
{
    SetProgramSetting("prgname", value, 1);
}

} // namespace lumidoc::util
