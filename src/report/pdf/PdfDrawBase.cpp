#include "report/pdf/PdfDrawBase.h"

#include <algorithm>

namespace {

constexpr HPDF_UINT16 kPdfDashDotted[] = {3};
constexpr HPDF_UINT16 kPdfDashSparse[] = {3, 7};
constexpr HPDF_UINT16 kPdfDashDotDash[] = {8, 7, 2, 7};

bool PageHasRgb(const HPDF_RGBColor& page, const PdfColor& wanted)
{
    return page.r == wanted.red && page.g == wanted.green && page.b == wanted.blue;
}

} // namespace

// The page keeps its graphics state: a value it already holds is not written
// again (the library clears a buffer for every operator it writes, and a
// report's cells set the same style thousands of times).
void CPdfDrawBase::ApplyStyle()
{
    HPDF_Page page = Page();
    if (!PageHasRgb(HPDF_Page_GetRGBStroke(page), strokeColor_)) {
        HPDF_Page_SetRGBStroke(page, strokeColor_.red, strokeColor_.green, strokeColor_.blue);
    }
    if (HPDF_Page_GetLineWidth(page) != lineWidth_) {
        HPDF_Page_SetLineWidth(page, lineWidth_);
    }
    if (HPDF_Page_GetLineCap(page) != static_cast<HPDF_LineCap>(lineCap_)) {
        HPDF_Page_SetLineCap(page, static_cast<HPDF_LineCap>(lineCap_));
    }
    const HPDF_UINT16* pattern = nullptr;
    HPDF_UINT count = 0;
    HPDF_UINT phase = 0;
    switch (dashStyle_) {
    case kDashDotted:
        pattern = kPdfDashDotted;
        count = 1;
        phase = 1;
        break;
    case kDashSparse:
        pattern = kPdfDashSparse;
        count = 2;
        phase = 2;
        break;
    case kDashDotDash:
        pattern = kPdfDashDotDash;
        count = 4;
        break;
    default:
        break;
    }
    const HPDF_DashMode current = HPDF_Page_GetDash(page);
    if (current.num_ptn != count || current.phase != phase || !std::equal(pattern, pattern + count, current.ptn)) {
        HPDF_Page_SetDash(page, pattern, count, phase);
    }
}

void CPdfRectBase::ApplyStyle()
{
    CPdfDrawBase::ApplyStyle();
    if (!PageHasRgb(HPDF_Page_GetRGBFill(Page()), fillColor_)) {
        HPDF_Page_SetRGBFill(Page(), fillColor_.red, fillColor_.green, fillColor_.blue);
    }
}
