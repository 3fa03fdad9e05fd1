#pragma once
// The LightSource area (19): the stabilised light source and the visible
// light source: wavelength and modulation, start, stop and state of each,
// the output port and further mode words. The base gram stores the block
// words; starting and stopping are the acquisition kind's, which drives the
// hardware, so their base bodies do nothing.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/LightSourceFunction.h"

#include <cstddef>
#include <cstdint>

// 14 bytes, seven little-endian 16-bit words, persisted raw by the settings backup.
struct LightSourceBlock {
    uint16_t wavelength;  // 0: wavelength code, 1 "GI 850nm" ... 3 "SM 1310nm" ... 7 "SM 1650nm"
    uint16_t modulation;  // 1: 0 "CW", 1 "270Hz", 2 "1kHz", 3 "2kHz"
    uint16_t function9;
    uint16_t function11;  // a second wavelength code: the wavelength the power adjustment works on
    uint16_t function12;
    uint16_t function13;
    uint16_t outputPort;  // 15: 1 "Port2", 0 "Port3"
};

static_assert(sizeof(LightSourceBlock) == 14);
static_assert(offsetof(LightSourceBlock, wavelength) == 0);
static_assert(offsetof(LightSourceBlock, modulation) == 2);
static_assert(offsetof(LightSourceBlock, function9) == 4);
static_assert(offsetof(LightSourceBlock, function11) == 6);
static_assert(offsetof(LightSourceBlock, function12) == 8);
static_assert(offsetof(LightSourceBlock, function13) == 10);
static_assert(offsetof(LightSourceBlock, outputPort) == 12);

class CLightSourceBaseGram : public CAreaBlockGram<kAreaLightSource, LightSourceBlock> {
public:
    explicit CLightSourceBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Runs ResetToUnitDefaults.
    void SetDefaults() override;
    // Function ids 0 to 15; any other id does nothing and answers 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The operations; sets and runs return a dispatch result.
    virtual int32_t ResetToUnitDefaults() { return 0; }
    virtual uint16_t GetWavelength();
    virtual int32_t SetWavelength(uint16_t value);
    virtual uint16_t GetModulation();
    virtual int32_t SetModulation(uint16_t value);
    virtual int32_t ExecuteLightSource() { return 0; }
    virtual int32_t AbortLightSource() { return 0; }
    virtual int32_t RunFunction5() { return 0; }
    virtual int32_t StartVisibleLight() { return 0; }
    virtual int32_t StopVisibleLight() { return 0; }
    virtual uint16_t GetLightSourceState() { return 0; }
    // 1 starts the visible light source, any other value stops it.
    virtual int32_t SetVisibleLightState(uint16_t value);
    virtual uint16_t GetVisibleLightState() { return 0; }
    virtual int32_t SetFunction9(uint16_t value);
    virtual uint16_t GetFunction9();
    virtual int32_t SetFunction11(uint16_t value);
    virtual uint16_t GetFunction11();
    virtual int32_t SetFunction12(uint16_t value);
    virtual uint16_t GetFunction12();
    virtual int32_t SetFunction13(uint16_t value);
    virtual uint16_t GetFunction13();
    virtual uint16_t GetFunction14() { return 1; }
    virtual int32_t SetFunction10(uint16_t) { return 0; }
    virtual int32_t SetFunction15(uint16_t value);
    virtual uint16_t GetFunction15();
};

// Registers the base gram for every kind of the LightSource area and the
// factory-defaults gram for the ROM kind.
void RegisterLightSourceBaseGram();
