#pragma once
// The Label area (18): the label information of a trace (operator, company,
// cable and fibre identifiers, locations, fibre type, current-data flag, the
// label text). Those live in the current trace's label record, so their base
// bodies store nothing and a text get writes nothing; the Valid gram copies
// them to and from the trace. The block holds two words of its own.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/LabelFunction.h"

#include <cstddef>
#include <cstdint>

// A label text holds at most 36 characters; a caller's buffer takes 37 bytes.
inline constexpr int32_t kLabelTextSize = 37;

// 42 bytes, little-endian, persisted raw by the settings backup.
struct LabelBlock {
    uint16_t function15;   // mode word: 1 or 2 make the trace refresh clear the label text
    uint8_t reserved2[38];
    uint16_t function19;   // cleared by function 11
};

static_assert(sizeof(LabelBlock) == 42);
static_assert(offsetof(LabelBlock, function15) == 0);
static_assert(offsetof(LabelBlock, reserved2) == 2);
static_assert(offsetof(LabelBlock, function19) == 40);

class CLabelBaseGram : public CAreaBlockGram<kAreaLabel, LabelBlock> {
public:
    // The block starts as the factory block (all zeros).
    explicit CLabelBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Function 15 to 0, then function 11, through the operations.
    void SetDefaults() override;
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The operations; values are 16-bit (uint16_t) or 32-bit (int32_t), sets
    // and runs return a dispatch result, text gets fill at most `size` bytes
    // of the caller's buffer.
    virtual int32_t SetLabel(const char*) { return 0; }
    virtual void GetLabel(char*, size_t) {}
    virtual int32_t SetFunction18Text(const char*) { return 0; }
    virtual void GetFunction18Text(char*, size_t) {}
    virtual int32_t SetOperator(const char*) { return 0; }
    virtual void GetOperator(char*, size_t) {}
    virtual int32_t SetCompany(const char*) { return 0; }
    virtual void GetCompany(char*, size_t) {}
    virtual int32_t SetCableId(const char*) { return 0; }
    virtual void GetCableId(char*, size_t) {}
    virtual int32_t SetFiberId(const char*) { return 0; }
    virtual void GetFiberId(char*, size_t) {}
    virtual int32_t SetFiberType(uint16_t) { return 0; }
    virtual uint16_t GetFiberType() { return 0; }
    virtual int32_t SetOriginatingLocation(const char*) { return 0; }
    virtual void GetOriginatingLocation(char*, size_t) {}
    virtual int32_t SetTerminatingLocation(const char*) { return 0; }
    virtual void GetTerminatingLocation(char*, size_t) {}
    virtual int32_t SetCableCode(const char*) { return 0; }
    virtual void GetCableCode(char*, size_t) {}
    virtual int32_t SetCurrentDataFlag(uint16_t) { return 0; }
    virtual uint16_t GetCurrentDataFlag() { return 0; }
    virtual int32_t SetFunction10(uint16_t) { return 0; }
    virtual uint16_t GetFunction10() { return 0; }
    virtual int32_t SetFunction12(int32_t) { return 0; }
    virtual int32_t GetFunction12() { return 0; }
    virtual int32_t SetFunction13(uint16_t) { return 0; }
    virtual uint16_t GetFunction13() { return 0; }
    virtual int32_t SetFunction14(int32_t) { return 0; }
    virtual int32_t GetFunction14() { return 0; }
    virtual int32_t SetFunction15(uint16_t value);
    virtual uint16_t GetFunction15();
    virtual int32_t SetFunction16(uint16_t) { return 0; }
    virtual uint16_t GetFunction16() { return 0; }
    virtual int32_t SetFunction17Text(const char*) { return 0; }
    virtual void GetFunction17Text(char*, size_t) {}
    virtual int32_t SetFunction19(uint16_t value);
    virtual uint16_t GetFunction19();
    virtual void QueryFunction20(void*) {}
    // Function 11: clears function 19.
    virtual int32_t RunFunction11();
};

// Registers the base gram for every kind of the Label area.
void RegisterLabelBaseGram();
