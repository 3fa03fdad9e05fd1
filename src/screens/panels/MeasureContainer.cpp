/*
 * Shows the measurement settings as rows of caption, spacer, automatic mark or icon, value and
 * unit, and draws edit markers and pictures over the rows that can be changed. A row table maps
 * each row to label ids, and the methods reach labels through it, so the standard and the wide
 * panel share their text, colour and marker code. CreateLabels comes first; Redraw then refreshes
 * captions, values and colours, lets the base container draw, and adds the decorations on top. The
 * read-only and automatic-mode tests decide both the text colours and which markers appear. The
 * wide panel leaves out the attenuation row and adds a cursor information panel.
 */
#include "screens/panels/MeasureContainer.h"

#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "screens/display/DisplayManager.h"
#include "screens/panels/MeasurePanelImages.h"
#include "screens/panels/OtdrTouchActive.h"

#include <cstdio>
#include <cstring>
#include <utility>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kMeasureRowHeight = 30;
constexpr int32_t kMeasureLeftAligned = 0;
constexpr int32_t kMeasureCentred = 1;
constexpr int32_t kMeasureRightAligned = 2;
constexpr uint32_t kMeasureDimWord = kGtColourDarkGrey;
constexpr int32_t kMeasureFirstPositionImage = 60020;
constexpr int32_t kMeasureWideDividerX = 319;
// Marks an unused place in the wavelength list.
constexpr uint16_t kMeasureListEnd = 0xFFFF;

// Label-set items of the rows.
constexpr int32_t kMeasureWavelengthItem = 0;
constexpr int32_t kMeasureRangeItem = 1;
constexpr int32_t kMeasurePulseItem = 3;
constexpr int32_t kMeasureAttenuationItem = 5;
constexpr int32_t kMeasureCountItem = 8;
constexpr int32_t kMeasureDurationItem = 9;
constexpr int32_t kMeasureIorItem = 10;

// Ids are in the order caption, spacer, automatic mark or icon, value, unit, and -1 means the row
// has no such label. Ids need not follow the rows: row 3 uses 20 to 23 while row 4 uses 15 to 19.
// The caption of row 0 must keep id 0, because that label is tested to see whether the labels have
// been created.
constexpr MeasureRowTable kStandardMeasureRows = {{
    {0, 1, 4, 2, 3},
    {5, 6, 9, 7, 8},
    {10, 11, 14, 12, 13},
    {20, 21, -1, 22, 23},
    {15, 16, 19, 17, 18},
    {25, 26, -1, 27, -1},
}};
// Row 4, the attenuation row, is empty here. The row numbers stay the same as in the standard
// table, so the shared code can address either panel.
constexpr MeasureRowTable kWideMeasureRows = {{
    {0, 1, 4, 2, 3},
    {5, 6, 9, 7, 8},
    {10, 11, 14, 12, 13},
    {15, 16, -1, 17, 18},
    {-1, -1, -1, -1, -1},
    {20, 21, -1, 22, -1},
}};

// The column of a label in the standard layout: x offset, width, alignment.
struct MeasureColumn {
    int32_t x;
    int32_t width;
    int32_t align;
};
constexpr MeasureColumn kMeasureColumns[5] = {
    {5, 112, kMeasureLeftAligned},  {112, 24, kMeasureLeftAligned}, {136, 64, kMeasureCentred},
    {208, 56, kMeasureRightAligned}, {264, 24, kMeasureRightAligned},
};
// The refractive index row has no unit label, so its value takes over that space: 208 + 80 = 288
// is also where the standard unit column ends, and 530 + 80 = 610 where the wide one does.
constexpr int32_t kMeasureIorValueWidth = 80;
// The wide panel's right column: caption, spacer, value, unit.
constexpr int32_t kWideMeasureColumnX[4] = {327, 434, 530, 586};
constexpr int32_t kWideMeasureColumnWidth[4] = {112, 24, 56, 24};

} // namespace

int32_t ReadMeasureSetting(DisplaySetting setting)
{
    return GetDisplayManager().ReadSetting(setting);
}

bool IsMeasureRangeAuto()
{
    return ReadMeasureSetting(DisplaySetting::DistanceRangeCode) == 1;
}

bool IsMeasurePulseAuto()
{
    return ReadMeasureSetting(DisplaySetting::PulseWidthCode) == 1;
}

// In acquisition mode 5 with an automatic range the averaging row is shown but not offered for
// change: it gets plain text and no marker.
bool IsMeasureAveragingFixed()
{
    return ReadMeasureSetting(DisplaySetting::AcquisitionMode) == 5 && IsMeasureRangeAuto();
}

// Read-only while averaging or a scheduled measurement runs, and in trace processing modes 1 to 6.
// Menu function 7 counts only when menuRule is set.
bool IsMeasurePanelReadOnly(bool menuRule)
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    const int32_t processing = ReadMeasureSetting(DisplaySetting::TraceProcessingMode);
    return status.IsAveragingRunning() || status.IsScheduleMeasurement() ||
           (menuRule && ReadMeasureSetting(DisplaySetting::MenuFunction) == 7) || (processing >= 1 && processing <= 6);
}

// Stricter than not being read-only, since acquisition mode 0 also rules out editing. The
// wavelength row uses the read-only test alone and so stays changeable in that mode.
bool IsMeasurePanelEditable(bool menuRule)
{
    return !IsMeasurePanelReadOnly(menuRule) && ReadMeasureSetting(DisplaySetting::AcquisitionMode) != 0;
}

CMeasureContainer::CMeasureContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CMeasureContainer(id, x, y, width, height, labels, scheme, parent, kStandardMeasureRows, true)
{
}

CMeasureContainer::CMeasureContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent,
                                     const MeasureRowTable& rows, bool attenuation)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme), rows_(rows),
      attenuation_(attenuation)
{
    // The panel acts as its own mouse listener.
    SetMouseListener(this);
}

cGTTitleLabel* CMeasureContainer::GetLabel(int32_t id) const
{
    return id >= 0 && id < kLabelCount ? labelItems_[static_cast<size_t>(id)].get() : nullptr;
}

// Parts are 0 caption, 1 spacer, 2 automatic mark or icon, 3 value and 4 unit. Null stands for a
// bad row or part, a part the table marks -1, or a label not created yet, because GetLabel rejects
// negative ids.
cGTTitleLabel* CMeasureContainer::GetRowLabel(int32_t row, int32_t part) const
{
    if (row < 0 || row >= kMeasureRowCount || part < 0 || part > 4) {
        return nullptr;
    }
    const MeasureRowIds& ids = rows_[static_cast<size_t>(row)];
    const int32_t parts[5] = {ids.caption, ids.spacer, ids.autoOrIcon, ids.value, ids.unit};
    return GetLabel(parts[part]);
}

bool CMeasureContainer::IsRowShown(int32_t row) const
{
    const cGTTitleLabel* value = GetRowLabel(row, 3);
    // The top edge of the value decides, so a row cut off by the bottom of the panel still counts
    // as shown. SetHeight applies the same test to visibility.
    return value != nullptr && value->GetY() < GetHeight();
}

void CMeasureContainer::AddLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t hAlign)
{
    auto label = std::make_unique<cGTTitleLabel>(id, x, y, width, kMeasureRowHeight, this);
    label->SetHorizontalAlignment(hAlign);
    label->SetVerticalAlignment(kMeasureCentred);
    // The id is not checked and must be a valid label id; callers skip table entries of -1. A
    // label already stored under the id is destroyed.
    labelItems_[static_cast<size_t>(id)] = std::move(label);
}

void CMeasureContainer::CreateLabels(int32_t x0, int32_t y0, int32_t /*width*/, int32_t /*height*/,
                                     cGTContainer* /*parent*/)
{
    // A second call would replace the labels, so it ends here once label 0 exists.
    if (labelItems_[0] != nullptr) {
        return;
    }
    for (int32_t row = 0; row < kMeasureRowCount; ++row) {
        const MeasureRowIds& ids = rows_[static_cast<size_t>(row)];
        if (ids.caption < 0) {
            continue;
        }
        const int32_t y = y0 + row * kMeasureRowHeight;
        const int32_t parts[5] = {ids.caption, ids.spacer, ids.autoOrIcon, ids.value, ids.unit};
        for (int32_t part = 0; part < 5; ++part) {
            if (parts[part] < 0) {
                continue;
            }
            const MeasureColumn& column = kMeasureColumns[part];
            const bool iorValue = row == kMeasureIorRow && part == 3;
            AddLabel(parts[part], x0 + column.x, y, iorValue ? kMeasureIorValueWidth : column.width, column.align);
        }
    }
    // Applies the present height to the new labels, hiding the rows that start below the panel.
    SetHeight(GetHeight());
}

void CMeasureContainer::SetRowCaption(int32_t row, int32_t item)
{
    cGTTitleLabel* caption = GetRowLabel(row, 0);
    if (caption == nullptr || labels_ == nullptr) {
        return;
    }
    char text[kGtTitleBytes] = {};
    GetLabelText(*labels_, item, kLabelCaption, text, sizeof text);
    caption->SetText(text);
    if (cGTTitleLabel* spacer = GetRowLabel(row, 1)) {
        spacer->SetText("");
    }
}

// Sets the captions that stay the same. The averaging caption depends on the averaging unit and is
// written by UpdateAveraging.
void CMeasureContainer::UpdateTexts()
{
    if (labelItems_[0] == nullptr) {
        return;
    }
    SetRowCaption(kMeasureWavelengthRow, kMeasureWavelengthItem);
    SetRowCaption(kMeasureRangeRow, kMeasureRangeItem);
    SetRowCaption(kMeasurePulseRow, kMeasurePulseItem);
    if (attenuation_) {
        SetRowCaption(kMeasureAttenuationRow, kMeasureAttenuationItem);
    }
    SetRowCaption(kMeasureIorRow, kMeasureIorItem);
}

// Asks for the value without its unit first. If that fails the unit becomes empty, so no unit from
// an earlier item can appear beside it.
void GetMeasureValueAndUnit(LabelSet& labels, int32_t item, char* value, size_t valueSize, char* unit,
                            size_t unitSize)
{
    const bool split = GetLabelText(labels, item, kLabelValueWithoutUnit, value, valueSize) >= 0;
    if (split) {
        GetLabelText(labels, item, kLabelUnit, unit, unitSize);
    } else if (unit != nullptr && unitSize > 0) {
        unit[0] = '\0';
    }
}

// For rows that have both a value and a unit label, as neither is checked for null; labels_ must
// be set too. The refractive index row has no unit label and is therefore filled in UpdateValues.
void CMeasureContainer::SetRowValue(int32_t row, int32_t item)
{
    char text[kGtTitleBytes] = {};
    char unit[kGtTitleBytes] = {};
    GetMeasureValueAndUnit(*labels_, item, text, sizeof text, unit, sizeof unit);
    GetRowLabel(row, 3)->SetText(text);
    GetRowLabel(row, 4)->SetText(unit);
    // In the wavelength row this label holds the list position icon, which UpdateWavelengthIcon
    // sets.
    if (cGTTitleLabel* autoLabel = GetRowLabel(row, 2); autoLabel != nullptr && row != kMeasureWavelengthRow) {
        GetMessageTextById(kMsgAuto, text, sizeof text);
        autoLabel->SetText(text);
    }
}

void CMeasureContainer::UpdateWavelengthIcon()
{
    cGTTitleLabel* icon = GetRowLabel(kMeasureWavelengthRow, 2);
    // While a trace is being processed, or in menu function 14, no list position is shown.
    if (ReadMeasureSetting(DisplaySetting::TraceProcessingMode) != 0 ||
        ReadMeasureSetting(DisplaySetting::MenuFunction) == 14) {
        icon->SetText("");
        return;
    }
    const int32_t code = lumidoc::values::NanometresToWavelengthCode(ReadMeasureSetting(DisplaySetting::TraceWavelength));
    constexpr DisplaySetting kList[4] = {DisplaySetting::FirstWavelength, DisplaySetting::SecondWavelength,
                                         DisplaySetting::ThirdWavelength, DisplaySetting::FourthWavelength};
    int32_t position = 0;
    for (; position < 4; ++position) {
        const int32_t entry = ReadMeasureSetting(kList[position]);
        // The scan stops at the matching wavelength or at the first unused place. A match in the
        // third setting gives position 2 and image 60022; if nothing stops it, position 4 gives
        // 60024.
        if (entry < 0 || entry == kMeasureListEnd || entry == code) {
            break;
        }
    }
    char text[kGtTitleBytes] = {};
    // The label text is an image number between @@ marks.
    std::snprintf(text, sizeof text, "@@%d@@", kMeasureFirstPositionImage + position);
    icon->SetText(text);
}

// The same row serves a count or a duration, chosen by the averaging unit; with neither, its
// caption, value and unit are blanked.
void CMeasureContainer::UpdateAveraging()
{
    cGTTitleLabel* caption = GetRowLabel(kMeasureAveragingRow, 0);
    cGTTitleLabel* value = GetRowLabel(kMeasureAveragingRow, 3);
    cGTTitleLabel* unit = GetRowLabel(kMeasureAveragingRow, 4);
    const int32_t type = ReadMeasureSetting(DisplaySetting::AveragingUnit);
    if (type != 1 && type != 2) {
        caption->SetText("");
        value->SetText("");
        unit->SetText("");
        return;
    }
    const int32_t item = type == 1 ? kMeasureCountItem : kMeasureDurationItem;
    char text[kGtTitleBytes] = {};
    GetLabelText(*labels_, item, kLabelCaption, text, sizeof text);
    caption->SetText(text);
    const DisplaySetting code = type == 1 ? DisplaySetting::AveragingCountCode : DisplaySetting::AveragingTimeCode;
    // Code 1 selects the whole value text, which leaves nothing for the unit label.
    if (ReadMeasureSetting(code) == 1) {
        GetLabelText(*labels_, item, kLabelValue, text, sizeof text);
        value->SetText(text);
        unit->SetText("");
        return;
    }
    char unitText[kGtTitleBytes] = {};
    GetMeasureValueAndUnit(*labels_, item, text, sizeof text, unitText, sizeof unitText);
    value->SetText(text);
    unit->SetText(unitText);
}

void CMeasureContainer::UpdateValues()
{
    if (labelItems_[0] == nullptr || labels_ == nullptr) {
        return;
    }
    SetRowValue(kMeasureWavelengthRow, kMeasureWavelengthItem);
    UpdateWavelengthIcon();
    SetRowValue(kMeasureRangeRow, kMeasureRangeItem);
    SetRowValue(kMeasurePulseRow, kMeasurePulseItem);
    if (attenuation_) {
        SetRowValue(kMeasureAttenuationRow, kMeasureAttenuationItem);
    }
    UpdateAveraging();
    char text[kGtTitleBytes] = {};
    GetLabelText(*labels_, kMeasureIorItem, kLabelValueWithoutUnit, text, sizeof text);
    char padded[kGtTitleBytes] = {};
    // Three trailing spaces shift the right-aligned number away from the edge. The precision keeps
    // four bytes free, three for the spaces and one for the terminator, so a long text loses its
    // own end and not the padding.
    std::snprintf(padded, sizeof padded, "%.*s   ", static_cast<int>(sizeof padded) - 4, text);
    GetRowLabel(kMeasureIorRow, 3)->SetText(padded);
}

uint32_t CMeasureContainer::SchemeWord(SchemeEntry entry) const
{
    // Black stands in when the panel has no scheme.
    return scheme_ != nullptr ? scheme_->GetWord(entry) : kGtColourBlack;
}

void CMeasureContainer::ApplyRowColours(bool menuRule)
{
    if (scheme_ != nullptr) {
        SetFillColourRef(scheme_->GetColourRef(SchemeEntry::InfoPanelFill));
        SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    }
    const bool readOnly = IsMeasurePanelReadOnly(menuRule);
    const bool editable = IsMeasurePanelEditable(menuRule);
    const uint32_t plain = SchemeWord(SchemeEntry::Text);
    // Parts that can be edited use the alternate text colour. When the panel is not editable this
    // equals the plain colour, so the code below needs no further test for it.
    const uint32_t changeable = editable ? SchemeWord(SchemeEntry::AltText) : plain;
    // Gives each label its base colour first. The range, pulse, attenuation and averaging cases
    // after the loop overwrite single parts and would be lost if they ran before it.
    for (int32_t row = 0; row < kMeasureRowCount; ++row) {
        for (int32_t part = 0; part < 5; ++part) {
            cGTTitleLabel* label = GetRowLabel(row, part);
            if (label == nullptr) {
                continue;
            }
            label->SetFillColourRef(nullptr);
            label->SetFillColour(kGtColourNone);
            label->SetTextColourRef(nullptr);
            uint32_t colour = plain;
            if (part != 0) {
                colour = row == kMeasureWavelengthRow ? (readOnly ? plain : SchemeWord(SchemeEntry::AltText))
                                                      : changeable;
            }
            label->SetTextColour(colour);
        }
    }
    const bool rangeAuto = IsMeasureRangeAuto();
    // The automatic mark is dimmed when the range was chosen by hand.
    GetRowLabel(kMeasureRangeRow, 2)->SetTextColour(rangeAuto ? changeable : kMeasureDimWord);
    // With range and pulse both automatic the pulse is not a choice of its own, so its mark, value
    // and unit turn plain.
    if (IsMeasurePulseAuto() && rangeAuto) {
        for (const int32_t part : {2, 3, 4}) {
            GetRowLabel(kMeasurePulseRow, part)->SetTextColour(plain);
        }
    } else {
        GetRowLabel(kMeasurePulseRow, 2)->SetTextColour(IsMeasurePulseAuto() ? changeable : kMeasureDimWord);
    }
    if (attenuation_) {
        if (ReadMeasureSetting(DisplaySetting::AttenuationCode) == 1) {
            // Automatic attenuation is coloured as changeable only with a manual pulse width and
            // average method 1, the same two conditions under which DrawRowDecorations gives the
            // row a marker.
            if (!IsMeasurePulseAuto() && ReadMeasureSetting(DisplaySetting::AverageMethod) == 1) {
                GetRowLabel(kMeasureAttenuationRow, 2)->SetTextColour(changeable);
            } else {
                for (const int32_t part : {2, 3, 4}) {
                    GetRowLabel(kMeasureAttenuationRow, part)->SetTextColour(plain);
                }
            }
        } else {
            GetRowLabel(kMeasureAttenuationRow, 2)->SetTextColour(kMeasureDimWord);
        }
    }
    if (IsMeasureAveragingFixed()) {
        GetRowLabel(kMeasureAveragingRow, 3)->SetTextColour(plain);
        GetRowLabel(kMeasureAveragingRow, 4)->SetTextColour(plain);
    }
}

void CMeasureContainer::UpdateLayout()
{
    if (labelItems_[0] == nullptr) {
        return;
    }
    ApplyRowColours(true);
}

// Hides or shows whole rows by where their value starts. With rows at 0, 30, 60, 90 and 120, a
// height of 120 shows the first four and hides the fifth.
cGTComponent* CMeasureContainer::SetHeight(int32_t height)
{
    cGTContainer::SetHeight(height);
    for (int32_t row = 0; row < kMeasureRowCount; ++row) {
        const cGTTitleLabel* value = GetRowLabel(row, 3);
        if (value == nullptr) {
            continue;
        }
        const int32_t shown = value->GetY() < height ? 1 : 0;
        for (int32_t part = 0; part < 5; ++part) {
            if (cGTTitleLabel* label = GetRowLabel(row, part)) {
                label->SetVisible(shown);
            }
        }
    }
    return this;
}

// Draws a filled triangle pointing right, 15 lines high, with its left edge 18 pixels before the
// value. The two lines of each step grow from the top and bottom towards the middle and meet at i
// = 7. For a row at y 30 with height 30 the middle is (30 + 30 + 30) / 2 = 45.
void CMeasureContainer::DrawEditMarker(int32_t row)
{
    const cGTTitleLabel* value = GetRowLabel(row, 3);
    const cGTTitleLabel* unit = GetRowLabel(row, 4);
    // The refractive index row has no unit, so the value gives the lower edge instead.
    const cGTTitleLabel* bottom = unit != nullptr ? unit : value;
    const int32_t xm = value->GetX() - 18;
    const int32_t yc = (value->GetY() + bottom->GetY() + bottom->GetHeight()) / 2;
    const uint32_t colour = SchemeWord(SchemeEntry::Text);
    for (int32_t i = 0; i < 8; ++i) {
        DrawLineIn(xm, yc - 7 + i, xm + i, yc - 7 + i, colour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(xm, yc + 7 - i, xm + i, yc + 7 - i, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void CMeasureContainer::DrawAutoPicture(int32_t row, int32_t setting)
{
    const cGTTitleLabel* label = GetRowLabel(row, 2);
    const bool alternate = ReadMeasureSetting(DisplaySetting::ColourSchemeIndex) != 0;
    // Centres a height of 15 pixels on the label: y 30 and height 30 give (30 + 30 + 30 - 15) / 2
    // = 37.
    const int32_t y = (label->GetY() + label->GetY() + label->GetHeight() - 15) / 2;
    PutImageIn(label->GetX(), y, kMeasureAutoPictureSize, kMeasureAutoPictureSize,
               GetMeasureAutoPicture(setting == 1, alternate));
}

void CMeasureContainer::DrawPonPicture()
{
    const cGTTitleLabel* value = GetRowLabel(kMeasurePulseRow, 3);
    PutImageIn(value->GetX() - 5, value->GetY() + (value->GetHeight() - kMeasurePonPictureHeight) / 2,
               kMeasurePonPictureWidth, kMeasurePonPictureHeight,
               GetMeasurePonPicture(ReadMeasureSetting(DisplaySetting::PonState) == 1));
}

void CMeasureContainer::DrawRowDecorations()
{
    // Starts at row 1 because the line goes above a row and the first needs none. In the wide
    // panel rows 3 and 5 share their height with rows 1 and 2, so their lines fall on the same
    // pixels.
    for (int32_t row = 1; row < kMeasureRowCount; ++row) {
        if (IsRowShown(row)) {
            const int32_t y = GetRowLabel(row, 0)->GetY();
            DrawLineIn(5, y, GetWidth() - 5, y, kMeasureDimWord, kGtSolidStyle, kGtSolidPattern, 0);
        }
    }
    const bool readOnly = IsMeasurePanelReadOnly(true);
    const bool editable = IsMeasurePanelEditable(true);
    const bool rangeAuto = IsMeasureRangeAuto();
    if (IsRowShown(kMeasureWavelengthRow) && !readOnly) {
        DrawEditMarker(kMeasureWavelengthRow);
    }
    if (IsRowShown(kMeasureRangeRow) && editable) {
        // While a realtime measurement runs the picture is left out, but the range keeps its edit
        // marker.
        if (!GetInstrumentStatus().IsRealtimeRunning()) {
            DrawAutoPicture(kMeasureRangeRow, ReadMeasureSetting(DisplaySetting::DistanceRangeCode));
        }
        DrawEditMarker(kMeasureRangeRow);
    }
    if (IsRowShown(kMeasurePulseRow)) {
        // An automatic range also takes the pulse width out of the user's hands, so neither
        // picture nor marker is drawn.
        if (editable && !rangeAuto) {
            DrawAutoPicture(kMeasurePulseRow, ReadMeasureSetting(DisplaySetting::PulseWidthCode));
            DrawEditMarker(kMeasurePulseRow);
        }
        // Independent of editing: the picture also appears on a read-only panel.
        if (ReadMeasureSetting(DisplaySetting::PonSelectable) != 0) {
            DrawPonPicture();
        }
    }
    if (attenuation_ && IsRowShown(kMeasureAttenuationRow) && editable &&
        ReadMeasureSetting(DisplaySetting::AverageMethod) == 1 && !IsMeasurePulseAuto()) {
        DrawAutoPicture(kMeasureAttenuationRow, ReadMeasureSetting(DisplaySetting::AttenuationCode));
        DrawEditMarker(kMeasureAttenuationRow);
    }
    if (IsRowShown(kMeasureAveragingRow) && editable && !IsMeasureAveragingFixed()) {
        DrawEditMarker(kMeasureAveragingRow);
    }
    if (IsRowShown(kMeasureIorRow) && editable) {
        DrawEditMarker(kMeasureIorRow);
    }
}

void CMeasureContainer::DrawPanelLines()
{
    const int32_t function = ReadMeasureSetting(DisplaySetting::MenuFunction);
    const COtdrRootContainer* otdr = GetDisplayManager().GetOtdrRoot();
    // Without the root container the layout counts as 0, so the lines are still drawn.
    const int32_t layout = otdr != nullptr ? otdr->GetLayoutMode() : 0;
    if ((function == 14 && ReadMeasureSetting(DisplaySetting::ScheduleView) == 0) ||
        (function == 1 && ReadMeasureSetting(DisplaySetting::TraceProcessingMode) == 4) ||
        (layout != 0 && layout != 1)) {
        return;
    }
    uint32_t outer = SchemeWord(SchemeEntry::Handle);
    uint32_t middle = SchemeWord(SchemeEntry::HandleEdge);
    // Swapping the two colours inverts the three-line handle while the touch state is active.
    if (IsOtdrTouchActive()) {
        std::swap(outer, middle);
    }
    const int32_t right = GetWidth() - 1;
    DrawLineIn(1, 0, right, 0, outer, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(1, 1, right, 1, middle, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(1, 2, right, 2, outer, kGtSolidStyle, kGtSolidPattern, 0);
}

void CMeasureContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    UpdateTexts();
    UpdateValues();
    UpdateLayout();
    // The base class draws the panel and its labels first; lines, markers and pictures drawn
    // earlier would be painted over.
    cGTContainer::Redraw();
    // The decorations use row labels without null checks, so a panel without labels stops here.
    if (labelItems_[0] == nullptr) {
        return;
    }
    DrawRowDecorations();
    DrawPanelLines();
}

CMeasureContainerWide::CMeasureContainerWide(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                             LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CMeasureContainer(id, x, y, width, height, labels, scheme, parent, kWideMeasureRows, false)
{
    SetFrameShown(1);
}

void CMeasureContainerWide::CreateLabels(int32_t x0, int32_t y0, int32_t /*width*/, int32_t /*height*/,
                                         cGTContainer* /*parent*/)
{
    if (GetLabel(0) != nullptr) {
        return;
    }
    // Rows 0 to 2 in the standard column; the rest follow at fixed places.
    for (int32_t row = 0; row <= kMeasurePulseRow; ++row) {
        const MeasureRowIds& ids = kWideMeasureRows[static_cast<size_t>(row)];
        const int32_t parts[5] = {ids.caption, ids.spacer, ids.autoOrIcon, ids.value, ids.unit};
        // Rows 0 to 2 of the wide table have no -1 entries, so the ids go to AddLabel untested. A
        // gap introduced there would index outside the labels.
        for (int32_t part = 0; part < 5; ++part) {
            const MeasureColumn& column = kMeasureColumns[part];
            AddLabel(parts[part], x0 + column.x, y0 + row * kMeasureRowHeight, column.width, column.align);
        }
    }
    constexpr int32_t kAligns[4] = {kMeasureLeftAligned, kMeasureLeftAligned, kMeasureRightAligned,
                                    kMeasureRightAligned};
    const MeasureRowIds& avg = kWideMeasureRows[kMeasureAveragingRow];
    const int32_t avgIds[4] = {avg.caption, avg.spacer, avg.value, avg.unit};
    const MeasureRowIds& ior = kWideMeasureRows[kMeasureIorRow];
    const int32_t iorIds[3] = {ior.caption, ior.spacer, ior.value};
    for (int32_t i = 0; i < 4; ++i) {
        // The averaging row sits beside the range row and the refractive index row beside the
        // pulse row, which leaves the top right for the cursor panel.
        AddLabel(avgIds[i], kWideMeasureColumnX[i], y0 + kMeasureRowHeight, kWideMeasureColumnWidth[i], kAligns[i]);
    }
    for (int32_t i = 0; i < 3; ++i) {
        AddLabel(iorIds[i], kWideMeasureColumnX[i], y0 + 2 * kMeasureRowHeight,
                 i == 2 ? kMeasureIorValueWidth : kWideMeasureColumnWidth[i], kAligns[i]);
    }
    // Covers x 319 to 666 and starts one pixel above the first row. It must be made in the same
    // call as the labels, since UpdateLayout and DrawPanelLines use it without a check of their
    // own.
    cursor_ = std::make_unique<CCursorInfomationContainer>(kCursorPanelId, kMeasureWideDividerX, y0 - 1, 347, 32,
                                                           labels_, scheme_, this);
    cursor_->CreateLabels(4, 1, 347, 32, cursor_.get());
    cursor_->SetHandleShown(0);
    SetHeight(GetHeight());
}

void CMeasureContainerWide::UpdateTexts()
{
    CMeasureContainer::UpdateTexts();
    if (cursor_ != nullptr) {
        cursor_->UpdateCaptions();
    }
}

void CMeasureContainerWide::UpdateValues()
{
    CMeasureContainer::UpdateValues();
    if (cursor_ != nullptr) {
        cursor_->UpdateValues();
    }
}

void CMeasureContainerWide::UpdateLayout()
{
    if (GetLabel(0) == nullptr) {
        return;
    }
    // Menu function 7 does not turn the text of this panel plain, unlike in the standard layout.
    ApplyRowColours(false);
    cursor_->ApplyColours();
}

// Draws the column divider and a line below the cursor panel in place of the standard panel's
// handle. With y0 = 0 the cursor panel starts at -1 and is 32 high if it keeps the size it was
// created with, which puts that line at y 31.
void CMeasureContainerWide::DrawPanelLines()
{
    const uint32_t line = SchemeWord(SchemeEntry::Outline);
    DrawLineIn(kMeasureWideDividerX, 0, kMeasureWideDividerX, GetHeight(), line, kGtSolidStyle, kGtSolidPattern, 0);
    const int32_t bottom = cursor_->GetY() + cursor_->GetHeight();
    DrawLineIn(cursor_->GetX(), bottom, cursor_->GetX() + cursor_->GetWidth(), bottom, line, kGtSolidStyle,
               kGtSolidPattern, 0);
}
