#pragma once
// The process-wide PDF font code: the composer sets it from the language once
// per layout build, and every new text primitive takes its font from it.
//   0 and any other: Helvetica, StandardEncoding   4: Helvetica, CP1254
//   1: Helvetica, CP1252                             5: CP932 texts
//   2: Helvetica, CP1250                             6: CP936 texts
//   3: Times-Roman, CP1251                           7: CP949 texts
//   5 to 7 are drawn in the embedded TrueType fonts of kPdfFontCodeUnicode
//   (the built-in MS-Gothic, SimSun and DotumChe when those are missing).
//   8 (kPdfFontCodeUnicode): UTF-8 texts in embedded TrueType fonts, for the
//     letters no font of the language has (a trace's file name as the file
//     system holds it); never chosen by a language.

#include <cstdint>

inline constexpr int32_t kPdfFontCodeUnicode = 8;

void SetPdfFontCode(int32_t code);
int32_t GetPdfFontCodeInUse();

// The code page whose bytes a font code's encoding takes (932, 936 and 949
// for the CJK codes, the Windows code page of the single-byte ones, UTF-8
// for kPdfFontCodeUnicode).
int32_t GetPdfFontCodePage(int32_t code);
