#pragma once
// The System area: the instrument's identity and system information
// (identification texts, model, serial number, codes, versions, MAC address,
// flow control, locks, flash write counters). The area holds no settings of
// its own: the kinds read and write the system manager's information, so every
// base operation here returns 0 and the text gets write nothing.

#include "params/AreaGram.h"
#include "params/areas/SystemFunction.h"

#include <cstddef>
#include <cstdint>

class CSystemBaseGram : public CAreaGram {
public:
    // Size of the caller's buffer that a System text get fills; the longest
    // answers are the identification and module texts (three joined texts).
    static constexpr size_t kTextSize = 256;

    explicit CSystemBaseGram(CGram* owner) : CAreaGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 to 59; unlisted ids give 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    virtual uint16_t GetQwjMode();
    virtual int32_t SetQwjMode(uint16_t value);
    virtual int32_t GetIdentification(char* buffer, size_t size);
    virtual int32_t GetModelCode(char* buffer, size_t size);
    virtual int32_t GetOptionCode(char* buffer, size_t size);
    virtual int32_t GetFirmwareVersion(char* buffer, size_t size);
    virtual int32_t GetBuildDate(char* buffer, size_t size);
    virtual uint16_t GetFunction6();
    // No function id: the company name for the kinds.
    virtual int32_t GetCompanyName(char* buffer, size_t size);
    virtual int32_t GetModel(char* buffer, size_t size);
    virtual int32_t SetModel(const char* text);
    virtual uint32_t GetSpecialCode();
    virtual int32_t SetSpecialCode(uint32_t value);
    virtual int32_t GetSerialNumber(char* buffer, size_t size);
    virtual int32_t SetSerialNumber(const char* text);
    virtual int32_t GetLanguageCode(char* buffer, size_t size);
    virtual int32_t SetLanguageCode(const char* text);
    virtual int32_t GetPowerCode(char* buffer, size_t size);
    virtual int32_t SetPowerCode(const char* text);
    // Non-zero when the unit has its network interface, which enables the
    // system setup's "Network Setup" line; the base answers 0.
    virtual uint16_t GetNetworkSetupAvailable();
    virtual int32_t WriteSystemSettings();
    // Reloads the system information.
    virtual int32_t RunFunction29();
    virtual int32_t GetMacAddress(char* buffer, size_t size);
    virtual int32_t SetMacAddress(const char* text);
    virtual uint32_t GetFpgaVersionNumber();
    virtual uint32_t GetConfigCode();
    virtual uint32_t GetCpldVersionNumber();
    virtual uint32_t GetFlowControl();
    virtual int32_t SetFlowControl(uint32_t value);
    virtual uint16_t GetPzrFlag();
    virtual int32_t SetPzrFlag(uint16_t value);
    // No function id: a flag the kinds keep in step with the system manager.
    virtual uint16_t GetUnroutedFlag();
    virtual int32_t SetUnroutedFlag(uint16_t value);
    virtual uint16_t GetMonitorState();
    virtual int32_t SetMonitorState(uint16_t value);
    // No function id; the base answers 1.
    virtual uint16_t GetUnroutedValue();
    virtual int32_t SetUnroutedText(const char* text);
    virtual uint16_t GetLightSourceLock();
    virtual int32_t SetLightSourceLock(uint16_t value);
    virtual uint16_t GetChangeModeLock();
    virtual int32_t SetChangeModeLock(uint16_t value);
    virtual uint32_t GetFlashWriteCount(uint16_t index);
    virtual int32_t SetFlashWriteCount(uint16_t index, uint32_t value);
    virtual uint16_t GetWriteState();
    virtual int32_t GetCpldVersion(char* buffer, size_t size);
    virtual int32_t GetFpgaVersion(char* buffer, size_t size);
    virtual int32_t GetBoardVersion(char* buffer, size_t size);
    virtual int32_t GetOtdrModuleIdentification(char* buffer, size_t size);
    virtual int32_t GetOptionModuleIdentification(char* buffer, size_t size);
};

// Registers CSystemBaseGram for every gram kind of the System area, until the
// kind grams exist.
void RegisterSystemBaseGram();
