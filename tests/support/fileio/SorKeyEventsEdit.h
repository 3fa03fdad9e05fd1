#pragma once
// A copy of a version-2 SOR file with its key events edited: the events'
// records (each as its bytes: number, time, losses, codes, marker locations
// and comment) go through an edit, are numbered again from 1 and written back
// with the block's footer; the map entry's size and the checksum follow. Tests
// use it to remove a trace's launch event or to give it more events than a
// report lists.

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorChecksum.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace sortest {

using SorKeyEventRecord = std::vector<uint8_t>;

// Byte offsets inside a key event's record.
inline constexpr size_t kKeyEventTimeAt = 2;      // u32 propagation time, 100 ps
inline constexpr size_t kKeyEventLocationsAt = 22; // five i32 marker locations
inline constexpr size_t kKeyEventFixedSize = 42;   // up to the comment

// False when the bytes are no version-2 SOR file with a key-events block.
inline bool EditSorKeyEvents(std::span<const uint8_t> bytes, std::vector<uint8_t>& out,
                             const std::function<void(std::vector<SorKeyEventRecord>&)>& edit)
{
    constexpr size_t kFooterSize = 22;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "Map\0", 4) != 0) {
        return false;
    }
    CByteReader in(bytes);
    in.MoveBy(6);
    const uint32_t mapSize = in.U32();
    const uint16_t blockCount = in.U16();
    size_t offset = mapSize;
    for (uint16_t i = 1; i < blockCount && !in.Failed(); ++i) {
        std::string name;
        for (uint8_t c = in.U8(); !in.Failed() && c != 0; c = in.U8()) {
            name.push_back(static_cast<char>(c));
        }
        in.U16();
        const size_t sizeAt = in.Position();
        const uint32_t size = in.U32();
        if (name != "KeyEvents") {
            offset += size;
            continue;
        }
        if (offset + size > bytes.size()) {
            return false;
        }
        // The block: its name, the count, the records and the footer.
        CByteReader block(bytes.subspan(offset, size));
        block.SkipText();
        const uint16_t count = block.U16();
        std::vector<SorKeyEventRecord> records;
        for (uint16_t k = 0; k < count && !block.Failed(); ++k) {
            const size_t from = block.Position();
            block.MoveBy(kKeyEventFixedSize);
            block.SkipText();
            const size_t to = block.Position();
            records.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(offset + from),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + to));
        }
        if (block.Failed() || block.Position() + kFooterSize != size) {
            return false;
        }
        edit(records);
        std::vector<uint8_t> written(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + 10)); // "KeyEvents\0"
        written.push_back(static_cast<uint8_t>(records.size() & 0xFF));
        written.push_back(static_cast<uint8_t>(records.size() >> 8));
        for (size_t k = 0; k < records.size(); ++k) {
            records[k][0] = static_cast<uint8_t>((k + 1) & 0xFF);
            records[k][1] = static_cast<uint8_t>((k + 1) >> 8);
            written.insert(written.end(), records[k].begin(), records[k].end());
        }
        written.insert(written.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + size - kFooterSize),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
        out.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        out.insert(out.end(), written.begin(), written.end());
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + size), bytes.end());
        const auto newSize = static_cast<uint32_t>(written.size());
        for (size_t b = 0; b < 4; ++b) {
            out[sizeAt + b] = static_cast<uint8_t>(newSize >> (8 * b));
        }
        // The checksum block ends the file: its value covers every byte before it.
        const uint16_t checksum = ComputeSorChecksum(std::span<const uint8_t>(out.data(), out.size() - 2));
        out[out.size() - 2] = static_cast<uint8_t>(checksum & 0xFF);
        out[out.size() - 1] = static_cast<uint8_t>(checksum >> 8);
        return true;
    }
    return false;
}

// The file without its first key event (the launch).
inline bool DropFirstSorKeyEvent(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    return EditSorKeyEvents(bytes, out, [](std::vector<SorKeyEventRecord>& records) {
        if (!records.empty()) {
            records.erase(records.begin());
        }
    });
}

// The file with `count` key events: its first and last ones, and between
// them copies of its event `model` spread evenly, without marker locations.
inline bool SpreadSorKeyEvents(std::span<const uint8_t> bytes, size_t count, size_t model, std::vector<uint8_t>& out)
{
    return EditSorKeyEvents(bytes, out, [count, model](std::vector<SorKeyEventRecord>& records) {
        if (model == 0 || model + 1 >= records.size() || count < 3) {
            return;
        }
        const auto timeOf = [](const SorKeyEventRecord& record) {
            uint32_t time = 0;
            std::memcpy(&time, record.data() + kKeyEventTimeAt, sizeof time);
            return time;
        };
        const uint32_t first = timeOf(records.front());
        const uint32_t last = timeOf(records.back());
        std::vector<SorKeyEventRecord> spread{records.front()};
        for (size_t k = 1; k + 1 < count; ++k) {
            SorKeyEventRecord copy = records[model];
            const auto time = static_cast<uint32_t>(first + static_cast<uint64_t>(last - first) * k / (count - 1));
            std::memcpy(copy.data() + kKeyEventTimeAt, &time, sizeof time);
            std::memset(copy.data() + kKeyEventLocationsAt, 0, kKeyEventFixedSize - kKeyEventLocationsAt);
            spread.push_back(copy);
        }
        spread.push_back(records.back());
        records = spread;
    });
}

} // namespace sortest
