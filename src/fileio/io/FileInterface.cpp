/*
 * Passes each operation on an open file to the run-time stream held by the base class, once
 * HasStream has confirmed it or recorded the operation's code. Short counts from fread and fwrite
 * are returned as they are, so the caller compares them with the length it asked for.
 */
#include "fileio/io/FileInterface.h"

#include "fileio/io/FileErrorCode.h"

#include <cstdio>

int32_t CFileInterface::Open(const char* path, const char* mode)
{
    return OpenStream(path, mode);
}

int32_t CFileInterface::Close()
{
    return HasStream(kFileErrorClose) ? CloseStream() : 1;
}

int32_t CFileInterface::Read(void* buffer, uint32_t length)
{
    if (!HasStream(kFileErrorRead)) {
        return -1;
    }
    return static_cast<int32_t>(std::fread(buffer, 1, length, stream_.get()));
}

int32_t CFileInterface::Write(const void* data, uint32_t length)
{
    if (!HasStream(kFileErrorWrite)) {
        return -1;
    }
    return static_cast<int32_t>(std::fwrite(data, 1, length, stream_.get()));
}

int32_t CFileInterface::Seek(int64_t offset, int32_t origin)
{
    if (!HasStream(kFileErrorIrregularFormat)) {
        return 1;
    }
    return std::fseek(stream_.get(), static_cast<long>(offset), origin);
}
