/*
 * Routes numbered Misc requests to virtual members, so a derived gram changes behaviour by
 * overriding and leaves the numbering alone. Dispatch first tries a switch of fixed ids; what is
 * left goes through SmartBatteryRegister, which turns an id into a register number for the two
 * battery readers. The base bodies mostly return 0 and touch nothing. The exceptions are the date
 * members and one flag, which keep what was last set in the gram itself.
 */
#include "params/areas/MiscBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"

#include <iterator>

using namespace gram_rows;

namespace {

// The three id ranges adjoin without a gap: 34 to 62, 63 to 67, 68 to 71. Dispatch relies on them
// not overlapping ids it handles in its switch, since the switch is tried first.
constexpr uint16_t kFirstSmartBatteryValue = 34;  // register 0x00; 34 to 62 in order
constexpr uint16_t kLastSmartBatteryValue = 62;   // register 0x1C
constexpr uint16_t kFirstSmartBatteryText = 63;
constexpr uint16_t kLastSmartBatteryText = 67;
constexpr uint16_t kFirstCellVoltage = 68;        // cell 4, register 0x3C
constexpr uint16_t kLastCellVoltage = 71;         // cell 1, register 0x3F
// A table is needed because the text registers are not consecutive: after 0x23 comes 0x2F. The
// order follows the function ids from 63 up.
constexpr uint8_t kSmartBatteryTextRegisters[] = {0x20, 0x21, 0x22, 0x23, 0x2F};
// Stops the build if a text id is added without its register, which would otherwise let the lookup
// read past the table.
static_assert(std::size(kSmartBatteryTextRegisters) ==
              kLastSmartBatteryText - kFirstSmartBatteryText + 1);

} // namespace

CMiscBaseGram* CGram::GetMiscGram() const
{
    // The cast is unchecked, so whatever is registered for the Misc area must derive from
    // CMiscBaseGram. A null gram stays null, and callers have to allow for it.
    return static_cast<CMiscBaseGram*>(GetAreaGram(kAreaMisc));
}

void RegisterMiscBaseGram()
{
    RegisterGramForEveryKind(kAreaMisc, &MakeGram<CMiscBaseGram>);
}

// Pure mapping that reads no hardware. Being static, it needs no gram.
int32_t CMiscBaseGram::SmartBatteryRegister(uint16_t function)
{
    if (function >= kFirstSmartBatteryValue && function <= kLastSmartBatteryValue) {
        // Registers run in step with the ids, so the offset is the register: 47 gives 13, which is
        // 0x0D.
        return function - kFirstSmartBatteryValue;
    }
    if (function >= kFirstSmartBatteryText && function <= kLastSmartBatteryText) {
        // Id 67 gives index 4 and so register 0x2F.
        return kSmartBatteryTextRegisters[function - kFirstSmartBatteryText];
    }
    if (function >= kFirstCellVoltage && function <= kLastCellVoltage) {
        // Register numbers rise while cell numbers fall: id 69 gives 0x3D, which is cell 3.
        return 0x3C + (function - kFirstCellVoltage);
    }
    // Register 0 is a valid result (id 34), so "no register" has to be negative, and callers must
    // test for below zero rather than for zero.
    return -1;
}

// Each case pairs an id with the helper for its access and width: run, set, get or both, 16 or 32
// bits, or text. The member pointers name virtual functions, so a call through them reaches the
// derived override.
int32_t CMiscBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CMiscBaseGram;
    GramFunctionRequest& r = *request;
    const uint16_t function = r.Function16();
    switch (function) {
    case 0: return Run(r, *this, &G::InitializeSetup);
    case 1: return Run(r, *this, &G::InitializeAllSettings);
    case 2: return Run(r, *this, &G::RunFunction2);
    case 3: return Set16(r, *this, &G::RunFunction3);
    case 4: return GetText(r, *this, &G::GetFunction4, kTextSize);
    case 5: return Run(r, *this, &G::ResetSettings);
    case 6: return Run(r, *this, &G::LoadSystemSettings);
    case 7: return Run(r, *this, &G::RunFunction7);
    case 8: return SetGet16(r, *this, &G::SetDateMode, &G::GetDateMode);
    case 9: return SetGet32(r, *this, &G::SetYear, &G::GetYear);
    case 10: return SetGet32(r, *this, &G::SetMonth, &G::GetMonth);
    case 11: return SetGet32(r, *this, &G::SetDay, &G::GetDay);
    case 12: return SetGet32(r, *this, &G::SetHour, &G::GetHour);
    case 13: return SetGet32(r, *this, &G::SetMinute, &G::GetMinute);
    case 14: return SetGet32(r, *this, &G::SetSecond, &G::GetSecond);
    case 15: return Run(r, *this, &G::SetDate);
    case 16: return GetText(r, *this, &G::GetDateText, kTextSize, true);
    case 17: return Run(r, *this, &G::RunFunction17);
    case 18: return Run(r, *this, &G::RunFunction18);
    case 19: return SetGet16(r, *this, &G::SetLanguage, &G::GetLanguage);
    case 20: return SetGet16(r, *this, &G::SetFunction20, &G::GetFunction20);
    case 21: return SetGet16(r, *this, &G::SetAlarmSound, &G::GetAlarmSound);
    case 23: return SetGet16(r, *this, &G::SetBatteryPowerSave, &G::GetBatteryPowerSave);
    case 24: return Get16(r, *this, &G::GetPowerState);
    case 25: return Run(r, *this, &G::RunFunction25);
    case 26: return SetGet16(r, *this, &G::SetAcBrightness, &G::GetAcBrightness);
    case 27: return SetGet16(r, *this, &G::SetBatteryBrightness, &G::GetBatteryBrightness);
    case 28: return SetGet16(r, *this, &G::SetReturnLossMode, &G::GetReturnLossMode);
    case 29: return SetGet16(r, *this, &G::SetFunction29, &G::GetFunction29);
    case 30: return SetGet16(r, *this, &G::SetFunction30, &G::GetFunction30);
    case 32: return SetGet16(r, *this, &G::SetBacklightOff, &G::GetBacklightOff);
    case 33: return SetGet16(r, *this, &G::SetFunction33, &G::GetFunction33);
    case 72: return Get32(r, *this, &G::GetFunction72);
    case 73: return SetGet16(r, *this, &G::SetTouchOperation, &G::GetTouchOperation);
    case 74: return SetGet16(r, *this, &G::SetFunction74, &G::GetFunction74);
    // Ids 34 to 71 have no case of their own and arrive here together with the unassigned ones.
    default: break;
    }
    const int32_t smartBatteryRegister = SmartBatteryRegister(function);
    if (smartBatteryRegister < 0) {
        // The answer for unassigned ids such as 22, 31 or 75 comes from the area's table entry,
        // not from a constant here.
        return GetGramAreaInfo(kAreaMisc).unknownFunctionResult;
    }
    // The narrowing loses nothing: negatives have returned already and the highest register is
    // 0x3F.
    const auto reg = static_cast<uint8_t>(smartBatteryRegister);
    // Text and number registers need different readers, and the choice is made on the function id,
    // not on the register number.
    if (function >= kFirstSmartBatteryText && function <= kLastSmartBatteryText) {
        // The register is captured by value because the helper passes only the gram and the
        // buffer.
        auto readText = [reg](G& gram, char* buffer, size_t size) {
            return gram.ReadBatteryBlock(reg, buffer, size);
        };
        return GetText(r, *this, readText, kTextSize, true);
    }
    return Get32(r, *this, [reg](G& gram) { return gram.ReadBatteryWord(reg); });
}

// Base bodies: the kinds give the behaviour, except the date members and the
// flag of function 20, which the base reads and stores as given.
int32_t CMiscBaseGram::InitializeSetup() { return 0; }
int32_t CMiscBaseGram::InitializeAllSettings() { return 0; }
int32_t CMiscBaseGram::RunFunction2() { return 0; }
int32_t CMiscBaseGram::GetFunction4(char*, size_t) { return 0; }
int32_t CMiscBaseGram::RunFunction3(uint16_t) { return 0; }
int32_t CMiscBaseGram::ResetSettings() { return 0; }
int32_t CMiscBaseGram::LoadSystemSettings() { return 0; }
int32_t CMiscBaseGram::RunFunction7() { return 0; }
uint16_t CMiscBaseGram::GetDateMode() { return 0; }
int32_t CMiscBaseGram::SetDateMode(uint16_t) { return 0; }
int32_t CMiscBaseGram::GetYear() { return DateYear; }
// The date setters check no range: month 13 is stored and read back as 13. They change only this
// gram's members; the clock is left to SetDate, so the parts are set first and function 15 is run
// last.
int32_t CMiscBaseGram::SetYear(int32_t value) { DateYear = value; return 0; }
int32_t CMiscBaseGram::GetMonth() { return DateMonth; }
int32_t CMiscBaseGram::SetMonth(int32_t value) { DateMonth = value; return 0; }
int32_t CMiscBaseGram::GetDay() { return DateDay; }
int32_t CMiscBaseGram::SetDay(int32_t value) { DateDay = value; return 0; }
int32_t CMiscBaseGram::GetHour() { return DateHour; }
int32_t CMiscBaseGram::SetHour(int32_t value) { DateHour = value; return 0; }
int32_t CMiscBaseGram::GetMinute() { return DateMinute; }
int32_t CMiscBaseGram::SetMinute(int32_t value) { DateMinute = value; return 0; }
int32_t CMiscBaseGram::GetSecond() { return DateSecond; }
int32_t CMiscBaseGram::SetSecond(int32_t value) { DateSecond = value; return 0; }
int32_t CMiscBaseGram::SetDate() { return 0; }
// Leaves the buffer unwritten, as the other base text readers do.
int32_t CMiscBaseGram::GetDateText(char*, size_t) { return 0; }
int32_t CMiscBaseGram::RunFunction17() { return 0; }
int32_t CMiscBaseGram::RunFunction18() { return 0; }
uint16_t CMiscBaseGram::GetLanguage() { return 0; }
// Drops the value, so a get after a set still gives 0 unless a derived gram overrides the pair.
int32_t CMiscBaseGram::SetLanguage(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetFunction20() { return MiscFlag20; }
// Stores all 16 bits without reducing them to 0 or 1.
int32_t CMiscBaseGram::SetFunction20(uint16_t value) { MiscFlag20 = value; return 0; }
uint16_t CMiscBaseGram::GetAlarmSound() { return 0; }
int32_t CMiscBaseGram::SetAlarmSound(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetBacklightOff() { return 0; }
int32_t CMiscBaseGram::SetBacklightOff(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetBatteryPowerSave() { return 0; }
int32_t CMiscBaseGram::SetBatteryPowerSave(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetPowerState() { return 0; }
int32_t CMiscBaseGram::RunFunction25() { return 0; }
uint16_t CMiscBaseGram::GetAcBrightness() { return 0; }
int32_t CMiscBaseGram::SetAcBrightness(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetBatteryBrightness() { return 0; }
int32_t CMiscBaseGram::SetBatteryBrightness(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetReturnLossMode() { return 0; }
int32_t CMiscBaseGram::SetReturnLossMode(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetFunction29() { return 0; }
int32_t CMiscBaseGram::SetFunction29(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetFunction30() { return 0; }
int32_t CMiscBaseGram::SetFunction30(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetFunction33() { return 0; }
int32_t CMiscBaseGram::SetFunction33(uint16_t) { return 0; }
// Gives 0 for every register, which a caller cannot tell from a real reading of 0.
int32_t CMiscBaseGram::ReadBatteryWord(uint8_t) { return 0; }
int32_t CMiscBaseGram::ReadBatteryBlock(uint8_t, char*, size_t) { return 0; }
int32_t CMiscBaseGram::GetFunction72() { return 0; }
// Dispatch has no case for this one, so it is reached only by calling the gram directly, for
// example through GetMiscGram.
uint16_t CMiscBaseGram::IsAcAdapterConnected() { return 0; }
int32_t CMiscBaseGram::SetTouchOperation(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetTouchOperation() { return 0; }
int32_t CMiscBaseGram::SetFunction74(uint16_t) { return 0; }
uint16_t CMiscBaseGram::GetFunction74() { return 0; }
