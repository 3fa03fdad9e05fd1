/*
 * Builds a picture's Exif data with libexif and hands it out as a raw block or as the opening
 * bytes of a JPEG file. The library is given allocation callbacks that cut blocks from one static
 * pool, which BuildExifDataInPool empties at the start of each build. Entries are set one by one,
 * the library then serialises them into the same pool, and the result stays there after the
 * library's objects are released. Both public functions take the pool's lock before they build,
 * because the callbacks use the pool without locking.
 */
#include "report/picture/ExifBuilder.h"

#include <libexif/exif-data.h>

#include <cstring>
#include <mutex>

namespace {

// The block pool: blocks are handed out one after another and never given
// back one by one; a build starts by emptying the whole pool. Each block
// carries its length in front for the library's reallocations.
constexpr size_t kExifPoolBytes = 64 * 1024;
// Also the size of the header in front of each block, so that the bytes after it stay aligned for
// any object.
constexpr size_t kExifPoolUnit = alignof(std::max_align_t);

// The used count includes headers and rounding. It stays a multiple of kExifPoolUnit and never
// exceeds the area, so the subtraction in ExifPoolAlloc cannot wrap.
struct ExifPoolState {
    std::mutex lock; // held for a whole build
    alignas(std::max_align_t) std::byte area[kExifPoolBytes];
    size_t used = 0;
};

ExifPoolState exifPoolState;

void* ExifPoolAlloc(ExifLong size)
{
    // Rounds the size up to whole units and adds one for the header. With a 16-byte unit, 20 bytes
    // take 32 + 16 = 48. Widening to size_t first keeps a size near the 32-bit limit from wrapping
    // to a small one.
    const size_t need = (size_t{size} + kExifPoolUnit - 1) / kExifPoolUnit * kExifPoolUnit + kExifPoolUnit;
    if (size == 0 || need > kExifPoolBytes - exifPoolState.used) {
        return nullptr;
    }
    std::byte* block = exifPoolState.area + exifPoolState.used;
    exifPoolState.used += need;
    const size_t length = size;
    std::memcpy(block, &length, sizeof length);
    std::memset(block + kExifPoolUnit, 0, size); // the library expects zeroed memory
    return block + kExifPoolUnit;
}

// Always moves to a new block and copies the smaller of the old and new lengths; the remainder of
// a grown block is already zero. When the pool is exhausted it returns null and the old block
// keeps its content.
void* ExifPoolRealloc(void* pointer, ExifLong size)
{
    void* moved = ExifPoolAlloc(size);
    if (pointer != nullptr && moved != nullptr) {
        size_t length = 0;
        std::memcpy(&length, static_cast<std::byte*>(pointer) - kExifPoolUnit, sizeof length);
        std::memcpy(moved, pointer, length < size ? length : size);
    }
    return moved;
}

// Does nothing, which is also what keeps the saved data readable after BuildExifDataInPool has
// released the library's objects.
void ExifPoolFree(void* /*pointer*/)
{
}

// Gives the IFD a new entry for the tag with a value of the format
// (components values in size bytes, zeroed for the caller to fill) in place
// of any entry it had; entries the library made by itself may hold memory of
// another allocator, so they are replaced rather than changed.
unsigned char* SetExifEntryValue(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, ExifFormat format,
                                 unsigned long components, unsigned int size)
{
    ExifContent* content = data->ifd[ifd];
    // The library keeps one entry per tag in an IFD and refuses a second, so the old one has to go
    // first.
    if (ExifEntry* old = exif_content_get_entry(content, tag)) {
        exif_content_remove_entry(content, old);
    }
    ExifEntry* entry = exif_entry_new_mem(mem);
    if (entry == nullptr) {
        return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(exif_mem_alloc(mem, size));
    if (bytes != nullptr) {
        // The fields are filled in before the entry is added, because adding it looks at the tag.
        entry->tag = tag;
        entry->data = bytes;
        entry->size = size;
        entry->format = format;
        entry->components = components;
        exif_content_add_entry(content, entry);
    }
    // Drops this function's own reference. An entry that was added lives on through the IFD's
    // reference; one whose value could not be allocated is freed here. The returned bytes belong
    // to the entry.
    exif_entry_unref(entry);
    return bytes;
}

bool SetExifText(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, const char* text)
{
    const char* value = text != nullptr ? text : "";
    const size_t size = std::strlen(value) + 1; // the text with its zero
    // The limit counts the closing zero, so the longest accepted text has 65534 characters.
    if (size > UINT16_MAX) {
        return false;
    }
    unsigned char* bytes = SetExifEntryValue(data, mem, ifd, tag, EXIF_FORMAT_ASCII, size, static_cast<unsigned>(size));
    if (bytes != nullptr) {
        std::memcpy(bytes, value, size);
    }
    return bytes != nullptr;
}

// A single number: write(bytes, byteOrder) stores it.
template <typename Write>
bool SetExifNumber(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, ExifFormat format, Write write)
{
    // The format gives the size of the one component: 2 bytes for a short, 4 for a long and 8 for
    // a rational, which is a pair of longs.
    unsigned char* bytes = SetExifEntryValue(data, mem, ifd, tag, format, 1, exif_format_get_size(format));
    if (bytes != nullptr) {
        // The value is laid out in the byte order the data has at this moment.
        write(bytes, exif_data_get_byte_order(data));
    }
    return bytes != nullptr;
}

bool SetExifShort(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, ExifShort value)
{
    return SetExifNumber(data, mem, ifd, tag, EXIF_FORMAT_SHORT,
                         [value](unsigned char* b, ExifByteOrder order) { exif_set_short(b, order, value); });
}

bool SetExifLong(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, ExifLong value)
{
    return SetExifNumber(data, mem, ifd, tag, EXIF_FORMAT_LONG,
                         [value](unsigned char* b, ExifByteOrder order) { exif_set_long(b, order, value); });
}

bool SetExifRational(ExifData* data, ExifMem* mem, ExifIfd ifd, ExifTag tag, ExifRational value)
{
    return SetExifNumber(data, mem, ifd, tag, EXIF_FORMAT_RATIONAL,
                         [value](unsigned char* b, ExifByteOrder order) { exif_set_rational(b, order, value); });
}

// Stops at the first entry that fails, and the caller then saves nothing, so a partly filled set
// is never handed out. Resolution unit 2 means inches, which makes 96/1 a density of 96 pixels per
// inch; colour space 1 is sRGB.
bool SetExifEntries(ExifData* data, ExifMem* mem, const ExifInfo& info)
{
    return SetExifText(data, mem, EXIF_IFD_0, EXIF_TAG_MAKE, info.make) &&
           SetExifText(data, mem, EXIF_IFD_0, EXIF_TAG_MODEL, info.model) &&
           SetExifText(data, mem, EXIF_IFD_0, EXIF_TAG_SOFTWARE, info.software) &&
           SetExifText(data, mem, EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION, info.description) &&
           SetExifShort(data, mem, EXIF_IFD_0, EXIF_TAG_RESOLUTION_UNIT, 2) &&
           SetExifText(data, mem, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, info.dateTime) &&
           SetExifLong(data, mem, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, static_cast<ExifLong>(info.width)) &&
           SetExifLong(data, mem, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, static_cast<ExifLong>(info.height)) &&
           SetExifShort(data, mem, EXIF_IFD_EXIF, EXIF_TAG_COLOR_SPACE, 1) &&
           SetExifRational(data, mem, EXIF_IFD_0, EXIF_TAG_X_RESOLUTION, {96, 1}) &&
           SetExifRational(data, mem, EXIF_IFD_0, EXIF_TAG_Y_RESOLUTION, {96, 1});
}

// One build; the caller holds the pool's lock.
int BuildExifDataInPool(const ExifInfo& info, uint8_t** bytes, uint32_t* length)
{
    // Invalidates every block of the previous build, including data that BuildExifData returned.
    exifPoolState.used = 0;
    ExifMem* mem = exif_mem_new(ExifPoolAlloc, ExifPoolRealloc, ExifPoolFree);
    ExifData* data = mem != nullptr ? exif_data_new_mem(mem) : nullptr;
    int result = -1;
    if (data != nullptr) {
        exif_data_set_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        exif_data_set_data_type(data, EXIF_DATA_TYPE_COMPRESSED);
        exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
        // Adds the entries that the data type makes mandatory, so the type has to be set before.
        // SetExifEntries runs afterwards to replace such defaults with the real values.
        exif_data_fix(data);
        unsigned char* saved = nullptr;
        unsigned int savedLength = 0;
        if (SetExifEntries(data, mem, info)) {
            exif_data_save_data(data, &saved, &savedLength);
        }
        // The pointer is still null when an entry failed or the library could not save, and the
        // outputs then stay untouched.
        if (saved != nullptr && savedLength > 0) {
            *bytes = saved;
            *length = savedLength;
            result = 0;
        }
        exif_data_unref(data);
    }
    // The data holds its own reference to the allocator, so this one is released separately, also
    // when the data could not be created.
    if (mem != nullptr) {
        exif_mem_unref(mem);
    }
    return result;
}

} // namespace

int BuildExifData(const ExifInfo* info, uint8_t** data, uint32_t* length)
{
    if (info == nullptr || data == nullptr || length == nullptr) {
        return -1;
    }
    std::lock_guard guard(exifPoolState.lock);
    return BuildExifDataInPool(*info, data, length);
}

int BuildExifSegment(const ExifInfo* info, uint8_t* buffer, uint32_t* length)
{
    if (info == nullptr || buffer == nullptr || length == nullptr) {
        return -1;
    }
    // Held until the copy is finished, since another build would overwrite the source bytes in the
    // pool.
    std::lock_guard guard(exifPoolState.lock);
    uint8_t* data = nullptr;
    uint32_t dataLength = 0;
    // Six bytes of the capacity go to the head, leaving 494 for the data. The buffer is not
    // written before this check has passed.
    if (BuildExifDataInPool(*info, &data, &dataLength) != 0 || dataLength > kExifSegmentCapacity - 6) {
        return -1;
    }
    // The length field counts its own two bytes but not the marker. Data of 300 bytes gives 302 =
    // 0x012E, stored as 01 2E, and a total of 306 bytes in the buffer.
    const uint32_t segmentLength = dataLength + 2;
    const uint8_t head[6] = {0xFF, 0xD8, 0xFF, 0xE1, static_cast<uint8_t>(segmentLength >> 8),
                             static_cast<uint8_t>(segmentLength)};
    std::memcpy(buffer, head, sizeof head);
    std::memcpy(buffer + sizeof head, data, dataLength);
    *length = sizeof head + dataLength;
    return 0;
}
