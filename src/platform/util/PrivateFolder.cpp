#include "platform/util/PrivateFolder.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

namespace lumidoc::util {

PrivateFolder::PrivateFolder(const char* prefix)
{
    std::string hostFolder;
    if (prefix == nullptr || !HostPathOf(GetUserFolder(), hostFolder)) {
        return;
    }
    MakeDirectoryTree(GetUserFolder());
    std::string pattern = hostFolder + "/" + prefix + "XXXXXX";
    if (os::MakeUniqueDirectory(pattern) != 0) {
        return;
    }
    if (!os::ToInstrumentPath(pattern, path_)) {
        os::RemoveDirectory(pattern);
        path_.clear();
    }
}

void PrivateFolder::Remove()
{
    if (!path_.empty()) {
        RemoveTree(path_.c_str());
        path_.clear();
    }
}

} // namespace lumidoc::util
