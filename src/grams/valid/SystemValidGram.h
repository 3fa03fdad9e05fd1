#pragma once
// The Valid gram of the System area (5): the area holds no data of its own,
// so its getters read the instrument's identity, versions and stored flags
// from the system manager (ISyncSystemManager), the drivers and the two
// calibration areas. The setters are the base ones (the Sync kind writes them
// through), except the write counters: an index for which SYSTEM.INI keeps
// no counter reads 0 and its set stores nothing and answers 1.

#include "params/areas/SystemBaseGram.h"

#include <cstddef>
#include <cstdint>

class CSystemValidGram : public CSystemBaseGram {
public:
    using CSystemBaseGram::CSystemBaseGram;

    uint16_t GetQwjMode() override;
    int32_t GetIdentification(char* buffer, size_t size) override;
    int32_t GetModelCode(char* buffer, size_t size) override;
    int32_t GetOptionCode(char* buffer, size_t size) override;
    int32_t GetFirmwareVersion(char* buffer, size_t size) override;
    int32_t GetBuildDate(char* buffer, size_t size) override;
    // Always 2.
    uint16_t GetFunction6() override;
    int32_t GetCompanyName(char* buffer, size_t size) override;
    int32_t GetModel(char* buffer, size_t size) override;
    uint32_t GetSpecialCode() override;
    int32_t GetSerialNumber(char* buffer, size_t size) override;
    int32_t GetLanguageCode(char* buffer, size_t size) override;
    int32_t GetPowerCode(char* buffer, size_t size) override;
    // Always 1: this build's unit always has its network interface (the
    // network control keeps the settings and the remote-control server runs
    // on the host's network), so the Network Setup dialog can be opened.
    uint16_t GetNetworkSetupAvailable() override;
    int32_t GetMacAddress(char* buffer, size_t size) override;
    // The power-manager driver's word for request 210.
    uint32_t GetFpgaVersionNumber() override;
    // The configuration code of the instrument status.
    uint32_t GetConfigCode() override;
    // The function driver's hardware version word.
    uint32_t GetCpldVersionNumber() override;
    uint32_t GetFlowControl() override;
    // 1 when PRODUCT.INI PZRFLAG is 1 or the model is "UNKNOWN_MODEL".
    uint16_t GetPzrFlag() override;
    // The system manager's USB identity flag.
    uint16_t GetUnroutedFlag() override;
    uint16_t GetMonitorState() override;
    // Always 0.
    uint16_t GetUnroutedValue() override;
    uint16_t GetLightSourceLock() override;
    uint16_t GetChangeModeLock() override;
    uint32_t GetFlashWriteCount(uint16_t index) override;
    int32_t SetFlashWriteCount(uint16_t index, uint32_t value) override;
    // 1 when the last write of SYSTEM.INI to its permanent store succeeded.
    uint16_t GetWriteState() override;
    // Functions 53 and 32 as "%01x.%02x" (high byte, low byte).
    int32_t GetCpldVersion(char* buffer, size_t size) override;
    int32_t GetFpgaVersion(char* buffer, size_t size) override;
    // The power-manager driver's word for request 208 as "%d"; the buffer is
    // left as it was when the driver cannot be read.
    int32_t GetBoardVersion(char* buffer, size_t size) override;
    // The OTDR module's model, serial number and connector, the connector
    // with "/PC" and "/SLS" for its two capabilities, as "%s,%s,%s".
    int32_t GetOtdrModuleIdentification(char* buffer, size_t size) override;
    // The optional power-meter module's model, serial number and connector.
    int32_t GetOptionModuleIdentification(char* buffer, size_t size) override;
};

// Registers the System Valid gram for the Valid kind and every kind without
// a System gram of its own.
void RegisterSystemValidGram();
