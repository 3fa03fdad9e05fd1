#pragma once
// The report's PDF document over libharu: created with the fonts and
// encodings of every report language, a list of its pages with a current page
// that every drawing primitive draws on, the library's last error, and saving.
// Library errors are not checked call by call: the error handler latches the
// error, after which nothing more is drawn and saving returns it.

#include "report/pdf/PdfTextBuffer.h"

#include <hpdf.h>

#include <cstdint>
#include <vector>

struct PdfPageEntry {
    HPDF_Page page = nullptr;
    PdfTextBuffer name; // empty unless the page was added with a name
};

// The library's error number and detail number; 0 when none.
struct PdfErrorState {
    uint32_t errorCode = 0;
    uint32_t errorDetail = 0;
};

class CPdfFile {
public:
    // SelectPage arguments.
    static constexpr int32_t kFirstPage = 0;
    static constexpr int32_t kLastPage = 1;
    static constexpr int32_t kNextPage = 2;

    // Without a handler the file's own handler latches errors into GetLastError.
    explicit CPdfFile(HPDF_Error_Handler handler = nullptr, void* userData = nullptr);
    virtual ~CPdfFile();
    CPdfFile(const CPdfFile&) = delete;
    CPdfFile& operator=(const CPdfFile&) = delete;

    // 0 when the library made a document, -1 otherwise.
    int32_t IsValid() const { return document_ != nullptr ? 0 : -1; }
    HPDF_Doc GetDocHandle() const { return document_; }

    // Appends a page and makes it current; returns the new current page index
    // in the low 16 bits, the latched error when one is held (nothing added).
    uint32_t AddPage(const char* name = nullptr);
    void SelectPage(int32_t which);
    HPDF_Page GetCurrentPage() const;
    uint16_t GetCurrentPageIndex() const { return currentPage_; }
    size_t GetPageCount() const { return pages_.size(); }
    const PdfPageEntry* GetPageEntry(size_t index) const;

    // The library error that stopped the document (the first one since the
    // document was started), 0 when none.
    PdfErrorState GetLastError() const { return error_; }
    bool HasError() const { return error_.errorCode != 0; }

    // Writes the document to a file (instrument or host path), replacing an
    // existing one only once the whole document is written. 0 on success;
    // the latched error without writing when one is held.
    uint32_t SaveToFile(const char* path);

    // Empties the document for the next report: error cleared, one empty page.
    uint32_t Reset();
    // The library build has no allocation area to mark and rewind.
    void SaveAllocationMark() {}

    // Records an error the library met without reporting it (a JPEG file it
    // could not read returns no image and no error) as the library would.
    void RaiseError(uint32_t errorNumber, uint32_t detailNumber);

    // Changes whenever the document's content starts anew (construction and
    // Reset), unique in the process: image handles cached for one serial
    // belong to a document that no longer exists once it changes.
    uint64_t GetDocumentSerial() const { return serial_; }

    // An embedded TrueType font with the CP1251 encoder, for the Cyrillic
    // letters the base-14 fonts carry no widths for; null when no such font
    // file is installed or an error is latched.
    HPDF_Font GetCyrillicFont(bool serif);

    // Embedded TrueType fonts with the UTF-8 encoder: kUnicodeSans (Latin,
    // Greek, Cyrillic ...), kUnicodeCjk (Chinese characters and kana) and
    // kUnicodeHangul; null when no such font file is installed or an error
    // is latched.
    enum UnicodeFont : int { kUnicodeSans = 0, kUnicodeCjk = 1, kUnicodeHangul = 2 };
    HPDF_Font GetUnicodeFont(UnicodeFont which);

private:
    static void HPDF_STDCALL LatchError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData);
    void StartDocumentContent();

    HPDF_Doc document_ = nullptr;
    std::vector<PdfPageEntry> pages_;
    uint16_t currentPage_ = 0;
    PdfErrorState error_;
    uint64_t serial_ = 0;
    // The TrueType fonts loaded into the library once per file, by kind;
    // the library's name, null when no font file of the kind is installed.
    enum EmbeddedFont : int {
        kEmbeddedSans = 0,
        kEmbeddedSerif = 1,
        kEmbeddedCjk = 2,
        kEmbeddedHangul = 3,
        kEmbeddedFontKinds = 4
    };
    const char* LoadedFontName(EmbeddedFont which);
    const char* fontNames_[kEmbeddedFontKinds] = {};
    bool fontLooked_[kEmbeddedFontKinds] = {};
    // Sans-serif and serif CP1251 fonts: the document their glyphs were marked in.
    uint64_t embeddedFontMarked_[2] = {0, 0};
};
