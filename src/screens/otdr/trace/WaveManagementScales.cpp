// The trace panel's scale labels and its splice-loss list.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "params/Gram.h"
#include "params/values/SettingValueTexts.h"
#include "screens/display/ScreenServices.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstdio>

namespace {

// Writes the text that lies over the trace: level labels on the left, distance labels along the
// bottom, the splice-loss list on the right and the " R " mark at the reference point. The drawing
// methods read the panel's settings when called and place their text with DrawTextIn. The splice
// list takes two steps: BuildSpliceLossList decides whether it applies and formats its lines, then
// DrawSpliceLossList places them. GetReferenceColumn returns a column together with a kind, and
// callers have to test the kind before they use the column.
constexpr int32_t kScaleLeftTextItem = 30;
constexpr int32_t kScaleRightTextItem = 31;
constexpr int32_t kScaleSmallFont = 5;
constexpr int32_t kScaleLabelFont = 7;
constexpr int32_t kScaleAlignStart = 0;
constexpr int32_t kScaleAlignCentre = 1;
constexpr int32_t kScaleAlignEnd = 2;
constexpr double kScaleDistanceDivisor = 100000.0;
constexpr int32_t kSpliceListView = 1;
constexpr int32_t kSpliceEventType = 4;
// Must not exceed the four elements of the line arrays: BuildSpliceLossList adds at most one line
// per slot and does not check the index.
constexpr int32_t kSpliceListSlots = 4;
constexpr int32_t kSpliceCaptionInset = 120;
constexpr int32_t kSpliceLineInset = 110;
constexpr int32_t kSpliceFirstLine = 17;
constexpr int32_t kSpliceLineStep = 16;
constexpr int32_t kReferenceMarkHalf = 12;
constexpr int32_t kReferencePointKind = 3;

} // namespace

void CWaveManagementContainer::DrawLevelScale()
{
    const TraceLevelAxis axis = GetLevelAxis();
    // Both tests come before the formatting, so an axis that is not usable never reaches
    // FormatLevelScaleLabels.
    if (ReadSetting(TracePanelSetting::ScaleLabels) == 0 || !axis.IsUsable()) {
        return;
    }
    std::array<TraceScaleLabel, 3> labels{};
    FormatLevelScaleLabels(axis, labels);
    for (const TraceScaleLabel& label : labels) {
        DrawTextIn(5, label.position, label.text, kScaleAlignStart, kScaleAlignCentre,
                   SchemeWord(SchemeEntry::ScaleText), kGtColourNone, kScaleSmallFont);
    }
}

void CWaveManagementContainer::DrawDistanceScale()
{
    const uint32_t colour = SchemeWord(SchemeEntry::ScaleText);
    // The two corner texts do not depend on the ScaleLabels setting; with the setting at 0 they
    // are still drawn and just the four small labels below are left out.
    if (labels_ != nullptr) {
        char text[kGtTitleBytes] = {};
        GetLabelText(*labels_, kScaleLeftTextItem, kLabelValue, text, sizeof text);
        DrawTextIn(0, GetHeight(), text, kScaleAlignStart, kScaleAlignEnd, colour, kGtColourNone, kScaleLabelFont);
        // Reuses the same buffer, so the left text has to be drawn before this call.
        GetLabelText(*labels_, kScaleRightTextItem, kLabelValue, text, sizeof text);
        DrawTextIn(GetWidth(), GetHeight(), text, kScaleAlignEnd, kScaleAlignEnd, colour, kGtColourNone,
                   kScaleLabelFont);
    }
    if (ReadSetting(TracePanelSetting::ScaleLabels) == 0) {
        return;
    }
    std::array<TraceScaleLabel, 4> labels{};
    // The divisor is a double, which keeps the fraction: a setting of 250000 reaches the formatter
    // as 2.5.
    FormatDistanceScaleLabels(ReadSetting(TracePanelSetting::LeftDistance) / kScaleDistanceDivisor,
                              ReadSetting(TracePanelSetting::RightDistance) / kScaleDistanceDivisor, GetWidth(),
                              labels);
    for (const TraceScaleLabel& label : labels) {
        DrawTextIn(label.position, GetHeight(), label.text, kScaleAlignCentre, kScaleAlignEnd, colour,
                   kGtColourNone, kScaleSmallFont);
    }
}

// Returns -1 when the list does not apply, otherwise the number of lines filled, which may be 0.
// The caller depends on the difference, because 0 still draws the captions. delta is cleared
// first, so it is defined on both paths.
int32_t CWaveManagementContainer::BuildSpliceLossList(std::array<SpliceLossLine, 4>& lines, int32_t& delta)
{
    delta = 0;
    if (viewType_ != kSpliceListView || ReadSetting(TracePanelSetting::CurrentEventType) != kSpliceEventType) {
        return -1;
    }
    const int32_t current = ReadSetting(TracePanelSetting::CurrentTrace);
    const int32_t event = ReadSetting(TracePanelSetting::CurrentEvent);
    const int32_t n = std::min(GetTraceSlotCount(), kSpliceListSlots);
    SpliceLossSpread spread;
    int32_t count = 0;
    for (int32_t slot = 0; slot < n; ++slot) {
        IWaveform* trace = GetSlotWaveform(slot);
        if (trace == nullptr || !trace->HasData()) {
            continue;
        }
        int32_t loss = 0;
        // The current trace takes its loss straight from the settings; another trace must first
        // have an event that matches the current one.
        if (slot == current) {
            loss = ReadSetting(TracePanelSetting::CurrentEventLoss);
        } else if (!ScreenFindMatchingEventSpliceLoss(event, slot, loss)) {
            continue; // no event of this trace matches the current one
        }
        SpliceLossLine& line = lines[static_cast<size_t>(count++)];
        char wavelength[16] = {};
        char value[24] = {};
        FormatWavelengthText(trace->GetWavelength(), wavelength, sizeof wavelength);
        FormatSignedFixed(loss, value, sizeof value);
        std::snprintf(line.text, sizeof line.text, "%s:%s", wavelength, value);
        // Takes the same losses as the printed lines, so skipped traces have no part in the delta.
        spread.Add(trace->GetWavelength(), loss);
    }
    delta = spread.Delta();
    return count;
}

void CWaveManagementContainer::DrawSpliceLossList()
{
    std::array<SpliceLossLine, 4> lines{};
    int32_t delta = 0;
    const int32_t count = BuildSpliceLossList(lines, delta);
    if (count < 0) {
        return;
    }
    const uint32_t colour = SchemeWord(SchemeEntry::PanelText);
    const int32_t width = GetWidth();
    DrawTextIn(width - kSpliceCaptionInset, 1, "SL", kScaleAlignStart, 0, colour, kGtColourNone, kScaleLabelFont);
    int32_t y = kSpliceFirstLine;
    for (int32_t i = 0; i < count; ++i) {
        DrawTextIn(width - kSpliceLineInset, y, lines[static_cast<size_t>(i)].text, kScaleAlignStart, 0, colour,
                   kGtColourNone, kScaleLabelFont);
        y += kSpliceLineStep;
    }
    // y now stands one step below the last line. Two lines at 17 and 33 put the "Delta Loss"
    // caption at 49 and its value at 65.
    char value[24] = {};
    FormatSignedFixed(delta, value, sizeof value);
    DrawTextIn(width - kSpliceCaptionInset, y, "Delta Loss", kScaleAlignStart, 0, colour, kGtColourNone,
               kScaleLabelFont);
    DrawTextIn(width - kSpliceLineInset, y + kSpliceLineStep, value, kScaleAlignStart, 0, colour, kGtColourNone,
               kScaleLabelFont);
}

// Finds where the reference point falls. Kind 0 means there is no usable point, and the column is
// then -1; otherwise the kind is what FindColumnOfPoint reported, 1 being the one for which the
// mark is drawn.
int32_t CWaveManagementContainer::GetReferenceColumn(int32_t& kind) const
{
    kind = 0;
    IEventList* list = gram_ != nullptr ? gram_->GetCurrentEventList() : nullptr;
    if (list == nullptr || !list->HasReferenceEvent() || viewer_ == nullptr) {
        return -1;
    }
    CStandardEventMarker* marker = gram_->GetEventMarkerAt(-1);
    if (marker == nullptr) {
        return -1;
    }
    int32_t where = 0;
    const int32_t column = viewer_->FindColumnOfPoint(marker->GetMarkerPoint(kReferencePointKind), where);
    kind = where;
    return where == 0 ? -1 : column;
}

void CWaveManagementContainer::DrawReferenceMark()
{
    int32_t kind = 0;
    const int32_t column = GetReferenceColumn(kind);
    // The segment code treats kinds 2 and 3 as before and beyond the panel, where the mark has no
    // column of its own.
    if (kind != 1) {
        return;
    }
    DrawMarkAt(column, " R ", GetHeight() - 2);
    // Reports the strip around the mark: column 200 gives a start of 188 and a width of 24.
    NoteClipping(column - kReferenceMarkHalf, 2 * kReferenceMarkHalf);
}
