#pragma once
// One OTDR trace graph on the current page: frame, dashed 10 x 8 grid with
// distance and level labels, the trace as a polyline clipped to the frame,
// event marks, cursor lines, the "R" and "S" marks, special marks and a
// highlight. The vertical grid lines fall on whole divisions of the distance
// axis, so each label states its line's value. No text crosses the frame or
// covers another: an event label whose place is taken goes to the next free
// row beside its mark (left out only when every row is taken). The owner
// passes its frame as SetRect(left, bottom, width, height) and a record that
// stays valid until the drawing ends.

#include "report/pdf/PdfRect.h"

#include <vector>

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
    void DrawScaleLabels();
    void DrawTrace(int32_t pointCount);
    void DrawEventMarks(int32_t pointCount);
    // True when the box lies inside the frame and clear of every text placed
    // so far, with spacing kept free on either side; the box is then taken.
    bool TakeTextBox(const Box& box, float spacing);
    // Where an event mark's triangle and label go.
    struct EventMarkShape {
        float height = 0.0F; // from the point to the triangle's base, negative above the point
        float textX = 0.0F;
        float textY = 0.0F;  // the label's baseline
        Box text{};
        float spacing = 0.0F;
        bool labelled = false; // a free place was found for the label
    };
    // The mark's triangle on the point (above it near the bottom edge) and
    // the first free place for its label, which is then taken: under the
    // triangle, else row by row further from the point, else row by row on
    // its other side; never on the triangle.
    EventMarkShape PlaceEventMark(float x, float y, const char* label);
    // A text's left edge moved so that its width lies inside the frame.
    float InsideFrame(float left, float width) const;
    // The mark's y: the point's level limited to the rectangle.
    float MarkY(int32_t point) const;
    float PointX(int32_t point, int32_t pointCount) const;
    // The triangle and, when placed, its label.
    void DrawEventMark(float x, float y, const char* label, const EventMarkShape& shape);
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
    std::vector<Box> texts_;
};
