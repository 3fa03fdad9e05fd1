#include "widgets/FullKeyboards.h"

#include "widgets/HangulCodeIndex.h"

TView* SelectFullKeyboard()
{
    return nullptr;
}

void AttachTextBoxToKeyboards(TTextBox* /*textBox*/)
{
}

uint16_t HangulToKsCode(uint16_t unicode)
{
    return FindHangulKsCode(unicode);
}
