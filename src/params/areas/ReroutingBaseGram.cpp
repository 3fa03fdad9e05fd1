/*
 * Serves the rerouting area: a request's function number selects a row in Dispatch, which calls
 * the matching method. Some rows go through helpers that are handed a setter and a getter, while
 * others act without looking at the operation. Part of the settings sits in one block that the
 * defaults overwrite, and two values are kept beside it. Bodies that return 0 without touching
 * state leave the work to derived grams, and the six selection rows are built on two such pairs.
 */
#include "params/areas/ReroutingBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"

using namespace gram_rows;

namespace {

// The values are positional, so they follow the member order of ReroutingBlock and must move with
// it. With the base getters, functions 5 to 8 then read 10, functions 23, 37 and 38 read 0 and
// function 48 reads 1. No base body reads or writes the words at 14 and 26 or the value at 20 on
// its own; they are set here with the whole block.
constexpr ReroutingBlock kReroutingFactoryDefaults = {
    10, 10, 10, 10, 0, 0, 0, 0, // 16-bit words at 0 to 14
    10, 10,                     // 32-bit values at 16 and 20
    1, 0,                       // 16-bit words at 24 and 26
};

// The "always" rows act whatever `operation` holds; a get writes its result.
int32_t AlwaysGet16(GramFunctionRequest& request, uint16_t value)
{
    request.SetValue16(value);
    return kGramDone;
}

int32_t AlwaysGet32(GramFunctionRequest& request, int32_t value)
{
    // The request carries 32 bits unsigned, so a negative result travels as its bit pattern: -1
    // becomes 0xFFFFFFFF.
    request.SetValue32(static_cast<uint32_t>(value));
    return kGramDone;
}

} // namespace

CReroutingBaseGram* CGram::GetReroutingGram() const
{
    return static_cast<CReroutingBaseGram*>(GetAreaGram(kAreaRerouting));
}

void RegisterReroutingBaseGram()
{
    RegisterGramForEveryKind(kAreaRerouting, &MakeGram<CReroutingBaseGram>);
}

void CReroutingBaseGram::SetDefaults()
{
    // The block is loaded first, so that a derived RunSlot7Default works on fresh defaults and its
    // changes are not overwritten.
    LoadFactoryDefaults();
    RunSlot7Default();
}

// Replaces the whole block in one assignment. The values of functions 18 and 19 live outside the
// block and keep what they held.
void CReroutingBaseGram::LoadFactoryDefaults() { Data() = kReroutingFactoryDefaults; }

int32_t CReroutingBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CReroutingBaseGram;
    GramFunctionRequest& r = *request;
    // Taken before the switch for every number, though just 2, 3 and 4 use it. The cast undoes the
    // unsigned transport, so 0xFFFFFFFF arrives as -1.
    const auto value32 = static_cast<int32_t>(r.GetValue32());
    switch (r.Function16()) {
    case 0: return SetGet32(r, *this, &G::SetFunction0, &G::GetFunction0);
    case 1: return SetGet32(r, *this, &G::SetFunction1, &G::GetFunction1);
    // Called directly, whatever the operation, with the method's return value as the dispatch
    // result. The same holds for 3, 4, 9 to 11, 13 to 16 and 39.
    case 2: return RunFunction2(value32);
    case 3: return RunFunction3(value32);
    case 4: return RunFunction4(value32);
    case 5: return SetGet16(r, *this, &G::SetFunction5, &G::GetFunction5);
    case 6: return SetGet16(r, *this, &G::SetFunction6, &G::GetFunction6);
    case 7: return SetGet16(r, *this, &G::SetFunction7, &G::GetFunction7);
    case 8: return SetGet16(r, *this, &G::SetFunction8, &G::GetFunction8);
    case 9: return RunFunction9();
    case 10: return RunFunction10();
    case 11: return RunFunction11();
    // The getter runs first and its value is written into the request; the dispatch result is
    // kGramDone, not the value. Functions 24 to 26 work the same way.
    case 12: return AlwaysGet16(r, GetFunction12());
    case 13: return RunFunction13();
    case 14: return RunFunction14();
    case 15: return RunFunction15();
    case 16: return RunFunction16();
    case 17: return SetGet16(r, *this, &G::SetFunction17, &G::GetFunction17);
    case 18: return SetGet16(r, *this, &G::SetFunction18, &G::GetFunction18);
    case 19: return SetGet16(r, *this, &G::SetFunction19, &G::GetFunction19);
    case 20: return SetGet16(r, *this, &G::SetFunction20, &G::GetFunction20);
    case 21: return SetGet16(r, *this, &G::SetFunction21, &G::GetFunction21);
    case 22: return SetGet32(r, *this, &G::SetFunction22, &G::GetFunction22);
    case 23: return SetGet16(r, *this, &G::SetFunction23, &G::GetFunction23);
    case 24: return AlwaysGet16(r, GetFunction24());
    case 25: return AlwaysGet16(r, GetFunction25());
    case 26: return AlwaysGet32(r, GetFunction26());
    case 27: return SetGet32(r, *this, &G::SetFirstFiberNumber, &G::GetFirstFiberNumber);
    case 28: return SetGet32(r, *this, &G::SetFiberCount, &G::GetFiberCount);
    case 29: return SetGet16(r, *this, &G::SetFunction29, &G::GetFunction29);
    // Rows 30 to 35 present two three-way choices as six on/off flags: 30 to 32 set or test
    // selection A, 33 to 35 selection B.
    case 30: return SetGet16(r, *this, &G::SelectA0, &G::IsSelectionA0);
    case 31: return SetGet16(r, *this, &G::SelectA1, &G::IsSelectionA1);
    case 32: return SetGet16(r, *this, &G::SelectA2, &G::IsSelectionA2);
    case 33: return SetGet16(r, *this, &G::SelectB0, &G::IsSelectionB0);
    case 34: return SetGet16(r, *this, &G::SelectB1, &G::IsSelectionB1);
    case 35: return SetGet16(r, *this, &G::SelectB2, &G::IsSelectionB2);
    case 36: return SetGet16(r, *this, &G::SetFunction36, &G::GetFunction36);
    case 37: return SetGet16(r, *this, &G::SetFunction37, &G::GetFunction37);
    case 38: return SetGet16(r, *this, &G::SetFunction38, &G::GetFunction38);
    // Runs the second half of SetDefaults alone, so the block is not reloaded.
    case 39: return RunSlot7Default();
    case 40: return SetGet32(r, *this, &G::SetFunction40, &G::GetFunction40);
    // In the base, setting 41 or 47 ends in SetFiberCount just as setting 28 does, but only 28
    // reads through GetFiberCount.
    case 41: return SetGet32(r, *this, &G::SetFunction41, &G::GetFunction41);
    case 42: return SetGet16(r, *this, &G::SetFunction42, &G::GetFunction42);
    case 43: return SetGet16(r, *this, &G::SetFunction43, &G::GetFunction43);
    case 44: return SetGet16(r, *this, &G::SetFunction44, &G::GetFunction44);
    case 45: return SetGet16(r, *this, &G::SetFunction45, &G::GetFunction45);
    case 46: return SetGet16(r, *this, &G::SetFunction46, &G::GetFunction46);
    case 47: return SetGet32(r, *this, &G::SetFunction47, &G::GetFunction47);
    case 48: return SetGet16(r, *this, &G::SetFunction48, &G::GetFunction48);
    case 49: return Run(r, *this, &G::RunFunction49);
    case 50: return Run(r, *this, &G::RunFunction50);
    // The numbers run against the columns: 51 is entry 2, 52 is entry 1 and 53 is entry 0. The
    // getters need a 16-bit index, which is why these rows use the indexed helper.
    case 51: return SetGetIndexed16(r, *this, &G::SetColumnEntry2, &G::GetColumnEntry2);
    case 52: return SetGetIndexed16(r, *this, &G::SetColumnEntry1, &G::GetColumnEntry1);
    case 53: return SetGetIndexed16(r, *this, &G::SetColumnEntry0, &G::GetColumnEntry0);
    case 54: return SetGetIndexed16(r, *this, &G::SetFunction54, &G::GetFunction54);
    default: return GetGramAreaInfo(kAreaRerouting).unknownFunctionResult;
    }
}

// Base bodies: the words of functions 5 to 8, 18, 19, 23, 37, 38 and 48 are
// read and stored as given, 40 stores only, 41 and 47 forward their value to
// SetFiberCount; everything else is the kinds' and returns 0.
int32_t CReroutingBaseGram::RunSlot7Default() { return 0; }
int32_t CReroutingBaseGram::SetFunction0(int32_t) { return 0; }
int32_t CReroutingBaseGram::GetFunction0() { return 0; }
int32_t CReroutingBaseGram::SetFunction1(int32_t) { return 0; }
int32_t CReroutingBaseGram::GetFunction1() { return 0; }
int32_t CReroutingBaseGram::RunFunction2(int32_t) { return 0; }
int32_t CReroutingBaseGram::RunFunction3(int32_t) { return 0; }
int32_t CReroutingBaseGram::RunFunction4(int32_t) { return 0; }
// Writes the block directly and returns 0 instead of a result from Store. Functions 5, 6, 7 and 8
// use the words at offsets 0, 2, 4 and 6.
int32_t CReroutingBaseGram::SetFunction5(uint16_t value) { Data().ReroutingWord0 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction5() { return Data().ReroutingWord0; }
int32_t CReroutingBaseGram::SetFunction6(uint16_t value) { Data().ReroutingWord2 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction6() { return Data().ReroutingWord2; }
int32_t CReroutingBaseGram::SetFunction7(uint16_t value) { Data().ReroutingWord4 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction7() { return Data().ReroutingWord4; }
int32_t CReroutingBaseGram::SetFunction8(uint16_t value) { Data().ReroutingWord6 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction8() { return Data().ReroutingWord6; }
int32_t CReroutingBaseGram::RunFunction9() { return 0; }
int32_t CReroutingBaseGram::RunFunction10() { return 0; }
int32_t CReroutingBaseGram::RunFunction11() { return 0; }
uint16_t CReroutingBaseGram::GetFunction12() { return 0; }
int32_t CReroutingBaseGram::RunFunction13() { return 0; }
int32_t CReroutingBaseGram::RunFunction14() { return 0; }
int32_t CReroutingBaseGram::RunFunction15() { return 0; }
int32_t CReroutingBaseGram::RunFunction16() { return 0; }
int32_t CReroutingBaseGram::SetFunction17(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction17() { return 0; }
// Kept in a member of the gram rather than in the block, so copying or resetting Data() neither
// carries nor changes it. Function 19 works likewise.
int32_t CReroutingBaseGram::SetFunction18(uint16_t value) { ReroutingValue18 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction18() { return ReroutingValue18; }
int32_t CReroutingBaseGram::SetFunction19(uint16_t value) { ReroutingValue19 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction19() { return ReroutingValue19; }
int32_t CReroutingBaseGram::SetFunction20(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction20() { return 0; }
int32_t CReroutingBaseGram::SetFunction21(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction21() { return 0; }
int32_t CReroutingBaseGram::SetFunction22(int32_t) { return 0; }
int32_t CReroutingBaseGram::GetFunction22() { return 0; }
// The run of block words goes on under scattered numbers: functions 23, 37 and 38 use offsets 8,
// 10 and 12.
int32_t CReroutingBaseGram::SetFunction23(uint16_t value) { Data().ReroutingWord8 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction23() { return Data().ReroutingWord8; }
uint16_t CReroutingBaseGram::GetFunction24() { return 0; }
uint16_t CReroutingBaseGram::GetFunction25() { return 0; }
int32_t CReroutingBaseGram::GetFunction26() { return 0; }
int32_t CReroutingBaseGram::SetFirstFiberNumber(int32_t) { return 0; }
int32_t CReroutingBaseGram::GetFirstFiberNumber() { return 0; }
int32_t CReroutingBaseGram::SetFiberCount(int32_t) { return 0; }
int32_t CReroutingBaseGram::GetFiberCount() { return 0; }
int32_t CReroutingBaseGram::SetFunction29(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction29() { return 0; }
// Both selections read 0 in the base, so flags A0 and B0 read 1 and the other four read 0.
int32_t CReroutingBaseGram::SetSelectionB(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetSelectionB() { return 0; }
int32_t CReroutingBaseGram::SetSelectionA(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetSelectionA() { return 0; }

// Turns an on/off value into a choice: a nonzero value calls the setter with the fixed choice
// number, and 0 does nothing. SelectA1(5) calls SetSelectionA(1), while SelectA1(0) leaves
// selection A alone, so a choice is left by selecting another one, not by clearing its flag.
int32_t CReroutingBaseGram::Choose(int32_t (CReroutingBaseGram::*set)(uint16_t), uint16_t choice,
                                   uint16_t value)
{
    if (value != 0) {
        (this->*set)(choice);
    }
    // The setter's own result is dropped, so the answer is 0 even if an override of it returns
    // something else.
    return 0;
}

int32_t CReroutingBaseGram::SelectA0(uint16_t value) { return Choose(&CReroutingBaseGram::SetSelectionA, 0, value); }
// Each flag is worked out from the selection on every read, so one selection value sets at most
// one flag of its group. A value outside 0 to 2 makes all three 0.
uint16_t CReroutingBaseGram::IsSelectionA0() { return GetSelectionA() == 0 ? 1 : 0; }
int32_t CReroutingBaseGram::SelectA1(uint16_t value) { return Choose(&CReroutingBaseGram::SetSelectionA, 1, value); }
uint16_t CReroutingBaseGram::IsSelectionA1() { return GetSelectionA() == 1 ? 1 : 0; }
int32_t CReroutingBaseGram::SelectA2(uint16_t value) { return Choose(&CReroutingBaseGram::SetSelectionA, 2, value); }
uint16_t CReroutingBaseGram::IsSelectionA2() { return GetSelectionA() == 2 ? 1 : 0; }
int32_t CReroutingBaseGram::SelectB0(uint16_t value) { return Choose(&CReroutingBaseGram::SetSelectionB, 0, value); }
uint16_t CReroutingBaseGram::IsSelectionB0() { return GetSelectionB() == 0 ? 1 : 0; }
int32_t CReroutingBaseGram::SelectB1(uint16_t value) { return Choose(&CReroutingBaseGram::SetSelectionB, 1, value); }
uint16_t CReroutingBaseGram::IsSelectionB1() { return GetSelectionB() == 1 ? 1 : 0; }
int32_t CReroutingBaseGram::SelectB2(uint16_t value) { return Choose(&CReroutingBaseGram::SetSelectionB, 2, value); }
uint16_t CReroutingBaseGram::IsSelectionB2() { return GetSelectionB() == 2 ? 1 : 0; }

int32_t CReroutingBaseGram::SetFunction36(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction36() { return 0; }
int32_t CReroutingBaseGram::SetFunction37(uint16_t value) { Data().ReroutingWord10 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction37() { return Data().ReroutingWord10; }
int32_t CReroutingBaseGram::SetFunction38(uint16_t value) { Data().ReroutingWord12 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction38() { return Data().ReroutingWord12; }
// The base has no table behind the column entries: whatever the index, sets are dropped and gets
// return 0.
int32_t CReroutingBaseGram::SetColumnEntry2(uint16_t, uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetColumnEntry2(uint16_t) { return 0; }
int32_t CReroutingBaseGram::SetColumnEntry1(uint16_t, uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetColumnEntry1(uint16_t) { return 0; }
int32_t CReroutingBaseGram::SetColumnEntry0(uint16_t, uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetColumnEntry0(uint16_t) { return 0; }
int32_t CReroutingBaseGram::SetFunction54(uint16_t, uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction54(uint16_t) { return 0; }
// Writes the block value at offset 16; reading it back is not part of the base, whose getter
// returns 0.
int32_t CReroutingBaseGram::SetFunction40(int32_t value) { Data().ReroutingValue16 = value; return 0; }
int32_t CReroutingBaseGram::GetFunction40() { return 0; }
int32_t CReroutingBaseGram::SetFunction41(int32_t value) { return SetFiberCount(value); }
int32_t CReroutingBaseGram::GetFunction41() { return 0; }
int32_t CReroutingBaseGram::SetFunction42(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction42() { return 0; }
int32_t CReroutingBaseGram::SetFunction43(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction43() { return 0; }
int32_t CReroutingBaseGram::SetFunction44(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction44() { return 0; }
int32_t CReroutingBaseGram::SetFunction45(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction45() { return 0; }
int32_t CReroutingBaseGram::SetFunction46(uint16_t) { return 0; }
uint16_t CReroutingBaseGram::GetFunction46() { return 0; }
int32_t CReroutingBaseGram::SetFunction47(int32_t value) { return SetFiberCount(value); }
int32_t CReroutingBaseGram::GetFunction47() { return 0; }
// Uses the word after the two 32-bit values, at offset 24, whose factory default is 1.
int32_t CReroutingBaseGram::SetFunction48(uint16_t value) { Data().ReroutingWord24 = value; return 0; }
uint16_t CReroutingBaseGram::GetFunction48() { return Data().ReroutingWord24; }
int32_t CReroutingBaseGram::RunFunction49() { return 0; }
int32_t CReroutingBaseGram::RunFunction50() { return 0; }
