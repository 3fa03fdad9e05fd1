// The trace-file readers (SOR, TRD, TRB) as the file task's load runs them:
// the header, the whole file, then the load's checks of the values read. The
// result is the reader's.

#include "FuzzScratch.h"
#include "FuzzTargets.h"

#include "fileio/io/FileInterface.h"
#include "fileio/OtdrFileIo.h"
#include "fileio/sor/SorVer2.h"
#include "fileio/translate/Translate.h"
#include "platform/kernel/TaskMessaging.h"

#include <mutex>
#include <string>

namespace lumidoc::fuzz {
namespace {

constexpr int16_t kFuzzSorKind = 1;
constexpr int16_t kFuzzTrdKind = 2;
constexpr int16_t kFuzzTrbKind = 3;

int32_t FuzzTraceFileOfKind(int16_t kind, const char* name, const uint8_t* data, size_t size)
{
    IOtdrFileIo* io = GetOtdrFileIo(kind);
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile(name, data, size));
    if (io == nullptr || path.empty()) {
        return -1;
    }
    const std::scoped_lock lock(GetSharedWorkBufferLock());
    static CSorVer2* const sor = new CSorVer2();
    sor->Initialize();
    CFileInterface file;
    char header[64] = {};
    int32_t error = 0;
    io->Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file);
    io->ReadHeader(header, sizeof header, path.c_str(), error);
    io->Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file);
    if (!io->Read(*sor, path.c_str(), error)) {
        return error;
    }
    // What the reader took goes through the load's checks of its values.
    CTranslate translate;
    int32_t code = 0;
    translate.CheckFileData(sor, code, 1);
    return 0;
}

} // namespace

int32_t FuzzSorFile(const uint8_t* data, size_t size)
{
    return FuzzTraceFileOfKind(kFuzzSorKind, "A.SOR", data, size);
}

int32_t FuzzTrdFile(const uint8_t* data, size_t size)
{
    return FuzzTraceFileOfKind(kFuzzTrdKind, "A.TRD", data, size);
}

int32_t FuzzTrbFile(const uint8_t* data, size_t size)
{
    return FuzzTraceFileOfKind(kFuzzTrbKind, "A.TRB", data, size);
}

} // namespace lumidoc::fuzz
