#pragma once
// The scratch folder of a fuzz run: one per process, below $TMPDIR (else
// /tmp), made on first use and removed when the process ends. The entry
// points put each input there as a file, so that the readers take it the way
// the program hands them a file.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumidoc::fuzz {

// Writes the bytes as the file of the name in the scratch folder (replacing
// the one of an earlier input); its host path, "" when it could not be
// written.
std::string WriteFuzzScratchFile(const char* name, const uint8_t* data, size_t size);
// A folder of the name in the scratch folder, empty; its host path.
std::string FreshFuzzScratchFolder(const char* name);
// The instrument form of a host path ("/tmp/x/A.SOR" -> "C:\tmp\x\A.SOR").
std::string FuzzInstrumentPath(const std::string& hostPath);

} // namespace lumidoc::fuzz
