#pragma once
// The MultiFiberLossTest area (22): the command and state interface of the
// multi-fibre loss test. The kinds keep the test's settings; the base bodies
// are empty or constant, and one operation switches the instrument into the
// loss-test function.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/MultiFiberLossTestFunction.h"

#include <cstddef>
#include <cstdint>

// 6 bytes, carried and backed up; no base operation reads or writes them.
struct MultiFiberLossTestBlock {
    uint16_t words[3];
};

static_assert(sizeof(MultiFiberLossTestBlock) == 6);
static_assert(offsetof(MultiFiberLossTestBlock, words) == 0);

class CMultiFiberLossTestBaseGram
    : public CAreaBlockGram<kAreaMultiFiberLossTest, MultiFiberLossTestBlock> {
public:
    // The buffer of the project-name get (1).
    static constexpr size_t kProjectNameSize = 257;

    explicit CMultiFiberLossTestBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 to 27; any other id answers -1.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // Runs without a value: 0, 2, 4, 10 to 21 (the loss-test sequence steps).
    virtual int32_t RunFunction(uint16_t) { return 0; }
    // 1: the project name.
    virtual int32_t SetFunction1(const char*) { return 0; }
    virtual int32_t GetFunction1(char*, size_t) { return 0; }
    // 16-bit settings: 3 test item, 5 to 7 wavelengths, 8 layout flag,
    // 9 fibre limit, 22 loss-test state.
    virtual int32_t SetValue(uint16_t, uint16_t) { return 0; }
    virtual uint16_t GetValue(uint16_t) { return 0; }
    // 23 to 26: menu enable predicates.
    virtual uint16_t GetEnable(uint16_t) { return 1; }

    // 27: re-applies the layout flag (8), sets MenuFunction 11 and the
    // power-meter unit 0 where the container has those grams.
    int32_t EnterLossTestFunction();
};

// Registers the base gram for every kind of the MultiFiberLossTest area (the
// factory block is all zero, as the base gram is built).
void RegisterMultiFiberLossTestBaseGram();
