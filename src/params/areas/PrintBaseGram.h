#pragma once
// The Print area (2): whether printing is on, the printer maker, the
// maker-specific settings and colour, and the commands that start printing.
// The base gram stores the block words without checks; printing itself is
// the print kinds'.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/PrintFunction.h"

#include <cstddef>
#include <cstdint>

// 14 bytes, seven little-endian 16-bit words, persisted raw by the settings backup.
struct PrintBlock {
    uint16_t PrintWord0;          // 0
    uint16_t PrintEnable;         // 6: printing on (1) or off (0)
    uint16_t PrinterMaker;        // 7: 1 "HP", 2 "EPSON", 4 "SEIKO"
    uint16_t HpPrinterSetting;    // 8
    uint16_t EpsonPrinterSetting; // 9
    uint16_t PrintWord10;         // 10
    uint16_t PrintColor;          // 11: 0 "COLOR", 1 "BW"
};

static_assert(sizeof(PrintBlock) == 14);
static_assert(offsetof(PrintBlock, PrintWord0) == 0);
static_assert(offsetof(PrintBlock, PrintEnable) == 2);
static_assert(offsetof(PrintBlock, PrinterMaker) == 4);
static_assert(offsetof(PrintBlock, HpPrinterSetting) == 6);
static_assert(offsetof(PrintBlock, EpsonPrinterSetting) == 8);
static_assert(offsetof(PrintBlock, PrintWord10) == 10);
static_assert(offsetof(PrintBlock, PrintColor) == 12);

class CPrintBaseGram : public CAreaBlockGram<kAreaPrint, PrintBlock> {
public:
    explicit CPrintBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 and 2 to 12; any other id does nothing and answers 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    virtual int32_t SetFunction0(uint16_t value);
    virtual uint16_t GetFunction0();
    virtual int32_t ExecutePrint() { return 0; }
    virtual int32_t RunFunction3() { return 0; }
    virtual int32_t RunFunction4() { return 0; }
    virtual int32_t RunFunction5() { return 0; }
    virtual uint16_t GetPrintEnable();
    virtual int32_t SetPrintEnable(uint16_t value);
    virtual uint16_t GetPrinterMaker();
    virtual int32_t SetPrinterMaker(uint16_t value);
    virtual uint16_t GetHpPrinterSetting();
    virtual int32_t SetHpPrinterSetting(uint16_t value);
    virtual uint16_t GetEpsonPrinterSetting();
    virtual int32_t SetEpsonPrinterSetting(uint16_t value);
    virtual uint16_t GetFunction10();
    virtual int32_t SetFunction10(uint16_t value);
    virtual uint16_t GetPrintColor();
    virtual int32_t SetPrintColor(uint16_t value);
    virtual int32_t SetFunction12(uint16_t) { return 0; }
    // Whether and how a print can proceed; no function id reaches it.
    virtual int32_t GetPrintCondition() { return 0; }
};

// Registers the base gram for every kind of the Print area and the
// factory-defaults gram for the ROM kind.
void RegisterPrintBaseGram();
