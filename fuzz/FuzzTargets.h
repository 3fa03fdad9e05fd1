#pragma once
// The fuzz targets: one entry point per reader of outside bytes. An entry
// point takes the bytes of one file and hands them to its reader the way the
// program does (a file in a scratch folder, read through the reader's own
// path and file interface), then returns the reader's result: 0 or the
// reader's error code. Only a crash, a hang or a sanitizer report is a
// finding. The fuzz build (`make fuzz`, clang's libFuzzer) drives each one
// from its own program; the test suite runs each over its seeds and a short
// fixed-seed mutation run.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lumidoc::fuzz {

using FuzzEntry = int32_t (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;
    FuzzEntry entry;
};

std::span<const FuzzTarget> GetFuzzTargets();
// The target of the name; null when there is none.
const FuzzTarget* FindFuzzTarget(std::string_view name);

// The entry points.
int32_t FuzzSorFile(const uint8_t* data, size_t size);
int32_t FuzzTrbFile(const uint8_t* data, size_t size);
int32_t FuzzTrdFile(const uint8_t* data, size_t size);
int32_t FuzzLtsFile(const uint8_t* data, size_t size);
int32_t FuzzMulticoreProject(const uint8_t* data, size_t size);
int32_t FuzzReroutingContainer(const uint8_t* data, size_t size);
int32_t FuzzInspectionCsv(const uint8_t* data, size_t size);
int32_t FuzzPresetFile(const uint8_t* data, size_t size);
int32_t FuzzIniFile(const uint8_t* data, size_t size);
int32_t FuzzKeyFile(const uint8_t* data, size_t size);
int32_t FuzzZipArchive(const uint8_t* data, size_t size);
int32_t FuzzBmpFile(const uint8_t* data, size_t size);
int32_t FuzzFolderTreeXml(const uint8_t* data, size_t size);

} // namespace lumidoc::fuzz
