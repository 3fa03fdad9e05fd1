/*
 * Lays out a calibration screen in which a live power reading, a light-source panel and a prompt
 * share one root. BuildChildren creates the children once, ApplyColours hands them the scheme, and
 * Redraw fetches the prompt text afresh, so a language change needs nothing more than a redraw.
 * Periodic ticks touch the status bar alone; a new reading comes in separately through
 * UpdateReading.
 */
#include "screens/tools/LsPowerCalibrateRootContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/LightSourceContainer.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/ToolPanelSupport.h"

using namespace lumidoc::message_ids;

namespace {

// Fill styles of the graph toolkit: 3 the largest corner radius, 1 a small one.
constexpr int32_t kLsCalibratePanelStyle = 3;
constexpr int32_t kLsCalibrateLabelStyle = 1;

} // namespace

CLsPowerCalibrateRootContainer::CLsPowerCalibrateRootContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                               cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

CLsPowerCalibrateRootContainer::~CLsPowerCalibrateRootContainer() = default;

void CLsPowerCalibrateRootContainer::BuildChildren()
{
    // The four children are created together, so the status bar alone shows whether the screen has
    // been built.
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    power_ = std::make_unique<COpticalPowerContainer>(100, 210, 240, 300, 200, GetLabelSet(), GetColourScheme(), this);
    // Build creates the panel's inner labels and bars; without it the panel has no reading to
    // draw. The title gets width 0 here.
    power_->Build(0, power_.get());
    power_->SetFrameShown(1);
    power_->SetFillStyle(kLsCalibratePanelStyle);
    lightSource_ =
        std::make_unique<CLightSourceContainer>(101, 5, 240, 200, 200, GetLabelSet(), GetColourScheme(), this);
    lightSource_->SetFrameShown(1);
    lightSource_->SetFillStyle(kLsCalibratePanelStyle);
    message_ = std::make_unique<cGTContentsLabel>(102, 5, 30, 250, 100, this);
    message_->SetFrameShown(1);
    message_->SetFillStyle(kLsCalibrateLabelStyle);
    message_->SetHorizontalAlignment(1);
    message_->SetVerticalAlignment(1);
    // The label stays empty until Redraw looks up the message.
    message_->SetContents("");
}

void CLsPowerCalibrateRootContainer::ApplyColours()
{
    const ColourScheme* scheme = GetColourScheme();
    SetFillColour(ToolSchemeWord(scheme, SchemeEntry::PowerMeterFill));
    // This one check also covers the three panels below, which are used without checks of their
    // own.
    if (statusBar_ == nullptr) {
        return;
    }
    statusBar_->ApplyColours();
    power_->ApplyColours();
    lightSource_->ApplyColours();
    message_->SetFillColour(ToolSchemeWord(scheme, SchemeEntry::PromptFill));
    message_->SetTextColour(ToolSchemeWord(scheme, SchemeEntry::PromptText));
}

void CLsPowerCalibrateRootContainer::Redraw()
{
    cGTContainer::Redraw();
    if (message_ == nullptr) {
        return;
    }
    char text[lumidoc::messages::kMessageTextSize] = {};
    // A negative result means no usable text, so the buffer is emptied and the prompt goes blank.
    if (lumidoc::messages::GetMessageText(kMsgConnectPatchFiber, text, 0) < 0) {
        text[0] = '\0';
    }
    message_->SetContents(text);
    message_->Redraw();
}

void CLsPowerCalibrateRootContainer::OnColourSchemeChanged()
{
    LoadToolColourScheme(GetColourScheme());
    Redraw();
}

void CLsPowerCalibrateRootContainer::OnPowerMeterChanged()
{
    if (statusBar_ != nullptr) {
        statusBar_->ToggleBlinkPhase();
        statusBar_->Redraw();
    }
}

void CLsPowerCalibrateRootContainer::UpdateReading()
{
    // Goes through RedrawReading rather than Redraw, so the setting rows and the zero-set button
    // are not painted again on each reading.
    if (power_ != nullptr) {
        power_->RedrawReading();
    }
}
