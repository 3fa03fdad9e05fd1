#include "shell/FileViewFiles.h"

#include "platform/os/HostPath.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string FileViewUpper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool FileViewAllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool FileViewIsKeyLetter(char c)
{
    return c >= 'a' && c <= 'h';
}

bool FileViewEndsWithNoCase(const std::string& name, const char* extension)
{
    const std::string upper = FileViewUpper(name);
    const std::string tail = extension;
    return upper.size() > tail.size() && upper.compare(upper.size() - tail.size(), tail.size(), tail) == 0;
}

std::string FileViewFind(const CFolderNameSet& folder, const std::string& fileName,
                         std::initializer_list<const char*> extensions)
{
    for (const std::string& key : CFileViewFiles::GetMatchKeys(fileName)) {
        for (const char* extension : extensions) {
            const std::string candidate = key + extension;
            if (folder.Contains(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}

} // namespace

CFolderNameSet::CFolderNameSet(const std::string& hostFolder)
{
    std::error_code error;
    for (fs::directory_iterator it(hostFolder, error), end; !error && it != end; it.increment(error)) {
        names_.insert(FileViewUpper(it->path().filename().string()));
    }
}

bool CFolderNameSet::Contains(const std::string& name) const
{
    return names_.count(FileViewUpper(name)) != 0;
}

std::string CFileViewFiles::GetComputerName()
{
    char name[257] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

std::vector<std::string> CFileViewFiles::ListDriveTexts()
{
    std::vector<std::string> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!lumidoc::os::GetDriveRoot(letter).empty()) {
            drives.emplace_back(1, letter);
        }
    }
    return drives;
}

std::string CFileViewFiles::ItemPathToHost(const std::string& itemPath)
{
    std::string host;
    if (itemPath.empty() || !lumidoc::os::ToHostPath(itemPath, host)) {
        return {};
    }
    return host;
}

bool CFileViewFiles::HasSubfolders(const std::string& hostFolder)
{
    std::error_code error;
    for (fs::directory_iterator it(hostFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> CFileViewFiles::ListSubfolders(const std::string& hostFolder)
{
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(hostFolder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && it->is_directory(kind)) {
            folders.push_back(name);
        }
    }
    return folders;
}

std::vector<TraceFileEntry> CFileViewFiles::ListFolderFiles(const std::string& itemPath)
{
    std::vector<TraceFileEntry> files;
    const std::string host = ItemPathToHost(itemPath);
    if (host.empty()) {
        return files;
    }
    struct Found {
        std::string name;
        uint64_t size;
        std::time_t lastWrite;
    };
    std::vector<Found> sor;
    std::vector<Found> fgm;
    std::error_code error;
    for (fs::directory_iterator it(host, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        std::vector<Found>* group = FileViewEndsWithNoCase(name, ".SOR")   ? &sor
                                    : FileViewEndsWithNoCase(name, ".FGM") ? &fgm
                                                                           : nullptr;
        if (group == nullptr) {
            continue;
        }
        std::error_code sizeError;
        const uintmax_t size = it->file_size(sizeError);
        std::error_code timeError;
        const auto written = it->last_write_time(timeError);
        std::time_t when = 0;
        if (!timeError) {
            when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        }
        group->push_back({name, sizeError ? 0 : static_cast<uint64_t>(size), when});
    }
    const CFolderNameSet names(host);
    for (const std::vector<Found>* group : {&sor, &fgm}) {
        for (const Found& found : *group) {
            files.push_back({found.name, found.size, found.lastWrite, FindFipImageFile(names, found.name),
                             FindFipAnalysisFile(names, found.name)});
        }
    }
    return files;
}

std::string CFileViewFiles::DescribeUnreadableFolder(const std::string& itemPath)
{
    const std::string host = ItemPathToHost(itemPath);
    std::error_code error;
    if (host.empty() || (fs::directory_iterator(host, error), !error)) {
        return {};
    }
    const std::string shown = host.size() > 1 && host.back() == '/' ? host.substr(0, host.size() - 1) : host;
    return "The folder " + shown + " can not be read: " + error.message();
}

std::vector<std::string> CFileViewFiles::SplitText(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool CFileViewFiles::IsWavelengthToken(const std::string& part)
{
    return part.size() >= 2 && part.compare(part.size() - 2, 2, "nm") == 0 &&
           FileViewAllDigits(part.substr(0, part.size() - 2));
}

std::vector<std::string> CFileViewFiles::GetMatchKeys(const std::string& fileName)
{
    std::vector<std::string> keys;
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return keys;
    }
    const std::string base = fileName.substr(0, dot);
    keys.push_back(base);
    const size_t size = base.size();
    const std::string lastFour = size >= 4 ? base.substr(size - 4) : base;
    if (FileViewAllDigits(lastFour)) {
        keys.push_back(lastFour);
    } else if (size >= 1 && FileViewIsKeyLetter(base[size - 1])) {
        const std::string digits = size >= 5 ? base.substr(size - 5, 4) : base.substr(0, size - 1);
        if (FileViewAllDigits(digits)) {
            keys.push_back(digits + base[size - 1]);
        }
    }
    const std::string firstFour = base.substr(0, 4);
    if (FileViewAllDigits(firstFour)) {
        if (size >= 5 && FileViewIsKeyLetter(base[4])) {
            keys.push_back(firstFour + base[4]);
        } else {
            keys.push_back(firstFour);
        }
    }
    std::string rest;
    bool first = true;
    for (const std::string& part : SplitText(base, '_')) {
        if (IsWavelengthToken(part)) {
            continue;
        }
        rest += (first ? "" : "_") + part;
        first = false;
    }
    keys.push_back(rest);
    return keys;
}

std::string CFileViewFiles::FindFipImageFile(const CFolderNameSet& folder, const std::string& fileName)
{
    return FileViewFind(folder, fileName, {".BMP", ".JPG"});
}

std::string CFileViewFiles::FindFipAnalysisFile(const CFolderNameSet& folder, const std::string& fileName)
{
    return FileViewFind(folder, fileName, {".CSV"});
}

std::string CFileViewFiles::FindFipImageFile(const std::string& itemPath, const std::string& fileName)
{
    return FindFipImageFile(CFolderNameSet(ItemPathToHost(itemPath)), fileName);
}

std::string CFileViewFiles::FindFipAnalysisFile(const std::string& itemPath, const std::string& fileName)
{
    return FindFipAnalysisFile(CFolderNameSet(ItemPathToHost(itemPath)), fileName);
}
