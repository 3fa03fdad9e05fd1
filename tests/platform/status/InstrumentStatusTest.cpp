/*
 * Tests a status object of 64 bits that several threads may change at once and whose bits 0 to 15
 * are mirrored to a remote register through a hook. The fixture installs a hook that records the
 * last word and counts the calls, so each test can compare the object's own bits with what was
 * pushed out. Codes and flags kept beside the bits are checked for what a reset does to them.
 */
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Stands in for the remote-control core: keeps what the last push handed over.
std::atomic<uint32_t> remoteRegister{0};
// Counts calls separately, because a push that repeats the same word does not show in the
// register.
std::atomic<int> remotePushes{0};

// Runs on whichever thread changes a status bit, which is why both records are atomic.
int32_t RecordRemote(uint32_t word)
{
    remoteRegister.store(word);
    remotePushes.fetch_add(1);
    return 0;
}

class InstrumentStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        remoteRegister.store(0);
        remotePushes.store(0);
        SetRemoteStatusHook(&RecordRemote);
    }
    // The hook is set through a free function and would otherwise outlive the fixture's status
    // object.
    void TearDown() override { SetRemoteStatusHook(nullptr); }

    CInstrumentStatus status;
};

TEST_F(InstrumentStatusTest, MultiFiberStatesExcludeEachOther)
{
    using Setter = void (CInstrumentStatus::*)(bool);
    struct Step {
        Setter setter;
        bool on;
        bool state1, state2, state3; // bits 42, 50, 51 afterwards
    };
    // The rows run on one object, so each expectation builds on the row before. Switching a state
    // on clears the other two; switching state 3 off while state 1 is on leaves state 1 alone.
    const Step steps[] = {
        {&CInstrumentStatus::SetMultiFiberState1, true, true, false, false},
        {&CInstrumentStatus::SetMultiFiberState2, true, false, true, false},
        {&CInstrumentStatus::SetMultiFiberState2, false, false, false, false},
        {&CInstrumentStatus::SetMultiFiberState3, true, false, false, true},
        {&CInstrumentStatus::SetMultiFiberState1, true, true, false, false},
        {&CInstrumentStatus::SetMultiFiberState3, false, true, false, false},
        {&CInstrumentStatus::SetMultiFiberState1, false, false, false, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        (status.*steps[i].setter)(steps[i].on);
        EXPECT_EQ(status.IsMultiFiberState1(), steps[i].state1) << "step " << i;
        EXPECT_EQ(status.IsMultiFiberState2(), steps[i].state2) << "step " << i;
        EXPECT_EQ(status.IsMultiFiberState3(), steps[i].state3) << "step " << i;
    }
}

TEST_F(InstrumentStatusTest, Bit11IsEitherLightSource)
{
    // Sets bit 39 and with it the combined bit 11. The remote side sees only the latter, 1 << 11 =
    // 0x800.
    status.SetOpticalLightSourceOn(true);
    EXPECT_TRUE(status.TestBit(39));
    EXPECT_TRUE(status.TestBit(11));
    EXPECT_EQ(remoteRegister.load(), 0x800u);
    status.SetVisibleLightSourceOn(true);
    // The visible source is still on, so bit 11 must survive this.
    status.SetOpticalLightSourceOn(false);
    EXPECT_TRUE(status.TestBit(11));
    status.SetVisibleLightSourceOn(false);
    EXPECT_FALSE(status.TestBit(11));
    EXPECT_EQ(remoteRegister.load(), 0u);
}

TEST_F(InstrumentStatusTest, ResetClearsBitsAndKeepsCodes)
{
    for (uint32_t bit = 0; bit < 64; ++bit) {
        status.SetBit(bit);
    }
    status.SetAcqRequestA(1);
    status.SetAcqRequestB(1);
    status.SetCalibrationMode(0x12345);
    status.SetConfigCode(77);
    status.SetDeferredAlert(1);
    status.SetFileAccessFlag(1);
    // Taken after all the setters, so the comparison below counts only pushes made by Reset.
    const int pushesBefore = remotePushes.load();

    status.Reset();

    for (uint32_t bit = 0; bit < 64; ++bit) {
        EXPECT_FALSE(status.TestBit(bit)) << bit;
    }
    // Reads 1 after a reset even though all 64 bits are clear, so it cannot be judged from the
    // bits alone.
    EXPECT_EQ(status.GetOperationEndAlarm(), 1);
    EXPECT_EQ(status.GetDeferredAlert(), 0);
    EXPECT_EQ(status.GetFileAccessFlag(), 0);
    EXPECT_EQ(status.GetAcqRequestA(), 1);
    EXPECT_EQ(status.GetAcqRequestB(), 1);
    EXPECT_EQ(status.GetCalibrationMode(), 0x2345); // only the low 16 bits were kept
    EXPECT_EQ(status.GetConfigCode(), 77u);
    EXPECT_EQ(remotePushes.load(), pushesBefore); // Reset leaves the remote registers alone
    // The mirror still shows the word from before the reset, while the object's bits are already
    // zero.
    EXPECT_EQ(remoteRegister.load(), 0xFFFFu);
}

TEST_F(InstrumentStatusTest, RemoteSeesBits0To15Only)
{
    status.SetRealtimeRunning(true);
    EXPECT_EQ(remoteRegister.load(), 0x1u);
    // Adds bit 12, 0x1000, to the 0x1 already there.
    status.SetPrinting(true);
    EXPECT_EQ(remoteRegister.load(), 0x1001u);

    const int pushes = remotePushes.load();
    status.SetBit(16);
    status.SetBit(31);
    status.SetFileOperationPending(true); // bit 54
    EXPECT_EQ(remotePushes.load(), pushes + 3); // every change pushes ...
    EXPECT_EQ(remoteRegister.load(), 0x1001u);  // ... but only bits 0-15

    status.ClearBit(0);
    EXPECT_EQ(remoteRegister.load(), 0x1000u);
    status.SetBit(64); // outside the 64 bits: nothing happens
    // Three pushes from above plus one for ClearBit(0); the call with bit 64 adds none.
    EXPECT_EQ(remotePushes.load(), pushes + 4);
}

TEST_F(InstrumentStatusTest, FileAccessOrOperationPending)
{
    EXPECT_FALSE(status.IsFileAccessOrOperationPending());
    status.SetFileOperationPending(true);
    EXPECT_FALSE(status.TestBit(2));
    EXPECT_TRUE(status.IsFileAccessOrOperationPending());
    // Switched off first, so that the next positive answer can come only from the busy flag.
    status.SetFileOperationPending(false);
    status.SetFileAccessBusy(true);
    EXPECT_TRUE(status.IsFileAccessOrOperationPending());
}

// Tasks own different bits of one word and change them at the same time;
// no change may be lost, and the remote mirror must end with the final bits.
TEST_F(InstrumentStatusTest, ConcurrentChangesOfOneWordAreNotLost)
{
    constexpr uint32_t kThreads = 8;
    std::atomic<int> lost{0};
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing it; the counter is
        // shared by reference and outlives the threads, which are joined below.
        threads.emplace_back([this, t, &lost] {
            for (int i = 0; i < 20000; ++i) {
                // Only this thread touches bits t and 32 + t, so it must read back its own change
                // at once. A mismatch means another thread's update of the same word overwrote it.
                status.SetBit(t);
                status.SetBit(32 + t);
                if (!status.TestBit(t) || !status.TestBit(32 + t)) {
                    lost.fetch_add(1);
                }
                status.ClearBit(t);
                status.ClearBit(32 + t);
                if (status.TestBit(t) || status.TestBit(32 + t)) {
                    lost.fetch_add(1);
                }
            }
            // Even threads leave their bits set and odd ones leave them clear, which gives a final
            // pattern to check.
            if (t % 2 == 0) {
                status.SetBit(t);
                status.SetBit(32 + t);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(lost.load(), 0);
    for (uint32_t t = 0; t < kThreads; ++t) {
        EXPECT_EQ(status.TestBit(t), t % 2 == 0) << t;
        EXPECT_EQ(status.TestBit(32 + t), t % 2 == 0) << 32 + t;
    }
    // Bits 0, 2, 4 and 6 make 1 + 4 + 16 + 64 = 0x55. An older word pushed last would leave a
    // different value here.
    EXPECT_EQ(remoteRegister.load(), 0x55u);
}

TEST(InstrumentStatusGlobalTest, OneObjectAndVersion)
{
    EXPECT_EQ(&GetInstrumentStatus(), &GetInstrumentStatus());
    EXPECT_STREQ(CInstrumentStatus::GetVersionText(), "R0.1.3.0");
}

} // namespace
