/*
 * Keeps the user dictionary and the input history as two most-recent-first lists that share one
 * implementation and differ in their file functions and text encoding. Setting a capacity empties
 * a list, reloading reads it from its file, and each accepted addition is saved at once. To show a
 * list, the caller scrolls it, fills rows from its top position and then asks whether more
 * follows. That answer depends on the last fill, so the order matters.
 */
#include "widgets/input/CandidateLists.h"

#include "platform/messages/TextBytes.h"
#include "widgets/input/InputMethodFiles.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using CandidateEntry = InputEntry;
// Entries and display rows must have the same size, since filling writes rows with the row size
// from texts held in entries.
static_assert(kInputEntryBytes == kCandidateEntryBytes);

constexpr const char* kCandidateDots = "..";

// The vector holds exactly capacity entries, of which the first count are in use, newest at index
// 0. top is the first entry to show and lastShown the last one filled into rows.
struct CandidateList {
    int32_t (*write)(const InputEntry* entries, int32_t count);
    int32_t (*read)(InputEntry* entries, int32_t capacity);
    int32_t count = 0;
    int32_t capacity = 1;
    // One entry exists from the start, so adding works even before a capacity has been set.
    std::vector<CandidateEntry> entries = std::vector<CandidateEntry>(1);
    int32_t top = 0;
    int32_t lastShown = 0;
};

CandidateList& UserDictionaryList()
{
    static CandidateList list{WriteUserDictionary, ReadUserDictionary};
    return list;
}

CandidateList& InputHistoryList()
{
    static CandidateList list{WriteHistory, ReadHistory};
    return list;
}

// An empty text counts as blank too, because the span of white space then ends at the terminator.
bool IsCandidateTextBlank(const char* text)
{
    return text[std::strspn(text, " \t\r\n")] == '\0';
}

bool SaveCandidateList(const CandidateList& list)
{
    return list.write(list.entries.data(), list.count) != 0;
}

// Scrolling starts over as well, since the old positions may not fit the newly read entries.
void ReloadCandidateList(CandidateList& list)
{
    for (CandidateEntry& entry : list.entries) {
        entry[0] = '\0';
    }
    list.top = 0;
    list.lastShown = 0;
    list.count = list.read(list.entries.data(), list.capacity);
}

int32_t AddToCandidateList(CandidateList& list, const char* text, bool dictionary)
{
    if (text == nullptr || IsCandidateTextBlank(text)) {
        return 0;
    }
    // The text is copied before anything moves, so a caller may pass a pointer to an entry of this
    // very list. The dictionary holds UTF-8 and the history local text, and duplicates are found
    // by comparing the stored form.
    CandidateEntry buffer{};
    if (dictionary) {
        LocalTextToUtf8ByLanguage(text, buffer.data(), buffer.size());
    } else {
        CopyWidgetText(buffer.data(), buffer.size(), text);
    }
    // shift is the slot to be overwritten. With capacity 5 and 3 entries a new text uses slot 3
    // and the count becomes 4; with 5 entries it uses slot 4, and the oldest entry drops out. A
    // duplicate at index 2 uses slot 2, so it moves to the front and the count stays.
    int32_t shift = list.count < list.capacity ? list.count : list.capacity - 1;
    for (int32_t i = 0; i < list.count; ++i) {
        if (std::strcmp(list.entries[static_cast<size_t>(i)].data(), buffer.data()) == 0) {
            shift = i;
            break;
        }
    }
    const bool found = shift < list.count && std::strcmp(list.entries[static_cast<size_t>(shift)].data(),
                                                         buffer.data()) == 0;
    // Runs from the back so that each entry is copied before its slot is overwritten.
    for (int32_t k = shift; k >= 1; --k) {
        list.entries[static_cast<size_t>(k)] = list.entries[static_cast<size_t>(k - 1)];
    }
    list.entries[0] = buffer;
    if (!found && list.count < list.capacity) {
        ++list.count;
    }
    // The return value reports that the list in memory took the text; it does not carry the result
    // of the save.
    SaveCandidateList(list);
    return 1;
}

// Drops the last UTF-8 character of the text.
void DropLastCandidateCharacter(std::string& text)
{
    text.resize(lumidoc::messages::LastUtf8CharacterStart(text));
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
    // With 10 entries, top 8 and 5 rows wanted, 2 rows are filled. A top beyond the end gives a
    // negative remainder, which becomes 0.
    const int32_t n = std::max(0, std::min({wanted, list.count, list.count - list.top}));
    const int32_t room = listWidth - kCandidateRowMargin;
    for (int32_t i = 0; i < n; ++i) {
        const char* const entry = list.entries[static_cast<size_t>(list.top + i)].data();
        // Measuring and cutting work on UTF-8, so history texts are converted here and converted
        // back when the row is written.
        CandidateEntry utf8{};
        if (history) {
            LocalTextToUtf8ByLanguage(entry, utf8.data(), utf8.size());
        } else {
            CopyWidgetText(utf8.data(), utf8.size(), entry);
        }
        std::string text = utf8.data();
        int32_t width = CandidateTextWidth(text);
        if (width >= room) {
            // Room for the dots is set aside first: with a room of 100 and dots 10 wide,
            // characters are dropped until the text is narrower than 90. The test for width above
            // 0 ends the loop when nothing is left to drop.
            const int32_t cut = room - CandidateTextWidth(kCandidateDots);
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
    // With top 8 and 2 rows this is 9, and for 10 entries the HasMore functions then report 0.
    list.lastShown = list.top + n - 1;
    return n;
}

// Discards the entries in memory without touching the file. Reload the list before adding to it,
// because an addition saves only what memory holds.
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
    // Only the lower end is limited; scrolling past the last entry makes the next fill return no
    // rows.
    list.top = std::max(list.top + delta, 0);
}

// The pointer leads into the list's own storage: an addition or reload can change the text behind
// it, and setting the capacity can invalidate it.
const char* CandidateEntryAt(const CandidateList& list, int32_t index)
{
    return index >= 0 && index < list.count ? list.entries[static_cast<size_t>(index)].data() : nullptr;
}

} // namespace

// Bundles the dictionary's reload, fill, more and scroll functions, so that one caller can drive
// either list through the same table.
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

int32_t GetUserDictionaryCapacity()
{
    return UserDictionaryList().capacity;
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
    ReloadCandidateList(UserDictionaryList());
}

void ReloadInputHistory()
{
    ReloadCandidateList(InputHistoryList());
}

int32_t FillDictionaryRows(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth)
{
    return FillCandidateRows(UserDictionaryList(), rows, wanted, listWidth, false);
}

int32_t FillHistoryRows(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth)
{
    return FillCandidateRows(InputHistoryList(), rows, wanted, listWidth, true);
}

// Refers to the rows filled last. After a reload lastShown is 0, so a list of two or more entries
// reports more even before a fill.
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

// Counts the entries in use, not the capacity; valid indexes for GetUserDictionaryEntry run from 0
// to one less.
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
