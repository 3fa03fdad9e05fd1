#include "report/pdf/PdfText.h"

#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"

#include <cstring>

namespace {

struct PdfTextCjkFont {
    const char* name;
    const char* encoding;
    int32_t codePage;
};

constexpr PdfTextCjkFont kPdfTextCjkFonts[CPdfText::kCjkFontCount] = {
    {"MS-Mincho", "90ms-RKSJ-H", 932},
    {"MS-Mincho,Bold", "90ms-RKSJ-H", 932},
    {"MS-Mincho,Italic", "90ms-RKSJ-H", 932},
    {"MS-Mincho,BoldItalic", "90ms-RKSJ-H", 932},
    {"MS-PMincho", "90msp-RKSJ-H", 932},
    {"MS-PMincho,Bold", "90msp-RKSJ-H", 932},
    {"MS-PMincho,Italic", "90msp-RKSJ-H", 932},
    {"MS-PMincho,BoldItalic", "90msp-RKSJ-H", 932},
    {"MS-Gothic", "90ms-RKSJ-H", 932},
    {"MS-Gothic,Bold", "90ms-RKSJ-H", 932},
    {"MS-Gothic,Italic", "90ms-RKSJ-H", 932},
    {"MS-Gothic,BoldItalic", "90ms-RKSJ-H", 932},
    {"MS-PGothic", "90msp-RKSJ-H", 932},
    {"MS-PGothic,Bold", "90msp-RKSJ-H", 932},
    {"MS-PGothic,Italic", "90msp-RKSJ-H", 932},
    {"MS-PGothic,BoldItalic", "90msp-RKSJ-H", 932},
    {"SimSun", "GB-EUC-H", 936},
    {"DotumChe", "KSC-EUC-H", 949},
};

constexpr const char* kPdfTextHelvetica = "Helvetica";

} // namespace

CPdfText::CPdfText(CPdfFile* file) : CPdfRectBase(file)
{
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
    codePage_ = codePage;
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
    const bool serif = name != nullptr && std::strncmp(name, "Times", 5) == 0;
    HPDF_Font embedded = CanUseLibrary() ? file_->GetCyrillicFont(serif) : nullptr;
    if (embedded != nullptr) {
        font_ = embedded;
        codePage_ = 1251;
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
    if (index < 0 || index >= kCjkFontCount) {
        return;
    }
    const PdfTextCjkFont& entry = kPdfTextCjkFonts[index];
    SelectFont(entry.name, entry.encoding, entry.codePage);
}

void CPdfText::SetText(const char* text)
{
    if (text != nullptr) {
        text_.Set(text, codePage_);
    }
}

void CPdfText::ApplyStyle()
{
    CPdfRectBase::ApplyStyle();
    HPDF_Page page = Page();
    HPDF_Page_SetFontAndSize(page, font_, fontSize_);
    HPDF_Page_SetTextRenderingMode(page, static_cast<HPDF_TextRenderingMode>(renderingMode_));
}

void CPdfText::Draw()
{
    HPDF_Page page = Page();
    HPDF_Page_BeginText(page);
    HPDF_Page_MoveTextPos(page, rect_.x1, rect_.y2);
    HPDF_Page_ShowText(page, text_.Get());
    HPDF_Page_EndText(page);
}

float CPdfText::MeasureWidth(const char* text) const
{
    // Measured in this primitive's font and size, without touching the page.
    if (text == nullptr || font_ == nullptr || !CanUseLibrary()) {
        return 0.0F;
    }
    const HPDF_TextWidth width =
        HPDF_Font_TextWidth(font_, reinterpret_cast<const HPDF_BYTE*>(text), static_cast<HPDF_UINT>(std::strlen(text)));
    return static_cast<float>(width.width) * fontSize_ / 1000.0F;
}
