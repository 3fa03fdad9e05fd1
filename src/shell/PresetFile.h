#pragma once
// A preset record as a whole file: the preset files "setting1.dat" and
// "setting2.dat" and the user's setting files "*.bin". Reading goes through
// the record's loader, which takes the defaults of missing trailing pairs
// and terminates every text, so a file from anywhere is safe to load.
// Writing replaces a file only when every byte reached the disk.

#include "shell/Settings.h"

#include <cstdint>
#include <span>
#include <string>

// Instrument paths ("C:\...").
bool ReadPresetFile(const char* instrumentPath, CSettings& preset);
bool WritePresetFile(const char* instrumentPath, CSettings& preset);
// Host paths (UTF-8).
bool ReadPresetHostFile(const std::string& hostPath, CSettings& preset);

// A setting file the user chose to load: only a preset record replaces the
// preset; anything else leaves it untouched.
enum class PresetLoadResult { kLoaded, kUnreadable, kNotAPreset };
PresetLoadResult LoadUserPresetHostFile(const std::string& hostPath, CSettings& preset);
// Whether bytes hold a preset record: the length of a whole record or of
// one ending before the PDF folder or an optional pair (361, 617 or 874; a
// file with bytes after a record is none), the format, order, ID position
// and sort order in their ranges and every flag 0 or 1.
bool IsPresetRecord(std::span<const uint8_t> bytes);
bool WritePresetHostFile(const std::string& hostPath, CSettings& preset);
