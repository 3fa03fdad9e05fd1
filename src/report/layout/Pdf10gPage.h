#pragma once
// The composite of one report page. Its body can be moved down to centre it
// between header and footer, which ignore the shift.

#include "report/layout/Pdf10gComposite.h"

class CPdf10gPage : public CPdf10gComposite {
public:
    // A new page has margins of 1 point; Reset sets them to 0.
    CPdf10gPage();

    int32_t Draw(CPdfFile* file) override;

    // Moves the page's children down by half the height the frame has left
    // over; a full (or overfull) page stays as it is.
    virtual void DistributeSpace();
    // The sum of every child's frame height, visible or not.
    virtual float GetUsedHeight() const;
    // ShiftByHalf on the first child and, when there are two or more, the last.
    virtual void ShiftEnds(float delta);
    virtual void ShiftChildren(float delta);
};
