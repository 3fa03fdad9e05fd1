#pragma once
// The instrument's self-test: five items in order (RAM, ROM, system files,
// battery, temperature); the answer is the number of the first item that
// failed, or 0 after a pause of 3 s when all passed.
//
// The driver reads and the pauses are virtual: tests replace the pause and
// feed readings the PC drivers never report (invalid samples).

#include <cstdint>

class CSystemManager;
class IPowerManager;

inline constexpr int32_t kSelfTestRam = 1;
inline constexpr int32_t kSelfTestRom = 2;
inline constexpr int32_t kSelfTestSystemFile = 3;
inline constexpr int32_t kSelfTestBattery = 4;
inline constexpr int32_t kSelfTestTemperature = 5;

// Writes 0x55555555 and 0xAAAAAAAA into every word from first to last
// inclusive, reads each back and puts the old value back; true when any word
// failed (the test still runs to the end).
bool TestMemoryWords(volatile uint32_t* first, volatile uint32_t* last);

class CSelfTest {
public:
    static constexpr int32_t kFinalPauseMs = 3000;
    static constexpr int32_t kSamplePauseMs = 10;
    static constexpr int32_t kRamBlockBytes = 0x100000;
    static constexpr int32_t kBatterySamples = 100;
    static constexpr int32_t kBatteryGoodSamplesNeeded = 95;
    static constexpr int32_t kTemperatureReadings = 10;
    static constexpr int32_t kTemperatureOutsideLimit = 9;

    CSelfTest(CSystemManager& system, IPowerManager& power) : system_(system), power_(power) {}
    virtual ~CSelfTest() = default;

    int32_t Run();
    // The RAM item over the shared work buffer, under its lock per block.
    bool TestRam();
    bool TestBattery();
    bool TestTemperature();

protected:
    virtual void Pause(int32_t milliseconds);
    // Power-management driver command 80 (mV): 0, or non-zero for an invalid sample.
    virtual int32_t ReadBatteryMillivolts(int32_t* millivolts);
    // FUNC_DRV command 65 (1/10000 degC): 0, or non-zero for an invalid reading.
    virtual int32_t ReadBoardTemperature(int32_t* value);

private:
    CSystemManager& system_;
    IPowerManager& power_;
};

// The self-test over the system manager and the power manager.
int32_t RunSelfTest();
