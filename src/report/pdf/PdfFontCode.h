#pragma once
// The process-wide PDF font code: the composer sets it from the language once
// per layout build, and every new text primitive takes its font from it.
//   0 and any other: Helvetica, StandardEncoding   4: Helvetica, CP1254
//   1: Helvetica, CP1252                             5: MS-Gothic, 90ms-RKSJ-H
//   2: Helvetica, CP1250                             6: SimSun, GB-EUC-H
//   3: Times-Roman, CP1251                           7: DotumChe, KSC-EUC-H

#include <cstdint>

void SetPdfFontCode(int32_t code);
int32_t GetPdfFontCodeInUse();

// The code page whose bytes a font code's encoding takes (932, 936 and 949
// for the CJK codes, the Windows code page of the single-byte ones).
int32_t GetPdfFontCodePage(int32_t code);
