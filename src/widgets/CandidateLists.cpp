/*
 * Keeps two newest-first text lists, a dictionary and an input history, in memory and in one text
 * file each. The public functions pick one of two static lists and hand it to shared helpers. A
 * caller sets the capacity, which empties the list, then reloads from the file. Adding an entry
 * rewrites the file from memory, so an add before the reload leaves just the new entry there.
 * Filling rows records the last row shown, which the has-more functions compare with the count.
 */
#include "widgets/CandidateLists.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "widgets/WidgetDrawingSupport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using CandidateEntry = std::array<char, kCandidateEntryBytes>;

// Caps a history reload to the file's first 23040 bytes; a line running over that end is kept as
// the part read.
constexpr size_t kCandidateHistoryReadBytes = 23040;
constexpr const char* kCandidateDots = "..";

// The vector holds capacity slots, of which the first count are in use. Capacity is at least 1, so
// slot 0 can be written. The top index is the first entry to show, lastShown the last one filled.
struct CandidateList {
    const char* fileName;
    int32_t count = 0;
    int32_t capacity = 1;
    std::vector<CandidateEntry> entries = std::vector<CandidateEntry>(1);
    int32_t top = 0;
    int32_t lastShown = 0;
};

CandidateList& UserDictionaryList()
{
    static CandidateList list{"userDictionary.txt"};
    return list;
}

CandidateList& InputHistoryList()
{
    static CandidateList list{"histories.txt"};
    return list;
}

bool IsCandidateBlank(char c)
{
    // The carriage return counts as blank, so the first-word cut also strips it from history lines
    // ending in CR LF.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the first word of the text (leading blanks stay before it);
// npos when the text holds nothing but blanks.
size_t CandidateFirstWordEnd(const char* text)
{
    size_t i = 0;
    while (text[i] != '\0' && IsCandidateBlank(text[i])) {
        ++i;
    }
    if (text[i] == '\0') {
        return std::string::npos;
    }
    while (text[i] != '\0' && !IsCandidateBlank(text[i])) {
        ++i;
    }
    return i;
}

// The host path of the list file; false when the folder is unknown or the
// joined path would not fit its 768-byte buffer.
bool CandidateListHostPath(const CandidateList& list, std::string& hostPath)
{
    // The buffer starts zeroed, so a lookup that writes nothing is seen as an unknown folder.
    char folder[kCandidateEntryBytes] = {};
    lumidoc::util::GetDirectoryByKey("system_res_dir", folder, sizeof folder);
    if (folder[0] == '\0') {
        return false;
    }
    const char* const parts[] = {folder, list.fileName, nullptr};
    char joined[kCandidateEntryBytes] = {};
    return lumidoc::util::JoinPath(parts, joined, sizeof joined) != 0 &&
           lumidoc::util::HostPathOf(joined, hostPath);
}

// Replaces the whole file with the entries in use, one per line; an empty list gives an empty
// file.
bool SaveCandidateList(const CandidateList& list)
{
    std::string hostPath;
    if (!CandidateListHostPath(list, hostPath)) {
        return false;
    }
    std::string contents;
    for (int32_t i = 0; i < list.count; ++i) {
        contents.append(list.entries[static_cast<size_t>(i)].data());
        contents.push_back('\n');
    }
    return lumidoc::util::ReplaceHostFileContents(hostPath, contents.data(), contents.size());
}

// Stores a line as the next entry unless it is blank; false when full.
bool KeepCandidateLine(CandidateList& list, const std::string& line, bool firstWordOnly, bool skipDuplicates)
{
    if (list.count >= list.capacity) {
        return false;
    }
    std::string text = line;
    const size_t end = CandidateFirstWordEnd(text.c_str());
    if (end == std::string::npos) {
        return true;
    }
    if (firstWordOnly) {
        text.resize(end);
    }
    CandidateEntry& entry = list.entries[static_cast<size_t>(list.count)];
    CopyWidgetText(entry.data(), entry.size(), text.c_str());
    // The line already sits in the free slot, cut to the entry size, so it is compared in the form
    // it would be kept. A duplicate empties that slot and leaves count alone; the result is still
    // true because the list has room.
    if (skipDuplicates) {
        for (int32_t i = 0; i < list.count; ++i) {
            if (std::strcmp(list.entries[static_cast<size_t>(i)].data(), entry.data()) == 0) {
                entry[0] = '\0';
                return true;
            }
        }
    }
    ++list.count;
    return true;
}

void ReloadCandidateList(CandidateList& list, bool history)
{
    // Clearing comes before the file is looked up, so an unknown folder or a missing file leaves
    // an empty list.
    for (CandidateEntry& entry : list.entries) {
        entry[0] = '\0';
    }
    list.count = 0;
    list.top = 0;
    list.lastShown = 0;
    std::string hostPath;
    if (!CandidateListHostPath(list, hostPath)) {
        return;
    }
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) {
        return;
    }
    if (!history) {
        // One line at a time: only the entry buffers hold what was read.
        std::string line;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!KeepCandidateLine(list, line, false, false)) {
                break;
            }
        }
        return;
    }
    std::string data(kCandidateHistoryReadBytes, '\0');
    file.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(file.gcount()));
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) {
            end = data.size();
        }
        const std::string line = data.substr(start, end - start);
        start = end + 1;
        if (!KeepCandidateLine(list, line, true, true)) {
            break;
        }
    }
}

int32_t AddToCandidateList(CandidateList& list, const char* text, bool dictionary)
{
    if (text == nullptr) {
        return 0;
    }
    // Works on a copy, so the entries can be moved even when the text points into the list itself.
    CandidateEntry buffer{};
    CopyWidgetText(buffer.data(), buffer.size(), text);
    const size_t end = CandidateFirstWordEnd(buffer.data());
    if (end == std::string::npos) {
        return 0;
    }
    if (dictionary) {
        CandidateEntry converted{};
        LocalTextToUtf8ByLanguage(text, converted.data(), converted.size());
        buffer = converted;
    } else {
        buffer[end] = '\0';
    }
    // Picks the slot the shift may overwrite: the first free one, the last of a full list, or that
    // of an equal entry. With capacity 3 and a, b, c stored, adding b shifts from slot 1 and gives
    // b, a, c; adding d shifts from slot 2 and gives d, a, b.
    int32_t shift = list.count < list.capacity ? list.count : list.capacity - 1;
    for (int32_t i = 0; i < list.count; ++i) {
        if (std::strcmp(list.entries[static_cast<size_t>(i)].data(), buffer.data()) == 0) {
            shift = i;
            break;
        }
    }
    // Settled before the shift changes the slots. A shift equal to count means a free slot, whose
    // old contents are not compared.
    const bool found = shift < list.count && std::strcmp(list.entries[static_cast<size_t>(shift)].data(),
                                                         buffer.data()) == 0;
    for (int32_t k = shift; k >= 1; --k) {
        list.entries[static_cast<size_t>(k)] = list.entries[static_cast<size_t>(k - 1)];
    }
    list.entries[0] = buffer;
    if (!found && list.count < list.capacity) {
        ++list.count;
    }
    SaveCandidateList(list);
    return 1;
}

// Drops the last UTF-8 character of the text.
void DropLastCandidateCharacter(std::string& text)
{
    // Continuation bytes have the form 10xxxxxx, so bytes go until the character's first byte has
    // been removed: E3 81 82 loses all three.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) {
            break;
        }
    }
}

int32_t CandidateTextWidth(const std::string& text)
{
    int32_t width = 0;
    int32_t height = 0;
    MeasureTextSize(text.c_str(), &width, &height, 0);
    return width;
}

int32_t FillCandidateRows(CandidateList& list, char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth,
                          bool history)
{
    if (rows == nullptr) {
        return 0;
    }
    // Scrolling past the end makes count minus top negative, so n is held at 0 or above.
    const int32_t n = std::max(0, std::min({wanted, list.count, list.count - list.top}));
    const int32_t room = listWidth - kCandidateRowMargin;
    for (int32_t i = 0; i < n; ++i) {
        const char* const entry = list.entries[static_cast<size_t>(list.top + i)].data();
        CandidateEntry utf8{};
        // History text is measured and cut as UTF-8, where character ends show in the bytes, and
        // converted back for the row.
        if (history) {
            LocalTextToUtf8ByLanguage(entry, utf8.data(), utf8.size());
        } else {
            CopyWidgetText(utf8.data(), utf8.size(), entry);
        }
        std::string text = utf8.data();
        int32_t width = CandidateTextWidth(text);
        if (width >= room) {
            const int32_t cut = room - CandidateTextWidth(kCandidateDots);
            // Leaves room for the dots; the test for a positive width ends the loop once no text
            // is left, even if cut is zero or below.
            while (width > 0 && width >= cut) {
                DropLastCandidateCharacter(text);
                width = CandidateTextWidth(text);
            }
            text.append(kCandidateDots);
        }
        if (history) {
            Utf8ToLocalTextByLanguage(text.c_str(), rows[i], kCandidateEntryBytes);
        } else {
            CopyWidgetText(rows[i], kCandidateEntryBytes, text.c_str());
        }
    }
    // With top 2, 5 entries and 2 rows the last shown is 3, below index 4, so more follow; with 3
    // rows it is 4 and none do. An empty list gives -1, which also means no more.
    list.lastShown = list.top + n - 1;
    return n;
}

void SetCandidateCapacity(CandidateList& list, int32_t capacity)
{
    list.capacity = std::max(capacity, 1);
    list.entries.assign(static_cast<size_t>(list.capacity), CandidateEntry{});
    list.count = 0;
    list.top = 0;
    list.lastShown = 0;
}

void ScrollCandidateList(CandidateList& list, int16_t delta)
{
    // Bounded below only; a top past the last entry makes the next fill return no rows.
    list.top = std::max(list.top + delta, 0);
}

// The pointer goes into the list's own storage, so adding, reloading or setting the capacity can
// change or invalidate what it points to.
const char* CandidateEntryAt(const CandidateList& list, int32_t index)
{
    return index >= 0 && index < list.count ? list.entries[static_cast<size_t>(index)].data() : nullptr;
}

} // namespace

const CandidateListOps& GetUserDictionaryOps()
{
    static const CandidateListOps ops{ReloadUserDictionary, FillDictionaryRows, DictionaryListHasMore,
                                      ScrollDictionaryList};
    return ops;
}

const CandidateListOps& GetInputHistoryOps()
{
    static const CandidateListOps ops{ReloadInputHistory, FillHistoryRows, HistoryListHasMore, ScrollHistoryList};
    return ops;
}

void SetUserDictionaryCapacity(int32_t capacity)
{
    SetCandidateCapacity(UserDictionaryList(), capacity);
}

void SetInputHistoryCapacity(int32_t capacity)
{
    SetCandidateCapacity(InputHistoryList(), capacity);
}

int32_t AddToUserDictionary(const char* text)
{
    return AddToCandidateList(UserDictionaryList(), text, true);
}

int32_t AddToInputHistory(const char* text)
{
    return AddToCandidateList(InputHistoryList(), text, false);
}

void ReloadUserDictionary()
{
    ReloadCandidateList(UserDictionaryList(), false);
}

void ReloadInputHistory()
{
    ReloadCandidateList(InputHistoryList(), true);
}

int32_t FillDictionaryRows(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth)
{
    return FillCandidateRows(UserDictionaryList(), rows, wanted, listWidth, false);
}

int32_t FillHistoryRows(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth)
{
    return FillCandidateRows(InputHistoryList(), rows, wanted, listWidth, true);
}

// Reflects the last fill; after a reload lastShown is 0, so a list of two or more entries reports
// more until rows are filled.
int32_t DictionaryListHasMore()
{
    return UserDictionaryList().lastShown < UserDictionaryList().count - 1 ? 1 : 0;
}

int32_t HistoryListHasMore()
{
    return InputHistoryList().lastShown < InputHistoryList().count - 1 ? 1 : 0;
}

void ScrollDictionaryList(int16_t delta)
{
    ScrollCandidateList(UserDictionaryList(), delta);
}

void ScrollHistoryList(int16_t delta)
{
    ScrollCandidateList(InputHistoryList(), delta);
}

bool SaveUserDictionary()
{
    return SaveCandidateList(UserDictionaryList());
}

bool SaveInputHistory()
{
    return SaveCandidateList(InputHistoryList());
}

int32_t GetUserDictionaryCount()
{
    return UserDictionaryList().count;
}

int32_t GetInputHistoryCount()
{
    return InputHistoryList().count;
}

const char* GetUserDictionaryEntry(int32_t index)
{
    return CandidateEntryAt(UserDictionaryList(), index);
}

const char* GetInputHistoryEntry(int32_t index)
{
    return CandidateEntryAt(InputHistoryList(), index);
}

int32_t GetUserDictionaryTop()
{
    return UserDictionaryList().top;
}

int32_t GetInputHistoryTop()
{
    return InputHistoryList().top;
}
