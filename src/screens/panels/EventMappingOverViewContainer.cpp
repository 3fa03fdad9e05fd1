#include "screens/panels/EventMappingOverViewContainer.h"

#include "screens/display/DisplayManager.h"
#include "screens/panels/EventMapSource.h"
#include "screens/panels/EventMappingPictures.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kStripWindowPalette = 200;
constexpr int32_t kStripFont = 5;
constexpr int32_t kStripBarY = 10;
constexpr int32_t kStripBarHeight = 10;
constexpr int32_t kStripMarkerWidth = 6;
constexpr int32_t kStripAxisY = 30;
constexpr int32_t kStripTickTop = 22;
constexpr int32_t kStripTickBottom = 32;
constexpr int32_t kStripTextY = 33;
constexpr int32_t kStripUnitsPerWhole = 100000;
constexpr int32_t kStripLabelsShown = 5;

struct StripScaleRow {
    int32_t limit;
    int32_t step;
};
constexpr StripScaleRow kStripScaleRows[] = {
    {50000, 10000},      {100000, 20000},      {200000, 50000},     {500000, 100000},
    {1000000, 200000},   {2000000, 500000},    {5000000, 1000000},  {10000000, 2000000},
    {20000000, 5000000}, {50000000, 10000000}, {100000000, 20000000},
};
constexpr const char* kStripUnitTexts[] = {"km", "mi", "kf"};

} // namespace

int32_t EventMapScaleStep(int32_t d)
{
    for (const StripScaleRow& row : kStripScaleRows) {
        if (row.limit >= d) {
            return row.step;
        }
    }
    return 0;
}

int32_t BuildEventMapScaleLabels(int32_t d, int32_t unit, std::array<EventMapScaleLabel, 5>& labels)
{
    const int32_t step = EventMapScaleStep(d);
    if (step == 0) {
        return 0;
    }
    const char* unitText = kStripUnitTexts[unit >= 0 && unit <= 2 ? unit : 0];
    int32_t count = 0;
    for (int32_t j = 1; j <= kStripLabelsShown; ++j) {
        EventMapScaleLabel& label = labels[static_cast<size_t>(count)];
        if (d == -1) {
            label.x = kEventMapStripLeft + kEventMapStripSpan;
            std::snprintf(label.text, sizeof label.text, "100km");
            return count + 1;
        }
        const int64_t value = static_cast<int64_t>(step) * j;
        if (value > d) {
            break;
        }
        label.x = static_cast<int32_t>(static_cast<double>(kEventMapStripSpan) * static_cast<double>(value) / d + 0.5) +
                  kEventMapStripLeft;
        const int32_t whole = static_cast<int32_t>(value / kStripUnitsPerWhole);
        const int32_t rest = static_cast<int32_t>(value % kStripUnitsPerWhole);
        if (rest == 0) {
            std::snprintf(label.text, sizeof label.text, "%3d%s", whole, unitText);
        } else {
            std::snprintf(label.text, sizeof label.text, "%3d.%03d%s", whole, rest / 100, unitText);
        }
        ++count;
    }
    return count;
}

int32_t EventMapMarkerX(double position, double origin, double span)
{
    if (!(span > 0.0)) {
        return kEventMapStripLeft;
    }
    const double scale = span / kEventMapStripSpan;
    return static_cast<int32_t>(std::floor((position - origin) / scale + 0.5)) + kEventMapStripLeft;
}

EventMapWindowRect EventMapVisibleWindow(std::span<const int32_t> xs, int32_t c, int32_t count)
{
    int32_t u = 0;
    int32_t v = 2;
    const int32_t e = c + 1;
    if (c == 0) {
        v = 3;
    } else if (c > 0) {
        u = e - 2;
        v = c == count - 1 ? e : (c == count - 2 ? e + 1 : e + 2);
    }
    u = u < 0 ? 0 : u;
    v = v > count ? count : v;
    const int32_t last = static_cast<int32_t>(xs.size()) - 1;
    const auto at = [&](int32_t i) { return xs[static_cast<size_t>(i < 0 ? 0 : (i > last ? last : i))]; };
    EventMapWindowRect rect{at(u) - 3, at(v) - at(u) + 12};
    if (c > 0 && rect.left >= at(e) - 6) {
        const int32_t moved = rect.left - (at(e) - 9);
        rect.left -= moved;
        rect.width += 2 * moved;
    }
    return rect;
}

std::vector<int32_t> CollectEventMapMarkerXs(const IEventMapSource& source)
{
    const int32_t count = source.ItemCount();
    if (!source.IsAnalysed() || count <= 0) {
        return {};
    }
    double origin = 0.0;
    if (source.HasReference() && !source.ItemPosition(-1, origin)) {
        origin = 0.0;
    }
    double last = origin;
    source.ItemPosition(count - 1, last);
    std::vector<int32_t> xs(static_cast<size_t>(count + 1), kEventMapStripLeft);
    for (int32_t n = 0; n < count; ++n) {
        double position = 0.0;
        xs[static_cast<size_t>(n + 1)] = source.ItemPosition(n, position)
                                             ? EventMapMarkerX(position, origin, last - origin)
                                             : xs[static_cast<size_t>(n)];
    }
    return xs;
}

CEventMappingOverViewContainer::CEventMappingOverViewContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* /*labels*/,
                                                               ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme)
{
}

uint32_t CEventMappingOverViewContainer::SchemeWord(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetWord(word) : kGtColourBlack;
}

void CEventMappingOverViewContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    SetFillColourRef(scheme_->GetColourRef(SchemeEntry::RootFill));
    SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    SetFrameShown(1);
}

void CEventMappingOverViewContainer::DrawMarker(int32_t x, SchemeEntry fillWord)
{
    FillRectIn(x, kStripBarY, kStripMarkerWidth, kStripBarHeight, SchemeWord(fillWord), 0);
    DrawRectIn(x, kStripBarY, kStripMarkerWidth, kStripBarHeight, SchemeWord(SchemeEntry::MapStripOutline),
               kGtSolidStyle, 0);
}

void CEventMappingOverViewContainer::DrawScale(int32_t d, int32_t unit)
{
    if (EventMapScaleStep(d) == 0) {
        return;
    }
    const uint32_t ink = SchemeWord(SchemeEntry::Text);
    const int32_t right = kEventMapStripLeft + kEventMapStripSpan;
    DrawLineIn(kEventMapStripLeft, kStripAxisY, right, kStripAxisY, ink, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(kEventMapStripLeft, kStripAxisY + 1, right, kStripAxisY + 1, ink, kGtSolidStyle, kGtSolidPattern, 0);
    for (const int32_t x : {kEventMapStripLeft, kEventMapStripLeft + 1, right, right - 1}) {
        DrawLineIn(x, kStripTickTop, x, kStripTickBottom, ink, kGtSolidStyle, kGtSolidPattern, 0);
    }
    const auto centred = [&](int32_t x, const char* text) {
        int32_t width = 0;
        int32_t height = 0;
        MeasureTextExtent(text, kStripFont, &width, &height);
        DrawTextIn(x - width / 2, kStripTextY, text, 0, 0, ink, SchemeWord(SchemeEntry::RootFill), kStripFont);
    };
    centred(kEventMapStripLeft, "0km");
    std::array<EventMapScaleLabel, 5> labels{};
    const int32_t count = BuildEventMapScaleLabels(d, unit, labels);
    for (int32_t j = 0; j < count; ++j) {
        const EventMapScaleLabel& label = labels[static_cast<size_t>(j)];
        if (d != -1) {
            DrawLineIn(label.x, kStripTickTop, label.x, kStripTickBottom, ink, kGtSolidStyle, kGtSolidPattern, 0);
        }
        centred(label.x, label.text);
    }
}

void CEventMappingOverViewContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    ApplyColours();
    cGTContainer::Redraw();
    IEventMapSource& source = GetEventMapSource();
    if (!source.HasList()) {
        return;
    }
    const int32_t count = source.ItemCount();
    const bool analysed = source.IsAnalysed() && count > 0;
    const int32_t unit = GetDisplayManager().ReadSetting(DisplaySetting::DistanceUnit);
    FillRectIn(kEventMapStripLeft, kStripBarY, kEventMapStripSpan, kStripBarHeight,
               SchemeWord(SchemeEntry::MapStripBar), 0);
    DrawScale(analysed ? source.ItemDistance(count - 1) : -1, unit);
    PutImageIn(5, 0, kEventMapStripPictureWidth, kEventMapStripPictureHeight, GetEventMapStripPicture());
    if (!analysed) {
        return;
    }
    const std::vector<int32_t> xs = CollectEventMapMarkerXs(source);
    DrawMarker(kEventMapStripLeft, source.HasReference() && source.IsItemFailed(-1) ? SchemeEntry::MapStripFailed
                                                                                    : SchemeEntry::MapStripMarker);
    for (int32_t n = 0; n < count; ++n) {
        double position = 0.0;
        if (source.ItemPosition(n, position)) {
            DrawMarker(xs[static_cast<size_t>(n + 1)],
                       source.IsItemFailed(n) ? SchemeEntry::MapStripFailed : SchemeEntry::MapStripMarker);
        }
    }
    const int32_t c = GetDisplayManager().ReadSetting(DisplaySetting::CurrentEventIndex);
    if (c >= -1 && c < count) {
        const int32_t x = xs[static_cast<size_t>(c + 1)];
        const bool failed = source.IsItemFailed(c);
        FillRectIn(x - 3, kStripBarY, 12, kStripBarHeight,
                   SchemeWord(failed ? SchemeEntry::MapStripCurrentFailed : SchemeEntry::DifferenceLine), 0);
        DrawRectIn(x - 3, kStripBarY - 1, 12, kStripBarHeight + 2, SchemeWord(SchemeEntry::MapStripOutline),
                   kGtSolidStyle, 0);
    }
    const EventMapWindowRect window = EventMapVisibleWindow(xs, c, count);
    DrawRectIn(window.left, 5, window.width, 20, kStripWindowPalette, kGtSolidStyle, 0);
    DrawRectIn(window.left - 1, 4, window.width + 2, 22, kStripWindowPalette, kGtSolidStyle, 0);
}
