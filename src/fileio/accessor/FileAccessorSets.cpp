#include "fileio/accessor/FileAccessorSets.h"

#include "fileio/accessor/FileAccessorFTP.h"
#include "fileio/accessor/FileAccessorLocal.h"
#include "fileio/accessor/FileAccessorProxy.h"
#include "params/ApplicationObjects.h"

namespace {

// One accessor set; lives in static storage (its listing alone is about 300 KiB).
struct FileAccessorSet {
    explicit FileAccessorSet(FileAccessorTimeFormatter formatter = nullptr)
    {
        TFileAccessor::InitSettings(settings, nullptr, nullptr, formatter);
        listing.entries = entries;
        listing.capacity = kFileListingCapacity;
    }

    TFileEntry entries[kFileListingCapacity] = {};
    TFileListing listing = {};
    TFileAccessorSettings settings;
    TFileAccessorLocal local;
    TFileAccessorFTP network;
    TFileAccessor* const table[3] = {&local, &network, nullptr};
    TFileAccessorProxy proxy{&listing, &settings, table};
};

FileAccessorSet& FirstFileAccessorSet()
{
    static FileAccessorSet set;
    return set;
}

FileAccessorSet& SecondFileAccessorSet()
{
    static FileAccessorSet set;
    return set;
}

FileAccessorSet& RemoteBrowserFileAccessorSet()
{
    static FileAccessorSet set(&FormatFileTime);
    return set;
}

int AskFirstFileAccessorFileExists(const char* path)
{
    return GetFirstFileAccessor()->FileExists(path);
}

} // namespace

TFileAccessor* GetFirstFileAccessor()
{
    return &FirstFileAccessorSet().proxy;
}

TFileAccessor* GetSecondFileAccessor()
{
    return &SecondFileAccessorSet().proxy;
}

TFileAccessor* GetRemoteBrowserFileAccessor()
{
    return &RemoteBrowserFileAccessorSet().proxy;
}

void InitFileAccessors(FileAccessorActionCallback firstAction, FileAccessorActionCallback secondAction,
                       FileAccessorListingCallback listing, FileAccessorTimeFormatter formatter)
{
    TFileAccessor::InitSettings(FirstFileAccessorSet().settings, firstAction, listing, formatter);
    TFileAccessor::InitSettings(SecondFileAccessorSet().settings, secondAction, listing, formatter);
    SetFileExistsQuery(&AskFirstFileAccessorFileExists);
}
