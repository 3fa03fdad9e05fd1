#pragma once
// The checksum block that ends a SOR file ("Cksum"), and the checksum itself:
// CRC-16 with polynomial 0x1021, initial value 0xFFFF, most significant bit
// first, no reflection and no final inversion, over every byte of the file
// before the checksum value.

#include "trace/model/TraceServices.h"

#include <cstdint>
#include <span>

class CByteWriter;

uint16_t ComputeSorChecksum(std::span<const uint8_t> bytes);

class CSorChecksumBlock {
public:
    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual uint16_t GetChecksum() const { return checksum_; }
    virtual bool SetChecksum(uint16_t value) { checksum_ = value; return true; }
    virtual void Initialize();

    // The name with its zero byte, then the checksum of every byte the
    // writer holds at that point (the stored value is not written).
    void Write(CByteWriter& out) const;
    // 8 with its name.
    int32_t GetWrittenSize() const;

private:
    char name_[6] = "Cksum";
    uint16_t checksum_ = 0;
};
