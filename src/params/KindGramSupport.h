#pragma once
// One-field helpers that the kind grams share and that belong to no area
// gram: a start-up state record, a four-word record, and two accessors that
// reach one word of any fixed-layout record by its byte offset.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// A small state record set up at start-up. 16 bytes, fixed layout.
struct StartupStateRecord {
    uint8_t state;
    uint8_t unused1[3];
    int32_t word4;
    int32_t word8;
    uint8_t byte12;
    uint8_t unused13[3];
};

static_assert(sizeof(StartupStateRecord) == 16);
static_assert(offsetof(StartupStateRecord, state) == 0);
static_assert(offsetof(StartupStateRecord, word4) == 4);
static_assert(offsetof(StartupStateRecord, word8) == 8);
static_assert(offsetof(StartupStateRecord, byte12) == 12);

// Four 32-bit words in order. 16 bytes, fixed layout.
struct FourWordRecord {
    int32_t words[4];
};

static_assert(sizeof(FourWordRecord) == 16);
static_assert(offsetof(FourWordRecord, words) == 0);

// State 0, word 4 = -1, word 8 = 0, byte 12 = 0.
void InitStateRecord(StartupStateRecord& record);

// Stores a, b, c, d as words 0 to 3.
void SetFourWords(FourWordRecord& record, int32_t a, int32_t b, int32_t c, int32_t d);

// Records of several classes share these two bodies: each works on any
// fixed-layout record large enough to hold the field.

// Stores 0 in the 16-bit word at offset 8 (the fifth 16-bit word).
template <class Record>
void ClearFifthShort(Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>);
    static_assert(sizeof(Record) >= 8 + sizeof(uint16_t));
    constexpr uint16_t zero = 0;
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + 8, &zero, sizeof zero);
}

// The 32-bit word at offset 12 (the fourth 32-bit word).
template <class Record>
int32_t ReturnFourthWord(const Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>);
    static_assert(sizeof(Record) >= 12 + sizeof(int32_t));
    int32_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&record) + 12, sizeof word);
    return word;
}
