#include "widgets/filedialog/FileTitleCache.h"

#include "fileio/io/FileInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/accessor/FileAccessorRecords.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/util/PathUtil.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// The head reader of the title lines: its own SOR reader and buffer, so the
// menu task and the file task never borrow the shared work buffer for it.
// The buffer has the work buffer's size: the reader refuses files not
// smaller than its buffer, and title lines must show for the same files.
struct FileTitleHeadReader {
    std::mutex lock;
    CFileIoSor reader;
    std::unique_ptr<uint8_t[]> buffer{new uint8_t[static_cast<size_t>(GetSharedWorkBufferSize())]};
};

FileTitleHeadReader& GetFileTitleHeadReader()
{
    static FileTitleHeadReader* const reader = new FileTitleHeadReader();
    return *reader;
}

bool FileTitleHasSorName(const char* name)
{
    const size_t length = std::strlen(name);
    if (length < 5) {
        return false;
    }
    const char* tail = name + length - 4;
    return std::strcmp(tail, ".SOR") == 0 || std::strcmp(tail, ".sor") == 0;
}

} // namespace

FileTitleCache& GetFileTitleCache()
{
    static FileTitleCache* const cache = new FileTitleCache();
    return *cache;
}

void ClearFileTitleCache()
{
    FileTitleCache& cache = GetFileTitleCache();
    cache.path[0] = '\0';
    for (int32_t slot = 0; slot < kFileTitleCacheSlots; ++slot) {
        cache.names[slot][0] = '\0';
        cache.titles[slot].text[0] = '\0';
        cache.titles[slot].flag = 0;
    }
}

int32_t ReadSorTitleLine(const TFileEntry& entry, const char* folder, char* output, size_t size)
{
    if (output == nullptr || size == 0) {
        return 0;
    }
    output[0] = '\0';
    if (entry.kind != kEntryFile || !FileTitleHasSorName(entry.name)) {
        return 0;
    }
    char path[kAccessorPathSize + kFileEntryNameSize + 2];
    const char* parts[] = {folder, entry.name, nullptr};
    if (lumidoc::util::JoinPathParts(parts, path, sizeof path) == 0) {
        return 0;
    }
    FileTitleHeadReader& head = GetFileTitleHeadReader();
    const std::lock_guard guard(head.lock);
    CFileInterface file;
    head.reader.Attach(head.buffer.get(), GetSharedWorkBufferSize(), &file);
    char text[kFileTitleTextSize];
    int32_t error = 0;
    if (!head.reader.ReadHeader(text, sizeof text, path, error)) {
        return 0;
    }
    CopyWidgetText(output, size, text);
    return 1;
}
