#include "report/draw/PdfGraphPictures.h"

#include <array>
#include <memory>

namespace lumidoc::report {
namespace {

constexpr PdfPixel kGraphNearWhite{254, 254, 254};
constexpr PdfPixel kGraphBlack{0, 0, 0};
constexpr PdfPixel kGraphGrey{110, 110, 110};
constexpr PdfPixel kGraphFrameColors[kMapJudgementCount] = {{0, 204, 51}, {255, 0, 0}, {102, 102, 102}};

constexpr size_t kSpecialMarkBytes = static_cast<size_t>(kSpecialMarkSize) * kSpecialMarkSize * 3;
constexpr size_t kFibreBytes = static_cast<size_t>(kFibrePictureWidth) * kFibrePictureHeight * 3;

using SpecialMarks = std::array<std::array<uint8_t, kSpecialMarkBytes>, kSpecialMarkCount>;
using MapPictures = std::array<std::array<uint8_t, kMapIconBytes>, kMapKindCount>;
using MapFrames = std::array<std::array<uint8_t, kMapIconBytes>, kMapJudgementCount>;

SpecialMarks MakeSpecialMarks()
{
    constexpr char kLetters[kSpecialMarkCount] = {'n', 'E', 'f', 'F', 'N', 0};
    SpecialMarks marks{};
    for (int32_t mark = 0; mark < kSpecialMarkCount; ++mark) {
        PdfPixelCanvas canvas(marks[mark].data(), kSpecialMarkSize, kSpecialMarkSize);
        canvas.Fill(kGraphNearWhite);
        canvas.FrameRect(1, 1, 14, 14, 1, kGraphBlack);
        if (kLetters[mark] != 0) {
            canvas.Letter(kLetters[mark], 6, 4, 1, kGraphBlack);
        } else {
            canvas.Line(8, 3, 12, 7, 1, kGraphBlack);
            canvas.Line(12, 8, 8, 12, 1, kGraphBlack);
            canvas.Line(7, 12, 3, 8, 1, kGraphBlack);
            canvas.Line(3, 7, 7, 3, 1, kGraphBlack);
        }
    }
    return marks;
}

// The fibre runs through every kind picture at mid-height (y 27 to 28).
void DrawMapKind(PdfPixelCanvas& canvas, int32_t kind)
{
    switch (kind) {
    case 0: // the launch point: the instrument with its screen
        canvas.FrameRect(12, 16, 39, 39, 2, kGraphBlack);
        canvas.FillRect(16, 20, 30, 30, kGraphGrey);
        canvas.FillRect(33, 22, 36, 25, kGraphBlack);
        canvas.FillRect(40, 27, 46, 28, kGraphBlack);
        break;
    case 1: // the fibre end
        canvas.FillRect(9, 27, 36, 28, kGraphBlack);
        canvas.FillRect(37, 14, 40, 41, kGraphBlack);
        break;
    case 2: // a reflection
        canvas.FillRect(9, 27, 46, 28, kGraphBlack);
        canvas.Line(27, 26, 27, 12, 3, kGraphBlack);
        canvas.Line(22, 17, 27, 12, 2, kGraphBlack);
        canvas.Line(32, 17, 27, 12, 2, kGraphBlack);
        break;
    case 5: // a bend
        canvas.FillRect(9, 27, 20, 28, kGraphBlack);
        canvas.FillRect(35, 27, 46, 28, kGraphBlack);
        canvas.Circle(27, 22, 7, 2, kGraphBlack);
        break;
    case 6: // a splitter
    case 7: // a splitter whose outputs are not measured
        canvas.FillRect(9, 27, 22, 28, kGraphBlack);
        canvas.FrameRect(22, 20, 31, 35, 2, kGraphBlack);
        canvas.Line(31, 22, 46, 14, 2, kGraphBlack);
        canvas.Line(31, 27, 46, 27, 2, kGraphBlack);
        canvas.Line(31, 33, 46, 41, 2, kGraphBlack);
        if (kind == 7) {
            canvas.Line(40, 11, 46, 17, 1, kGraphBlack);
            canvas.Line(40, 38, 46, 44, 1, kGraphBlack);
        }
        break;
    default: // 3 and 4: a splice of two fibres
        canvas.FillRect(9, 27, 46, 28, kGraphBlack);
        canvas.FrameRect(20, 22, 35, 33, 2, kGraphBlack);
        break;
    }
}

std::unique_ptr<MapPictures> MakeMapPictures()
{
    auto pictures = std::make_unique<MapPictures>();
    for (int32_t kind = 0; kind < kMapKindCount; ++kind) {
        PdfPixelCanvas canvas((*pictures)[kind].data(), kMapIconSize, kMapIconSize);
        canvas.Fill(kMapKeyColor);
        DrawMapKind(canvas, kind);
    }
    return pictures;
}

std::unique_ptr<MapFrames> MakeMapFrames()
{
    auto frames = std::make_unique<MapFrames>();
    for (int32_t judgement = 0; judgement < kMapJudgementCount; ++judgement) {
        PdfPixelCanvas canvas((*frames)[judgement].data(), kMapIconSize, kMapIconSize);
        canvas.Fill(kMapKeyColor);
        canvas.FrameRect(0, 0, kMapIconSize - 1, kMapIconSize - 1, 5, kGraphFrameColors[judgement]);
    }
    return frames;
}

std::array<uint8_t, kFibreBytes> MakeFibrePicture()
{
    std::array<uint8_t, kFibreBytes> pixels{};
    PdfPixelCanvas canvas(pixels.data(), kFibrePictureWidth, kFibrePictureHeight);
    canvas.Fill(kGraphNearWhite);
    // A reel with the fibre leaving it to the right.
    canvas.Circle(14, 14, 12, 2, kGraphBlack);
    canvas.Circle(14, 14, 4, 2, kGraphBlack);
    canvas.Line(14, 26, 46, 26, 2, kGraphBlack);
    return pixels;
}

} // namespace

const uint8_t* BuiltInSpecialMark(int32_t mark)
{
    static const SpecialMarks marks = MakeSpecialMarks();
    return mark >= 0 && mark < kSpecialMarkCount ? marks[mark].data() : nullptr;
}

const uint8_t* BuiltInMapKindPicture(int32_t kind)
{
    static const std::unique_ptr<MapPictures> pictures = MakeMapPictures();
    return kind >= 0 && kind < kMapKindCount ? (*pictures)[kind].data() : nullptr;
}

const uint8_t* BuiltInMapFrame(int32_t judgement)
{
    static const std::unique_ptr<MapFrames> frames = MakeMapFrames();
    return judgement >= 0 && judgement < kMapJudgementCount ? (*frames)[judgement].data() : nullptr;
}

const uint8_t* BuiltInFibrePicture()
{
    static const std::array<uint8_t, kFibreBytes> fibre = MakeFibrePicture();
    return fibre.data();
}

} // namespace lumidoc::report
