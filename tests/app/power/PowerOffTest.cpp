#include "support/app/power/PowerTestSupport.h"

#include "app/power/PowerManagement.h"
#include "app/power/TaskOfPowerOff.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/KeypadDriver.h"
#include "platform/drivers/LcdDriver.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/drivers/SoundDriver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <string>

namespace {

TEST(PowerOffReasonTest, BatteryEmptyWinsThenNoSwitchOffThenRestart)
{
    const std::pair<uint32_t, int32_t> cases[] = {
        {0x01, 2}, {0x10, 2}, {0x20, 4}, {0x30, 4}, {0x21, 4}, {0x40, 5}, {0x60, 5},
        {0x08, 3}, {0x09, 3}, {0x18, 3}, {0x28, 3}, {0x48, 3}, {0x7F, 3}, {0x02, 2}};
    for (const auto& [bits, reason] : cases) {
        EXPECT_EQ(CTaskOfPowerOff::ReasonFor(bits), reason) << bits;
    }
}

// ---- The power-off pass, in a child process that it ends ---------------------
//
// Spies in front of the drivers note the commands the pass sends and hold the
// task at its first command (224) until the test has raised its requests, so
// they are served in one pass. The switch-off command prints the notes before
// the driver ends the process.

class PowerOffSpy {
public:
    static PowerOffSpy& Get()
    {
        static PowerOffSpy spy;
        return spy;
    }
    void Note(const char* what, int32_t value)
    {
        char text[48];
        std::snprintf(text, sizeof text, "[%s %d]", what, value);
        std::lock_guard lock(mutex_);
        notes_ += text;
    }
    void Print()
    {
        std::lock_guard lock(mutex_);
        std::fprintf(stderr, "NOTES:%sEND\n", notes_.c_str());
        std::fflush(stderr);
    }

    lumidoc::os::ManualResetEvent armReached;
    lumidoc::os::ManualResetEvent armGate;

private:
    std::mutex mutex_;
    std::string notes_;
};

int32_t SpyPowerManager(int32_t code, void* block)
{
    PowerOffSpy& spy = PowerOffSpy::Get();
    if (code == 40 || code == 48 || code == 49 || code == 224) {
        spy.Note("pm", code);
    }
    if (code == 224) {
        spy.armReached.Set();
        spy.armGate.Wait(10000);
    }
    if (code == 48) {
        spy.Print();
    }
    return PowerManagerDriverIoctl(code, block);
}

int32_t SpySound(int32_t code, void* block)
{
    if (code >= 17 && code <= 19) {
        PowerOffSpy::Get().Note("sound", code);
    }
    return SoundDriverIoctl(code, block);
}

int32_t SpyKeypad(int32_t code, void* block)
{
    PowerOffSpy::Get().Note("keypad", code);
    return KeypadDriverIoctl(code, block);
}

int32_t SpyDisplay(int32_t code, void* block)
{
    if (code >= 32 && code <= 34) {
        PowerOffSpy::Get().Note("lcd", code);
    }
    return LcdDriverIoctl(code, block);
}

void InstallSpy(const char* name, OsDeviceControl control)
{
    namespace drv = lumidoc::drivers;
    ASSERT_EQ(OsRegisterDeviceAt(OsFindDevice(name), drv::OpenNothing, drv::ReadNothing,
                                 drv::WriteNothing, control, drv::CloseNothing),
              0)
        << name;
}

// The file the power-off routine writes. The parent names it; the child (a new
// run of this program) finds the name in the environment it inherited.
constexpr const char* kRoutineFileVariable = "LUMIDOC_POWER_OFF_TEST_FILE";

class RoutineFile {
public:
    RoutineFile()
    {
        if (const char* inherited = std::getenv(kRoutineFileVariable)) {
            path_ = inherited;
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumidoc-poweroff-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        path_ = folder_ + "/saved.txt";
        setenv(kRoutineFileVariable, path_.c_str(), 1);
    }
    ~RoutineFile()
    {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
            unsetenv(kRoutineFileVariable);
        }
    }
    RoutineFile(const RoutineFile&) = delete;
    RoutineFile& operator=(const RoutineFile&) = delete;

    std::string Read() const
    {
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(int32_t reason)
    {
        const char* path = std::getenv(kRoutineFileVariable);
        std::FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
        if (file != nullptr) {
            std::fprintf(file, "reason %d\n", reason);
            std::fclose(file);
        }
    }

private:
    std::string folder_;
    std::string path_;
};

void SavingRoutine(int32_t reason)
{
    PowerOffSpy::Get().Note("routine", reason);
    RoutineFile::Write(reason);
}

// The instrument's own routine: it saves, then turns the power-off beep on
// (start-up turned it off).
void SavingRoutineThatBeeps(int32_t reason)
{
    SavingRoutine(reason);
    SetPowerOffBeep(1);
}

// Starts the power-off task behind the spies, with its start delay.
void StartPowerOffTask(bool beep, PowerOffRoutine routine, int32_t startDelayMs)
{
    OsInitKernel();
    InstallSpy("POWMGR_DRV", SpyPowerManager);
    InstallSpy("SOUND_DRV", SpySound);
    InstallSpy("KEYPAD_DRV", SpyKeypad);
    InstallSpy("LCDDRV", SpyDisplay);
    LcdOpen();
    SetPowerOffBeep(beep ? 1 : 0);
    GetPowerOffTask().SetStartDelay(startDelayMs);
    if (routine != nullptr) {
        SetPowerOffCallback(routine);
    }
    if (CreatePowerManagementObjects() != 0) {
        lumidoc::os::EndProcess(3);
    }
}

// Lets the task past its first command (224) and waits for the pass to end
// the process. Exit code 3 when the task does not reach 224 within ten
// seconds, 2 when the pass does not end the process within ten more.
void RunToTheEnd(const std::function<void()>& raise)
{
    if (!PowerOffSpy::Get().armReached.Wait(10000)) {
        lumidoc::os::EndProcess(3);
    }
    raise();
    PowerOffSpy::Get().armGate.Set();
    lumidoc::os::SleepMs(10000);
    lumidoc::os::EndProcess(2);
}

// Runs the power-off task with the requests `raise` makes; the task ends the
// process.
void RunPowerOffPass(bool beep, PowerOffRoutine routine, const std::function<void()>& raise)
{
    StartPowerOffTask(beep, routine, 0);
    RunToTheEnd(raise);
}

// The notes as a regular expression matching them exactly.
std::string NotesPattern(const std::string& notes)
{
    std::string pattern = "NOTES:";
    for (const char c : notes) {
        if (c == '[' || c == ']') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "END";
}

TEST(PowerOffTaskTest, PowerOffWithRestartSavesThenRestartsAndSwitchesOff)
{
    RoutineFile file;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunPowerOffPass(true, SavingRoutine,
                                [] {
                                    RequestPowerOff();
                                    RequestReboot();
                                }),
                ::testing::ExitedWithCode(0),
                NotesPattern("[pm 49][pm 224][keypad 3][sound 17][sound 18][routine 4]"
                             "[sound 17][sound 18][sound 19][pm 40][pm 48]"));
    EXPECT_EQ(file.Read(), "reason 4\n");
}

TEST(PowerOffTaskTest, BatteryEmptyWithAnyOtherRequestIsReasonThreeAndSilentWithoutBeep)
{
    RoutineFile file;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunPowerOffPass(false, SavingRoutine,
                                [] {
                                    PowerShutdownCallback(3);
                                    PowerShutdownCallback(2);
                                }),
                ::testing::ExitedWithCode(0),
                NotesPattern("[pm 49][pm 224][keypad 3][routine 3][sound 19][pm 48]"));
    EXPECT_EQ(file.Read(), "reason 3\n");
}

TEST(PowerOffTaskTest, PowerSwitchSavesWithReasonTwoAndSwitchesTheDisplayOff)
{
    RoutineFile file;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunPowerOffPass(false, SavingRoutine, [] { RaisePowerOffInterrupt(); }),
                ::testing::ExitedWithCode(0),
                NotesPattern("[pm 49][pm 224][keypad 3][routine 2][lcd 34][sound 19][pm 48]"));
    EXPECT_EQ(file.Read(), "reason 2\n");
}

// The beep flag is read where the tone is due: the tone after the other
// tasks are stopped sounds when the routine turned the beep on.
TEST(PowerOffTaskTest, TheBeepTheRoutineTurnsOnSoundsAfterTheOtherTasksStop)
{
    RoutineFile file;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunPowerOffPass(false, SavingRoutineThatBeeps, [] { RaisePowerOffInterrupt(); }),
                ::testing::ExitedWithCode(0),
                NotesPattern("[pm 49][pm 224][keypad 3][routine 2][sound 17][sound 18][lcd 34][sound 19][pm 48]"));
    EXPECT_EQ(file.Read(), "reason 2\n");
}

TEST(PowerOffTaskTest, WithoutARoutineTheProcessStillEndsWithCodeZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunPowerOffPass(false, nullptr, [] { RequestPowerOff(); }),
                ::testing::ExitedWithCode(0),
                NotesPattern("[pm 49][pm 224][keypad 3][sound 19][pm 48]"));
}

// A stop signal just after the start (the serve mode's SIGTERM) is served at
// once, not after the minute's delay: the request ends the delay and stays
// for the pass.
TEST(PowerOffTaskTest, ARequestInTheStartDelayIsServedAtOnce)
{
    RoutineFile file;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartPowerOffTask(false, SavingRoutine, 60000);
            RequestPowerOff();
            RunToTheEnd([] {});
        },
        ::testing::ExitedWithCode(0), NotesPattern("[pm 49][pm 224][keypad 3][routine 2][sound 19][pm 48]"));
    EXPECT_EQ(file.Read(), "reason 2\n");
}

} // namespace
