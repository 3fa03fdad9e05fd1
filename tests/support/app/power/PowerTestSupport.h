#pragma once
// Shared helpers of the power-management tests: a power hardware whose inputs
// the test sets and whose outputs it records, a wall clock the test moves, and
// a recorder of the power manager's routines.

#include "app/power/PowerHardware.h"
#include "app/power/StateContext.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace lumidoc::app::power::test {

class FakePowerHardware : public PowerHardware {
public:
    // Inputs. Voltage readings are taken from the queue first, then the
    // steady value; an invalid reading answers 1.
    std::deque<std::pair<int32_t, bool>> voltageQueue; // value, valid
    int32_t voltage = 11000;
    bool voltageValid = true;
    int32_t ac = kAcNone;
    int32_t raw = 1;
    int32_t temperature = 250000; // 25 degC
    bool temperatureValid = true;
    int32_t presence = 5000;

    // Outputs as they reached the drivers.
    std::vector<int32_t> displayModes;
    std::vector<int32_t> backlights;
    std::vector<int32_t> outputsA;
    std::vector<int32_t> outputsB;
    std::vector<int32_t> outputsC;
    std::vector<int32_t> wakeAlarms;
    int32_t standbys = 0;

    int32_t ReadBatteryVoltageSample(int32_t* millivolts) override
    {
        std::pair<int32_t, bool> reading{voltage, voltageValid};
        if (!voltageQueue.empty()) {
            reading = voltageQueue.front();
            voltageQueue.pop_front();
        }
        if (!reading.second) {
            return 1;
        }
        *millivolts = reading.first;
        return 0;
    }
    int32_t ReadAcInput() override { return ac; }
    int32_t ReadRawReading(int32_t* value) override
    {
        *value = raw;
        return 0;
    }
    int32_t ReadTemperature(int32_t* value) override
    {
        if (!temperatureValid) {
            return -1;
        }
        *value = temperature;
        return 0;
    }
    int32_t ReadBatteryPresence(int32_t* value) override
    {
        *value = presence;
        return 0;
    }
    void SwitchOutputA(int32_t value) override { outputsA.push_back(value); }
    void SwitchOutputB(int32_t value) override { outputsB.push_back(value); }
    void SwitchOutputC(int32_t value) override { outputsC.push_back(value); }
    void ProgramWakeAlarm(int32_t seconds) override { wakeAlarms.push_back(seconds); }
    void EnterStandby() override { ++standbys; }

    void ClearRecords()
    {
        displayModes.clear();
        backlights.clear();
        outputsA.clear();
        outputsB.clear();
        outputsC.clear();
    }

protected:
    void SendDisplayPowerMode(int32_t mode) override { displayModes.push_back(mode); }
    void SendBacklight(uint8_t value) override { backlights.push_back(value); }
};

// The wall clock the power timers read, moved by the test; the system clock
// comes back when it goes.
class TestWallClock {
public:
    explicit TestWallClock(int64_t start = 1700000000)
    {
        Now().store(start);
        os::SetWallClockSource(&TestWallClock::Read);
    }
    ~TestWallClock() { os::SetWallClockSource(nullptr); }
    TestWallClock(const TestWallClock&) = delete;
    TestWallClock& operator=(const TestWallClock&) = delete;

    void Advance(int64_t seconds) { Now().fetch_add(seconds); }
    int64_t Seconds() const { return Now().load(); }

private:
    static std::atomic<int64_t>& Now()
    {
        static std::atomic<int64_t> now{0};
        return now;
    }
    static int64_t Read() { return Now().load(); }
};

// What the power manager handed to its routines.
struct PowerRoutineLog {
    std::vector<std::pair<int32_t, int32_t>> outputs; // kind, value
    std::vector<int32_t> shutdowns;
    int32_t sleeps = 0;

    static PowerRoutineLog& Get()
    {
        static PowerRoutineLog log;
        return log;
    }
    static void Output(int32_t kind, int32_t value) { Get().outputs.emplace_back(kind, value); }
    static void Shutdown(int32_t reason) { Get().shutdowns.push_back(reason); }
    static void Sleep() { ++Get().sleeps; }

    std::vector<int32_t> Notices() const
    {
        std::vector<int32_t> notices;
        for (const auto& [kind, value] : outputs) {
            if (kind == kPowerOutputNotice) {
                notices.push_back(value);
            }
        }
        return notices;
    }
    void Clear() { *this = PowerRoutineLog{}; }
};

// A context over a fake hardware, with the routines recorded and a clock the
// test moves.
class PowerMachineTest : public ::testing::Test {
protected:
    PowerMachineTest()
    {
        auto hardware = std::make_unique<FakePowerHardware>();
        hardware_ = hardware.get();
        context_ = std::make_unique<CStateContext>(std::move(hardware));
        PowerRoutineLog::Get().Clear();
        context_->SetPowerOutputCallback(&PowerRoutineLog::Output);
        context_->SetShutdownCallback(&PowerRoutineLog::Shutdown);
    }

    // One poll a second later.
    void Poll(bool measuring = false, bool printing = false)
    {
        clock_.Advance(1);
        context_->Update(measuring, printing, false);
    }
    void Polls(int count)
    {
        for (int i = 0; i < count; ++i) {
            Poll();
        }
    }
    PowerStateIndex Current() { return context_->CurrentStateIndex(); }
    // Start, then poll until the machine rests in StopIdle.
    void StartToStopIdle()
    {
        context_->Start();
        for (int i = 0; i < 10 && Current() != PowerStateIndex::StopIdle; ++i) {
            Poll();
        }
        ASSERT_EQ(Current(), PowerStateIndex::StopIdle);
    }
    PowerSharedValues& Shared() { return context_->Shared(); }
    PowerRoutineLog& Log() { return PowerRoutineLog::Get(); }

    TestWallClock clock_;
    FakePowerHardware* hardware_ = nullptr;
    std::unique_ptr<CStateContext> context_;
};

} // namespace lumidoc::app::power::test
