#pragma once
// The SelfTest area: starts the instrument self-test and reports the power
// supply. Its 2-byte block holds the one word of function 1; it has no factory
// defaults and is not backed up.

#include "params/AreaGram.h"
#include "params/areas/SelfTestFunction.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct SelfTestBlock {
    uint16_t SelfTestWord; // set and read by function 1 only
};
static_assert(std::is_standard_layout_v<SelfTestBlock>);
static_assert(sizeof(SelfTestBlock) == 2);
static_assert(offsetof(SelfTestBlock, SelfTestWord) == 0);

class CSelfTestBaseGram : public CAreaBlockGram<kAreaSelfTest, SelfTestBlock> {
public:
    // Size of the caller's buffer that the battery-voltage text fills.
    static constexpr size_t kTextSize = 16;

    explicit CSelfTestBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 to 3; any other id gives 1.
    int32_t Dispatch(GramFunctionRequest* request) override;

    virtual int32_t StartSelfTest();
    // Stores the value in SelfTestWord.
    virtual int32_t SetFunction1(uint16_t value);
    virtual uint16_t GetPowerType();
    virtual int32_t GetBatteryVoltage(char* buffer, size_t size);

private:
    uint16_t GetFunction1() { return Data().SelfTestWord; }
};

// Registers CSelfTestBaseGram for every gram kind of the SelfTest area, until
// the kind grams exist.
void RegisterSelfTestBaseGram();
