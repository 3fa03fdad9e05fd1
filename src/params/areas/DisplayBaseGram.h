#pragma once
// The Display area (13): the trace display's vertical scale, digits, cursor,
// overview and judgement display, plus display actions. Several values
// (knob mode, step size, wave expand ...) are kept by the system settings:
// their base bodies return 0 and the Valid gram reads and writes them there.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/DisplayFunction.h"

#include <cstddef>
#include <cstdint>

// 36 bytes, little-endian, persisted raw by the settings backup.
struct DisplayBlock {
    uint16_t function8;
    uint16_t cursorType;       // 9: 0 cross, 1 line
    uint16_t function10;
    uint16_t word6;            // not reached by the area functions
    int32_t decibelUpper;      // 18: upper level, thousandths of a dB
    uint16_t divideDecibel;    // 19: thousandths of a dB per division
    uint16_t digitDistance;    // 20: 2, 3 or 4
    uint16_t digitDecibel;     // 21: 0, 1 or 2
    uint16_t function22;
    uint16_t function23;
    uint16_t function26;
    uint16_t overviewDisplay;  // 27
    uint16_t function29;
    uint16_t function31;
    uint16_t function38;
    uint16_t judgementDisplay; // 39: 1 "Display", 0 "Hide"
    uint16_t function40;
};

static_assert(sizeof(DisplayBlock) == 36);
static_assert(offsetof(DisplayBlock, function8) == 0);
static_assert(offsetof(DisplayBlock, cursorType) == 2);
static_assert(offsetof(DisplayBlock, function10) == 4);
static_assert(offsetof(DisplayBlock, word6) == 6);
static_assert(offsetof(DisplayBlock, decibelUpper) == 8);
static_assert(offsetof(DisplayBlock, divideDecibel) == 12);
static_assert(offsetof(DisplayBlock, digitDistance) == 14);
static_assert(offsetof(DisplayBlock, digitDecibel) == 16);
static_assert(offsetof(DisplayBlock, function22) == 18);
static_assert(offsetof(DisplayBlock, function23) == 20);
static_assert(offsetof(DisplayBlock, function26) == 22);
static_assert(offsetof(DisplayBlock, overviewDisplay) == 24);
static_assert(offsetof(DisplayBlock, function29) == 26);
static_assert(offsetof(DisplayBlock, function31) == 28);
static_assert(offsetof(DisplayBlock, function38) == 30);
static_assert(offsetof(DisplayBlock, judgementDisplay) == 32);
static_assert(offsetof(DisplayBlock, function40) == 34);

class CDisplayBaseGram : public CAreaBlockGram<kAreaDisplay, DisplayBlock> {
public:
    explicit CDisplayBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Loads the factory defaults, then runs function 1 (RestoreFromRomGram).
    void SetDefaults() override;
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The factory value of function 44 (wave expand), which is kept outside
    // the block: 1 for the system languages "HE", "HC" and "HM", else 0.
    static uint16_t GetFactoryWaveExpand(const char* languageAbbreviation);

    // The operations; values are 16-bit (uint16_t) or 32-bit (int32_t) as
    // the function table gives them, and sets and runs return a dispatch result.
    virtual int32_t RestoreFromRomGram() { return 0; }
    virtual int32_t InitializeScale() { return 0; }
    virtual uint16_t GetFunction4() { return 0; }
    virtual int32_t SetFunction4(uint16_t) { return 0; }
    // Function 5: switches function 4 between 0 and 1 through its operations.
    virtual int32_t ToggleFunction4();
    virtual uint16_t GetFunction6() { return 0; }
    virtual int32_t SetFunction6(uint16_t) { return 0; }
    // Function 7: switches function 6 between 0 and 1; returns 0.
    virtual int32_t ToggleFunction6();
    virtual uint16_t GetFunction8();
    virtual int32_t SetFunction8(uint16_t value);
    virtual uint16_t GetCursorType();
    virtual int32_t SetCursorType(uint16_t value);
    virtual uint16_t GetFunction10();
    virtual int32_t SetFunction10(uint16_t value);
    virtual int32_t RunFunction11(int32_t) { return 0; }
    virtual int32_t RunFunction12(int32_t) { return 0; }
    virtual int32_t RunFunction13(int32_t) { return 0; }
    virtual int32_t GetDistanceLeft() { return 0; }
    virtual int32_t SetDistanceLeft(int32_t) { return 0; }
    virtual int32_t GetValue26() { return 0; }
    virtual int32_t GetFunction16() { return 0; }
    virtual int32_t SetFunction16(int32_t) { return 0; }
    virtual int32_t GetDivideDistance() { return 0; }
    virtual int32_t SetDivideDistance(int32_t) { return 0; }
    virtual int32_t GetDecibelUpper();
    virtual int32_t SetDecibelUpper(int32_t value);
    virtual uint16_t GetDivideDecibel();
    virtual int32_t SetDivideDecibel(uint16_t value);
    virtual uint16_t GetDigitDistance();
    virtual int32_t SetDigitDistance(uint16_t value);
    virtual uint16_t GetDigitDecibel();
    virtual int32_t SetDigitDecibel(uint16_t value);
    virtual uint16_t GetFunction22();
    virtual int32_t SetFunction22(uint16_t value);
    virtual uint16_t GetFunction23();
    virtual int32_t SetFunction23(uint16_t value);
    virtual uint16_t GetAline() { return 0; }
    virtual int32_t SetAline(uint16_t) { return 0; }
    virtual uint16_t GetSecondCursor() { return 0; }
    virtual int32_t SetSecondCursor(uint16_t) { return 0; }
    virtual uint16_t GetFunction26();
    virtual int32_t SetFunction26(uint16_t value);
    virtual uint16_t GetOverviewDisplay();
    virtual int32_t SetOverviewDisplay(uint16_t value);
    virtual uint16_t GetFunction29();
    virtual int32_t SetFunction29(uint16_t value);
    virtual uint16_t GetMarkerInformation() { return 0; }
    virtual int32_t SetMarkerInformation(uint16_t) { return 0; }
    virtual uint16_t GetFunction31();
    virtual int32_t SetFunction31(uint16_t value);
    virtual uint16_t GetColor() { return 0; }
    virtual int32_t SetColor(uint16_t) { return 0; }
    virtual void QueryFunction33(void*) {}
    virtual int32_t RunFunction0() { return 0; }
    virtual int32_t SetCursorDecibelValue(uint16_t) { return 0; }
    virtual uint16_t GetCursorDecibelValue() { return 0; }
    virtual int32_t RunFunction35() { return 0; }
    virtual int32_t GetFunction36() { return 0; }
    virtual int32_t SetEventAutoZoom(uint16_t) { return 0; }
    virtual uint16_t GetEventAutoZoom() { return 0; }
    virtual int32_t SetFunction38(uint16_t value);
    virtual uint16_t GetFunction38();
    virtual int32_t SetFunction39(uint16_t value);
    virtual uint16_t GetFunction39();
    virtual uint16_t GetFunction40();
    virtual int32_t SetFunction40(uint16_t value);
    virtual uint16_t GetFunction41() { return 0; }
    virtual int32_t SetFunction41(uint16_t) { return 0; }
    virtual uint16_t GetScale() { return 0; }
    virtual int32_t SetScale(uint16_t) { return 0; }
    virtual int32_t RunFunction43(uint16_t) { return 0; }
    virtual int32_t SetWaveExpand(uint16_t) { return 0; }
    virtual uint16_t GetWaveExpand() { return 0; }

protected:
    // The factory defaults into the block.
    void LoadFactoryDefaults();
};

// Registers the base gram for every kind of the Display area.
void RegisterDisplayBaseGram();
