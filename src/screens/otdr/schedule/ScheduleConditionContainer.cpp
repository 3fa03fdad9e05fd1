/*
 * Paints four rows of schedule settings and turns a released touch on a row into the opening of
 * its selector. Redraw reads the settings afresh each time, so a changed value shows with the next
 * redraw. The row positions are plain numbers relative to the panel, written out in Redraw and
 * again in OnPointer, so moving a row means changing both. Both also ask whether the schedule
 * measurement is on: it changes the value colour in one and blocks touches in the other.
 */
#include "screens/otdr/schedule/ScheduleConditionContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/RedrawingContainer.h"
#include "screens/otdr/schedule/ScheduleTouchSelectors.h"
#include "screens/tools/ToolPanelSupport.h"

#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kConditionSeparatorColour = 0x10010;
constexpr int32_t kConditionRowHeight = 30;
constexpr int32_t kConditionArrowRight = 335;

bool IsScheduleMeasurementOn()
{
    return GetInstrumentStatus().IsScheduleMeasurement();
}

} // namespace

// Keeps the scheme as a plain pointer, so the scheme must outlive the panel. Registering the panel
// as its own mouse listener is what connects OnPointer to its touches.
CScheduleConditionContainer::CScheduleConditionContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                         int32_t height, LabelSet* /*labels*/, ColourScheme* scheme,
                                                         cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme)
{
    SetMouseListener(this);
}

uint32_t CScheduleConditionContainer::SchemeWord(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

// With a four-digit year the full text takes 19 characters and a terminator; snprintf cuts it to
// fit a smaller buffer.
void CScheduleConditionContainer::FormatStartText(char* text, size_t size)
{
    if (ReadToolSetting(kAreaSchedule, ScheduleFunction::StartTimeSet) == 0) {
        GetMessageTextById(kMsgImmediate, text, static_cast<int32_t>(size));
        return;
    }
    std::snprintf(text, size, "%4d/%02d/%02d %02d:%02d:%02d",
                  ReadToolSetting(kAreaSchedule, ScheduleFunction::StartYear),
                  ReadToolSetting(kAreaSchedule, ScheduleFunction::StartMonth),
                  ReadToolSetting(kAreaSchedule, ScheduleFunction::StartDay),
                  ReadToolSetting(kAreaSchedule, ScheduleFunction::StartHour),
                  ReadToolSetting(kAreaSchedule, ScheduleFunction::StartMinute),
                  ReadToolSetting(kAreaSchedule, ScheduleFunction::StartSecond));
}

void CScheduleConditionContainer::DrawArrow(int32_t rowTop)
{
    // A right-pointing triangle 8 wide and 15 high, ending at x 335.
    const int32_t middle = rowTop + kConditionRowHeight / 2;
    const uint32_t colour = SchemeWord(SchemeEntry::Text);
    // Each pass draws one line from above and its mirror from below, one pixel longer than the
    // pass before. For rowTop 0 the middle is 15: pass 0 draws at y 8 and 22, and in pass 7 both
    // lines meet on y 15, from x 327 to 334.
    for (int32_t i = 0; i < 8; ++i) {
        DrawLineIn(kConditionArrowRight - 8, middle - 7 + i, kConditionArrowRight - 8 + i, middle - 7 + i, colour,
                   kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(kConditionArrowRight - 8, middle + 7 - i, kConditionArrowRight - 8 + i, middle + 7 - i, colour,
                   kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void CScheduleConditionContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    SetFillColour(SchemeWord(SchemeEntry::InfoPanelFill));
    SetFrameColour(SchemeWord(SchemeEntry::Outline));
    DrawBackground();
    DrawFrame();
    // Read once, so that all parts of one redraw agree even if the measurement starts or ends
    // meanwhile.
    const bool running = IsScheduleMeasurementOn();
    const uint32_t caption = SchemeWord(SchemeEntry::Text);
    const uint32_t value = running ? SchemeWord(SchemeEntry::Text) : SchemeWord(SchemeEntry::AltText);
    char text[64];

    DrawMessageTextIn(10, 15, kMsgIntervalMin, 0, 1, caption, kGtColourNone, 0, 0);
    std::snprintf(text, sizeof text, "%3d", ReadToolSetting(kAreaSchedule, ScheduleFunction::IntervalMinutes));
    DrawTextIn(276, 15, text, 2, 1, value, kGtColourNone, 0);
    DrawTextIn(281, 15, "min", 0, 1, value, kGtColourNone, 0);
    DrawArrow(0);

    DrawMessageTextIn(10, 45, kMsgDurationDays, 0, 1, caption, kGtColourNone, 0, 0);
    std::snprintf(text, sizeof text, "%3d", ReadToolSetting(kAreaSchedule, ScheduleFunction::DurationDays));
    DrawTextIn(276, 45, text, 2, 1, value, kGtColourNone, 0);
    DrawTextIn(281, 45, "day", 0, 1, value, kGtColourNone, 0);
    DrawArrow(31);

    DrawMessageTextIn(10, 75, kMsgStartTimeSet, 0, 1, caption, kGtColourNone, 0, 0);
    FormatStartText(text, sizeof text);
    DrawTextIn(316, 75, text, 2, 1, value, kGtColourNone, 0);

    DrawMessageTextIn(10, 105, kMsgDrive3038, 0, 1, caption, kGtColourNone, 0, 0);
    const int32_t driveText =
        lumidoc::messages::FindTextIdByCode(lumidoc::messages::StorageMediumTexts,
                                            static_cast<uint16_t>(ReadToolSetting(kAreaFile, FileFunction::Drive)));
    // The buffer still holds the start time here; without clearing it, a drive code that has no
    // text would show that time in the drive row.
    text[0] = '\0';
    if (driveText > 0) {
        GetMessageTextById(driveText, text, sizeof text);
    }
    DrawTextIn(316, 105, text, 2, 1, value, kGtColourNone, 0);
    if (!running) {
        DrawArrow(61);
        DrawArrow(91);
    }
    for (const int32_t y : {31, 61, 91, 121}) {
        DrawLineIn(5, y, GetWidth() - 5, y, kConditionSeparatorColour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void CScheduleConditionContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (kind != kRootPointerRelease || IsScheduleMeasurementOn()) {
        return;
    }
    const ScheduleTouchSelectors& selectors = GetScheduleTouchSelectors();
    // Touches are compared in panel coordinates, but selectors are placed in absolute ones: with
    // the panel's top at 100, a touch at y 40 falls in the duration row and opens its selector at
    // y 131.
    const int32_t left = GetAbsoluteX();
    const int32_t top = GetAbsoluteY();
    const auto openAtRow = [&](TView* view, int32_t rowTop) {
        OpenToolViewAt(view, left + 201, top + rowTop, left + 345);
    };
    // The ranges leave gaps around the separators, so a touch at y 30 or 31 opens nothing. The
    // start time row reaches further left than the others, to x 151.
    if (x >= 201 && x <= 345 && y >= 1 && y <= 29) {
        openAtRow(selectors.interval, 0);
    } else if (x >= 201 && x <= 345 && y >= 32 && y <= 59) {
        openAtRow(selectors.duration, 31);
    } else if (x >= 151 && x <= 345 && y >= 62 && y <= 89) {
        OpenToolView(selectors.startTime);
    } else if (x >= 201 && x <= 345 && y >= 92 && y <= 119) {
        openAtRow(selectors.drive, 91);
    }
}
