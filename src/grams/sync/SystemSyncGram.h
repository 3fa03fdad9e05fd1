#pragma once
// The System area (5) on the master copy: the area holds no data of its own,
// so every accepted System value is written through to the system manager.

#include "grams/valid/SystemValidGram.h"

#include <cstdint>

class CSystemSyncGram : public CSystemValidGram {
public:
    using CSystemValidGram::CSystemValidGram;

    int32_t SetQwjMode(uint16_t value) override;
    int32_t SetModel(const char* text) override;
    int32_t SetSerialNumber(const char* text) override;
    int32_t SetSpecialCode(uint32_t value) override;
    int32_t SetLanguageCode(const char* text) override;
    int32_t SetPowerCode(const char* text) override;
    int32_t WriteSystemSettings() override;
    int32_t RunFunction29() override;
    int32_t SetMacAddress(const char* text) override;
    int32_t SetFlowControl(uint32_t value) override;
    int32_t SetPzrFlag(uint16_t value) override;
    int32_t SetMonitorState(uint16_t value) override;
    int32_t SetLightSourceLock(uint16_t value) override;
    int32_t SetChangeModeLock(uint16_t value) override;
    int32_t SetFlashWriteCount(uint16_t index, uint32_t value) override;
    // Called directly: which of two identities the USB function announces.
    int32_t SetUsbIdentityFlag(uint16_t value);
};
