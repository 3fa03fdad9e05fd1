/*
 * Answers questions about the instrument's identity, versions and flags by fetching each value at
 * the time of the call; the class adds no fields of its own. Most getters go to the system
 * manager, either through the two small text helpers or with a lambda handed to
 * ReadFromSyncManager. Others read driver words, the instrument status or the calibration grams
 * reached through the owning container. The text getters fill the caller's buffer and return 0
 * whatever they found, so only the buffer carries the answer.
 */
#include "grams/valid/SystemValidGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/Gram.h"
#include "params/AreaSetting.h"
#include "params/GramKindRegistry.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterBaseGram.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ValueTextBuilder.h"

#include <cstdio>
#include <cstring>

namespace {

using lumidoc::values::ValueTextBuilder;

// Compared as a whole and case-sensitively with the stored model in GetPzrFlag, so a changed
// spelling here would switch that flag.
constexpr const char* kSystemValidUnknownModel = "UNKNOWN_MODEL";
// The answer to a write-counter set whose index has no counter.
constexpr int32_t kSystemValidNoCounter = 1;
// A module text (model, serial number, connector) read for the joined identity.
constexpr size_t kSystemValidModuleText = 32;

// A version word as "%01x.%02x": high byte, low byte.
void FormatSystemVersionWord(uint32_t word, char* buffer, size_t size)
{
    // Only the low 16 bits count: 0x0205 gives "2.05" and 0x1234 gives "12.34". The high byte has
    // no leading zero, the low byte is padded to two digits.
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%01x.%02x", (word >> 8) & 0xFFu, word & 0xFFu);
    }
}

// Three module texts joined as "%s,%s,%s", cut to the buffer.
void JoinSystemModuleTexts(const char* first, const char* second, const char* third, char* buffer, size_t size)
{
    // The commas are appended even around empty texts, so three empty parts give ",," and a reader
    // can still split the answer by position.
    ValueTextBuilder(buffer, size).Append(first).Append(',').Append(second).Append(',').Append(third);
}

// A text of the system manager into the caller's buffer; 0.
int32_t SystemValidIniText(SyncSystemText key, char* buffer, size_t size)
{
    ReadSyncSystemText(key, buffer, size);
    return 0;
}

// The counterpart of SystemValidIniText for version texts; the two key types are separate
// enumerations, so each needs its own reader.
int32_t SystemValidVersionText(SyncVersionText key, char* buffer, size_t size)
{
    ReadSyncVersionText(key, buffer, size);
    return 0;
}

} // namespace

void RegisterSystemValidGram()
{
    // Both kinds are given the same factory, so a change to a getter here shows in Valid and Seq
    // alike.
    RegisterGramForKinds(kAreaSystem, {GramKind::Valid, GramKind::Seq}, &MakeGram<CSystemValidGram>);
}

uint16_t CSystemValidGram::GetQwjMode()
{
    return ReadFromSyncManager([](ISyncSystemManager& m) { return m.GetProductModeFlag(); }) ? 1 : 0;
}

int32_t CSystemValidGram::GetIdentification(char* buffer, size_t size)
{
    return SystemValidVersionText(SyncVersionText::Identity, buffer, size);
}

int32_t CSystemValidGram::GetModelCode(char* buffer, size_t size)
{
    return SystemValidVersionText(SyncVersionText::ModelCode, buffer, size);
}

int32_t CSystemValidGram::GetOptionCode(char* buffer, size_t size)
{
    return SystemValidVersionText(SyncVersionText::OptionCode, buffer, size);
}

int32_t CSystemValidGram::GetFirmwareVersion(char* buffer, size_t size)
{
    return SystemValidVersionText(SyncVersionText::Firmware, buffer, size);
}

int32_t CSystemValidGram::GetBuildDate(char* buffer, size_t size)
{
    // The build date is answered with the version text stored under the Program key.
    return SystemValidVersionText(SyncVersionText::Program, buffer, size);
}

uint16_t CSystemValidGram::GetFunction6() { return 2; }

int32_t CSystemValidGram::GetCompanyName(char* buffer, size_t size)
{
    return SystemValidIniText(SyncSystemText::Company, buffer, size);
}

int32_t CSystemValidGram::GetModel(char* buffer, size_t size)
{
    return SystemValidIniText(SyncSystemText::Model, buffer, size);
}

uint32_t CSystemValidGram::GetSpecialCode()
{
    return static_cast<uint32_t>(ReadFromSyncManager([](ISyncSystemManager& m) { return m.GetSpecial(); }));
}

int32_t CSystemValidGram::GetSerialNumber(char* buffer, size_t size)
{
    return SystemValidIniText(SyncSystemText::Serial, buffer, size);
}

int32_t CSystemValidGram::GetLanguageCode(char* buffer, size_t size)
{
    return SystemValidIniText(SyncSystemText::Language, buffer, size);
}

int32_t CSystemValidGram::GetPowerCode(char* buffer, size_t size)
{
    return SystemValidIniText(SyncSystemText::PowerCode, buffer, size);
}

uint16_t CSystemValidGram::GetNetworkSetupAvailable() { return 1; }

int32_t CSystemValidGram::GetMacAddress(char* buffer, size_t size)
{
    return SystemValidIniText(SyncSystemText::MacAddress, buffer, size);
}

uint32_t CSystemValidGram::GetFpgaVersionNumber()
{
    // The driver's result is not looked at; starting from 0 gives a defined answer when the call
    // leaves the word untouched.
    int32_t word = 0;
    PowerManagerReadStatus(&word);
    return static_cast<uint32_t>(word);
}

uint32_t CSystemValidGram::GetConfigCode() { return GetInstrumentStatus().GetConfigCode(); }

uint32_t CSystemValidGram::GetCpldVersionNumber()
{
    // Starts at 0 for the same reason as in GetFpgaVersionNumber.
    int32_t word = 0;
    FuncDrvReadHardwareVersion(&word);
    return static_cast<uint32_t>(word);
}

uint32_t CSystemValidGram::GetFlowControl()
{
    return static_cast<uint32_t>(ReadFromSyncManager([](ISyncSystemManager& m) { return m.GetFlowControl(); }));
}

uint16_t CSystemValidGram::GetPzrFlag()
{
    // Only the exact value 1 decides here; any other stored value, 0 or 2 for example, falls
    // through to the model test below.
    if (ReadFromSyncManager([](ISyncSystemManager& m) { return m.GetPzrFlag(); }) == 1) {
        return 1;
    }
    char model[CSystemBaseGram::kTextSize];
    ReadSyncSystemText(SyncSystemText::Model, model, sizeof model);
    return std::strcmp(model, kSystemValidUnknownModel) == 0 ? 1 : 0;
}

uint16_t CSystemValidGram::GetUnroutedFlag()
{
    return ReadFromSyncManager([](ISyncSystemManager& m) { return m.GetUsbIdentityFlag(); }) ? 1 : 0;
}

uint16_t CSystemValidGram::GetMonitorState()
{
    return ReadFromSyncManager([](ISyncSystemManager& m) { return m.IsMonitorStateOn(); }) ? 1 : 0;
}

uint16_t CSystemValidGram::GetUnroutedValue() { return 0; }

uint16_t CSystemValidGram::GetLightSourceLock()
{
    // The configuration value is cut to its low 16 bits, not reduced to 0 or 1 as in
    // GetMonitorState.
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::LightSourceLock));
}

uint16_t CSystemValidGram::GetChangeModeLock()
{
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::ChangeModeLock));
}

uint32_t CSystemValidGram::GetFlashWriteCount(uint16_t index)
{
    // Valid indexes run from 0 to kSyncWriteCounterCount - 1. The test comes before the manager is
    // asked, so an index beyond them never reaches GetWriteCount.
    if (index >= kSyncWriteCounterCount) {
        return 0;
    }
    return static_cast<uint32_t>(
        ReadFromSyncManager([index](ISyncSystemManager& m) { return m.GetWriteCount(index); }));
}

int32_t CSystemValidGram::SetFlashWriteCount(uint16_t index, uint32_t value)
{
    // The index comes from the request, remote ones too.
    if (index >= kSyncWriteCounterCount) {
        return kSystemValidNoCounter;
    }
    // With the index checked, the base setter does the storing and its result is passed on
    // unchanged.
    return CSystemBaseGram::SetFlashWriteCount(index, value);
}

uint16_t CSystemValidGram::GetWriteState()
{
    return ReadFromSyncManager([](ISyncSystemManager& m) { return m.WasSystemIniWritten(); }) ? 1 : 0;
}

int32_t CSystemValidGram::GetCpldVersion(char* buffer, size_t size)
{
    // The word comes from the getter, not straight from the driver, so the number and its text
    // share one source.
    FormatSystemVersionWord(GetCpldVersionNumber(), buffer, size);
    return 0;
}

int32_t CSystemValidGram::GetFpgaVersion(char* buffer, size_t size)
{
    FormatSystemVersionWord(GetFpgaVersionNumber(), buffer, size);
    return 0;
}

int32_t CSystemValidGram::GetBoardVersion(char* buffer, size_t size)
{
    int32_t word = 0;
    // Unlike the two version words above, this one is used only when the driver answers 0.
    // Otherwise the buffer keeps its old content, so a caller should preset it.
    if (PowerManagerReadValue(&word) == 0 && buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%d", word);
    }
    return 0;
}

int32_t CSystemValidGram::GetOtdrModuleIdentification(char* buffer, size_t size)
{
    // The three texts start zeroed, so without an owner or an OTDR calibration gram they stay
    // empty and the answer becomes ",,".
    char model[kSystemValidModuleText] = {};
    char serial[kSystemValidModuleText] = {};
    char connector[kSystemValidModuleText] = {};
    const CGram* owner = GetOwner();
    if (CCalibrateOTDRBaseGram* otdr = owner != nullptr ? owner->GetCalibrateOTDRGram() : nullptr) {
        otdr->GetModelName(model, sizeof model);
        otdr->GetSerialNumber(serial, sizeof serial);
        otdr->GetConnector(connector, sizeof connector);
    }
    // Room for the longest case: a connector of up to 31 characters, the 7 characters of both
    // suffixes and the terminator need 39 of the 40 bytes.
    char third[kSystemValidModuleText + sizeof "/PC/SLS"] = {};
    // The builder writes into third itself, so the array holds the finished text without a copy.
    ValueTextBuilder suffix(third, sizeof third);
    suffix.Append(connector);
    // The order of the two tests fixes the order of the suffixes: connector "SC" with both options
    // set gives "SC/PC/SLS". Any nonzero word counts as set.
    if (owner != nullptr && ReadAreaWord(*owner, kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionPc) != 0) {
        suffix.Append("/PC");
    }
    if (owner != nullptr && ReadAreaWord(*owner, kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionSls) != 0) {
        suffix.Append("/SLS");
    }
    JoinSystemModuleTexts(model, serial, third, buffer, size);
    return 0;
}

int32_t CSystemValidGram::GetOptionModuleIdentification(char* buffer, size_t size)
{
    char model[kSystemValidModuleText] = {};
    char serial[kSystemValidModuleText] = {};
    char connector[kSystemValidModuleText] = {};
    const CGram* owner = GetOwner();
    // The same scheme as for the OTDR module, but the power-meter gram keeps its texts by index;
    // entry 0 is read and the connector gets no suffix.
    if (CCalibratePowerMeterBaseGram* module = owner != nullptr ? owner->GetCalibratePowerMeterGram() : nullptr) {
        module->GetModelAt(0, model, sizeof model);
        module->GetSerialAt(0, serial, sizeof serial);
        module->GetConnectorAt(0, connector, sizeof connector);
    }
    JoinSystemModuleTexts(model, serial, connector, buffer, size);
    return 0;
}
