#pragma once
// The Rerouting area: the rerouting project (a set of fibres, each measured in
// several phases and judged per fibre and phase). Most of the project lives in
// the rerouting data manager, which the kinds read and write; the base owns a
// 28-byte block, two words of its own and the function table.

#include "params/AreaGram.h"
#include "params/areas/ReroutingFunction.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct ReroutingBlock {
    uint16_t ReroutingWord0;   // function 5
    uint16_t ReroutingWord2;   // function 6
    uint16_t ReroutingWord4;   // function 7
    uint16_t ReroutingWord6;   // function 8
    uint16_t ReroutingWord8;   // function 23
    uint16_t ReroutingWord10;  // function 37
    uint16_t ReroutingWord12;  // function 38
    uint16_t Reserved14;       // whole-block copies only
    int32_t ReroutingValue16;  // set by function 40
    int32_t Reserved20;        // whole-block copies only
    uint16_t ReroutingWord24;  // function 48
    uint16_t Reserved26;       // whole-block copies only
};
static_assert(std::is_standard_layout_v<ReroutingBlock>);
static_assert(sizeof(ReroutingBlock) == 28);
static_assert(offsetof(ReroutingBlock, ReroutingWord0) == 0);
static_assert(offsetof(ReroutingBlock, ReroutingWord2) == 2);
static_assert(offsetof(ReroutingBlock, ReroutingWord4) == 4);
static_assert(offsetof(ReroutingBlock, ReroutingWord6) == 6);
static_assert(offsetof(ReroutingBlock, ReroutingWord8) == 8);
static_assert(offsetof(ReroutingBlock, ReroutingWord10) == 10);
static_assert(offsetof(ReroutingBlock, ReroutingWord12) == 12);
static_assert(offsetof(ReroutingBlock, Reserved14) == 14);
static_assert(offsetof(ReroutingBlock, ReroutingValue16) == 16);
static_assert(offsetof(ReroutingBlock, Reserved20) == 20);
static_assert(offsetof(ReroutingBlock, ReroutingWord24) == 24);
static_assert(offsetof(ReroutingBlock, Reserved26) == 26);

class CReroutingBaseGram : public CAreaBlockGram<kAreaRerouting, ReroutingBlock> {
public:
    explicit CReroutingBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Loads the factory block, then runs RunSlot7Default.
    void SetDefaults() override;
    void LoadFactoryDefaults();
    // Function ids 0 to 54; ids beyond give 0. Some rows act whatever
    // `operation` holds (the "always" rows).
    int32_t Dispatch(GramFunctionRequest* request) override;

    virtual int32_t RunSlot7Default();
    virtual int32_t SetFunction0(int32_t value);
    virtual int32_t GetFunction0();
    virtual int32_t SetFunction1(int32_t value);
    virtual int32_t GetFunction1();
    virtual int32_t RunFunction2(int32_t value);
    virtual int32_t RunFunction3(int32_t value);
    virtual int32_t RunFunction4(int32_t value);
    virtual int32_t SetFunction5(uint16_t value);
    virtual uint16_t GetFunction5();
    virtual int32_t SetFunction6(uint16_t value);
    virtual uint16_t GetFunction6();
    virtual int32_t SetFunction7(uint16_t value);
    virtual uint16_t GetFunction7();
    virtual int32_t SetFunction8(uint16_t value);
    virtual uint16_t GetFunction8();
    virtual int32_t RunFunction9();
    virtual int32_t RunFunction10();
    virtual int32_t RunFunction11();
    // The judgement of the selected fibre and phase.
    virtual uint16_t GetFunction12();
    virtual int32_t RunFunction13();
    virtual int32_t RunFunction14();
    virtual int32_t RunFunction15();
    virtual int32_t RunFunction16();
    virtual int32_t SetFunction17(uint16_t value);
    virtual uint16_t GetFunction17();
    virtual int32_t SetFunction18(uint16_t value);
    virtual uint16_t GetFunction18();
    virtual int32_t SetFunction19(uint16_t value);
    virtual uint16_t GetFunction19();
    virtual int32_t SetFunction20(uint16_t value);
    virtual uint16_t GetFunction20();
    virtual int32_t SetFunction21(uint16_t value);
    virtual uint16_t GetFunction21();
    virtual int32_t SetFunction22(int32_t value);
    virtual int32_t GetFunction22();
    virtual int32_t SetFunction23(uint16_t value);
    virtual uint16_t GetFunction23();
    virtual uint16_t GetFunction24();
    virtual uint16_t GetFunction25();
    virtual int32_t GetFunction26();
    virtual int32_t SetFirstFiberNumber(int32_t value);
    virtual int32_t GetFirstFiberNumber();
    virtual int32_t SetFiberCount(int32_t value);
    virtual int32_t GetFiberCount();
    virtual int32_t SetFunction29(uint16_t value);
    virtual uint16_t GetFunction29();
    // The two three-way selections; the base holds no value for them.
    virtual int32_t SetSelectionB(uint16_t value);
    virtual uint16_t GetSelectionB();
    virtual int32_t SetSelectionA(uint16_t value);
    virtual uint16_t GetSelectionA();
    // Functions 30 to 35: SelectXk sets selection X to k for a value other
    // than 0 (0 does nothing); IsSelectionXk reads 1 while selection X is k.
    virtual int32_t SelectA0(uint16_t value);
    virtual uint16_t IsSelectionA0();
    virtual int32_t SelectA1(uint16_t value);
    virtual uint16_t IsSelectionA1();
    virtual int32_t SelectA2(uint16_t value);
    virtual uint16_t IsSelectionA2();
    virtual int32_t SelectB0(uint16_t value);
    virtual uint16_t IsSelectionB0();
    virtual int32_t SelectB1(uint16_t value);
    virtual uint16_t IsSelectionB1();
    virtual int32_t SelectB2(uint16_t value);
    virtual uint16_t IsSelectionB2();
    virtual int32_t SetFunction36(uint16_t value);
    virtual uint16_t GetFunction36();
    virtual int32_t SetFunction37(uint16_t value);
    virtual uint16_t GetFunction37();
    virtual int32_t SetFunction38(uint16_t value);
    virtual uint16_t GetFunction38();
    virtual int32_t SetColumnEntry2(uint16_t index, uint16_t value);
    virtual uint16_t GetColumnEntry2(uint16_t index);
    virtual int32_t SetColumnEntry1(uint16_t index, uint16_t value);
    virtual uint16_t GetColumnEntry1(uint16_t index);
    virtual int32_t SetColumnEntry0(uint16_t index, uint16_t value);
    virtual uint16_t GetColumnEntry0(uint16_t index);
    virtual int32_t SetFunction54(uint16_t index, uint16_t value);
    virtual uint16_t GetFunction54(uint16_t index);
    virtual int32_t SetFunction40(int32_t value);
    virtual int32_t GetFunction40();
    virtual int32_t SetFunction41(int32_t value);
    virtual int32_t GetFunction41();
    virtual int32_t SetFunction42(uint16_t value);
    virtual uint16_t GetFunction42();
    virtual int32_t SetFunction43(uint16_t value);
    virtual uint16_t GetFunction43();
    virtual int32_t SetFunction44(uint16_t value);
    virtual uint16_t GetFunction44();
    virtual int32_t SetFunction45(uint16_t value);
    virtual uint16_t GetFunction45();
    virtual int32_t SetFunction46(uint16_t value);
    virtual uint16_t GetFunction46();
    virtual int32_t SetFunction47(int32_t value);
    virtual int32_t GetFunction47();
    virtual int32_t SetFunction48(uint16_t value);
    virtual uint16_t GetFunction48();
    virtual int32_t RunFunction49();
    virtual int32_t RunFunction50();

private:
    // Sets a selection to the choice when the value is not 0.
    int32_t Choose(int32_t (CReroutingBaseGram::*set)(uint16_t), uint16_t choice, uint16_t value);

    uint16_t ReroutingValue18 = 0;
    uint16_t ReroutingValue19 = 0;
};

// Registers CReroutingBaseGram for every gram kind of the Rerouting area,
// until the kind grams exist; the ROM gram (factory block) is a Valid gram
// and registers with it.
void RegisterReroutingBaseGram();
