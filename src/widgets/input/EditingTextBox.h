#pragma once
// The Japanese keyboard's editing box: it edits inside the text with a cursor
// that never stands before the first character, and holds the reading that
// the conversion works on.

#include "widgets/input/TextBoxKeyboard.h"

class TEditingTextBox : public TTextBoxKeyboardMulti {
public:
    TEditingTextBox(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption, uint16_t painterOption);

    void Draw() override;
    // Empty; the capacity that CopyFrom changed is restored.
    int32_t ClearContent() override;
    void PaintText(const char* text, int32_t state) override;
    void MoveCursor(int16_t delta) override;

    uint32_t GetEditMark() const { return editMark_; }
    void SetEditMark(uint32_t mark) { editMark_ = mark; }

private:
    uint32_t editMark_ = 0;
    uint32_t ownCapacity_;
};
