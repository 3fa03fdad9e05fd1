#pragma once
// The power-manager driver "POWMGR_DRV" and its record. On the PC the supply
// values are those of the record: zero until changed, but the input level,
// which starts as a sound backup cell's (the PC keeps the clock and the stored
// settings, so the emulated unit never reports a failed backup battery); the
// shell stores the external-supply word once its window (or batch mode) is up. Ioctl 48, the last
// step of the power-off sequence, ends the process with the power-off status
// (0 unless the sequence could not save what must persist), or starts the
// program again when the shell asked for that.

#include <atomic>
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kPowerOffInterruptEntry = 48;
// Volts; the power monitor takes a level below 2.5 V as a failed backup battery.
inline constexpr double kEmulatedBackupCellLevel = 3.0;

// One static record; the function driver reads its last fields too.
struct PowerManagerRecord {
    uint32_t status;             // ioctl 210
    int32_t value;               // ioctl 208
    int32_t externalSupply;      // ioctl 53; 1 once the shell is up
    uint8_t reserved0[4];
    double inputLevel = kEmulatedBackupCellLevel; // ioctl 64, x 1000
    double batteryLevel;         // ioctl 80, x 1000
    uint8_t reserved1[16];
    double temperatureScale;     // ioctl 209, x 10000
    double internalTemperature;  // function driver ioctl 65, x 10000 (degrees)
    int32_t stateCode;           // function driver ioctl 66
    int32_t stateValue;          // function driver ioctl 67
    int32_t hardwareVersion;     // function driver ioctl 68
    uint8_t reserved2[4];
};
static_assert(sizeof(PowerManagerRecord) == 80);
static_assert(offsetof(PowerManagerRecord, value) == 4);
static_assert(offsetof(PowerManagerRecord, externalSupply) == 8);
static_assert(offsetof(PowerManagerRecord, inputLevel) == 16);
static_assert(offsetof(PowerManagerRecord, batteryLevel) == 24);
static_assert(offsetof(PowerManagerRecord, temperatureScale) == 48);
static_assert(offsetof(PowerManagerRecord, internalTemperature) == 56);
static_assert(offsetof(PowerManagerRecord, stateCode) == 64);
static_assert(offsetof(PowerManagerRecord, stateValue) == 68);
static_assert(offsetof(PowerManagerRecord, hardwareVersion) == 72);

// Fields are written and read on different threads: access them whole.
template <typename T>
T LoadRecordField(T& field)
{
    return std::atomic_ref<T>(field).load();
}
template <typename T>
void StoreRecordField(T& field, T value)
{
    std::atomic_ref<T>(field).store(value);
}

// Creates "POWMGR_DATA" (80 bytes) the first time, takes a handle of it and
// returns the record; pair every call with ReleasePowerManagerRecord.
PowerManagerRecord* GetPowerManagerRecord();
void ReleasePowerManagerRecord();

// One field of the record, read under a handle of its data area.
template <typename T>
T ReadPowerManagerField(T PowerManagerRecord::*field)
{
    const T value = LoadRecordField(GetPowerManagerRecord()->*field);
    ReleasePowerManagerRecord();
    return value;
}

// A level of the record times the scale, truncated toward zero.
int32_t ReadPowerManagerScaled(double PowerManagerRecord::*field, double scale);

// The shell stores 1 once it runs; answers 0.
int32_t SetSupplyState(int32_t value);
// Calls the handler attached at interrupt entry 48, when there is one, with 0:
// the power switch of the PC (a stop signal, the window's restart).
void RaisePowerOffInterrupt();
// The exit status ioctl 48 ends the process with; the power-off routine sets
// it when it could not save.
void SetPowerOffStatus(int32_t status);
// Ioctl 48 starts the program again instead of ending it (the window's
// change of language); a start that fails ends the process with 1.
void SetRestartAfterPowerOff(bool restart);

int32_t RegisterPowerManagerDriver();
int32_t PowerManagerDriverIoctl(int32_t code, void* block);
