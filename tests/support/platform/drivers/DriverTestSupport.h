#pragma once
// Helpers of the driver tests: argument blocks, one control call through the
// device registry, and the kernel fixture (the system drivers are registered
// once OsInitKernel has run).

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "platform/drivers/DriverBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <type_traits>

namespace lumidoc::drivers::test {

// An argument block of eight words.
struct Block {
    std::array<uint8_t, 32> bytes{};

    Block() = default;
    Block(std::initializer_list<int32_t> words)
    {
        int index = 0;
        for (const int32_t word : words) {
            Set(index++, word);
        }
    }
    void* data() { return bytes.data(); }
    int32_t Get(int index) const { return BlockWord(bytes.data(), index); }
    void Set(int index, int32_t value) { SetBlockWord(bytes.data(), index, value); }
    void SetAddress(int index, const void* address) { SetBlockAddress(bytes.data(), index, address); }
    void* Address(int index) const { return BlockAddress(bytes.data(), index); }
};

// Opens the driver, calls its control entry and closes it; the control result.
inline int32_t Control(const char* name, int32_t code, void* block, const char* mode = "")
{
    const int32_t handle = OsOpenDevice(name, mode);
    EXPECT_GT(handle, 0) << name;
    const int32_t result = OsIoctlDevice(handle, code, block);
    EXPECT_EQ(OsCloseDevice(handle), 0) << name;
    return result;
}

inline int32_t Control(const char* name, int32_t code, Block& block, const char* mode = "")
{
    return Control(name, code, block.data(), mode);
}

// Runs a test body; wrapping it in a call keeps its commas out of the macros.
template <typename Body>
void RunBody(Body body)
{
    body();
}

// Runs a test body with LUMIDOC_HOME set to a fresh folder, removed afterwards.
template <typename Body>
void WithFreshHome(Body body)
{
    const util::test::TempFolder home;
    if constexpr (std::is_invocable_v<Body, const util::test::TempFolder&>) {
        body(home);
    } else {
        body();
    }
}

} // namespace lumidoc::drivers::test
