#include "report/pdf/PdfFile.h"

#include "platform/os/Os.h"
#include "platform/util/ReplacingFile.h"
#include "report/pdf/PdfFontCode.h"

#include <atomic>
#include <span>

namespace {

std::atomic<uint64_t> pdfFileSerialCounter{0};

// Debian's TrueType fonts with every letter of the Cyrillic code page, first
// found wins: sans-serif, then serif.
constexpr const char* kPdfFileSansFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
constexpr const char* kPdfFileSerifFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
};

// Debian's TrueType fonts for the Chinese characters and kana of UTF-8 texts
// and of the Japanese and Chinese reports (the sans-serif fonts above take
// the other letters; the CJK fonts of fonts-noto-cjk have outlines the
// library cannot embed).
constexpr const char* kPdfFileUnicodeCjkFonts[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};
// And for Hangul (the Korean reports), which that font lacks.
constexpr const char* kPdfFileUnicodeHangulFonts[] = {
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
};

} // namespace

CPdfFile::CPdfFile(HPDF_Error_Handler handler, void* userData)
{
    document_ = handler != nullptr ? HPDF_New(handler, userData) : HPDF_New(&CPdfFile::LatchError, &error_);
    if (document_ != nullptr) {
        // Results are not looked at: a failure reaches the error handler.
        HPDF_UseJPEncodings(document_);
        HPDF_UseJPFonts(document_);
        HPDF_UseCNSEncodings(document_);
        HPDF_UseCNSFonts(document_);
        HPDF_UseKREncodings(document_);
        HPDF_UseKRFonts(document_);
        HPDF_UseUTFEncodings(document_);
        // The fonts and encoders registered here are built on their first
        // use (a CJK encoder's tables only for a report in that language)
        // and kept across the reports of the run.
        HPDF_SetCompressionMode(document_, HPDF_COMP_ALL);
    }
    StartDocumentContent();
    AddPage();
}

CPdfFile::~CPdfFile()
{
    if (document_ != nullptr) {
        HPDF_Free(document_);
    }
}

void HPDF_STDCALL CPdfFile::LatchError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData)
{
    // The first error stands: the calls that follow it in the same drawing
    // fail only because of it.
    auto* state = static_cast<PdfErrorState*>(userData);
    if (state != nullptr && state->errorCode == 0) {
        state->errorCode = static_cast<uint32_t>(errorNumber);
        state->errorDetail = static_cast<uint32_t>(detailNumber);
    }
}

void CPdfFile::StartDocumentContent()
{
    error_ = PdfErrorState{};
    currentPage_ = 0;
    pages_.clear();
    serial_ = ++pdfFileSerialCounter;
}

uint32_t CPdfFile::AddPage(const char* name)
{
    if (error_.errorCode != 0) {
        return error_.errorCode;
    }
    if (document_ == nullptr) {
        return HPDF_INVALID_DOCUMENT;
    }
    HPDF_Page page = HPDF_AddPage(document_);
    if (page == nullptr) {
        return error_.errorCode != 0 ? error_.errorCode : HPDF_INVALID_PAGE;
    }
    PdfPageEntry& entry = pages_.emplace_back();
    entry.page = page;
    if (name != nullptr) {
        entry.name.Set(name, GetPdfFontCodePage(GetPdfFontCodeInUse()));
    }
    SelectPage(kLastPage);
    return currentPage_;
}

void CPdfFile::SelectPage(int32_t which)
{
    if (pages_.empty()) {
        return;
    }
    const auto last = static_cast<uint16_t>(pages_.size() - 1);
    switch (which) {
    case kFirstPage:
        currentPage_ = 0;
        break;
    case kLastPage:
        currentPage_ = last;
        break;
    case kNextPage:
        currentPage_ = currentPage_ < last ? static_cast<uint16_t>(currentPage_ + 1) : last;
        break;
    default:
        break;
    }
}

HPDF_Page CPdfFile::GetCurrentPage() const
{
    return currentPage_ < pages_.size() ? pages_[currentPage_].page : nullptr;
}

const PdfPageEntry* CPdfFile::GetPageEntry(size_t index) const
{
    return index < pages_.size() ? &pages_[index] : nullptr;
}

uint32_t CPdfFile::SaveToFile(const char* path)
{
    if (error_.errorCode != 0) {
        return error_.errorCode;
    }
    if (document_ == nullptr) {
        return HPDF_INVALID_DOCUMENT;
    }
    lumidoc::util::ReplacingFile file;
    if (path == nullptr || !file.Open(path) || !file.CloseStream()) {
        return HPDF_FILE_OPEN_ERROR;
    }
    const auto result = static_cast<uint32_t>(HPDF_SaveToFile(document_, file.TemporaryPath().c_str()));
    if (result != 0) {
        return result; // the replacement is abandoned: an existing file stays as it was
    }
    return file.Commit() ? 0 : HPDF_FILE_IO_ERROR;
}

uint32_t CPdfFile::Reset()
{
    StartDocumentContent();
    if (document_ != nullptr) {
        // Drops the old content and clears the library's error; the fonts and
        // encodings registered at construction stay registered.
        HPDF_NewDoc(document_);
    }
    return AddPage();
}

void CPdfFile::RaiseError(uint32_t errorNumber, uint32_t detailNumber)
{
    if (document_ != nullptr) {
        HPDF_RaiseError(&document_->error, errorNumber, detailNumber);
    }
}

const char* CPdfFile::LoadedFontName(EmbeddedFont which)
{
    if (!fontLooked_[which]) {
        fontLooked_[which] = true;
        std::span<const char* const> paths = kPdfFileSansFonts;
        if (which == kEmbeddedSerif) {
            paths = kPdfFileSerifFonts;
        } else if (which == kEmbeddedCjk) {
            paths = kPdfFileUnicodeCjkFonts;
        } else if (which == kEmbeddedHangul) {
            paths = kPdfFileUnicodeHangulFonts;
        }
        for (const char* path : paths) {
            if (lumidoc::os::PathExists(path)) {
                fontNames_[which] = HPDF_LoadTTFontFromFile(document_, path, HPDF_TRUE);
                break;
            }
        }
    }
    return fontNames_[which];
}

HPDF_Font CPdfFile::GetCyrillicFont(bool serif)
{
    const int slot = serif ? 1 : 0;
    if (document_ == nullptr || error_.errorCode != 0) {
        return nullptr;
    }
    const char* name = LoadedFontName(serif ? kEmbeddedSerif : kEmbeddedSans);
    if (name == nullptr) {
        return nullptr;
    }
    HPDF_Font font = HPDF_GetFont(document_, name, "CP1251");
    if (font != nullptr && embeddedFontMarked_[slot] != serial_) {
        // The library embeds only the glyphs it measured and leaves out the
        // parts of composite glyphs (DejaVu builds Е, е, Ё and ё from Latin
        // letters): measuring every character of the code page once per
        // document embeds all of them.
        for (int code = 0x20; code <= 0xFF; ++code) {
            const HPDF_BYTE character = static_cast<HPDF_BYTE>(code);
            HPDF_Font_TextWidth(font, &character, 1);
        }
        embeddedFontMarked_[slot] = serial_;
    }
    return font;
}

HPDF_Font CPdfFile::GetUnicodeFont(UnicodeFont which)
{
    if (document_ == nullptr || error_.errorCode != 0) {
        return nullptr;
    }
    const EmbeddedFont kinds[] = {kEmbeddedSans, kEmbeddedCjk, kEmbeddedHangul};
    const char* name = LoadedFontName(kinds[which]);
    return name != nullptr ? HPDF_GetFont(document_, name, "UTF-8") : nullptr;
}
