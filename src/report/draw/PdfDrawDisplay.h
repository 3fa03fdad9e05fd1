#pragma once
// One OTDR trace graph on the current page: frame, dashed 10 x 8 grid with
// distance and level labels, the trace as a clipped polyline, event marks,
// cursor lines, the "R" and "S" marks, special marks and a highlight. The
// owner passes its frame as SetRect(left, bottom, width, height) and a record
// that stays valid until the drawing ends.

#include "report/pdf/PdfRect.h"

class CPdfText;

struct PdfTraceGraphData;

class CPdfDrawDisplay : public CPdfRect {
public:
    explicit CPdfDrawDisplay(CPdfFile* file) : CPdfRect(file) {}

    void Draw() override;
    virtual void SetData(const PdfTraceGraphData* data) { data_ = data; }

private:
    struct Box {
        float left;
        float bottom;
        float right;
        float top;
    };

    void DrawGrid();
    void DrawTrace(int32_t pointCount);
    void DrawEventMarks(int32_t pointCount);
    // The mark's y: the point's level limited to the rectangle.
    float MarkY(int32_t point) const;
    float PointX(int32_t point, int32_t pointCount) const;
    void DrawEventMark(float x, float y, const char* label);
    void DrawMarkerLine(float x);
    void DrawDistanceLabel(float x, float y, const char* text);
    void DrawLevelLabel(float x, float y, const char* text);
    void DrawScaleLabel(float x, float y, const char* text);
    void DrawReferenceMark(float x);
    void DrawSpecialMark(float x, float y, int32_t mark);
    // A vertical line over the whole height with a letter in a white box at
    // its top ("R", and the special marks drawn as lines).
    void DrawLetterLine(float x, const char* letter);
    void DrawWhiteBox(float x, float y, float width, float height);
    // A text primitive in the size of the marks (7 points with smallFont).
    void SetMarkFontSize(CPdfText& text) const;

    const PdfTraceGraphData* data_ = nullptr;
    Box box_{};
};
