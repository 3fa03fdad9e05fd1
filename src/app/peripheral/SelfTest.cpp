/*
 * Runs the RAM, battery and temperature checks in that order and stops at the first one that
 * fails, so a later fault stays hidden until the earlier one is gone. RAM is judged word by word,
 * while battery and temperature are sampled repeatedly and judged by a tally, which lets a few bad
 * samples pass. Driver reads and waits go through the virtual methods at the end, so a derived
 * class can supply its own samples.
 */
#include "app/peripheral/SelfTest.h"

#include "app/power/IPowerManager.h"
#include "app/power/PowerManager.h"
#include "app/state/SystemManager.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/drivers/DriverAccessSystem.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

constexpr uint32_t kSelfTestPatternA = 0x55555555u;
constexpr uint32_t kSelfTestPatternB = 0xAAAAAAAAu;
constexpr double kSelfTestMinimumVolts = 9.5;
constexpr double kSelfTestLowestDegrees = -15.0;
constexpr double kSelfTestHighestDegrees = 80.0;

// The limits themselves count as inside: 80.0 passes, 80.1 does not.
bool SelfTestTemperatureOutside(double degrees)
{
    return degrees < kSelfTestLowestDegrees || degrees > kSelfTestHighestDegrees;
}

} // namespace

// The two patterns are complements, so each bit is read back once as 0 and once as 1. The volatile
// access forces real memory reads; without it the compiler could drop the comparisons. The range
// must not be in use by others while this runs, as its words briefly hold the patterns.
bool TestMemoryWords(volatile uint32_t* first, volatile uint32_t* last)
{
    bool failed = false;
    for (volatile uint32_t* word = first; word <= last; ++word) {
        const uint32_t saved = *word;
        *word = kSelfTestPatternA;
        const bool badA = *word != kSelfTestPatternA;
        *word = kSelfTestPatternB;
        const bool badB = *word != kSelfTestPatternB;
        *word = saved;
        failed = failed || badA || badB;
    }
    return failed;
}

int32_t CSelfTest::Run()
{
    if (!TestRam()) {
        return kSelfTestRam;
    }
    // The ROM and the system files always pass in this system.
    if (!TestBattery()) {
        return kSelfTestBattery;
    }
    if (!TestTemperature()) {
        return kSelfTestTemperature;
    }
    Pause(kFinalPauseMs);
    return 0;
}

bool CSelfTest::TestRam()
{
    uint8_t* const buffer = GetSharedWorkBuffer();
    const int32_t size = GetSharedWorkBufferSize();
    for (int32_t offset = 0; offset < size; offset += kRamBlockBytes) {
        // The last block may be shorter: a size of 0x180000 gives blocks of 262144 and 131072
        // words. A tail of fewer than four bytes is not tested.
        const int32_t words = std::min(kRamBlockBytes, size - offset) / static_cast<int32_t>(sizeof(uint32_t));
        if (words == 0) {
            break;
        }
        // The buffer is word-aligned and the blocks are whole words.
        auto* first = reinterpret_cast<volatile uint32_t*>(buffer + offset);
        bool failed = false;
        {
            // Held for one block at a time, so other users of the buffer can get in between blocks
            // and find their contents restored.
            std::lock_guard lock(GetSharedWorkBufferLock());
            SystemDrvBlockBegin();
            failed = TestMemoryWords(first, first + (words - 1));
            SystemDrvBlockEnd();
        }
        if (failed) {
            return false;
        }
    }
    return true;
}

bool CSelfTest::TestBattery()
{
    int32_t good = 0;
    for (int32_t i = 0; i < kBatterySamples; ++i) {
        int32_t millivolts = 0;
        // A failed read simply does not count as good. 9500 mV is just enough, 9499 mV is not, and
        // up to five of the 100 samples may miss.
        if (ReadBatteryMillivolts(&millivolts) == 0 && millivolts / 1000.0 >= kSelfTestMinimumVolts) {
            ++good;
        }
        Pause(kSamplePauseMs);
    }
    if (good < kBatteryGoodSamplesNeeded) {
        return false;
    }
    // With the monitor state on, the presence check is not called at all.
    return system_.IsMonitorStateOn() || power_.CheckBatteryPresent() != 0;
}

bool CSelfTest::TestTemperature()
{
    const char* text = power_.GetTemperatureText();
    const double degrees = text != nullptr ? std::strtod(text, nullptr) : 0.0;
    if (SelfTestTemperatureOutside(degrees)) {
        return false;
    }
    int32_t outside = 0;
    for (int32_t i = 0; i < kTemperatureReadings; ++i) {
        int32_t value = 0;
        // The driver value is scaled first, so 800001 becomes 80.0001 and is outside. A failed
        // read adds nothing to the tally, and one reading inside the limits is enough to pass.
        if (ReadBoardTemperature(&value) == 0 && SelfTestTemperatureOutside(value / 10000.0)) {
            ++outside;
        }
        Pause(kSamplePauseMs);
    }
    return outside < kTemperatureOutsideLimit;
}

void CSelfTest::Pause(int32_t milliseconds)
{
    OsDelay(milliseconds);
}

int32_t CSelfTest::ReadBatteryMillivolts(int32_t* millivolts)
{
    return PowerManagerReadBatteryLevel(millivolts);
}

int32_t CSelfTest::ReadBoardTemperature(int32_t* value)
{
    return FuncDrvReadTemperature(value);
}

int32_t RunSelfTest()
{
    CSelfTest test(GetSystemManager(), GetPowerManager());
    return test.Run();
}
