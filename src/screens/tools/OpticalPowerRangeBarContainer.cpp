/*
 * Draws a reading as a bar filled from the left edge, with the threshold marks over it. The
 * setters only store a field and hand back the panel for chaining, so nothing changes on screen
 * until Redraw runs. LevelPosition places both the end of the bar and the marks, so they share one
 * scale set by the minimum, the maximum and the width.
 */
#include "screens/tools/OpticalPowerRangeBarContainer.h"

#include "screens/tools/OpticalPowerValueContainer.h"
#include "screens/tools/ToolPanelSupport.h"

#include <algorithm>

namespace {

constexpr int32_t kRangeBarFillStyle = 1;
constexpr int32_t kRangeBarMarkStyle = 2;

} // namespace

COpticalPowerRangeBarContainer::COpticalPowerRangeBarContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* labels,
                                                               ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetValue(int32_t value)
{
    value_ = value;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetRangeMaximum(int32_t value)
{
    maximum_ = value;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetRangeMinimum(int32_t value)
{
    minimum_ = value;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetUpperThreshold(int32_t value)
{
    upper_ = value;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetLowerThreshold(int32_t value)
{
    lower_ = value;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetInsideBarImage(SchemeEntry entry)
{
    insideEntry_ = entry;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetOutsideBarImage(SchemeEntry entry)
{
    outsideEntry_ = entry;
    return this;
}

COpticalPowerRangeBarContainer* COpticalPowerRangeBarContainer::SetThresholdMarkImage(SchemeEntry entry)
{
    markEntry_ = entry;
    return this;
}

int32_t COpticalPowerRangeBarContainer::LevelPosition(int32_t level) const
{
    // Without a positive span the division below would divide by zero or reverse the scale.
    if (maximum_ <= minimum_) {
        return 0;
    }
    const int64_t span = static_cast<int64_t>(maximum_) - minimum_;
    // Multiplied before dividing, in 64 bits, to keep precision without overflow: on a range of
    // -70000 to 10000 and 200 pixels, level -30000 gives 40000 * 200 / 80000 = 100.
    const int64_t position = (static_cast<int64_t>(level) - minimum_) * GetWidth() / span;
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, GetWidth()));
}

void COpticalPowerRangeBarContainer::Redraw()
{
    cGTContainer::Redraw();
    // An empty or reversed range has no scale to draw on.
    if (maximum_ <= minimum_) {
        return;
    }
    if (value_ != kNoPowerValue && value_ > minimum_) {
        // Both comparisons are strict, so a reading equal to a threshold still counts as inside.
        const bool outside = value_ > upper_ || value_ < lower_;
        FillRectIn(0, 0, LevelPosition(value_), GetHeight(), ToolSchemeWord(scheme_, outside ? outsideEntry_ : insideEntry_),
                   kRangeBarFillStyle);
    }
    // Drawn after the bar so that the marks stay visible on it; a threshold on or beyond either
    // end of the range gets no mark.
    for (const int32_t threshold : {upper_, lower_}) {
        if (minimum_ < threshold && threshold < maximum_) {
            const int32_t x = LevelPosition(threshold);
            DrawLineIn(x, 1, x, GetHeight() - 2, ToolSchemeWord(scheme_, markEntry_), kRangeBarMarkStyle,
                       kGtSolidPattern, 0);
            DrawLineIn(x - 1, 1, x - 1, GetHeight() - 2, kGtColourWhite, kRangeBarMarkStyle, kGtSolidPattern, 0);
        }
    }
}
