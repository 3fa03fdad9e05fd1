/*
 * Adds a conversion step to the full keyboard. The first character key opens an editing box over
 * the text field; keys then go into that reading until a candidate, or the reading itself, is
 * inserted into the text field. The flag converting_ decides which of the two boxes the typing,
 * cursor and backspace methods work on. ApplyCandidate moves text across and ends the conversion
 * once no reading is left. The cluster, if there is one, is told to open, refresh or close its
 * candidate list as the reading changes.
 */
#include "widgets/input/FullKeyboardJp.h"

#include "widgets/core/WidgetRoutines.h"
#include "widgets/input/EditingTextBox.h"
#include "widgets/input/KeyIcon.h"
#include "widgets/input/KeyboardCallbacks.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/rotary/TouchNominateRotaryRB.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

namespace codes = keyboard_codes;

constexpr uint16_t kVoicedMarkKey = 0x814A;
constexpr uint16_t kSemiVoicedMarkKey = 0x814B;
constexpr uint16_t kFirstCharacterKey = 24;
constexpr int32_t kEditingBoxTextInset = 16;
// More backspaces than any reading holds bytes.
constexpr int32_t kEndConversionSteps = 1024;

int32_t ReadingLength(const TTextBox& box)
{
    return static_cast<int32_t>(std::strlen(box.GetText() != nullptr ? box.GetText() : ""));
}

} // namespace

TFullKeyboardJp::TFullKeyboardJp(DialogDescriptor* descriptor, KeyboardExtras* extras, TEditingTextBox* editingBox,
                                 TTouchNominateRotaryRB* candidates, TWindow* window)
    : TFullKeyboard(descriptor, extras, true, window), editingBox_(editingBox), candidates_(candidates)
{
}

// Codes from 0x8000 up are negative as int16_t and open a conversion, as does 0. The editing keys,
// such as 1 to 5, 7 and 8, do not, so they work on the text field while no reading exists.
bool TFullKeyboardJp::OpensConversion(uint16_t code)
{
    return static_cast<int16_t>(code) <= 0 || code >= kFirstCharacterKey || code == 6 || (code >= 9 && code <= 14) ||
           code == codes::kDictionary || code == codes::kConvert;
}

TTextBoxKeyboard* TFullKeyboardJp::GetInputField()
{
    return converting_ != 0 && editingBox_ != nullptr ? editingBox_ : GetTextField();
}

void TFullKeyboardJp::Open(uint32_t argument)
{
    StopConversion();
    TFullKeyboard::Open(argument);
}

uint32_t TFullKeyboardJp::HandleEvent(const UiEvent& event)
{
    if (converting_ == 0 && editingBox_ != nullptr && event.code == kUiEventExec && event.phase == 1) {
        TKeyIcon* const icon = GetKeyIcon();
        if (icon != nullptr && OpensConversion(static_cast<uint16_t>(icon->QueryValue()))) {
            editingBox_->ClearContent();
            TTextBoxKeyboard* const field = GetTextField();
            // A full text field could not take a converted text, so the key is dropped here and no
            // conversion starts.
            if (field == nullptr || field->IsFull() != 0) {
                return event.code & GetEventMask();
            }
            PlaceEditingBox();
            // Set before the base class handles the same event: GetInputField then returns the
            // editing box, and the key that opened the conversion becomes the first of the
            // reading.
            converting_ = 1;
            SetKoreanKeyboardState(1);
        }
    }
    return TFullKeyboard::HandleEvent(event);
}

void TFullKeyboardJp::DoKey(uint16_t code, TTextBoxKeyboard* field)
{
    auto* const marked = dynamic_cast<TTextBoxKeyboardMulti*>(field);
    switch (code) {
    case codes::kNative: break;
    case codes::kConvert: Resolve(); break;
    case codes::kEnter:
        // The reading goes into the text field first; one it has no room for
        // keeps the keyboard open.
        if (converting_ != 0) {
            TakeReadingOver();
        }
        // TakeReadingOver clears converting_ when the whole reading went across, so this second
        // test tells whether the keyboard may close.
        if (converting_ == 0) {
            Commit();
        }
        break;
    case kVoicedMarkKey:
        if (marked != nullptr) {
            marked->ApplyVoicedMark();
        }
        break;
    case kSemiVoicedMarkKey:
        if (marked != nullptr) {
            marked->ApplySemiVoicedMark();
        }
        break;
    default: TFullKeyboard::DoKey(code, field); break;
    }
}

// The box starts at the text field's cursor. With a left edge of 20, cursor offset 3 and font
// width 12, x is 20 + 16 + 36 = 72; std::min keeps it from passing the field's right edge.
void TFullKeyboardJp::PlaceEditingBox()
{
    TTextBoxKeyboard* const field = GetTextField();
    if (field == nullptr || editingBox_ == nullptr || field->GetDescriptor() == nullptr) {
        return;
    }
    const TextBoxDescriptor& frame = *field->GetDescriptor();
    const int32_t right = PointX(frame.bottomRight);
    const int32_t x = PointX(frame.topLeft) + kEditingBoxTextInset + field->GetCursorOffset() * GetFontWidth(0);
    editingBox_->SetRect(PackPoint(std::min(x, right), PointY(frame.topLeft)), frame.bottomRight);
}

void TFullKeyboardJp::StopConversion()
{
    converting_ = 0;
    SetKoreanKeyboardState(0);
}

// The editing box comes last because it lies over the text field.
void TFullKeyboardJp::DrawControls()
{
    TFullKeyboard::DrawControls();
    if (converting_ != 0 && editingBox_ != nullptr) {
        editingBox_->Draw();
    }
}

void TFullKeyboardJp::CursorLeft()
{
    if (converting_ == 0 || editingBox_ == nullptr) {
        TFullKeyboard::CursorLeft();
        return;
    }
    // ApplyCandidate cuts the reading at the cursor, so a cursor move changes which part is
    // converted and the candidate list must be refreshed.
    editingBox_->MoveCursor(-1);
    if (cluster_ != nullptr) {
        cluster_->RefreshCandidateList();
    }
}

void TFullKeyboardJp::CursorRight()
{
    if (converting_ == 0 || editingBox_ == nullptr) {
        TFullKeyboard::CursorRight();
        return;
    }
    // At the reading's end the cursor stays (a move there would type a blank).
    if (editingBox_->GetCursorOffset() < ReadingLength(*editingBox_)) {
        editingBox_->MoveCursor(1);
    }
    if (cluster_ != nullptr) {
        cluster_->RefreshCandidateList();
    }
}

void TFullKeyboardJp::BackSpace()
{
    if (converting_ == 0 || editingBox_ == nullptr) {
        TFullKeyboard::BackSpace();
        return;
    }
    editingBox_->Backspace();
    const int32_t length = ReadingLength(*editingBox_);
    // Deleting the last of the reading ends the conversion, and the next backspace works on the
    // text field.
    if (length == 0) {
        StopConversion();
        if (cluster_ != nullptr) {
            cluster_->CloseCandidateList();
        }
        return;
    }
    if (editingBox_->GetCursorOffset() == 0) {
        editingBox_->MoveCursor(static_cast<int16_t>(length - 1));
    }
    if (cluster_ != nullptr) {
        cluster_->RefreshCandidateList();
    }
}

// With an empty reading there is nothing to convert. This happens when the convert key itself
// opened the conversion, which is ended again at once.
void TFullKeyboardJp::Resolve()
{
    if (converting_ == 0 || editingBox_ == nullptr) {
        return;
    }
    if (ReadingLength(*editingBox_) == 0) {
        StopConversion();
        return;
    }
    if (cluster_ != nullptr) {
        cluster_->OpenCandidateList();
    }
}

// A text field of unchanged length after inserting a non-empty text means it was refused.
// Otherwise the part before the reading's cursor is cut; what remains stays in conversion, and the
// box moves to the text field's new cursor.
void TFullKeyboardJp::ApplyCandidate(const char* text)
{
    TTextBoxKeyboard* const field = GetTextField();
    if (converting_ == 0 || editingBox_ == nullptr || field == nullptr || text == nullptr) {
        return;
    }
    const int32_t before = ReadingLength(*field);
    field->InsertText(text, field->GetCursorOffset());
    if (text[0] != '\0' && ReadingLength(*field) == before) {
        // The text field had no room for it: the reading stays to be converted.
        return;
    }
    editingBox_->CutBeforeCursor();
    if (ReadingLength(*editingBox_) > 0) {
        PlaceEditingBox();
    } else {
        StopConversion();
    }
}

// The reading is copied first because the box is rewritten and then cut while the text is still in
// use. SetTextValue comes before ApplyCandidate, whose cut depends on the cursor it leaves.
void TFullKeyboardJp::TakeReadingOver()
{
    if (editingBox_ == nullptr) {
        return;
    }
    std::array<char, kTextBoxBufferBytes> reading{};
    std::strncpy(reading.data(), editingBox_->GetText(), reading.size() - 1);
    editingBox_->SetTextValue(reading.data());
    ApplyCandidate(reading.data());
}

// While converting, this only takes the reading over and returns 0 without closing; a further
// Finish is needed to hand the text to the target.
int32_t TFullKeyboardJp::Finish()
{
    if (converting_ != 0) {
        TakeReadingOver();
        return 0;
    }
    return FinishEdit();
}

// Discards the reading through BackSpace, which also closes the candidate list when the reading
// runs out. The step limit guarantees an end, and the conversion is stopped even if some reading
// is left.
void TFullKeyboardJp::EndConversion()
{
    for (int32_t step = 0; converting_ != 0 && step < kEndConversionSteps; ++step) {
        BackSpace();
    }
    if (converting_ != 0) {
        StopConversion();
    }
}

int32_t TFullKeyboardJp::IsConverting()
{
    return converting_;
}
