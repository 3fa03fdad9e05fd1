#pragma once
// Shared helpers of the file-accessor tests: a test media table of two media
// in a fresh temporary folder ("Internal Memory" and "SD Card"), accessor sets
// over heap-held listings as start-up builds them, and listing readers.

#include "fileio/accessor/FileAccessorFTP.h"
#include "fileio/accessor/FileAccessorLocal.h"
#include "fileio/accessor/FileAccessorProxy.h"
#include "fileio/accessor/MediaTable.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lumidoc::fileaccess::test {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

// Keeps the media table of the test and restores the one before it.
class MediaTableGuard {
public:
    MediaTableGuard() : count_(GetMediaCount())
    {
        std::copy(GetMediaTable(), GetMediaTable() + kMaxMediaEntries, saved_.get());
        SetMediaCount(0);
    }
    ~MediaTableGuard()
    {
        std::copy(saved_.get(), saved_.get() + kMaxMediaEntries, GetMediaTable());
        SetMediaCount(count_);
    }
    MediaTableGuard(const MediaTableGuard&) = delete;
    MediaTableGuard& operator=(const MediaTableGuard&) = delete;

private:
    std::unique_ptr<MediaEntry[]> saved_{new MediaEntry[kMaxMediaEntries]()};
    int32_t count_;
};

// One accessor set: a local accessor of type Local and a network accessor
// behind a proxy, with their own settings and a listing of `capacity` entries.
template <typename Local = TFileAccessorLocal>
struct TestAccessorSet {
    explicit TestAccessorSet(int32_t capacity = kFileListingCapacity) : entries(new TFileEntry[capacity]())
    {
        listing.entries = entries.get();
        listing.capacity = capacity;
    }
    std::unique_ptr<TFileEntry[]> entries;
    TFileListing listing{};
    TFileAccessorSettings settings;
    Local local;
    TFileAccessorFTP network;
    TFileAccessor* const table[3] = {&local, &network, nullptr};
    TFileAccessorProxy proxy{&listing, &settings, table};
};

inline std::vector<std::string> EntryNames(const TFileAccessor& accessor)
{
    std::vector<std::string> names;
    TFileEntry entry;
    for (int32_t i = 0; i < accessor.GetEntryCount(); ++i) {
        accessor.CopyListEntry(i, entry);
        names.emplace_back(entry.name);
    }
    return names;
}

inline std::vector<int32_t> EntryKinds(const TFileAccessor& accessor)
{
    std::vector<int32_t> kinds;
    TFileEntry entry;
    for (int32_t i = 0; i < accessor.GetEntryCount(); ++i) {
        accessor.CopyListEntry(i, entry);
        kinds.push_back(entry.kind);
    }
    return kinds;
}

// The index of the named entry in the listing; -1 when it is not listed.
inline int32_t EntryIndex(const TFileAccessor& accessor, const std::string& name)
{
    TFileEntry entry;
    for (int32_t i = 0; i < accessor.GetEntryCount(); ++i) {
        accessor.CopyListEntry(i, entry);
        if (name == entry.name) {
            return i;
        }
    }
    return -1;
}

inline bool HostExists(const std::string& host)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(host, ignored));
}

// A temporary folder holding the two media INTERNAL ("Internal Memory") and
// SD ("SD Card"), filled into the media table.
class AccessorTest : public ::testing::Test {
protected:
    AccessorTest()
    {
        std::filesystem::create_directories(folder.Host("INTERNAL"));
        std::filesystem::create_directories(folder.Host("SD"));
        SetMediaEntry(GetMediaTable()[0], "Internal Memory", folder.Path("INTERNAL").c_str(), kMediumLocal);
        SetMediaEntry(GetMediaTable()[1], "SD Card", folder.Path("SD").c_str(), kMediumLocal);
        SetMediaCount(2);
    }

    // "relative" below the internal medium, as an instrument path or a host path.
    std::string Internal(const std::string& relative = {}) const
    {
        return relative.empty() ? folder.Path("INTERNAL") : folder.Path("INTERNAL/" + relative);
    }
    std::string HostInternal(const std::string& relative = {}) const
    {
        return relative.empty() ? folder.Host("INTERNAL") : folder.Host("INTERNAL/" + relative);
    }
    std::string Sd(const std::string& relative = {}) const
    {
        return relative.empty() ? folder.Path("SD") : folder.Path("SD/" + relative);
    }
    std::string HostSd(const std::string& relative = {}) const
    {
        return relative.empty() ? folder.Host("SD") : folder.Host("SD/" + relative);
    }
    void MakeHostFolder(const std::string& host) const { std::filesystem::create_directories(host); }

    TempFolder folder;
    MediaTableGuard media;
};

} // namespace lumidoc::fileaccess::test
