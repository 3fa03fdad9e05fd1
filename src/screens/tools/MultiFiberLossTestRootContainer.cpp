/*
 * Shows set-up guidance for a loss test, chosen anew from the current settings at each redraw.
 * Redraw reads the layout flag and mode, picks a row of up to four messages with a matching fill,
 * joins the texts into one block and gives it to the label. No choice is cached apart from the
 * fill entry, so a changed setting appears at the next redraw. BuildChildren must have run for the
 * text to be seen; without the label only the fill is updated.
 */
#include "screens/tools/MultiFiberLossTestRootContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/ToolPanelSupport.h"

#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

// Counts only when the layout flag is not 0.
constexpr uint32_t kLossTestReceivingMode = 4;
constexpr size_t kLossTestGuidanceChars = 600;

// The four guidance messages (0: none) of one row of the choice.
struct LossTestGuidance {
    SchemeEntry fill;
    int32_t messages[4];
};

// The flag is tested before the mode: flag 0 with mode 4 still gives the primary side's four
// messages, while flag 1 with mode 4 gives the single receiving note.
LossTestGuidance ChooseLossTestGuidance(uint16_t layoutFlag, uint32_t mode)
{
    if (layoutFlag == 0) {
        return {SchemeEntry::PrimarySideFill, {kMsgSelectMasterSlaveGuide, kMsgConnectLsForCommunication,
                                               kMsgSelectF3F4F5Guide, kMsgMasterProjectChoiceGuide}};
    }
    if (mode == kLossTestReceivingMode) {
        return {SchemeEntry::SecondarySideFill, {kMsgReceivingProjectNote, 0, 0, 0}};
    }
    return {SchemeEntry::SecondarySideFill, {kMsgSelectMasterSlaveGuide, kMsgConnectOpmForCommunication,
                                             kMsgSelectF3F4F5Guide, kMsgSlaveProjectChoiceGuide}};
}

void LoadLossTestMessage(int32_t id, char* text)
{
    // Id 0 skips the catalogue, and a failed lookup ends the same way, so an unused place in the
    // row becomes an empty string that can be formatted.
    if (id == 0 || lumidoc::messages::GetMessageText(id, text, 0) < 0) {
        text[0] = '\0';
    }
}

} // namespace

CMultiFiberLossTestRootContainer::CMultiFiberLossTestRootContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                   int32_t height, LabelSet* labels,
                                                                   ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

CMultiFiberLossTestRootContainer::~CMultiFiberLossTestRootContainer() = default;

void CMultiFiberLossTestRootContainer::BuildChildren()
{
    // Keeps a repeated call from building a second status bar and label.
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    guidance_ = std::make_unique<cGTContentsLabel>(5, 16, 120, 500, 300, this);
    guidance_->SetFrameShown(1);
    guidance_->SetHorizontalAlignment(1);
    guidance_->SetVerticalAlignment(0);
}

void CMultiFiberLossTestRootContainer::ApplyColours()
{
    // A starting fill only; Redraw replaces it with the one that suits the settings.
    SetFillColour(ToolSchemeWord(GetColourScheme(), SchemeEntry::PrimarySideFill));
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    if (guidance_ != nullptr) {
        guidance_->SetFillColour(ToolSchemeWord(GetColourScheme(), SchemeEntry::PromptFill));
        guidance_->SetTextColour(ToolSchemeWord(GetColourScheme(), SchemeEntry::PromptText));
    }
}

void CMultiFiberLossTestRootContainer::Redraw()
{
    const CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
    const LossTestGuidance chosen = ChooseLossTestGuidance(setting.GetLayoutFlag(), setting.GetMode());
    // Left uninitialised, as the loop below passes each row through LoadLossTestMessage before it
    // is read.
    char texts[4][lumidoc::messages::kMessageTextSize];
    for (int32_t i = 0; i < 4; ++i) {
        LoadLossTestMessage(chosen.messages[i], texts[i]);
    }
    char guidance[kLossTestGuidanceChars + 1];
    // Longer guidance is cut at the buffer's end.
    if (std::snprintf(guidance, sizeof guidance, "\n\n%s\n\n%s\n\n\n%s\n\n%s\n", texts[0], texts[1], texts[2],
                      texts[3]) < 0) {
        // A negative result is a formatting error, not a cut text, and the buffer's content can't
        // be relied on then.
        guidance[0] = '\0';
    }
    fillEntry_ = chosen.fill;
    // The fill has to be set before the base class redraw at the end, which paints with it.
    SetFillColour(ToolSchemeWord(GetColourScheme(), fillEntry_));
    if (guidance_ != nullptr) {
        guidance_->SetContents(guidance);
        guidance_->Redraw();
    }
    CSchemedRootContainer::Redraw();
}

void CMultiFiberLossTestRootContainer::OnColourSchemeChanged()
{
    LoadToolColourScheme(GetColourScheme());
    Redraw();
}
