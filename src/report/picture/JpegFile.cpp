#include "report/picture/JpegFile.h"

#include "platform/util/FileUtil.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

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

struct JpegFileCheck {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    bool ended = false;   // the data ended before the picture did
    bool damaged = false; // data the decoder had to skip or guess
};

[[noreturn]] void JpegFileCheckExit(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<JpegFileCheck*>(common->err)->exit, 1);
}

// The decoder draws what is missing or broken as grey and only warns: a
// warning here is a picture the report would show blank or garbled. Bytes
// between segments are a writer's slip that hides nothing of the picture.
void JpegFileCheckMessage(j_common_ptr common, int level)
{
    auto* check = reinterpret_cast<JpegFileCheck*>(common->err);
    const int code = common->err->msg_code;
    if (level < 0 && code == JWRN_JPEG_EOF) {
        check->ended = true;
    } else if (level < 0 && code != JWRN_EXTRANEOUS_DATA) {
        check->damaged = true;
    }
}

// Decodes the whole picture from the file's start: why it would not show
// whole, or "".
std::string DescribeJpegPictureData(std::FILE* file)
{
    std::rewind(file);
    jpeg_decompress_struct info{};
    JpegFileCheck check{};
    info.err = jpeg_std_error(&check.manager);
    check.manager.error_exit = JpegFileCheckExit;
    check.manager.emit_message = JpegFileCheckMessage;
    std::vector<JSAMPLE> row; // made before the jump point: nothing to unwind
    if (setjmp(check.exit) != 0) {
        jpeg_destroy_decompress(&info);
        return check.ended ? "it is truncated: its picture data ends early" : "its picture data is damaged";
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row.resize(static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components));
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height && !check.ended) {
        jpeg_read_scanlines(&info, rows, 1);
    }
    if (!check.ended) {
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    if (check.ended) {
        return "it is truncated: its picture data ends early";
    }
    return check.damaged ? "its picture data is damaged" : "";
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
            return DescribeJpegPictureData(file.get());
        }
        if (EndsJpegHeaderSearch(marker)) {
            return "its JPEG kind is not supported (only baseline, extended or progressive JPEG)";
        }
        if (std::fseek(file.get(), length - 2, SEEK_CUR) != 0) {
            return "it is truncated before its picture header";
        }
    }
}
