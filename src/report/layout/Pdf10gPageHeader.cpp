#include "report/layout/Pdf10gPageHeader.h"

CPdf10gPageHeader::CPdf10gPageHeader()
{
    SetNewHeaderStyle();
}

void CPdf10gPageHeader::SetNewHeaderStyle()
{
    height_ = kDefaultHeight;
    SetBorder(kSideBottom, false);
    SetLineWidth(1.0F);
    SetMargin(kSideAll, 2.0F);
}

void CPdf10gPageHeader::Reset()
{
    CPdf10gComposite::Reset();
    SetNewHeaderStyle();
}

void CPdf10gPageHeader::SetFrame(float left, float /*bottom*/, float right, float top)
{
    CPdf10gComposite::SetFrame(left, top - height_, right, top);
}

int32_t CPdf10gPageHeader::ReserveSpace(float left, float /*bottom*/, float right, float /*top*/)
{
    // The child is nearer the right end when less free width lies right of it.
    if (cursor_.right - right < left - cursor_.left) {
        cursor_.right = left;
    } else {
        cursor_.left = right;
    }
    return 0;
}
