#pragma once
// The Valid gram of the Misc area (3): the instrument-wide settings that the
// system manager keeps (language, alarm sound, brightness, power saving,
// back light, date display), the date parts to be set, the smart battery's
// registers and the three returns to the factory settings (SETup:INITialize,
// SETup:ALLinit and *RST). Most getters read the system manager, which the
// synchronisation kind hands every accepted value to.

#include "params/areas/MiscBaseGram.h"

#include <cstddef>
#include <cstdint>

class CMiscValidGram : public CMiscBaseGram {
public:
    using CMiscBaseGram::CMiscBaseGram;

    // The language the region allows for the asked one: the region code
    // (SYSTEM.INI [SPEC] LANGUAGE) decides which codes are kept and which
    // code replaces the others.
    static uint16_t LanguageForRegion(const char* region, uint16_t code);
    // Brightness levels 0, 2 and 3 as given, any other level 1.
    static uint16_t BrightnessLevel(int32_t level);
    // The battery power-save time of index 0 to 4 (0, 60, 300, 600, 1800 s);
    // 0 for any other index.
    static int32_t PowerSaveSeconds(uint16_t index);

    // SETup:INITialize (0): every block of the container from the factory
    // defaults, except the CalibrateOTDR block and Menu function 121; each
    // area re-applies its settings, the menu function becomes 0 and the
    // language is set again to its own reading.
    int32_t InitializeSetup() override;
    // SETup:ALLinit (1): the plain step, then this gram's InitializeSetup.
    int32_t InitializeAllSettings() override;
    // 3: the plain step; value 1 runs this gram's InitializeSetup.
    int32_t RunFunction3(uint16_t value) override;
    // *RST (5): InitializeSetup with the Network block kept; Misc 29 := 1.
    int32_t ResetSettings() override;
    // 6: after function 7's step, the values the system manager keeps go
    // into the Acquisition, Analysis, Display and Menu areas.
    int32_t LoadSystemSettings() override;
    uint16_t GetDateMode() override;
    // Date parts: rounded to their step and clamped, then stored.
    int32_t SetYear(int32_t value) override;   // 1999 to 2079
    int32_t SetMonth(int32_t value) override;  // 1 to 12
    int32_t SetDay(int32_t value) override;    // 1 to 31
    int32_t SetHour(int32_t value) override;   // 0 to 23
    int32_t SetMinute(int32_t value) override; // 0 to 59
    int32_t SetSecond(int32_t value) override; // 0 to 59
    // Does nothing: the synchronisation kind sets the clock.
    int32_t SetDate() override;
    // The local time now as "%04d/%02d/%02d %02d:%02d:%02d".
    int32_t GetDateText(char* buffer, size_t size) override;
    // The region's code stored, then the distance unit (language 0) or the
    // return-loss mode (any other) set to 0.
    int32_t SetLanguage(uint16_t value) override;
    uint16_t GetLanguage() override;
    // 0/1 settings: any other value is ignored with result 0.
    int32_t SetFunction20(uint16_t value) override;
    int32_t SetAlarmSound(uint16_t value) override;
    int32_t SetReturnLossMode(uint16_t value) override;
    uint16_t GetAlarmSound() override;
    // The power-save time: 0, 60, 300, 600, 1800 s read 0 to 4, others 0.
    uint16_t GetBatteryPowerSave() override;
    uint16_t GetPowerState() override;
    // Brightness levels 0, 2 and 3 as kept, any other level reads 1.
    uint16_t GetAcBrightness() override;
    uint16_t GetBatteryBrightness() override;
    // 0 unless the language is 0.
    uint16_t GetReturnLossMode() override;
    // 1 when the USB function is 1 or the menu function is 14.
    uint16_t GetFunction29() override;
    uint16_t GetFunction30() override;
    uint16_t GetFunction33() override;
    uint16_t GetBacklightOff() override;
    // -1 when the register cannot be read.
    int32_t ReadBatteryWord(uint8_t smartBatteryRegister) override;
    // 0, or -1 with the buffer untouched when the register cannot be read.
    int32_t ReadBatteryBlock(uint8_t smartBatteryRegister, char* buffer, size_t size) override;
    // Always 1.
    int32_t GetFunction72() override;
    uint16_t IsAcAdapterConnected() override;
    uint16_t GetTouchOperation() override;
    uint16_t GetFunction74() override;

protected:
    // The plain store of a language code the region allows; the
    // synchronisation kind hands the code on to the system manager here, so
    // that the language read back afterwards is the stored one.
    virtual int32_t StoreLanguage(uint16_t code);
};

// Registers the Misc Valid gram for the Valid kind and every kind without a
// Misc gram of its own.
void RegisterMiscValidGram();
