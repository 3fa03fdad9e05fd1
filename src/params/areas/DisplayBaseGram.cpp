/*
 * Holds the display settings in one block and exposes them by function number. SetDefaults fills
 * the block from a compile-time factory image and then lets RestoreFromRomGram run on top of it.
 * After that, Dispatch turns a request into a call of a setter, getter or run operation, and the
 * simple accessors work directly on fields of the block through Data() and Store. A few numbers
 * have hand-written rows because their flags or results differ from the common pattern.
 */
#include "params/areas/DisplayBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/DisplayRomGram.h"

#include <cstring>

namespace {

using DisplayGram = CDisplayBaseGram;
using namespace gram_rows;

// Comes from the area table at compile time, so the default branch of Dispatch needs no number of
// its own.
constexpr int32_t kDisplayUnknownFunction = GetGramAreaInfo(kAreaDisplay).unknownFunctionResult;

// Being constexpr, the image is computed by the compiler and needs no start-up code, so it does
// not depend on the order in which static objects are initialised.
constexpr DisplayBlock MakeDisplayFactoryBlock()
{
    // The braces value-initialise the block, so a field not assigned below holds zero or the
    // struct's own default, not an indeterminate value. A new field that needs another start value
    // must be added here.
    DisplayBlock block{};
    block.word6 = 5000;
    // 60000 does not fit a signed 16-bit integer, whose limit is 32767. The accessors for this
    // field use int32_t, while those for divideDecibel use uint16_t.
    block.decibelUpper = 60000;
    block.divideDecibel = 7500;
    block.digitDistance = 4;
    block.digitDecibel = 2;
    block.function22 = 2;
    block.overviewDisplay = 1;
    block.function38 = 1;
    return block;
}

constexpr DisplayBlock kDisplayFactoryBlock = MakeDisplayFactoryBlock();

} // namespace

// Gives 1 for three language codes and 0 otherwise. It only computes the value and does not store
// it in the block; the factory image has no assignment for it either.
uint16_t CDisplayBaseGram::GetFactoryWaveExpand(const char* languageAbbreviation)
{
    // strcmp must not be given a null pointer, so a missing language is answered here with 0.
    if (languageAbbreviation == nullptr) {
        return 0;
    }
    for (const char* code : {"HE", "HC", "HM"}) {
        // The whole string must match, including case: "HE" gives 1, while "he" and "HEX" give 0.
        if (std::strcmp(languageAbbreviation, code) == 0) {
            return 1;
        }
    }
    return 0;
}

// Assigns the complete block, so settings changed earlier through the setters are lost, not only
// those with a factory value of their own.
void CDisplayBaseGram::LoadFactoryDefaults() { Data() = kDisplayFactoryBlock; }
// The order matters: loading the factory image second would overwrite whatever the restore had put
// into the block. The result of the restore is not passed on.
void CDisplayBaseGram::SetDefaults() { LoadFactoryDefaults(); RestoreFromRomGram(); }
// Any non-zero value counts as on, so 0 becomes 1, and both 1 and 2 become 0. The setter's result
// is returned to the caller.
int32_t CDisplayBaseGram::ToggleFunction4() { return SetFunction4(GetFunction4() == 0 ? 1 : 0); }
// Same rule as ToggleFunction4, but the setter's result is dropped and the caller gets 0 whatever
// it was.
int32_t CDisplayBaseGram::ToggleFunction6() { SetFunction6(GetFunction6() == 0 ? 1 : 0); return 0; }

// ---- Block values ----

uint16_t CDisplayBaseGram::GetFunction8() { return Data().function8; }
// The setters in this group pass the field and the new value to Store and return its result as the
// dispatch result. They apply no limits of their own, so a value is handed over as it came.
int32_t CDisplayBaseGram::SetFunction8(uint16_t value) { return Store(Data().function8, value); }
uint16_t CDisplayBaseGram::GetCursorType() { return Data().cursorType; }
int32_t CDisplayBaseGram::SetCursorType(uint16_t value) { return Store(Data().cursorType, value); }
uint16_t CDisplayBaseGram::GetFunction10() { return Data().function10; }
int32_t CDisplayBaseGram::SetFunction10(uint16_t value) { return Store(Data().function10, value); }
int32_t CDisplayBaseGram::GetDecibelUpper() { return Data().decibelUpper; }
// Signed and 32 bits wide, unlike its 16-bit neighbours, so Dispatch has to use the SetGet32 row
// for it. A 16-bit row could not carry values above 65535 or below zero.
int32_t CDisplayBaseGram::SetDecibelUpper(int32_t value) { return Store(Data().decibelUpper, value); }
uint16_t CDisplayBaseGram::GetDivideDecibel() { return Data().divideDecibel; }
int32_t CDisplayBaseGram::SetDivideDecibel(uint16_t value) { return Store(Data().divideDecibel, value); }
uint16_t CDisplayBaseGram::GetDigitDistance() { return Data().digitDistance; }
int32_t CDisplayBaseGram::SetDigitDistance(uint16_t value) { return Store(Data().digitDistance, value); }
uint16_t CDisplayBaseGram::GetDigitDecibel() { return Data().digitDecibel; }
int32_t CDisplayBaseGram::SetDigitDecibel(uint16_t value) { return Store(Data().digitDecibel, value); }
uint16_t CDisplayBaseGram::GetFunction22() { return Data().function22; }
int32_t CDisplayBaseGram::SetFunction22(uint16_t value) { return Store(Data().function22, value); }
uint16_t CDisplayBaseGram::GetFunction23() { return Data().function23; }
int32_t CDisplayBaseGram::SetFunction23(uint16_t value) { return Store(Data().function23, value); }
uint16_t CDisplayBaseGram::GetFunction26() { return Data().function26; }
int32_t CDisplayBaseGram::SetFunction26(uint16_t value) { return Store(Data().function26, value); }
uint16_t CDisplayBaseGram::GetOverviewDisplay() { return Data().overviewDisplay; }
int32_t CDisplayBaseGram::SetOverviewDisplay(uint16_t value) { return Store(Data().overviewDisplay, value); }
uint16_t CDisplayBaseGram::GetFunction29() { return Data().function29; }
int32_t CDisplayBaseGram::SetFunction29(uint16_t value) { return Store(Data().function29, value); }
uint16_t CDisplayBaseGram::GetFunction31() { return Data().function31; }
int32_t CDisplayBaseGram::SetFunction31(uint16_t value) { return Store(Data().function31, value); }
int32_t CDisplayBaseGram::SetFunction38(uint16_t value) { return Store(Data().function38, value); }
uint16_t CDisplayBaseGram::GetFunction38() { return Data().function38; }
// Number 39 is kept in the field judgementDisplay, so a search for function39 in the block finds
// nothing. The getter below must use the same field.
int32_t CDisplayBaseGram::SetFunction39(uint16_t value) { return Store(Data().judgementDisplay, value); }
uint16_t CDisplayBaseGram::GetFunction39() { return Data().judgementDisplay; }
uint16_t CDisplayBaseGram::GetFunction40() { return Data().function40; }
int32_t CDisplayBaseGram::SetFunction40(uint16_t value) { return Store(Data().function40, value); }

// ---- Dispatcher ----

int32_t CDisplayBaseGram::Dispatch(GramFunctionRequest* request)
{
    // No null test is made, so the caller must pass a valid request.
    GramFunctionRequest& r = *request;
    DisplayGram& g = *this;
    switch (r.Function16()) {
    case 0: return Run(r, g, &DisplayGram::RunFunction0);
    case 1: return Run(r, g, &DisplayGram::RestoreFromRomGram);
    case 2: return Run(r, g, &DisplayGram::InitializeScale);
    case 4: return SetGet16(r, g, &DisplayGram::SetFunction4, &DisplayGram::GetFunction4);
    // Numbers 5 and 7 flip the values that 4 and 6 set and read, so a change to one of those
    // setters also affects its toggle.
    case 5: return Run(r, g, &DisplayGram::ToggleFunction4);
    case 6: return SetGet16(r, g, &DisplayGram::SetFunction6, &DisplayGram::GetFunction6);
    case 7: return Run(r, g, &DisplayGram::ToggleFunction6);
    case 8: return SetGet16(r, g, &DisplayGram::SetFunction8, &DisplayGram::GetFunction8);
    case 9: return SetGet16(r, g, &DisplayGram::SetCursorType, &DisplayGram::GetCursorType);
    case 10: return SetGet16(r, g, &DisplayGram::SetFunction10, &DisplayGram::GetFunction10);
    case 11: return Run32(r, g, &DisplayGram::RunFunction11);
    case 12: return Run32(r, g, &DisplayGram::RunFunction12);
    case 13: return Run32(r, g, &DisplayGram::RunFunction13);
    case 14: return SetGet32(r, g, &DisplayGram::SetDistanceLeft, &DisplayGram::GetDistanceLeft);
    case 16: return SetGet32(r, g, &DisplayGram::SetFunction16, &DisplayGram::GetFunction16);
    case 17: return SetGet32(r, g, &DisplayGram::SetDivideDistance, &DisplayGram::GetDivideDistance);
    case 18: return SetGet32(r, g, &DisplayGram::SetDecibelUpper, &DisplayGram::GetDecibelUpper);
    case 19: return SetGet16(r, g, &DisplayGram::SetDivideDecibel, &DisplayGram::GetDivideDecibel);
    case 20: return SetGet16(r, g, &DisplayGram::SetDigitDistance, &DisplayGram::GetDigitDistance);
    case 21: return SetGet16(r, g, &DisplayGram::SetDigitDecibel, &DisplayGram::GetDigitDecibel);
    case 22: return SetGet16(r, g, &DisplayGram::SetFunction22, &DisplayGram::GetFunction22);
    case 23: return SetGet16(r, g, &DisplayGram::SetFunction23, &DisplayGram::GetFunction23);
    case 24: return SetGet16(r, g, &DisplayGram::SetAline, &DisplayGram::GetAline);
    case 25: return SetGet16(r, g, &DisplayGram::SetSecondCursor, &DisplayGram::GetSecondCursor);
    case 26: return SetGet16(r, g, &DisplayGram::SetFunction26, &DisplayGram::GetFunction26);
    case 27: return SetGet16(r, g, &DisplayGram::SetOverviewDisplay, &DisplayGram::GetOverviewDisplay);
    case 28: return SetGet16(r, g, &DisplayGram::SetMarkerInformation, &DisplayGram::GetMarkerInformation);
    case 29: return SetGet16(r, g, &DisplayGram::SetFunction29, &DisplayGram::GetFunction29);
    case 31: return SetGet16(r, g, &DisplayGram::SetFunction31, &DisplayGram::GetFunction31);
    case 32: return SetGet16(r, g, &DisplayGram::SetColor, &DisplayGram::GetColor);
    case 33:
        // The caller's result object is filled by the operation.
        if (IsPlainGet(r)) {
            // The operation writes through the pointer taken from the request, so the caller must
            // supply an object that outlives the call. Its outcome does not reach the dispatch
            // result, which is kGramDone in either case.
            QueryFunction33(r.GetValuePointer());
        }
        return kGramDone;
    case 34: return SetGet16(r, g, &DisplayGram::SetCursorDecibelValue, &DisplayGram::GetCursorDecibelValue);
    case 35: return Run(r, g, &DisplayGram::RunFunction35);
    case 36:
        // A get that acts on flag 1 only.
        if (IsSetOrRun(r)) {
            // The cast keeps the bit pattern, so a result of -1 would arrive as 0xFFFFFFFF. When
            // the test fails, the request's value stays as it was, though the answer is still
            // kGramDone.
            r.SetValue32(static_cast<uint32_t>(GetFunction36()));
        }
        return kGramDone;
    case 37: return SetGet16(r, g, &DisplayGram::SetEventAutoZoom, &DisplayGram::GetEventAutoZoom);
    case 38: return SetGet16(r, g, &DisplayGram::SetFunction38, &DisplayGram::GetFunction38);
    case 39: return SetGet16(r, g, &DisplayGram::SetFunction39, &DisplayGram::GetFunction39);
    case 40: return SetGet16(r, g, &DisplayGram::SetFunction40, &DisplayGram::GetFunction40);
    case 41: return SetGet16(r, g, &DisplayGram::SetFunction41, &DisplayGram::GetFunction41);
    case 42: return SetGet16(r, g, &DisplayGram::SetScale, &DisplayGram::GetScale);
    case 43:
        // The dispatch result is the low 16 bits of the operation's.
        return Set16(r, g, [](DisplayGram& x, uint16_t value) {
            // The inner cast cuts to 16 bits and the outer one widens without a sign: 0x12345
            // becomes 0x2345, and -1 becomes 65535. A caller therefore cannot recognise a failure
            // by testing for a negative result.
            return static_cast<int32_t>(static_cast<uint16_t>(x.RunFunction43(value)));
        });
    case 44: return SetGet16(r, g, &DisplayGram::SetWaveExpand, &DisplayGram::GetWaveExpand);
    default: return kDisplayUnknownFunction; // 3, 15, 30 and ids above 44
    }
}

CDisplayBaseGram* CGram::GetDisplayGram() const
{
    // Unchecked cast: each class registered for this area, CDisplayRomGram included, has to derive
    // from CDisplayBaseGram.
    return static_cast<CDisplayBaseGram*>(GetAreaGram(kAreaDisplay));
}

void RegisterDisplayBaseGram()
{
    RegisterGramForEveryKind(kAreaDisplay, &MakeGram<CDisplayBaseGram>);
    // The Rom kind gets its own class. Keep this after the registration for every kind, which
    // covers Rom as well, so that the special entry is the last one made.
    RegisterGramKind(kAreaDisplay, GramKind::Rom, &MakeGram<CDisplayRomGram>);
}
