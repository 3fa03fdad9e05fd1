/*
 * Runs the light source engine against a test controller and checks the registers, the logged
 * waits and the display notices that each operation leaves. Word sequences and continuous output
 * take separate paths, but both can report their wavelength through the poster installed with
 * SetAcqNotifyPoster. Most tests install a recording poster that can play a busy or failing
 * mailbox, while the last one goes through real kernel objects. The expected sleep lists double as
 * a record of the order of steps, so changing a pause or its place breaks them.
 */
#include "support/engine/acquisition/AcqControllerTestSupport.h"

#include "engine/lightsource/AcqNotifyPoster.h"
#include "engine/lightsource/LightSourceEngine.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/status/InstrumentStatus.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using acqcontrollertest::k1310;
using acqcontrollertest::k1550;

// A mailbox that stays busy for a number of looks, then fails a number of
// sends, and records what it was given.
class RecordingNotifyPoster final : public CAcqNotifyPoster {
public:
    int32_t RequesterId() override { return 77; }
    bool IsFree() override
    {
        ++looks;
        // The count is tested before it is lowered: with busyLooks = 3 the first three looks
        // report busy and the fourth reports free.
        return busyLooks-- <= 0;
    }
    int32_t Send(const GramFunctionRequest& request) override
    {
        ++sendAttempts;
        // Attempts are counted whether or not they succeed, but just the accepted requests are
        // stored in sent.
        if (failedSends > 0) {
            --failedSends;
            return -1;
        }
        sent.push_back(request);
        return 0;
    }
    void Announce() override { ++announced; }

    // Tests set busyLooks and failedSends to script the mailbox; the remaining members record what
    // the engine did with it.
    int32_t busyLooks = 0;
    int32_t failedSends = 0;
    int32_t looks = 0;
    int32_t sendAttempts = 0;
    int32_t announced = 0;
    std::vector<GramFunctionRequest> sent;
};

// The light-source-on and light-source-busy status bits, put back afterwards.
class LightSourceStatusBits {
public:
    // A sequence ends before its first word when this bit is off, so it is set for each test.
    LightSourceStatusBits() { GetInstrumentStatus().SetOpticalLightSourceOn(true); }
    ~LightSourceStatusBits()
    {
        GetInstrumentStatus().SetOpticalLightSourceOn(false);
        GetInstrumentStatus().SetLightSourceBusy(false);
    }
    // A copy would clear the status bits when destroyed, while the original still relies on them.
    LightSourceStatusBits(const LightSourceStatusBits&) = delete;
    LightSourceStatusBits& operator=(const LightSourceStatusBits&) = delete;
};

class LightSourceEngineTest : public acqcontrollertest::AcqControllerTest {
protected:
    LightSourceEngineTest()
    {
        engine.SetController(controller.get());
        engine.Clear();
        SetAcqNotifyPoster(&poster);
    }
    // The poster is a member of this fixture, so the installed pointer is withdrawn before the
    // object it points to is destroyed.
    ~LightSourceEngineTest() override { SetAcqNotifyPoster(nullptr); }

    // A sequence of items on the wavelengths, each sending a word of the length.
    static LightSourceSequenceBlock Sequence(std::initializer_list<uint16_t> wavelengths, int32_t length,
                                            int32_t repeats = 0, uint8_t display = 0)
    {
        LightSourceSequenceBlock block{};
        block.temperature = 250;
        block.itemCount = static_cast<int32_t>(wavelengths.size());
        block.repeatCount = repeats;
        block.modulation = 1;
        block.displayFlag = display;
        int32_t item = 0;
        for (uint16_t wavelength : wavelengths) {
            block.wavelengths[item] = wavelength;
            // Each item is filled with its own letter code, 0x41 for the first and 0x42 for the
            // second, so the pattern register shows which word was loaded last.
            std::memset(block.items[item], 0x41 + item, LightSourceSequenceBlock::kItemBytes);
            block.lengths[item] = length;
            ++item;
        }
        return block;
    }

    LightSourceStatusBits status;
    RecordingNotifyPoster poster;
    CLightSourceEngine engine;
};

// The sleeps of one send of a 20-byte word: its air time (72000 + 13563) /
// 1001 = 85 ms is a sleep of 80 ms and five busy waits of 1 ms.
constexpr int32_t kAirSleep20 = 80;
// The laser-off sleep of a wavelength's preparation.
constexpr int32_t kPrepareSleep = 30;

TEST_F(LightSourceEngineTest, SequenceWithoutRepeatsSendsEachWordOnce)
{
    EXPECT_EQ(engine.RunSequence(Sequence({k1310, k1550}, 20)), CLightSourceEngine::kStarted);
    // The 200 ms pause comes once, when an idle engine starts. Each new wavelength then costs 30
    // ms of preparation, 800 ms before its word and 80 ms of air time.
    EXPECT_EQ(Sleeps(), (std::vector<int32_t>{kPrepareSleep, 200, 800, kAirSleep20, kPrepareSleep, 800, kAirSleep20}));
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA52PatternCount), 20);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData), 0x4242); // the second word
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), 0x21);     // modulation 1
    EXPECT_TRUE(poster.sent.empty());
    // Two repeats send each word twice.
    controller->ClearWaitLog();
    EXPECT_EQ(engine.RunSequence(Sequence({k1310}, 20, 2)), CLightSourceEngine::kStarted);
    // The engine is still running, so the 200 ms pause is gone. The second send of the item needs
    // no preparation but waits the full 800 ms again.
    EXPECT_EQ(Sleeps(), (std::vector<int32_t>{kPrepareSleep, 800, kAirSleep20, 800, kAirSleep20}));
}

TEST_F(LightSourceEngineTest, EmptySequenceOnlyPowersUpAndKeepsTheRecord)
{
    EXPECT_EQ(engine.RunSequence(Sequence({}, 20)), CLightSourceEngine::kStarted);
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_TRUE(controller->IsPowerOn());
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA52PatternCount), 0);
    // The kept record can be run again even though it holds no items.
    EXPECT_EQ(engine.RerunSequence(300), CLightSourceEngine::kRepeated);
}

TEST_F(LightSourceEngineTest, RepeatedWavelengthIsPreparedOnceAndPausesBeforeEachLaterSend)
{
    EXPECT_EQ(engine.RunSequence(Sequence({k1310, k1310, k1310}, 20)), CLightSourceEngine::kStarted);
    // Items that follow on the same wavelength skip the preparation and wait 100 + 400 ms in place
    // of 800 ms. This differs from a repeat count, which waits 800 ms before every send.
    EXPECT_EQ(Sleeps(), (std::vector<int32_t>{kPrepareSleep, 200, 800, kAirSleep20, 100, 400, kAirSleep20, 100, 400,
                                              kAirSleep20}));
    const std::vector<int32_t> busy = Waits(AcqWaitKind::Busy);
    // Three sends with five waits each make 15; asking for at least that many leaves room for
    // other 1 ms waits.
    EXPECT_GE(std::count(busy.begin(), busy.end(), 1), 15); // five 1 ms waits per air time
    // A running engine does not pause before its first word again.
    controller->ClearWaitLog();
    EXPECT_EQ(engine.RerunSequence(250), CLightSourceEngine::kRepeated);
    // Index 1 would hold the 200 ms pause if the engine had started from idle.
    EXPECT_EQ(Sleeps().at(1), 800);
}

TEST_F(LightSourceEngineTest, SwitchedOffLightSourceEndsTheSequenceBeforeSending)
{
    GetInstrumentStatus().SetOpticalLightSourceOn(false);
    // The return code is the same as for a full run, so IsRunning is what reveals that nothing was
    // sent.
    EXPECT_EQ(engine.RunSequence(Sequence({k1310, k1550}, 20)), CLightSourceEngine::kStarted);
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA52PatternCount), 0);
    EXPECT_FALSE(engine.IsRunning());
}

TEST_F(LightSourceEngineTest, SequenceStopsAtTheFirstControllerFailure)
{
    // The controller's own code is passed through for a wavelength or modulation missing from its
    // tables, whereas an oversized word gives 0. Callers therefore have to compare with kStarted
    // and not just look for a negative value.
    EXPECT_EQ(engine.RunSequence(Sequence({7}, 20)), CAcqController::kNotInTables);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(engine.RunSequence(Sequence({k1310}, 33)), 0); // a word too long for the transmitter
    LightSourceSequenceBlock badModulation = Sequence({k1310}, 20);
    badModulation.modulation = 4;
    EXPECT_EQ(engine.RunSequence(badModulation), CAcqController::kNotInTables);
}

TEST_F(LightSourceEngineTest, AnnouncedItemsPostTheirWavelengthAndPause)
{
    EXPECT_EQ(engine.RunSequence(Sequence({k1310, k1550}, 20, 0, 1)), CLightSourceEngine::kStarted);
    ASSERT_EQ(poster.sent.size(), 2u);
    EXPECT_EQ(poster.sent[1].GetValue16(), k1550);
    // With the display flag set, 500 ms follow the air time of each item, the last one included.
    EXPECT_EQ(Sleeps(), (std::vector<int32_t>{kPrepareSleep, 200, 800, kAirSleep20, 500, kPrepareSleep, 800,
                                              kAirSleep20, 500}));
}

TEST_F(LightSourceEngineTest, DisplayNoticeIsDisplayFunction40WithTheWavelength)
{
    EXPECT_TRUE(engine.NotifyDisplayWavelength(k1550));
    ASSERT_EQ(poster.sent.size(), 1u);
    const GramFunctionRequest& request = poster.sent[0];
    EXPECT_EQ(request.origin, 0u);
    EXPECT_EQ(request.requester, 77u);
    EXPECT_EQ(request.valueType, 0u);
    EXPECT_EQ(request.operation, kOperationSet);
    EXPECT_EQ(request.area, kAreaDisplay);
    EXPECT_EQ(request.keyWord, 0u);
    EXPECT_EQ(request.function, 40u);
    EXPECT_EQ(request.index, 0u);
    EXPECT_EQ(request.GetValue16(), k1550);
    // One successful send is announced once.
    EXPECT_EQ(poster.announced, 1);
}

TEST_F(LightSourceEngineTest, BusyMailboxIsWaitedForUnlessTheLightSourceIsBusy)
{
    poster.busyLooks = 3;
    EXPECT_TRUE(engine.NotifyDisplayWavelength(k1310));
    // Three busy looks cost three sleeps of 50 ms, and the fourth look finds the mailbox free.
    EXPECT_EQ(Sleeps(), (std::vector<int32_t>{50, 50, 50}));
    EXPECT_EQ(poster.sent.size(), 1u);

    controller->ClearWaitLog();
    // Far more busy looks than the test could wait out, so the quick return must come from the
    // status bit.
    poster.busyLooks = 1000;
    GetInstrumentStatus().SetLightSourceBusy(true);
    EXPECT_FALSE(engine.NotifyDisplayWavelength(k1310));
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_EQ(poster.sent.size(), 1u);
}

TEST_F(LightSourceEngineTest, FailedSendsAreRetriedForOneSecond)
{
    poster.failedSends = 2;
    EXPECT_TRUE(engine.NotifyDisplayWavelength(k1310));
    // Two failures and one success make three attempts, with a sleep after each failure.
    EXPECT_EQ(poster.sendAttempts, 3);
    EXPECT_EQ(Sleeps(), (std::vector<int32_t>{50, 50}));

    controller->ClearWaitLog();
    poster.failedSends = 1000;
    poster.sendAttempts = 0;
    EXPECT_FALSE(engine.NotifyDisplayWavelength(k1310));
    // The first attempt plus 20 retries at 50 ms add up to 1000 ms.
    EXPECT_EQ(poster.sendAttempts, 21);
    EXPECT_EQ(Sleeps(), std::vector<int32_t>(20, 50));
    // The one announcement comes from the earlier success; a notice that was never accepted is not
    // announced.
    EXPECT_EQ(poster.announced, 1);

    // The busy bit ends the retries at once.
    controller->ClearWaitLog();
    // 979 scripted failures are still left, so without this bit the engine would go through its
    // retries again.
    GetInstrumentStatus().SetLightSourceBusy(true);
    EXPECT_FALSE(engine.NotifyDisplayWavelength(k1310));
    EXPECT_TRUE(Sleeps().empty());
}

TEST_F(LightSourceEngineTest, WithoutAPosterTheNoticeIsDropped)
{
    SetAcqNotifyPoster(nullptr);
    EXPECT_FALSE(engine.NotifyDisplayWavelength(k1310));
    LightSourceBlock record{};
    record.wavelength = k1310;
    // The notice is optional: output starts even when there is nobody to tell.
    EXPECT_EQ(engine.StartOutput(record, 0), CLightSourceEngine::kStarted);
}

TEST_F(LightSourceEngineTest, ContinuousOutputStartsRestartsAndStops)
{
    LightSourceBlock record{};
    record.wavelength = k1310;
    record.modulation = 2;
    // Refused before output has started, as there is no drive to adjust yet.
    EXPECT_EQ(engine.UpdateDriveLevel(250), CLightSourceEngine::kNotRunning);
    EXPECT_EQ(engine.StartOutput(record, 250), CLightSourceEngine::kStarted);
    EXPECT_TRUE(engine.IsRunning());
    // The drive level depends on the wavelength: at 250 it is 1800 for k1310 and 1750 for k1550.
    // Later checks use this pair to tell which record is in effect.
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 1800);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), 0x11);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0x23);
    ASSERT_EQ(poster.sent.size(), 1u);
    EXPECT_EQ(poster.sent[0].GetValue16(), k1310);
    EXPECT_EQ(engine.UpdateDriveLevel(250), CAcqController::kSettingsApplied);

    record.wavelength = k1550;
    EXPECT_EQ(engine.RestartOutput(record, 250), CLightSourceEngine::kStarted);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 1750);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA0Selector), 0x10);

    // The argument decides about the drive register: true opens the switches and leaves the drive
    // at 1750, false also sets it to 0.
    EXPECT_EQ(engine.Stop(true), CLightSourceEngine::kStopped);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 1750); // the drive was kept
    // Stopped, a restart only keeps the record; the stored one restarts later.
    record.wavelength = k1310;
    // kStarted is returned although nothing runs, so callers must ask IsRunning for the real
    // state.
    EXPECT_EQ(engine.RestartOutput(record, 250), CLightSourceEngine::kStarted);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(engine.RestartStoredOutput(250), CLightSourceEngine::kStarted);
    EXPECT_FALSE(engine.IsRunning());
    // Only a real start brings the output back; after that the stored record can be restarted and
    // gives the 1800 of k1310.
    EXPECT_EQ(engine.StartOutput(record, 250), CLightSourceEngine::kStarted);
    EXPECT_EQ(engine.RestartStoredOutput(250), CLightSourceEngine::kStarted);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 1800);

    EXPECT_EQ(engine.Stop(false), CLightSourceEngine::kStopped);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 0);
    // Goes further than Stop by also switching the power off, and returns the controller's code in
    // place of the engine's.
    EXPECT_EQ(engine.StopAndIdle(), CAcqController::kHardwareIdled);
    EXPECT_FALSE(controller->IsPowerOn());
}

TEST_F(LightSourceEngineTest, WaitSleepsTheTensAndBusyWaitsTheRest)
{
    controller->ClearWaitLog();
    engine.Wait(47);
    EXPECT_EQ(Sleeps(), std::vector<int32_t>{40});
    // 47 splits into one sleep of 40 ms and seven busy waits of 1 ms.
    EXPECT_EQ(Waits(AcqWaitKind::Busy), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1}));
}

// The installed poster of the application: the kernel mailbox and event group
// found by their ids.
int32_t testNotifyQueueId = 0;
int32_t testNotifyEventId = 0;

TEST_F(LightSourceEngineTest, KernelPosterSendsThroughTheMailboxAndRaisesBit0)
{
    // Static, because the kernel registration refers to these objects after the test body ends.
    // The id check below keeps a repeated run in the same process from registering them twice.
    static cQueue queue(GetOsFactory(), -1);
    static cEvent event;
    if (testNotifyQueueId == 0) {
        ASSERT_EQ(CreateRegisteredQueue(&testNotifyQueueId, &queue, "LightSourceTestQ", 48, 1), 0);
        ASSERT_EQ(CreateRegisteredEvent(&testNotifyEventId, &event, "LightSourceTestEv"), 0);
    }
    // The ids are supplied through functions, so the poster can be built without knowing them in
    // advance.
    CKernelAcqNotifyPoster kernelPoster([] { return testNotifyQueueId; }, [] { return testNotifyEventId; },
                                        [] { return 12; });
    SetAcqNotifyPoster(&kernelPoster);
    EXPECT_TRUE(engine.NotifyDisplayWavelength(k1550));
    uint32_t flags = 0;
    ASSERT_EQ(event.ReadFlags(&flags), 0);
    EXPECT_EQ(flags & 1u, 1u);
    // The announce bit still set: the mailbox counts as busy.
    GetInstrumentStatus().SetLightSourceBusy(true);
    EXPECT_FALSE(engine.NotifyDisplayWavelength(k1310));
    GramFunctionRequest received{};
    uint16_t length = 0;
    uint16_t reserved = 0;
    ASSERT_EQ(queue.Poll(&received, sizeof received, &length, &reserved), 0);
    EXPECT_EQ(length, 48);
    EXPECT_EQ(received.requester, 12u);
    EXPECT_EQ(received.function, 40u);
    // Still the first wavelength: the refused notice for k1310 did not reach the queue.
    EXPECT_EQ(received.GetValue16(), k1550);
    event.ClearFlags(~1u); // the mask keeps the bits it names
    // By now the message has been taken out and bit 0 is cleared, so the next notice could go
    // through.
    EXPECT_TRUE(kernelPoster.IsFree());
    // Unknown ids: free, and the send fails.
    CKernelAcqNotifyPoster nowhere([] { return 0; }, [] { return 0; }, [] { return 0; });
    // A poster without a mailbox never keeps the engine waiting for a free slot; the failure shows
    // up at the send.
    EXPECT_TRUE(nowhere.IsFree());
    EXPECT_EQ(nowhere.Send(received), -1);
}

} // namespace
