#pragma once
// The Exif block of the JPEG writer: the Exif library's data for a picture
// (Intel byte order, the entries a compressed picture needs, the maker's
// texts, size, colour space and resolution), built in a block pool of the
// writer's own that every build starts afresh.

#include <cstddef>
#include <cstdint>

struct ExifInfo {
    const char* make;
    const char* model;
    const char* software;
    const char* description;
    const char* dateTime;
    int32_t width;
    int32_t height;
};

// The largest Exif segment (start of image, APP1 marker, length and data).
constexpr uint32_t kExifSegmentCapacity = 500;

// Writes FF D8 FF E1, the big-endian length of the data + 2 and the data into
// a buffer of kExifSegmentCapacity bytes; *length = 6 + the data length. -1
// when the data cannot be built or does not fit. Safe from several threads.
int BuildExifSegment(const ExifInfo* info, uint8_t* buffer, uint32_t* length);
// The Exif data ("Exif", two zero bytes, the TIFF structure) in the block
// pool, valid until the next build on any thread; writers that run on several
// threads take the copy of BuildExifSegment instead.
int BuildExifData(const ExifInfo* info, uint8_t** data, uint32_t* length);
