#include "report/pdf/PdfDrawBase.h"

namespace {

constexpr HPDF_UINT16 kPdfDashDotted[] = {3};
constexpr HPDF_UINT16 kPdfDashSparse[] = {3, 7};
constexpr HPDF_UINT16 kPdfDashDotDash[] = {8, 7, 2, 7};

} // namespace

void CPdfDrawBase::ApplyStyle()
{
    HPDF_Page page = Page();
    HPDF_Page_SetRGBStroke(page, strokeColor_.red, strokeColor_.green, strokeColor_.blue);
    HPDF_Page_SetLineWidth(page, lineWidth_);
    HPDF_Page_SetLineCap(page, static_cast<HPDF_LineCap>(lineCap_));
    switch (dashStyle_) {
    case kDashDotted:
        HPDF_Page_SetDash(page, kPdfDashDotted, 1, 1);
        break;
    case kDashSparse:
        HPDF_Page_SetDash(page, kPdfDashSparse, 2, 2);
        break;
    case kDashDotDash:
        HPDF_Page_SetDash(page, kPdfDashDotDash, 4, 0);
        break;
    default:
        HPDF_Page_SetDash(page, nullptr, 0, 0);
        break;
    }
}

void CPdfRectBase::ApplyStyle()
{
    CPdfDrawBase::ApplyStyle();
    HPDF_Page_SetRGBFill(Page(), fillColor_.red, fillColor_.green, fillColor_.blue);
}
