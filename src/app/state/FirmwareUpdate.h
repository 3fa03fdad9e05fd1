#pragma once
// Firmware update from one ZIP archive encrypted with the update-archive
// password: a description file (an INI file in a sub-folder: [Title] Model
// and Version, the listed files under [TargetNum], [CheckData], [SourceName]
// and [SaveName]) and the program image "KM5510_MAIN.MIF" beside it as a
// system-file container. The archive is unpacked into a private folder made
// anew below the user folder, which is removed again whatever the result;
// the image goes only into the flash driver's memory image, never onto the
// host. The settings backup is deleted before the flash write, so the new
// firmware starts from its defaults.
//
// One update at a time: the progress function is kept for the two relays.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lumidoc::util {
class CKeyFile;
}

// Results besides 0 and the codes passed on (ZIP 100-112, container
// 10001-10009, flash 201, 202 and 204).
inline constexpr int32_t kUpdateMissing = 1001;       // no archive, description, listed name or file; a name too long
inline constexpr int32_t kUpdateDeleteFailed = 1004;  // the backup or the extracted folder could not be removed
inline constexpr int32_t kUpdateWrongModel = 1006;    // the description is for another model
inline constexpr int32_t kUpdateNothingListed = -1;   // no item of the description is checked

// The longest member listing taken, terminator included.
inline constexpr size_t kUpdateListingSize = 2048;
// Member names and joined paths: at most 255 characters.
inline constexpr size_t kUpdatePathSize = 256;

// Phases: 1 started, 6 description read, 3 archive extracted, 2 flash write.
using UpdatePhaseFunction = std::function<void(int32_t phase)>;
// The archive's folder (with its final "\") and file name.
using UpdateLocationFunction = std::function<void(const char* folder, const char* name)>;
// During extraction the extraction folder and the member, during the flash
// write two nulls; then the percent and 100.
using UpdateProgressFunction =
    std::function<void(const char* folder, const char* member, int32_t percent, int32_t total)>;
using UpdateVersionFunction = std::function<void(const char* version)>;

// Runs the update from the archive (an instrument path). The model, when
// given, must equal the description's [Title] Model. Each function may be
// empty. 0 when the image was written and verified, else the failing step's
// code.
int32_t RunFirmwareUpdate(const char* archivePath, const UpdatePhaseFunction& phase,
                          const UpdateLocationFunction& location, const UpdateProgressFunction& progress,
                          const UpdateVersionFunction& version, const char* model);

// Copies the lines of a text (each ending with a newline) one by one into the
// destination and stops at the first that matches the wildcard pattern: 1, the
// line in the destination; 0 when none matches; -1 when a line before the
// match does not fit the destination's size - 1 characters.
int32_t FindMatchingLine(char* destination, size_t size, const char* text, const char* pattern);
// Checks that the files the description lists for its checked items exist
// beside it (names relative to its folder, at most 30 per item, none leaving
// that folder): 0, 1001 for a missing name or file, -1 when no item is checked.
int32_t CheckUpdateFileList(lumidoc::util::CKeyFile& description, const char* descriptionPath);
// Removes the folder named by a plain name below the base folder with all it
// holds, when it is a folder: 0, or 1004 when that fails or the name is not a
// plain name.
int32_t RemoveExtractedFolder(const char* folderName, const char* baseFolder);
// The progress relays: extraction reports 0 to 20 percent, the flash write 20
// to 100.
void ReportExtractionProgress(const char* folder, const char* member, uint64_t done, uint64_t total);
void ReportFlashProgress(int32_t done, int32_t total);
