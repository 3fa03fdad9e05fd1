#pragma once
// A text in a box: background, colour, font, size and alignment inside the
// box inset by 5 points. The text is bytes in the encoding of its font and
// is neither clipped nor wrapped, unless it is set as a fitted text, which
// takes smaller sizes and lines to show itself whole within the box's width.

#include "report/layout/Pdf10gComponent.h"

#include <string>
#include <vector>

class CPdfText;

class CPdf10gText : public CPdf10gLeaf {
public:
    static constexpr int32_t kTextSize = 128;
    // Horizontal alignment: 0 centre, 2 right, any other left.
    static constexpr int32_t kAlignCentre = 0;
    static constexpr int32_t kAlignLeft = 1;
    static constexpr int32_t kAlignRight = 2;
    // Vertical alignment: 0 centre, 4 bottom, any other top.
    static constexpr int32_t kAlignTop = 3;
    static constexpr int32_t kAlignBottom = 4;
    // Inset of the text box from the frame.
    static constexpr float kTextInset = 5.0F;
    // The gap between the lines of a fitted text.
    static constexpr float kLineGap = 0.5F;

    // Background rectangle unless the background is 10, then the text.
    int32_t Draw(CPdfFile* file) override;
    // Empties the text and the font code, then the component's Reset.
    void Reset() override;
    void SetSizeHint(int32_t value) override { sizeHint_ = value; }
    void SetFontSizeCode(int32_t code) override { fontSizeCode_ = code; }
    void SetTextColor(int32_t code) override { textColor_ = code; }
    int32_t GetFontSizeCode() const override { return fontSizeCode_; }
    // Copies at most length bytes including the terminator, and never more
    // than 127: cut before a character of the current code page that does not
    // fit whole, always terminated. A null text is ignored.
    void SetText(const char* text, int32_t length) override;
    void SetAlign(int32_t horizontal, int32_t vertical) override;
    // The point size + 5; a fitted text in lines as high as they need (at
    // least the height of one line of its own size).
    float GetPreferredHeight() const override;
    // The measured text width + 10.
    float GetPreferredWidth(CPdfFile* file) override;

    // The start of the baseline in the box; x and y stay as they are when the
    // text measures 0 wide.
    virtual void AlignText(CPdfText& primitive, const Pdf10gRect& box, float& x, float& y);
    // The text's width in the primitive's font and size; nothing is drawn.
    virtual float MeasureTextWidth(CPdfText& primitive);
    // Cuts the text, whole characters off its end, until it is at most width
    // wide in the primitive's font.
    void CutTextToWidth(CPdfText& primitive, float width);
    // A cell of a table keeps its text inside its box: a wider text is drawn
    // in the size that fits it, down to kSmallestCellSize, and cut only
    // beyond; a free text, such as a scale label anchored on a narrow frame,
    // is drawn whole.
    void SetCutToBox(bool on) { cutToBox_ = on; }
    static constexpr float kSmallestCellSize = 5.0F;
    // The frame inset by 5 points.
    virtual void GetTextBox(Pdf10gRect& rect) const;
    // 1 to 7 select the PDF font and encoding of that code, 8
    // (kPdfFontCodeUnicode) UTF-8 in the embedded Unicode fonts, others
    // Helvetica with StandardEncoding.
    virtual void SetFontCode(int32_t code) { fontCode_ = code; }
    virtual void ResetFontCode() { fontCode_ = 0; }

    // Font-size codes: 0 is 25 points, 1 is 15, 3 is 7, any other 9.
    static float PointSize(int32_t code);

    // A text that may be wider than the frame (set before, with the font
    // code and size code), shown whole within its inner width: in its own
    // size when it fits on one line, else in 7 points, else in lines of 6
    // points, as many as it takes. A line breaks after a separator ("/",
    // "\", "_", "-", "." or a blank) in its last third, else between two
    // characters. Aligned as one block; GetPreferredHeight then gives the
    // height the lines take.
    void SetFittedText(CPdfFile* file, const std::string& text);
    // The lines of a fitted text in more than one line, else none.
    const std::vector<std::string>& GetLines() const { return lines_; }
    // The point size the text is drawn in.
    float GetPointSize() const { return pointSize_ > 0.0F ? pointSize_ : PointSize(fontSizeCode_); }

    const char* GetText() const { return text_; }
    int32_t GetTextColor() const { return textColor_; }
    int32_t GetFontCode() const { return fontCode_; }
    int32_t GetSizeHint() const { return sizeHint_; }
    int32_t GetAlignH() const { return alignH_; }
    int32_t GetAlignV() const { return alignV_; }

private:
    // A text primitive on the file in this text's point size and font.
    void PrepareText(CPdfText& primitive) const;

    // The code page of the text's bytes.
    int32_t TextCodePage() const;
    // The longest start of text (at most kTextSize - 1 bytes, whole
    // characters) that is at most width wide in the primitive's font.
    size_t FittingLength(CPdfText& primitive, const std::string& text, float width) const;
    // Cuts text (a terminated buffer in the text's code page), whole
    // characters off its end, until it is at most width wide in the
    // primitive's font; its length then.
    size_t CutToWidth(CPdfText& primitive, char* text, float width) const;

    char text_[kTextSize] = {};
    float pointSize_ = 0.0F; // 0: the size code's
    std::vector<std::string> lines_;
    int32_t sizeHint_ = 8;
    int32_t fontSizeCode_ = 3;
    int32_t textColor_ = kColorBlack;
    int32_t alignH_ = kAlignCentre;
    int32_t alignV_ = kAlignCentre;
    int32_t fontCode_ = 0;
    bool cutToBox_ = false;
};
