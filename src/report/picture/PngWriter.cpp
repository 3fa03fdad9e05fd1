/*
 * Writes a picture as a PNG through libpng, with a BufferedFile as the library's output.
 * WritePngFile checks the picture, opens the file and creates the library structures;
 * WritePngImage then sends header, palette and rows. The write and flush hooks report a file error
 * through png_error, which jumps back into WritePngImage, so file and library failures end alike
 * in -1 and the output is discarded.
 */
#include "report/picture/PngWriter.h"

#include "report/picture/BmpImage.h"
#include "report/picture/BufferedFile.h"

#include <csetjmp>

#include <png.h>

namespace {

// Must not return normally after a failure: png_error leaves by a jump to the setjmp in
// WritePngImage.
void FlushPngOutput(png_structp png)
{
    if (BufferedFileFlush(static_cast<BufferedFile*>(png_get_io_ptr(png))) != 0) {
        png_error(png, "flush failed");
    }
}

// Header, palette and rows; a library error (a failed write included) jumps
// back here, to a frame that holds nothing that needs destroying.
int WritePngImage(png_structp png, png_infop info, const BmpImageDesc& desc, BufferedFile* out,
                  PngRowWrittenFn progress)
{
    png_color colours[256] = {};
    // Set before the first library call here that can fail, since the hooks and the library both
    // jump to it.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return -1;
    }
    png_set_write_fn(png, out, PngWriteData, FlushPngOutput);
    if (progress != nullptr) {
        png_set_write_status_fn(png, progress);
    }
    png_set_compression_level(png, 9);
    const bool palette = desc.bitsPerPixel <= 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(desc.width), static_cast<png_uint_32>(desc.height),
                 palette ? static_cast<int>(desc.bitsPerPixel) : 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        const auto entries = static_cast<int>(BmpPaletteEntries(desc.bitsPerPixel));
        for (int i = 0; i < entries; ++i) {
            // The picture's palette holds blue, green, red, while png_color takes red, green,
            // blue: {10, 20, 30} becomes red 30, green 20, blue 10.
            colours[i] = png_color{desc.palette[i][2], desc.palette[i][1], desc.palette[i][0]};
        }
        png_set_PLTE(png, info, colours, entries);
    }
    png_write_info(png, info);
    if (!palette) {
        // Lets the library swap blue and red as it writes each row, so the caller's pixels stay
        // untouched.
        png_set_bgr(png);
    }
    for (int32_t row = 0; row < desc.height; ++row) {
        png_write_row(png, desc.pixels + static_cast<int64_t>(row) * desc.rowBytes);
    }
    png_write_end(png, info);
    return 0;
}

} // namespace

void PngWriteData(png_struct_def* png, uint8_t* data, size_t length)
{
    if (BufferedFileWrite(data, 1, length, static_cast<BufferedFile*>(png_get_io_ptr(png))) < 0) {
        png_error(png, "write failed");
    }
}

int WritePngFile(const BmpImageDesc* desc, const char* path, PngRowWrittenFn progress)
{
    // Palette pictures keep their depth as the PNG bit depth (both pack the
    // leftmost pixel into the high bits); 16 and 32-bit pictures are not written.
    if (desc == nullptr || desc->pixels == nullptr || desc->width <= 0 || desc->height <= 0 ||
        !(IsBmpDepth(desc->bitsPerPixel) && (desc->bitsPerPixel <= 8 || desc->bitsPerPixel == 24)) ||
        desc->rowBytes < BmpRowBytes(desc->width, desc->bitsPerPixel)) {
        return -1;
    }
    BufferedFile* out = BufferedFileOpen(path, "wb");
    if (out == nullptr) {
        return -1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const int result = info != nullptr ? WritePngImage(png, info, *desc, out, progress) : -1;
    // Runs on success and failure alike, and accepts a null png or info when creating either of
    // them failed.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (result != 0) {
        BufferedFileDiscard(out);
        return -1;
    }
    // The result of closing is the function's result, so an error that shows up at this last step
    // still reaches the caller.
    return BufferedFileClose(out);
}
