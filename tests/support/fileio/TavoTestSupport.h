#pragma once
// A foreign "TAVO_Special" block built record by record, for the tests of its
// reader and of the SOR reader that meets it in a file.

#include "support/fileio/SorTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavotest {

inline void Poke16(std::vector<uint8_t>& body, size_t offset, uint16_t value)
{
    body.at(offset) = static_cast<uint8_t>(value);
    body.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

inline void Poke32(std::vector<uint8_t>& body, size_t offset, uint32_t value)
{
    Poke16(body, offset, static_cast<uint16_t>(value));
    Poke16(body, offset + 2, static_cast<uint16_t>(value >> 16));
}

// The parts of one block, each record as its body; lengths follow the bodies.
struct TavoBlock {
    std::vector<uint8_t> acquisition = std::vector<uint8_t>(68);
    std::vector<uint8_t> analysis = std::vector<uint8_t>(170);
    std::vector<uint8_t> reference = std::vector<uint8_t>(8);
    std::vector<uint8_t> eventValues = std::vector<uint8_t>(10);
    std::vector<uint8_t> groupIndexes;
    std::vector<uint8_t> settings = std::vector<uint8_t>(590);
    std::vector<uint8_t> closing = std::vector<uint8_t>(7);

    TavoBlock()
    {
        Poke32(acquisition, 24, 0xFFFFFFFF); // no cursor
        for (size_t i = 0; i < 6; ++i) {
            Poke32(acquisition, 28 + 4 * i, 0xFFFFFFFF); // no free markers
        }
        Poke32(settings, 0, 590);
    }
    std::vector<uint8_t> Get(bool issue2) const
    {
        sortest::Bytes bytes;
        if (issue2) {
            bytes.Text("TAVO_Special");
        }
        bytes.U16(1).U16(2).U16(3).U16(4);
        for (const std::vector<uint8_t>* body :
             {&acquisition, &analysis, &reference, &eventValues, &groupIndexes, &settings, &closing}) {
            bytes.U16(0).U16(0).I32(static_cast<int32_t>(body->size())).I32(0).U16(0).Append(*body);
        }
        return bytes.Get();
    }
};

} // namespace tavotest
