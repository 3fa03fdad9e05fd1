/*
 * Draws the reading box from reloaded text and keeps its cursor off the start of the buffer while
 * any text remains.
 */
#include "widgets/input/EditingTextBox.h"

TEditingTextBox::TEditingTextBox(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption,
                                 uint16_t painterOption)
    : TTextBoxKeyboardMulti(descriptor, owner, displayOption, painterOption),
      ownCapacity_(descriptor != nullptr ? descriptor->capacity : 0)
{
}

void TEditingTextBox::Draw()
{
    ReloadText();
    PaintText(Buffer() != nullptr ? Buffer() : "", 0);
}

int32_t TEditingTextBox::ClearContent()
{
    const int32_t result = TTextBoxKeyboardMulti::ClearContent();
    editMark_ = 0;
    if (descriptor_ != nullptr) {
        descriptor_->capacity = ownCapacity_;
    }
    return result;
}

void TEditingTextBox::MoveCursor(int16_t delta)
{
    TTextBoxKeyboardMulti::MoveCursor(delta);
    // A move that lands on the buffer's start is followed by one step forward; an empty box has
    // nothing to step over.
    if (Buffer() != nullptr && cursor_ == Buffer() && Length() > 0) {
        TTextBoxKeyboardMulti::MoveCursor(1);
    }
}
