#include "screens/tools/VisibleLightSourceContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"

namespace {

constexpr int32_t kVlsTitleItem = 129;
constexpr int32_t kVlsWarningItem = 128;
constexpr int32_t kVlsAlternateScheme = 3;

} // namespace

CVisibleLightSourceContainer::CVisibleLightSourceContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                           int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                           cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetMouseListener(this);
}

CVisibleLightSourceContainer::~CVisibleLightSourceContainer() = default;

uint32_t CVisibleLightSourceContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

void CVisibleLightSourceContainer::BuildChildren()
{
    if (title_ != nullptr) {
        return;
    }
    title_ = std::make_unique<cGTTitleLabel>(0, 20, 10, 328, 16, this);
    pictureArea_ = std::make_unique<cGTContainer>(1, 20, 40, 328, 100, this);
    pictureArea_->SetFillColour(kGtColourWhite);
    pictureArea_->SetFrameShown(1);
    warningArea_ = std::make_unique<cGTContainer>(2, 20, 175, 328, 76, this);
    warningArea_->SetFillStyle(3);
}

void CVisibleLightSourceContainer::ApplyColours()
{
    SetFillColour(SchemeColour(SchemeEntry::VisibleLightFill));
    SetFrameColour(SchemeColour(SchemeEntry::Outline));
    if (title_ == nullptr) {
        return;
    }
    title_->SetTextColour(SchemeColour(SchemeEntry::PanelText));
    title_->SetFillColour(SchemeColour(SchemeEntry::VisibleLightFill));
    pictureArea_->SetFillColour(SchemeColour(SchemeEntry::ValueFill));
    pictureArea_->SetFrameColour(SchemeColour(SchemeEntry::ValueOutline));
    warningArea_->SetFillColour(SchemeColour(SchemeEntry::Trace1));
    warningFrame_ = SchemeColour(SchemeEntry::ValueOutline);
}

void CVisibleLightSourceContainer::ShowTitle()
{
    char caption[kGtTitleBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, kVlsTitleItem, kLabelCaption, caption, sizeof caption);
    }
    if (title_ != nullptr) {
        title_->SetText(caption);
    }
}

void CVisibleLightSourceContainer::Redraw()
{
    if (IsVisible() == 0 || warningArea_ == nullptr) {
        return;
    }
    ShowTitle();
    cGTContainer::Redraw();
    DrawRoundedRect(20, 175, 328, 76, warningFrame_, 3);
    char warning[kGtTitleBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, kVlsWarningItem, kLabelCaption, warning, sizeof warning);
    }
    warningArea_->DrawTextIn(15, 15, warning, 0, 0, SchemeColour(SchemeEntry::GraphFill),
                             SchemeColour(SchemeEntry::Trace1), 0);
    if (GetInstrumentStatus().IsVisibleLightSourceOn()) {
        if (blink_ == 1) {
            const bool alternate =
                GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex) == kVlsAlternateScheme;
            const ToolImage& beam = GetToolImage(alternate ? ToolImageId::EmissionScheme3 : ToolImageId::Emission);
            pictureArea_->PutImageIn(37, 16, beam.width, beam.height, beam.pixels);
        }
    } else {
        blink_ = 0;
    }
    const ToolImage& symbol = GetToolImage(ToolImageId::VisibleLight);
    pictureArea_->PutImageIn(212, 50, symbol.width, symbol.height, symbol.pixels);
    if (IsToolFactoryMode()) {
        DrawTextIn(179, 260, "Adjustment", 1, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone, 0);
        DrawArrowMark(70, 260, 299, 284, SchemeColour(SchemeEntry::PanelText));
    }
}

void CVisibleLightSourceContainer::DrawArrowMark(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    DrawToolArrowMark(*this, x1, y1, x2, y2, colour);
}

void CVisibleLightSourceContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (kind != 4 || x < 81 || x > 298 || y < 261 || y > 283 || !IsToolFactoryMode()) {
        return;
    }
    OpenToolView(GetLauncherToolViews().vlsAdjustment);
}
