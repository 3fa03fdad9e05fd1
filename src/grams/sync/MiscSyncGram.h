#pragma once
// The Misc area (3) on the master copy: accepted values go to the system
// manager's configuration, the set-up initialisations restore the system
// manager's defaults, and the date commands set or read the clock.

#include "grams/valid/MiscValidGram.h"

#include <cstdint>

class CMiscSyncGram : public CMiscValidGram {
public:
    using CMiscValidGram::CMiscValidGram;

    int32_t InitializeSetup() override;
    int32_t InitializeAllSettings() override;
    int32_t ResetSettings() override;
    int32_t SetDateMode(uint16_t value) override;
    int32_t SetDate() override;
    int32_t RunFunction17() override;
    int32_t SetAlarmSound(uint16_t value) override;
    int32_t SetBatteryPowerSave(uint16_t value) override;
    int32_t SetAcBrightness(uint16_t value) override;
    int32_t SetBatteryBrightness(uint16_t value) override;
    int32_t SetReturnLossMode(uint16_t value) override;
    int32_t SetFunction29(uint16_t value) override;
    int32_t SetFunction30(uint16_t value) override;
    int32_t SetBacklightOff(uint16_t value) override;
    int32_t SetFunction33(uint16_t value) override;
    int32_t SetTouchOperation(uint16_t value) override;
    int32_t SetFunction74(uint16_t value) override;

protected:
    // The stored language goes to the system manager.
    int32_t StoreLanguage(uint16_t code) override;
};
