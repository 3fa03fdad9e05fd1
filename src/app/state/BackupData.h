#pragma once
// The registered blocks of the settings backup, in registration order, and
// their records in the backup file: "BACK", a reserved word (written 0), the
// data length and the CRC-32 of the data (both little-endian), then the data.
// A block is either a record without pointers given by address and size, or
// an object that writes and reads such a record (IBackupRecordObject).

#include <cstddef>
#include <cstdint>
#include <span>

class IBackupRecordObject;

inline constexpr uint32_t kBackupRecordHeaderSize = 16;

struct BackupRecordHeader {
    char magic[4];     // "BACK"
    uint32_t reserved; // 0
    uint32_t length;   // bytes of data that follow
    uint32_t crc32;    // CRC-32 (IEEE 802.3) of the data
};
static_assert(sizeof(BackupRecordHeader) == kBackupRecordHeaderSize);
static_assert(offsetof(BackupRecordHeader, reserved) == 4);
static_assert(offsetof(BackupRecordHeader, length) == 8);
static_assert(offsetof(BackupRecordHeader, crc32) == 12);

class CBackupData {
public:
    static constexpr int32_t kMaxBlocks = 64;

    CBackupData() = default;
    virtual ~CBackupData() = default;
    CBackupData(const CBackupData&) = delete;
    CBackupData& operator=(const CBackupData&) = delete;

    // False when the list is full, or for a null address or a size of 0.
    virtual bool AddBlock(void* address, uint32_t length);
    virtual bool AddObject(IBackupRecordObject* object);
    // Checks every record against its block (magic, length equal to the
    // block's, CRC, and the object's own check) and only when all of them
    // pass copies them over the blocks: a refused image changes no block.
    // The image must hold exactly the records of the registered blocks.
    virtual bool RestoreBlocks(std::span<const uint8_t> bytes);
    // Bytes of all records with their headers; 0 for an empty list.
    virtual uint64_t GetTotalSize() const;
    // Writes every block's record into the buffer of GetTotalSize() bytes;
    // the CRC is taken over the bytes copied, so a block that changes during
    // the copy still gives a record that reads back. False when it does not fit.
    virtual bool SerializeBlocks(std::span<uint8_t> buffer);

private:
    struct Block {
        void* address = nullptr;
        IBackupRecordObject* object = nullptr;
        uint32_t length = 0;
    };
    // The block's data in the image when its record is acceptable, else empty.
    static std::span<const uint8_t> CheckRecord(const Block& block, std::span<const uint8_t> bytes, size_t& position);

    Block blocks_[kMaxBlocks];
    int32_t count_ = 0;
};
