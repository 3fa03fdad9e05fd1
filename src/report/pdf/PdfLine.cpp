/*
 * Strokes one straight segment as a path of its own.
 */
#include "report/pdf/PdfLine.h"

void CPdfLine::Draw()
{
    HPDF_Page page = Page();
    HPDF_Page_MoveTo(page, startX_, startY_);
    HPDF_Page_LineTo(page, endX_, endY_);
    HPDF_Page_Stroke(page);
}
