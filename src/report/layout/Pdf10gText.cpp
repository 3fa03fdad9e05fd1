/*
 * Draws a text in a box and finds the size, cut or line breaks that make it fit. SetText stores up
 * to 127 bytes for drawing on one line; SetFittedText may also fill lines_, which Draw then uses
 * instead. Both set pointSize_, where 0 means the size code decides, and GetPointSize gives the
 * size in force to measuring, aligning and drawing. PrepareText carries that size and the font to
 * the primitive, so it has to run before anything is measured. SetFittedText also needs the frame,
 * font code and size code beforehand.
 */
#include "report/layout/Pdf10gText.h"

#include "platform/values/DoubleByteText.h"
#include "report/pdf/PdfFontCode.h"
#include "report/pdf/PdfRect.h"
#include "report/pdf/PdfText.h"

#include <algorithm>
#include <cstring>

int32_t CPdf10gText::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    if (GetBackColor() != kColorNone) {
        CPdfRect background(file);
        background.SetStyle(CPdfRect::kStyleFill);
        background.SetRect(PdfFrame{frame_.left, frame_.bottom, frame_.right, frame_.top});
        PdfColor fill;
        GetColor(fill, GetBackColor());
        background.SetFillColor(fill);
        background.Paint();
    }
    if (lines_.size() > 1) {
        CPdfText primitive(file);
        PrepareText(primitive);
        PdfColor fill;
        GetColor(fill, textColor_);
        primitive.SetFillColor(fill);
        // One block, centred on the frame's height, each line at the left.
        const float size = GetPointSize();
        const float step = size + kLineGap;
        const float block = size + step * static_cast<float>(lines_.size() - 1);
        // The baseline of the top line. With a frame from 0 to 40 and two lines of 6 points, the
        // step is 6.5 and the block 12.5, so y is 40 - 13.75 - 6 = 20.25 and the second line
        // stands at 13.75.
        float y = frame_.top - ((frame_.top - frame_.bottom) - block) / 2.0F - size;
        for (const std::string& line : lines_) {
            primitive.SetRect(frame_.left + kTextInset, y, 0.0F, 0.0F);
            primitive.SetText(line.c_str());
            primitive.Paint();
            y -= step;
        }
    } else if (text_[0] != '\0') {
        CPdfText primitive(file);
        PrepareText(primitive);
        PdfColor fill;
        GetColor(fill, textColor_);
        primitive.SetFillColor(fill);
        Pdf10gRect box;
        GetTextBox(box);
        // The smaller size chosen below is for this drawing only. AlignText reads pointSize_
        // through GetPointSize, so the old value comes back only after painting.
        const float ownSize = pointSize_;
        if (cutToBox_) {
            // Whole in a smaller size where that fits it; cut only beyond.
            const float width = MeasureTextWidth(primitive);
            const float room = box.right - box.left;
            if (width > room && room > 0.0F) {
                // A 9-point text 100 wide in a room of 80 is drawn at 7.2 points. At 200 wide it
                // would need 3.6, so it stops at 5 and the cut below takes off the rest.
                pointSize_ = std::max(kSmallestCellSize, GetPointSize() * room / width);
                primitive.SetFontSize(pointSize_);
            }
            CutTextToWidth(primitive, room);
        }
        float x = 0.0F;
        float y = 0.0F;
        AlignText(primitive, box, x, y);
        primitive.SetRect(x, y, 0.0F, 0.0F);
        primitive.SetText(text_);
        primitive.Paint();
        pointSize_ = ownSize;
    }
    return CPdf10gLeaf::Draw(file);
}

// A change of pointSize_ reaches the primitive only through another call of this or SetFontSize.
void CPdf10gText::PrepareText(CPdfText& primitive) const
{
    primitive.SetFontSize(GetPointSize());
    static constexpr const char* kHelvetica = "Helvetica";
    switch (fontCode_) {
    case 1:
        primitive.SelectFontCP1252(kHelvetica);
        break;
    case 2:
        primitive.SelectFontCP1250(kHelvetica);
        break;
    case 3:
        primitive.SelectFontCP1251("Times-Roman");
        break;
    case 4:
        primitive.SelectFontCP1254(kHelvetica);
        break;
    case 5:
        primitive.SelectFontCJK(CPdfText::kCjkMsGothic);
        break;
    case 6:
        primitive.SelectFontCJK(CPdfText::kCjkSimSun);
        break;
    case 7:
        primitive.SelectFontCJK(CPdfText::kCjkDotumChe);
        break;
    case kPdfFontCodeUnicode:
        primitive.SelectFontUnicode();
        break;
    default:
        primitive.SelectFontStandard(kHelvetica);
        break;
    }
}

void CPdf10gText::Reset()
{
    std::memset(text_, 0, sizeof text_);
    pointSize_ = 0.0F;
    lines_.clear();
    fontCode_ = 0;
    CPdf10gLeaf::Reset();
}

void CPdf10gText::SetText(const char* text, int32_t length)
{
    if (text == nullptr) {
        return;
    }
    // Without this, the size and lines of an earlier fitted text would be drawn in place of the
    // new text.
    pointSize_ = 0.0F;
    lines_.clear();
    // Callers pass the size of their buffer (up to 256 bytes) or a length
    // that counts the terminator; only what fits here is read.
    const auto limit = static_cast<size_t>(std::clamp<int32_t>(length, 0, kTextSize));
    // The buffer is cleared before the copy, so text must not point into text_ itself. The copy
    // may fill all 128 bytes without a terminator; the truncation after it ends the text at a
    // whole character.
    std::memset(text_, 0, sizeof text_);
    std::memcpy(text_, text, strnlen(text, limit));
    lumidoc::values::TruncateTextForCodePage(text_, limit, TextCodePage());
}

int32_t CPdf10gText::TextCodePage() const
{
    // Font codes outside 1 to 8, such as the default 0, take the code page of the font code in
    // use.
    const int32_t code = fontCode_ >= 1 && fontCode_ <= kPdfFontCodeUnicode ? fontCode_ : GetPdfFontCodeInUse();
    return GetPdfFontCodePage(code);
}

size_t CPdf10gText::FittingLength(CPdfText& primitive, const std::string& text, float width) const
{
    // CutToWidth shortens its argument, so it gets a copy. The result counts bytes and is never
    // above 127, even for a longer text.
    char line[kTextSize] = {};
    std::memcpy(line, text.data(), std::min(text.size(), sizeof line - 1));
    lumidoc::values::TruncateTextForCodePage(line, sizeof line, TextCodePage());
    return CutToWidth(primitive, line, width);
}

size_t CPdf10gText::CutToWidth(CPdfText& primitive, char* text, float width) const
{
    // Whole characters come off the end until the rest fits.
    size_t length = std::strlen(text);
    while (length > 0 && primitive.MeasureWidth(text) > width) {
        // Passing the length as the buffer size leaves no room for the last byte beside the
        // terminator, so each pass drops at least one character: "abc" with 3 becomes "ab". That
        // is what ends the loop.
        lumidoc::values::TruncateTextForCodePage(text, length, TextCodePage());
        length = std::strlen(text);
    }
    return length;
}

void CPdf10gText::SetFittedText(CPdfFile* file, const std::string& text)
{
    constexpr float kSmallSize = 7.0F;
    constexpr float kLineSize = 6.0F;
    constexpr size_t kBreakShare = 3; // a break in a line's last third
    // This also sets pointSize_ back to 0, so GetPointSize below gives the size code's own size.
    // With a null file nothing can be measured and the text stays as a plain one.
    SetText(text.c_str(), kTextSize);
    if (file == nullptr) {
        return;
    }
    const float width = frame_.right - frame_.left - 2.0F * kTextInset;
    CPdfText primitive(file);
    for (const float size : {GetPointSize(), kSmallSize}) {
        pointSize_ = size;
        PrepareText(primitive);
        // A text of 128 bytes or more is not whole in text_, so it goes on to the lines however
        // narrow it is.
        if (text.size() < kTextSize && FittingLength(primitive, text, width) == text.size()) {
            return;
        }
    }
    pointSize_ = kLineSize;
    PrepareText(primitive);
    for (size_t at = 0; at < text.size();) {
        const std::string rest = text.substr(at);
        size_t length = FittingLength(primitive, rest, width);
        if (length == 0) {
            break; // not one character fits
        }
        if (length < rest.size()) {
            const size_t separator = rest.find_last_of("/\\_-. ", length - 1);
            // The separator stays at the end of its line. When 30 bytes fit, the last third is 10,
            // so a separator at index 20 or later is taken; an earlier one would leave the line
            // too short, and the break falls after byte 30.
            if (separator != std::string::npos && separator + 1 > length - length / kBreakShare) {
                length = separator + 1;
            }
        }
        lines_.push_back(rest.substr(0, length));
        at += length;
    }
    // A single line needs no block: Draw takes it from text_ with the normal alignment, still at 6
    // points.
    if (lines_.size() <= 1) {
        lines_.clear();
    }
}

void CPdf10gText::SetAlign(int32_t horizontal, int32_t vertical)
{
    alignH_ = horizontal;
    alignV_ = vertical;
}

float CPdf10gText::PointSize(int32_t code)
{
    switch (code) {
    case 0:
        return 25.0F;
    case 1:
        return 15.0F;
    case 3:
        return 7.0F;
    default:
        return 9.0F;
    }
}

float CPdf10gText::GetPreferredHeight() const
{
    const float line = PointSize(fontSizeCode_) + 5.0F;
    if (lines_.size() <= 1) {
        return pointSize_ > 0.0F ? std::max(line, pointSize_ + 5.0F) : line;
    }
    const float size = GetPointSize();
    // Three lines of 6 points need 6 + 2 * 6.5 + 2 = 21 points. Two need 14.5, just above the 14
    // of a single 9-point line.
    return std::max(line, size + (size + kLineGap) * static_cast<float>(lines_.size() - 1) + 2.0F);
}

float CPdf10gText::GetPreferredWidth(CPdfFile* file)
{
    CPdfText primitive(file);
    PrepareText(primitive);
    // The 10 points are the left and right insets that GetTextBox takes off again.
    return MeasureTextWidth(primitive) + 10.0F;
}

void CPdf10gText::GetTextBox(Pdf10gRect& rect) const
{
    rect.left = frame_.left + kTextInset;
    rect.bottom = frame_.bottom + kTextInset;
    rect.right = frame_.right - kTextInset;
    rect.top = frame_.top - kTextInset;
}

float CPdf10gText::MeasureTextWidth(CPdfText& primitive)
{
    return primitive.MeasureWidth(text_);
}

void CPdf10gText::CutTextToWidth(CPdfText& primitive, float width)
{
    // A text measured to its preferred width fits its box exactly; the
    // tolerance keeps rounding from cutting it.
    constexpr float kTolerance = 0.01F;
    CutToWidth(primitive, text_, width + kTolerance);
}

// The primitive must be set to GetPointSize, or width and height belong to different sizes.
// Centred in a box from 5 to 105, a text 40 wide starts at 5 + 50 - 20 = 35.
void CPdf10gText::AlignText(CPdfText& primitive, const Pdf10gRect& box, float& x, float& y)
{
    const float height = GetPointSize();
    const float width = MeasureTextWidth(primitive);
    if (width == 0.0F || height == 0.0F) {
        return;
    }
    if (alignH_ == kAlignCentre) {
        x = box.left + (box.right - box.left) / 2.0F - width / 2.0F;
    } else if (alignH_ == kAlignRight) {
        x = box.right - width;
    } else {
        x = box.left;
    }
    if (alignV_ == kAlignCentre) {
        y = box.top - (box.top - box.bottom) / 2.0F - height / 2.0F;
    } else if (alignV_ == kAlignBottom) {
        y = box.bottom;
    } else {
        y = box.top - height;
    }
}
