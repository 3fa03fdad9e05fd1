#pragma once
// Function numbers of the Misc area that callers address by number.

#include <cstdint>

namespace MiscFunction {
enum : int32_t {
    InitializeSetup = 0,                // run: copies every area's factory defaults into
                                        // the live settings, keeping the OTDR calibration
    InitializeAllSettings = 1,          // run: initialises all settings, then the setup
    ApplyStoredSettings = 6,            // run: copies the values the system manager keeps into
                                        // the Acquisition, Analysis, Display and Menu areas
    DateMode = 8,                       // date display format: 0 type 1, 1 type 2, 2 type 3, 3 off
    DateYear = 9,                       // year of the date to be set
    DateMonth = 10,                     // month of the date to be set
    DateDay = 11,                       // day of the date to be set
    DateHour = 12,                      // hour of the date to be set
    DateMinute = 13,                    // minute of the date to be set
    DateSecond = 14,                    // second of the date to be set
    SetDate = 15,                       // run: sets the instrument clock from the date to be set
    DateText = 16,                      // get only, text: current local date and time
    LoadCurrentDate = 17,               // run: takes the current local time into the date to be set
    RefreshDateDisplay = 18,            // run: lets the current screen redraw the date, every thirty seconds
    Language = 19,                      // instrument language
    Function20 = 20,                    // a 0 or 1 flag kept by the Misc gram, cleared at start-up
    AlarmSound = 21,                    // alarm and key sound on or off
    BatteryPowerSave = 23,              // power-save time-out on battery: 0 off,
                                        // 1 1 min, 2 5 min, 3 10 min, 4 30 min
    PowerStateChanged = 25,             // run, 16-bit: the power manager's state code changed
    BrightnessOnAc = 26,                // display brightness on AC power: 0 bright, 1 normal, 2 dark, 3 off
    BrightnessOnBattery = 27,           // display brightness on battery
    ReturnLossMode = 28,                // return-loss display mode: 0 normal, non-zero shows reflection levels
    UsbFunction = 29,                   // USB function of the instrument, 0 or 1
    StartupMenu = 30,                   // menu shown at start-up
    BacklightOff = 32,                  // backlight switched off by power saving
    BatteryManufacturerAccess = 34,     // get only: smart-battery register 0x00
    BatteryRemainingCapacityAlarm = 35, // get only: smart-battery register 0x01
    BatteryRemainingTimeAlarm = 36,     // get only: smart-battery register 0x02
    BatteryMode = 37,                   // get only: smart-battery register 0x03
    BatteryAtRate = 38,                 // get only: smart-battery register 0x04
    BatteryAtRateTimeToFull = 39,       // get only: smart-battery register 0x05
    BatteryAtRateTimeToEmpty = 40,      // get only: smart-battery register 0x06
    BatteryAtRateOk = 41,               // get only: smart-battery register 0x07
    BatteryTemperature = 42,            // get only: smart-battery register 0x08
    BatteryVoltage = 43,                // get only: smart-battery register 0x09
    BatteryCurrent = 44,                // get only: smart-battery register 0x0A
    BatteryAverageCurrent = 45,         // get only: smart-battery register 0x0B
    BatteryMaxError = 46,               // get only: smart-battery register 0x0C
    BatteryRelativeStateOfCharge = 47,  // get only: smart-battery register 0x0D
    BatteryAbsoluteStateOfCharge = 48,  // get only: smart-battery register 0x0E
    BatteryRemainingCapacity = 49,      // get only: smart-battery register 0x0F
    BatteryFullChargeCapacity = 50,     // get only: smart-battery register 0x10
    BatteryRunTimeToEmpty = 51,         // get only: smart-battery register 0x11
    BatteryAverageTimeToEmpty = 52,     // get only: smart-battery register 0x12
    BatteryAverageTimeToFull = 53,      // get only: smart-battery register 0x13
    BatteryChargingCurrent = 54,        // get only: smart-battery register 0x14
    BatteryChargingVoltage = 55,        // get only: smart-battery register 0x15
    BatteryStatus = 56,                 // get only: smart-battery register 0x16
    BatteryCycleCount = 57,             // get only: smart-battery register 0x17
    BatteryDesignCapacity = 58,         // get only: smart-battery register 0x18
    BatteryDesignVoltage = 59,          // get only: smart-battery register 0x19
    BatteryVersionInfo = 60,            // get only: smart-battery register 0x1A
    BatteryManufactureDate = 61,        // get only: smart-battery register 0x1B
    BatterySerialNumber = 62,           // get only: smart-battery register 0x1C
    BatteryManufacturerName = 63,       // get only, text: smart-battery register 0x20
    BatteryDeviceName = 64,             // get only, text: smart-battery register 0x21
    BatteryDeviceChemistry = 65,        // get only, text: smart-battery register 0x22
    BatteryManufacturerData = 66,       // get only, text: smart-battery register 0x23
    BatteryAuthentication = 67,         // get only, text: smart-battery register 0x2F
    BatteryCell4Voltage = 68,           // get only: voltage of battery cell 4, register 0x3C
    BatteryCell3Voltage = 69,           // get only: voltage of battery cell 3, register 0x3D
    BatteryCell2Voltage = 70,           // get only: voltage of battery cell 2, register 0x3E
    BatteryCell1Voltage = 71,           // get only: voltage of battery cell 1, register 0x3F
    BatteryAvailable = 72,              // get only: 1 when the smart battery can be read
    TouchOperation = 73,                // touch operation on or off
    LabelDisplay = 74,                  // label display on or off
};
}
