/*
 * Draws and measures text in a font chosen from the process-wide font code at construction or by a
 * later Select call. Single-byte texts, and CJK ones without the installed fonts, go to the
 * library as they are in one font. Otherwise the text becomes UTF-8 and is cut into runs, each
 * shown in the sans, CJK or Hangul font its characters need. Select the font before calling
 * SetText, because the text is stored with the code page selected at that moment.
 */
#include "report/pdf/PdfText.h"

#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"

#include "platform/messages/CodePageConverter.h"
#include "platform/messages/TextBytes.h"
#include "platform/values/DoubleByteText.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

namespace messages = lumidoc::messages;

struct PdfTextCjkFont {
    const char* name;
    const char* encoding;
    int32_t codePage;
    messages::TextCodeKind kind; // of the converter to UTF-8
};

constexpr PdfTextCjkFont kPdfTextCjkFonts[CPdfText::kCjkFontCount] = {
    {"MS-Mincho", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Mincho,Bold", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Mincho,Italic", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Mincho,BoldItalic", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PMincho", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PMincho,Bold", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PMincho,Italic", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PMincho,BoldItalic", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Gothic", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Gothic,Bold", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Gothic,Italic", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-Gothic,BoldItalic", "90ms-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PGothic", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PGothic,Bold", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PGothic,Italic", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"MS-PGothic,BoldItalic", "90msp-RKSJ-H", 932, messages::kTextCodeShiftJis},
    {"SimSun", "GB-EUC-H", 936, messages::kTextCodeGb2312},
    {"DotumChe", "KSC-EUC-H", 949, messages::kTextCodeHangul},
};

constexpr const char* kPdfTextHelvetica = "Helvetica";

// Hangul syllables and jamo.
bool IsPdfTextHangul(char32_t code)
{
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F) ||
           (code >= 0xA960 && code <= 0xA97F) || (code >= 0xAC00 && code <= 0xD7FF);
}

// Chinese characters, kana, CJK punctuation and the full-width forms.
bool IsPdfTextCjk(char32_t code)
{
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x2FFFF);
}

} // namespace

CPdfText::CPdfText(CPdfFile* file) : CPdfRectBase(file)
{
    // The code is read once here; a later change of it affects new objects only. Code 8 has no
    // case and gets Helvetica until SelectFontUnicode is called.
    switch (GetPdfFontCodeInUse()) {
    case 1:
        SelectFontCP1252(kPdfTextHelvetica);
        break;
    case 2:
        SelectFontCP1250(kPdfTextHelvetica);
        break;
    case 3:
        SelectFontCP1251("Times-Roman");
        break;
    case 4:
        SelectFontCP1254(kPdfTextHelvetica);
        break;
    case 5:
        SelectFontCJK(kCjkMsGothic);
        break;
    case 6:
        SelectFontCJK(kCjkSimSun);
        break;
    case 7:
        SelectFontCJK(kCjkDotumChe);
        break;
    default:
        SelectFontStandard(kPdfTextHelvetica);
        break;
    }
}

void CPdfText::SelectFont(const char* name, const char* encoding, int32_t codePage)
{
    // After a latched error the library refuses every call and would replace
    // the error with its own; the text will not be drawn anyway.
    if (CanUseLibrary()) {
        font_ = HPDF_GetFont(Document(), name, encoding);
    }
    // Set even when the library cannot be used, so that SetText still gets the matching code page.
    codePage_ = codePage;
    unicode_ = false;
}

void CPdfText::SelectFontStandard(const char* name)
{
    SelectFont(name, "StandardEncoding", 1252);
}

void CPdfText::SelectFontCP1252(const char* name)
{
    SelectFont(name, "CP1252", 1252);
}

void CPdfText::SelectFontCP1250(const char* name)
{
    SelectFont(name, "CP1250", 1250);
}

void CPdfText::SelectFontCP1251(const char* name)
{
    // The first five letters decide: "Times-Roman" asks for the serif font, "Helvetica" for the
    // sans one.
    const bool serif = name != nullptr && std::strncmp(name, "Times", 5) == 0;
    HPDF_Font embedded = CanUseLibrary() ? file_->GetCyrillicFont(serif) : nullptr;
    if (embedded != nullptr) {
        font_ = embedded;
        codePage_ = 1251;
        unicode_ = false;
        return;
    }
    SelectFont(name, "CP1251", 1251);
}

void CPdfText::SelectFontCP1254(const char* name)
{
    SelectFont(name, "CP1254", 1254);
}

void CPdfText::SelectFontCJK(int32_t index)
{
    // An index outside the table leaves the present font in place.
    if (index < 0 || index >= kCjkFontCount) {
        return;
    }
    const PdfTextCjkFont& entry = kPdfTextCjkFonts[index];
    // The code page's texts are drawn in the embedded Unicode fonts; the
    // library's built-in CID fonts, which a PDF does not embed, only stand in
    // when the font of the language's script is not installed.
    const CPdfFile::UnicodeFont script = entry.codePage == 949 ? CPdfFile::kUnicodeHangul : CPdfFile::kUnicodeCjk;
    if (SelectUnicodeFonts(script, entry.kind)) {
        codePage_ = entry.codePage;
        return;
    }
    SelectFont(entry.name, entry.encoding, entry.codePage);
}

void CPdfText::SelectFontUnicode()
{
    if (SelectUnicodeFonts(CPdfFile::kUnicodeSans, kUtf8Texts)) {
        codePage_ = lumidoc::values::kUtf8CodePage;
    } // else the font of the language stays
}

// Changes nothing until every check has passed, so a false return leaves the previous font intact
// and the caller can choose another.
bool CPdfText::SelectUnicodeFonts(CPdfFile::UnicodeFont needed, int32_t textKind)
{
    if (!CanUseLibrary()) {
        return false;
    }
    HPDF_Font sans = file_->GetUnicodeFont(CPdfFile::kUnicodeSans);
    HPDF_Font cjk = file_->GetUnicodeFont(CPdfFile::kUnicodeCjk);
    HPDF_Font hangul = file_->GetUnicodeFont(CPdfFile::kUnicodeHangul);
    // Indexed by UnicodeFont, so the order must follow that enum.
    const HPDF_Font fonts[] = {sans, cjk, hangul};
    // Sans is needed for every script because it draws the characters outside the CJK and Hangul
    // ranges; of the other two, only the one asked for must exist.
    if (sans == nullptr || fonts[needed] == nullptr) {
        return false;
    }
    font_ = sans;
    cjkFont_ = cjk;
    hangulFont_ = hangul;
    textKind_ = textKind;
    unicode_ = true;
    return true;
}

std::string CPdfText::Utf8Text(const char* text) const
{
    if (textKind_ == kUtf8Texts) {
        return text;
    }
    // A character of the code pages takes at most three UTF-8 bytes.
    std::string utf8(std::strlen(text) * 3 + 1, '\0');
    const int32_t length = messages::ConvertLocalTextToUtf8(textKind_, text, utf8.data(), utf8.size());
    // A length of zero or less gives an empty text; otherwise the unused tail is cut off.
    utf8.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return utf8;
}

// Walks the text by character and calls run once for each unbroken stretch drawn in one font, in
// text order. With all three fonts present, two Latin letters, one Chinese character of three
// bytes and a digit give runs of 2, 3 and 1 bytes in sans, CJK and sans. An empty text gives no
// call.
template <typename Run>
void CPdfText::ForEachUnicodeRun(const char* text, Run run) const
{
    const std::string_view bytes(text);
    size_t start = 0;
    HPDF_Font current = font_;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t length = 1;
        char32_t code = messages::DecodeUtf8Character(bytes, at, length);
        if (code == messages::kMalformedUtf8) {
            code = static_cast<uint8_t>(bytes[at]); // a stray byte stands for itself
        }
        HPDF_Font font = font_;
        // Hangul is tested first because the CJK range 0x2E80 to 0x9FFF also contains the jamo at
        // 0x3130 to 0x318F.
        if (IsPdfTextHangul(code)) {
            font = hangulFont_ != nullptr ? hangulFont_ : font_;
        } else if (IsPdfTextCjk(code) && cjkFont_ != nullptr) {
            font = cjkFont_;
        }
        // Before the first character nothing is pending, so a different font there only replaces
        // current, without an empty run.
        if (font != current && at > start) {
            run(current, text + start, at - start);
            start = at;
        }
        current = font;
        at += length;
    }
    // The loop hands over a run only when the font changes, so the last one is still open here.
    if (at > start) {
        run(current, text + start, at - start);
    }
}

void CPdfText::SetText(const char* text)
{
    // Null keeps the earlier text.
    if (text != nullptr) {
        text_.Set(text, codePage_);
    }
}

void CPdfText::ApplyStyle()
{
    CPdfRectBase::ApplyStyle();
    HPDF_Page page = Page();
    // This font serves the single-font path; Draw sets the font again for each Unicode run.
    HPDF_Page_SetFontAndSize(page, font_, fontSize_);
    HPDF_Page_SetTextRenderingMode(page, static_cast<HPDF_TextRenderingMode>(renderingMode_));
}

void CPdfText::Draw()
{
    HPDF_Page page = Page();
    HPDF_Page_BeginText(page);
    // The text starts at the left edge with its baseline on y2.
    HPDF_Page_MoveTextPos(page, rect_.x1, rect_.y2);
    if (unicode_) {
        // Each run in its font; showing a run moves the text position on.
        const std::string utf8 = Utf8Text(text_.Get());
        ForEachUnicodeRun(utf8.c_str(), [this, page](HPDF_Font font, const char* run, size_t length) {
            // The run points into a longer string, and HPDF_Page_ShowText reads up to a
            // terminating zero, so without this copy the rest of the text would be shown as well.
            const std::string piece(run, length);
            HPDF_Page_SetFontAndSize(page, font, fontSize_);
            HPDF_Page_ShowText(page, piece.c_str());
        });
    } else {
        HPDF_Page_ShowText(page, text_.Get());
    }
    HPDF_Page_EndText(page);
}

float CPdfText::MeasureWidth(const char* text) const
{
    // Measured in this primitive's font and size, without touching the page.
    if (text == nullptr || font_ == nullptr || !CanUseLibrary()) {
        return 0.0F;
    }
    float width = 0.0F;
    const auto measure = [&width](HPDF_Font font, const char* run, size_t length) {
        width += static_cast<float>(
            HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(run), static_cast<HPDF_UINT>(length)).width);
    };
    if (unicode_) {
        // The temporary string lives until the call returns, and measure keeps no pointer into it.
        ForEachUnicodeRun(Utf8Text(text).c_str(), measure);
    } else {
        measure(font_, text, std::strlen(text));
    }
    // The library's widths are in thousandths of the font size: 5000 at size 12 is 60 points.
    return width * fontSize_ / 1000.0F;
}
