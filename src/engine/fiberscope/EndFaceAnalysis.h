#pragma once
// The fibre end-face analysis: it finds the cladding circle in a picture of a
// connector end face, marks dark defects and bright scratches in the zones of
// the end face, measures and counts them by zone and size class, and judges
// the counts against the limits of the criteria rows.
//
// The steps run in this order on one context, each answering 0 or a negative
// code (EndFaceAnalysisContext.h) and setting its stage bit on success:
// LoadEndFacePicture, SetEndFaceFiberMode, DetectEndFaceEdges,
// FindCladdingCircle, (the 29 parameters copied into the context),
// DetectDefectsAndScratches, MeasureAndJudgeEndFace, CopyEndFaceResult, and
// ReleaseEndFaceContext whether the run succeeded or not.

#include "engine/fiberscope/EndFaceAnalysisContext.h"
#include "engine/fiberscope/EndFaceResult.h"

#include <cstdint>
#include <span>

// Checks the size, obtains the buffers and makes the grey picture: each grey
// level is the rounded mean of the three bytes starting at the pixel's byte
// offset (for 8-bit pictures the pixel and the two after it). Bytes past the
// end of the picture read as 0.
int32_t LoadEndFacePicture(std::span<const uint8_t> picture, int32_t width, int32_t height, int32_t bitsPerPixel,
                           EndFaceAnalysisContext* context);
// 0 single-mode, 1 multimode, 2 the single-mode rules; others -3.
int32_t SetEndFaceFiberMode(EndFaceAnalysisContext* context, int32_t mode);
// The edge map: Sobel strengths above their mean + 70.
int32_t DetectEndFaceEdges(EndFaceAnalysisContext* context);
// Centre row and column by midpoint votes, the radius R by sampled circles.
int32_t FindCladdingCircle(EndFaceAnalysisContext* context);
// The defect-pixel map and the scratch table.
int32_t DetectDefectsAndScratches(EndFaceAnalysisContext* context);
// Defect regions, their classes, the scratch classes, fail word and pass flag.
int32_t MeasureAndJudgeEndFace(EndFaceAnalysisContext* context);
// -6 without a context or a result record.
int32_t CopyEndFaceResult(const EndFaceAnalysisContext* context, EndFaceResult* result);
int32_t ReleaseEndFaceContext(EndFaceAnalysisContext* context);
