/*
 * Hands out the shared trace-file objects by kind number and supplies the steps their operations
 * are built from. An operation starts with Open, fills the work buffer through LoadFile and ends
 * in Fail or Succeed. Fail closes the file itself; Succeed expects it closed already and drops the
 * interface pointer, so the next Open is refused until Attach is called again.
 */
#include "fileio/OtdrFileIo.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/trb/FileIoTrd.h"
#include "fileio/io/IFileInterface.h"

#include <algorithm>

namespace {

constexpr int16_t kSettingsOnlySorKind = 0;
constexpr int16_t kTraceSorKind = 1;
constexpr int16_t kTrdKind = 2;
constexpr int16_t kTrbKind = 3;

CFileIoTrb trbFileIo;
CFileIoTrd trdFileIo;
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

bool COtdrFileIoBase::Open(const char* path, const char* mode, int32_t& error)
{
    if (fileInterface_ == nullptr || buffer_ == nullptr || bufferLength_ <= 0) {
        lastError_ = error = kFileErrorOpen;
        return false;
    }
    const int32_t opened = fileInterface_->Open(path, mode);
    lastError_ = error = opened;
    return opened == 0;
}

int32_t COtdrFileIoBase::LoadFile(int32_t maxLength, size_t& bytesRead)
{
    bytesRead = 0;
    const int64_t size = fileInterface_->GetOpenFileSize();
    if (size < 0) {
        return fileInterface_->GetReadErrorCode();
    }
    // The whole file size is tested even when maxLength asks for less, and equality is refused
    // too: a 4096-byte buffer takes a file of at most 4095 bytes.
    if (size >= bufferLength_) {
        return fileInterface_->GetFormatErrorCode();
    }
    // For a file of 500 bytes, a maxLength of 200 gives 200, and 800 or -1 gives 500. An empty
    // file asks for 0 bytes and so ends as a read error below.
    const int64_t wanted = maxLength < 0 ? size : std::min<int64_t>(size, maxLength);
    const int32_t got = fileInterface_->Read(buffer_, static_cast<uint32_t>(wanted));
    if (got <= 0) {
        return fileInterface_->GetReadErrorCode();
    }
    // Set before the short-read test, so a caller that gets the format error still learns how many
    // bytes arrived.
    bytesRead = static_cast<size_t>(got);
    return got < wanted ? fileInterface_->GetFormatErrorCode() : 0;
}

bool COtdrFileIoBase::Fail(int32_t code, int32_t& error)
{
    fileInterface_->Close();
    lastError_ = error = code;
    return false;
}

bool COtdrFileIoBase::Succeed(int32_t& error)
{
    fileInterface_ = nullptr;
    lastError_ = error = 0;
    return true;
}

IOtdrFileIo* GetOtdrFileIo(int16_t kind)
{
    if (kind == kSettingsOnlySorKind || kind == kTraceSorKind) {
        return &sorFileIo;
    }
    if (kind == kTrdKind) {
        return &trdFileIo;
    }
    if (kind == kTrbKind) {
        return &trbFileIo;
    }
    return nullptr;
}
