#include "gfx/SurfacePng.h"

#include "gfx/DisplaySurfaces.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/util/ReplacingFile.h"

#include <png.h>

#include <array>
#include <csetjmp>

namespace {

// Writes the rows; false when libpng reported an error.
bool WriteSurfacePngRows(std::FILE* stream, const SurfaceView& view)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(view.width), static_cast<png_uint_32>(view.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> palette{};
    for (int32_t index = 0; index < 256; ++index) {
        png_color& entry = palette[static_cast<size_t>(index)];
        if (LcdGetPaletteEntry(index, &entry.red, &entry.green, &entry.blue) != 0) {
            GetDefaultPaletteEntry(index, &entry.red, &entry.green, &entry.blue);
        }
    }
    png_set_PLTE(png, info, palette.data(), 256);
    png_write_info(png, info);
    for (int32_t row = 0; row < view.height; ++row) {
        png_write_row(png, view.pixels + static_cast<size_t>(row) * static_cast<size_t>(view.stride));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

int32_t WriteSurfacePng(int32_t id, const std::string& path)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view) || view.bits) {
        return -1;
    }
    lumidoc::util::ReplacingFile file;
    if (!file.OpenHost(path) || !WriteSurfacePngRows(file.Stream(), view)) {
        return -1;
    }
    return file.Commit() ? 0 : -1;
}
