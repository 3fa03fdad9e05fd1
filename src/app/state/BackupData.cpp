/*
 * Packs registered memory blocks and record objects into one run of checked records and unpacks
 * them again. Saving and restoring both walk the list in registration order. A record carries no
 * name of its block, so only its position and length tie the two together. The order of
 * registration is therefore part of the file format: swapping two plain blocks of equal length
 * would let each take the other's data.
 */
#include "app/state/BackupData.h"

#include "app/state/BackupRecordObject.h"
#include "fileio/io/ByteCursor.h"
#include "platform/util/ZipRecord.h"

#include <cstring>

namespace {

constexpr char kBackupRecordMagic[4] = {'B', 'A', 'C', 'K'};

} // namespace

bool CBackupData::AddBlock(void* address, uint32_t length)
{
    if (address == nullptr || length == 0 || count_ >= kMaxBlocks) {
        return false;
    }
    blocks_[count_++] = Block{address, nullptr, length};
    return true;
}

bool CBackupData::AddObject(IBackupRecordObject* object)
{
    if (object == nullptr || object->GetBackupRecordSize() == 0 || count_ >= kMaxBlocks) {
        return false;
    }
    // The size is asked for once more and then kept. All later totals, checks and copies use this
    // stored length.
    blocks_[count_++] = Block{nullptr, object, object->GetBackupRecordSize()};
    return true;
}

uint64_t CBackupData::GetTotalSize() const
{
    uint64_t total = 0;
    for (int32_t i = 0; i < count_; ++i) {
        // Blocks of 100 and 20 bytes give 116 + 36 = 152. The sum is taken in 64 bits so that
        // large lengths cannot wrap it.
        total += kBackupRecordHeaderSize + uint64_t{blocks_[i].length};
    }
    return total;
}

std::span<const uint8_t> CBackupData::CheckRecord(const Block& block, std::span<const uint8_t> bytes,
                                                  size_t& position)
{
    CByteReader reader(bytes, position);
    char magic[sizeof kBackupRecordMagic + 1] = {};
    reader.FixedText(magic, sizeof magic, sizeof kBackupRecordMagic);
    reader.U32(); // reserved
    const uint32_t length = reader.U32();
    const uint32_t crc = reader.U32();
    if (reader.Failed() || std::memcmp(magic, kBackupRecordMagic, sizeof kBackupRecordMagic) != 0 ||
        length != block.length || reader.Remaining() < length) {
        // An empty span can stand for refusal because blocks of length 0 are never registered, so
        // accepted data has at least one byte.
        return {};
    }
    const std::span<const uint8_t> data = bytes.subspan(reader.Position(), length);
    if (lumidoc::util::Crc32(data.size(), data.data()) != crc ||
        (block.object != nullptr && !block.object->CheckBackupRecord(data.data()))) {
        return {};
    }
    // Moves on to the next header only after acceptance; a refused record leaves the caller's
    // position alone.
    position = reader.Position() + length;
    return data;
}

bool CBackupData::RestoreBlocks(std::span<const uint8_t> bytes)
{
    size_t position = 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (CheckRecord(blocks_[i], bytes, position).empty()) {
            return false;
        }
    }
    // Bytes left over after the last record mean that the image was written for a different list
    // of blocks.
    if (position != bytes.size()) {
        return false;
    }
    position = 0;
    for (int32_t i = 0; i < count_; ++i) {
        const Block& block = blocks_[i];
        // The headers can be skipped here because the first pass proved that each stored length
        // equals the block's.
        const std::span<const uint8_t> data = bytes.subspan(position + kBackupRecordHeaderSize, block.length);
        if (block.object != nullptr) {
            block.object->RestoreBackupRecord(data.data());
        } else {
            std::memcpy(block.address, data.data(), block.length);
        }
        position += kBackupRecordHeaderSize + block.length;
    }
    return true;
}

bool CBackupData::SerializeBlocks(std::span<uint8_t> buffer)
{
    if (buffer.size() < GetTotalSize()) {
        return false;
    }
    size_t position = 0;
    for (int32_t i = 0; i < count_; ++i) {
        const Block& block = blocks_[i];
        uint8_t* data = buffer.data() + position + kBackupRecordHeaderSize;
        if (block.object != nullptr) {
            block.object->SaveBackupRecord(data);
        } else {
            std::memcpy(data, block.address, block.length);
        }
        // The header is written after the data, since its CRC is computed from the copy already in
        // the buffer.
        CByteWriter writer(buffer.subspan(position, kBackupRecordHeaderSize));
        writer.FixedText(kBackupRecordMagic, sizeof kBackupRecordMagic);
        writer.U32(0);
        writer.U32(block.length);
        writer.U32(lumidoc::util::Crc32(block.length, data));
        if (writer.Failed()) {
            return false;
        }
        position += kBackupRecordHeaderSize + block.length;
    }
    return true;
}
