/*
 * Finds and checks the folders Lumidoc works with, explains in a sentence why one cannot be used,
 * and reads and writes INI values in the user folder. The folder checks return an empty string
 * when they find no obstacle. CheckPdfFolder and PreparePdfFolder share one series of tests, whose
 * optional write probe is the one that ClassifyReportWriteFailure uses to explain a failed report.
 * An INI call loads its file anew and keeps nothing between calls, and a write replaces the whole
 * file with the edited content.
 */
#include "platform/messages/MessageIds.h"
#include "shell/ShellFiles.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/IniDocument.h"
#include "platform/util/IniParser.h"
#include "platform/util/IniSerializer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

using namespace lumidoc::message_ids;

namespace util = lumidoc::util;

// The buffer must hold kShellPathSize bytes. A folder of exactly that length fails too, since the
// terminator needs a byte; the buffer then holds an empty string.
bool GetShellUserFolder(char* buffer)
{
    if (buffer == nullptr) {
        return false;
    }
    const std::string folder = lumidoc::os::UserFolder();
    if (folder.size() >= kShellPathSize) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return true;
}

std::string DescribeUnusableUserFolder(const std::string& hostFolder)
{
    const std::string choose = " Set LUMIDOC_HOME to a shorter full path and start Lumidoc again.";
    if (hostFolder.empty() || hostFolder.front() != '/') {
        return "The user folder \"" + hostFolder +
               "\" is not a full path (it must start with /). Set LUMIDOC_HOME to a full path and start Lumidoc "
               "again.";
    }
    std::string instrument;
    if (!lumidoc::os::ToInstrumentPath(hostFolder, instrument)) {
        return "The user folder " + hostFolder + " lies on no drive Lumidoc knows." + choose;
    }
    // The limit applies to the instrument form, but the message counts host bytes. If the drive
    // adds 2 bytes, the room shown is the limit minus 2.
    if (instrument.size() > kShellUserFolderMaxLength) {
        // The instrument names the folder with its drive: "/x" is "C:\x".
        const size_t room = kShellUserFolderMaxLength + hostFolder.size() - instrument.size();
        return "The user folder " + hostFolder + " is " + std::to_string(hostFolder.size()) +
               " bytes long: the instrument's paths leave room for " + std::to_string(room) + "." + choose;
    }
    return {};
}

// A relative path is taken from the current working directory. The clean-up is purely textual, so
// the file need not exist: "/a/b/../c" becomes "/a/c" before the conversion. Any failure gives an
// empty string.
std::string ToShellInstrumentPath(const std::string& hostPath)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(hostPath, error);
    std::string path;
    if (error || !lumidoc::os::ToInstrumentPath(absolute.lexically_normal().string(), path)) {
        return {};
    }
    return path;
}

namespace {

// Stops at one character so that the root "/" survives; "/docs//" becomes "/docs".
std::string ShellFilesTrimmedFolder(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Compares texts, not folders on disk, so a link that leads to the documents folder does not count
// as the default.
bool ShellFilesIsDefaultDocuments(const std::string& pdfFolder)
{
    return !pdfFolder.empty() &&
           ShellFilesTrimmedFolder(pdfFolder) == ShellFilesTrimmedFolder(lumidoc::os::DocumentsFolder());
}

// Why reports can not go into the folder; the write probe only on request
// (a report run finds an unwritable folder by its own write).
std::string ShellFilesDescribePdfFolder(const std::string& pdfFolder, bool probeWrite)
{
    if (pdfFolder.empty()) {
        return "No PDF folder is set.";
    }
    const std::string named = "The PDF folder " + pdfFolder;
    if (pdfFolder.front() != '/') {
        // It would name another folder from every working directory.
        return named + " is not a full path (it must start with /).";
    }
    if (pdfFolder.find('\\') != std::string::npos) {
        return named + " has a backslash (\\) in its path, which the instrument's paths read as a separator.";
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(pdfFolder, error);
    // Tested before `error`, because a missing path can set the error as well. The default
    // documents folder may be missing, since PreparePdfFolder makes it before a run.
    if (status.type() == std::filesystem::file_type::not_found) {
        return ShellFilesIsDefaultDocuments(pdfFolder) ? std::string() : named + " does not exist.";
    }
    if (error) {
        return named + " cannot be used: " + error.message() + ".";
    }
    if (status.type() != std::filesystem::file_type::directory) {
        return named + " is not a folder.";
    }
    // Only the folder part of this path matters; no report.PDF is made. A full disk gives another
    // code and does not fail this check.
    if (probeWrite && ClassifyReportWriteFailure(pdfFolder + "/report.PDF") == kMsgWritingNotAllowed) {
        return named + " is not writable.";
    }
    return {};
}

} // namespace

std::string CheckPdfFolder(const std::string& pdfFolder)
{
    return ShellFilesDescribePdfFolder(pdfFolder, true);
}

std::string PreparePdfFolder(const std::string& pdfFolder)
{
    constexpr uint32_t kOwnerOnlyFolder = 0700;
    std::error_code error;
    // Only the default documents folder is ever made here. Any other missing folder goes on to the
    // shared tests, which report it.
    if (ShellFilesIsDefaultDocuments(pdfFolder) && !std::filesystem::exists(pdfFolder, error)) {
        if (const int made = lumidoc::os::MakeDirectoryPath(ShellFilesTrimmedFolder(pdfFolder), kOwnerOnlyFolder);
            made != 0) {
            const std::string why = made == -ENOTDIR                    ? "a part of its path is a file, not a folder"
                                    : made == -EACCES || made == -EPERM ? "permission denied"
                                                                        : std::strerror(-made);
            return "The PDF folder " + pdfFolder + " cannot be made: " + why + ".";
        }
    }
    return ShellFilesDescribePdfFolder(pdfFolder, false);
}

// Learns the cause by trying to make a directory beside the report, as the error of the failed
// write is not passed in. The result describes the folder at the time of this call.
int32_t ClassifyReportWriteFailure(const std::string& reportPath)
{
    std::string host;
    if (!util::HostPathOf(reportPath.c_str(), host)) {
        host = reportPath;
    }
    // A bare file name probes the working directory, and "/report.PDF" leaves an empty folder
    // part, which makes the probe "/.lumidoc-XXXXXX" in the root.
    const size_t slash = host.find_last_of('/');
    std::string probe = (slash == std::string::npos ? std::string(".") : host.substr(0, slash)) + "/.lumidoc-XXXXXX";
    const int made = lumidoc::os::MakeUniqueDirectory(probe);
    // The folder accepts new entries, so neither space nor permission explains the failure and the
    // general message remains. The probe directory is removed at once.
    if (made == 0) {
        lumidoc::os::RemoveDirectory(probe);
        return kMsgFailedToWriteFile;
    }
    if (made == -ENOSPC || made == -EDQUOT) {
        return kMsgFreeSpaceNotEnough;
    }
    return made == -EACCES || made == -EPERM || made == -EROFS || made == -ENOENT || made == -ENOTDIR
               ? kMsgWritingNotAllowed
               : kMsgFailedToWriteFile;
}

// Joins with a backslash because the folder is in instrument form here. An empty result means the
// user folder has no such form, and callers have to test for it.
std::string ShellUserFile(const char* name)
{
    std::string folder;
    if (!lumidoc::os::ToInstrumentPath(lumidoc::os::UserFolder(), folder)) {
        return {};
    }
    return folder + "\\" + name;
}

// The default stands in for a missing path, a failed load and an absent key alike. It must not be
// null, as it becomes a std::string.
std::string ReadShellIniText(const char* fileName, const char* section, const char* key,
                             const char* defaultValue)
{
    const std::string path = ShellUserFile(fileName);
    auto document = util::IniCreate();
    const char* text = nullptr;
    if (document && !path.empty() && util::IniLoadFile(document.get(), path.c_str()) == 1) {
        text = util::IniGetString(document.get(), section, key);
    }
    return text != nullptr ? text : defaultValue;
}

void ReadShellIniValue(const char* fileName, const char* section, const char* key,
                       const char* defaultValue, char (&value)[kShellIniValueSize])
{
    const std::string text = ReadShellIniText(fileName, section, key, defaultValue);
    std::memset(value, 0, sizeof value);
    // Copies one byte less than the size, so the last zero from the memset always ends the text,
    // however long it was.
    std::strncpy(value, text.c_str(), sizeof value - 1);
}

int32_t WriteShellIniValue(const char* fileName, const char* section, const char* key,
                           const char* value)
{
    return WriteShellIniValues(fileName, {{section, key, std::string(value)}});
}

std::vector<std::pair<std::string, std::string>> ReadShellIniSection(const char* fileName, const char* section)
{
    std::vector<std::pair<std::string, std::string>> keys;
    const std::string path = ShellUserFile(fileName);
    auto document = util::IniCreate();
    if (!document || path.empty() || util::IniLoadFile(document.get(), path.c_str()) != 1) {
        return keys;
    }
    if (const util::IniSection* found = util::IniFindSection(document.get(), section)) {
        for (const auto& key : found->keys) {
            const char* value = util::IniGetString(document.get(), section, key->name.c_str());
            keys.emplace_back(key->name, value != nullptr ? value : "");
        }
    }
    return keys;
}

// Sections are emptied before the settings are applied, so one call can replace the content of a
// section. A setting without a value removes its key.
int32_t WriteShellIniValues(const char* fileName, const std::vector<ShellIniSetting>& settings,
                            const std::vector<std::string>& emptiedSections)
{
    const std::string path = ShellUserFile(fileName);
    auto document = util::IniCreate();
    if (!document || path.empty()) {
        return 0;
    }
    util::IniLoadFile(document.get(), path.c_str()); // a missing file starts empty
    for (const std::string& section : emptiedSections) {
        if (const util::IniSection* found = util::IniFindSection(document.get(), section.c_str())) {
            // The names are copied first because removing keys changes the list that `found`
            // refers to.
            std::vector<std::string> names;
            for (const auto& key : found->keys) {
                names.push_back(key->name);
            }
            for (const std::string& name : names) {
                util::IniRemoveKey(document.get(), section.c_str(), name.c_str());
            }
        }
    }
    for (const ShellIniSetting& setting : settings) {
        if (setting.value) {
            util::IniSetString(document.get(), setting.section.c_str(), setting.key.c_str(), setting.value->c_str());
        } else {
            util::IniRemoveKey(document.get(), setting.section.c_str(), setting.key.c_str());
        }
    }
    size_t length = 0;
    util::UtilText text = util::IniSerialize(document.get(), length);
    if (!text) {
        return 0;
    }
    return util::WriteWholeFile(path.c_str(), text.get(), length) == 1 ? 1 : 0;
}

// A missing file or key counts as on through the default "1"; any stored text other than exactly
// "1" counts as off.
uint8_t ReadAutoDisplay()
{
    char value[kShellIniValueSize];
    ReadShellIniValue(kShellIniName, "CONFIG", "AUTO_DISPLAY", "1", value);
    return std::strcmp(value, "1") == 0 ? 1 : 0;
}

int32_t WriteAutoDisplay(uint8_t autoDisplay)
{
    return WriteShellIniValue(kShellIniName, "CONFIG", "AUTO_DISPLAY", autoDisplay == 1 ? "1" : "0");
}
