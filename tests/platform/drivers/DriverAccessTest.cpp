/*
 * Checks the functions through which the program reaches its device drivers: the general call
 * patterns and the wrappers for display, clock, sound, battery, power and instrument. A call waits
 * for the driver's turn, opens the driver, sends its code with a block of data and closes it, and
 * each pattern reports a failure in its own way. Drivers keep their state for the life of the
 * process, so tests that register, open or change them for good run in a fresh process. Output
 * variables start with values such as -7, which shows whether a failed call left them alone.
 */
#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/DriverAccessBattery.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessPeripherals.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/drivers/DriverAccessSystem.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/drivers/RtcDriver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using lumidoc::drivers::test::RunBody;
using lumidoc::drivers::test::WithFreshHome;
namespace drv = lumidoc::drivers;

class DriverAccessTest : public KernelTest {};

// A driver whose code 1 answers 5 and code 2 answers 0, both after writing 42.
int32_t AnsweringIoctl(int32_t code, void* block)
{
    // The word is written even when the answer is 5, so a query that ignored the answer would hand
    // out 42.
    drv::SetBlockWord(block, 0, 42);
    return code == 1 ? 5 : 0;
}

TEST_F(DriverAccessTest, QueryStoresTheWordOnlyWhenTheDriverAnswersZero)
{
    // Static, so that a repeated run of the test in the same process does not register the driver
    // again.
    static const bool registered = drv::RegisterControlDriver("ACCESS_TEST", AnsweringIoctl) == 0;
    ASSERT_TRUE(registered);
    int32_t value = -7;
    EXPECT_EQ(drv::DriverQuery("ACCESS_TEST", 1, &value), -1);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(drv::DriverQuery("NO_SUCH_DRV", 2, &value), -1);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(drv::DriverQuery("ACCESS_TEST", 2, &value), 0);
    EXPECT_EQ(value, 42);
}

// The board temperature through "FUNC_DRV" 65, which the PC driver takes
// from the power-manager record (degrees).
void SetBoardTemperature(double degrees)
{
    // The record is held between Get and Release, so the release has to follow the store.
    PowerManagerRecord* record = GetPowerManagerRecord();
    StoreRecordField(record->internalTemperature, degrees);
    ReleasePowerManagerRecord();
}

// The limit itself counts as below: -12.0 gives true and -11.9999 gives false.
// InitInstrumentDrivers has to run first, as it brings the driver through which the temperature is
// read.
TEST_F(DriverAccessTest, TemperatureLimitIsBelowMinusTwelveDegrees)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        struct Case {
            double degrees;
            bool below;
        };
        const Case cases[] = {
            {-40.0, true}, {-12.0, true}, {-11.9999, false}, {-5.0, false}, {0.0, false}, {25.0, false},
        };
        for (const Case& c : cases) {
            SetBoardTemperature(c.degrees);
            EXPECT_EQ(IsTemperatureBelowLimit(), c.below) << c.degrees;
        }
    }));
}

TEST_F(DriverAccessTest, FailedTemperatureReadIsNotBelowTheLimit)
{
    // Without "FUNC_DRV" the read fails, however cold the record says it is.
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        SetBoardTemperature(-40.0);
        EXPECT_FALSE(IsTemperatureBelowLimit());
    }));
}

// With no driver there, the plain command answers the close code, the guarded call the not-found
// code, the checked call -1 and the control call the control code. The wrappers pass on the code
// of the pattern they use.
TEST_F(DriverAccessTest, MissingDriverGivesEachPatternItsCode)
{
    // No system timer exists on the PC: the command's close is refused.
    EXPECT_EQ(SystemTimerStart(), kOsErrDeviceClose);
    EXPECT_EQ(SystemTimerStop(), kOsErrDeviceClose);
    EXPECT_EQ(drv::DriverGuarded("NO_SUCH_DRV", "w", 1, nullptr), kOsErrDeviceNotFound);
    EXPECT_EQ(drv::DriverChecked("NO_SUCH_DRV", "w", 1, nullptr), -1);
    EXPECT_EQ(drv::DriverControlAnswer("NO_SUCH_DRV", "", 1, nullptr), kOsErrDeviceControl);
    // "FUNC_DRV" and "EEPROM" come with the application's start-up only.
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        int32_t value = -7;
        EXPECT_EQ(FuncDrvReadStateCode(&value), kOsErrDeviceNotFound);
        EXPECT_EQ(FuncDrvReadTemperature(&value), kOsErrDeviceClose);
        // For these EEPROM functions 0 is the answer on failure, where a successful write or
        // checksum gives 1. EepromReadWord therefore answers the same for a missing driver as for
        // a stored zero.
        EXPECT_EQ(EepromVerifyChecksum(), 0);
        EXPECT_EQ(EepromStoreChecksum(), 0);
        EXPECT_EQ(EepromReadWord(1), 0);
        EXPECT_EQ(EepromWriteWord(1, 5), 0);
    }));
}

TEST_F(DriverAccessTest, DisplayFunctionsWorkOnlyAfterLcdOpen)
{
    // LcdOpen keeps the display open for the rest of the process.
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        int32_t width = -7;
        int32_t height = -7;
        EXPECT_EQ(LcdGetScreenSize(&width, &height), -1);
        EXPECT_EQ(width, -7);
        EXPECT_EQ(height, -7);
        EXPECT_EQ(LcdGetPlaneBuffer(0), nullptr);
        EXPECT_EQ(LcdRefresh(), -1);
        uint8_t red = 1, green = 1, blue = 1;
        EXPECT_EQ(LcdGetPaletteEntry(1, &red, &green, &blue), -1);
        EXPECT_EQ(red, 1);

        ASSERT_EQ(LcdOpen(), 0);
        // Opening an open display succeeds as well, so callers need not keep track of it.
        EXPECT_EQ(LcdOpen(), 0);
        EXPECT_EQ(LcdGetScreenSize(&width, &height), 0);
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        uint8_t* const main = LcdGetMainFrameBuffer();
        EXPECT_NE(main, nullptr);
        // A plane number that does not exist gives the main frame buffer instead of null, while
        // plane 1 has a buffer of its own.
        EXPECT_EQ(LcdGetPlaneBuffer(9), main);
        EXPECT_NE(LcdGetPlaneBuffer(1), main);
        EXPECT_EQ(LcdGetPaletteEntry(1, &red, &green, &blue), 0);
        EXPECT_EQ(red, 0);
        EXPECT_EQ(green, 0);
        EXPECT_EQ(blue, 0x33);
        EXPECT_EQ(LcdSetPaletteEntry(300, 1, 2, 3), 0); // the driver's refusal is not passed on
        EXPECT_EQ(LcdSetPaletteEntry(7, 1, 2, 3), 0);
        EXPECT_EQ(LcdGetPaletteEntry(7, &red, &green, &blue), 0);
        // Red, green and blue are checked in one number, 1 + 2 * 10 + 3 * 100 = 321, which would
        // differ if two of them were exchanged.
        EXPECT_EQ(red + green * 10 + blue * 100, 321);
        for (int32_t (*call)() : {LcdDisplayOff, LcdDisplayDim, LcdDisplayOn, LcdBeginPaletteLoad,
                                  LcdEndPaletteLoad, LcdRefresh, LcdCompleteRefresh}) {
            EXPECT_EQ(call(), 0);
        }
        EXPECT_EQ(LcdSetBrightness(128), 0);
        EXPECT_EQ(LcdSetPlaneParameters(2, 1, 1), 0);
    }));
}

TEST_F(DriverAccessTest, RtcReadReportsAFailureAndLeavesTheValues)
{
    int32_t v[7] = {-1, -1, -1, -1, -1, -1, -1};
    ASSERT_EQ(RtcRead(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 0);
    // The fields count as in std::tm: years from 1900, so 100 is the year 2000, months from 0 to
    // 11, days from 1 and weekdays from 0 to 6.
    EXPECT_GE(v[0], 100);
    EXPECT_GE(v[1], 0);
    EXPECT_LE(v[1], 11);
    EXPECT_GE(v[2], 1);
    EXPECT_LE(v[6], 6);

    // Opened outside the access layer, the clock refuses a second open.
    const int32_t held = OsOpenDevice("RTCDRV", "r");
    // A valid handle is positive. Without this one the refusals below would prove nothing.
    ASSERT_GT(held, 0);
    int32_t w[7] = {-1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(RtcRead(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6]), kOsErrDeviceHandle);
    for (const int32_t value : w) {
        EXPECT_EQ(value, -1);
    }
    EXPECT_EQ(RtcWrite(124, 0, 1, 0, 0, 0, 1), kOsErrDeviceHandle);
    OsCloseDevice(held);
    // Writing works again once the other handle is closed. The values are Monday, 1 January 2024,
    // at midnight.
    EXPECT_EQ(RtcWrite(124, 0, 1, 0, 0, 0, 1), 0);
}

// The setting and the error code share one return value, so a caller has to compare with 1 and not
// merely test for non-zero.
TEST_F(DriverAccessTest, SoundGetEnableAnswersTheWordOrTheError)
{
    EXPECT_EQ(SoundGetEnable(), 1);
    const int32_t held = OsOpenDevice("SOUND_DRV", "r");
    ASSERT_GT(held, 0);
    EXPECT_EQ(SoundGetEnable(), kOsErrDeviceHandle);
    OsCloseDevice(held);
    EXPECT_EQ(SoundGetEnable(), 1);
}

// The driver refuses a second open while it is in use. Three threads with 2000 calls each overlap
// often enough to meet that refusal if callers did not wait for their turn.
TEST_F(DriverAccessTest, ConcurrentCallersTakeTurnsInsteadOfBeingRefused)
{
    constexpr int kCalls = 2000;
    std::atomic<int> refused{0};
    auto caller = [&refused] {
        for (int i = 0; i < kCalls; ++i) {
            // A refused call answers an error code instead of 1, which is how it gets counted.
            if (SoundGetEnable() != 1) {
                ++refused;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back(caller);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(refused.load(), 0);
}

// Holds a driver's turn on a thread of its own until released.
class TurnHolder {
public:
    // Returns after the thread has tried for its turn, so the answer of Held is settled by then.
    // The try can fail when the wait runs out, which is why the tests assert Held before they rely
    // on it.
    explicit TurnHolder(const char* name)
        : thread_([this, name] {
              // A local of the thread, so the turn lasts until the lambda returns, which it does
              // after the destructor sets released_.
              const auto turn = drv::TakeDriverTurn(name);
              std::unique_lock lock(mutex_);
              held_ = turn.owns_lock();
              taken_ = true;
              changed_.notify_all();
              // Waiting gives up the mutex, which lets the constructor, Held and the destructor
              // take it.
              changed_.wait(lock, [this] { return released_; });
          })
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return taken_; });
    }
    // Joining the thread means that the turn is free again when the destructor returns, so code
    // after the holder's block can use the driver at once.
    ~TurnHolder()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    bool Held() const
    {
        std::lock_guard lock(mutex_);
        return held_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool taken_ = false;
    bool held_ = false;
    bool released_ = false;
    // Declared last because members are initialised in this order: the thread uses the mutex, the
    // condition variable and the flags as soon as it starts.
    std::thread thread_;
};

// Counts the calls that reach the driver, which tells a refusal by the access layer from an answer
// of the driver itself.
std::atomic<int32_t> turnTestCalls{0};
int32_t CountingIoctl(int32_t /*code*/, void* block)
{
    ++turnTestCalls;
    if (block != nullptr) {
        drv::SetBlockWord(block, 0, 42);
    }
    return 0;
}

TEST_F(DriverAccessTest, CallerWithoutItsTurnIsAnsweredBusyAndLeavesTheDriverAlone)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        ASSERT_EQ(drv::RegisterControlDriver("TURN_TEST", CountingIoctl), 0);
        // A short wait lets each refused call below return after about 20 ms.
        drv::SetDriverTurnWait(std::chrono::milliseconds(20));
        int32_t value = -7;
        uint8_t block[4]{};
        {
            const TurnHolder holder("TURN_TEST");
            ASSERT_TRUE(holder.Held());
            // Each pattern answers as for a busy driver's refused open.
            EXPECT_EQ(drv::DriverCommand("TURN_TEST", "w", 1, block), kOsErrDeviceClose);
            EXPECT_EQ(drv::DriverGuarded("TURN_TEST", "w", 1, block), kOsErrDeviceHandle);
            EXPECT_EQ(drv::DriverChecked("TURN_TEST", "w", 1, block), -1);
            EXPECT_EQ(drv::DriverControlAnswer("TURN_TEST", "", 1, block), kOsErrDeviceControl);
            EXPECT_EQ(drv::DriverQuery("TURN_TEST", 1, &value), -1);
            EXPECT_EQ(value, -7);
            // A session takes its turn on construction and keeps the result, so the caller has to
            // ask OpenResult before using it.
            drv::DriverSession session("TURN_TEST", "a");
            EXPECT_EQ(session.OpenResult(), kOsErrDeviceHandle);
        }
        {
            // Each driver has a turn of its own, so both can be held at the same time.
            const TurnHolder sound("SOUND_DRV");
            const TurnHolder display("LCDDRV");
            ASSERT_TRUE(sound.Held() && display.Held());
            EXPECT_EQ(SoundGetEnable(), kOsErrDeviceHandle);
            EXPECT_EQ(LcdOpen(), -1);
        }
        EXPECT_EQ(turnTestCalls.load(), 0);
        // The driver was never opened: with the turn back every call goes through.
        EXPECT_EQ(drv::DriverQuery("TURN_TEST", 1, &value), 0);
        EXPECT_EQ(value, 42);
        EXPECT_EQ(drv::DriverCommand("TURN_TEST", "w", 1, block), 0);
        // One call from the query and one from the command, so none of the refused calls arrived
        // late.
        EXPECT_EQ(turnTestCalls.load(), 2);
        EXPECT_EQ(SoundGetEnable(), 1);
        EXPECT_EQ(LcdOpen(), 0);
    }));
}

std::atomic<int32_t> clockRoutineValue{0};
void RecordClockRoutine(int32_t value)
{
    clockRoutineValue.store(value);
}

// A routine's address takes eight bytes on a 64-bit host, twice an int32_t word of a block. The
// handler can be called with 77, and the progress routine can count, only if the whole address
// arrives.
TEST_F(DriverAccessTest, RoutinesTravelWholeInTheirBlocks)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        ASSERT_EQ(RtcSetInterruptHandler(RecordClockRoutine), 0);
        ASSERT_TRUE(drv::CallInterruptHandler(kRtcInterruptEntry, 77));
        EXPECT_EQ(clockRoutineValue.load(), 77);

        // Static, so that the lambda needs no capture and can be passed as a plain function
        // pointer.
        static std::atomic<int32_t> progressCalls{0};
        const uint8_t data[4] = {1, 2, 3, 4};
        EXPECT_EQ(FlashRomProgram(data, 0, 4, [](int32_t, int32_t) { ++progressCalls; }), 0);
        EXPECT_GT(progressCalls.load(), 0);
        EXPECT_EQ(FlashRomProgram(nullptr, 0, 4, nullptr), kFlashCopyFailed);
    }));
}

// Words can be read while the enable setting is 1. A refused read, an unknown word such as 99 and
// the block read each answer -1.
TEST_F(DriverAccessTest, SmartBatteryReadsThroughTheCallersAddress)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        int32_t value = -7;
        ASSERT_EQ(SmartBatterySetEnable(0), 0);
        EXPECT_EQ(SmartBatteryReadWord(13, &value), -1); // reads not allowed
        ASSERT_EQ(SmartBatterySetEnable(1), 0);
        EXPECT_EQ(SmartBatteryGetEnable(&value), 0);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(SmartBatteryReadWord(13, &value), 0);
        EXPECT_EQ(value, 100);
        EXPECT_EQ(SmartBatteryReadWord(17, &value), 0);
        EXPECT_EQ(value, 900);
        EXPECT_EQ(SmartBatteryReadWord(99, &value), -1);
        char text[32] = {};
        EXPECT_EQ(SmartBatteryReadBlock(32, text), -1);
    }));
}

TEST_F(DriverAccessTest, PowerManagerQueriesAndCommands)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        int32_t value = -7;
        EXPECT_EQ(PowerManagerReadSupplyState(&value), 0);
        EXPECT_EQ(value, 0);
        // One call changes both the supply state and the charge state read below.
        SetSupplyState(1);
        EXPECT_EQ(PowerManagerReadSupplyState(&value), 0);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(PowerManagerReadChargeState(&value), 0);
        EXPECT_EQ(value, 1);
        // A sound backup cell; the other levels are zero until changed.
        EXPECT_EQ(PowerManagerReadInputLevel(&value), 0);
        EXPECT_EQ(value, 3000);
        for (int32_t (*read)(int32_t*) :
             {PowerManagerReadBatteryLevel, PowerManagerReadTemperature, PowerManagerReadValue,
              PowerManagerReadStatus}) {
            // Set back before each read, so that the 0 has to be written by that function and is
            // not left from the one before.
            value = -7;
            EXPECT_EQ(read(&value), 0);
            EXPECT_EQ(value, 0);
        }
        for (int32_t (*command)() : {PowerManagerArm, PowerManagerSleep, PowerManagerOutputOff,
                                     PowerManagerOutputOn, PowerManagerPrepareOff}) {
            EXPECT_EQ(command(), 0);
        }
        // The driver refuses 192 and 49; guarded and command answer the close.
        EXPECT_EQ(PowerManagerSetLed(1), 0);
        EXPECT_EQ(PowerManagerSetOffHandler(nullptr), 0);
    }));
}

TEST_F(DriverAccessTest, CommandsOfTheSystemDriversAnswerTheClose)
{
    for (int32_t (*command)() : {SoundStop, SystemDrvBlockBegin, SystemDrvBlockEnd, RtcHold,
                                 RtcRelease, KeypadClearRawMode}) {
        EXPECT_EQ(command(), 0);
    }
    EXPECT_EQ(SoundSetEnable(1), 0);
    EXPECT_EQ(SoundStartTone(3000), 0);
    EXPECT_EQ(SoundBeep(2500, 0), 0);
    EXPECT_EQ(MouseSetMode(0), 0);
    EXPECT_EQ(KeypadWriteSetting(20), 0);
    EXPECT_EQ(LedSetState(1), 0);
    KeypadKeys keys{-1, {9, 9, 9, 9, 9, 9, 9, 9}};
    // EXPECT_EQ takes keys.word by reference and compares it after the call, so this checks the
    // answer against the word just stored and not against the -1 from above.
    EXPECT_EQ(KeypadReadKeys(&keys), keys.word);
    EXPECT_EQ(keys.keys[0], 0);
    UsbMassSetHandler33(nullptr);
    UsbMassSetHandler34(nullptr);
}

// Uses one fresh home folder and process throughout, and the steps build on each other: the words
// and the checksum written early are read back later.
TEST_F(DriverAccessTest, InstrumentDriversThroughTheirFunctions)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        // A word not yet written reads 65535, all bits set.
        EXPECT_EQ(EepromReadWord(5), 65535);
        EXPECT_EQ(EepromWriteWord(5, 0x1234), 1);
        EXPECT_EQ(EepromReadWord(5), 0x1234);
        // 0x10005 loses its upper bits and becomes 5, the word written above.
        EXPECT_EQ(EepromReadWord(0x10005), 0x1234); // word addresses are 16-bit
        // The checksum does not match until it has been stored, after which the same check answers
        // 1.
        EXPECT_EQ(EepromVerifyChecksum(), 0);
        EXPECT_EQ(EepromStoreChecksum(), 1);
        EXPECT_EQ(EepromVerifyChecksum(), 1);

        uint16_t written[3] = {7, 8, 9};
        uint16_t read[3] = {};
        EXPECT_EQ(OpmDrvWriteBank6000(10, 3, written), 3);
        EXPECT_EQ(OpmDrvReadBank6000(10, 3, read), 3);
        EXPECT_EQ(read[2], 9);
        EXPECT_EQ(OpmDrvReadBank7000(0, 3, read), 3);
        // Words 511 and 512 together are refused with -1, where a successful read answers the
        // number of words.
        EXPECT_EQ(OpmDrvReadBank6000(511, 2, read), -1);
        EXPECT_EQ(OpmDrvWriteWord8000(0, 1, written), 1);
        EXPECT_EQ(OpmDrvReadWord8000(0, 1, read), 1);
        EXPECT_EQ(read[0], 7);
        EXPECT_EQ(OpmDrvModbusRead(0, 1, read), 0);
        EXPECT_EQ(OpmDrvSaveBanks(), 0);

        int32_t value = -7;
        // This function answers the driver's positive handle on success, not 0, so callers must
        // not take a non-zero answer for an error.
        EXPECT_GT(FuncDrvReadHardwareVersion(&value), 0); // the handle
        EXPECT_EQ(value, 0);
        EXPECT_EQ(FuncDrvReadTemperature(&value), 0);
        EXPECT_EQ(FuncDrvWriteSwitch(1), 0);
        EXPECT_EQ(FuncDrvSetAcqHandler(nullptr), 0);
    }));
}

} // namespace
