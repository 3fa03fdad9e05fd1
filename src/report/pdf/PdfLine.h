#pragma once
// A straight stroked line from the start point to the end point.

#include "report/pdf/PdfDrawBase.h"

class CPdfLine : public CPdfXYBase {
public:
    explicit CPdfLine(CPdfFile* file) : CPdfXYBase(file) {}

    void Draw() override;
    virtual void SetEnd(float x, float y)
    {
        endX_ = x;
        endY_ = y;
    }

private:
    float endX_ = 0.0F;
    float endY_ = 0.0F;
};
