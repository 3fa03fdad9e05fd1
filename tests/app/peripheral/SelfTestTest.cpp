#include "support/platform/kernel/KernelTestSupport.h"
#include "support/app/state/StateTestSupport.h"
#include "support/app/state/SystemManagerTestSupport.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/SelfTest.h"
#include "app/peripheral/UsbDriverDelayExecuteTask.h"
#include "app/power/PowerManager.h"
#include "app/state/ProductInformationBlock.h"
#include "app/state/SystemInformationBlock.h"
#include "app/state/SystemManager.h"
#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/FuncDriver.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lumidoc::app::test {
namespace {

// The power manager's temperature text and battery presence, as the test sets them.
class SelfTestPowerStub : public CPowerManager {
public:
    SelfTestPowerStub() : CPowerManager(nullptr) {}
    const char* GetTemperatureText() override { return temperature.c_str(); }
    int32_t CheckBatteryPresent() override { return batteryPresent; }

    std::string temperature = "25.0000";
    int32_t batteryPresent = 1;
};

// One scripted driver reading: the value and whether the read succeeded.
struct SelfTestReading {
    int32_t value;
    bool valid;
};

// Records the pauses; readings come from the scripts while they last, then
// from the PC drivers.
class RecordingSelfTest : public CSelfTest {
public:
    using CSelfTest::CSelfTest;

    std::vector<int32_t> pauses;
    std::deque<SelfTestReading> batteryScript;
    std::deque<SelfTestReading> temperatureScript;

protected:
    void Pause(int32_t milliseconds) override { pauses.push_back(milliseconds); }
    int32_t ReadBatteryMillivolts(int32_t* millivolts) override
    {
        return batteryScript.empty() ? CSelfTest::ReadBatteryMillivolts(millivolts)
                                     : TakeReading(batteryScript, millivolts);
    }
    int32_t ReadBoardTemperature(int32_t* value) override
    {
        return temperatureScript.empty() ? CSelfTest::ReadBoardTemperature(value)
                                         : TakeReading(temperatureScript, value);
    }

private:
    // An invalid reading still writes its value, which must not count.
    static int32_t TakeReading(std::deque<SelfTestReading>& script, int32_t* value)
    {
        const SelfTestReading reading = script.front();
        script.pop_front();
        *value = reading.value;
        return reading.valid ? 0 : -1;
    }
};

class SelfTestTest : public UserFolderTest {
protected:
    SelfTestTest() : manager_(objects_.Parts()), test_(manager_, power_) {}

    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        // Start-up registers the function board's driver with the instrument drivers.
        if (OsFindDevice("FUNC_DRV") < 1) {
            ASSERT_EQ(RegisterFuncDriver(), 0);
        }
        SetDriverRecord(9.5, 25.0);
    }
    void TearDown() override { SetDriverRecord(0.0, 0.0); }

    // Battery volts (command 80) and board degrees (FUNC_DRV 65) of the PC drivers.
    static void SetDriverRecord(double volts, double degrees)
    {
        PowerManagerRecord* record = GetPowerManagerRecord();
        StoreRecordField(record->batteryLevel, volts);
        StoreRecordField(record->internalTemperature, degrees);
        ReleasePowerManagerRecord();
    }

    OwnSystemManagerObjects<SelfTestPowerStub> objects_;
    CSystemInformationBlock& system_ = objects_.system;
    CProductInformationBlock& product_ = objects_.product;
    SelfTestPowerStub& power_ = objects_.power;
    NetworkControl& network_ = objects_.network;
    CTaskOfUsbDriverDelayExecuteTask& usb_ = objects_.usb;
    CSystemManager manager_;
    RecordingSelfTest test_;
};

TEST(SelfTestMemoryTest, PatternTestPutsTheOldValuesBack)
{
    uint32_t words[5] = {1, 0xDEADBEEF, 0, 0xFFFFFFFF, 42};
    const std::vector<uint32_t> before(std::begin(words), std::end(words));
    EXPECT_FALSE(TestMemoryWords(words, words + 4));
    EXPECT_EQ(std::vector<uint32_t>(std::begin(words), std::end(words)), before);
    EXPECT_FALSE(TestMemoryWords(words + 2, words + 2)); // a single word
}

TEST_F(SelfTestTest, AllItemsPassAndTheAnswerComesAfterThePause)
{
    EXPECT_EQ(test_.Run(), 0);
    ASSERT_FALSE(test_.pauses.empty());
    EXPECT_EQ(test_.pauses.back(), 3000);
    // 100 battery samples and 10 temperature readings, 10 ms apart.
    EXPECT_EQ(test_.pauses.size(), 111u);
    EXPECT_EQ(test_.pauses.front(), 10);
}

TEST_F(SelfTestTest, InitialDriverRecordFailsTheBatteryItem)
{
    SetDriverRecord(0.0, 0.0);
    EXPECT_EQ(test_.Run(), kSelfTestBattery);
    // Later items do not run and there is no final pause.
    EXPECT_EQ(test_.pauses.size(), 100u);
}

TEST_F(SelfTestTest, BatteryNeedsNinetyFiveGoodSamplesOfAtLeastNinePointFiveVolts)
{
    struct BatteryCase {
        int32_t good;    // samples of 9500 mV
        int32_t low;     // samples of 9499 mV
        int32_t invalid; // failed reads
        int32_t expected;
    };
    const BatteryCase cases[] = {
        {100, 0, 0, 0}, {95, 5, 0, 0}, {94, 6, 0, kSelfTestBattery}, {95, 0, 5, 0}, {94, 0, 6, kSelfTestBattery},
    };
    for (const BatteryCase& c : cases) {
        RecordingSelfTest test(manager_, power_);
        for (int32_t i = 0; i < c.good; ++i) {
            test.batteryScript.push_back({9500, true});
        }
        for (int32_t i = 0; i < c.low; ++i) {
            test.batteryScript.push_back({9499, true});
        }
        for (int32_t i = 0; i < c.invalid; ++i) {
            test.batteryScript.push_back({12000, false});
        }
        SetDriverRecord(0.0, 25.0); // the script covers all 100 samples
        EXPECT_EQ(test.Run(), c.expected) << c.good << " " << c.low << " " << c.invalid;
    }
}

TEST_F(SelfTestTest, WithoutABatteryOnlyTheMonitorStatePasses)
{
    power_.batteryPresent = 0;
    EXPECT_EQ(test_.Run(), kSelfTestBattery);
    manager_.SetMonitorState(1);
    EXPECT_EQ(test_.Run(), 0);
}

TEST_F(SelfTestTest, TemperatureTextMustLieBetweenMinusFifteenAndEighty)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"80.0000", 0}, {"80.0001", kSelfTestTemperature}, {"-15.0000", 0}, {"-15.0001", kSelfTestTemperature},
    };
    for (const auto& [text, expected] : cases) {
        power_.temperature = text;
        EXPECT_EQ(test_.Run(), expected) << text;
    }
}

TEST_F(SelfTestTest, NineBoardReadingsOutsideTheRangeFail)
{
    struct BoardCase {
        int32_t outside;
        int32_t invalid;
        int32_t expected;
    };
    const BoardCase cases[] = {{8, 0, 0}, {9, 0, kSelfTestTemperature}, {8, 2, 0}, {0, 10, 0}};
    for (const BoardCase& c : cases) {
        RecordingSelfTest test(manager_, power_);
        for (int32_t i = 0; i < 10; ++i) {
            if (i < c.outside) {
                test.temperatureScript.push_back({i % 2 == 0 ? 800001 : -150001, true});
            } else if (i < c.outside + c.invalid) {
                test.temperatureScript.push_back({900000, false});
            } else {
                test.temperatureScript.push_back({800000, true});
            }
        }
        EXPECT_EQ(test.Run(), c.expected) << c.outside << " " << c.invalid;
    }
}

TEST_F(SelfTestTest, BoardReadingsComeFromTheFunctionDriver)
{
    SetDriverRecord(9.5, 85.0);
    EXPECT_EQ(test_.Run(), kSelfTestTemperature);
    SetDriverRecord(9.5, -20.0);
    EXPECT_EQ(test_.Run(), kSelfTestTemperature);
}

TEST_F(SelfTestTest, RamItemLeavesTheSharedBufferAsItWas)
{
    uint8_t* buffer = GetSharedWorkBuffer();
    const int32_t size = GetSharedWorkBufferSize();
    ASSERT_EQ(size, 0x150000);
    std::vector<uint8_t> before(static_cast<size_t>(size));
    {
        std::lock_guard lock(GetSharedWorkBufferLock());
        for (int32_t i = 0; i < size; ++i) {
            buffer[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
        }
        std::memcpy(before.data(), buffer, before.size());
    }
    EXPECT_TRUE(test_.TestRam());
    std::lock_guard lock(GetSharedWorkBufferLock());
    EXPECT_EQ(std::memcmp(before.data(), buffer, before.size()), 0);
}

// The system driver's commands in the order they came, and whether the
// buffer's lock was held at each.
std::vector<std::string>& SelfTestSystemDriverLog()
{
    static std::vector<std::string> log;
    return log;
}

int32_t SelfTestSystemDriverSpy(int32_t code, void* /*block*/)
{
    // Asked from another thread: this one may be the holder.
    bool locked = false;
    std::thread([&locked] {
        locked = !GetSharedWorkBufferLock().try_lock();
        if (!locked) {
            GetSharedWorkBufferLock().unlock();
        }
    }).join();
    SelfTestSystemDriverLog().push_back(std::to_string(code) + (locked ? " locked" : " unlocked"));
    return 0;
}

void CheckRamBlocksAreBracketedByTheSystemDriver(CSelfTest& test)
{
    namespace drv = lumidoc::drivers;
    ASSERT_EQ(OsRegisterDeviceAt(OsFindDevice("SYSTEM_DRV"), drv::OpenNothing, drv::ReadNothing, drv::WriteNothing,
                                 SelfTestSystemDriverSpy, drv::CloseNothing),
              0);
    EXPECT_TRUE(test.TestRam());
    // 0x150000 bytes: one block of 1 MiB and one of the rest.
    const std::vector<std::string> expected = {"34 locked", "33 locked", "34 locked", "33 locked"};
    EXPECT_EQ(SelfTestSystemDriverLog(), expected);
}

TEST_F(SelfTestTest, EachRamBlockIsBracketedBySystemDriverCommandsUnderTheBuffersLock)
{
    EXPECT_IN_FRESH_PROCESS(CheckRamBlocksAreBracketedByTheSystemDriver(test_));
}

} // namespace
} // namespace lumidoc::app::test
