#pragma once
// The shell's small files in its user folder: the folder itself, the INI keys
// of "LUMIDOC.INI" and the language code of "SYSTEM.INI". The INI files are
// read and written as INI documents (CR LF lines); writing a key keeps the
// file's other sections and keys.

#include "platform/util/DirectoryTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr size_t kShellPathSize = 256;
// Values are read into a buffer of this size (at most 9 characters kept).
inline constexpr size_t kShellIniValueSize = 10;

inline constexpr const char* kShellIniName = "LUMIDOC.INI";
inline constexpr const char* kShellSystemIniName = "SYSTEM.INI";
// The instrument's stored preferences, in the user folder's backup folder.
inline constexpr const char* kShellConfigIniName = "BACKUP\\CONFIG.INI";

// The user folder as a host path (UTF-8) into a 256-byte buffer; false with
// an empty buffer when the path does not fit (a cut path would name another
// folder).
bool GetShellUserFolder(char* buffer);
// The longest user folder, as the instrument names it ("C:\home\..."), whose
// deepest folder made at start ("\INTERNAL_KM5510\System Volume Information")
// still fits the instrument's paths (kDirectoryPathSize bytes with the end).
inline constexpr size_t kShellUserFolderMaxLength =
    lumidoc::util::kDirectoryPathSize - 1 -
    std::string_view("\\System Volume Information").size() - 1 -
    std::string_view(lumidoc::util::kInternalDriveFolderName).size();
// Why a host folder can not be the user folder: "" when it can, else a
// sentence that names it and says what to do (not a full path, or too long
// for the instrument's paths).
std::string DescribeUnusableUserFolder(const std::string& hostFolder);
// A host path made absolute against the current directory and turned into
// the instrument's form ("C:\home\ann\A.SOR"); "" when no drive holds it.
std::string ToShellInstrumentPath(const std::string& hostPath);
// The instrument path of a file in the user folder ("C:\...\OTDR Lumidoc\name").
std::string ShellUserFile(const char* name);
// The PDF folder rule of batch mode and the window alike. Reports go only
// into a folder that exists; only the default documents folder (a preset
// never given another folder) is made when missing, with its missing
// parents, open to its owner only (mode 0700, as the XDG user folders are),
// because a fresh account has none until a desktop makes it.
// CheckPdfFolder tells, without making anything, why reports can not go
// into the folder (a host path): "" when they can, else a sentence naming
// the folder and the cause (not set, not a full path, missing, not a
// folder, not writable: a folder being chosen is tried with a write).
std::string CheckPdfFolder(const std::string& pdfFolder);
// At a report run: makes the default documents folder when it is the
// missing PDF folder; then "" when the folder is there, else the cause as
// CheckPdfFolder gives it (the run's own write finds an unwritable folder).
std::string PreparePdfFolder(const std::string& pdfFolder);

// Why a report could not be written to reportPath (an instrument or host
// path), found by trying its folder: kMsgWritingNotAllowed when the folder
// takes no new entry (not writable, read-only, missing), kMsgFreeSpaceNotEnough
// when its disk is full, else kMsgFailedToWriteFile (message ids).
int32_t ClassifyReportWriteFailure(const std::string& reportPath);

// The whole value of a key of an INI file in the user folder; the default
// when the file, the section or the key is missing.
std::string ReadShellIniText(const char* fileName, const char* section, const char* key,
                             const char* defaultValue);
// The value of a key of an INI file in the user folder, cut to 9 characters;
// the default when the file, the section or the key is missing.
void ReadShellIniValue(const char* fileName, const char* section, const char* key,
                       const char* defaultValue, char (&value)[kShellIniValueSize]);
// Sets the key, creating the file, section or key as needed; 1 when the file
// was written, 0 when it could not be (the old file then stays as it was).
int32_t WriteShellIniValue(const char* fileName, const char* section, const char* key,
                           const char* value);
// A key of an INI file to set; no value removes the key.
struct ShellIniSetting {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};
// Empties the sections named (their keys removed), then sets every key, in
// one write of the file; 1 when written, 0 when not (the old file stays).
int32_t WriteShellIniValues(const char* fileName, const std::vector<ShellIniSetting>& settings,
                            const std::vector<std::string>& emptiedSections = {});
// The keys of a section in file order with their values ("" for a key
// without one); none when the file or the section is missing.
std::vector<std::pair<std::string, std::string>> ReadShellIniSection(const char* fileName, const char* section);

// "LUMIDOC.INI" [CONFIG] AUTO_DISPLAY: 1 only for the text "1" (default "1").
uint8_t ReadAutoDisplay();
// Writes "1" for a flag of 1, else "0"; the write's result.
int32_t WriteAutoDisplay(uint8_t autoDisplay);
