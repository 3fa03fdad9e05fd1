#pragma once
// File access through a buffered run-time stream. Serves one file: opened
// once, used, closed once. A stream still open at destruction is closed.

#include "fileio/io/RuntimeFileInterface.h"

class CFileInterface : public CRuntimeFileInterface {
public:
    CFileInterface() = default;
    virtual ~CFileInterface() = default;

    int32_t Open(const char* path, const char* mode) override;
    // Without an open file: 1, recording 701.
    int32_t Close() override;
    // Without an open file: -1, recording 702.
    int32_t Read(void* buffer, uint32_t length) override;
    // Without an open file: -1, recording 704.
    int32_t Write(const void* data, uint32_t length) override;
    // Without an open file: 1, recording 703.
    int32_t Seek(int64_t offset, int32_t origin) override;
};
