#pragma once
// The two candidate lists of the full keyboards: the user dictionary and the
// input history. Each keeps up to its capacity of 768-byte entries, newest
// first, and its scroll position; both are stored in the user
// folder ("userDictionary.txt", "histories.txt"), one entry a line. Menu task
// only; no locks.

#include <cstddef>
#include <cstdint>

inline constexpr size_t kCandidateEntryBytes = 768;
// The list controls leave this much of their width beside the row texts.
inline constexpr int32_t kCandidateRowMargin = 59;

// The operations a candidate-list control receives at construction, in this
// order. Fill rows writes up to `wanted` rows (buffers of 768 bytes) cut to
// the control's width (right - left of its screen rectangle).
struct CandidateListOps {
    void (*reload)();
    int32_t (*fillRows)(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth);
    int32_t (*hasMore)();
    void (*scroll)(int16_t delta);
};
const CandidateListOps& GetUserDictionaryOps();
const CandidateListOps& GetInputHistoryOps();

// Capacities (configured; 1 entry each by default). Changing one empties the
// list.
void SetUserDictionaryCapacity(int32_t capacity);
void SetInputHistoryCapacity(int32_t capacity);
int32_t GetUserDictionaryCapacity();

// Set callbacks of the lists' text boxes: put the text first (an entry
// already present moves to the front), save; 0 for a blank text.
int32_t AddToUserDictionary(const char* text);
int32_t AddToInputHistory(const char* text);

void ReloadUserDictionary();
void ReloadInputHistory();
int32_t FillDictionaryRows(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth);
int32_t FillHistoryRows(char (*rows)[kCandidateEntryBytes], int32_t wanted, int32_t listWidth);
int32_t DictionaryListHasMore();
int32_t HistoryListHasMore();
void ScrollDictionaryList(int16_t delta);
void ScrollHistoryList(int16_t delta);
// True when the file was replaced; a failed save leaves the old file.
bool SaveUserDictionary();
bool SaveInputHistory();

// The lists' state, for the controls that show it and for tests.
int32_t GetUserDictionaryCount();
int32_t GetInputHistoryCount();
const char* GetUserDictionaryEntry(int32_t index);
const char* GetInputHistoryEntry(int32_t index);
int32_t GetUserDictionaryTop();
int32_t GetInputHistoryTop();
