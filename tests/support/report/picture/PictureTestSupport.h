#pragma once
// Helpers of the picture codec tests: pictures made from a pixel rule, BMP
// files of a size and depth, a context that destroys itself, byte access to
// written files, and decoding of JPEG and PNG output through the libraries
// themselves.

#include "support/platform/util/UtilTestSupport.h"
#include "report/picture/BmpImage.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace picturetest {

using lumidoc::util::test::HaveTool;
using lumidoc::util::test::Quoted;
using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

struct ImageDeleter {
    void operator()(BmpImage* image) const { DestroyBmpImage(image); }
};
using ImagePtr = std::unique_ptr<BmpImage, ImageDeleter>;

// A BMP file: width x height at 8 (grey palette) or 24 bits, rows padded.
inline void WriteTestBmp(const std::string& hostPath, int32_t width, int32_t height, int32_t bits)
{
    const int32_t rowBytes = ((width * bits + 31) / 32) * 4;
    const int32_t paletteBytes = bits == 8 ? 256 * 4 : 0;
    const int32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> file(static_cast<size_t>(offset + rowBytes * height), 0);
    auto put = [&file](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, static_cast<uint32_t>(file.size()), 4);
    put(10, static_cast<uint32_t>(offset), 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, static_cast<uint32_t>(bits), 2);
    put(34, static_cast<uint32_t>(rowBytes * height), 4);
    if (bits == 8) {
        put(46, 256, 4);
        for (uint32_t i = 0; i < 256; ++i) {
            put(54 + i * 4, i | (i << 8) | (i << 16), 4);
        }
    }
    std::ofstream(hostPath, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
}

inline ImagePtr NewImage(BmpAllocateFn allocate = nullptr, BmpReleaseFn release = nullptr)
{
    return ImagePtr(CreateBmpImage(nullptr, allocate, release));
}

// A picture in memory with its description (rows as given).
struct Picture {
    std::vector<uint8_t> bytes;
    BmpImageDesc desc{};
};

// Blue, green and red of pixel (x, y) of the test gradient.
struct Colour {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    bool operator==(const Colour&) const = default;
};

inline Colour GradientColour(int32_t x, int32_t y)
{
    return {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), static_cast<uint8_t>((x + y) * 3 + 40)};
}

// The palette of 8-bit gradients: entry i is (i, 255 - i, i / 2).
inline void FillTestPalette(BmpPalette& palette)
{
    for (int i = 0; i < 256; ++i) {
        palette[i][0] = static_cast<uint8_t>(i);
        palette[i][1] = static_cast<uint8_t>(255 - i);
        palette[i][2] = static_cast<uint8_t>(i / 2);
        palette[i][3] = 0;
    }
}

inline uint8_t GradientIndex(int32_t x, int32_t y)
{
    return static_cast<uint8_t>(x * 5 + y * 3);
}

inline uint16_t GradientWord(int32_t x, int32_t y)
{
    const Colour c = GradientColour(x, y);
    return static_cast<uint16_t>(((c.red >> 3) << 10) | ((c.green >> 3) << 5) | (c.blue >> 3));
}

// A width x height picture of the depth: indices for 8 bits (with the test
// palette), 5-5-5 words for 16, colours for 24 and 32; row y of the buffer
// holds the gradient's row y.
inline Picture MakeGradient(int32_t width, int32_t height, uint32_t bits)
{
    Picture picture;
    const auto rowBytes = static_cast<int32_t>(BmpRowBytes(width, bits));
    picture.bytes.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.bytes.data() + static_cast<size_t>(y) * rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 8) {
                row[x] = GradientIndex(x, y);
            } else if (bits == 16) {
                const uint16_t word = GradientWord(x, y);
                row[x * 2] = static_cast<uint8_t>(word);
                row[x * 2 + 1] = static_cast<uint8_t>(word >> 8);
            } else {
                const Colour c = GradientColour(x, y);
                uint8_t* pixel = row + x * (bits / 8);
                pixel[0] = c.blue;
                pixel[1] = c.green;
                pixel[2] = c.red;
            }
        }
    }
    picture.desc.pixels = picture.bytes.data();
    picture.desc.width = width;
    picture.desc.rowBytes = rowBytes;
    picture.desc.height = height;
    picture.desc.bitsPerPixel = bits;
    picture.desc.paletteColours = bits <= 8 ? 1u << bits : 0;
    FillTestPalette(picture.desc.palette);
    picture.desc.imageBytes = static_cast<int32_t>(picture.bytes.size());
    return picture;
}

// A picture of one colour: 8-bit index 7 of a palette whose entry 7 is it, or 24-bit.
inline Picture MakeSolid(int32_t width, int32_t height, uint32_t bits, Colour colour)
{
    Picture picture = MakeGradient(width, height, bits);
    picture.desc.palette[7][0] = colour.blue;
    picture.desc.palette[7][1] = colour.green;
    picture.desc.palette[7][2] = colour.red;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.bytes.data() + static_cast<size_t>(y) * picture.desc.rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 8) {
                row[x] = 7;
            } else {
                row[x * 3] = colour.blue;
                row[x * 3 + 1] = colour.green;
                row[x * 3 + 2] = colour.red;
            }
        }
    }
    return picture;
}

inline std::vector<uint8_t> FileBytes(const std::string& hostPath)
{
    const std::string text = ReadHostFile(hostPath);
    return {text.begin(), text.end()};
}

inline uint32_t LittleU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) | (uint32_t{bytes[at + 3]} << 24);
}

inline uint32_t BigU16(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 8) | bytes[at + 1];
}

inline uint32_t BigU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (BigU16(bytes, at) << 16) | BigU16(bytes, at + 2);
}

// The names in a folder (scratch files left behind show up here).
inline std::vector<std::string> FolderNames(const std::string& hostFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A decoded picture: RGB bytes, three per pixel, top row first.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

struct DecodeErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

// Decodes a JPEG stream; width 0 when it is not one.
inline Decoded DecodeJpeg(const uint8_t* bytes, size_t length)
{
    Decoded decoded;
    jpeg_decompress_struct reader;
    DecodeErrors errors;
    reader.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<DecodeErrors*>(common->err)->exit, 1);
    };
    if (setjmp(errors.exit) != 0) {
        jpeg_destroy_decompress(&reader);
        return {};
    }
    jpeg_create_decompress(&reader);
    jpeg_mem_src(&reader, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&reader, TRUE);
    reader.out_color_space = JCS_RGB;
    jpeg_start_decompress(&reader);
    decoded.rgb.resize(static_cast<size_t>(reader.output_width) * reader.output_height * 3);
    while (reader.output_scanline < reader.output_height) {
        JSAMPROW line = decoded.rgb.data() + static_cast<size_t>(reader.output_scanline) * reader.output_width * 3;
        jpeg_read_scanlines(&reader, &line, 1);
    }
    decoded.width = static_cast<int>(reader.output_width);
    decoded.height = static_cast<int>(reader.output_height);
    jpeg_finish_decompress(&reader);
    jpeg_destroy_decompress(&reader);
    return decoded;
}

// Decodes a PNG file to RGB through the library's simplified reader.
inline Decoded DecodePng(const std::string& hostPath)
{
    Decoded decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, hostPath.c_str()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

// Runs a command and gives its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        output.append(chunk, got);
    }
    pclose(pipe);
    return output;
}

} // namespace picturetest
