#pragma once
// Base of the parameter value types: one stateless static object per type
// turns a parsed parameter into a request value (Parse) and a request value
// into the text of a reply unit (Format), configured per leaf by a limit
// record (LimitRecords.h). The base versions answer 113.

#include <cstdint>

struct GramFunctionRequest;
struct ParsedParameter;

class cQXVariable {
public:
    constexpr cQXVariable() = default;
    virtual ~cQXVariable() = default;

    // 0 or an error number; writes the request's value, value type and, for
    // a text, the value length (reserved1).
    virtual int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const;
    // 0 or an error number; writes the reply unit's text, length and kind.
    virtual int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const;
};

// Request value type codes the value types write and read.
namespace value_code {
inline constexpr uint32_t kUint8 = 1;
inline constexpr uint32_t kInt8 = 2;
inline constexpr uint32_t kInt16 = 4;
inline constexpr uint32_t kUint16 = 8;
inline constexpr uint32_t kInt32 = 16;
inline constexpr uint32_t kUint32 = 32;
inline constexpr uint32_t kInt64Legacy = 64;
inline constexpr uint32_t kFloat = 128;
inline constexpr uint32_t kDouble = 256;
inline constexpr uint32_t kText = 512;
inline constexpr uint32_t kByte = 1024;
inline constexpr uint32_t kWord = 2048;
inline constexpr uint32_t kLong = 4096;
inline constexpr uint32_t kTextOther = 8192;
inline constexpr uint32_t kNoValue = 0x20000;
inline constexpr uint32_t kUntyped = 0x40000;
inline constexpr uint32_t kInt64Pair = 0x80000;
inline constexpr uint32_t kBoolean = 0x200000;
inline constexpr uint32_t kUint64 = 0x400000;
inline constexpr uint32_t kInt64 = 0x800000;
} // namespace value_code

// A text request carries a pointer to the caller's buffer of at least this
// many bytes.
inline constexpr uint32_t kRequestTextCapacity = 128;
