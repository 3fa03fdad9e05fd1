/*
 * Walks an archive front to back, reading a record and then skipping its data so that the next
 * read starts at a signature, and gathers the names as lines. A failed read or skip just ends the
 * walk and keeps the names found so far.
 */
#include "platform/util/ZipListing.h"

#include "platform/util/ZipRecord.h"
#include "platform/util/ZipStream.h"

#include <cstring>

namespace lumidoc::util {

int32_t ZipListEntryNames(const char* archivePath, char* buffer, size_t capacity)
{
    if (buffer == nullptr || capacity == 0) {
        return -1;
    }
    std::unique_ptr<ZipStream> stream = StreamNew(kZipStreamBufferSize);
    UtilPtr<uint8_t> scratch(static_cast<uint8_t*>(UtilAlloc(kZipStreamBufferSize)));
    if (!stream || !scratch || StreamOpen(*stream, archivePath, "rb") != 0) {
        return -1;
    }
    size_t used = 0;
    ZipRecord record;
    while (ZipReadRecord(*stream, record) == kZipOk) {
        if (record.signature != kZipEndSignature) {
            // Only whole names: a cut name could match a pattern the name does not.
            if (used + record.name.size() + 1 >= capacity) {
                break;
            }
            std::memcpy(buffer + used, record.name.data(), record.name.size());
            used += record.name.size();
            buffer[used++] = '\n';
        }
        if (ZipSkipData(*stream, record, scratch.get(), kZipStreamBufferSize) != kZipOk) {
            break;
        }
    }
    // The size check in the loop keeps a byte free for this NUL: with capacity 8, a 6-letter name
    // and its LF fill 7 bytes and the NUL takes the last.
    buffer[used] = '\0';
    return static_cast<int32_t>(used + 1);
}

} // namespace lumidoc::util
