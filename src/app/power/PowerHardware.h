#pragma once
// The power manager's access to its drivers: the power-management driver
// "POWMGR_DRV", the smart battery "SBS_DRV", the display "LCDDRV", the
// real-time clock and the system timer. It keeps the display power mode and
// the backlight value last sent, so neither is sent twice, and the averaging
// ring of the battery voltage.
//
// The driver calls are virtual: tests replace them to feed inputs that the
// PC's power-management driver never reports (AC low, AC high, the battery
// trailer) and to see what reaches the display.

#include <cstdint>

// The last five averaged voltages; an entry counts once written.
struct PowerAveragingRing {
    static constexpr int32_t kLength = 5;

    int32_t writeIndex = 0;
    int32_t values[kLength]{};
    uint8_t valid[kLength]{};

    void Add(int32_t value);
    // Integer mean of the valid entries; 0 while there is none.
    int32_t Mean() const;
};

// AC input values.
inline constexpr int32_t kAcNone = 0;
inline constexpr int32_t kAcLow = 1;
inline constexpr int32_t kAcNormal = 2;
inline constexpr int32_t kAcHigh = 3;
inline constexpr int32_t kAcLargeCapacityBattery = 4;

// Display power modes of the display driver.
inline constexpr int32_t kDisplayPowerOff = 0;
inline constexpr int32_t kDisplayPowerOn = 1;
inline constexpr int32_t kDisplayPowerStandby = 2;

class PowerHardware {
public:
    virtual ~PowerHardware() = default;

    // Sends the mode only when it differs from the stored one; the stored mode
    // changes before the driver is called.
    void SetDisplayPowerMode(int32_t mode);
    int32_t GetDisplayPowerMode() const { return displayPowerMode_; }
    // Stores the value and sends it.
    void SetBacklight(uint8_t value);
    uint8_t GetBacklight() const { return backlight_; }

    void SetMeasuringCopy(bool measuring) { measuring_ = measuring ? 1 : 0; }
    bool GetMeasuringCopy() const { return measuring_ != 0; }

    PowerAveragingRing& VoltageRing() { return voltageRing_; }

    // Reads answer 0 with the value stored, or non-zero with the value left
    // as it was (an invalid sample).
    virtual int32_t ReadBatteryVoltageSample(int32_t* millivolts);
    // The AC input: kAcNormal while the driver reports the adapter connected,
    // else kAcNone. AC low, AC high and the battery trailer never come from
    // the PC's driver.
    virtual int32_t ReadAcInput();
    virtual int32_t ReadRawReading(int32_t* value);
    // 1/10000 degC.
    virtual int32_t ReadTemperature(int32_t* value);
    virtual int32_t ReadBatteryPresence(int32_t* value);
    // Switched outputs A, B and C, value 0 or 1.
    virtual void SwitchOutputA(int32_t value);
    virtual void SwitchOutputB(int32_t value);
    virtual void SwitchOutputC(int32_t value);
    // Sets the clock's alarm the given seconds from now and enables it.
    virtual void ProgramWakeAlarm(int32_t seconds);
    // Stops the system timer around the driver's standby; on the PC the
    // kernel's idle call returns at once.
    virtual void EnterStandby();

protected:
    virtual void SendDisplayPowerMode(int32_t mode);
    virtual void SendBacklight(uint8_t value);

private:
    PowerAveragingRing voltageRing_;
    int32_t displayPowerMode_ = kDisplayPowerOn;
    uint8_t backlight_ = 0;
    uint8_t measuring_ = 0;
};
