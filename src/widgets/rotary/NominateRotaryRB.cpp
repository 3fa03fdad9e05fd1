/*
 * Shows run-time texts in a popped list, one page at a time. A source writes a page of rows into
 * buffers that the lists share, and the row count of the last fetch bounds each later read, so
 * leftovers of an earlier page stay hidden. Opening resets the source and then fetches; stepping
 * past an end scrolls the source, fetches again and shifts the highlight to the neighbouring
 * entry. Rows are converted to UTF-8 only for measuring and drawing. The history variant maps the
 * highlighted row back to its place in the full list, loads that entry into the keyboard and
 * re-adds it.
 */
#include "widgets/rotary/NominateRotaryRB.h"

#include "widgets/core/MenuHost.h"
#include "widgets/input/FullKeyboard.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/rotary/RotaryFaces.h"

#include <algorithm>

namespace {

// The history and dictionary lists' rows are cut to the width of their list
// rectangle, (95, 185)-(694, 285).
constexpr int32_t kHistoryListRowWidth = 694 - 95;
constexpr int32_t kNominateTextMargin = 30;

// One set of rows for both sources below: a fetch by either overwrites what the other wrote, so a
// list's rows hold only until the next fetch through any source that uses these buffers.
char candidateTextBuffers[kCandidateBufferCount][kCandidateEntryBytes];

// The UTF-8 texts of the rows being drawn or measured (menu task only).
struct NominateUtf8Texts {
    std::array<std::array<char, kCandidateEntryBytes>, kCandidateBufferCount> texts{};
    // Points into `texts` of the same object, at the same index; null marks a row that was not
    // converted.
    std::array<const char*, kCandidateBufferCount> pointers{};
};
NominateUtf8Texts& NominateDrawTexts()
{
    static NominateUtf8Texts texts;
    return texts;
}

int32_t FetchHistoryCandidates(const char*, CandidateBuffers buffers, int32_t pageSize)
{
    return FillHistoryRows(buffers, pageSize, kHistoryListRowWidth);
}

int32_t FetchDictionaryCandidates(const char*, CandidateBuffers buffers, int32_t pageSize)
{
    return FillDictionaryRows(buffers, pageSize, kHistoryListRowWidth);
}

int32_t HistoryHasMoreCandidates(const char*)
{
    return HistoryListHasMore();
}

int32_t DictionaryHasMoreCandidates(const char*)
{
    return DictionaryListHasMore();
}

int32_t ScrollHistoryCandidates(int32_t delta)
{
    // The difference of the two tops is the distance really moved, which StepSelection needs to
    // keep its place. From top 10, a delta of -25 that stops at entry 0 returns -10.
    const int32_t before = GetInputHistoryTop();
    ScrollHistoryList(static_cast<int16_t>(delta));
    return GetInputHistoryTop() - before;
}

int32_t ScrollDictionaryCandidates(int32_t delta)
{
    const int32_t before = GetUserDictionaryTop();
    ScrollDictionaryList(static_cast<int16_t>(delta));
    return GetUserDictionaryTop() - before;
}

} // namespace

CandidateBuffers GetCandidateBuffers()
{
    return candidateTextBuffers;
}

// The reading is ignored by these callbacks, since the lists are not searched by text. Constant
// initialization makes the records usable from other static constructors.
constinit CandidateSource InputHistorySource{ReloadInputHistory,
                                             FetchHistoryCandidates,
                                             HistoryHasMoreCandidates,
                                             ScrollHistoryCandidates,
                                             candidateTextBuffers,
                                             kCandidateBufferCount};
constinit CandidateSource UserDictionarySource{ReloadUserDictionary,
                                               FetchDictionaryCandidates,
                                               DictionaryHasMoreCandidates,
                                               ScrollDictionaryCandidates,
                                               candidateTextBuffers,
                                               kCandidateBufferCount};
// The closing 0 is closeAfterChoice: the menu stays open after a choice unless the record is
// changed to 1.
constinit HistoryRecord InputHistoryRecord{GetInputHistoryEntry, GetInputHistoryCount, GetInputHistoryTop,
                                           AddToInputHistory, 0};
constinit HistoryRecord UserDictionaryRecord{GetUserDictionaryEntry, GetUserDictionaryCount, GetUserDictionaryTop,
                                             AddToUserDictionary, 0};

TNominateRotaryRB::TNominateRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                     ListWindow* window, CandidateSource* source, TWindow* owner)
    : TPoppedRotaryRB(descriptor, valueAccess, window, owner), source_(source)
{
}

// Stores the text only; the rows still belong to the previous reading until Open or a page step
// fetches again.
void TNominateRotaryRB::SetReading(const char* text)
{
    CopyWidgetText(reading_.data(), reading_.size(), text);
}

const char* TNominateRotaryRB::GetCandidate(int32_t index) const
{
    // Tested against count_, not the page size, because buffers past the last fetch may still hold
    // older rows.
    if (source_ == nullptr || source_->buffers == nullptr || index < 0 || index >= count_) {
        return nullptr;
    }
    return source_->buffers[index];
}

const char* TNominateRotaryRB::GetChosenText()
{
    return GetCandidate(pendingIndex_);
}

void TNominateRotaryRB::FetchCandidates()
{
    // Cleared first, so a list without a source or fetch callback ends up empty instead of keeping
    // its old count.
    count_ = 0;
    if (source_ == nullptr || source_->fetch == nullptr) {
        return;
    }
    const int32_t page = std::clamp(source_->pageSize, 0, kCandidateBufferCount);
    // Both the request and the answer are limited, since count_ later indexes arrays of 50 rows:
    // with a page of 50, an answer of 60 counts as 50 and -1 as 0.
    count_ = static_cast<int16_t>(std::clamp(source_->fetch(reading_.data(), source_->buffers, page), 0, page));
}

void TNominateRotaryRB::Open(uint32_t argument)
{
    // The reset must precede the fetch, or the first page would come from where the last use had
    // scrolled to.
    if (source_ != nullptr && source_->reset != nullptr) {
        source_->reset();
    }
    TPoppedRotaryRB::Open(argument);
    // Set after the base Open, so that whatever position it chose is replaced by the first row.
    pendingIndex_ = 0;
    topIndex_ = 0;
    FetchCandidates();
}

// Replaces the popped list's Execute with nothing, so no value is written here; the owner reads
// GetChosenText instead.
void TNominateRotaryRB::Execute() {}

void TNominateRotaryRB::Draw()
{
    DrawInState(0);
}

void TNominateRotaryRB::DrawFocused()
{
    DrawInState(3);
}

void TNominateRotaryRB::DrawSelected()
{
    DrawInState(2);
}

int32_t TNominateRotaryRB::GetScreenRect(WidgetRect* first, WidgetRect*)
{
    WidgetRect rect{};
    if (first == nullptr || TView::GetScreenRect(&rect, nullptr) == 0) {
        return 0;
    }
    int32_t width = rect.right - rect.left + 1;
    // GetItemText reuses one buffer, so each row is measured before the next is converted. Edges
    // are inclusive: left 95 and right 194 give width 100, and a text of 120 widens it to 150,
    // moving right to 244.
    for (int32_t index = 0; index < count_; ++index) {
        int32_t textWidth = 0;
        int32_t textHeight = 0;
        MeasureTextSize(GetItemText(index), &textWidth, &textHeight, 0);
        width = std::max(width, textWidth + kNominateTextMargin);
    }
    rect.right = static_cast<int16_t>(rect.left + width - 1);
    rect.bottom = static_cast<int16_t>(rect.top + GetPopupListHeight(GetVisibleRows(), 1));
    *first = rect;
    return 1;
}

int32_t TNominateRotaryRB::SelectIndex(int32_t)
{
    WriteWindowTop();
    return 0;
}

int32_t TNominateRotaryRB::StepSelection(int16_t delta)
{
    if (count_ == 0) {
        return 0;
    }
    // Only the sign of delta picks the item tested against the ends; 0 counts as forward.
    const int32_t target = pendingIndex_ + (delta < 0 ? -1 : 1);
    const int32_t half = source_ != nullptr ? source_->pageSize / 2 : 0;
    int32_t current = pendingIndex_;
    if (target >= 0 && target < count_) {
        TPoppedRotaryRB::StepSelection(delta);
        current = pendingIndex_;
    } else if (target < 0 && source_ != nullptr && source_->scroll != nullptr) {
        const int32_t moved = source_->scroll(-half);
        if (moved < 0) {
            FetchCandidates();
            // moved is negative here. With a move of -25 from row 0, the old first row now sits at
            // 25, so the entry before it is row 24. The top row shifts by the same amount to keep
            // the highlight's place in the window.
            current = current - moved - 1;
            topIndex_ = static_cast<int16_t>(std::max(topIndex_ - moved - 1, 0));
        }
    } else if (target >= count_ && source_ != nullptr && source_->hasMore != nullptr &&
               source_->hasMore(reading_.data()) == 1 && source_->scroll != nullptr) {
        const int32_t moved = source_->scroll(half);
        FetchCandidates();
        // The mirror case: from row 49 with a move of 25, the old last row is now 24 and its
        // successor is row 25. If the source did not move, the limit in SetPendingIndex holds the
        // highlight on the last row.
        current = current - moved + 1;
        topIndex_ = static_cast<int16_t>(std::max(topIndex_ - moved + 1, 0));
    }
    SetPendingIndex(current);
    return 0;
}

void TNominateRotaryRB::SetPendingIndex(int32_t index)
{
    // The lower limit is applied last, so an empty list gives 0 and not -1.
    TPoppedRotaryRB::SetPendingIndex(std::max(std::min(index, count_ - 1), 0));
}

int32_t TNominateRotaryRB::IsItemSelectable(int32_t)
{
    return 1;
}

int32_t TNominateRotaryRB::GetItemCount()
{
    return count_;
}

uint32_t TNominateRotaryRB::GetItemTextId(int32_t)
{
    return 0;
}

const char* TNominateRotaryRB::GetItemText(int32_t index)
{
    const char* const candidate = GetCandidate(index);
    if (candidate == nullptr) {
        return nullptr;
    }
    static std::array<char, kCandidateEntryBytes> text{};
    LocalTextToUtf8ByLanguage(candidate, text.data(), text.size());
    return text.data();
}

const char* const* TNominateRotaryRB::ConvertCandidateTexts(int32_t first, int32_t last)
{
    NominateUtf8Texts& texts = NominateDrawTexts();
    // Pointers are indexed by candidate, not by visible row, and cleared first so that rows of an
    // earlier window do not linger.
    texts.pointers.fill(nullptr);
    for (int32_t index = std::max(first, 0); index < std::min<int32_t>(last, count_); ++index) {
        auto& text = texts.texts[static_cast<size_t>(index)];
        LocalTextToUtf8ByLanguage(GetCandidate(index), text.data(), text.size());
        texts.pointers[static_cast<size_t>(index)] = text.data();
    }
    return texts.pointers.data();
}

void TNominateRotaryRB::DrawInState(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(GetDescriptor()->common);
    paint.parts = GetDescriptor()->partCodes;
    paint.labelId = static_cast<int32_t>(GetLabelText());
    if (count_ == 0) {
        DrawRotaryListFrame(paint, rect, state);
    } else {
        const int32_t visible = GetVisibleRows();
        // A window that would run past the last candidate is drawn from row 0: with 12 candidates
        // and 5 visible rows, top 7 is kept but top 8 gives 0.
        const int32_t top = count_ < topIndex_ + visible ? 0 : topIndex_;
        DrawTextRotaryList(paint, rect, pendingIndex_, top, visible, count_, ConvertCandidateTexts(top, top + visible),
                           state);
    }
    savedTop_ = topIndex_;
}

THistoryRotaryRB::THistoryRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess,
                                   ListWindow* window, CandidateSource* source, HistoryRecord* record,
                                   TWindow* owner)
    : TNominateRotaryRB(descriptor, valueAccess, window, source, owner), record_(record)
{
}

uint32_t THistoryRotaryRB::HandleEvent(const UiEvent& event)
{
    // The base rule runs first, so the choice uses the highlight as that event left it. After
    // CloseTop only the local result is used, no member.
    const uint32_t handled = TPoppedRotaryRB::HandleEvent(event);
    if (handled != 0 && event.phase == 1 && (event.code & kUiEventExec) != 0) {
        SelectEntry();
        if (record_ != nullptr && record_->closeAfterChoice == 1) {
            GetMenuHost().CloseTop();
        }
    }
    return handled;
}

void THistoryRotaryRB::SelectEntry()
{
    if (record_ == nullptr || record_->entryCount == nullptr || record_->entryAt == nullptr || count_ == 0) {
        return;
    }
    const int32_t entries = record_->entryCount();
    if (entries <= 0) {
        return;
    }
    const int32_t position = record_->scrollPosition != nullptr ? record_->scrollPosition() : 0;
    // pendingIndex_ counts within the fetched page, so the scroll position is added: position 25
    // and row 3 give entry 28, or 26 if only 27 entries exist.
    const char* const entry = record_->entryAt(std::clamp(position + pendingIndex_, 0, entries - 1));
    if (entry == nullptr) {
        return;
    }
    std::array<char, kCandidateEntryBytes> chosen{};
    // A private copy, because add reorders the list the entry pointer came from.
    CopyWidgetText(chosen.data(), chosen.size(), entry);
    // Without a keyboard the entry still moves to the front of its list.
    if (TFullKeyboard* const keyboard = SelectFullKeyboard()) {
        keyboard->ClearText();
        keyboard->SetText(chosen.data());
    }
    if (record_->add != nullptr) {
        record_->add(chosen.data());
    }
}
