/*
 * Joins a text box, the keyboard shown for it and the candidate list of the Japanese keyboard into
 * one view. While the list is open it is kept off the view stack: the cluster draws it, hit-tests
 * it and passes events on, and stacks it just long enough to let it handle a choice. The state is
 * listOpen_ together with candidates_, and that pointer stays set after the list closes, so the
 * flag decides. Closing goes in stages, first the list, then a running conversion, then the
 * cluster itself.
 */
#include "widgets/input/KeyboardCluster.h"

#include "widgets/core/MenuHost.h"
#include "widgets/input/EditingTextBox.h"
#include "widgets/input/FullKeyboardJp.h"
#include "widgets/rotary/TouchNominateRotaryRB.h"

#include <array>

namespace {

// More views than the text box and its keyboard put on the stack.
constexpr int32_t kKeyboardClusterUnstackLimit = 8;

// Walks from the active view down the chain of next views.
bool KeyboardClusterStacks(IMenuHost& manager, const TView* view)
{
    for (TView* stacked = manager.GetActiveView(); stacked != nullptr; stacked = stacked->GetNext()) {
        if (stacked == view) {
            return true;
        }
    }
    return false;
}

} // namespace

TKeyboardCluster::TKeyboardCluster(ClusterDescriptor* descriptor, const SubViewSwitch* subViews, TTextBox* textBox,
                                   int32_t kind)
    : TCluster2(descriptor, subViews), textBox_(textBox), kind_(kind)
{
}

TFullKeyboard* TKeyboardCluster::GetKeyboard()
{
    // Null when the selected sub-view is not a full keyboard. Callers fetch it anew each time,
    // since a keyboard switch changes the selection.
    return dynamic_cast<TFullKeyboard*>(GetSelectedSubView());
}

void TKeyboardCluster::Open(uint32_t argument)
{
    SetFullKeyboardCluster(this);
    TCluster2::Open(argument);
    IMenuHost& manager = GetMenuHost();
    if (textBox_ != nullptr) {
        textBox_->Open(argument);
        // Opening the text box can stack it, so views are closed from the top until it is gone
        // from the stack. The limit ends the loop even if it never disappears.
        for (int32_t closed = 0; closed < kKeyboardClusterUnstackLimit && KeyboardClusterStacks(manager, textBox_);
             ++closed) {
            manager.CloseTop();
        }
    }
    listOpen_ = 0;
    // Makes the first matching key press repaint everything; see GetRedrawMode.
    firstEvent_ = 1;
}

uint32_t TKeyboardCluster::HandleEvent(const UiEvent& event)
{
    const uint32_t accepted = event.code & GetEventMask();
    TFullKeyboard* const keyboard = GetKeyboard();
    if (keyboard == nullptr) {
        return accepted;
    }
    // With the list open, the choice and movement events go to it; the rest fall through to the
    // keyboard handling below.
    if (listOpen_ != 0 && candidates_ != nullptr) {
        if (event.code == kUiEventExec) {
            return ForwardToCandidateList(event);
        }
        if (event.code == kKeyboardEventExternal && event.phase == 1 && event.value == keyboard_codes::kEnter) {
            // Enter on an external keyboard is turned into an exec event, so both ways of choosing
            // take the same path.
            return ForwardToCandidateList(UiEvent{1, kUiEventExec, 0});
        }
        if (event.code == kUiEventRotary || event.code == kKeyboardEventUpDown ||
            event.code == kKeyboardEventLeftRight) {
            return candidates_->HandleEvent(event);
        }
    }
    if (event.code == kKeyboardEventTenKey && event.value >= kKeyboardFirstFinishKey &&
        event.value <= kKeyboardLastFinishKey) {
        // A finish key during a conversion is consumed without finishing, so the unfinished
        // reading is not cut off.
        if (keyboard->IsConverting() == 0) {
            keyboard->Finish();
        }
        return accepted;
    }
    const bool enterIsCurrent = keyboard->QueryValue() == keyboard_codes::kEnter;
    // Swallowed here, so an external Enter during a conversion does not reach the base class as a
    // key press.
    if (event.code == kKeyboardEventExternal && keyboard->IsConverting() != 0 && enterIsCurrent &&
        event.value == keyboard_codes::kEnter) {
        return accepted;
    }
    if (event.code == kUiEventExec && event.phase == 1 && enterIsCurrent) {
        keyboard->Finish();
        return accepted;
    }
    return TCluster2::HandleEvent(event);
}

// Phase 0 goes straight to the list. In the other phases the list is stacked first, because the
// only sign of a choice is that it is no longer the active view afterwards.
uint32_t TKeyboardCluster::ForwardToCandidateList(const UiEvent& event)
{
    if (candidates_ == nullptr) {
        return 0;
    }
    if (event.phase == 0) {
        return candidates_->HandleEvent(event);
    }
    IMenuHost& manager = GetMenuHost();
    manager.OpenView(candidates_);
    const uint32_t result = candidates_->HandleEvent(event);
    // Still active means nothing was chosen, so the list is taken off the stack again and stays
    // open on the screen.
    if (manager.GetActiveView() == candidates_) {
        manager.CloseTop();
        return result;
    }
    // The list closed itself: a candidate was chosen.
    std::array<char, kCandidateEntryBytes> chosen{};
    if (const char* const text = candidates_->GetChosenText(); text != nullptr) {
        CopyWidgetText(chosen.data(), chosen.size(), text);
    }
    auto* const keyboard = dynamic_cast<TFullKeyboardJp*>(GetKeyboard());
    if (keyboard != nullptr) {
        keyboard->ApplyCandidate(chosen.data());
    }
    // A candidate may cover just part of the reading. While some of it is left, the list is opened
    // again for the remainder.
    if (keyboard != nullptr && keyboard->IsConverting() != 0) {
        OpenCandidateList();
    } else {
        listOpen_ = 0;
    }
    return result;
}

void TKeyboardCluster::CloseCandidateList()
{
    if (listOpen_ == 0 || candidates_ == nullptr) {
        return;
    }
    IMenuHost& manager = GetMenuHost();
    candidates_->Close();
    manager.InvalidateView(candidates_);
    manager.OpenView(this);
    listOpen_ = 0;
}

// Undoes one stage per call, so leaving from an open list during a conversion takes several calls.
void TKeyboardCluster::Close()
{
    if (listOpen_ != 0) {
        CloseCandidateList();
        return;
    }
    TFullKeyboard* const keyboard = GetKeyboard();
    if (keyboard == nullptr || keyboard->IsConverting() == 0) {
        TView* const active = GetMenuHost().GetActiveView();
        // The base class is closed only when the active view contains this cluster; otherwise the
        // call has no effect.
        if (active != nullptr && active->Contains(this) != 0) {
            TCluster2::Close();
        }
        return;
    }
    if (auto* const converting = dynamic_cast<TFullKeyboardJp*>(keyboard); converting != nullptr) {
        converting->TakeReadingOver();
    } else {
        // The Hangul keyboard commits the syllable being composed.
        keyboard->Resolve();
    }
}

void TKeyboardCluster::DrawCandidateList(void (TView::*draw)())
{
    // Called after the cluster has drawn itself, so the list lies on top of the keys.
    if (listOpen_ != 0 && candidates_ != nullptr) {
        (candidates_->*draw)();
    }
}

void TKeyboardCluster::Draw()
{
    TCluster2::Draw();
    DrawCandidateList(&TView::Draw);
}

void TKeyboardCluster::DrawFocused()
{
    TCluster2::DrawFocused();
    DrawCandidateList(&TView::DrawFocused);
}

TView* TKeyboardCluster::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (listOpen_ != 0 && candidates_ != nullptr) {
        // Returns the cluster and not the list, so events keep coming through HandleEvent above. A
        // touch beside the list hits nothing, which keeps the covered keys out of reach.
        return candidates_->HitTest(x, y, result) != nullptr ? this : nullptr;
    }
    return TCluster2::HitTest(x, y, result);
}

int32_t TKeyboardCluster::GetRedrawMode(uint8_t phase, uint16_t key)
{
    // The first such press after Open repaints everything and clears the flag; later ones repaint
    // only what was invalidated. Keys 2 to 6 leave the flag alone.
    if (phase == 1 && (key == 8 || (key >= 10 && key <= 17))) {
        if (firstEvent_ != 0) {
            firstEvent_ = 0;
            return kRedrawAll;
        }
        return kRedrawInvalidated;
    }
    if (phase == 1 && key >= 2 && key <= 6) {
        return kRedrawInvalidated;
    }
    return TCluster2::GetRedrawMode(phase, key);
}

void TKeyboardCluster::RefreshValue()
{
    if (TFullKeyboard* const keyboard = GetKeyboard(); keyboard != nullptr) {
        keyboard->RefreshValue();
    }
}

// Copies the settings into the text box's descriptor, and changes nothing if either side is
// absent. GetAction copies the same six fields back, so a new field belongs in both.
void TKeyboardCluster::SetAction(const TextBoxContent* content)
{
    TextBoxDescriptor* const descriptor = textBox_ != nullptr ? textBox_->GetDescriptor() : nullptr;
    if (content == nullptr || descriptor == nullptr) {
        return;
    }
    descriptor->capacity = content->capacity;
    descriptor->key = content->key;
    descriptor->filter = content->filter;
    descriptor->password = content->password;
    descriptor->keyCallbacks = content->keyCallbacks;
    descriptor->charFilter = content->charFilter;
}

void TKeyboardCluster::GetAction(TextBoxContent* content)
{
    const TextBoxDescriptor* const descriptor = textBox_ != nullptr ? textBox_->GetDescriptor() : nullptr;
    if (content == nullptr || descriptor == nullptr) {
        // The caller's content is left untouched here, so it should hold usable values beforehand.
        return;
    }
    content->capacity = descriptor->capacity;
    content->key = descriptor->key;
    content->filter = descriptor->filter;
    content->password = descriptor->password;
    content->keyCallbacks = descriptor->keyCallbacks;
    content->charFilter = descriptor->charFilter;
}

// Also used to refresh an open list: it reads the text before the cursor again and opens the list
// with it. The reading is set before opening, so the list starts with the current text.
void TKeyboardCluster::OpenCandidateList()
{
    auto* const keyboard = dynamic_cast<TFullKeyboardJp*>(GetKeyboard());
    if (keyboard == nullptr || keyboard->IsConverting() == 0 || keyboard->GetCandidateList() == nullptr ||
        keyboard->GetEditingBox() == nullptr) {
        return;
    }
    // The part of the reading before the editing cursor is converted.
    std::array<char, kCandidateEntryBytes> reading{};
    keyboard->GetEditingBox()->CopyBeforeCursor(reading.data(), reading.size());
    candidates_ = keyboard->GetCandidateList();
    candidates_->SetReading(reading.data());
    IMenuHost& manager = GetMenuHost();
    candidates_->Open(0);
    // Taken off the stack at once, so the cluster keeps receiving the events and decides which of
    // them the list gets.
    if (manager.GetActiveView() == candidates_) {
        manager.CloseTop();
    }
    listOpen_ = 1;
}

void TKeyboardCluster::RefreshCandidateList()
{
    if (listOpen_ != 0) {
        OpenCandidateList();
    }
}

// Skips the stages of Close: the list flag is dropped and a running conversion is neither resolved
// nor handed over.
void TKeyboardCluster::CloseCluster()
{
    GetMenuHost().OpenView(this);
    listOpen_ = 0;
    TCluster2::Close();
}
