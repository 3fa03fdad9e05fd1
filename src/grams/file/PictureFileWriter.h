#pragma once
// Writing an 8-bit picture (pixels and palette) as a BMP, PNG or JPEG file
// with an Exif block, for the screen pictures and the end-face pictures.

#include <cstdint>

struct BmpImageDesc;

// The texts of the JPEG's Exif block besides the maker's company name and
// the date and time of the moment.
struct PictureExifTexts {
    const char* model;
    const char* software;
    const char* description;
};

// Picture kinds.
inline constexpr int32_t kPictureKindBmp = 6;
inline constexpr int32_t kPictureKindPng = 7;
inline constexpr int32_t kPictureKindJpeg = 8;

// The picture of width x height 8-bit pixels (rows without padding) with a
// 256-entry palette still to fill.
BmpImageDesc EightBitPicture(uint8_t* pixels, int32_t width, int32_t height);

// Loads the picture into a BMP image context and writes it at path in the
// kind (JPEG with quality 30): 0, the write error (620, 629, else 704), 1
// when the picture cannot be loaded, -1 without an image context; another
// kind writes nothing and answers 0. The writers put the file in place only
// when it is whole, so a failure leaves a file of the name as it was.
int32_t WritePictureFile(int32_t kind, const BmpImageDesc& picture, const char* path, const PictureExifTexts& texts);
