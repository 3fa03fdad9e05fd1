#include "report/picture/JpegFile.h"

#include "platform/util/FileUtil.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr uint8_t kJpegMarkerStart = 0xFF;
constexpr uint8_t kJpegStartOfImage = 0xD8;

// The frame headers the PDF library reads: baseline, extended and
// progressive Huffman frames and the extended arithmetic frame.
bool IsPlaceableJpegFrame(uint8_t marker)
{
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9;
}

// Any other frame header, the scan or the end of the picture: no frame the
// library takes comes before them.
bool EndsJpegHeaderSearch(uint8_t marker)
{
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    return frame || marker == 0xD9 || marker == 0xDA;
}

uint16_t JpegBigEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

} // namespace

std::string DescribeUnreadableJpegFile(const char* path)
{
    lumidoc::util::FilePtr file = lumidoc::util::OpenRegularFile(path);
    if (!file) {
        return "it cannot be opened as a file";
    }
    uint8_t start[2] = {};
    if (std::fread(start, 1, sizeof start, file.get()) != sizeof start || start[0] != kJpegMarkerStart ||
        start[1] != kJpegStartOfImage) {
        return "it is not a JPEG picture";
    }
    // Each segment is a marker and a length that counts itself; every step
    // moves at least four bytes on, so the walk ends at the file's end.
    for (;;) {
        uint8_t segment[4] = {};
        if (std::fread(segment, 1, sizeof segment, file.get()) != sizeof segment) {
            return "it is truncated before its picture header";
        }
        const uint8_t marker = segment[1];
        const uint16_t length = JpegBigEndian16(segment + 2);
        if (segment[0] != kJpegMarkerStart || length < 2) {
            return "it is damaged before its picture header";
        }
        if (IsPlaceableJpegFrame(marker)) {
            uint8_t frame[6] = {}; // precision, height, width, components
            if (std::fread(frame, 1, sizeof frame, file.get()) != sizeof frame) {
                return "it is truncated in its picture header";
            }
            const uint8_t components = frame[5];
            if (components != 1 && components != 3 && components != 4) {
                return "its colour format is not supported (only grey, RGB or CMYK)";
            }
            return {};
        }
        if (EndsJpegHeaderSearch(marker)) {
            return "its JPEG kind is not supported (only baseline, extended or progressive JPEG)";
        }
        if (std::fseek(file.get(), length - 2, SEEK_CUR) != 0) {
            return "it is truncated before its picture header";
        }
    }
}
