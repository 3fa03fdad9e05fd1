#pragma once
// Requests and fixtures for the area gram tests. Every request's value field starts filled
// with kUntouched bytes, so a test sees which bytes a dispatch wrote.

#include "support/params/FakeGrams.h"

#include "params/GramFunctionRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace lumidoc::test {

inline constexpr uint8_t kUntouched = 0xA5;
inline constexpr uint32_t kUntouched32 = 0xA5A5A5A5u;
inline constexpr uint16_t kUntouched16 = 0xA5A5u;

inline GramFunctionRequest MakeRequest(int32_t area, uint32_t function, uint32_t operation,
                                       uint32_t index = 0)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.area = area;
    request.function = function;
    request.operation = operation;
    request.index = index;
    std::memset(request.value, kUntouched, sizeof request.value);
    return request;
}

inline GramFunctionRequest GetRequest(int32_t area, uint32_t function, uint32_t index = 0)
{
    return MakeRequest(area, function, kOperationGet, index);
}

inline GramFunctionRequest SetRequest16(int32_t area, uint32_t function, uint16_t value,
                                        uint32_t index = 0)
{
    GramFunctionRequest request = MakeRequest(area, function, kOperationSet, index);
    request.SetValue16(value);
    return request;
}

inline GramFunctionRequest SetRequest32(int32_t area, uint32_t function, uint32_t value,
                                        uint32_t index = 0)
{
    GramFunctionRequest request = MakeRequest(area, function, kOperationSet, index);
    request.SetValue32(value);
    return request;
}

// A text set (operation 1) or get (operation 0) whose value carries the address.
inline GramFunctionRequest TextRequest(int32_t area, uint32_t function, uint32_t operation,
                                       const void* text, uint32_t index = 0)
{
    GramFunctionRequest request = MakeRequest(area, function, operation, index);
    request.SetValuePointer(text);
    return request;
}

// Bytes 2 to 7 (after a 16-bit get) or 4 to 7 (after a 32-bit get) untouched.
inline bool RestUntouched(const GramFunctionRequest& request, size_t from)
{
    for (size_t i = from; i < sizeof request.value; ++i) {
        if (request.value[i] != kUntouched) {
            return false;
        }
    }
    return true;
}

// A test that registers grams and builds containers starts and ends with an
// empty kind registry.
class GramRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ClearGramKinds(); }
    void TearDown() override { ClearGramKinds(); }
};

} // namespace lumidoc::test
