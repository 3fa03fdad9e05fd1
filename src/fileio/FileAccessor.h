#pragma once
// The program's file accessor as the settings areas use it: whether a full
// instrument path names an existing regular file. The local/FTP accessors
// and the proxy in front of them replace the default below; tests install
// their own accessor.

#include "platform/util/FileUtil.h"

#include <atomic>

class TFileAccessor {
public:
    virtual ~TFileAccessor() = default;
    // 1 for an existing regular file, 0 for a folder or a missing path.
    virtual int FileExists(const char* path)
    {
        constexpr int kAsksExists = 16;
        constexpr int kAsksFolder = 4;
        return path != nullptr && lumidoc::util::TestPathKind(path, kAsksExists) != 0 &&
                       lumidoc::util::TestPathKind(path, kAsksFolder) == 0
                   ? 1
                   : 0;
    }
};

namespace file_accessor_detail {
inline TFileAccessor gLocalAccessor;
inline std::atomic<TFileAccessor*> gAccessor{&gLocalAccessor};
} // namespace file_accessor_detail

// The global accessor; the local one until another is installed.
inline TFileAccessor& GetFileAccessor() { return *file_accessor_detail::gAccessor.load(); }
// Installs an accessor (null restores the local one); it must outlive its use.
inline void SetFileAccessor(TFileAccessor* accessor)
{
    file_accessor_detail::gAccessor.store(accessor != nullptr ? accessor
                                                               : &file_accessor_detail::gLocalAccessor);
}
