/*
 * Keeps the scale line under the trace in step with the settings and turns finger releases on it
 * into selectors or a new technique. Redraw is the main path: it reloads the label texts, lets the
 * container paint the labels, then adds the icon, the selector marks and, in the stepped
 * measurement, the pulse widths. The tests that decide where a mark is drawn also decide whether
 * OnPointer reacts there. BuildLabels has to run first, since the other methods take a filled
 * label 0 as the sign that the five labels exist. The layout mode and the stepped state come from
 * the OTDR root through the display manager.
 */
#include "screens/otdr/trace/WaveHorizontalContainer.h"

#include "measure/SystemManagerQuery.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/TextMetrics.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ValueTexts.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/ScaleTouchSelectors.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/otdr/trace/WaveVerticalInfomationContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/view/NormalWaveformViewer.h"
#include "widgets/core/WidgetRequests.h"

#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

struct HorizontalLabelPlace {
    int32_t x;
    int32_t width;
    bool fromTop; // at y 0, one pixel less high
    int32_t alignment;
};
// The row number is the label's index in items_, so the order is fixed by the code that addresses
// items_[0] to items_[4]: distance, "SMP :", sampling text, loss kind, technique.
constexpr std::array<HorizontalLabelPlace, CWaveHorizontalContainer::kLabelCount> kHorizontalPlaces = {{
    {40, 96, false, 1},
    {160, 40, false, 0},
    {200, 144, false, 1},
    {540, 80, true, 0},
    {600, 50, true, 1},
}};
constexpr int32_t kHorizontalDistanceItem = 32;
constexpr int32_t kHorizontalSamplingItem = 33;
constexpr uint32_t kHorizontalFactoryFill = 0x10007;
constexpr int32_t kNormalSamplingMode = 0x4000;
constexpr int32_t kHighResSamplingMode = 0x8000;
// Same x as the "SMP :" label, which is hidden while the pulse widths are drawn.
constexpr int32_t kStepFirstX = 160;
constexpr int32_t kStepSeparatorGap = 8;

const COtdrRootContainer* HorizontalOtdrRoot()
{
    return GetDisplayManager().GetOtdrRoot();
}

// Without an OTDR root the layout reads as 0, so the sampling passes its layout test and the
// technique falls to function 31.
int32_t HorizontalLayoutMode()
{
    const COtdrRootContainer* root = HorizontalOtdrRoot();
    return root != nullptr ? root->GetLayoutMode() : 0;
}

// Menu function 13 with the step flag set.
bool IsHorizontalStepped()
{
    const COtdrRootContainer* root = HorizontalOtdrRoot();
    const CWaveManagementContainer* trace = root != nullptr ? root->GetTracePanel() : nullptr;
    return trace != nullptr && trace->IsSteppedMeasurement();
}

bool IsScaleSelectionLocked()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return status.IsRealtimeRunning() || status.IsAveragingRunning() || status.IsScheduleMeasurement();
}

} // namespace

// The result names the setting that SetLossKindTexts reads and OnPointer writes. Both must get it
// from here, or a tap would change another value than the one shown.
int32_t LossTechniqueFunctionForLayout(int32_t layoutMode)
{
    switch (layoutMode) {
    case 1:
    case 2:
    case 5:
        return 32;
    case 8:
        return 33;
    default:
        return 31;
    }
}

void FormatSamplingText(int32_t samplingMode, const char* interval, char* text, size_t size)
{
    // Message 0 stands for "no mode name" and leads to the branch that prints the interval without
    // brackets.
    const int32_t message = samplingMode == kNormalSamplingMode
                                ? kMsgNormal
                                : (samplingMode == kHighResSamplingMode ? kMsgHighRes : 0);
    if (message == 0) {
        std::snprintf(text, size, "%s", interval);
        return;
    }
    char mode[lumidoc::messages::kMessageTextSize] = {};
    lumidoc::messages::GetMessageText(message, mode, 0);
    std::snprintf(text, size, "%s [%s]", mode, interval);
}

bool IsTechniqueSelectable()
{
    const int32_t function = ReadToolMenuFunction();
    return !IsScaleSelectionLocked() && function != 7 && function != 9;
}

bool IsSamplingSelectable()
{
    const int32_t function = ReadToolMenuFunction();
    if (IsScaleSelectionLocked() || function == 7 || function == 9 || function == 13) {
        return false;
    }
    // Checked after the locks; a missing root counts as layout 0 and passes.
    const int32_t layout = HorizontalLayoutMode();
    return layout == 0 || layout == 1 || layout == 2;
}

CWaveHorizontalContainer::CWaveHorizontalContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height + 1, parent), labels_(labels), scheme_(scheme)
{
    SetMouseListener(this);
}

GtColourRef CWaveHorizontalContainer::SchemeRef(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetColourRef(word) : nullptr;
}

// Gives null for an index outside 0 to 4 and also before BuildLabels has run.
cGTTitleLabel* CWaveHorizontalContainer::GetLabel(int32_t n) const
{
    return n >= 0 && n < kLabelCount ? items_[static_cast<size_t>(n)].get() : nullptr;
}

// Places the labels from the table once; later calls return at once and keep the first geometry.
// With y 2 and height 20, labels 0 to 2 lie at y 2 and are 20 high, while labels 3 and 4 lie at y
// 0 and are 19 high.
void CWaveHorizontalContainer::BuildLabels(int32_t y, int32_t height, cGTContainer* parent)
{
    if (items_[0] != nullptr) {
        return;
    }
    for (int32_t n = 0; n < kLabelCount; ++n) {
        const HorizontalLabelPlace& place = kHorizontalPlaces[static_cast<size_t>(n)];
        auto label = std::make_unique<cGTTitleLabel>(n, place.x, place.fromTop ? 0 : y, place.width,
                                                     place.fromTop ? height - 1 : height, parent);
        label->SetHorizontalAlignment(place.alignment);
        items_[static_cast<size_t>(n)] = std::move(label);
    }
    // Must follow the loop: UpdateTexts tests label 0 alone and then writes to the others.
    UpdateTexts();
}

void CWaveHorizontalContainer::ApplyColours()
{
    // The fixed fill needs both the factory or product mode and the calibration screen setting at
    // 1; otherwise the scheme's root fill is used.
    const bool factory = QueryFactoryOrProductMode() &&
                         GetDisplayManager().ReadSetting(DisplaySetting::CalibrationScreen) == 1;
    if (factory) {
        SetFillColourRef(nullptr);
        SetFillColour(kHorizontalFactoryFill);
    } else {
        SetFillColourRef(SchemeRef(SchemeEntry::RootFill));
    }
    for (const auto& label : items_) {
        if (label != nullptr) {
            label->SetTextColourRef(SchemeRef(SchemeEntry::Text));
            label->SetFillColourRef(nullptr);
            label->SetFillColour(kGtColourNone);
        }
    }
    if (items_[0] != nullptr) {
        items_[0]->SetFrameColourRef(SchemeRef(SchemeEntry::Outline));
    }
}

void CWaveHorizontalContainer::UpdateTexts()
{
    if (items_[0] == nullptr) {
        return;
    }
    items_[0]->SetTextColourRef(SchemeRef(SchemeEntry::Text));
    items_[0]->SetFillColourRef(nullptr);
    items_[0]->SetFillColour(kGtColourNone);
    // Zeroed so that a missing label set gives an empty text instead of stray bytes.
    char text[kGtTitleBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, kHorizontalDistanceItem, kLabelValue, text, sizeof text);
    }
    items_[0]->SetText(text);
    items_[1]->SetText("SMP :");
    char interval[kGtTitleBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, kHorizontalSamplingItem, kLabelValue, interval, sizeof interval);
    }
    FormatSamplingText(ReadToolSetting(kAreaAcquisition, AcquisitionFunction::SamplingInterval), interval, text,
                       sizeof text);
    items_[2]->SetText(text);
    // The stepped measurement hides both sampling labels, because DrawStepPulseWidths writes in
    // the same space.
    const int32_t shown = IsHorizontalStepped() ? 0 : 1;
    items_[1]->SetVisible(shown);
    items_[2]->SetVisible(shown);
    SetLossKindTexts();
}

void CWaveHorizontalContainer::SetLossKindTexts()
{
    if (items_[0] == nullptr) {
        return;
    }
    const int32_t function = LossTechniqueFunctionForLayout(HorizontalLayoutMode());
    // Layout 2, for example, gives function 32 and so "Event :"; a stored 0 then shows "TPA", and
    // a value other than 0 shows "LSA".
    items_[3]->SetText(function == 32 ? "Event :" : "Marker :");
    items_[4]->SetText(ReadToolSetting(kAreaAnalysis, static_cast<uint16_t>(function)) == 0 ? "TPA" : "LSA");
}

void CWaveHorizontalContainer::Redraw()
{
    if (IsVisible() != 1 || items_[0] == nullptr) {
        return;
    }
    // The texts are renewed before the container paints its labels. The icon and the marks come
    // after it, so that the labels do not cover them.
    UpdateTexts();
    cGTContainer::Redraw();
    const cGTTitleLabel& distance = *items_[0];
    // Left of the distance label and centred on its height: a label 30 high with an icon 20 high
    // would put the icon 5 below the label's top.
    PutImageIn(distance.GetX() - kScaleIconWidth, distance.GetY() + (distance.GetHeight() - kScaleIconHeight) / 2,
               kScaleIconWidth, kScaleIconHeight, GetDistanceScaleIcon());
    const uint32_t mark = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Outline) : kGtColourBlack;
    // Drawn without a condition, as OnPointer opens the distance selector without one too.
    DrawSelectorMark(*this, distance, mark);
    if (IsSamplingSelectable()) {
        DrawSelectorMark(*this, *items_[2], mark);
    }
    if (IsTechniqueSelectable()) {
        DrawSelectorMark(*this, *items_[4], mark);
    }
    if (IsHorizontalStepped()) {
        DrawStepPulseWidths();
    }
}

// Writes the steps' pulse widths from left to right with slashes between them, moving x on by the
// measured width of each text. With texts 30 and 40 wide, the first starts at 160, the slash at
// 190, the second text at 198 and the next slash at 238.
void CWaveHorizontalContainer::DrawStepPulseWidths()
{
    const CGram* const gram = GetDisplayManager().GetSettingsContainer();
    CNormalWaveformManager* const steps = gram != nullptr ? gram->GetSecondWaveformManager() : nullptr;
    const int32_t count = ReadToolSetting(kAreaAcquisition, AcquisitionFunction::StepCount, 0, true);
    int32_t x = kStepFirstX;
    const int32_t y = GetHeight() / 2;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            DrawTextIn(x, y, "/", 0, 1, scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Text) : kGtColourBlack,
                       kGtColourNone, 0);
            x += kStepSeparatorGap;
        }
        CNormalWaveformViewer* const viewer = steps != nullptr ? steps->GetViewer(i) : nullptr;
        // A step without a viewer or trace is still written, with pulse width 0, so the later
        // steps keep their order and colour.
        const IWaveform* const trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        char text[32] = {};
        lumidoc::values::FormatPulseWidthText(trace != nullptr ? trace->GetPulseWidth() : 0, text, sizeof text);
        // Step i takes the colour that the trace panel gives the trace at position i.
        const uint32_t colour =
            scheme_ != nullptr ? scheme_->GetWord(SchemeEntryAfter(SchemeEntry::Trace1, i)) : kGtColourBlack;
        DrawTextIn(x, y, text, 0, 1, colour, kGtColourNone, 0);
        int32_t width = 0;
        int32_t height = 0;
        lumidoc::messages::MeasureText(text, &width, &height, 0);
        x += width;
    }
}

void CWaveHorizontalContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (kind != kRootPointerRelease || items_[0] == nullptr) {
        return;
    }
    const ScaleTouchSelectors& selectors = GetScaleTouchSelectors();
    // A release on the sampling text ends here even when the sampling is locked.
    if (IsStrictlyInsideLabel(*items_[2], x, y)) {
        if (IsSamplingSelectable()) {
            OpenSelectorAtLabel(selectors.samplingInterval, *items_[2]);
        }
    } else if (IsStrictlyInsideLabel(*items_[0], x, y)) {
        OpenSelectorAtLabel(selectors.distanceScale, *items_[0]);
    } else if (IsStrictlyInsideLabel(*items_[4], x, y) && IsTechniqueSelectable()) {
        const int32_t function = LossTechniqueFunctionForLayout(HorizontalLayoutMode());
        const int32_t current = ReadToolSetting(kAreaAnalysis, static_cast<uint16_t>(function));
        // A stored 0 becomes 1 and other values become 0. The label is not changed here;
        // UpdateTexts reads the setting again at the next redraw.
        SetGramShortPreset(ActionRecord{kAreaAnalysis, function, current == 0 ? 1 : 0, 0, 0});
    }
}
