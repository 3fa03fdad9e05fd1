#pragma once
// The pinyin candidate table of the Chinese on-screen input: 405 pinyin keys
// in alphabetical order, each with its GB2312 characters (two bytes each,
// terminated text) in the order offered.

#include <cstddef>
#include <cstdint>

struct PinyinEntry {
    const char* key;
    const char* candidates;
};

inline constexpr size_t kPinyinEntryCount = 405;
extern const PinyinEntry kPinyinEntries[kPinyinEntryCount];
