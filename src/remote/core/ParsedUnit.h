#pragma once
// One parsed program message unit as the executors receive it. A query writes
// its reply units back into the same parameter records.

#include <array>
#include <cstdint>

class cQXCmdComponent;
struct HeaderCursor;

// Parameter kinds (and the reply kinds the value types write).
enum ParameterKind : uint32_t {
    kParameterNone = 1025,
    kParameterDecimal = 1026,
    kParameterBinary = 1028,       // #B
    kParameterOctal = 1032,        // #Q
    kParameterHexadecimal = 1040,  // #H
    kParameterCharacter = 1056,
    kParameterCharacterNumbered = 1072, // reply: character data that may end in a number
    kParameterString = 1088,
    kParameterBlock = 1152,
    kParameterExpression = 1280,
};

// Unit kinds; bit 0x100 marks the queries.
enum UnitKind : int32_t {
    kUnitEmpty = 0,
    kUnitCommand = 1,
    kUnitCommonCommand = 2,
    kUnitTrigger = 16,
    kUnitQuery = 257,
    kUnitCommonQuery = 258,
    kUnitBranchQuery = 264,
};
inline constexpr int32_t kUnitQueryBit = 0x100;

struct ParsedParameter {
    static constexpr uint32_t kTextCapacity = 128; // bytes, the terminating NUL included

    uint32_t kind = kParameterNone;
    uint64_t mantissa = 0;  // decimal mantissa (non-decimal forms: the value; a block: its length digits)
    int32_t exponent = 0;   // decimal exponent
    uint32_t sign = 0;      // 1 = negative
    std::array<char, kTextCapacity> text{}; // suffix, mnemonic, string or expression, NUL-terminated
    uint32_t textLength = 0;                // a block: its byte count (0 = indefinite)

    void Clear()
    {
        kind = kParameterNone;
        mantissa = 0;
        exponent = 0;
        sign = 0;
        text[0] = '\0';
        textLength = 0;
    }
};

// A block of the definite form ("#10" included), not the indefinite "#0".
inline bool IsDefiniteBlock(const ParsedParameter& parameter)
{
    return parameter.kind == kParameterBlock && parameter.mantissa != 0;
}

struct ParsedUnit {
    static constexpr uint32_t kHeaderLimit = 157;  // characters
    static constexpr uint32_t kParameterLimit = 10;

    int32_t kind = kUnitEmpty;
    cQXCmdComponent* node = nullptr;
    HeaderCursor* cursor = nullptr;
    std::array<char, kHeaderLimit + 1> header{};
    uint32_t headerLength = 0;
    uint32_t parameterCount = 0;
    std::array<ParsedParameter, kParameterLimit> parameters{};

    bool IsQuery() const { return (kind & kUnitQueryBit) != 0; }

    // Empties the unit for the next one (kind 0, no header, no parameters).
    void Clear()
    {
        kind = kUnitEmpty;
        header[0] = '\0';
        headerLength = 0;
        parameterCount = 0;
    }
};
