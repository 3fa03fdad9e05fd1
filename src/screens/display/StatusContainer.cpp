/*
 * Draws a status bar with clock, message, notice, power and icon areas, and turns pointer drags on
 * it into calls of the pull-down hooks. CreateLabels has to run before there are labels to fill.
 * Each Redraw then gathers shared state into one Inputs record, sets the texts, lets the base
 * class draw and paints icons and boxes afterwards. Pointer events pass through DispatchPointer to
 * OnPointer, which starts a drag, draws the curtain as it moves and ends it on release. The drag
 * position and the external activity flag are static atomics, shared by every bar.
 */
#include "screens/display/StatusContainer.h"

#include "platform/os/Os.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/LocalDateTime.h"
#include "platform/values/ValueTexts.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusBarImages.h"
#include "screens/display/StatusPullDownHooks.h"
#include "gfx/PlaneWindowTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int32_t kStatusClockX = 2;
constexpr int32_t kStatusClockWidth = 136;
constexpr int32_t kStatusMessageX = 210;
constexpr int32_t kStatusNoticeX = 410;
constexpr int32_t kStatusCentredWidth = 120;
constexpr int32_t kStatusPowerX = 750;
constexpr int32_t kStatusPowerWidth = 40;
constexpr int32_t kStatusCentred = 1;

// Fixed colours of the drawing steps.
constexpr uint32_t kStatusHandleOutline = 3; // palette index
constexpr uint32_t kStatusGripDark = 0x10011;
constexpr uint8_t kStatusCurtainLeftEdge = 215;
constexpr uint8_t kStatusCurtainEdge = 86;

constexpr int32_t kStatusPowerFont = 0;
constexpr int32_t kStatusBatteryFont = 7;
constexpr int32_t kStatusSchemeThree = 3;
constexpr int32_t kStatusProgressNotice = 5;
constexpr int32_t kStatusNoMessageMode = 1;
constexpr int32_t kStatusUnusedWavelength = 0xFFFF;

// A drag that starts above this line is judged as a pull down, one that starts on or below it as a
// push up.
constexpr int32_t kStatusDragCountLine = 100;
constexpr int32_t kStatusDragPull = 80;
constexpr int32_t kStatusDragPushSlack = 4;
constexpr int32_t kStatusHandleReach = 35;
constexpr int32_t kStatusPointerPress = 3;
constexpr int32_t kStatusPointerRelease = 4;

bool IsStatusFunction(int32_t function, std::initializer_list<int32_t> functions)
{
    return std::find(functions.begin(), functions.end(), function) != functions.end();
}

// The measurement mode text of status mode 0 in Menu function 1.
const char* GetStatusModeZeroText(int32_t acquisitionMode, bool secondWavelength)
{
    switch (acquisitionMode) {
    case 0:
        return "Mode : Simple";
    case 1:
        return "Mode : Detail";
    case 2:
        return "Mode : Wizard";
    case 3:
        // Mode 3 reads as multi-wavelength only when a second wavelength is in use; otherwise it
        // shows the same text as mode 1.
        return secondWavelength ? "Mode : Multi WL" : "Mode : Detail";
    case 5:
        return "Mode : PON";
    default:
        // Mode 4 and unknown modes give null, which UpdateMessage turns into an empty message.
        return nullptr;
    }
}

// The averaging of the trace in use: by count the target count of the
// count code and the averages taken, else the seconds of the time code and
// the seconds averaged.
struct StatusAveraging {
    bool byCount;
    int32_t target;
    int32_t progress;
};

StatusAveraging ReadStatusAveraging()
{
    const CDisplayManager& manager = GetDisplayManager();
    // Target and progress must come from the same branch, since counts and seconds cannot be
    // compared with each other.
    const bool byCount = manager.ReadSetting(DisplaySetting::AveragingUnit) == 1;
    if (byCount) {
        return {true, lumidoc::values::AveragingCodeToCount(manager.ReadSetting(DisplaySetting::AveragingCountCode)),
                manager.ReadSetting(DisplaySetting::TraceAverageCount)};
    }
    return {false, lumidoc::values::TimeCodeToSeconds(manager.ReadSetting(DisplaySetting::AveragingTimeCode)),
            manager.ReadSetting(DisplaySetting::TraceAveragingSeconds)};
}

} // namespace

// What one redraw reads of the shared state.
struct CStatusContainer::Inputs {
    int32_t function = 0;
    int32_t statusMode = 0;
    int32_t noticeKind = 0;
    int32_t scheme = 0;
    bool schedule = false;
    bool handleShown = false;
    int64_t now = 0;
};

// The value -1 means that no drag is going on; DispatchPointer and OnPointer both test for it.
std::atomic<int32_t> CStatusContainer::dragStartY_{-1};
std::atomic<int32_t> CStatusContainer::dragLastY_{-1};
std::atomic<uint8_t> CStatusContainer::externalActivity_{0};

CStatusContainer::CStatusContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    // The flag is shared, so constructing any bar also clears activity reported while another one
    // exists.
    externalActivity_.store(0);
    SetFrameShown(1);
    // The bar listens to itself, so the events DispatchPointer passes on arrive in OnPointer.
    SetMouseListener(this);
}

void CStatusContainer::CreateLabels(int32_t /*x*/, int32_t top, int32_t /*width*/, int32_t height,
                                    cGTContainer* parent)
{
    // The labels are created once; a later call with another position or height changes nothing.
    if (labelItems_[0] != nullptr) {
        return;
    }
    struct Place {
        int32_t id;
        int32_t x;
        int32_t width;
        int32_t alignment;
    };
    // The order must match the id table in GetLabel, because both index labelItems_ by position.
    constexpr Place kPlaces[] = {
        {kClockLabelId, kStatusClockX, kStatusClockWidth, 0},
        {kMessageLabelId, kStatusMessageX, kStatusCentredWidth, kStatusCentred},
        {kNoticeLabelId, kStatusNoticeX, kStatusCentredWidth, kStatusCentred},
        {kPowerLabelId, kStatusPowerX, kStatusPowerWidth, kStatusCentred},
    };
    labelTop_ = top;
    // Centres the 18-row battery picture: top 1 and height 21 give (1 + 20 + 1 - 18) / 2 = 2.
    batteryIconY_ = (top + (height - 1) + 1 - kStatusBatteryImageHeight) / 2;
    for (size_t i = 0; i < labelItems_.size(); ++i) {
        const Place& place = kPlaces[i];
        labelItems_[i] = std::make_unique<cGTTitleLabel>(place.id, place.x, top, place.width, height - 1, parent);
        labelItems_[i]->SetHorizontalAlignment(place.alignment);
        labelItems_[i]->SetVerticalAlignment(kStatusCentred);
    }
}

// Gives null for an unknown id and, before CreateLabels has run, for the known ids too. Callers
// therefore test the result.
cGTTitleLabel* CStatusContainer::GetLabel(int32_t labelId) const
{
    constexpr int32_t kIds[] = {kClockLabelId, kMessageLabelId, kNoticeLabelId, kPowerLabelId};
    for (size_t i = 0; i < labelItems_.size(); ++i) {
        if (kIds[i] == labelId) {
            return labelItems_[i].get();
        }
    }
    return nullptr;
}

void CStatusContainer::ApplyColours()
{
    // Without a scheme the fills, outline and text colours stay as they were.
    if (scheme_ == nullptr) {
        return;
    }
    const ColourScheme& scheme = *scheme_;
    SetFillColourRef(scheme.GetColourRef(SchemeEntry::StatusFill));
    SetFrameColourRef(scheme.GetColourRef(SchemeEntry::StatusOutline));
    // A label keeps its own fill, has none, or takes a scheme entry.
    enum class Fill : uint8_t { Own, None, Scheme };
    struct Colours {
        int32_t labelId;
        Fill fill;
        SchemeEntry entry; // for Fill::Scheme
    };
    constexpr Colours kColours[] = {
        {kClockLabelId, Fill::Own, SchemeEntry::Text},
        {kMessageLabelId, Fill::Scheme, SchemeEntry::StatusOutline},
        {kNoticeLabelId, Fill::None, SchemeEntry::Text},
        {kPowerLabelId, Fill::Scheme, SchemeEntry::StatusFill},
    };
    for (const Colours& colours : kColours) {
        cGTTitleLabel* label = GetLabel(colours.labelId);
        if (label == nullptr) {
            continue;
        }
        label->SetTextColourRef(scheme.GetColourRef(SchemeEntry::Text));
        if (colours.fill == Fill::Scheme) {
            label->SetFillColourRef(scheme.GetColourRef(colours.entry));
        } else if (colours.fill == Fill::None) {
            // Both the reference and the plain colour are replaced, so the label ends up with
            // neither a scheme fill nor one of its own.
            label->SetFillColourRef(nullptr);
            label->SetFillColour(kGtColourNone);
        }
    }
}

int32_t CStatusContainer::DispatchPointer(GtPointerEvent& event)
{
    // A running drag keeps receiving events even when the pointer leaves the bar or the bar is
    // hidden; otherwise its release could get lost and the drag would never end.
    const bool dragging = dragStartY_.load() != -1;
    if (IsVisible() != 1 && !dragging) {
        return 0;
    }
    const bool inside = (IsVisible() == 1 && ContainsScreenPoint(event.x, event.y)) || dragging;
    const int32_t c = GetWidth() / 2 - kHandleOffset;
    // The touch area is larger than the drawn handle: it reaches down to y = 49, while the handle
    // ends at row 14. The horizontal limits are exclusive here.
    const bool hotZone =
        IsVisible() == 1 && event.x > c - 35 && event.x < c + 35 && event.y > 0 && event.y < 50;
    // The touch router hands the bar a press at the bottom edge of an open
    // cluster directly (no result slot): it starts a drag from that y.
    const bool handedOver = !inside && !hotZone && event.result == nullptr && event.kind == kStatusPointerPress;
    if (!inside && !hotZone && !handedOver) {
        return 0;
    }
    if (handedOver) {
        // Tells OnPointer to start the drag without its handle and permission checks, since this
        // press lies away from the handle.
        pullDown_.store(1);
    }
    int32_t x = event.x;
    int32_t y = event.y;
    // The hit tests above use screen coordinates, the listener gets local ones.
    ToLocalPoint(x, y);
    int32_t result = NotifyMouseListener(x, y, event.kind);
    // A press that started no drag leaves the pointer to the others.
    if (GetMouseListener() == this && event.kind == kStatusPointerPress && dragStartY_.load() == -1) {
        // This applies only while the bar is its own listener; another listener's answer is passed
        // on as it is.
        result = 0;
    }
    if (result == 1 && event.result != nullptr) {
        *event.result = this;
    }
    return result;
}

// White stands in when the bar has no scheme, so the drawing steps need no check of their own.
uint32_t CStatusContainer::Word(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetWord(word) : kGtColourWhite;
}

void CStatusContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    CDisplayManager& manager = GetDisplayManager();
    // Collected once so that the steps below agree on mode, scheme and time even if another task
    // changes them during the redraw.
    Inputs in;
    in.function = manager.ReadSetting(DisplaySetting::MenuFunction);
    in.statusMode = manager.GetStatusMode();
    in.noticeKind = manager.GetNoticeKind();
    in.scheme = manager.ReadSetting(DisplaySetting::ColourSchemeIndex);
    in.schedule = manager.ReadSetting(DisplaySetting::ScheduleState) != 0;
    in.now = lumidoc::os::WallClockSeconds();
    const int32_t tool = manager.ReadSetting(DisplaySetting::MultiFiberTool);
    // The handle is hidden in the same states in which OnPointer refuses to start a drag from it.
    // The two conditions have to be kept in step.
    in.handleShown = in.statusMode == 0 && !in.schedule && !(in.function == 7 && tool >= 1 && tool <= 3) &&
                     !(in.function == 13 && manager.ReadSetting(DisplaySetting::EventMapView) == 2);

    // 1. The notice label belongs to the measuring functions only.
    if (cGTTitleLabel* notice = GetLabel(kNoticeLabelId)) {
        notice->SetVisible(IsStatusFunction(in.function, {1, 4, 7, 9, 13}) ? 1 : 0);
    }
    // 2. and 3.
    UpdateTexts(in);
    // The texts have to be set before this call, and the icons, boxes and handle come after it so
    // that they lie on top.
    cGTContainer::Redraw();
    // 4. to 11.
    DrawIcons(in);
    DrawPower(in);
    DrawProgressBar(in);
    // Shares its place with the notice label. The text is empty unless UpdateMessage has just
    // filled in a fibre count.
    DrawTextIn(kStatusNoticeX, GetHeight() / 2, fibreText_, 0, 1, Word(SchemeEntry::Text), kGtColourNone, 0);
    DrawScheduleBox(in);
    DrawKnobStep(in);
    if (in.handleShown) {
        DrawGrabHandle();
    }
}

void CStatusContainer::UpdateTexts(const Inputs& in)
{
    // A time without a local form leaves the clock as it was.
    std::tm dateTime{};
    cGTTitleLabel* const clock = GetLabel(kClockLabelId);
    if (clock != nullptr && lumidoc::values::ToLocalDateTime(in.now, dateTime)) {
        char text[kTextBytes] = {};
        lumidoc::values::FormatDateTime(dateTime, GetDisplayManager().ReadSetting(DisplaySetting::DateFormat), text,
                                        sizeof text);
        clock->SetText(text);
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    // Any one source is enough to show the activity icon: the light source, a realtime or
    // averaging run, or the external flag.
    activityIcon_ = status.IsOpticalLightSourceOn() || status.IsRealtimeRunning() || status.IsAveragingRunning() ||
                            externalActivity_.load() != 0
                        ? 1
                        : 0;
    CDisplayManager& manager = GetDisplayManager();
    // Functions in neither list keep 1 and so show the busy icon, unless DrawIcons leaves the icon
    // out for them.
    int32_t stateWord = 1;
    if (IsStatusFunction(in.function, {1, 7, 9, 13, 14})) {
        stateWord = manager.ReadSetting(DisplaySetting::AcquisitionState);
    } else if (IsStatusFunction(in.function, {3, 5, 11})) {
        stateWord = manager.ReadSetting(DisplaySetting::LightSourceState);
    }
    stateIcon_ = stateWord != 0 ? 1 : 0;
    UpdateMessage(in);
    UpdateNotice(in);
}

void CStatusContainer::UpdateMessage(const Inputs& in)
{
    // Both texts are cleared before the early returns, so no text from the previous redraw is left
    // to be drawn.
    messageText_[0] = '\0';
    fibreText_[0] = '\0';
    cGTTitleLabel* const message = GetLabel(kMessageLabelId);
    if (message == nullptr) {
        return;
    }
    if (in.statusMode == kStatusNoMessageMode) {
        message->SetText("");
        message->SetVisible(0);
        return;
    }
    message->SetVisible(1);
    CDisplayManager& manager = GetDisplayManager();
    const char* text = GetStatusModeText(in.statusMode);
    // In function 1 the measurement mode replaces the general text of status mode 0, even when it
    // has none to offer.
    if (in.statusMode == 0 && in.function == 1) {
        const int32_t second = manager.ReadSetting(DisplaySetting::SecondWavelength);
        // Both 0 and 0xFFFF mean that there is no second wavelength.
        text = GetStatusModeZeroText(manager.ReadSetting(DisplaySetting::AcquisitionMode),
                                     second != kStatusUnusedWavelength && second != 0);
    }
    if (text != nullptr) {
        CopyGtText(text, messageText_, sizeof messageText_);
    } else if (in.function == 7 && manager.ReadSetting(DisplaySetting::MultiFiberTool) == 0 &&
               manager.ReadSetting(DisplaySetting::MultiFiberSecondState) == 0) {
        // Reached only when the status mode has no text. Three fibres done of twelve gives "Num Of
        // Fibers 03/12", while the message label itself stays empty.
        std::snprintf(fibreText_, sizeof fibreText_, "Num Of Fibers %02d/%02d",
                      manager.ReadSetting(DisplaySetting::FibresDone), manager.ReadSetting(DisplaySetting::FibresCounted));
    }
    message->SetText(messageText_);
    // Dropping the fill in one blink phase and restoring it in the other makes the highlight flash
    // while the text stays. An empty message gets no fill in either phase.
    if (blinkPhase_.load() != 0 || messageText_[0] == '\0') {
        message->SetFillColourRef(nullptr);
        message->SetFillColour(kGtColourNone);
    } else if (scheme_ != nullptr) {
        message->SetFillColourRef(
            scheme_->GetColourRef(in.statusMode == 0 ? SchemeEntry::StatusFill : SchemeEntry::MessageHighlight));
        message->SetTextColourRef(scheme_->GetColourRef(SchemeEntry::Text));
    }
}

void CStatusContainer::UpdateNotice(const Inputs& in)
{
    cGTTitleLabel* const notice = GetLabel(kNoticeLabelId);
    if (notice == nullptr) {
        return;
    }
    // Replaces the scheme's text colour set in ApplyColours, so the notice is white in every
    // scheme.
    notice->SetTextColourRef(nullptr);
    notice->SetTextColour(kGtColourWhite);
    // A named notice wins over the averaging progress, which is shown only when the kind has no
    // text.
    if (const char* name = GetNoticeKindText(in.noticeKind)) {
        notice->SetText(name);
        return;
    }
    if (!GetInstrumentStatus().IsAveragingRunning()) {
        notice->SetText("");
        return;
    }
    const StatusAveraging averaging = ReadStatusAveraging();
    char text[kTextBytes] = {};
    FormatAveragingProgress(averaging.byCount, averaging.target, averaging.progress, text, sizeof text);
    notice->SetText(text);
}

void CStatusContainer::DrawIcons(const Inputs& in)
{
    // Functions 0, 5, 6 and 8 show no state icon, although the state has been worked out for 5 as
    // well.
    if (!IsStatusFunction(in.function, {0, 5, 6, 8}) && stateIcon_ != -1) {
        PutImageIn(136, 1, kStatusStateIconWidth, kStatusStateIconHeight,
                   GetStatusStateIcon(stateIcon_, in.scheme == kStatusSchemeThree));
    }
    if (activityIcon_ != 0) {
        // The picture changes with the blink phase, so the icon moves only if the phase changes
        // between redraws.
        PutImageIn(activityX_, labelTop_, kStatusActivityIconWidth, kStatusActivityIconHeight,
                   GetStatusActivityIcon(blinkPhase_.load()));
    }
}

void CStatusContainer::DrawPower(const Inputs& in)
{
    CDisplayManager& manager = GetDisplayManager();
    if (cGTTitleLabel* power = GetLabel(kPowerLabelId)) {
        if (manager.ReadSetting(DisplaySetting::AcAdapter) != 0) {
            power->SetFont(kStatusPowerFont);
            power->SetText("=AC=");
        } else {
            power->SetFont(kStatusBatteryFont);
            // The estimate is updated only on battery power; with the adapter connected it rests
            // at its last state.
            batteryTime_.Update(in.now, manager.ReadSetting(DisplaySetting::BatteryMinutes));
            power->SetText(batteryTime_.GetText());
        }
        // The base class has already drawn by now, so the label must be drawn again to show the
        // text just set.
        power->Redraw();
    }
    if (manager.ReadSetting(DisplaySetting::BatteryPresent) == 0) {
        return;
    }
    // The limit also keeps the text at four characters: 7 gives "  7%" and 100 gives "100%".
    const int32_t percent = std::clamp(manager.ReadSetting(DisplaySetting::BatteryPercent), 0, 100);
    PutImageIn(710, batteryIconY_, kStatusBatteryImageWidth, kStatusBatteryImageHeight,
               GetStatusBatteryImage(percent, in.scheme == kStatusSchemeThree));
    char text[8] = {};
    std::snprintf(text, sizeof text, "%3d%%", percent);
    // The black copy goes one pixel right and down as a shadow. It must be drawn first, or it
    // would cover parts of the white text.
    DrawTextIn(731, batteryIconY_ + 3, text, 1, 0, kGtColourBlack, kGtColourNone, kStatusBatteryFont);
    DrawTextIn(730, batteryIconY_ + 2, text, 1, 0, kGtColourWhite, kGtColourNone, kStatusBatteryFont);
}

void CStatusContainer::DrawProgressBar(const Inputs& in)
{
    cGTTitleLabel* const notice = GetLabel(kNoticeLabelId);
    // The bar is painted over the notice label, so it is skipped when that label is hidden, as it
    // is outside the measuring functions.
    if (in.noticeKind != kStatusProgressNotice || notice == nullptr || notice->IsVisible() != 1 ||
        !GetInstrumentStatus().IsAveragingRunning()) {
        return;
    }
    const StatusAveraging averaging = ReadStatusAveraging();
    const int32_t percent = GetAveragingPercent(averaging.target, averaging.progress);
    // A negative percentage stands for no usable value, so not even the empty bar is drawn.
    if (percent < 0) {
        return;
    }
    const int32_t barHeight = notice->GetHeight() - 2;
    notice->FillRectIn(10, 1, 100, barHeight, Word(SchemeEntry::AveragingBack), 0);
    if (percent > 0) {
        // One pixel stands for one percent: 37 percent covers 37 of the 100 background pixels. At
        // 0 only the background shows.
        notice->FillRectIn(10, 1, percent, barHeight, Word(SchemeEntry::ProgressBar), 0);
    }
    char text[16] = {};  // any int32 and its percent sign
    std::snprintf(text, sizeof text, "%d%%", percent);
    notice->DrawTextIn(notice->GetWidth() / 2, notice->GetHeight() / 2, text, 1, 1, Word(SchemeEntry::ProgressText),
                       kGtColourNone, 0);
}

void CStatusContainer::DrawScheduleBox(const Inputs& in)
{
    // Drawn in even seconds only, so the box blinks with a two-second period as long as the bar is
    // redrawn every second.
    if (in.function != 14 || !in.schedule || in.now % 2 != 0) {
        return;
    }
    FillRectIn(250, 1, 159, GetHeight() - 2, kGtColourOrange, 0);
    DrawTextIn(330, GetHeight() / 2, "Schedule Meas.", 1, 1, Word(SchemeEntry::AveragingBack), kGtColourNone, 0);
}

void CStatusContainer::DrawKnobStep(const Inputs& in)
{
    if (!IsStatusFunction(in.function, {1, 7, 9, 13, 14})) {
        return;
    }
    const bool fine = GetDisplayManager().ReadSetting(DisplaySetting::KnobStep) == 1;
    PutImageIn(630, 3, kStatusKnobIconSize, kStatusKnobIconSize, GetStatusKnobIcon(fine));
    DrawTextIn(646, GetHeight() / 2, fine ? "Fine" : "Coarse", 0, 1, Word(SchemeEntry::Text), kGtColourNone, 0);
}

void CStatusContainer::DrawGrabHandle()
{
    const int32_t c = GetWidth() / 2 - kHandleOffset;
    const uint32_t body = Word(SchemeEntry::Handle);
    // Each row is one pixel shorter at both ends, from c - 35 to c + 35 on row 0 down to c - 21 to
    // c + 21 on row 14. The slanted outlines below follow the same ends.
    for (int32_t d = 0; d <= 14; ++d) {
        DrawLineIn(c + d - 35, d, c - d + 35, d, body, kGtSolidStyle, kGtSolidPattern, 0);
    }
    // Each grip is a dark line with a black one right under it, on rows 2 and 3, 6 and 7, 10 and
    // 11. They follow the body, which would otherwise paint over them.
    for (const int32_t row : {2, 6, 10}) {
        DrawLineIn(c - 15, row, c + 15, row, kStatusGripDark, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(c - 15, row + 1, c + 15, row + 1, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    }
    DrawLineIn(c - 35, 0, c - 21, 14, kStatusHandleOutline, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(c + 35, 0, c + 21, 14, kStatusHandleOutline, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(c - 20, 14, c + 20, 14, kStatusHandleOutline, kGtSolidStyle, kGtSolidPattern, 0);
}

void CStatusContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    CDisplayManager& manager = GetDisplayManager();
    const int32_t function = manager.ReadSetting(DisplaySetting::MenuFunction);
    if (kind == kStatusPointerRelease) {
        // A release without a drag is ignored, so no hook is called for a plain tap beside the
        // handle.
        if (dragStartY_.load() != -1) {
            EndDrag(function);
        }
        return;
    }
    // The first event other than a release starts the drag, whatever its kind; it sets the
    // position and draws no curtain yet.
    if (dragStartY_.load() == -1) {
        const int32_t tool = manager.ReadSetting(DisplaySetting::MultiFiberTool);
        const bool allowed = manager.GetStatusMode() == 0 &&
                             manager.ReadSetting(DisplaySetting::ScheduleState) == 0 &&
                             !(function == 7 && tool >= 1 && tool <= 3) &&
                             !(function == 13 && manager.ReadSetting(DisplaySetting::EventMapView) == 2);
        const int32_t c = GetWidth() / 2 - kHandleOffset;
        // A press handed over by DispatchPointer skips both the permission and the distance check.
        if (pullDown_.load() == 0 && (!allowed || std::abs(x - c) > kStatusHandleReach)) {
            return;
        }
        dragStartY_.store(y);
        dragLastY_.store(y);
        return;
    }
    DrawCurtain(function, y);
    // EndDrag gets no position of its own and judges the drag by this last one.
    dragLastY_.store(y);
}

void CStatusContainer::DrawCurtain(int32_t menuFunction, int32_t y) const
{
    const StatusPullDownHooks* const hooks = GetStatusPullDownHooks();
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    const int32_t cluster = StatusPullDownCluster(menuFunction);
    // Without a hook, a rectangle for the cluster or a positive extent there is nothing to draw,
    // and the window is not attached.
    if (hooks == nullptr || hooks->clusterRect == nullptr ||
        !hooks->clusterRect(cluster, &left, &top, &right, &bottom) || right < left || bottom < top) {
        return;
    }
    AttachWindow(kCurtainPlane);
    if (cWMWindow* window = LookupWindow(kCurtainPlane)) {
        // The whole area is cleared on each move, so rows from a lower position vanish when the
        // pointer goes back up.
        window->ClearRect(left, top, right, bottom);
        // The curtain follows the pointer but stops at the cluster's bottom edge. With y above the
        // top the loop draws no row.
        const int32_t end = std::min(y, bottom);
        for (int32_t row = top; row <= end; ++row) {
            // Counted from the top of the cluster, so the pattern keeps its place as the curtain
            // grows; with top 20, row 27 is band row 7 and becomes a seam.
            const int32_t bandRow = (row - top) % 8;
            for (int32_t column = left + 2; column <= right - 2; ++column) {
                window->DrawPoint(column, row, GetStatusCurtainPixel(column, bandRow));
            }
            window->DrawPoint(left, row, kStatusCurtainLeftEdge);
            window->DrawPoint(left + 1, row, kStatusCurtainLeftEdge);
            window->DrawPoint(right - 1, row, kStatusCurtainEdge);
            window->DrawPoint(right, row, kStatusCurtainEdge);
        }
        // The closing edge is two rows thick, so it needs at least two rows; with one row its
        // upper line would fall above the cluster.
        if (end >= top + 1) {
            window->DrawLine(left, end - 1, right, end - 1, kStatusCurtainEdge, 0);
            window->DrawLine(left, end, right, end, kStatusCurtainEdge, 0);
        }
    }
    DetachWindow(kCurtainPlane);
    // Signalled only after the window is detached, when the drawing is finished.
    if (hooks->signalWindowTask != nullptr) {
        hooks->signalWindowTask();
    }
}

// Ends a drag in one of three ways: pulled down, kept open or neither. The cluster hook runs in
// each case, and only the last case posts key 1 after it.
void CStatusContainer::EndDrag(int32_t menuFunction)
{
    ClearLayerWindow(kCurtainPlane, 0, 0, 799, 599);
    const int32_t start = dragStartY_.load();
    const int32_t end = dragLastY_.load();
    // Starting at 10 and ending at 95 gives 85, which is enough. Ending at 90 gives exactly 80 and
    // does not count.
    const bool pulledDown = start < kStatusDragCountLine && end - start > kStatusDragPull;
    // From 300 up to 297 is a move of 3 and keeps it open; up to 290 is 10 and does not. A
    // downward move gives a negative difference and also counts as kept open.
    const bool keptOpen = start >= kStatusDragCountLine && start - end <= kStatusDragPushSlack;
    const StatusPullDownHooks* const hooks = GetStatusPullDownHooks();
    // Only these four functions have their menu opened, and that happens before the cluster is
    // opened.
    if (pulledDown && IsStatusFunction(menuFunction, {1, 7, 13, 14}) && hooks != nullptr &&
        hooks->openFunctionMenu != nullptr) {
        hooks->openFunctionMenu(menuFunction);
    }
    if (hooks != nullptr && hooks->openCluster != nullptr) {
        hooks->openCluster(StatusPullDownCluster(menuFunction));
    }
    if (!pulledDown && !keptOpen) {
        PostMenuKey(1);
    }
    // Reset after the hooks, so until then the pointer still counts as dragging. Clearing
    // pullDown_ makes the next press pass the handle checks again.
    dragStartY_.store(-1);
    dragLastY_.store(-1);
    pullDown_.store(0);
    // The flag is set before the signal, so that the window task finds it when it wakes.
    DisplayRefreshPending.store(1);
    if (hooks != nullptr && hooks->signalWindowTask != nullptr) {
        hooks->signalWindowTask();
    }
}
