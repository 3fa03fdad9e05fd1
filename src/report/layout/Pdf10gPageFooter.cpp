/*
 * Frames a band of fixed height and puts a page number into it: LayoutFooter makes the text from
 * the font code and layout cursor of that moment, and SetPageNumber finds it by kPageNumberKey, so
 * the frame and font code come first, then LayoutFooter, then SetPageNumber.
 */
#include "report/layout/Pdf10gPageFooter.h"

#include "report/layout/Pdf10gText.h"

#include <cstdio>
#include <new>

CPdf10gPageFooter::CPdf10gPageFooter()
{
    SetFooterStyle();
}

void CPdf10gPageFooter::SetFooterStyle()
{
    height_ = kDefaultHeight;
    SetBorder(kSideTop, true);
    SetLineWidth(1.0F);
}

void CPdf10gPageFooter::Reset()
{
    SetFooterStyle();
}

void CPdf10gPageFooter::SetFrame(float left, float bottom, float right, float /*top*/)
{
    CPdf10gComposite::SetFrame(left, bottom, right, bottom + height_);
}

void CPdf10gPageFooter::LayoutFooter()
{
    std::unique_ptr<CPdf10gText> number(new (std::nothrow) CPdf10gText());
    if (number == nullptr) {
        return;
    }
    number->SetFontCode(fontCode_);
    number->SetFontSizeCode(3);
    number->SetTextColor(kColorBlack);
    number->SetBackColor(kColorWhite);
    number->SetAlign(CPdf10gText::kAlignCentre, CPdf10gText::kAlignCentre);
    const float height = number->GetPreferredHeight();
    // This is the text's top edge: for a cursor from 0 to 20 and a height of 12 it is 20 - (10 -
    // 6) = 16, so the text stands from 4 to 16.
    const float middle = cursor_.top - ((cursor_.top - cursor_.bottom) / 2.0F - height / 2.0F);
    number->SetFrame(cursor_.right - kPageNumberWidth, middle - height, cursor_.right, middle);
    AddOwnedChild(std::move(number), kPageNumberKey);
}

void CPdf10gPageFooter::SetPageNumber(int32_t page, int32_t count)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", page, count);
    SetChildText(kPageNumberKey, text, sizeof text);
}
