#include "report/pdf/PdfBuiltInPictures.h"

#include "report/pdf/PdfPixelCanvas.h"

#include <array>
#include <string_view>

namespace lumidoc::report {
namespace {

constexpr PdfPixel kBuiltInWhite{255, 255, 255};
constexpr PdfPixel kBuiltInNearWhite{254, 254, 254};
constexpr PdfPixel kBuiltInBlack{0, 0, 0};
constexpr PdfPixel kBuiltInCheckGreen{0, 160, 60};
constexpr PdfPixel kBuiltInCrossRed{220, 0, 0};
constexpr PdfPixel kBuiltInLogoBlue{0, 51, 153};

constexpr size_t kJudgementBytes = static_cast<size_t>(kJudgementWidth) * kJudgementHeight * 3;
constexpr size_t kLogoBytes = static_cast<size_t>(kLogoWidth) * kLogoHeight * 3;
constexpr size_t kEventTypeBytes = static_cast<size_t>(kEventTypeWidth) * kEventTypeHeight * 3;

struct JudgementIcons {
    std::array<uint8_t, kJudgementBytes> pass{};
    std::array<uint8_t, kJudgementBytes> fail{};
};

JudgementIcons MakeJudgementIcons()
{
    JudgementIcons icons;
    PdfPixelCanvas check(icons.pass.data(), kJudgementWidth, kJudgementHeight);
    check.Fill(kBuiltInWhite);
    check.Line(8, 18, 17, 28, 5, kBuiltInCheckGreen);
    check.Line(17, 28, 36, 7, 5, kBuiltInCheckGreen);
    PdfPixelCanvas cross(icons.fail.data(), kJudgementWidth, kJudgementHeight);
    cross.Fill(kBuiltInWhite);
    cross.Line(9, 5, 34, 30, 5, kBuiltInCrossRed);
    cross.Line(34, 5, 9, 30, 5, kBuiltInCrossRed);
    return icons;
}

std::array<uint8_t, kLogoBytes> MakeLogo()
{
    std::array<uint8_t, kLogoBytes> pixels{};
    PdfPixelCanvas canvas(pixels.data(), kLogoWidth, kLogoHeight);
    canvas.Fill(kBuiltInWhite);
    // Eight letters of 10 x 14 pixels, 2 pixels apart: 94 pixels, centred.
    constexpr char kName[] = "QUENTARA";
    int32_t x = 3;
    for (const char letter : std::string_view(kName)) {
        canvas.Letter(letter, x, 0, 2, kBuiltInLogoBlue);
        x += 12;
    }
    return pixels;
}

using EventTypePictures = std::array<std::array<uint8_t, kEventTypeBytes>, kEventTypeCount>;

EventTypePictures MakeEventTypePictures()
{
    // Polylines of the trace around each kind of event, (x, y) pairs ending
    // at -1, y counted down from the top row: types 2 and 3 are a splice's
    // loss (SPLICE LOSS+) and gain (SPLICE LOSS-), as the event list gives them.
    static constexpr int32_t kShapes[kEventTypeCount][14] = {
        {1, 6, 12, 8, 13, 1, 15, 10, 30, 12, -1},  // reflectance: a spike
        {1, 4, 14, 6, 15, 11, 30, 13, -1},         // loss: a step down
        {1, 7, 14, 9, 15, 4, 30, 6, -1},           // gain: a step up
        {1, 4, 12, 6, 16, 8, 19, 11, 30, 13, -1},  // bending: a gradual loss
        {1, 2, 12, 3, 13, 12, 30, 14, -1},         // splitter: a deep step
    };
    EventTypePictures pictures{};
    for (int32_t type = 0; type < kEventTypeCount; ++type) {
        PdfPixelCanvas canvas(pictures[type].data(), kEventTypeWidth, kEventTypeHeight);
        canvas.Fill(kBuiltInNearWhite);
        const int32_t* shape = kShapes[type];
        for (int32_t i = 2; shape[i] >= 0; i += 2) {
            canvas.Line(shape[i - 2], shape[i - 1], shape[i], shape[i + 1], 1, kBuiltInBlack);
        }
    }
    return pictures;
}

} // namespace

const uint8_t* BuiltInJudgementIcon(bool pass)
{
    static const JudgementIcons icons = MakeJudgementIcons();
    return pass ? icons.pass.data() : icons.fail.data();
}

const uint8_t* BuiltInLogo()
{
    static const std::array<uint8_t, kLogoBytes> logo = MakeLogo();
    return logo.data();
}

const uint8_t* BuiltInEventTypePicture(int32_t type)
{
    static const EventTypePictures pictures = MakeEventTypePictures();
    return type >= 1 && type <= kEventTypeCount ? pictures[type - 1].data() : nullptr;
}

} // namespace lumidoc::report
