// The project readers: the multicore project file (.MPJ) and the rerouting
// container, whose embedded files the reader puts back into a project folder.

#include "FuzzScratch.h"
#include "FuzzTargets.h"

#include "fileio/io/FileInterface.h"
#include "fileio/project/FileIoDazUrarUvod.h"
#include "fileio/project/FileIoMulticoreFiber.h"
#include "fileio/project/MulticoreProjectRecords.h"
#include "fileio/project/ReroutingProjectRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace lumidoc::fuzz {
namespace {

// Allocated on first use and shared by both entry points, so they must not run at the same time.
std::vector<uint8_t>& ProjectFuzzBuffer()
{
    static std::vector<uint8_t> buffer(CFileIoMulticoreFiber::kWorkBufferSize);
    return buffer;
}

} // namespace

int32_t FuzzMulticoreProject(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("P.MPJ", data, size));
    if (path.empty()) {
        return -1;
    }
    // The project object is kept between inputs, so it is reset first; otherwise a result could
    // depend on the input before it.
    static auto* const project = new CMulticoreFiberProject();
    project->Reset();
    std::vector<uint8_t>& buffer = ProjectFuzzBuffer();
    CFileInterface file;
    CFileIoMulticoreFiber io;
    io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file);
    int32_t result = 0;
    // The reader's code arrives through the last argument; it starts at 0, and that is what the
    // target returns.
    io.ReadProject(*project, path.c_str(), result);
    return result;
}

int32_t FuzzReroutingContainer(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("R.RPJ", data, size));
    // Emptied for each input, so files unpacked from an earlier container cannot influence this
    // one. A path or folder that comes back empty gives -1 before the reader is reached.
    const std::string folder = FuzzInstrumentPath(FreshFuzzScratchFolder("rerouting"));
    if (path.empty() || folder.empty()) {
        return -1;
    }
    static auto* const project = new CReroutingProject();
    project->Reset();
    std::vector<uint8_t>& buffer = ProjectFuzzBuffer();
    // Declared before io so that it is destroyed after it, since io is given its address.
    CFileInterface file;
    CFileIoDazUrarUvod io;
    io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file, folder.c_str(), nullptr);
    int32_t result = 0;
    io.ReadProject(*project, path.c_str(), result);
    return result;
}

} // namespace lumidoc::fuzz
