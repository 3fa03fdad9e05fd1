#pragma once
// The Print area (2) as every kind shares it: what the maker-specific words
// answer for the stored maker and the File area's mode, and which output
// (colour or black and white) a print uses.

#include "params/areas/PrintBaseGram.h"

#include <cstdint>

class CPrintValidGram : public CPrintBaseGram {
public:
    using CPrintBaseGram::CPrintBaseGram;

    static constexpr uint16_t kPrintFileModeDirect = 10;
    static constexpr uint16_t kPrintMakerDirect = 4;

    uint16_t GetFunction0() override;
    int32_t ExecutePrint() override { return 0; }
    uint16_t GetPrintEnable() override { return 1; }        // 6
    int32_t SetPrintEnable(uint16_t) override { return 0; }  // 6: ignored
    uint16_t GetPrinterMaker() override;                     // 7
    uint16_t GetHpPrinterSetting() override;                 // 8
    uint16_t GetEpsonPrinterSetting() override;              // 9
    uint16_t GetFunction10() override;
    uint16_t GetPrintColor() override;                       // 11
    // 3 for black and white; else the Display area's colour (3 read as 0).
    uint16_t GetOutputSelection();

protected:
    // The File area's mode word: File function 23 as the container's File
    // gram reads it; 0 without a File gram.
    virtual uint16_t QueryFileMode();

private:
    bool IsDirectPrint();
};

// Registers the Valid gram of the Print area.
void RegisterPrintValidGram();
