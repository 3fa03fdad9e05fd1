/*
 * Makes a uniquely named folder, remembers its instrument path and deletes the tree when the
 * object ends. The one-argument constructor first makes the user folder and then delegates to the
 * other. A failure is shown only by an empty path_, so callers must test IsMade before they use
 * the path.
 */
#include "platform/util/PrivateFolder.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

namespace lumidoc::util {

namespace {

// The user folder, made first when it is missing.
const char* MadeUserFolder()
{
    MakeDirectoryTree(GetUserFolder());
    return GetUserFolder();
}

} // namespace

PrivateFolder::PrivateFolder(const char* prefix) : PrivateFolder(MadeUserFolder(), prefix) {}

PrivateFolder::PrivateFolder(const char* parent, const char* prefix)
{
    std::string hostFolder;
    if (parent == nullptr || prefix == nullptr || !HostPathOf(parent, hostFolder)) {
        return;
    }
    std::string pattern = hostFolder + "/" + prefix + "XXXXXX";
    if (os::MakeUniqueDirectory(pattern) != 0) {
        return;
    }
    // The folder already exists at this point, and Remove works from the instrument path; without
    // one the folder would be left behind, so it is removed here.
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
