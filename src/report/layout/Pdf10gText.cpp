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
    if (text_[0] != '\0') {
        CPdfText primitive(file);
        PrepareText(primitive);
        PdfColor fill;
        GetColor(fill, textColor_);
        primitive.SetFillColor(fill);
        Pdf10gRect box;
        GetTextBox(box);
        if (cutToBox_) {
            CutTextToWidth(primitive, box.right - box.left);
        }
        float x = 0.0F;
        float y = 0.0F;
        AlignText(primitive, box, x, y);
        primitive.SetRect(x, y, 0.0F, 0.0F);
        primitive.SetText(text_);
        primitive.Paint();
    }
    return CPdf10gLeaf::Draw(file);
}

void CPdf10gText::PrepareText(CPdfText& primitive) const
{
    primitive.SetFontSize(PointSize(fontSizeCode_));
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
    fontCode_ = 0;
    CPdf10gLeaf::Reset();
}

void CPdf10gText::SetText(const char* text, int32_t length)
{
    if (text == nullptr) {
        return;
    }
    // Callers pass the size of their buffer (up to 256 bytes) or a length
    // that counts the terminator; only what fits here is read.
    const auto limit = static_cast<size_t>(std::clamp<int32_t>(length, 0, kTextSize));
    std::memset(text_, 0, sizeof text_);
    std::memcpy(text_, text, strnlen(text, limit));
    const int32_t code = fontCode_ >= 1 && fontCode_ <= kPdfFontCodeUnicode ? fontCode_ : GetPdfFontCodeInUse();
    lumidoc::values::TruncateTextForCodePage(text_, limit, GetPdfFontCodePage(code));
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
    return PointSize(fontSizeCode_) + 5.0F;
}

float CPdf10gText::GetPreferredWidth(CPdfFile* file)
{
    CPdfText primitive(file);
    PrepareText(primitive);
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
    // Whole characters come off the end until the rest fits.
    const int32_t code = fontCode_ >= 1 && fontCode_ <= kPdfFontCodeUnicode ? fontCode_ : GetPdfFontCodeInUse();
    // A text measured to its preferred width fits its box exactly; the
    // tolerance keeps rounding from cutting it.
    constexpr float kTolerance = 0.01F;
    size_t length = std::strlen(text_);
    while (length > 0 && primitive.MeasureWidth(text_) > width + kTolerance) {
        lumidoc::values::TruncateTextForCodePage(text_, length, GetPdfFontCodePage(code));
        length = std::strlen(text_);
    }
}

void CPdf10gText::AlignText(CPdfText& primitive, const Pdf10gRect& box, float& x, float& y)
{
    const float height = PointSize(fontSizeCode_);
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
