#pragma once
// The in-memory image of one SOR file: the map as the writer lays it out,
// the standard blocks, up to 102 key events and the maker-special block.
// Every trace format is read into one and the SOR writer writes from one.
// Large (the point array alone takes 512,000 bytes): keep it in a long-lived
// or static object, never on a small stack. Construction leaves the values
// undefined; Initialize sets every default.

#include "fileio/sor/SorChecksum.h"
#include "fileio/sor/SorDataPts.h"
#include "fileio/sor/SorFxdParams.h"
#include "fileio/sor/SorGenParams.h"
#include "fileio/sor/SorKeyEvents.h"
#include "fileio/sor/SorMap.h"
#include "fileio/sor/SorMakerBlock.h"
#include "fileio/sor/SorSupParams.h"

#include <cstdint>
#include <span>

class CSorVer2 {
public:
    static constexpr uint32_t kMapBlockCount = 7;
    static constexpr uint32_t kKeyEventCapacity = 102;

    CSorVer2() = default;
    CSorVer2(const CSorVer2&) = default;
    CSorVer2& operator=(const CSorVer2&) = default;
    // Virtual like its accessors.
    virtual ~CSorVer2() = default;

    virtual CSorMapBlockHeader* GetMapBlockHeader() { return &mapHeader_; }
    // Entry 0 to 6; null otherwise.
    virtual CSorMapBlock* GetMapBlock(uint32_t index);
    virtual CSorGeneralParametersBlock* GetGeneralParametersBlock() { return &general_; }
    virtual CSorSupplierParametersBlock* GetSupplierParametersBlock() { return &supplier_; }
    virtual CSorFixedParametersBlock* GetFixedParametersBlock() { return &fixed_; }
    virtual CSorKeyEventBlockHeader* GetKeyEventBlockHeader() { return &keyEventHeader_; }
    // Key event 0 to 101; null otherwise.
    virtual CSorKeyEventBlock* GetKeyEventBlock(uint32_t index);
    virtual CSorKeyEventBlockFooter* GetKeyEventBlockFooter() { return &keyEventFooter_; }
    virtual CSorDataPointsBlock* GetDataPointsBlock() { return &dataPoints_; }
    virtual CSorQuentaraSpecialBlock* GetSpecialBlock() { return &special_; }
    virtual CSorChecksumBlock* GetChecksumBlock() { return &checksum_; }
    virtual void Initialize();

    // All key-event records, for the block's reader and writer.
    std::span<CSorKeyEventBlock> GetKeyEventBlocks() { return keyEvents_; }
    // The backscatter coefficient another maker's file gave (thousandths of a
    // dB at a 1 ns pulse) where the reader took another one for the trace,
    // the file's being none a fibre can have; 0 when it took the file's.
    // Not part of the file: Initialize clears it.
    void SetReplacedBackscatter(int32_t milliDb) { replacedBackscatter_ = milliDb; }
    int32_t GetReplacedBackscatter() const { return replacedBackscatter_; }

private:
    CSorMapBlockHeader mapHeader_;
    CSorMapBlock mapBlocks_[kMapBlockCount];
    CSorGeneralParametersBlock general_;
    CSorSupplierParametersBlock supplier_;
    CSorFixedParametersBlock fixed_;
    CSorKeyEventBlockHeader keyEventHeader_;
    CSorKeyEventBlock keyEvents_[kKeyEventCapacity];
    CSorKeyEventBlockFooter keyEventFooter_;
    CSorDataPointsBlock dataPoints_;
    CSorQuentaraSpecialBlock special_;
    CSorChecksumBlock checksum_;
    int32_t replacedBackscatter_ = 0;
};
