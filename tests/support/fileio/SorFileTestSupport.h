#pragma once
// Helpers of the SOR reader and writer tests: an in-memory file behind the
// file interface, a builder of small SOR files from their blocks, and access
// to the public sample files.

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "fileio/sor/SorVer2.h"
#include "support/fileio/SorTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sortest {

inline constexpr int32_t kWorkBufferLength = 1376256;

inline const std::filesystem::path& SampleFolder()
{
    static const std::filesystem::path folder = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    return folder;
}

inline std::vector<uint8_t> LoadBytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The sample files named in the manifest, in its order; empty when absent.
inline std::vector<std::string> SampleNames()
{
    std::vector<std::string> names;
    std::ifstream manifest(SampleFolder() / "manifest.tsv");
    std::string line;
    std::getline(manifest, line);
    while (std::getline(manifest, line)) {
        if (!line.empty()) {
            names.push_back(line.substr(0, line.find('\t')));
        }
    }
    return names;
}

// One file held in memory; Read serves it as a file would and records the
// lengths asked for.
class CMemoryFile : public IFileInterface {
public:
    explicit CMemoryFile(std::vector<uint8_t> bytes = {}) : bytes_(std::move(bytes)) {}
    virtual ~CMemoryFile() = default;

    int32_t Open(const char*, const char*) override
    {
        position_ = 0;
        open_ = true;
        return 0;
    }
    int32_t Close() override
    {
        open_ = false;
        return 0;
    }
    int32_t Read(void* buffer, uint32_t length) override
    {
        requested_.push_back(length);
        const size_t count = std::min<size_t>(length, bytes_.size() - position_);
        if (count > 0) {
            std::memcpy(buffer, bytes_.data() + position_, count);
        }
        position_ += count;
        return static_cast<int32_t>(count);
    }
    int32_t Write(const void* data, uint32_t length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        bytes_.assign(bytes, bytes + length);
        return static_cast<int32_t>(length);
    }
    // Fails unless EnableSeek was called; then moves from the start only.
    int32_t Seek(int64_t offset, int32_t origin) override
    {
        if (!seekable_ || !open_ || origin != SEEK_SET || offset < 0) {
            return 1;
        }
        position_ = std::min(static_cast<size_t>(offset), bytes_.size());
        return 0;
    }
    bool Exists(const char*) override { return true; }
    // The path's size; the open file's, while one is open (SetPathSize
    // pretends that another file took the path's place since).
    int64_t GetFileSize(const char*) override
    {
        return pathSize_ >= 0 ? pathSize_ : static_cast<int64_t>(bytes_.size());
    }
    int64_t GetOpenFileSize() override { return open_ ? static_cast<int64_t>(bytes_.size()) : -1; }
    int32_t Abandon() override
    {
        open_ = false;
        bytes_.clear();
        ++abandoned_;
        return 0;
    }
    int32_t GetFormatErrorCode() override { return kFileErrorFormat; }
    int32_t GetOpenErrorCode() override { return kFileErrorOpen; }
    int32_t GetWriteErrorCode() override { return kFileErrorWrite; }
    int32_t GetReadErrorCode() override { return kFileErrorRead; }
    int32_t GetUnsupportedErrorCode() override { return kFileErrorUnsupported; }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    const std::vector<uint32_t>& Requested() const { return requested_; }
    bool IsOpen() const { return open_; }
    int32_t Abandoned() const { return abandoned_; }
    void SetPathSize(int64_t size) { pathSize_ = size; }
    void EnableSeek() { seekable_ = true; }

private:
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> requested_;
    size_t position_ = 0;
    bool open_ = false;
    int32_t abandoned_ = 0;
    int64_t pathSize_ = -1;
    bool seekable_ = false;
};

// One block of a hand-made file: its map entry and its bytes.
struct FileBlock {
    std::string name;
    std::vector<uint8_t> bytes;
    static constexpr int32_t kBytesLength = INT32_MIN;
    int32_t mapSize = kBytesLength; // the bytes' length unless given
    uint16_t revision = 200;
};

// An issue-2 file: "Map", the entries, then the blocks in order.
inline std::vector<uint8_t> BuildSorFile(const std::vector<FileBlock>& blocks)
{
    sortest::Bytes entries;
    for (const FileBlock& block : blocks) {
        entries.Text(block.name).U16(block.revision).I32(block.mapSize != FileBlock::kBytesLength ? block.mapSize
                                                                            : static_cast<int32_t>(block.bytes.size()));
    }
    sortest::Bytes file;
    file.Text("Map").U16(200).I32(12 + entries.Size()).U16(static_cast<uint16_t>(blocks.size() + 1));
    file.Append(entries.Get());
    for (const FileBlock& block : blocks) {
        file.Append(block.bytes);
    }
    return file.Get();
}

// The standard blocks of the object, as a plain file of another supplier
// would hold them: GenParams, SupParams, FxdParams, DataPts, Cksum.
inline std::vector<FileBlock> PlainBlocks(CSorVer2& sor)
{
    return {
        {"GenParams", Serialise([&sor](CByteWriter& out) { sor.GetGeneralParametersBlock()->Write(out); })},
        {"SupParams", Serialise([&sor](CByteWriter& out) { sor.GetSupplierParametersBlock()->Write(out); })},
        {"FxdParams", Serialise([&sor](CByteWriter& out) { sor.GetFixedParametersBlock()->Write(out); })},
        {"DataPts", Serialise([&sor](CByteWriter& out) { sor.GetDataPointsBlock()->Write(out); })},
        {"Cksum", sortest::Bytes().Text("Cksum").U16(0).Get()},
    };
}

} // namespace sortest
