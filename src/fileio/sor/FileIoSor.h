#pragma once
// The SOR reader/writer, the trace-file object of file kinds 0 and 1. Reads
// issue-1 and issue-2 files of any supplier into a CSorVer2 (completing the
// maker-special values a foreign file lacks) and writes issue-2 files with
// the maker-special block and a checksum. Every parse stays inside the bytes
// read; any content problem is the format error.

#include "fileio/OtdrFileIo.h"
#include "fileio/sor/SorVer2.h"

#include <cstddef>
#include <cstdint>

class CFileIoSor : public COtdrFileIoBase {
public:
    // Bytes of the general comment ReadHeader hands out (then a terminator).
    static constexpr size_t kHeaderTextLength = 36;
    // Bytes ReadHeader loads at most.
    static constexpr int32_t kHeaderReadLength = 500;
    static constexpr int32_t kReadingMapCapacity = 30;

    CFileIoSor() = default;
    ~CFileIoSor() override = default;

    // The first 36 bytes of the general comment, cut to destinationSize - 1
    // and terminated (a 37-byte destination gets all of them).
    bool ReadHeader(char* destination, size_t destinationSize, const char* path, int32_t& error) override;
    bool Read(CSorVer2& fileData, const char* path, int32_t& error) override;
    // Creates the file (605 when it exists); a failed write or close removes
    // the file again.
    bool Write(const CSorVer2& fileData, const char* path, int32_t& error) override;

    // A maker-special sub-block of the last Read had another length than its
    // map entry, or an unknown name.
    bool HasBlockSizeMismatch() const { return blockSizeMismatch_ != 0; }

private:
    // Loads up to maxLength bytes (the whole file for a negative maxLength) of
    // the open file into the work buffer (LoadFile), checks that it is a SOR
    // file and sets the issue; 0 or the error code.
    int32_t Load(int32_t maxLength, size_t& bytesRead);
    // Reads the file's map into the reading map; the cursor starts at 0.
    bool ReadMap(CByteReader& in);
    // Walks the reading map over the loaded bytes, fills the working object
    // and completes it; 0 or the format error.
    int32_t ParseFile(CByteReader& in, size_t bytesRead);

    int32_t issue2_ = 1;
    CSorVer2 work_;
    CSorMapBlockHeader readingHeader_;
    CSorMapBlock readingMap_[kReadingMapCapacity];
    uint8_t dataPointsRead_ = 0;
    uint8_t blockSizeMismatch_ = 0;
};

// Lays out the object's map as the writer writes it (GenParams, SupParams,
// FxdParams, KeyEvents with events, DataPts with points, the maker-special
// block, Cksum) and the maker-special block's own map; 0 or the format error.
int32_t LayOutSorMap(CSorVer2& sor, bool labelSettings, bool viewFlag);
// Serialises the object as laid out, ending with the checksum.
void WriteSorImage(CSorVer2& sor, CByteWriter& out);
