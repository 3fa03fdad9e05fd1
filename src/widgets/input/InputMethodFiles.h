#pragma once
// The two text files of the input method in the folder registered as
// "user_input_dir" (the user folder): the user dictionary ("userDictionary.txt") and the input
// history ("histories.txt"), one entry a line. Readers take "\n" and "\r\n"
// line ends, cut lines to 767 bytes and skip blank lines (only spaces, tabs
// and line ends); writers replace the file as a whole, so a failed write
// leaves the old file. Menu task only.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kInputEntryBytes = 768;
inline constexpr size_t kInputHistoryReadBytes = 23040;
using InputEntry = std::array<char, kInputEntryBytes>;

// Each entry followed by one "\n"; 1 when the file was replaced, else 0.
int32_t WriteUserDictionary(const InputEntry* entries, int32_t count);
int32_t WriteHistory(const InputEntry* entries, int32_t count);
// Up to capacity entries; the number read (0 when the file is missing).
int32_t ReadUserDictionary(InputEntry* entries, int32_t capacity);
// Reads at most 23040 bytes; a line equal to one read before is skipped, and
// a last line without line end is taken.
int32_t ReadHistory(InputEntry* entries, int32_t capacity);
