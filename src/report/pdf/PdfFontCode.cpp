/*
 * Keeps one font code for the whole process in an atomic and maps a code to the code page of its
 * text bytes.
 */
#include "report/pdf/PdfFontCode.h"

#include "platform/values/DoubleByteText.h"

#include <atomic>

namespace {

std::atomic<int32_t> pdfFontCodeInUse{0};

} // namespace

void SetPdfFontCode(int32_t code)
{
    pdfFontCodeInUse.store(code);
}

int32_t GetPdfFontCodeInUse()
{
    return pdfFontCodeInUse.load();
}

int32_t GetPdfFontCodePage(int32_t code)
{
    switch (code) {
    case 2:
        return 1250;
    case 3:
        return 1251;
    case 4:
        return 1254;
    case 5:
        return 932;
    case 6:
        return 936;
    case 7:
        return 949;
    case kPdfFontCodeUnicode:
        return lumidoc::values::kUtf8CodePage;
    // Codes 0, 1 and any unknown one share the Western page.
    default:
        return 1252;
    }
}
