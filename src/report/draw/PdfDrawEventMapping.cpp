#include "report/draw/PdfDrawEventMapping.h"

#include "platform/values/ValueTextBuilder.h"
#include "report/draw/PdfEventMapData.h"
#include "report/draw/PdfGraphPictures.h"
#include "report/pdf/PdfImageCache.h"
#include "report/pdf/PdfText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

using lumidoc::report::kMapIconBytes;
using lumidoc::report::kMapJudgementCount;
using lumidoc::report::kMapKindCount;

constexpr int32_t kMappingComposedCount = kMapJudgementCount * kMapKindCount; // 24
constexpr size_t kMappingFibreSlot = kMappingComposedCount;                  // beside them in the cache
constexpr float kMappingBarHeight = 6.0F;
constexpr float kMappingTickLength = 5.0F;
constexpr float kMappingScaleFontSize = 7.0F;
constexpr float kMappingRowFontSize = 6.0F;
constexpr PdfColor kMappingScaleColor{0.0F, 0.0F, 0.6F};
constexpr int32_t kMappingCentimetresPerKm = 100000;
// The least blank between two scale labels, in points.
constexpr float kMappingLabelGap = 2.0F;

// Scale step by fibre length (centimetres): the first row whose limit is not
// below the length.
struct MappingScaleStep {
    int32_t limit;
    int32_t step;
};
constexpr MappingScaleStep kMappingScaleSteps[] = {
    {50000, 10000},       {100000, 20000},       {200000, 50000},       {500000, 100000},
    {1000000, 200000},    {2000000, 500000},     {5000000, 1000000},    {10000000, 2000000},
    {20000000, 5000000},  {50000000, 10000000},  {100000000, 20000000},
};

enum MappingAlignment { kMappingStart, kMappingCentre, kMappingRight };

using ComposedMapIcons = std::array<std::array<uint8_t, kMapIconBytes>, kMappingComposedCount>;

// Composed once per process, at the first construction; never changed after.
const ComposedMapIcons& MappingComposedIcons()
{
    static const std::unique_ptr<ComposedMapIcons> icons = [] {
        auto composed = std::make_unique<ComposedMapIcons>();
        for (int32_t judgement = 0; judgement < kMapJudgementCount; ++judgement) {
            for (int32_t kind = 0; kind < kMapKindCount; ++kind) {
                CPdfDrawEventMapping::ComposeIcon(lumidoc::report::BuiltInMapKindPicture(kind),
                                                  lumidoc::report::BuiltInMapFrame(judgement),
                                                  (*composed)[judgement * kMapKindCount + kind].data(),
                                                  lumidoc::report::kMapIconPixels);
            }
        }
        return composed;
    }();
    return *icons;
}

// The composer runs on one task; the cache is not shared across threads.
PdfImageCache<kMappingComposedCount + 1> mappingImageCache;

int32_t MappingPerRow(const PdfEventMapData& data)
{
    return data.compact != 0 ? 5 : 10;
}

// "%3d.%03d" of whole kilometres and metres, or "%3d" of whole kilometres, then "km".
void FormatMappingKilometres(int32_t centimetres, bool withMetres, char* buffer, size_t size)
{
    lumidoc::values::ValueTextBuilder text(buffer, size);
    text.AppendInt(centimetres / kMappingCentimetresPerKm, 3);
    if (withMetres) {
        text.Append('.').AppendInt((centimetres % kMappingCentimetresPerKm) / 100, 3, true);
    }
    text.Append("km");
}

} // namespace

CPdfDrawEventMapping::CPdfDrawEventMapping(CPdfFile* file) : CPdfRect(file)
{
    MappingComposedIcons();
}

void CPdfDrawEventMapping::ResetImageCache()
{
    mappingImageCache.Clear();
}

void CPdfDrawEventMapping::ComposeIcon(const uint8_t* kindPicture, const uint8_t* frame, uint8_t* output,
                                       int32_t pixelCount)
{
    const PdfPixel key = lumidoc::report::kMapKeyColor;
    const auto isKey = [&key](const uint8_t* pixel) {
        return pixel[0] == key.red && pixel[1] == key.green && pixel[2] == key.blue;
    };
    for (int32_t i = 0; i < pixelCount; ++i) {
        uint8_t* out = output + static_cast<size_t>(i) * 3;
        const uint8_t* kind = kindPicture + static_cast<size_t>(i) * 3;
        const uint8_t* border = frame + static_cast<size_t>(i) * 3;
        const uint8_t* source = !isKey(border) ? border : (!isKey(kind) ? kind : nullptr);
        if (source != nullptr) {
            std::memcpy(out, source, 3);
        } else {
            std::memset(out, 254, 3);
        }
    }
}

int32_t CPdfDrawEventMapping::EventMapIconsThatFit(const PdfEventMapData& data, float /*left*/, float bottom,
                                                   float /*right*/, float top)
{
    const float overview = data.firstIndex == 0 ? 30.0F : 0.0F;
    const auto rows = static_cast<int32_t>((top - bottom - overview) / kRowPitch);
    return rows > 0 ? MappingPerRow(data) * rows : 0;
}

float CPdfDrawEventMapping::EventMapHeight(const PdfEventMapData& data)
{
    float height = data.firstIndex == 0 ? 74.0F : 44.0F;
    const int32_t perRow = MappingPerRow(data);
    if (data.drawCount > perRow) {
        const int32_t rows = std::min((data.drawCount + perRow - 1) / perRow, kMaxRows);
        height += kRowPitch * static_cast<float>(rows - 1);
    }
    return height;
}

void CPdfDrawEventMapping::RemoveSpaces(const char* text, size_t textSize, char* output, size_t outputSize)
{
    if (output == nullptr || outputSize == 0) {
        return;
    }
    size_t written = 0;
    for (size_t i = 0; text != nullptr && i < textSize && text[i] != '\0' && written + 1 < outputSize; ++i) {
        if (text[i] != ' ') {
            output[written++] = text[i];
        }
    }
    output[written] = '\0';
}

void CPdfDrawEventMapping::Draw()
{
    if (data_ == nullptr) {
        return;
    }
    left_ = std::min(rect_.x1, rect_.x2);
    right_ = std::max(rect_.x1, rect_.x2);
    bottom_ = std::min(rect_.y1, rect_.y2);
    top_ = std::max(rect_.y1, rect_.y2);
    if (!(left_ > 0 && right_ > 0 && top_ > 0 && bottom_ > 0)) {
        return;
    }
    if (data_->firstIndex == 0) {
        DrawOverview();
    }
    DrawIconRows();
}

void CPdfDrawEventMapping::DrawOverview()
{
    const float barLeft = left_ + 60.0F;
    const float barWidth = right_ - left_ - 75.0F;
    CPdfRect bar(file_);
    bar.SetRect(barLeft, top_ - 5.0F, barWidth, kMappingBarHeight);
    bar.Paint();
    DrawScale(barLeft, barWidth);

    if (CanUseLibrary()) {
        HPDF_Image fibre = mappingImageCache.Get(*file_, kMappingFibreSlot);
        if (fibre == nullptr) {
            fibre = HPDF_LoadRawImageFromMem(Document(), lumidoc::report::BuiltInFibrePicture(),
                                             lumidoc::report::kFibrePictureWidth,
                                             lumidoc::report::kFibrePictureHeight, HPDF_CS_DEVICE_RGB, 8);
            mappingImageCache.Put(*file_, kMappingFibreSlot, fibre);
        }
        if (fibre != nullptr) {
            HPDF_Page_DrawImage(Page(), fibre, left_ + 8.0F, top_ - 24.0F,
                                static_cast<float>(lumidoc::report::kFibrePictureWidth),
                                static_cast<float>(lumidoc::report::kFibrePictureHeight));
        }
    }

    const int32_t count = std::min(data_->count, PdfEventMapData::kMaxEntries);
    if (count <= 0) {
        return;
    }
    const double last = data_->distances[count - 1];
    // Every tick at the bar's left edge when the last event lies at the origin.
    const double scale = last / static_cast<double>(barWidth);
    CPdfRect tick(file_);
    tick.SetStyle(CPdfRect::kStyleFillOutline);
    for (int32_t i = 0; i < count; ++i) {
        const double dx = last != 0.0 ? std::trunc(data_->distances[i] / scale + 0.5) : 0.0;
        if (data_->judgements[i] == 1) {
            tick.SetFillColor(1.0F, 0.5F, 0.8F);
        } else {
            tick.SetFillColor(0.5F, 1.0F, 0.5F);
        }
        tick.SetRect(barLeft + static_cast<float>(dx), top_ - 5.0F, 3.0F, kMappingBarHeight);
        tick.Paint();
    }
}

void CPdfDrawEventMapping::DrawScaleLabel(CPdfText& label, const char* text, float x, int32_t alignment,
                                          float& freeFrom)
{
    const float width = label.MeasureWidth(text);
    float start = x;
    if (alignment == kMappingRight) {
        start = x - width;
    } else if (alignment == kMappingCentre) {
        start = x - width / 2.0F;
    }
    if (start < freeFrom) {
        return; // thinned: it would overlap the label before it
    }
    freeFrom = start + width + kMappingLabelGap;
    label.SetRect(start, top_ - 20.0F, 0.0F, 0.0F);
    label.SetText(text);
    label.Paint();
}

void CPdfDrawEventMapping::DrawScale(float barLeft, float barWidth)
{
    CPdfRect line(file_);
    line.SetRect(barLeft, top_ - 12.0F, barWidth, 0.0F);
    line.Paint();
    line.SetRect(barLeft, top_ - 13.0F, 0.0F, kMappingTickLength);
    line.Paint();
    line.SetRect(barLeft + barWidth, top_ - 13.0F, 0.0F, kMappingTickLength);
    line.Paint();

    const int32_t length = data_->fibreLength;
    int32_t step = 0;
    for (const MappingScaleStep& row : kMappingScaleSteps) {
        if (row.limit >= length) {
            step = row.step;
            break;
        }
    }
    if (step == 0) {
        return; // beyond the table: the scale has no labels
    }

    CPdfText label(file_);
    label.SetFontSize(kMappingScaleFontSize);
    label.SetFillColor(kMappingScaleColor);
    float freeFrom = barLeft;
    DrawScaleLabel(label, "0km", barLeft, kMappingStart, freeFrom);
    char text[32];
    const float barRight = barLeft + barWidth;
    for (int32_t r = 1; r <= 5; ++r) {
        if (length == -1) {
            DrawScaleLabel(label, "100km", barRight, kMappingRight, freeFrom);
            break;
        }
        if (length < step) {
            FormatMappingKilometres(length, true, text, sizeof text);
            DrawScaleLabel(label, text, barRight, kMappingRight, freeFrom);
            break;
        }
        const int32_t value = step * r;
        if (value > length) {
            break;
        }
        const float x = barLeft + static_cast<float>(static_cast<double>(barWidth) * value / length + 0.5);
        line.SetRect(x, top_ - 13.0F, 0.0F, kMappingTickLength);
        line.Paint();
        FormatMappingKilometres(value, value % kMappingCentimetresPerKm != 0, text, sizeof text);
        const bool lastLabel = static_cast<int64_t>(length) < static_cast<int64_t>(r + 1) * step;
        DrawScaleLabel(label, text, x, lastLabel ? kMappingRight : kMappingCentre, freeFrom);
    }
}

void CPdfDrawEventMapping::DrawComposedIcon(int32_t judgement, int32_t kind, float x, float y)
{
    if (judgement < 0 || judgement >= kMapJudgementCount || kind < 0 || kind >= kMapKindCount || !CanUseLibrary()) {
        return;
    }
    const auto slot = static_cast<size_t>(judgement * kMapKindCount + kind);
    HPDF_Image image = mappingImageCache.Get(*file_, slot);
    if (image == nullptr) {
        image = HPDF_LoadRawImageFromMem(Document(), MappingComposedIcons()[slot].data(), lumidoc::report::kMapIconSize,
                                         lumidoc::report::kMapIconSize, HPDF_CS_DEVICE_RGB, 8);
        mappingImageCache.Put(*file_, slot, image);
    }
    if (image != nullptr) {
        HPDF_Page_DrawImage(Page(), image, x, y, kIconSize, kIconSize);
    }
}

void CPdfDrawEventMapping::DrawIconRows()
{
    const int32_t count = std::min(data_->count, PdfEventMapData::kMaxEntries);
    if (count <= 0) {
        return;
    }
    const int32_t perRow = MappingPerRow(*data_);
    const int32_t lastIndex = kMaxRows * perRow; // no picture at or beyond it
    const float available = right_ - left_ - 45.0F;
    const float gap = (available - static_cast<float>(perRow) * kIconSize) / static_cast<float>(perRow - 1);
    const float pitch = gap + kIconSize;

    // A short single row spreads over the width in proportion to its sections;
    // events all at one distance have no proportions and are not spread.
    float spread = 0.0F;
    if (count < perRow) {
        const int32_t span = data_->distances[count - 1] - data_->distances[0];
        if (span != 0) {
            spread = static_cast<float>(perRow - count) * pitch / static_cast<float>(span);
        }
    }

    CPdfText text(file_);
    text.SetFontSize(kMappingRowFontSize);
    char buffer[PdfEventMapData::kTextSize + 1];
    const int32_t first = std::max(data_->firstIndex, 0);
    const int32_t end = std::min({first + std::max(data_->drawCount, 0), lastIndex, count});
    const float continuationRise = data_->firstIndex != 0 ? 30.0F : 0.0F;
    float shift = 0.0F;
    int32_t column = 0;
    int32_t row = 0;
    for (int32_t idx = first; idx < end; ++idx) {
        if (column == perRow) {
            column = 0;
            ++row;
        }
        if (idx > 0) {
            shift += static_cast<float>(data_->distances[idx] - data_->distances[idx - 1]) * spread;
        }
        const float x = left_ + 35.0F + std::trunc(static_cast<float>(column) * pitch + 0.5F) + shift;
        const float y = top_ - 59.0F - static_cast<float>(row) * kRowPitch + continuationRise;

        if (idx % perRow == 0) {
            const int32_t joined = count - idx < perRow && idx > 0 ? count - idx - 1 : perRow - 1;
            const float length = static_cast<float>(joined) * pitch + 0.5F + gap - kIconSize;
            const float lead = row > 0 || data_->firstIndex > 0 ? gap + kIconSize : 0.0F;
            CPdfRect band(file_);
            band.SetStyle(CPdfRect::kStyleFillOutline);
            band.SetLineWidth(0.5F);
            band.SetStrokeColor(1.0F, 0.8F, 0.6F);
            band.SetFillColor(1.0F, 0.8F, 0.0F);
            band.SetRect(x + kIconSize - 0.5F - lead, y + 14.5F - 1.25F, length + lead, 2.5F);
            band.Paint();
        }
        DrawComposedIcon(data_->judgements[idx], data_->iconKinds[idx], x, y);

        const size_t labelLength = strnlen(data_->labels[idx], PdfEventMapData::kLabelSize);
        std::memcpy(buffer, data_->labels[idx], labelLength);
        buffer[labelLength] = '\0';
        text.SetRect(x + (kIconSize - text.MeasureWidth(buffer)) / 2.0F, y + 4.0F, 0.0F, 0.0F);
        text.SetText(buffer);
        text.Paint();

        RemoveSpaces(data_->distanceTexts[idx], PdfEventMapData::kTextSize, buffer, sizeof buffer);
        text.SetRect(x + (kIconSize - text.MeasureWidth(buffer)) / 2.0F, y - 8.0F, 0.0F, 0.0F);
        text.SetText(buffer);
        text.Paint();

        if (idx > 0) {
            RemoveSpaces(data_->sectionTexts[idx], PdfEventMapData::kTextSize, buffer, sizeof buffer);
            text.SetRect(x - gap / 2.0F - text.MeasureWidth(buffer) / 2.0F, y + 14.5F + 4.0F, 0.0F, 0.0F);
            text.SetText(buffer);
            text.Paint();
        }
        ++column;
    }
}
