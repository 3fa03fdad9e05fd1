/*
 * Keeps only the pointer and the running length of what is written, so the caller's data must stay
 * alive while GetLastData is used. The error codes are fixed and ignore errno.
 */
#include "fileio/io/FileInterfaceMemory.h"

#include "fileio/io/FileErrorCode.h"

int32_t CFileInterfaceMemory::Open(const char*, const char*)
{
    lastData_ = nullptr;
    totalSize_ = 0;
    return 0;
}

int32_t CFileInterfaceMemory::Abandon()
{
    return Open(nullptr, nullptr);
}

int32_t CFileInterfaceMemory::Write(const void* data, uint32_t length)
{
    // Writes of 10 and 20 bytes leave the second pointer and a total of 30.
    lastData_ = data;
    totalSize_ += static_cast<int32_t>(length);
    return static_cast<int32_t>(length);
}

int32_t CFileInterfaceMemory::GetFormatErrorCode()
{
    return kFileErrorFormat;
}

int32_t CFileInterfaceMemory::GetOpenErrorCode()
{
    return kFileErrorOpen;
}

int32_t CFileInterfaceMemory::GetWriteErrorCode()
{
    return kFileErrorWrite;
}

int32_t CFileInterfaceMemory::GetReadErrorCode()
{
    return kFileErrorRead;
}

int32_t CFileInterfaceMemory::GetUnsupportedErrorCode()
{
    return kFileErrorUnsupported;
}
