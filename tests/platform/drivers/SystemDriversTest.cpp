/*
 * Drives the start-up drivers through the device calls and checks what they answer. A test usually
 * fills a Block with argument words, sends it with a control code through Control, then compares
 * the result with the words or data the driver wrote back. Some tests play the hardware's part
 * instead: they write a record into a data area or raise an interrupt and see what the driver
 * makes of it. Drivers keep state between calls, such as the tone, the battery access and the
 * latched keys, so the order of calls within a test matters.
 */
#include "support/platform/drivers/DriverTestSupport.h"

#include "support/FreshProcess.h"

#include "platform/drivers/DriverStartup.h"
#include "platform/drivers/SoundDriver.h"
#include "platform/os/Os.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

using lumidoc::drivers::test::Block;
using lumidoc::drivers::test::Control;

class SystemDriversTest : public KernelTest {};

TEST_F(SystemDriversTest, StartupRegistersTheEighteenDriversInTableOrder)
{
    // Each registration takes the highest free slot, so table order shows as
    // falling slots; nothing else registers before the start-up table.
    const char* const names[] = {
        "RTCDRV",     "LCDDRV",       "BOOT_DRV",   "SYSTEM_DRV", "SOUND_DRV",    "SBS_DRV",
        "POWMGR_DRV", "KEYPAD_DRV",   "MOUSE_DRV",  "FLASHROM",   "SPIROM",       "LED_DRV",
        "FILESYSTEM", "USBHID_DRV",   "KEYBOARD_DRV", "ETHERDRV", "USBHOSTMASS_DRV", "USBHOSTPRN_DRV",
    };
    // The first name must sit in the top slot, kOsDeviceTableSize - 1, and the eighteenth in
    // kOsDeviceTableSize - 18.
    int32_t slot = kOsDeviceTableSize - 1;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The slot counts down once per name whether or not the comparison holds, so one driver
        // missing from the table fails here for itself and for the names after it.
        EXPECT_EQ(OsFindDevice(name), slot--);
    }
    // One letter away from the registered SYSTEM_DRV: the name has to match exactly.
    EXPECT_EQ(OsOpenDevice("SYSTIM_DRV", "w"), kOsErrDeviceNotFound);
    for (const char* area : {"KEYPAD_DATA", "MOUSE_DATA", "KEYBOARD_DATA", "LED_DATA"}) {
        SCOPED_TRACE(area);
        const int32_t handle = OsOpenDataArea(area, "r");
        // A refused open gives an error code instead of a positive handle, so this also proves
        // that start-up created the area.
        EXPECT_GT(handle, 0);
        EXPECT_NE(OsGetDataAreaPointer(handle), nullptr);
        OsCloseDataArea(handle);
    }
}

TEST_F(SystemDriversTest, RtcReadsTheLocalTimeAndCallsItsClockRoutine)
{
    // Taken before the driver is asked, so that the driver's year can be this one or, if the year
    // turns in between, the next.
    const lumidoc::os::BrokenDownTime before =
        lumidoc::os::LocalTime(lumidoc::os::WallClockSeconds());
    const int32_t handle = OsOpenDevice("RTCDRV", "r");
    ASSERT_GT(handle, 0);
    Block read;
    // 28 bytes are seven words of 4 bytes. The driver answers 0 for success here, not the number
    // of bytes.
    EXPECT_EQ(OsReadDevice(handle, read.data(), 28), 0);
    Block asked;
    EXPECT_EQ(OsIoctlDevice(handle, 17, asked.data()), 0);
    EXPECT_EQ(OsIoctlDevice(handle, 99, asked.data()), -1);
    OsCloseDevice(handle);
    // The plain read and code 17 fill the same layout. Word 1 runs from 0 to 11 and word 6 from 0
    // to 6, so both count from zero.
    for (const Block* block : {&read, &asked}) {
        EXPECT_GE(block->Get(0), before.year);
        EXPECT_LE(block->Get(0), before.year + 1);
        EXPECT_GE(block->Get(1), 0);
        EXPECT_LE(block->Get(1), 11);
        EXPECT_GE(block->Get(6), 0);
        EXPECT_LE(block->Get(6), 6);
    }
    // The words start out non-zero, so seven zeros afterwards prove that code 33 wrote each of
    // them.
    Block alarm{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(Control("RTCDRV", 33, alarm, "r"), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(alarm.Get(i), 0);
    }

    // Static, because the routine below must be a plain function pointer: a lambda that captures
    // cannot become one, but it can reach a static without capturing it.
    static std::atomic<int32_t> ticks{0};
    Block routine;
    // The unary plus turns the lambda into a function pointer, which can then be cast to the
    // address the block carries.
    routine.SetAddress(0, reinterpret_cast<void*>(+[](int32_t value) { ticks += value; }));
    EXPECT_EQ(Control("RTCDRV", 50, routine, "w"), 0);
    ASSERT_NE(OsGetInterruptData(kRtcInterruptEntry), nullptr);
    // The value given to the interrupt must reach the stored routine unchanged: ticks goes from 0
    // to 7.
    EXPECT_TRUE(lumidoc::drivers::CallInterruptHandler(kRtcInterruptEntry, 7));
    EXPECT_EQ(ticks.load(), 7);
}

TEST_F(SystemDriversTest, SoundKeepsTheToneAndBlocksForTheBeep)
{
    Block enable;
    EXPECT_EQ(Control("SOUND_DRV", 16, enable, "r"), 0);
    EXPECT_EQ(enable.Get(0), 1);

    // Word 0 is the tone and word 1 the length in milliseconds. A length of 0 still stores the
    // tone, which code 21 reads back.
    Block instant{2500, 0};
    EXPECT_EQ(Control("SOUND_DRV", 20, instant, "w"), 0);
    Block tone;
    EXPECT_EQ(Control("SOUND_DRV", 21, tone, "r"), 0);
    EXPECT_EQ(tone.Get(0), 2500);

    // The call must hold its caller for at least the 30 ms of the beep. An upper bound would
    // depend on how busy the machine is.
    const int64_t start = lumidoc::os::MonotonicMs();
    Block shortBeep{3000, 30};
    EXPECT_EQ(Control("SOUND_DRV", 20, shortBeep, "w"), 0);
    EXPECT_GE(lumidoc::os::MonotonicMs() - start, 30);
    EXPECT_EQ(Control("SOUND_DRV", 21, tone, "r"), 0);
    EXPECT_EQ(tone.Get(0), 3000);

    Block negative{1000, -5}; // no wait at all
    EXPECT_EQ(Control("SOUND_DRV", 20, negative, "w"), 0);
    EXPECT_EQ(Control("SOUND_DRV", 24, tone, "w"), -1);
}

// The program's own session on a pseudo-terminal, as a start from a terminal
// gives it: a beep rings that terminal's bell while the bell is on.
void RingTheTerminalOfTheSession()
{
    // The terminal's end hangs the session up.
    std::signal(SIGHUP, SIG_IGN);
    // O_NOCTTY keeps this end from becoming the controlling terminal; that part is for the other
    // end, opened below.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    // The other end cannot be opened before it is unlocked, so this comes ahead of the open.
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    // Leaves the old controlling terminal and makes this process a session leader, which it must
    // be for the next open to give it a new one. setsid fails in a process that already leads a
    // process group.
    ASSERT_GE(setsid(), 0);
    // The session's first terminal becomes its controlling terminal.
    const int own = open(terminal.c_str(), O_RDWR);
    ASSERT_GE(own, 0);
    // The poll has a timeout of 0, so silence is answered at once with false. Reading takes the
    // byte away, so one bell cannot be counted again by the next call.
    const auto rung = [master] {
        pollfd ready{master, POLLIN, 0};
        char byte = 0;
        // The bell's byte is in the terminal once the beep returned.
        return poll(&ready, 1, 0) == 1 && read(master, &byte, 1) == 1 && byte == '\a';
    };
    Block beep{2500, 0};
    EXPECT_EQ(Control("SOUND_DRV", 20, beep, "w"), 0);
    EXPECT_TRUE(rung());
    // With the bell off the beep request still answers 0; only the byte on the terminal is
    // missing.
    SetSoundDriverBell(false);
    EXPECT_EQ(Control("SOUND_DRV", 20, beep, "w"), 0);
    EXPECT_FALSE(rung()) << "the bell is off";
    SetSoundDriverBell(true);
    close(own);
    close(master);
}

TEST_F(SystemDriversTest, ABeepRingsTheBellOfTheProgramsTerminal)
{
    // setsid and the ignored SIGHUP change the whole process and would stay in force for the tests
    // that follow.
    EXPECT_IN_FRESH_PROCESS(RingTheTerminalOfTheSession());
}

TEST_F(SystemDriversTest, SmartBatteryAnswersOnceAccessIsAllowed)
{
    // While access is off, opening with "r" is refused. Code 5 is sent without that mode and still
    // gets through, which is how access can be turned on again.
    Block off{0};
    ASSERT_EQ(Control("SBS_DRV", 5, off), 0);
    EXPECT_EQ(OsOpenDevice("SBS_DRV", "r"), -1);

    Block on{1};
    ASSERT_EQ(Control("SBS_DRV", 5, on), 0);
    struct Case {
        int32_t command;
        int32_t result;
        int32_t value;
    };
    // Word 1 carries the address the driver stores its value at. The value is preset to -7, so for
    // command 18 the untouched -7 shows that a refused command stores nothing.
    for (const Case c : {Case{13, 0, 100}, Case{17, 0, 900}, Case{18, -1, -7}}) {
        SCOPED_TRACE(c.command);
        int32_t value = -7;
        Block block{c.command};
        block.SetAddress(1, &value);
        EXPECT_EQ(Control("SBS_DRV", 1, block, "r"), c.result);
        EXPECT_EQ(value, c.value);
    }
    // Code 4 reports the access setting through the address in word 0, here the 1 set by code 5
    // above.
    int32_t access = 0;
    Block query;
    query.SetAddress(0, &access);
    EXPECT_EQ(Control("SBS_DRV", 4, query), 0);
    EXPECT_EQ(access, 1);
    // Command 13 answered 100 above; the same command without an address in word 1 is refused.
    Block noAddress{13};
    EXPECT_EQ(Control("SBS_DRV", 1, noAddress, "r"), -1);
    EXPECT_EQ(Control("SBS_DRV", 2, noAddress, "r"), -1);
    // Turns access off again, as it was set at the start of this test, since the setting outlasts
    // a single call.
    ASSERT_EQ(Control("SBS_DRV", 5, off), 0);
}

// Gives the keypad tests both ends of the KEYPAD_DATA area: they write a whole record as the
// driver's input and read the area back to see what the driver changed in it.
class KeypadTest : public KernelTest {
protected:
    static void WriteKeypadData(const KeypadRecord& record)
    {
        // A new handle starts at the first byte of the area, so each call replaces the whole
        // record.
        const int32_t handle = OsOpenDataArea("KEYPAD_DATA", "w");
        ASSERT_EQ(OsWriteDataArea(handle, &record, sizeof record), 0);
        OsCloseDataArea(handle);
    }
    static KeypadRecord ReadKeypadData()
    {
        KeypadRecord record{};
        const int32_t handle = OsOpenDataArea("KEYPAD_DATA", "r");
        // ASSERT_EQ cannot be used in a function that returns a value, so a failed read is
        // reported by EXPECT_EQ and the function goes on.
        EXPECT_EQ(OsReadDataArea(handle, &record, sizeof record), 0);
        OsCloseDataArea(handle);
        return record;
    }
};

TEST_F(KeypadTest, RotaryCountIsAnsweredAsSixSignedBitsAndReset)
{
    // The low six bits are read as a signed number. 40 is 101000 in binary with the sign bit set,
    // so the answer is 40 - 64 = -24. 5 stays 5, and the low bits of -3 are 61, which gives 61 -
    // 64 = -3.
    for (const auto& [count, answer] : {std::pair{40, -24}, std::pair{5, 5}, std::pair{-3, -3}}) {
        SCOPED_TRACE(count);
        KeypadRecord record{};
        record.rotaryCount = count;
        WriteKeypadData(record);
        Block block;
        EXPECT_EQ(Control("KEYPAD_DRV", 20, block, "r"), 0);
        EXPECT_EQ(block.Get(0), answer);
        // Asking for the count also sets it to 0 in the shared area, so the same turn is not
        // reported twice.
        EXPECT_EQ(ReadKeypadData().rotaryCount, 0);
    }
}

TEST_F(KeypadTest, KeysLatchUntilReadAndRawModeCopiesTheData)
{
    KeypadRecord first{};
    first.keys[0] = 0x01;
    first.rotaryCount = 9;
    WriteKeypadData(first);
    Block block;
    ASSERT_EQ(Control("KEYPAD_DRV", 5, block, "r"), 0);
    KeypadRecord second{};
    second.keys[0] = 0x04;
    second.keys[7] = 0x80;
    WriteKeypadData(second);
    ASSERT_EQ(Control("KEYPAD_DRV", 5, block, "r"), 0);
    KeypadRecord latched{};
    std::memcpy(&latched, block.bytes.data(), sizeof latched);
    // The first record holds 0x01 and the second only 0x04. The second answer is 0x01 | 0x04 =
    // 0x05, so a key seen by one code 5 request is still there in the next.
    EXPECT_EQ(latched.keys[0], 0x05);
    EXPECT_EQ(latched.keys[7], 0x80);
    EXPECT_EQ(latched.word0, 0);
    EXPECT_EQ(latched.rotaryCount, 0);

    Block none;
    // The -1 is no sign of failure: the raw copy below shows that code 2 did switch the mode.
    EXPECT_EQ(Control("KEYPAD_DRV", 2, none, "w"), -1); // raw mode on
    KeypadRecord raw{};
    raw.word0 = 77;
    raw.keys[3] = 0x10;
    raw.rotaryCount = 12;
    WriteKeypadData(raw);
    ASSERT_EQ(Control("KEYPAD_DRV", 5, block, "r"), 0);
    // In raw mode the answer is the record byte for byte, with word0 and the count. The keys
    // latched before are not mixed in, or keys[0] would be 0x05 instead of 0.
    EXPECT_EQ(std::memcmp(block.bytes.data(), &raw, sizeof raw), 0);
    EXPECT_EQ(Control("KEYPAD_DRV", 3, none, "w"), -1);
    EXPECT_EQ(Control("KEYPAD_DRV", 21, none, "w"), -1);
    // The count was written as 12 and is 0 after these requests, although the last two answered
    // -1.
    EXPECT_EQ(ReadKeypadData().rotaryCount, 0);
}

TEST_F(SystemDriversTest, SpiRomTransfersTwoBytesAndChecksItsBanks)
{
    const int32_t handle = OsOpenDevice("SPIROM", "w");
    ASSERT_GT(handle, 0);
    uint8_t word[4] = {};
    // A transfer is exactly two bytes and answers its length; three bytes or a null buffer are
    // refused.
    EXPECT_EQ(OsReadDevice(handle, word, 2), 2);
    EXPECT_EQ(OsReadDevice(handle, word, 3), -1);
    EXPECT_EQ(OsReadDevice(handle, nullptr, 2), -1);
    // The seek does not check its position: 2 * 1048576 = 2097152 is accepted, and the refusal
    // comes with the next transfer.
    EXPECT_EQ(OsSeekDevice(handle, 2 * 1048576), 0);
    EXPECT_EQ(OsReadDevice(handle, word, 2), -1);
    EXPECT_EQ(OsWriteDevice(handle, word, 2), -1);
    OsCloseDevice(handle);

    struct Case {
        int32_t code;
        Block block;
        int32_t result;
    };
    // Banks 0 and 1 are accepted in these cases, while 2, 3 and -1 are refused. Code 20 wants word
    // 1 aligned: 256 = 2 * 128 passes and 100 does not, yet code 21 takes 100. Code 99 answers 0
    // here, whereas the clock driver answers it with -1.
    const Case cases[] = {
        {16, Block{1}, 0},
        {16, Block{2}, -1},
        {19, Block{0}, 0},
        {17, Block{0}, 0},
        {18, Block{1}, 0},
        {18, Block{-1}, -1},
        {20, Block{0, 256, 512, 1}, 0},
        {20, Block{0, 100, 512, 1}, -1}, // not a multiple of 128 words
        {21, Block{1, 100, 512, 1}, 0},
        {21, Block{1, 100, 512, 0}, -1}, // no flag
        {21, Block{1, 2 * 1048576, 2, 1}, -1},
        {21, Block{3, 0, 2, 1}, -1},
        {99, Block{}, 0},
    };
    // Each case is copied, because the driver may write into the block it is given and the table
    // is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Control("SPIROM", c.code, c.block), c.result);
    }
}

TEST_F(SystemDriversTest, SmallDriversAnswerTheirCodes)
{
    struct Case {
        const char* name;
        int32_t code;
        int32_t result;
    };
    // The results are the drivers' own answers and follow no common rule: neighbouring codes of
    // one driver can give 0 and -1, and USBHOSTPRN_DRV answers code 36 with 201.
    const Case cases[] = {
        {"BOOT_DRV", 16, 0},          {"BOOT_DRV", 17, 0},         {"BOOT_DRV", 19, -1},
        {"SYSTEM_DRV", 33, 0},        {"SYSTEM_DRV", 34, 0},       {"SYSTEM_DRV", 35, -1},
        {"LED_DRV", 193, -1},         {"FILESYSTEM", 16, -1},      {"USBHID_DRV", 16, -1},
        {"USBHID_DRV", 17, -1},       {"USBHOSTMASS_DRV", 32, 0},  {"USBHOSTMASS_DRV", 34, 0},
        {"USBHOSTMASS_DRV", 35, -1},  {"USBHOSTPRN_DRV", 16, 0},   {"USBHOSTPRN_DRV", 34, 0},
        {"USBHOSTPRN_DRV", 36, 201},  {"ETHERDRV", 19, 0},         {"ETHERDRV", 48, 0},
        {"ETHERDRV", 50, -1},         {"MOUSE_DRV", 99, -1},       {"KEYBOARD_DRV", 99, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.code));
        // A new block for each case keeps what one driver writes from reaching the next one.
        Block block{1};
        EXPECT_EQ(Control(c.name, c.code, block, "w"), c.result);
    }
    // Code 18 is checked apart from the table because it answers in word 0 as well as in its
    // result.
    Block boot;
    EXPECT_EQ(Control("BOOT_DRV", 18, boot), 0);
    EXPECT_EQ(boot.Get(0), 1);
}

TEST_F(SystemDriversTest, EthernetInterruptCallsTheStoredRoutine)
{
    static std::atomic<int32_t> received{0};
    Block routine;
    routine.SetAddress(0, reinterpret_cast<void*>(+[](int32_t value) { received = value; }));
    // Code 18 stores the routine's address; the interrupt handler then calls it with the value it
    // was given, here 52.
    EXPECT_EQ(Control("ETHERDRV", 18, routine), 0);
    EXPECT_TRUE(lumidoc::drivers::CallInterruptHandler(kEthernetInterruptEntry, 52));
    EXPECT_EQ(received.load(), 52);
}

TEST_F(SystemDriversTest, MouseAndKeyboardForwardToUsbHidAndHandTheirDataToRoutines)
{
    // Forwarded requests answer with the slot of USBHID_DRV, so the slot is looked up rather than
    // written as a number.
    const int32_t usbHid = OsFindDevice("USBHID_DRV");
    Block mode{3};
    // Codes 32 and 33 both answer -1 even though they work, so the 3 that comes back in word 0 is
    // the proof that the mode was stored.
    EXPECT_EQ(Control("MOUSE_DRV", 32, mode, "w"), -1);
    Block asked;
    EXPECT_EQ(Control("MOUSE_DRV", 33, asked, "w"), -1);
    EXPECT_EQ(asked.Get(0), 3);
    for (const int32_t code : {48, 49, 50}) {
        Block forwarded{1};
        EXPECT_EQ(Control("MOUSE_DRV", code, forwarded, "w"), usbHid);
    }
    for (const int32_t code : {32, 34, 48}) {
        Block forwarded{1};
        EXPECT_EQ(Control("KEYBOARD_DRV", code, forwarded, "w"), usbHid);
    }

    static int32_t pointer[5];
    Block mouseRoutine;
    mouseRoutine.SetAddress(0, reinterpret_cast<void*>(+[](int32_t a, int32_t b, int32_t c, int32_t d,
                                                            int32_t e) {
        const int32_t words[] = {a, b, c, d, e};
        std::memcpy(pointer, words, sizeof words);
    }));
    EXPECT_EQ(Control("MOUSE_DRV", 23, mouseRoutine, "w"), -1);
    // The words of the area become the routine's arguments in the same order. Five different
    // values make a swapped or dropped one visible.
    const int32_t mouseData[5] = {1, 2, 3, 4, 5};
    int32_t handle = OsOpenDataArea("MOUSE_DATA", "w");
    ASSERT_EQ(OsWriteDataArea(handle, mouseData, sizeof mouseData), 0);
    OsCloseDataArea(handle);
    EXPECT_EQ(MouseSyscall(nullptr), 0);
    EXPECT_EQ(std::memcmp(pointer, mouseData, sizeof mouseData), 0);

    static int32_t keys[2];
    Block keyboardRoutine;
    keyboardRoutine.SetAddress(0, reinterpret_cast<void*>(+[](int32_t a, int32_t b) {
        keys[0] = a;
        keys[1] = b;
    }));
    // The keyboard takes its routine with code 1, where the mouse uses 23. The answer is -1 here
    // too, and the call below shows that the routine was stored.
    EXPECT_EQ(Control("KEYBOARD_DRV", 1, keyboardRoutine, "w"), -1);
    const int32_t keyboardData[2] = {65, 66};
    handle = OsOpenDataArea("KEYBOARD_DATA", "w");
    ASSERT_EQ(OsWriteDataArea(handle, keyboardData, sizeof keyboardData), 0);
    OsCloseDataArea(handle);
    EXPECT_EQ(KeyboardSyscall(nullptr), 0);
    EXPECT_EQ(keys[0], 65);
    EXPECT_EQ(keys[1], 66);
}

} // namespace
