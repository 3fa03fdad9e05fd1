/*
 * Draws a page and moves its children down to share out its free height: DistributeSpace gets that
 * height from GetUsedHeight and passes it to ShiftChildren, so the children must be framed before
 * it runs.
 */
#include "report/layout/Pdf10gPage.h"

CPdf10gPage::CPdf10gPage()
{
    SetMargin(kSideAll, 1.0F);
}

int32_t CPdf10gPage::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    return CPdf10gComposite::Draw(file);
}

void CPdf10gPage::DistributeSpace()
{
    const float free = (frame_.top - frame_.bottom) - GetUsedHeight();
    if (!(free > 0.0F)) {
        return;
    }
    // Two steps of a fifth and the rest: every child moves down by half of
    // the free height in all.
    const float first = free / 5.0F;
    // ShiftByHalf moves a child by half its argument: with 100 points free, the steps of 20 and 80
    // move it 10 and 40 points, 50 in all.
    ShiftChildren(first);
    const float rest = free - first;
    if (rest > 0.0F) {
        ShiftChildren(rest);
    }
}

float CPdf10gPage::GetUsedHeight() const
{
    float used = 0.0F;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        Pdf10gRect frame;
        GetChild(i)->GetFrame(frame);
        used += frame.top - frame.bottom;
    }
    return used;
}

void CPdf10gPage::ShiftEnds(float delta)
{
    const int32_t count = GetChildCount();
    if (count == 0) {
        return;
    }
    GetChild(0)->ShiftByHalf(delta);
    // A single child is both first and last and must move only once.
    if (count >= 2) {
        GetChild(count - 1)->ShiftByHalf(delta);
    }
}

void CPdf10gPage::ShiftChildren(float delta)
{
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        GetChild(i)->ShiftByHalf(delta);
    }
}
