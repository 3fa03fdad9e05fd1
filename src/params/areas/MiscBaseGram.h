#pragma once
// The Misc area: instrument-wide settings and commands that belong to no
// measurement (initialising the settings, the clock, language, sound,
// backlight and brightness, power saving, return-loss mode, touch operation,
// smart-battery readings). The persistent values live in the system manager's
// files, which the kinds read and write; the base holds only the date to be
// set and the flag of function 20, members of each gram that no block copy,
// factory default or backup touches.

#include "params/AreaGram.h"
#include "params/areas/MiscFunction.h"

#include <cstddef>
#include <cstdint>

class CMiscBaseGram : public CAreaGram {
public:
    // Size of the caller's buffer that a Misc text get fills (the date text,
    // the smart-battery texts).
    static constexpr size_t kTextSize = 64;

    explicit CMiscBaseGram(CGram* owner) : CAreaGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 to 74; 22, 31 and ids beyond 74 give 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    virtual int32_t InitializeSetup();
    virtual int32_t InitializeAllSettings();
    virtual int32_t RunFunction2();
    virtual int32_t GetFunction4(char* buffer, size_t size);
    virtual int32_t RunFunction3(uint16_t value);
    virtual int32_t ResetSettings();
    // Loads the stored settings into other areas.
    virtual int32_t LoadSystemSettings();
    virtual int32_t RunFunction7();
    virtual uint16_t GetDateMode();
    virtual int32_t SetDateMode(uint16_t value);
    virtual int32_t GetYear();
    virtual int32_t SetYear(int32_t value);
    virtual int32_t GetMonth();
    virtual int32_t SetMonth(int32_t value);
    virtual int32_t GetDay();
    virtual int32_t SetDay(int32_t value);
    virtual int32_t GetHour();
    virtual int32_t SetHour(int32_t value);
    virtual int32_t GetMinute();
    virtual int32_t SetMinute(int32_t value);
    virtual int32_t GetSecond();
    virtual int32_t SetSecond(int32_t value);
    // Sets the instrument clock from the date members.
    virtual int32_t SetDate();
    virtual int32_t GetDateText(char* buffer, size_t size);
    // Takes the current time into the date members.
    virtual int32_t RunFunction17();
    virtual int32_t RunFunction18();
    virtual uint16_t GetLanguage();
    virtual int32_t SetLanguage(uint16_t value);
    virtual uint16_t GetFunction20();
    virtual int32_t SetFunction20(uint16_t value);
    virtual uint16_t GetAlarmSound();
    virtual int32_t SetAlarmSound(uint16_t value);
    virtual uint16_t GetBacklightOff();
    virtual int32_t SetBacklightOff(uint16_t value);
    virtual uint16_t GetBatteryPowerSave();
    virtual int32_t SetBatteryPowerSave(uint16_t value);
    virtual uint16_t GetPowerState();
    virtual int32_t RunFunction25();
    virtual uint16_t GetAcBrightness();
    virtual int32_t SetAcBrightness(uint16_t value);
    virtual uint16_t GetBatteryBrightness();
    virtual int32_t SetBatteryBrightness(uint16_t value);
    virtual uint16_t GetReturnLossMode();
    virtual int32_t SetReturnLossMode(uint16_t value);
    // USB function, 0 or 1.
    virtual uint16_t GetFunction29();
    virtual int32_t SetFunction29(uint16_t value);
    // Start-up menu.
    virtual uint16_t GetFunction30();
    virtual int32_t SetFunction30(uint16_t value);
    // Label input mode.
    virtual uint16_t GetFunction33();
    virtual int32_t SetFunction33(uint16_t value);
    // One smart-battery register (functions 34 to 62 and 68 to 71 each name
    // one, see SmartBatteryRegister); the kinds answer -1 when the read fails.
    virtual int32_t ReadBatteryWord(uint8_t smartBatteryRegister);
    // One smart-battery text register (functions 63 to 67).
    virtual int32_t ReadBatteryBlock(uint8_t smartBatteryRegister, char* buffer, size_t size);
    virtual int32_t GetFunction72();
    // No function id: whether the AC adapter is connected.
    virtual uint16_t IsAcAdapterConnected();
    virtual int32_t SetTouchOperation(uint16_t value);
    virtual uint16_t GetTouchOperation();
    // Label display.
    virtual int32_t SetFunction74(uint16_t value);
    virtual uint16_t GetFunction74();

    // The smart-battery register that function id 34 to 71 reads (Smart
    // Battery Data numbering); -1 for any other id.
    static int32_t SmartBatteryRegister(uint16_t function);

private:
    int32_t DateYear = 2009;
    int32_t DateMonth = 1;
    int32_t DateDay = 1;
    int32_t DateHour = 0;
    int32_t DateMinute = 0;
    int32_t DateSecond = 0;
    uint16_t MiscFlag20 = 0;
};

// Registers CMiscBaseGram for every gram kind of the Misc area, until the kind
// grams exist.
void RegisterMiscBaseGram();
