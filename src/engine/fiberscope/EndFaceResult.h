#pragma once
// The result of one fibre end-face analysis, as the fibre-scope manager keeps
// it for its readers (screens, menu texts, the analysis report, the remote
// queries). The readers address the counts as 32-bit words 7 to 18 of the
// 80-byte record, so the layout is fixed.

#include <cstddef>
#include <cstdint>

struct EndFaceResult {
    uint8_t pass = 0;        // 1 pass, 0 fail
    uint8_t stageFlags = 0;  // the analysis steps that ran (all five bits after a run)
    uint8_t reserved[2] = {};
    uint32_t failWord = 0;   // one bit per failed criteria row
    int32_t multimode = 0;   // the fibre mode
    int32_t centreRow = 0;   // cladding centre and radius in pixels
    int32_t centreColumn = 0;
    int32_t radius = 0;
    int32_t regions = 0;     // defect regions in the whole picture
    int32_t scratches = 0;   // scratch table entries
    int32_t coreDefect1 = 0;
    int32_t coreDefect2 = 0;
    int32_t claddingDefect1 = 0;
    int32_t claddingDefect2 = 0;
    int32_t claddingDefect3 = 0;
    int32_t contactSmallDefects = 0; // above 1 and below 10 um, not judged
    int32_t contactDefects = 0;
    int32_t coreScratch1 = 0;
    int32_t coreScratch2 = 0;
    int32_t claddingScratch1 = 0;
    int32_t claddingScratch2 = 0;
    int32_t pictureSize = 0; // 54 + the analysed picture's bytes, as a BMP file would hold it
};

static_assert(sizeof(EndFaceResult) == 80);
static_assert(offsetof(EndFaceResult, failWord) == 4);
static_assert(offsetof(EndFaceResult, multimode) == 8);
static_assert(offsetof(EndFaceResult, scratches) == 7 * 4);
static_assert(offsetof(EndFaceResult, coreDefect1) == 8 * 4);
static_assert(offsetof(EndFaceResult, claddingDefect1) == 10 * 4);
static_assert(offsetof(EndFaceResult, contactDefects) == 14 * 4);
static_assert(offsetof(EndFaceResult, coreScratch1) == 15 * 4);
static_assert(offsetof(EndFaceResult, claddingScratch2) == 18 * 4);
static_assert(offsetof(EndFaceResult, pictureSize) == 19 * 4);
