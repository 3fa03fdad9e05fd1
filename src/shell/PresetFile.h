#pragma once
// A preset record as a whole file: the preset files "setting1.dat" and
// "setting2.dat" and the user's setting files "*.bin". Reading goes through
// the record's loader, which takes the defaults of missing trailing pairs
// and terminates every text, so a file from anywhere is safe to load.
// Writing replaces a file only when every byte reached the disk.

#include "shell/Settings.h"

#include <string>

// Instrument paths ("C:\...").
bool ReadPresetFile(const char* instrumentPath, CSettings& preset);
bool WritePresetFile(const char* instrumentPath, CSettings& preset);
// Host paths (UTF-8).
bool ReadPresetHostFile(const std::string& hostPath, CSettings& preset);
bool WritePresetHostFile(const std::string& hostPath, CSettings& preset);
