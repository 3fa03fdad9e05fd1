#pragma once
// The built-in pictures of the two graph drawings: the six special marks of
// the trace graph, and the event map's kind pictures, judgement frames and
// fibre picture. Raw RGB, 8 bits per component, rows top down; made once per
// process on first use and kept.

#include "report/pdf/PdfPixelCanvas.h"

#include <cstdint>

namespace lumidoc::report {

constexpr int32_t kSpecialMarkSize = 16;
constexpr int32_t kSpecialMarkCount = 6;

constexpr int32_t kMapIconSize = 56;
constexpr int32_t kMapIconPixels = kMapIconSize * kMapIconSize; // 3,136
constexpr int32_t kMapIconBytes = kMapIconPixels * 3;           // 9,408
constexpr int32_t kMapKindCount = 8;
constexpr int32_t kMapJudgementCount = 3; // passed, failed, not judged
constexpr int32_t kFibrePictureWidth = 48;
constexpr int32_t kFibrePictureHeight = 29;
// Pixels of this colour in kind pictures and frames are transparent.
constexpr PdfPixel kMapKeyColor{71, 122, 255};

// Marks 0 to 5 ("n", "E", "f", "F", "N" and a plain one): black on near-white.
const uint8_t* BuiltInSpecialMark(int32_t mark);
// Kinds 0 to 7 on the key colour; kinds 3 and 4 share one picture.
const uint8_t* BuiltInMapKindPicture(int32_t kind);
// A frame in the judgement's colour around the key colour: 0 green
// (0, 204, 51), 1 red (255, 0, 0), 2 grey (102, 102, 102).
const uint8_t* BuiltInMapFrame(int32_t judgement);
const uint8_t* BuiltInFibrePicture();

} // namespace lumidoc::report
