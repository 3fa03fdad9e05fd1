/*
 * Passes control calls on to one child picked from a table, and keeps no record of which child
 * answered last. The forwarding methods share one path: GetActiveChild runs the optional selector,
 * reads the index from the gram key or the selection byte, and returns that table entry, which
 * then gets the call. Two calls in a row can therefore reach different children when the setting
 * changes between them. Without a record, a table or a table entry the call ends here with a
 * neutral answer, mostly 0, null or no action.
 */
#include "widgets/controls/Switcher.h"

#include "widgets/core/WidgetDescriptor.h"

namespace {

constexpr int32_t kSwitcherNoArea = -1;

} // namespace

TSwitcher::TSwitcher(SwitchRecord* record, TWindow* baseWindow) : descriptor_(record)
{
    // Only the switcher itself gets this owner; the children in the table keep the owners they
    // were built with.
    SetOwner(baseWindow);
}

// Copies the selector's answer into the selection byte. Without a selector the byte stays as other
// code left it, so a record can also be steered by writing the byte directly.
void TSwitcher::UpdateSelection()
{
    if (descriptor_ != nullptr && descriptor_->selector != nullptr && descriptor_->selection != nullptr) {
        *descriptor_->selection = descriptor_->selector();
    }
}

TControl* TSwitcher::GetActiveChild()
{
    if (descriptor_ == nullptr || descriptor_->children == nullptr) {
        return nullptr;
    }
    // The selector has to run before the index is read, or the choice would lag one call behind.
    // It also runs when the gram key decides, so the selection byte is refreshed in that case too.
    UpdateSelection();
    uint32_t index = 0;
    // The key wins over the selection byte. With area -1 and a selection byte of 2 the third child
    // is taken; with neither source the index stays 0 and the first child is taken.
    if (descriptor_->key.area != kSwitcherNoArea) {
        index = GetGramShortValue(descriptor_->key);
    } else if (descriptor_->selection != nullptr) {
        index = *descriptor_->selection;
    }
    // The record holds no child count, so the table needs an entry for each value the setting can
    // take. An entry may be null, since the forwarding methods test for it.
    return descriptor_->children[index];
}


uint32_t TSwitcher::HandleEvent(const UiEvent& event)
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->HandleEvent(event) : 0;
}

bool TSwitcher::RequestClose()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->RequestClose() : false;
}

void TSwitcher::Open(uint32_t argument)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        // The child sees only the low byte of the argument: 0x1234 arrives as 0x34.
        child->Open(argument & 0xFFu);
    }
}

void TSwitcher::Execute()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->Execute();
    }
}

void TSwitcher::OnAlertAnswer(uint16_t answer, uint16_t alertKind)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->OnAlertAnswer(answer, alertKind);
    }
}

void TSwitcher::Cancel()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->Cancel();
    }
}

void TSwitcher::ResetState()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->ResetState();
    }
}

int32_t TSwitcher::IsPressed()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->IsPressed() : 0;
}

void TSwitcher::Close()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->Close();
    }
}

void TSwitcher::Draw()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->Draw();
    }
}

void TSwitcher::Redraw()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->Redraw();
    }
}

void TSwitcher::DrawFocused()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->DrawFocused();
    }
}

void TSwitcher::DrawSelected()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->DrawSelected();
    }
}

void TSwitcher::NotifyKeyEvent(const UiEvent& event)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->NotifyKeyEvent(event);
    }
}

uint16_t TSwitcher::GetEventMask()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetEventMask() : 0;
}

uint8_t TSwitcher::GetControlType()
{
    TControl* const child = GetActiveChild();
    // The type is the child's own, so callers that branch on control types treat the switcher as
    // the control it currently stands for.
    return child != nullptr ? child->GetControlType() : kTypeNoDescriptor;
}

uint32_t TSwitcher::GetFlags()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetFlags() : 0;
}

const char* TSwitcher::GetValueText()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetValueText() : nullptr;
}

intptr_t TSwitcher::GetSelectedItemText()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetSelectedItemText() : 0;
}

int32_t TSwitcher::QueryValue()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->QueryValue() : 0;
}

int32_t TSwitcher::GetScreenRect(WidgetRect* first, WidgetRect* second)
{
    TControl* const child = GetActiveChild();
    // Without a child the answer is 0 and neither rectangle is written, so callers must test the
    // result before using them.
    return child != nullptr ? child->GetScreenRect(first, second) : 0;
}

void TSwitcher::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        // Only the child selected now is moved; the others keep their rectangles.
        child->SetRect(topLeft, bottomRight);
    }
}

void TSwitcher::RefreshValue()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->RefreshValue();
    }
}

void TSwitcher::ApplyValueRecord(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->ApplyValueRecord(word0, word1, word2, word3);
    }
}

int32_t TSwitcher::SetText(const char* text)
{
    TControl* const child = GetActiveChild();
    // A missing child gives -1 here, not 0, which keeps it apart from the 0 a text box returns for
    // a text stored through callbacks.
    return child != nullptr ? child->SetText(text) : -1;
}

TControl* TSwitcher::GetFocusedControl()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetFocusedControl() : nullptr;
}

int32_t TSwitcher::GetCurrentIndex()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetCurrentIndex() : 0;
}

void TSwitcher::SetParent(TView* cluster)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        // The parent reaches only the child selected at this moment. A child selected later has
        // not been given it by this call.
        child->SetParent(cluster);
    }
}

GramFunctionKey* TSwitcher::GetGramRequest()
{
    TControl* const child = GetActiveChild();
    // This is the child's request, not the key in the switcher's own record that picks the child.
    return child != nullptr ? child->GetGramRequest() : nullptr;
}

void TSwitcher::SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex)
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        // Changes the child's key; the switcher's own choice of child is not affected.
        child->SetGramRequest(area, function, firstIndex, secondIndex);
    }
}

int32_t TSwitcher::GetGuideTextId()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetGuideTextId() : 0;
}

int32_t TSwitcher::GetAltGuideTextId()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetAltGuideTextId() : 0;
}

TView* TSwitcher::HitTest(int32_t x, int32_t y, HitResult* result)
{
    TControl* const child = GetActiveChild();
    // The view returned is what the child reports, so later calls on it bypass the switcher.
    return child != nullptr ? child->HitTest(x, y, result) : nullptr;
}

int32_t TSwitcher::IsEnabled()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->IsEnabled() : 0;
}

int32_t TSwitcher::Contains(const TView* view)
{
    TControl* const child = GetActiveChild();
    // The switcher does not compare the view with itself; the child alone decides.
    return child != nullptr ? child->Contains(view) : 0;
}

int32_t TSwitcher::GetStopMark()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->GetStopMark() : 0;
}

void TSwitcher::ShowSelected()
{
    if (TControl* const child = GetActiveChild(); child != nullptr) {
        child->ShowSelected();
    }
}

int32_t TSwitcher::AcceptsRotary()
{
    TControl* const child = GetActiveChild();
    return child != nullptr ? child->AcceptsRotary() : 0;
}
