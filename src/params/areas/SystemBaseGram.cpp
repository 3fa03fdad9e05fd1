/*
 * Turns a System-area request into a call of one virtual operation, chosen by the request's 16-bit
 * function number. The operations defined here ignore their arguments and keep no state, so a
 * derived kind overrides what it supports and inherits a harmless answer for the rest. A few
 * operations have no case in the switch and are reached by a direct call, for example on the
 * pointer that GetSystemGram returns. Registration makes this class the gram built for the area.
 */
#include "params/areas/SystemBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"

using namespace gram_rows;

CSystemBaseGram* CGram::GetSystemGram() const
{
    // The cast is not checked at run time. It holds as long as each gram installed for kAreaSystem
    // derives from CSystemBaseGram, so a new kind has to keep that base class.
    return static_cast<CSystemBaseGram*>(GetAreaGram(kAreaSystem));
}

void RegisterSystemBaseGram()
{
    RegisterGramForEveryKind(kAreaSystem, &MakeGram<CSystemBaseGram>);
}

int32_t CSystemBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CSystemBaseGram;
    GramFunctionRequest& r = *request;
    // The numbers have gaps: 7, 8, 14 to 17 and 57, for example, fall to the default just as 60
    // does. The rows name the operations by pointers to virtual members, so a call lands in the
    // kind's override and a kind needs no switch of its own to change what a number does.
    switch (r.Function16()) {
    case 0: return SetGet16(r, *this, &G::SetQwjMode, &G::GetQwjMode);
    case 1: return GetText(r, *this, &G::GetIdentification, kTextSize);
    case 2: return GetText(r, *this, &G::GetModelCode, kTextSize);
    case 3: return GetText(r, *this, &G::GetOptionCode, kTextSize);
    case 4: return GetText(r, *this, &G::GetFirmwareVersion, kTextSize, true);
    case 5: return GetText(r, *this, &G::GetBuildDate, kTextSize, true);
    case 6: return Get16(r, *this, &G::GetFunction6);
    case 9: return SetGetText(r, *this, &G::SetModel, &G::GetModel, kTextSize);
    case 10: return SetGetText(r, *this, &G::SetSerialNumber, &G::GetSerialNumber, kTextSize);
    case 11: return SetGet32(r, *this, &G::SetSpecialCode, &G::GetSpecialCode);
    case 12: return SetGetText(r, *this, &G::SetLanguageCode, &G::GetLanguageCode, kTextSize);
    case 13: return SetGetText(r, *this, &G::SetPowerCode, &G::GetPowerCode, kTextSize);
    case 18: return Get16(r, *this, &G::GetNetworkSetupAvailable);
    case 28: return Run(r, *this, &G::WriteSystemSettings);
    case 29: return Run(r, *this, &G::RunFunction29);
    case 30: return SetGetText(r, *this, &G::SetMacAddress, &G::GetMacAddress, kTextSize);
    case 31: return Get32(r, *this, &G::GetConfigCode);
    case 32: return Get32(r, *this, &G::GetFpgaVersionNumber);
    case 33: return SetGet32(r, *this, &G::SetFlowControl, &G::GetFlowControl);
    case 34: return SetGet16(r, *this, &G::SetPzrFlag, &G::GetPzrFlag);
    case 36: return SetGet16(r, *this, &G::SetMonitorState, &G::GetMonitorState);
    case 44: return SetGet16(r, *this, &G::SetLightSourceLock, &G::GetLightSourceLock);
    case 45: return SetGet16(r, *this, &G::SetChangeModeLock, &G::GetChangeModeLock);
    // The one indexed row: the request's index selects the counter, and the set takes it together
    // with the 32-bit value.
    case 46: return SetGetIndexed32(r, *this, &G::SetFlashWriteCount, &G::GetFlashWriteCount);
    case 47: return Get16(r, *this, &G::GetWriteState);
    case 53: return Get32(r, *this, &G::GetCpldVersionNumber);
    case 54: return GetText(r, *this, &G::GetCpldVersion, kTextSize);
    case 55: return GetText(r, *this, &G::GetFpgaVersion, kTextSize);
    case 56: return GetText(r, *this, &G::GetBoardVersion, kTextSize);
    case 58: return GetText(r, *this, &G::GetOtdrModuleIdentification, kTextSize);
    case 59: return GetText(r, *this, &G::GetOptionModuleIdentification, kTextSize);
    // The answer for an unlisted number is read from the area's info row, so changing that row
    // changes what callers get here.
    default: return GetGramAreaInfo(kAreaSystem).unknownFunctionResult;
    }
}

// Base bodies: the kinds give the behaviour.
uint16_t CSystemBaseGram::GetQwjMode() { return 0; }
// The value is dropped, because this class has no block to keep it in: setting 1 and then getting
// still gives 0.
int32_t CSystemBaseGram::SetQwjMode(uint16_t) { return 0; }
// Leaves the buffer as it was, like the other text gets below; Dispatch hands kTextSize, 256, to
// its text rows as the size.
int32_t CSystemBaseGram::GetIdentification(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetModelCode(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetOptionCode(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetFirmwareVersion(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetBuildDate(char*, size_t) { return 0; }
uint16_t CSystemBaseGram::GetFunction6() { return 0; }
// Dispatch has no case for this one, so a request can't reach it; it takes a direct virtual call.
int32_t CSystemBaseGram::GetCompanyName(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetModel(char*, size_t) { return 0; }
int32_t CSystemBaseGram::SetModel(const char*) { return 0; }
uint32_t CSystemBaseGram::GetSpecialCode() { return 0; }
int32_t CSystemBaseGram::SetSpecialCode(uint32_t) { return 0; }
int32_t CSystemBaseGram::GetSerialNumber(char*, size_t) { return 0; }
int32_t CSystemBaseGram::SetSerialNumber(const char*) { return 0; }
int32_t CSystemBaseGram::GetLanguageCode(char*, size_t) { return 0; }
int32_t CSystemBaseGram::SetLanguageCode(const char*) { return 0; }
int32_t CSystemBaseGram::GetPowerCode(char*, size_t) { return 0; }
int32_t CSystemBaseGram::SetPowerCode(const char*) { return 0; }
uint16_t CSystemBaseGram::GetNetworkSetupAvailable() { return 0; }
int32_t CSystemBaseGram::WriteSystemSettings() { return 0; }
int32_t CSystemBaseGram::RunFunction29() { return 0; }
int32_t CSystemBaseGram::GetMacAddress(char*, size_t) { return 0; }
int32_t CSystemBaseGram::SetMacAddress(const char*) { return 0; }
uint32_t CSystemBaseGram::GetFpgaVersionNumber() { return 0; }
uint32_t CSystemBaseGram::GetConfigCode() { return 0; }
uint32_t CSystemBaseGram::GetCpldVersionNumber() { return 0; }
uint32_t CSystemBaseGram::GetFlowControl() { return 0; }
int32_t CSystemBaseGram::SetFlowControl(uint32_t) { return 0; }
uint16_t CSystemBaseGram::GetPzrFlag() { return 0; }
int32_t CSystemBaseGram::SetPzrFlag(uint16_t) { return 0; }
uint16_t CSystemBaseGram::GetUnroutedFlag() { return 0; }
int32_t CSystemBaseGram::SetUnroutedFlag(uint16_t) { return 0; }
uint16_t CSystemBaseGram::GetMonitorState() { return 0; }
int32_t CSystemBaseGram::SetMonitorState(uint16_t) { return 0; }
// Unlike the other numeric gets, the default is 1, so a kind that wants 0 has to override it.
uint16_t CSystemBaseGram::GetUnroutedValue() { return 1; }
int32_t CSystemBaseGram::SetUnroutedText(const char*) { return 0; }
uint16_t CSystemBaseGram::GetLightSourceLock() { return 0; }
int32_t CSystemBaseGram::SetLightSourceLock(uint16_t) { return 0; }
uint16_t CSystemBaseGram::GetChangeModeLock() { return 0; }
int32_t CSystemBaseGram::SetChangeModeLock(uint16_t) { return 0; }
// Any index gives 0 and no range is checked here; a kind that uses the index to look up a counter
// has to bound it first.
uint32_t CSystemBaseGram::GetFlashWriteCount(uint16_t) { return 0; }
int32_t CSystemBaseGram::SetFlashWriteCount(uint16_t, uint32_t) { return 0; }
// The value 1 stands for a successful last write, so 0 agrees with WriteSystemSettings above,
// which writes nothing.
uint16_t CSystemBaseGram::GetWriteState() { return 0; }
int32_t CSystemBaseGram::GetCpldVersion(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetFpgaVersion(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetBoardVersion(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetOtdrModuleIdentification(char*, size_t) { return 0; }
int32_t CSystemBaseGram::GetOptionModuleIdentification(char*, size_t) { return 0; }
