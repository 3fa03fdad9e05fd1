// The text boxes' drawing. The paint procedures of the toolkit are not part
// of the program yet: the boxes prepare their drawing text and draw nothing.
#include "widgets/EditingTextBox.h"

void TTextBox::PaintFrame(int32_t /*state*/)
{
}

void TTextBox::PaintText(const char* text, int32_t /*state*/)
{
    ForgetSharedText(PrepareDrawingText(text));
}

void TTextBoxKeyboard::PaintText(const char* text, int32_t /*state*/)
{
    ForgetSharedText(PrepareDrawingText(text));
}

void TEditingTextBox::PaintText(const char* /*text*/, int32_t /*state*/)
{
}
