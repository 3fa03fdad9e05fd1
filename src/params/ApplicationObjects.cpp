/*
 * Holds the process-wide search engine pointer and answers whether a file exists, through an
 * installed query or else the local file system.
 */
#include "params/ApplicationObjects.h"

#include "platform/util/FileUtil.h"

#include <atomic>

namespace {

std::atomic<CAutoSearch*> globalAutoSearch{nullptr};
std::atomic<FileExistsQuery> installedFileExistsQuery{nullptr};

int AskLocalFileSystemFileExists(const char* path)
{
    constexpr int kAsksExists = 16;
    constexpr int kAsksFolder = 4;
    // A path counts only if it exists and is not a folder, so an existing directory gives 0.
    return lumidoc::util::TestPathKind(path, kAsksExists) != 0 &&
                   lumidoc::util::TestPathKind(path, kAsksFolder) == 0
               ? 1
               : 0;
}

} // namespace

void SetGlobalAutoSearch(CAutoSearch* engine)
{
    globalAutoSearch.store(engine);
}

CAutoSearch* GetGlobalAutoSearch()
{
    return globalAutoSearch.load();
}

void SetFileExistsQuery(FileExistsQuery query)
{
    installedFileExistsQuery.store(query);
}

int AskFileExists(const char* path)
{
    // Answered before the query is chosen, so an installed query never receives null.
    if (path == nullptr) {
        return 0;
    }
    const FileExistsQuery query = installedFileExistsQuery.load();
    return query != nullptr ? query(path) : AskLocalFileSystemFileExists(path);
}
