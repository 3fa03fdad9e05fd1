/*
 * Turns key events into button actions and faces. HandleEvent and Execute both end in the virtual
 * RunAction, which is empty in TButton and which TActionButton fills with a callback or a preset
 * request. The descriptor is shared, writable state: SetAction, SetRect and GetGramPreset change
 * it in place, and later draws and actions read the new content.
 */
#include "widgets/controls/Button.h"

#include "widgets/controls/PlaceholderControls.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetPaint.h"

namespace {

constexpr uint16_t kButtonSoftKeyBits = 0xFF;

} // namespace

// The descriptor is read during construction and must not be null. The style is looked up once, so
// a later change of the type code does not change style_.
TButton::TButton(ButtonDescriptor* descriptor, TWindow* owner)
    : descriptor_(descriptor), style_(GetWidgetStyle(descriptor->common.typeCode))
{
    SetOwner(owner);
}

uint32_t TButton::HandleEvent(const UiEvent& event)
{
    const uint32_t met = GetEventMask() & event.code;
    if (met == 0) {
        return 0;
    }
    if (IsEnabled() == 0) {
        return met;
    }
    // Other events of the mask are reported as handled but neither run the action nor touch the
    // pressed flag.
    if ((event.code & (kButtonSoftKeyBits | kUiEventExec)) == 0) {
        return met;
    }
    // Phase 1 is the release; every other phase counts as a press. The flag is cleared only after
    // the action, so IsPressed still answers 1 while the action of a normal press and release
    // runs.
    if (event.phase == 1) {
        RunAction();
        pressed_ = 0;
    } else {
        pressed_ = 1;
    }
    return met;
}

int32_t TButton::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    // Fitting and shifting work on a local copy. The descriptor keeps its corners, so repeated
    // calls do not add up the shift, and a changed stack depth takes effect at the next call.
    WidgetRect rect = RectFromCorners(descriptor_->common.topLeft, descriptor_->common.bottomRight);
    FitRectToPart(&rect, descriptor_->parts, descriptor_->common.flags);
    ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TButton::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
    pressed_ = 0;
}

void TButton::Execute()
{
    RunAction();
    pressed_ = 0;
}

void TButton::ResetState()
{
    pressed_ = 0;
}

int32_t TButton::IsPressed()
{
    return pressed_ == 1 ? 1 : 0;
}

void TButton::Close()
{
    TView::Close();
}

void TButton::Draw()
{
    if (PointX(descriptor_->common.topLeft) == 0 && PointX(descriptor_->common.bottomRight) == 0) {
        return;
    }
    // A pressed button shows face 1 even if it has been disabled meanwhile; the enable test
    // matters only when it is not pressed.
    if (pressed_ != 0) {
        DrawFace(1);
    } else {
        DrawFace(IsEnabled() != 0 ? 0 : 4);
    }
}

void TButton::DrawFocused()
{
    DrawFace(pressed_ != 0 ? 1 : 3);
}

void TButton::DrawSelected()
{
    DrawFace(2);
    // Painting the selected face also ends the press, so a following Draw shows face 0 or 4 even
    // if no release has arrived.
    pressed_ = 0;
}

// The pressed-widget record the key event would fill is read by nothing.
void TButton::NotifyKeyEvent(const UiEvent&) {}

uint16_t TButton::GetEventMask()
{
    return static_cast<uint16_t>(descriptor_->common.eventMask);
}

uint8_t TButton::GetControlType()
{
    return static_cast<uint8_t>(descriptor_->common.typeCode & 0xFFu);
}

uint32_t TButton::GetFlags()
{
    return descriptor_->common.flags;
}

void TButton::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    descriptor_->common.topLeft = topLeft;
    descriptor_->common.bottomRight = bottomRight;
}

int32_t TButton::GetGuideTextId()
{
    return static_cast<int32_t>(descriptor_->guideTextId);
}

int32_t TButton::GetAltGuideTextId()
{
    return static_cast<int32_t>(descriptor_->altGuideTextId);
}

int32_t TButton::IsEnabled()
{
    return IsControlEnabled(descriptor_->enableKey, descriptor_->enableCallback, descriptor_->common.eventMask);
}

void TButton::SetAction(const ButtonActionRecord* record)
{
    if (record == nullptr) {
        return;
    }
    descriptor_->common.labelId = record->labelId;
    // An area of -1 means that the record has no preset. Preset and action exclude each other in
    // the descriptor, so installing one clears the other; if the record holds both, the action
    // wins because it is handled second. If it holds neither, the old ones stay while label,
    // callbacks and face still change.
    if (record->preset.area != -1) {
        descriptor_->preset = record->preset;
        descriptor_->action = nullptr;
    }
    if (record->action != nullptr) {
        descriptor_->action = record->action;
        descriptor_->preset = {-1, -1, 0, 0, 0};
    }
    descriptor_->callbacks = record->callbacks;
    // Both face bits are cleared first so that exactly one is set afterwards: flags 0x14 with the
    // standard face become 0x10 and then 0x18. Any kind other than standard selects the part face.
    descriptor_->common.flags &= ~kButtonFaceBits;
    descriptor_->common.flags |= record->faceKind == kButtonFaceStandard ? kButtonStandardFace : kButtonPartFace;
}

void TButton::GetAction(ButtonActionRecord* record)
{
    if (record == nullptr) {
        return;
    }
    *record = ButtonActionRecord{};
    // This is the stored label, not the one GetLabelId derives through the callbacks, so handing
    // the record back to SetAction restores the same label.
    record->labelId = descriptor_->common.labelId;
    record->preset = descriptor_->preset;
    record->action = descriptor_->action;
    record->callbacks = descriptor_->callbacks;
    record->faceKind = (descriptor_->common.flags & kButtonStandardFace) != 0 ? kButtonFaceStandard : kButtonFacePart;
}

int32_t TButton::RunAction()
{
    return 0;
}

uint32_t TButton::GetLabelId()
{
    return GetCallbackLabelId(descriptor_->callbacks, descriptor_->common.labelId);
}

void TButton::DrawFace(int32_t state)
{
    WidgetRect rect{};
    if (GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    PaintDescriptor paint = MakePaintDescriptor(descriptor_->common);
    // MakePaintDescriptor receives only the common words, so the face parts have to be added
    // separately.
    paint.parts = descriptor_->parts;
    DrawButtonFace(paint, rect, static_cast<int32_t>(GetLabelId()), state);
}

TActionButton::TActionButton(ButtonDescriptor* descriptor, uint8_t closeAfterAction, TWindow* owner)
    : TButton(descriptor, owner), closeAfterAction_(closeAfterAction)
{
}

uint32_t TActionButton::HandleEvent(const UiEvent& event)
{
    const uint32_t handled = TButton::HandleEvent(event);
    if (handled != 0 && closeAfterAction_ == 1 && event.phase == 1) {
        CloseActiveView();
    }
    return handled;
}

void TActionButton::Execute()
{
    TButton::Execute();
    if (closeAfterAction_ == 1) {
        CloseActiveView();
    }
}

void TActionButton::OnAlertAnswer(uint16_t answer, uint16_t value)
{
    // Only the answer 0 acts, but the base class is told of every answer, after the action has
    // run.
    if (answer == 0) {
        RunAction();
    }
    TButton::OnAlertAnswer(answer, value);
}

int32_t TActionButton::RunAction()
{
    ButtonDescriptor* const descriptor = GetDescriptor();
    // A callback takes precedence over the preset, and its run is reported as 0; the preset
    // request is sent only without one.
    if (descriptor->action != nullptr) {
        descriptor->action(descriptor);
        return 0;
    }
    return SetGramShortPreset(*GetGramPreset());
}

const ActionRecord* TActionButton::GetGramPreset()
{
    ButtonDescriptor* const descriptor = GetDescriptor();
    // The indexes are fetched again before each request and overwrite those in the descriptor. The
    // returned pointer refers to the descriptor itself, so its content changes with the next call
    // or a SetAction.
    descriptor->preset.firstIndex = GetCallbackFirstIndex(descriptor->callbacks);
    descriptor->preset.secondIndex = GetCallbackSecondIndex(descriptor->callbacks);
    return &descriptor->preset;
}

void TActionButton::CloseActiveView()
{
    // The lookup happens after the action, so this closes whichever view is active by then, which
    // need not be the one the button belongs to.
    if (TView* const active = GetMenuHost().GetActiveView()) {
        active->Close();
    }
}
