#pragma once
// Popped lists whose items exist only at run time: the conversion candidates
// of the kana and pinyin keyboards, the input history and the user
// dictionary. A candidate source fills a shared array of text buffers one
// page at a time and scrolls through a longer sequence; the list pages on by
// half a page when the highlight steps past either end of what it holds. A
// candidate list never commits through a gram: its owner takes the chosen
// text. THistoryRotaryRB loads the chosen entry into the keyboard and moves it
// to the front of its list. Menu task only; drawing under the caller's
// widget-drawing lock.

#include "widgets/input/CandidateLists.h"
#include "widgets/rotary/PoppedRotaryRB.h"

#include <array>
#include <cstdint>

// The buffers every candidate list fills (local text of the display language).
inline constexpr int32_t kCandidateBufferCount = 50;
using CandidateBuffers = char (*)[kCandidateEntryBytes];
CandidateBuffers GetCandidateBuffers();

// The record a candidate list reads its items through.
struct CandidateSource {
    void (*reset)();                                                   // starts a new sequence
    int32_t (*fetch)(const char* reading, CandidateBuffers buffers, int32_t pageSize); // entries written
    int32_t (*hasMore)(const char* reading);                          // non-zero: entries after the last one
    int32_t (*scroll)(int32_t delta);                                 // how far it moved, never before entry 0
    CandidateBuffers buffers;
    int32_t pageSize;
};

// What a history list does with the chosen entry. The entries are the
// landed lists' own (reached through their accessors, newest first).
struct HistoryRecord {
    const char* (*entryAt)(int32_t index);
    int32_t (*entryCount)();
    int32_t (*scrollPosition)();
    int32_t (*add)(const char* text); // puts the text first and saves the file
    uint32_t closeAfterChoice;        // 1: the menu's top view closes after a choice
};

// The input history and user dictionary over the lists of CandidateLists.
extern CandidateSource InputHistorySource;
extern CandidateSource UserDictionarySource;
extern HistoryRecord InputHistoryRecord;
extern HistoryRecord UserDictionaryRecord;

class TNominateRotaryRB : public TPoppedRotaryRB {
public:
    TNominateRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, ListWindow* window,
                      CandidateSource* source, TWindow* owner);

    // The text candidates are fetched for (the keyboard's editing text).
    void SetReading(const char* text);
    const char* GetReading() const { return reading_.data(); }
    // The buffer of the current item (local text); null without candidates.
    virtual const char* GetChosenText();

    // The source's reset, the popped list's Open, current and top 0, a fetch.
    void Open(uint32_t argument) override;
    void Execute() override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    // The list rectangle widened to the widest candidate plus 30 and as high
    // as the visible rows; 0 without an output rectangle.
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    // Records the top row in the list window's byte; sends nothing.
    int32_t SelectIndex(int32_t index) override;
    // One item in the step's direction; past either end the source pages on
    // by half a page.
    int32_t StepSelection(int16_t delta) override;
    void DrawInState(int32_t state) override;
    // Limited to the last candidate.
    void SetPendingIndex(int32_t index) override;
    int32_t IsItemSelectable(int32_t index) override;
    int32_t GetItemCount() override;
    uint32_t GetItemTextId(int32_t index) override;
    // Candidate i in UTF-8 (valid until the next call); null outside.
    const char* GetItemText(int32_t index) override;

    CandidateSource* GetSource() const { return source_; }

protected:
    // The candidate's buffer (local text); null outside the fetched ones.
    const char* GetCandidate(int32_t index) const;
    void FetchCandidates();
    // Candidates first .. last - 1 in UTF-8, indexed by candidate (null
    // outside the range); valid until the next call.
    const char* const* ConvertCandidateTexts(int32_t first, int32_t last);

    std::array<char, kCandidateEntryBytes> reading_{};
    int16_t count_ = 0;
    CandidateSource* source_;
};

class THistoryRotaryRB : public TNominateRotaryRB {
public:
    THistoryRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, ListWindow* window,
                     CandidateSource* source, HistoryRecord* record, TWindow* owner);

    // The popped list's rule; an EXEC release then takes the entry.
    uint32_t HandleEvent(const UiEvent& event) override;
    // The entry at the source's position plus the current item (within the
    // entries held) goes into the keyboard and to the front of the list.
    virtual void SelectEntry();

    HistoryRecord* GetRecord() const { return record_; }

private:
    HistoryRecord* record_;
};
