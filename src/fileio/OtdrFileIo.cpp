#include "fileio/OtdrFileIo.h"

#include "fileio/FileIoSor.h"

namespace {

constexpr int16_t kSettingsOnlySorKind = 0;
constexpr int16_t kTraceSorKind = 1;

CFileIoSor sorFileIo;

} // namespace

bool COtdrFileIoBase::ReadHeader(char*, size_t, const char*, int32_t&)
{
    return false;
}

bool COtdrFileIoBase::Read(CSorVer2&, const char*, int32_t&)
{
    return false;
}

bool COtdrFileIoBase::Write(const CSorVer2&, const char*, int32_t&)
{
    return false;
}

void COtdrFileIoBase::Attach(uint8_t* buffer, int32_t length, IFileInterface* file)
{
    buffer_ = buffer;
    bufferLength_ = length;
    fileInterface_ = file;
}

IOtdrFileIo* GetOtdrFileIo(int16_t kind)
{
    if (kind == kSettingsOnlySorKind || kind == kTraceSorKind) {
        return &sorFileIo;
    }
    return nullptr;
}
