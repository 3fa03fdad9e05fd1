/*
 * Tests the device table: registering a driver's functions under a name, then opening,
 * transferring, seeking, controlling and closing by slot. A test sets what FakeDriver answers,
 * makes the registry call, and compares both the result and what the driver saw. Registered names
 * stay in the table, so a test takes a new name and looks up its slot instead of assuming one. Two
 * cases need more: a driver whose open blocks on a second thread shows the busy state, and filling
 * the table happens in a separate process.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <chrono>
#include <climits>
#include <future>
#include <string>
#include <thread>

namespace {

// A software driver that records its calls. Driver functions are plain function
// pointers, so the state is shared; each test resets it and uses its own names.
struct FakeDriver {
    static inline int32_t openCalls = 0;
    static inline int32_t closeCalls = 0;
    // What Open answers: 0 lets the open succeed, while a negative value goes back to the caller
    // and leaves the device closed.
    static inline int32_t openResult = 0;
    static inline int32_t transferResult = 0; // answer of read and write
    // Positions start at 0, so -1 means that no read or write has reached the driver yet.
    static inline int32_t lastPosition = -1;
    static inline int32_t lastCommand = 0;
    static inline void* lastArguments = nullptr;
    static inline std::string lastMode;

    static void Reset()
    {
        openCalls = closeCalls = openResult = transferResult = lastCommand = 0;
        lastPosition = -1;
        lastArguments = nullptr;
        lastMode.clear();
    }
    static int32_t Open(const char* mode)
    {
        ++openCalls;
        lastMode = mode;
        return openResult;
    }
    static int32_t Read(int32_t position, void*, int32_t)
    {
        lastPosition = position;
        return transferResult;
    }
    static int32_t Write(int32_t position, const void*, int32_t)
    {
        lastPosition = position;
        return transferResult;
    }
    static int32_t Control(int32_t command, void* arguments)
    {
        lastCommand = command;
        lastArguments = arguments;
        // A value unlike the registry's success code 0, so that a caller who gets it knows the
        // driver's own answer came through.
        return 77;
    }
    static int32_t Close()
    {
        ++closeCalls;
        return 0;
    }
};

class DeviceRegistryTest : public KernelTest {
protected:
    void SetUp() override
    {
        // The recorded calls are shared by the tests of a process and are cleared here, so each
        // test counts from zero.
        KernelTest::SetUp();
        FakeDriver::Reset();
    }

    static std::string UniqueName()
    {
        static int counter = 0;
        return "TEST_DRV" + std::to_string(++counter);
    }

    // Registers a device with every function (or without a close function)
    // and returns its slot.
    static int32_t RegisterFull(const std::string& name, bool withClose = true)
    {
        EXPECT_EQ(OsRegisterDevice(name.c_str(), FakeDriver::Open, FakeDriver::Read,
                                   FakeDriver::Write, FakeDriver::Control,
                                   withClose ? FakeDriver::Close : nullptr),
                  kOsOk);
        // Registering returns a status and not the slot, so the slot is looked up by name. That
        // needs a unique name, since a lookup finds the lowest slot that carries it.
        const int32_t slot = OsFindDevice(name.c_str());
        EXPECT_GT(slot, 0);
        return slot;
    }
};

TEST_F(DeviceRegistryTest, RegisterTakesHighestFreeSlotAndFindIsExactName)
{
    const std::string name = UniqueName();
    // Asked before registering: the new device must take exactly this slot, and the next free one
    // is then one lower.
    const int32_t free = OsFindFreeDeviceId();
    ASSERT_GT(free, 0);
    EXPECT_EQ(RegisterFull(name), free);
    EXPECT_EQ(OsFindFreeDeviceId(), free - 1);

    std::string otherCase = name;
    // Changes nothing but the case of the first letter, which is enough for the name not to be
    // found.
    otherCase[0] = 't';
    EXPECT_EQ(OsFindDevice(otherCase.c_str()), kOsErrDeviceNotFound);
    EXPECT_EQ(OsOpenDevice(otherCase.c_str(), "r"), kOsErrDeviceNotFound);
    EXPECT_EQ(OsFindDevice("SYSTIM_DRV"), kOsErrDeviceNotFound);
    EXPECT_EQ(OsOpenDevice("SYSTIM_DRV", "r"), kOsErrDeviceNotFound);
    EXPECT_EQ(OsFindDevice(""), kOsErrDeviceNotFound);
}

TEST_F(DeviceRegistryTest, DeviceIsOpenedOnceUnlessAppended)
{
    const int32_t slot = RegisterFull(UniqueName());

    EXPECT_EQ(OsOpenDeviceAt(slot, "r"), slot);
    // Refused by the registry itself: the driver's open is not called again, so openCalls is still
    // 1 below.
    EXPECT_EQ(OsOpenDeviceAt(slot, "r"), kOsErrDeviceHandle);
    EXPECT_EQ(OsOpenDeviceAt(slot, "w"), kOsErrDeviceHandle);
    EXPECT_EQ(FakeDriver::openCalls, 1);

    // Mode "a" opens a device that is already open and does call the driver a second time.
    EXPECT_EQ(OsOpenDeviceAt(slot, "a"), slot);
    EXPECT_EQ(FakeDriver::openCalls, 2);
    EXPECT_EQ(FakeDriver::lastMode, "a");

    // One close ends every open.
    EXPECT_EQ(OsCloseDevice(slot), 0);
    EXPECT_EQ(OsCloseDevice(slot), kOsErrDeviceClose);
    EXPECT_EQ(FakeDriver::closeCalls, 1);
    EXPECT_EQ(OsOpenDeviceAt(slot, "r"), slot);
}

TEST_F(DeviceRegistryTest, WriteFlagFollowsTheMode)
{
    const int32_t slot = RegisterFull(UniqueName());
    const char data[4] = {};
    // A write that reaches the driver answers 4, which tells it apart from one the registry
    // refused.
    FakeDriver::transferResult = 4;

    ASSERT_EQ(OsOpenDeviceAt(slot, "r"), slot);
    EXPECT_EQ(OsWriteDevice(slot, data, 4), kOsErrDeviceWrite);
    ASSERT_EQ(OsCloseDevice(slot), 0);

    ASSERT_EQ(OsOpenDeviceAt(slot, "w"), slot);
    EXPECT_EQ(OsWriteDevice(slot, data, 4), 4);
    ASSERT_EQ(OsCloseDevice(slot), 0);

    // Close clears the write flag, so writing needs a new "w" open.
    ASSERT_EQ(OsOpenDeviceAt(slot, "r"), slot);
    EXPECT_EQ(OsWriteDevice(slot, data, 4), kOsErrDeviceWrite);
}

TEST_F(DeviceRegistryTest, CloseWithoutCloseFunctionLeavesWriteFlag)
{
    const int32_t slot = RegisterFull(UniqueName(), false);

    ASSERT_EQ(OsOpenDeviceAt(slot, "w"), slot);
    // Without a close function the answer is an error, yet the device does end up closed.
    EXPECT_EQ(OsCloseDevice(slot), kOsErrDeviceClose);
    EXPECT_EQ(OsReadDevice(slot, nullptr, 0), kOsErrDeviceHandle); // closed
    // The write flag left from the first "w" open blocks another one, while "r" still works.
    EXPECT_EQ(OsOpenDeviceAt(slot, "w"), kOsErrDeviceOpen);
    EXPECT_EQ(OsOpenDeviceAt(slot, "r"), slot);
}

TEST_F(DeviceRegistryTest, ReadsAndWritesAdvanceThePositionAndSeekSetsIt)
{
    const int32_t slot = RegisterFull(UniqueName());
    char buffer[10] = {};
    ASSERT_EQ(OsOpenDeviceAt(slot, "w"), slot);

    // The position moves by what the driver answers, and reads and writes share it: the read
    // starts at 0 and answers 10, so the write starts at 10, and its 3 bytes bring the position to
    // 13.
    FakeDriver::transferResult = 10;
    EXPECT_EQ(OsReadDevice(slot, buffer, 10), 10);
    EXPECT_EQ(FakeDriver::lastPosition, 0);
    FakeDriver::transferResult = 3;
    EXPECT_EQ(OsWriteDevice(slot, buffer, 3), 3);
    EXPECT_EQ(FakeDriver::lastPosition, 10);

    // A driver's failure passes through and leaves the position.
    FakeDriver::transferResult = -42;
    EXPECT_EQ(OsReadDevice(slot, buffer, 10), -42);
    // An answer of 0 adds nothing either. The read still reports where it began, so 13 shows that
    // the failed read before it did not move the position.
    FakeDriver::transferResult = 0;
    EXPECT_EQ(OsReadDevice(slot, buffer, 10), 0);
    EXPECT_EQ(FakeDriver::lastPosition, 13);

    EXPECT_EQ(OsSeekDevice(slot, 0), 0);
    EXPECT_EQ(OsReadDevice(slot, buffer, 10), 0);
    EXPECT_EQ(FakeDriver::lastPosition, 0);
}

TEST_F(DeviceRegistryTest, ControlPassesItsArgumentsThrough)
{
    const int32_t slot = RegisterFull(UniqueName());
    uint8_t block[8] = {};
    // A closed device is refused before the driver is asked; the same kind of request gets the
    // driver's 77 once it is open.
    EXPECT_EQ(OsIoctlDevice(slot, 5, block), kOsErrDeviceHandle); // not open
    ASSERT_EQ(OsOpenDeviceAt(slot, "r"), slot);
    EXPECT_EQ(OsIoctlDevice(slot, 48, block), 77);
    EXPECT_EQ(FakeDriver::lastCommand, 48);
    EXPECT_EQ(FakeDriver::lastArguments, block);
}

TEST_F(DeviceRegistryTest, RefusedOpenChangesNothing)
{
    const int32_t slot = RegisterFull(UniqueName());
    FakeDriver::openResult = -3;
    EXPECT_EQ(OsOpenDeviceAt(slot, "w"), -3);
    // Seeking needs an open device, so this refusal shows that the failed open did not mark it as
    // open.
    EXPECT_EQ(OsSeekDevice(slot, 0), kOsErrDeviceHandle);
    FakeDriver::openResult = 0;
    // Opening again for writing works, so the failed attempt left neither a busy mark nor a write
    // flag behind.
    EXPECT_EQ(OsOpenDeviceAt(slot, "w"), slot);
}

TEST_F(DeviceRegistryTest, ClosedDeviceAndMissingFunctionsGiveTheirCodes)
{
    const int32_t closed = RegisterFull(UniqueName());
    char buffer[4] = {};
    EXPECT_EQ(OsReadDevice(closed, buffer, 4), kOsErrDeviceHandle);
    // On a closed device, write and close answer with their own codes, while read, control and
    // seek give kOsErrDeviceHandle.
    EXPECT_EQ(OsWriteDevice(closed, buffer, 4), kOsErrDeviceWrite);
    EXPECT_EQ(OsIoctlDevice(closed, 1, nullptr), kOsErrDeviceHandle);
    EXPECT_EQ(OsSeekDevice(closed, 0), kOsErrDeviceHandle);
    EXPECT_EQ(OsCloseDevice(closed), kOsErrDeviceClose);

    const std::string bare = UniqueName();
    // Open and close are enough to open the device, even for writing. Each function left out then
    // answers with the code of its own operation.
    ASSERT_EQ(OsRegisterDevice(bare.c_str(), FakeDriver::Open, nullptr, nullptr, nullptr,
                               FakeDriver::Close),
              kOsOk);
    const int32_t slot = OsFindDevice(bare.c_str());
    ASSERT_EQ(OsOpenDevice(bare.c_str(), "w"), slot);
    EXPECT_EQ(OsReadDevice(slot, buffer, 4), kOsErrDeviceRead);
    EXPECT_EQ(OsWriteDevice(slot, buffer, 4), kOsErrDeviceWrite);
    EXPECT_EQ(OsIoctlDevice(slot, 1, nullptr), kOsErrDeviceControl);

    const std::string noOpen = UniqueName();
    // A driver without an open function can be registered, but it cannot be opened.
    ASSERT_EQ(OsRegisterDevice(noOpen.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr),
              kOsOk);
    EXPECT_EQ(OsOpenDevice(noOpen.c_str(), "r"), kOsErrDeviceOpen);
}

TEST_F(DeviceRegistryTest, HandlesOutsideTheTableAreRefused)
{
    char buffer[4] = {};
    // Covers both sides of the table: slots end at kOsDeviceTableSize - 1, so kOsDeviceTableSize
    // is the first one past it.
    for (const int32_t handle : {-1, INT32_MIN, kOsDeviceTableSize, INT32_MAX}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(OsOpenDeviceAt(handle, "r"), kOsErrDeviceHandle);
        EXPECT_EQ(OsReadDevice(handle, buffer, 4), kOsErrDeviceHandle);
        EXPECT_EQ(OsWriteDevice(handle, buffer, 4), kOsErrDeviceWrite);
        // Control answers kOsErrDeviceControl for a slot outside the table, but kOsErrDeviceHandle
        // for a closed device inside it.
        EXPECT_EQ(OsIoctlDevice(handle, 1, nullptr), kOsErrDeviceControl);
        EXPECT_EQ(OsSeekDevice(handle, 0), kOsErrDeviceHandle);
        EXPECT_EQ(OsCloseDevice(handle), kOsErrDeviceClose);
        EXPECT_EQ(OsRegisterDeviceAt(handle, FakeDriver::Open, nullptr, nullptr, nullptr,
                                     nullptr),
                  kOsErrDeviceRegister);
        EXPECT_EQ(OsUnregisterDevice(handle), kOsErrDeviceUnregister);
    }
}

TEST_F(DeviceRegistryTest, UnregisteredDeviceKeepsItsNameAndCannotOpen)
{
    const std::string name = UniqueName();
    const int32_t slot = RegisterFull(name);
    // Opened first, so that the refused seek below shows that unregistering also closes the
    // device.
    ASSERT_EQ(OsOpenDeviceAt(slot, "w"), slot);
    EXPECT_EQ(OsUnregisterDevice(slot), 0);
    EXPECT_EQ(OsFindDevice(name.c_str()), slot);
    EXPECT_EQ(OsSeekDevice(slot, 0), kOsErrDeviceHandle);
    EXPECT_EQ(OsOpenDevice(name.c_str(), "r"), kOsErrDeviceOpen);
    // The slot is not offered as free while it keeps the old name; the test brings it back by
    // registering at that very slot.
    EXPECT_NE(OsFindFreeDeviceId(), slot);

    // Registering at the slot again brings the device back, closed.
    ASSERT_EQ(OsRegisterDeviceAt(slot, FakeDriver::Open, FakeDriver::Read, nullptr, nullptr,
                                 FakeDriver::Close),
              0);
    // The device was open for writing when it was unregistered. A write flag left from then would
    // refuse this open, so registering again starts without it.
    EXPECT_EQ(OsOpenDevice(name.c_str(), "w"), slot);
}

// A second opener is refused while the first is still inside the driver's open.
namespace blocking {
// Open is a plain function pointer and cannot capture, so the test passes its promise and future
// through these two. Both must be set before the device is opened, and the promise must outlive
// the call.
std::promise<void>* entered = nullptr;
std::shared_future<void> release;

int32_t Open(const char*)
{
    // A promise can be fulfilled only once, so a second opener let through to this function would
    // throw here.
    entered->set_value();
    release.wait();
    return 0;
}
} // namespace blocking

TEST_F(DeviceRegistryTest, OpenInProgressMakesTheDeviceBusy)
{
    const std::string name = UniqueName();
    ASSERT_EQ(OsRegisterDevice(name.c_str(), blocking::Open, FakeDriver::Read, nullptr,
                               nullptr, FakeDriver::Close),
              kOsOk);
    const int32_t slot = OsFindDevice(name.c_str());
    std::promise<void> entered;
    std::promise<void> release;
    blocking::entered = &entered;
    blocking::release = release.get_future().share();

    // The async policy forces a second thread. A deferred call would run only at first.get(), and
    // the wait for entered would time out.
    std::future<int32_t> first =
        std::async(std::launch::async, [&] { return OsOpenDevice(name.c_str(), "r"); });
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(30)),
              std::future_status::ready);
    // The first opener is now held inside the driver, before its open has succeeded. A second open
    // and a read are both refused in that state.
    EXPECT_EQ(OsOpenDevice(name.c_str(), "r"), kOsErrDeviceHandle);
    EXPECT_EQ(OsReadDevice(slot, nullptr, 0), kOsErrDeviceHandle);
    // Must come before first.get(), which would otherwise wait for an open that is itself waiting
    // for this signal.
    release.set_value();
    EXPECT_EQ(first.get(), slot);
    EXPECT_EQ(OsCloseDevice(slot), 0);
}

TEST_F(DeviceRegistryTest, FirstDeviceGetsTopSlotAndFullTableRefuses)
{
    // A separate process, because the filled table would leave no slot for the devices of other
    // tests.
    EXPECT_IN_FRESH_PROCESS({
        const int32_t first = OsFindFreeDeviceId();
        ASSERT_GT(first, 0);
        ASSERT_EQ(OsRegisterDevice("FIRST", nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(OsFindDevice("FIRST"), first);
        while (OsFindFreeDeviceId() > 0) {
            // The same name is accepted again and again: unlike data areas, devices are not
            // checked for duplicates.
            ASSERT_EQ(OsRegisterDevice("MORE", nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        }
        EXPECT_EQ(OsFindFreeDeviceId(), kOsErrNoFreeId);
        EXPECT_EQ(OsRegisterDevice("LAST", nullptr, nullptr, nullptr, nullptr, nullptr),
                  kOsErrDeviceRegister);
        EXPECT_EQ(OsFindDevice("MORE"), 1); // the lowest slot of the name
    });
}

} // namespace
