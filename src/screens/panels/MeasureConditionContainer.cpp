/*
 * Builds the condition page from two placement tables and fills its labels from the label set, the
 * settings and the trace in use. CreateLabels has to run first: until then ApplyColours and
 * UpdateTexts return without doing anything. Redraw calls UpdateTexts, which passes the row texts
 * to SetRowTexts; the date row gets its value from FormatMeasuredDate and the averaging row is
 * left to UpdateAverageRow. Redraw does not set colours, so ApplyColours needs its own call after
 * the labels exist.
 */
#include "screens/panels/MeasureConditionContainer.h"

#include "params/Gram.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/LocalDateTime.h"
#include "platform/values/ValueTexts.h"
#include "screens/display/DisplayManager.h"
#include "screens/panels/MeasureContainer.h"
#include "trace/model/IWaveform.h"

#include <ctime>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kConditionRowHeight = 20;
constexpr int32_t kConditionCaptionWidth = 136;
constexpr int32_t kConditionSeparatorWidth = 16;
constexpr int32_t kConditionValueWidth = 64;
constexpr int32_t kConditionPixelsPerUnitCharacter = 8;
constexpr int32_t kConditionRightAligned = 2;
constexpr int32_t kConditionCentred = 1;
constexpr int32_t kConditionPageStyle = 3;
constexpr int32_t kConditionHeadingStyle = 2;
constexpr int32_t kConditionCountItem = 8;
constexpr int32_t kConditionDurationItem = 9;
constexpr int32_t kConditionDateRow = 2;
// With the row height of 20 the notice covers x 374 to 518 and y 50 to 70, which keeps it above
// the upper headings at y 80.
constexpr int32_t kConditionNoticeX = 374;
constexpr int32_t kConditionNoticeY = 50;
constexpr int32_t kConditionNoticeWidth = 144;

} // namespace

const std::array<MeasureConditionHeading, kMeasureConditionHeadingCount> MeasureConditionHeadingTable = {{
    {40, 80, 210, 20, kMsgMeasureConditions},  // "Measure Conditions"
    {280, 80, 210, 20, kMsgAnalysisConditions}, // "Analysis Conditions"
    {40, 260, 210, 20, kMsgEventSearchConditions}, // "Event Search Conditions"
    {280, 260, 210, 20, kMsgEventSearchResult}, // "Event Search Result"
}};

// The index of a row carries meaning: rows 0 to 2 and kAverageRow get their texts in their own
// ways, so inserting a row means adjusting those constants. Rows 3 to 9 stand under the first
// heading, 10 to 12 under the third, 13 to 16 under the second and 17 to 19 under the fourth. Each
// group starts 25 pixels below the top of its heading and steps by the row height of 20.
const std::array<MeasureConditionRow, kMeasureConditionRowCount> MeasureConditionRowTable = {{
    {20, 10, 25},  {20, 30, 26},  {20, 50, 27},  {20, 105, 0},  {20, 125, 1},
    {20, 145, 3},  {20, 165, 5},  {20, 185, 12}, {20, 205, 7},  {20, 225, 9},
    {20, 285, 17}, {20, 305, 20}, {20, 325, 21}, {275, 105, 10}, {275, 125, 15},
    {275, 145, 36}, {275, 165, 37}, {275, 285, 22}, {275, 305, 23}, {275, 325, 24},
}};

CMeasureConditionContainer::CMeasureConditionContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                       int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                       cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme),
      averageItem_(MeasureConditionRowTable[kAverageRow].item)
{
    SetFrameShown(1);
    SetFillStyle(kConditionPageStyle);
}

// Null for an index outside the table, and also for a valid index before CreateLabels has run.
cGTTitleLabel* CMeasureConditionContainer::GetHeading(int32_t index) const
{
    return index >= 0 && index < kMeasureConditionHeadingCount ? headings_[static_cast<size_t>(index)].get()
                                                                : nullptr;
}

cGTLumpLabelSet* CMeasureConditionContainer::GetRow(int32_t row) const
{
    return row >= 0 && row < kMeasureConditionRowCount ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

void CMeasureConditionContainer::CreateLabels(int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/,
                                              cGTContainer* parent)
{
    // The notice doubles as the mark that the labels exist. ApplyColours and UpdateTexts test only
    // this pointer and then use the headings and rows without a check, so all three kinds must be
    // created together.
    if (notice_ != nullptr) {
        return;
    }
    for (int32_t i = 0; i < kMeasureConditionHeadingCount; ++i) {
        const MeasureConditionHeading& place = MeasureConditionHeadingTable[static_cast<size_t>(i)];
        // Heading ids are 0 to 3, the notice is 4 and the rows run from 5 to 24; one more heading
        // would collide with the notice id.
        auto heading = std::make_unique<cGTTitleLabel>(i, place.x, place.y, place.width, place.height, parent);
        heading->SetFrameShown(1);
        heading->SetFrameColour(kGtColourWhite);
        heading->SetHorizontalAlignment(kConditionCentred);
        heading->SetFillStyle(kConditionHeadingStyle);
        headings_[static_cast<size_t>(i)] = std::move(heading);
    }
    notice_ = std::make_unique<cGTTitleLabel>(kNoticeId, kConditionNoticeX, kConditionNoticeY, kConditionNoticeWidth,
                                              kConditionRowHeight, parent);
    for (int32_t row = 0; row < kMeasureConditionRowCount; ++row) {
        const MeasureConditionRow& place = MeasureConditionRowTable[static_cast<size_t>(row)];
        auto set = std::make_unique<cGTLumpLabelSet>(kFirstRowId + row, place.x, place.y, kConditionCaptionWidth,
                                                     kConditionRowHeight, parent);
        // Item positions are page coordinates, not offsets within the row. A row at x 20 has its
        // caption at 20, the separator at 156, the value at 172 and the unit at 236.
        set->SetItemX(0, place.x);
        set->SetItemWidth(0, kConditionCaptionWidth);
        set->SetItemX(1, place.x + kConditionCaptionWidth);
        set->SetItemWidth(1, kConditionSeparatorWidth);
        set->SetItemText(1, " : ");
        set->SetItemX(2, place.x + kConditionCaptionWidth + kConditionSeparatorWidth);
        set->SetItemWidth(2, kConditionValueWidth);
        set->SetItemHorizontalAlignment(2, kConditionRightAligned);
        set->SetItemX(3, place.x + kConditionCaptionWidth + kConditionSeparatorWidth + kConditionValueWidth);
        // The unit column is sized by characters: a layout value of 3 gives 24 pixels.
        set->SetItemWidth(3, kConditionPixelsPerUnitCharacter * GetLabelLayoutValue(place.item));
        set->SetItemHorizontalAlignment(3, kConditionRightAligned);
        rows_[static_cast<size_t>(row)] = std::move(set);
    }
}

void CMeasureConditionContainer::ApplyColours()
{
    // Without a scheme or before the labels exist there is nothing to colour, and the loops below
    // would dereference empty pointers.
    if (scheme_ == nullptr || notice_ == nullptr) {
        return;
    }
    const GtColourRef page = scheme_->GetColourRef(SchemeEntry::PageFill);
    const GtColourRef frame = scheme_->GetColourRef(SchemeEntry::Outline);
    const GtColourRef text = scheme_->GetColourRef(SchemeEntry::Text);
    SetFillColourRef(page);
    SetFrameColourRef(frame);
    notice_->SetFillColourRef(page);
    notice_->SetTextColourRef(text);
    for (const auto& heading : headings_) {
        heading->SetFillColourRef(scheme_->GetColourRef(SchemeEntry::HeadingFill));
        heading->SetTextColourRef(text);
        heading->SetFrameColourRef(frame);
    }
    for (const auto& row : rows_) {
        row->SetAllItemsColourScheme(page);
        row->SetAllItemsTextColourRef(text);
    }
}

// Fills items 0, 2 and 3; item 1 keeps the separator written at creation. The row must be within
// the table and already created, as neither is checked here.
void CMeasureConditionContainer::SetRowTexts(int32_t row, const char* caption, const char* value, const char* unit)
{
    cGTLumpLabelSet* set = rows_[static_cast<size_t>(row)].get();
    set->SetItemText(0, caption);
    set->SetItemText(2, value);
    set->SetItemText(3, unit);
}

void CMeasureConditionContainer::FormatMeasuredDate(char* buffer, size_t size) const
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // Emptied before anything can fail, so each later return leaves a valid empty string.
    buffer[0] = '\0';
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    const IWaveform* trace = gram != nullptr ? gram->GetCurrentWaveform() : nullptr;
    // A missing container, a missing trace and a stored time of 0 all end up as 0, which is
    // treated as no date.
    const int64_t seconds = trace != nullptr ? trace->GetDateTime() : 0;
    std::tm dateTime{};
    if (seconds == 0 || !lumidoc::values::ToLocalDateTime(seconds, dateTime)) {
        return;
    }
    lumidoc::values::FormatDateTime(dateTime, GetDisplayManager().ReadSetting(DisplaySetting::DateFormat), buffer,
                                    size);
}

void CMeasureConditionContainer::UpdateAverageRow()
{
    const int32_t type = GetDisplayManager().ReadSetting(DisplaySetting::AveragingUnit);
    // With neither a count nor a duration in use the row is blanked, and averageItem_ keeps its
    // previous value.
    if (type != 1 && type != 2) {
        SetRowTexts(kAverageRow, "", "", "");
        return;
    }
    averageItem_ = type == 1 ? kConditionCountItem : kConditionDurationItem;
    char caption[kGtTitleBytes] = {};
    char value[kGtTitleBytes] = {};
    char unit[kGtTitleBytes] = {};
    GetLabelText(*labels_, averageItem_, kLabelCaption, caption, sizeof caption);
    // A duration whose code is 1 is shown as one whole text with the unit left empty. Counts and
    // other durations are split into value and unit.
    if (type == 2 && GetDisplayManager().ReadSetting(DisplaySetting::AveragingTimeCode) == 1) {
        GetLabelText(*labels_, averageItem_, kLabelValue, value, sizeof value);
    } else {
        GetMeasureValueAndUnit(*labels_, averageItem_, value, sizeof value, unit, sizeof unit);
    }
    SetRowTexts(kAverageRow, caption, value, unit);
}

void CMeasureConditionContainer::UpdateTexts()
{
    if (labels_ == nullptr || notice_ == nullptr) {
        return;
    }
    char text[kGtTitleBytes] = {};
    for (int32_t i = 0; i < kMeasureConditionHeadingCount; ++i) {
        if (GetMessageTextById(MeasureConditionHeadingTable[static_cast<size_t>(i)].message, text,
                               static_cast<int32_t>(sizeof text)) < 0) {
            // A failed message lookup must not leave the previous heading's text in the shared
            // buffer.
            text[0] = '\0';
        }
        headings_[static_cast<size_t>(i)]->SetText(text);
    }
    char caption[kGtTitleBytes] = {};
    char unit[kGtTitleBytes] = {};
    for (int32_t row = 0; row < kMeasureConditionRowCount; ++row) {
        if (row == kAverageRow) {
            UpdateAverageRow();
            continue;
        }
        const int32_t item = MeasureConditionRowTable[static_cast<size_t>(row)].item;
        GetLabelText(*labels_, item, kLabelCaption, caption, sizeof caption);
        // The first three rows do not write a unit, so it is cleared here for each row.
        unit[0] = '\0';
        if (row < kConditionDateRow) {
            GetLabelText(*labels_, item, kLabelTextValue, text, sizeof text);
        } else if (row == kConditionDateRow) {
            FormatMeasuredDate(text, sizeof text);
        } else {
            GetMeasureValueAndUnit(*labels_, item, text, sizeof text, unit, sizeof unit);
        }
        SetRowTexts(row, caption, text, unit);
    }
    const bool dummyFiber = GetDisplayManager().ReadSetting(DisplaySetting::DummyFiberTrace) == 1;
    text[0] = '\0';
    // The message is looked up only when the setting is on. Otherwise the text stays empty and the
    // notice is hidden.
    if (dummyFiber && GetMessageTextById(kMsgBuiltInDummyFiber, text, static_cast<int32_t>(sizeof text)) < 0) {
        text[0] = '\0';
    }
    notice_->SetText(text);
    notice_->SetVisible(dummyFiber ? 1 : 0);
}

void CMeasureConditionContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    // The texts have to be in the labels before the base class draws them; a hidden page skips the
    // lookups altogether.
    UpdateTexts();
    cGTContainer::Redraw();
}
