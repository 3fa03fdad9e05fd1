#pragma once
// JPEG files of a picture (any depth the codec holds; rows top row first):
// plain, or with an Exif block and a 160 x 120 thumbnail in front. A file is
// replaced only when it was written completely; a failure (a JPEG library
// error included) keeps a file already at the path and returns -1.

#include <cstddef>
#include <cstdint>

struct BmpImageDesc;
struct ExifInfo;

int WriteJpegFile(const BmpImageDesc* desc, const char* path, int quality);
// The picture shrunk by whole steps to at most 160 x 120 and compressed at
// quality 100 through the scratch file at temporaryPath (removed again). On
// success *buffer holds the JPEG stream (free it with std::free) and *size
// its length.
int MakeJpegThumbnail(uint8_t** buffer, size_t* size, const BmpImageDesc* desc, const char* temporaryPath);
// The Exif segment (APP1) with the picture's size, then a JFXX APP0 segment
// holding the thumbnail, then the picture's own stream.
int WriteJpegFileWithExif(const BmpImageDesc* desc, const char* path, int quality, const ExifInfo* info);
