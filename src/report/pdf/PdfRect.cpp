/*
 * Adds the rectangle to the page's path and paints it in the chosen style; an unknown style is
 * outlined.
 */
#include "report/pdf/PdfRect.h"

void CPdfRect::Draw()
{
    HPDF_Page page = Page();
    HPDF_Page_Rectangle(page, rect_.x1, rect_.y1, rect_.x2 - rect_.x1, rect_.y2 - rect_.y1);
    switch (style_) {
    case kStyleFill:
        HPDF_Page_Fill(page);
        break;
    case kStyleFillOutline:
        HPDF_Page_FillStroke(page);
        break;
    default:
        HPDF_Page_Stroke(page);
        break;
    }
}
