#pragma once
// A text drawn with its baseline starting at (x1, y2) of its rectangle (after
// SetRect(x, y, ...) at (x, y)), filled with the fill colour, in a font that
// the process-wide PDF font code chooses unless a selection overrides it.
// Texts are bytes in the encoding of the selected font.

#include "report/pdf/PdfDrawBase.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfTextBuffer.h"

#include <string>

class CPdfText : public CPdfRectBase {
public:
    static constexpr float kDefaultFontSize = 10.0F;
    // SelectFontCJK indexes: 0-3 MS-Mincho, 4-7 MS-PMincho, 8-11 MS-Gothic,
    // 12-15 MS-PGothic (plain, bold, italic, bold italic), 16 SimSun,
    // 17 DotumChe. The Mincho faces carry the names this library version
    // registers ("MS-Mincho", not the older "MS-Mincyo").
    static constexpr int32_t kCjkFontCount = 18;
    static constexpr int32_t kCjkMsGothic = 8;
    static constexpr int32_t kCjkSimSun = 16;
    static constexpr int32_t kCjkDotumChe = 17;

    explicit CPdfText(CPdfFile* file);

    void Draw() override;
    void ApplyStyle() override;
    virtual void SelectFontStandard(const char* name);
    virtual void SelectFontCP1252(const char* name);
    virtual void SelectFontCP1250(const char* name);
    // Cyrillic: the base-14 fonts carry no widths for its letters, so an
    // embedded TrueType font (serif for the Times family) takes the name's
    // place when one is installed.
    virtual void SelectFontCP1251(const char* name);
    virtual void SelectFontCP1254(const char* name);
    // Indexes outside 0-17 change nothing. The texts stay in the index's
    // code page and are drawn, converted to UTF-8, in the file's embedded
    // Unicode fonts; the built-in font of the index (not embedded) only when
    // the font of its script is not installed.
    virtual void SelectFontCJK(int32_t index);
    // UTF-8 texts in the embedded Unicode fonts of the file: Chinese
    // characters and kana in the CJK font, Hangul in the Hangul font, every
    // other letter in the sans-serif one; the text is drawn and measured run
    // by run.
    void SelectFontUnicode();
    // A null text is ignored.
    virtual void SetText(const char* text);

    // The library takes sizes above 0 up to 600; others latch an error when
    // the text is painted.
    void SetFontSize(float size) { fontSize_ = size; }
    float GetFontSize() const { return fontSize_; }
    // The width in points of text in this primitive's font and size; 0
    // without a font. Nothing is drawn.
    float MeasureWidth(const char* text) const;

    HPDF_Font GetFont() const { return font_; }
    const char* GetText() const { return text_.Get(); }

private:
    // textKind_ of texts that are UTF-8 already.
    static constexpr int32_t kUtf8Texts = -1;

    void SelectFont(const char* name, const char* encoding, int32_t codePage);
    // The embedded Unicode fonts for texts of the converter's kind (or
    // kUtf8Texts); false, nothing changed, without the sans-serif font or the
    // one needed.
    bool SelectUnicodeFonts(CPdfFile::UnicodeFont needed, int32_t textKind);
    // A text of the selected kind as UTF-8.
    std::string Utf8Text(const char* text) const;
    // Calls run(font, bytes, length) for each stretch of the UTF-8 text that
    // one Unicode font draws.
    template <typename Run>
    void ForEachUnicodeRun(const char* text, Run run) const;

    HPDF_Font font_ = nullptr;
    float fontSize_ = kDefaultFontSize;
    PdfTextBuffer text_;
    int32_t renderingMode_ = HPDF_FILL;
    int32_t codePage_ = 1252; // of the selected font's encoding, for cutting texts
    // Set when the embedded Unicode fonts are selected.
    HPDF_Font cjkFont_ = nullptr;
    HPDF_Font hangulFont_ = nullptr;
    int32_t textKind_ = kUtf8Texts;
    bool unicode_ = false;
};
