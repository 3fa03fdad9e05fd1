/*
 * Shows the warm-up view: a temperature bar, a message box and a picture that blinks. Each visible
 * Redraw reads the temperature from the driver, hands the rounded value to the bar, lets the base
 * class draw, and then adds the picture on every second pass. The blink flag and the two pictures
 * are shared by all instances. Colours are set separately, by ApplyColours.
 */
#include "screens/otdr/status/WarmUpAcquisitionContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "screens/display/DisplayManager.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

constexpr int32_t kWarmUpMessageLabel = 132;
constexpr int32_t kWarmUpMessageX = 15;
constexpr int32_t kWarmUpMessageY = 15;
constexpr int32_t kWarmUpSecondPictureScheme = 3;
constexpr int32_t kWarmUpPicturePixels =
    CWarmUpAcquisitionContainer::kPictureWidth * CWarmUpAcquisitionContainer::kPictureHeight;

using WarmUpPicture = std::array<uint8_t, kWarmUpPicturePixels>;

// Flips on each content redraw; the picture shows when it was 1.
std::atomic<uint8_t> gWarmUpBlink{0};

// The project's own pictures: a thermometer-like band of rising steps, light
// on dark for the first and dark on light for the second.
void DrawWarmUpPicture(WarmUpPicture& picture, uint8_t ink, uint8_t paper)
{
    constexpr int32_t width = CWarmUpAcquisitionContainer::kPictureWidth;
    constexpr int32_t height = CWarmUpAcquisitionContainer::kPictureHeight;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            // Every 21 pixels the column top rises by 3 rows. The first column fills only row
            // height - 5, the second the four rows from height - 8 to height - 5.
            const int32_t step = height - 6 - (x / 21) * 3;
            // Each column is 13 pixels wide, at offsets 4 to 16 of its 21-pixel cell; the rest is
            // the gap.
            const bool column = x % 21 > 3 && x % 21 < 17 && y > step && y < height - 4;
            picture[static_cast<size_t>(y * width + x)] = edge || column ? ink : paper;
        }
    }
}

const std::array<WarmUpPicture, 2>& WarmUpPictures()
{
    static std::array<WarmUpPicture, 2> pictures{};
    static std::once_flag once;
    // The pictures are drawn exactly once, even if two threads ask first at the same time, and
    // only read afterwards.
    std::call_once(once, [] {
        DrawWarmUpPicture(pictures[0], 215, 86);
        DrawWarmUpPicture(pictures[1], 0, 172);
    });
    return pictures;
}

GtColourRef WarmUpWord(ColourScheme* scheme, SchemeEntry word)
{
    return scheme != nullptr ? scheme->GetColourRef(word) : nullptr;
}

} // namespace

void CWarmUpMessageBox::Redraw()
{
    // The base redraw comes first so that the text lands on top of the box's fill.
    cGTContainer::Redraw();
    if (labels_ == nullptr) {
        return;
    }
    char text[kGtTitleBytes * 2] = {};
    GetLabelText(*labels_, kWarmUpMessageLabel, kLabelCaption, text, sizeof text);
    const uint32_t ink = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::GraphFill) : kGtColourWhite;
    // The text background uses the same scheme entry as the box fill set in ApplyColours, so the
    // text blends into the box.
    const uint32_t paper = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Trace1) : kGtColourNone;
    DrawTextIn(kWarmUpMessageX, kWarmUpMessageY, text, 0, 0, ink, paper, 0);
}

CWarmUpAcquisitionContainer::CWarmUpAcquisitionContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                         int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                         cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme),
      messageBox_(kMessageBoxId, 20, 300, 480, 70, labels, scheme, this),
      bar_(kBarId, 134, 150, 252, 50, labels, scheme, this)
{
    SetFrameShown(1);
    SetFillStyle(3);
    messageBox_.SetFrameShown(1);
    messageBox_.SetFillStyle(1);
    bar_.SetFrameShown(1);
    bar_.SetFillStyle(1);
}

void CWarmUpAcquisitionContainer::ApplyColours()
{
    // Without a scheme, each of these calls passes a null reference.
    SetFillColourRef(WarmUpWord(scheme_, SchemeEntry::PageFill));
    SetFrameColourRef(WarmUpWord(scheme_, SchemeEntry::Outline));
    messageBox_.SetFillColourRef(WarmUpWord(scheme_, SchemeEntry::Trace1));
    messageBox_.SetFrameColourRef(WarmUpWord(scheme_, SchemeEntry::BarOutline));
    bar_.SetFillColourRef(WarmUpWord(scheme_, SchemeEntry::ValueFill));
    bar_.SetFrameColourRef(WarmUpWord(scheme_, SchemeEntry::BarOutline));
    bar_.SetBarColourRef(WarmUpWord(scheme_, SchemeEntry::ProgressBar));
}

// Rounds to whole thousands by adding half a step before dividing: 23499 gives 23000 and 23500
// gives 24000.
int32_t CWarmUpAcquisitionContainer::RoundTemperature(int32_t temperature)
{
    // Integer division truncates toward zero, as the bar's scale expects.
    return (temperature + 500) / 1000 * 1000;
}

const uint8_t* CWarmUpAcquisitionContainer::GetPicture(int32_t colourScheme)
{
    return WarmUpPictures()[colourScheme == kWarmUpSecondPictureScheme ? 1 : 0].data();
}

void CWarmUpAcquisitionContainer::Redraw()
{
    // A hidden container returns before the flag is touched, so the blink phase stands still
    // meanwhile.
    if (IsVisible() != 1) {
        return;
    }
    int32_t temperature = 0;
    FuncDrvReadTemperature(&temperature);
    // The bar needs its value and scale before the base redraw, which would otherwise draw it with
    // the previous reading.
    bar_.SetCurrentValue(RoundTemperature(temperature));
    bar_.SetFullScaleValue(kFullScale);
    bar_.SetZeroValue(kZero);
    cGTContainer::Redraw();
    // The exchange returns the old phase while storing the new one. As the flag starts at 0, the
    // first visible redraw leaves the picture out and the second draws it.
    if (gWarmUpBlink.exchange(gWarmUpBlink.load() == 0 ? 1 : 0) == 0) {
        return;
    }
    // Reading the scheme here lets the picture change with the setting at its next appearance.
    const int32_t scheme = GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex);
    PutImageIn(kPictureX, kPictureY, kPictureWidth, kPictureHeight, GetPicture(scheme));
}
