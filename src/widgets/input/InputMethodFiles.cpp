/*
 * Keeps the user dictionary and the input history as text lines, sharing one path lookup and one
 * line filter. Writers join the entries in memory and replace the file in one call. The dictionary
 * reader streams line by line and keeps duplicates, while the history reader takes one bounded
 * block and drops them.
 */
#include "widgets/input/InputMethodFiles.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr size_t kInputFilePathBytes = 256;
constexpr size_t kInputLineBytes = kInputEntryBytes - 1;

// The host path of the file in "user_input_dir"; false when the folder is
// unknown or the joined path is longer than 256 bytes.
bool InputFileHostPath(const char* fileName, std::string& hostPath)
{
    char folder[kInputFilePathBytes] = {};
    lumidoc::util::GetDirectoryByKey("user_input_dir", folder, sizeof folder);
    // The buffer starts zeroed, so a lookup that writes nothing also reads as an unknown folder.
    if (folder[0] == '\0') {
        return false;
    }
    const char* const parts[] = {folder, fileName, nullptr};
    char joined[kInputFilePathBytes] = {};
    return lumidoc::util::JoinPath(parts, joined, sizeof joined) != 0 && lumidoc::util::HostPathOf(joined, hostPath);
}

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

bool IsBlankInputLine(std::string_view line)
{
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

int32_t WriteInputFile(const char* fileName, const InputEntry* entries, int32_t count)
{
    std::string hostPath;
    if (!InputFileHostPath(fileName, hostPath)) {
        return 0;
    }
    std::string contents;
    // A count of 0 still replaces the file, with an empty one.
    for (int32_t i = 0; i < count; ++i) {
        const InputEntry& entry = entries[i];
        // strnlen keeps the read inside the entry even when its 768 bytes hold no terminator.
        contents.append(WithoutLineEnd({entry.data(), ::strnlen(entry.data(), entry.size())}));
        contents.push_back('\n');
    }
    return lumidoc::util::ReplaceHostFileContents(hostPath, contents.data(), contents.size()) ? 1 : 0;
}

// Stores the line (without line end, cut to 767 bytes) as entry `count`
// unless it is blank or, with `unique`, equal to an earlier entry; the new
// count.
int32_t KeepInputLine(InputEntry* entries, int32_t count, std::string_view line, bool unique)
{
    line = WithoutLineEnd(line);
    if (IsBlankInputLine(line)) {
        return count;
    }
    line = line.substr(0, kInputLineBytes);
    // Writes to the slot after the kept entries, so callers must check that count is below the
    // capacity first.
    InputEntry& entry = entries[count];
    std::memcpy(entry.data(), line.data(), line.size());
    entry[line.size()] = '\0';
    // The stored form is compared, after the cut, so two lines that share their first 767 bytes
    // count as equal. The slot of a duplicate is emptied and reused by the next line.
    if (unique && std::any_of(entries, entries + count,
                              [&](const InputEntry& earlier) { return std::strcmp(earlier.data(), entry.data()) == 0; })) {
        entry[0] = '\0';
        return count;
    }
    return count + 1;
}

} // namespace

int32_t WriteUserDictionary(const InputEntry* entries, int32_t count)
{
    return WriteInputFile("userDictionary.txt", entries, count);
}

int32_t WriteHistory(const InputEntry* entries, int32_t count)
{
    return WriteInputFile("histories.txt", entries, count);
}

int32_t ReadUserDictionary(InputEntry* entries, int32_t capacity)
{
    std::string hostPath;
    if (entries == nullptr || !InputFileHostPath("userDictionary.txt", hostPath)) {
        return 0;
    }
    std::ifstream file(hostPath, std::ios::binary);
    int32_t count = 0;
    std::string line;
    // The capacity is tested before getline, so a full array ends the loop without a write past
    // its end.
    while (file && count < capacity && std::getline(file, line)) {
        count = KeepInputLine(entries, count, line, false);
    }
    return count;
}

int32_t ReadHistory(InputEntry* entries, int32_t capacity)
{
    std::string hostPath;
    if (entries == nullptr || !InputFileHostPath("histories.txt", hostPath)) {
        return 0;
    }
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) {
        return 0;
    }
    std::string data(kInputHistoryReadBytes, '\0');
    file.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A file shorter than the block ends the read early; gcount gives the bytes that really
    // arrived.
    data.resize(static_cast<size_t>(file.gcount()));
    int32_t count = 0;
    std::string_view rest = data;
    while (!rest.empty() && count < capacity) {
        // Without a line end, find returns npos and min turns it into the length: "ab" gives end
        // 2, and removing min(3, 2) bytes empties the rest. "a\nb" gives end 1, removes 2 bytes
        // and leaves "b".
        const size_t end = std::min(rest.find('\n'), rest.size());
        count = KeepInputLine(entries, count, rest.substr(0, end), true);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return count;
}
