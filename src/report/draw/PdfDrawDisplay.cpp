#include "report/draw/PdfDrawDisplay.h"

#include "platform/values/ValueTextBuilder.h"
#include "report/draw/PdfGraphPictures.h"
#include "report/draw/PdfTraceGraphData.h"
#include "report/pdf/PdfImageCache.h"
#include "report/pdf/PdfLine.h"
#include "report/pdf/PdfText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

constexpr const char* kDisplaySpecialLetters[lumidoc::report::kSpecialMarkCount] = {"n", "E", "f", "F", "N", ""};

// The composer runs on one task; the cache is not shared across threads.
PdfImageCache<lumidoc::report::kSpecialMarkCount> displaySpecialMarkCache;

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

    CPdfRect frame(file_);
    frame.SetRect(PdfFrame{box_.left, box_.bottom, box_.right, box_.top});
    frame.Paint();
    if (data_->showGrid != 0) {
        DrawGrid();
    }
    if (pointCount > 0) {
        DrawTrace(pointCount);
        DrawEventMarks(pointCount);
        for (const int32_t cursor : data_->cursorPoints) {
            if (cursor >= 0 && cursor < pointCount) {
                DrawMarkerLine(PointX(cursor, pointCount));
            }
        }
        if (data_->referencePoint >= 0 && data_->referencePoint < pointCount) {
            DrawReferenceMark(PointX(data_->referencePoint, pointCount));
        }
        if (data_->startPoint >= 0 && data_->startPoint < pointCount) {
            DrawEventMark(PointX(data_->startPoint, pointCount), MarkY(data_->startPoint), "S");
        }
        for (int32_t mark = 0; mark < PdfTraceGraphData::kSpecialMarkCount; ++mark) {
            const int32_t point = data_->specialPoints[mark];
            if (point >= 0 && point < pointCount) {
                DrawSpecialMark(PointX(point, pointCount), MarkY(point), mark);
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
    const bool labels = data_->showScaleLabels != 0;
    const double span = static_cast<double>(data_->distancePerDivision) * kDisplayDivisionsX / kDisplayDistanceScale;
    int32_t decimals = kDisplayDefaultDecimals;
    for (const DisplaySpanDecimals& row : kDisplaySpanDecimals) {
        if (row.limit >= span) {
            decimals = row.decimals;
            break;
        }
    }

    CPdfLine grid(file_);
    grid.SetLineWidth(0.25F);
    grid.SetDashStyle(CPdfDrawBase::kDashDotted);
    char text[64];
    for (int32_t i = 1; i < kDisplayDivisionsX; ++i) {
        const float x = box_.left + static_cast<float>(i) * width / kDisplayDivisionsX;
        grid.SetStart(x, box_.top);
        grid.SetEnd(x, box_.bottom);
        grid.Paint();
        if (labels && i % 2 == 0) {
            const double distance =
                (static_cast<double>(data_->distanceStart) + static_cast<double>(data_->distancePerDivision) * i) /
                kDisplayDistanceScale;
            lumidoc::values::ValueTextBuilder(text, sizeof text).AppendFixed(distance, decimals);
            DrawDistanceLabel(x, box_.bottom, text);
        }
    }
    for (int32_t j = 1; j < kDisplayDivisionsY; ++j) {
        const float rise = static_cast<float>(j) * height / kDisplayDivisionsY;
        const float y = box_.bottom + rise;
        grid.SetStart(box_.left, y);
        grid.SetEnd(box_.right, y);
        grid.Paint();
        if (labels && j % 2 == 0) {
            const double level =
                (static_cast<double>(data_->levelTop) -
                 static_cast<double>(data_->levelPerDivision) * (kDisplayDivisionsY - j)) / 1000.0;
            // "%3.1f": one decimal never gives fewer than three characters.
            lumidoc::values::ValueTextBuilder(text, sizeof text).AppendFixed(level, 1);
            DrawLevelLabel(box_.left, std::trunc(std::trunc(rise) + box_.bottom), text);
        }
    }
}

void CPdfDrawDisplay::DrawTrace(int32_t pointCount)
{
    CPdfLine trace(file_);
    trace.SetLineWidth(0.2F);
    const float step = (box_.right - box_.left) / static_cast<float>(pointCount);
    bool started = false;
    float previousX = 0.0F;
    float previousY = 0.0F;
    for (int32_t i = 0; i < pointCount; ++i) {
        const float level = data_->levels[i];
        if (level == PdfTraceGraphData::kNoLevel) {
            continue; // the line bridges points without a value
        }
        const float y = box_.bottom + level;
        if (!started) {
            // The first valid point starts at the left edge whatever its index.
            previousX = box_.left;
            previousY = y;
            started = true;
            continue;
        }
        float startY = previousY;
        float endY = y;
        if (startY > box_.top || endY > box_.top) {
            startY = std::min(startY, box_.top);
            endY = std::min(endY, box_.top);
        } else {
            startY = std::max(startY, box_.bottom);
            endY = std::max(endY, box_.bottom);
        }
        const float x = box_.left + static_cast<float>(i) * step;
        trace.SetStart(previousX, startY);
        trace.SetEnd(x, endY);
        trace.Paint();
        previousX = x;
        previousY = endY;
    }
}

void CPdfDrawDisplay::DrawEventMarks(int32_t pointCount)
{
    char label[16];
    for (int32_t k = 0; k < PdfTraceGraphData::kEventSlots && data_->eventPoints[k] != -1; ++k) {
        const int32_t point = data_->eventPoints[k] - 1;
        if (point < 0 || point >= pointCount) {
            continue;
        }
        const bool last = data_->endEvent >= 0 ? k == data_->endEvent
                                               : k + 1 >= PdfTraceGraphData::kEventSlots || data_->eventPoints[k + 1] == -1;
        lumidoc::values::ValueTextBuilder text(label, sizeof label);
        if (data_->eventNormal[k] == 0) {
            text.Append('*');
        }
        if (last) {
            text.Append('E');
        } else {
            text.AppendInt(k + 1);
        }
        DrawEventMark(PointX(point, pointCount), MarkY(point), label);
    }
}

void CPdfDrawDisplay::SetMarkFontSize(CPdfText& text) const
{
    if (data_->smallFont != 0) {
        text.SetFontSize(kDisplayMarkFontSize);
    }
}

void CPdfDrawDisplay::DrawEventMark(float x, float y, const char* label)
{
    constexpr float kSide = 3.0F;
    constexpr float kNarrow = 0.8F;
    float height = kSide * 1.4142135F;
    float drop = height + 9.0F;
    if (box_.bottom >= y - (height + drop)) {
        // Too close to the bottom edge: triangle and label go above the point.
        drop = -(height + 2.0F);
        height = -height;
    }
    const PdfColor color{label[0] == '*' ? 1.0F : 0.0F, 0.0F, 0.0F};
    CPdfLine line(file_);
    line.SetLineWidth(0.2F);
    line.SetStrokeColor(color);
    const float halfBase = kSide * kNarrow;
    line.SetStart(x, y);
    line.SetEnd(x - halfBase, y - height);
    line.Paint();
    line.SetStart(x - halfBase, y - height);
    line.SetEnd(x + halfBase, y - height);
    line.Paint();
    line.SetStart(x + halfBase, y - height);
    line.SetEnd(x, y);
    line.Paint();

    CPdfText text(file_);
    SetMarkFontSize(text);
    text.SetFillColor(color);
    const float offset = std::strlen(label) > 1 ? 2.0F * kSide : kSide;
    text.SetRect(x - offset, y - drop, 0.0F, 0.0F);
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
    DrawWhiteBox(x, y, label.MeasureWidth(text), 6.0F);
    label.SetFillColor(kDisplayLabelColor);
    label.SetRect(x, y, 0.0F, 0.0F);
    label.SetText(text);
    label.Paint();
}

void CPdfDrawDisplay::DrawDistanceLabel(float x, float y, const char* text)
{
    const size_t length = std::strlen(text);
    const float offset = length <= 1 ? 3.0F : (length == 2 ? 5.0F : 6.0F);
    DrawScaleLabel(x - offset, y + 2.0F, text);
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
    DrawWhiteBox(x - width / 2.0F, box_.top - size - 1.0F, width, size);
    text.SetRect(x - width / 2.0F, box_.top - size, 0.0F, 0.0F);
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
