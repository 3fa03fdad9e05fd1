#include "report/draw/PdfDrawDisplay.h"

#include "platform/values/ValueTextBuilder.h"
#include "report/draw/PdfGraphPictures.h"
#include "report/draw/PdfTraceGraphData.h"
#include "report/pdf/PdfImageCache.h"
#include "report/pdf/PdfLine.h"
#include "report/pdf/PdfText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr PdfColor kDisplayLabelColor{0.0F, 0.0F, 0.6F};
constexpr PdfColor kDisplayHighlightColor{0.0F, 0.63F, 0.9F};
constexpr float kDisplayMarkFontSize = 7.0F;
constexpr float kDisplayLabelFontSize = 7.0F;
constexpr int32_t kDisplayDivisionsX = 10;
constexpr int32_t kDisplayDivisionsY = 8;
constexpr double kDisplayDistanceScale = 100000.0;

// Decimals of the distance labels by the axis span (ten divisions, in the
// distance unit): the first row whose limit the span does not exceed.
struct DisplaySpanDecimals {
    double limit;
    int32_t decimals;
};
constexpr DisplaySpanDecimals kDisplaySpanDecimals[] = {
    {0.01, 4}, {0.1, 3}, {1.0, 2}, {10.0, 1}, {100.0, 1}, {1000.0, 0},
};
constexpr int32_t kDisplayDefaultDecimals = 6; // as "%f"
// Distances are whole 1/100,000 and levels whole 1/1000 of their unit: at
// most this many decimals state them exactly.
constexpr int32_t kDisplayDistanceDigits = 5;
constexpr int32_t kDisplayLevelDigits = 3;
constexpr int32_t kDisplayLevelDecimals = 1;
// Text boxes keep this far from the frame; event labels keep this share of
// their size apart, so that neighbouring numbers never read as one.
constexpr float kDisplayFrameGap = 1.0F;
constexpr float kDisplayLabelSpacing = 0.3F;
// A text's extent below and above its baseline, as shares of its size.
constexpr float kDisplayDescent = 0.22F;
constexpr float kDisplayAscent = 0.75F;
constexpr float kDisplayScaleBoxHeight = 6.0F;
// The distance labels' baseline above the bottom edge: their text boxes
// (descent included) stay clear of the frame.
constexpr float kDisplayDistanceLabelRise = 3.0F;
// Half the base of an event mark's triangle.
constexpr float kEventMarkHalfBase = 3.0F * 0.8F;

constexpr const char* kDisplaySpecialLetters[lumidoc::report::kSpecialMarkCount] = {"n", "E", "f", "F", "N", ""};

// The composer runs on one task; the cache is not shared across threads.
PdfImageCache<lumidoc::report::kSpecialMarkCount> displaySpecialMarkCache;

// The decimals that state a value of whole 1/10^digits units exactly.
int32_t ExactDecimals(int64_t value, int32_t digits)
{
    int32_t decimals = digits;
    while (decimals > 0 && value % 10 == 0) {
        value /= 10;
        --decimals;
    }
    return decimals;
}

// A vertical grid line: its distance (1/100,000 of the unit), its share of
// the width from the left edge and whether it carries a label.
struct DisplayGridLine {
    int64_t distance;
    double share;
    bool labelled;
};

// The vertical grid lines from the left edge (start) to the right edge
// (end, or ten divisions on without one): on the whole divisions of the distance axis that lie inside the
// frame, each labelled where at most five lie inside, else every second one
// (the even multiples), so a label always states its line's value. Without
// a division the frame is cut in ten with labels on the even lines.
std::vector<DisplayGridLine> DistanceGridLines(int32_t start, int32_t end, int32_t perDivision)
{
    constexpr size_t kAllLabelled = 5;
    std::vector<DisplayGridLine> lines;
    if (perDivision <= 0) {
        for (int32_t i = 1; i < kDisplayDivisionsX; ++i) {
            lines.push_back({int64_t{start} + int64_t{perDivision} * i, static_cast<double>(i) / kDisplayDivisionsX,
                             i % 2 == 0});
        }
        return lines;
    }
    const int64_t per = perDivision;
    const int64_t last =
        end != PdfTraceGraphData::kNoDistanceEnd ? int64_t{end} : int64_t{start} + per * kDisplayDivisionsX;
    // The first whole division right of the left edge.
    int64_t k = start >= 0 ? start / per + 1 : -((-int64_t{start}) / per) + 1;
    if (start < 0 && (-int64_t{start}) % per != 0) {
        k -= 1;
    }
    for (; k * per < last; ++k) {
        const int64_t distance = k * per;
        if (distance <= start) {
            continue;
        }
        lines.push_back({distance, static_cast<double>(distance - start) / static_cast<double>(last - start),
                         k % 2 == 0});
    }
    if (lines.size() <= kAllLabelled) {
        for (DisplayGridLine& line : lines) {
            line.labelled = true;
        }
    }
    return lines;
}

// The width of the distance axis in the distance unit: the edges' distance
// apart, or ten divisions where the right edge is not given.
double DistanceAxisSpan(const PdfTraceGraphData& data)
{
    const int64_t width = data.distanceEnd != PdfTraceGraphData::kNoDistanceEnd
                              ? int64_t{data.distanceEnd} - data.distanceStart
                              : int64_t{data.distancePerDivision} * kDisplayDivisionsX;
    return static_cast<double>(width) / kDisplayDistanceScale;
}

} // namespace

void CPdfDrawDisplay::Draw()
{
    if (data_ == nullptr) {
        return;
    }
    box_ = Box{std::min(rect_.x1, rect_.x2), std::min(rect_.y1, rect_.y2), std::max(rect_.x1, rect_.x2),
               std::max(rect_.y1, rect_.y2)};
    if (!(box_.left > 0 && box_.right > 0 && box_.bottom > 0 && box_.top > 0)) {
        return;
    }
    const int32_t pointCount = std::clamp(data_->pointCount, 0, PdfTraceGraphData::kMaxPoints);

    texts_.clear();
    CPdfRect frame(file_);
    frame.SetRect(PdfFrame{box_.left, box_.bottom, box_.right, box_.top});
    frame.Paint();
    if (data_->showGrid != 0) {
        DrawGrid();
    }
    if (pointCount > 0) {
        DrawTrace(pointCount);
    }
    // The scale labels go over the trace, on their white boxes.
    if (data_->showGrid != 0 && data_->showScaleLabels != 0) {
        DrawScaleLabels();
    }
    if (pointCount > 0) {
        // The letters at the top edge take their place before the event
        // labels, which give way to them.
        if (data_->referencePoint >= 0 && data_->referencePoint < pointCount) {
            DrawReferenceMark(PointX(data_->referencePoint, pointCount));
        }
        for (int32_t mark = 0; mark < PdfTraceGraphData::kSpecialMarkCount; ++mark) {
            const int32_t point = data_->specialPoints[mark];
            if (point >= 0 && point < pointCount) {
                DrawSpecialMark(PointX(point, pointCount), MarkY(point), mark);
            }
        }
        if (data_->startPoint >= 0 && data_->startPoint < pointCount) {
            const float x = PointX(data_->startPoint, pointCount);
            const float y = MarkY(data_->startPoint);
            DrawEventMark(x, y, "S", PlaceEventMark(x, y, "S"));
        }
        DrawEventMarks(pointCount);
        for (const int32_t cursor : data_->cursorPoints) {
            if (cursor >= 0 && cursor < pointCount) {
                DrawMarkerLine(PointX(cursor, pointCount));
            }
        }
    }
    if (data_->showHighlight != 0) {
        CPdfRect highlight(file_);
        highlight.SetLineWidth(0.25F);
        highlight.SetStrokeColor(kDisplayHighlightColor);
        highlight.SetRect(PdfFrame{data_->highlight[0], data_->highlight[1], data_->highlight[2], data_->highlight[3]});
        highlight.Paint();
    }
}

float CPdfDrawDisplay::PointX(int32_t point, int32_t pointCount) const
{
    const float step = (box_.right - box_.left) / static_cast<float>(pointCount);
    return box_.left + static_cast<float>(point) * step;
}

float CPdfDrawDisplay::MarkY(int32_t point) const
{
    const float y = box_.bottom + data_->levels[point];
    if (y > box_.top) {
        return box_.top;
    }
    return y < box_.bottom ? box_.bottom : y;
}

void CPdfDrawDisplay::DrawGrid()
{
    const float width = box_.right - box_.left;
    const float height = box_.top - box_.bottom;
    CPdfLine grid(file_);
    grid.SetLineWidth(0.25F);
    grid.SetDashStyle(CPdfDrawBase::kDashDotted);
    for (const DisplayGridLine& line :
         DistanceGridLines(data_->distanceStart, data_->distanceEnd, data_->distancePerDivision)) {
        const float x = box_.left + static_cast<float>(line.share * width);
        grid.SetStart(x, box_.top);
        grid.SetEnd(x, box_.bottom);
        grid.Paint();
    }
    for (int32_t j = 1; j < kDisplayDivisionsY; ++j) {
        const float y = box_.bottom + static_cast<float>(j) * height / kDisplayDivisionsY;
        grid.SetStart(box_.left, y);
        grid.SetEnd(box_.right, y);
        grid.Paint();
    }
}

void CPdfDrawDisplay::DrawScaleLabels()
{
    const float width = box_.right - box_.left;
    const float height = box_.top - box_.bottom;
    const double span = DistanceAxisSpan(*data_);
    int32_t decimals = kDisplayDefaultDecimals;
    for (const DisplaySpanDecimals& row : kDisplaySpanDecimals) {
        if (row.limit >= span) {
            decimals = row.decimals;
            break;
        }
    }
    // Enough decimals that every label states its line's value exactly.
    const std::vector<DisplayGridLine> lines =
        DistanceGridLines(data_->distanceStart, data_->distanceEnd, data_->distancePerDivision);
    for (const DisplayGridLine& line : lines) {
        if (line.labelled) {
            decimals = std::max(decimals, ExactDecimals(line.distance, kDisplayDistanceDigits));
        }
    }
    char text[64];
    for (const DisplayGridLine& line : lines) {
        if (line.labelled) {
            lumidoc::values::ValueTextBuilder(text, sizeof text)
                .AppendFixed(static_cast<double>(line.distance) / kDisplayDistanceScale, decimals);
            DrawDistanceLabel(box_.left + static_cast<float>(line.share * width), box_.bottom, text);
        }
    }
    int32_t levelDecimals = kDisplayLevelDecimals;
    for (int32_t j = 2; j < kDisplayDivisionsY; j += 2) {
        const int64_t level = int64_t{data_->levelTop} - int64_t{data_->levelPerDivision} * (kDisplayDivisionsY - j);
        levelDecimals = std::max(levelDecimals, ExactDecimals(level, kDisplayLevelDigits));
    }
    for (int32_t j = 2; j < kDisplayDivisionsY; j += 2) {
        const float rise = static_cast<float>(j) * height / kDisplayDivisionsY;
        const double level =
            (static_cast<double>(data_->levelTop) -
             static_cast<double>(data_->levelPerDivision) * (kDisplayDivisionsY - j)) / 1000.0;
        lumidoc::values::ValueTextBuilder(text, sizeof text).AppendFixed(level, levelDecimals);
        DrawLevelLabel(box_.left, std::trunc(std::trunc(rise) + box_.bottom), text);
    }
}

void CPdfDrawDisplay::DrawTrace(int32_t pointCount)
{
    CPdfLine trace(file_);
    trace.SetLineWidth(0.2F);
    bool started = false;
    float previousX = 0.0F;
    float previousY = 0.0F;
    for (int32_t i = 0; i < pointCount; ++i) {
        const float level = data_->levels[i];
        if (level == PdfTraceGraphData::kNoLevel) {
            continue; // the line bridges points without a value
        }
        const float x = PointX(i, pointCount);
        const float y = box_.bottom + level;
        if (started) {
            // The segment's part inside the frame's height; none when both
            // ends lie beyond the same edge.
            float x0 = previousX;
            float y0 = previousY;
            float x1 = x;
            float y1 = y;
            const auto cut = [](float& xa, float& ya, float xb, float yb, float edge) {
                xa += (xb - xa) * (edge - ya) / (yb - ya);
                ya = edge;
            };
            const bool visible = !(y0 > box_.top && y1 > box_.top) && !(y0 < box_.bottom && y1 < box_.bottom);
            if (visible) {
                for (const float edge : {box_.top, box_.bottom}) {
                    const bool beyond0 = edge == box_.top ? y0 > edge : y0 < edge;
                    const bool beyond1 = edge == box_.top ? y1 > edge : y1 < edge;
                    if (beyond0) {
                        cut(x0, y0, x1, y1, edge);
                    }
                    if (beyond1) {
                        cut(x1, y1, x0, y0, edge);
                    }
                }
                trace.SetStart(x0, y0);
                trace.SetEnd(x1, y1);
                trace.Paint();
            }
        }
        previousX = x;
        previousY = y;
        started = true;
    }
}

void CPdfDrawDisplay::DrawEventMarks(int32_t pointCount)
{
    struct Mark {
        int32_t point;
        char label[16];
        EventMarkShape shape;
    };
    std::vector<Mark> marks;
    size_t end = SIZE_MAX;
    for (int32_t k = 0; k < PdfTraceGraphData::kEventSlots && data_->eventPoints[k] != -1; ++k) {
        const int32_t point = data_->eventPoints[k] - 1;
        if (point < 0 || point >= pointCount) {
            continue;
        }
        const bool last = data_->endEvent >= 0 ? k == data_->endEvent
                                               : k + 1 >= PdfTraceGraphData::kEventSlots || data_->eventPoints[k + 1] == -1;
        Mark mark{point, {}, {}};
        lumidoc::values::ValueTextBuilder text(mark.label, sizeof mark.label);
        if (data_->eventNormal[k] == 0) {
            text.Append('*');
        }
        if (last) {
            text.Append('E');
            end = marks.size();
        } else {
            text.AppendInt(k + 1);
        }
        marks.push_back(mark);
    }
    // The end's label takes its place first; the others follow in list
    // order, each in the first row where it covers none placed before.
    std::vector<size_t> order;
    if (end != SIZE_MAX) {
        order.push_back(end);
    }
    for (size_t m = 0; m < marks.size(); ++m) {
        if (m != end) {
            order.push_back(m);
        }
    }
    for (const size_t m : order) {
        marks[m].shape = PlaceEventMark(PointX(marks[m].point, pointCount), MarkY(marks[m].point), marks[m].label);
    }
    for (const Mark& mark : marks) {
        DrawEventMark(PointX(mark.point, pointCount), MarkY(mark.point), mark.label, mark.shape);
    }
}

void CPdfDrawDisplay::SetMarkFontSize(CPdfText& text) const
{
    if (data_->smallFont != 0) {
        text.SetFontSize(kDisplayMarkFontSize);
    }
}

CPdfDrawDisplay::EventMarkShape CPdfDrawDisplay::PlaceEventMark(float x, float y, const char* label)
{
    constexpr float kSide = 3.0F;
    EventMarkShape shape;
    shape.height = kSide * 1.4142135F;
    float drop = shape.height + 9.0F;
    if (box_.bottom >= y - (shape.height + drop)) {
        // Too close to the bottom edge: triangle and label go above the point.
        drop = -(shape.height + 2.0F);
        shape.height = -shape.height;
    }
    CPdfText text(file_);
    SetMarkFontSize(text);
    const float size = text.GetFontSize();
    const float width = text.MeasureWidth(label);
    const float offset = std::strlen(label) > 1 ? 2.0F * kSide : kSide;
    // The label inside the frame, beside its mark (moved sideways only as
    // far as the frame needs), in the first free row: its own, then the rows
    // further from the point, then those on the point's other side.
    const float left = InsideFrame(x - offset, width);
    const float lowest = box_.bottom + kDisplayFrameGap + kDisplayDescent * size;
    const float highest = box_.top - kDisplayFrameGap - kDisplayAscent * size;
    const float first = std::clamp(y - drop, lowest, highest);
    shape.spacing = kDisplayLabelSpacing * size;
    shape.textX = left;
    shape.textY = first;
    const Box triangle{x - kEventMarkHalfBase, std::min(y, y - shape.height), x + kEventMarkHalfBase,
                       std::max(y, y - shape.height)};
    const auto take = [&](float baseline) {
        const Box box{left, baseline - kDisplayDescent * size, left + width, baseline + kDisplayAscent * size};
        const bool onTriangle = box.left < triangle.right && triangle.left < box.right && box.bottom < triangle.top &&
                                triangle.bottom < box.top;
        if (onTriangle || !TakeTextBox(box, shape.spacing)) {
            return false;
        }
        shape.textY = baseline;
        shape.text = box;
        shape.labelled = true;
        return true;
    };
    if (take(first)) {
        return shape;
    }
    const float away = drop > 0.0F ? -1.0F : 1.0F; // the rows further from the point
    const float row = size + shape.spacing;
    for (const float direction : {away, -away}) {
        for (float baseline = first + direction * row; baseline >= lowest && baseline <= highest;
             baseline += direction * row) {
            if (take(baseline)) {
                return shape;
            }
        }
    }
    return shape;
}

float CPdfDrawDisplay::InsideFrame(float left, float width) const
{
    return std::max(std::min(left, box_.right - kDisplayFrameGap - width), box_.left + kDisplayFrameGap);
}

bool CPdfDrawDisplay::TakeTextBox(const Box& box, float spacing)
{
    if (box.left < box_.left || box.right > box_.right || box.bottom < box_.bottom || box.top > box_.top) {
        return false;
    }
    for (const Box& placed : texts_) {
        if (box.left - spacing < placed.right && placed.left < box.right + spacing && box.bottom < placed.top &&
            placed.bottom < box.top) {
            return false;
        }
    }
    texts_.push_back(box);
    return true;
}

void CPdfDrawDisplay::DrawEventMark(float x, float y, const char* label, const EventMarkShape& shape)
{
    const PdfColor color{label[0] == '*' ? 1.0F : 0.0F, 0.0F, 0.0F};
    CPdfLine line(file_);
    line.SetLineWidth(0.2F);
    line.SetStrokeColor(color);
    line.SetStart(x, y);
    line.SetEnd(x - kEventMarkHalfBase, y - shape.height);
    line.Paint();
    line.SetStart(x - kEventMarkHalfBase, y - shape.height);
    line.SetEnd(x + kEventMarkHalfBase, y - shape.height);
    line.Paint();
    line.SetStart(x + kEventMarkHalfBase, y - shape.height);
    line.SetEnd(x, y);
    line.Paint();
    if (!shape.labelled) {
        return;
    }
    CPdfText text(file_);
    SetMarkFontSize(text);
    text.SetFillColor(color);
    text.SetRect(shape.textX, shape.textY, 0.0F, 0.0F);
    text.SetText(label);
    text.Paint();
}

void CPdfDrawDisplay::DrawMarkerLine(float x)
{
    CPdfLine line(file_);
    line.SetStart(x, box_.top);
    line.SetEnd(x, box_.bottom);
    line.Paint();
}

void CPdfDrawDisplay::DrawWhiteBox(float x, float y, float width, float height)
{
    CPdfRect box(file_);
    box.SetStyle(CPdfRect::kStyleFill);
    box.SetFillColor(1.0F, 1.0F, 1.0F);
    box.SetRect(x, y, width, height);
    box.Paint();
}

void CPdfDrawDisplay::DrawScaleLabel(float x, float y, const char* text)
{
    CPdfText label(file_);
    label.SetFontSize(kDisplayLabelFontSize);
    const float width = label.MeasureWidth(text);
    // Moved inside the frame where it would cross a side (a line at the
    // edge); a label that would still cover another is left out.
    x = InsideFrame(x, width);
    if (!TakeTextBox(Box{x, y - kDisplayDescent * kDisplayLabelFontSize, x + width, y + kDisplayScaleBoxHeight},
                     0.0F)) {
        return;
    }
    DrawWhiteBox(x, y, width, kDisplayScaleBoxHeight);
    label.SetFillColor(kDisplayLabelColor);
    label.SetRect(x, y, 0.0F, 0.0F);
    label.SetText(text);
    label.Paint();
}

void CPdfDrawDisplay::DrawDistanceLabel(float x, float y, const char* text)
{
    const size_t length = std::strlen(text);
    const float offset = length <= 1 ? 3.0F : (length == 2 ? 5.0F : 6.0F);
    DrawScaleLabel(x - offset, y + kDisplayDistanceLabelRise, text);
}

void CPdfDrawDisplay::DrawLevelLabel(float x, float y, const char* text)
{
    DrawScaleLabel(x + 2.0F, y - 2.5F, text);
}

void CPdfDrawDisplay::DrawLetterLine(float x, const char* letter)
{
    CPdfText text(file_);
    SetMarkFontSize(text);
    const float width = text.MeasureWidth(letter);
    const float size = text.GetFontSize();
    CPdfLine line(file_);
    line.SetLineWidth(0.2F);
    line.SetStart(x, box_.top);
    line.SetEnd(x, box_.bottom);
    line.Paint();
    // Centred on its line, but inside the frame; left out where it would
    // cover a letter already placed.
    const float left = InsideFrame(x - width / 2.0F, width);
    if (!TakeTextBox(Box{left, box_.top - size - 1.0F, left + width, box_.top - kDisplayFrameGap}, 0.0F)) {
        return;
    }
    DrawWhiteBox(left, box_.top - size - 1.0F, width, size);
    text.SetRect(left, box_.top - size, 0.0F, 0.0F);
    text.SetText(letter);
    text.Paint();
}

void CPdfDrawDisplay::DrawReferenceMark(float x)
{
    DrawLetterLine(x, "R");
}

void CPdfDrawDisplay::DrawSpecialMark(float x, float y, int32_t mark)
{
    if (data_->markStyle == 1) {
        DrawLetterLine(x, kDisplaySpecialLetters[mark]);
        return;
    }
    if (data_->markStyle != 0) {
        return;
    }
    const float end = box_.top > y + 15.0F ? y + 5.0F : y - 13.0F;
    CPdfLine line(file_);
    line.SetLineWidth(0.2F);
    line.SetStart(x, y);
    line.SetEnd(x, end);
    line.Paint();
    if (!CanUseLibrary()) {
        return;
    }
    // Loaded once per document rather than once per mark.
    HPDF_Image image = displaySpecialMarkCache.Get(*file_, static_cast<size_t>(mark));
    if (image == nullptr) {
        image = HPDF_LoadRawImageFromMem(Document(), lumidoc::report::BuiltInSpecialMark(mark),
                                         lumidoc::report::kSpecialMarkSize, lumidoc::report::kSpecialMarkSize,
                                         HPDF_CS_DEVICE_RGB, 8);
        displaySpecialMarkCache.Put(*file_, static_cast<size_t>(mark), image);
    }
    if (image != nullptr) {
        HPDF_Page_DrawImage(Page(), image, x - 4.0F, end, 8.0F, 8.0F);
    }
}
