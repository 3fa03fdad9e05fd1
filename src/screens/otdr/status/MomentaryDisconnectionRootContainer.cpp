/*
 * Shows a framed box with a generated cable picture and a fixed line of text below a status bar.
 * Build creates the children once, RefreshColours gives them the scheme's colours, and Redraw
 * paints the picture over the finished box. The picture is computed on first use and shared by all
 * instances.
 */
#include "screens/otdr/status/MomentaryDisconnectionRootContainer.h"

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/ToolPanelSupport.h"

#include <array>

namespace {

constexpr int32_t kMomentaryPictureX = 70;
constexpr int32_t kMomentaryPictureY = 48;
constexpr int32_t kMomentaryCentred = 1;
constexpr int32_t kMomentaryPicturePixels =
    CMomentaryDisconnectionRootContainer::kPictureWidth * CMomentaryDisconnectionRootContainer::kPictureHeight;

// A cable between two connectors with a break in the middle.
std::array<uint8_t, kMomentaryPicturePixels> MakeMomentaryPicture()
{
    constexpr int32_t w = CMomentaryDisconnectionRootContainer::kPictureWidth;
    constexpr int32_t h = CMomentaryDisconnectionRootContainer::kPictureHeight;
    std::array<uint8_t, kMomentaryPicturePixels> pixels;
    // The array starts uninitialised, so the background has to be filled before the shapes are
    // set.
    pixels.fill(255);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool connector = (x < 24 || x >= w - 24) && y >= 24 && y < 49;
            const bool cable = y >= 34 && y < 39 && (x < 84 || x >= 100);
            // The spark steps three rows per column, from x 86, y 20 down to x 97, y 53, inside
            // the cable's gap of columns 84 to 99.
            const bool spark = x >= 86 && x < 98 && (y - 20) == (x - 86) * 3;
            if (connector || cable || spark) {
                pixels[static_cast<size_t>(y * w + x)] = 215;
            }
        }
    }
    return pixels;
}

} // namespace

CMomentaryDisconnectionRootContainer::~CMomentaryDisconnectionRootContainer() = default;

const uint8_t* CMomentaryDisconnectionRootContainer::GetPicture()
{
    // Static storage keeps the returned pointer valid after the call.
    static const auto picture = MakeMomentaryPicture();
    return picture.data();
}

void CMomentaryDisconnectionRootContainer::Build()
{
    if (box_ != nullptr) {
        return;
    }
    status_ = BuildStatusBar();
    box_ = std::make_unique<cGTContainer>(kBoxId, 100, 100, 366, 250, this);
    box_->SetFrameShown(1);
    // Starting at x 1 and two pixels narrower than the box, the label leaves one column free at
    // each side for the frame.
    text_ = std::make_unique<cGTTitleLabel>(kTextId, 1, 157, box_->GetWidth() - 2, 16, box_.get());
    text_->SetHorizontalAlignment(kMomentaryCentred);
    text_->SetText("measuring momentary disconnection of cable");
}

void CMomentaryDisconnectionRootContainer::RefreshColours()
{
    CSchemedRootContainer::InitialiseRoot();
    // Before Build there are no children; box_ stands for all three.
    if (box_ == nullptr) {
        return;
    }
    const ColourScheme* const scheme = GetColourScheme();
    status_->ApplyColours();
    box_->SetFillColour(ToolSchemeWord(scheme, SchemeEntry::GraphFill));
    box_->SetFrameColour(ToolSchemeWord(scheme, SchemeEntry::Outline));
    text_->SetTextColour(ToolSchemeWord(scheme, SchemeEntry::Text));
    text_->SetFillColour(ToolSchemeWord(scheme, SchemeEntry::GraphFill));
}

void CMomentaryDisconnectionRootContainer::Redraw()
{
    // The picture goes on after the base redraw, which would otherwise paint over it.
    cGTContainer::Redraw();
    if (box_ != nullptr) {
        box_->PutImageIn(kMomentaryPictureX, kMomentaryPictureY, kPictureWidth, kPictureHeight, GetPicture());
    }
}
