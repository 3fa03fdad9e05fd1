/*
 * Sends requests through the sequence container, runs the gram sequence that this raises and
 * checks the fixed posts, the extra posts to further mailboxes and the changes in the instrument
 * status. RunAsSequenceTask is the usual path, and the expected posts are built from GramPosts
 * plus whatever must follow them. Two checks leave that path: one calls the acquisition test of
 * CGramSequence directly, the other raises requests by hand to see the order of selection. The
 * project save check steers the choice through AreaAnswers and the multicore project of the rig,
 * which it sets anew for each row.
 */
#include "support/app/SequenceTestSupport.h"

#include "app/sequence/GramSequence.h"
#include "app/sequence/MeasurementSequences.h"

#include <algorithm>

namespace {

using namespace lumidoc::test;
using Q = AppQueue;

// Dispatches the request on the sequence container (which raises the gram
// sequence) and runs the next sequence, as the sequence task does.
std::vector<ReceivedRequest> RunAsSequenceTask(SequenceRig& rig, GramFunctionRequest request)
{
    // The request is a copy of the caller's. Whatever Dispatch writes into it reaches
    // RunNextSequence too, but not the caller.
    rig.container->Dispatch(&request);
    rig.block->RunNextSequence(request);
    return rig.Finish();
}

void CheckDisplaySetting()
{
    SequenceRig rig;
    const std::vector<ReceivedRequest> received =
        RunAsSequenceTask(rig, Request(kAreaDisplay, 5, kFromSyncTask));
    EXPECT_EQ(Posts(received), GramPosts(kAreaDisplay, 5));
    for (const ReceivedRequest& r : received) {
        EXPECT_EQ(r.request.origin, kOriginAnswerAfterWork); // bit 31 cleared, bit 0 set
    }
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kGramSequenceRequest), 0);
}

TEST(GramSequenceTest, DisplaySettingReachesTheFiveFixedTargetsInOrder)
{
    EXPECT_IN_FRESH_PROCESS(CheckDisplaySetting());
}

void CheckDisplay38()
{
    SequenceRig rig;
    const std::vector<ReceivedRequest> received =
        RunAsSequenceTask(rig, Request(kAreaDisplay, 38, kFromSyncTask));
    EXPECT_EQ(Posts(received),
              Concat(GramPosts(kAreaDisplay, 38), {{Q::AcquisitionQ, kAreaDisplay, 38}}));
    ASSERT_EQ(received.size(), 6u);
    // Bit 0 is off in this sixth post, although the five fixed targets before it are sent with the
    // bit set.
    EXPECT_EQ(received[5].request.origin & kOriginAnswerAfterWork, 0u);
}

TEST(GramSequenceTest, Display38AlsoReachesAcquisitionWithoutWaitingForItsWork)
{
    EXPECT_IN_FRESH_PROCESS(CheckDisplay38());
}

void CheckCalibration()
{
    SequenceRig rig;
    const std::vector<ReceivedRequest> received =
        RunAsSequenceTask(rig, Request(kAreaCalibrateOTDR, 181, kFromSyncTask));
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[5].mailbox, Q::AcquisitionQ);
    // The opposite of Display 38: the post to acquisition has the same place, index 5, but here
    // bit 0 must still be set.
    EXPECT_EQ(received[5].request.origin & kOriginAnswerAfterWork, kOriginAnswerAfterWork);
}

TEST(GramSequenceTest, CalibrationKeepsBitZeroOnItsWayToAcquisition)
{
    EXPECT_IN_FRESH_PROCESS(CheckCalibration());
}

void CheckPowerMeter30()
{
    SequenceRig rig;
    const std::vector<ReceivedRequest> received =
        RunAsSequenceTask(rig, Request(kAreaPowerMeter, 30, kFromSyncTask));
    EXPECT_EQ(Posts(received), Concat(GramPosts(kAreaPowerMeter, 30),
                                      {{Q::AcquisitionQ, kAreaPowerMeter, 30},
                                       {Q::OpticalPowerMeterQ, kAreaPowerMeter, 30}}));
    ASSERT_EQ(received.size(), 7u);
    EXPECT_EQ(received[6].request.origin & kOriginAnswerAfterWork, 0u);
}

TEST(GramSequenceTest, PowerMeter30ReachesAcquisitionAndTheOpticalPowerMeter)
{
    EXPECT_IN_FRESH_PROCESS(CheckPowerMeter30());
}

// A change of the instrument function (Menu 21, and the return to the top
// menu, Menu 9) reaches the optical power meter's copy of it too, without
// waiting for its work; another Menu setting does not.
void CheckInstrumentFunctionChangesReachTheMeter()
{
    const struct {
        uint32_t function;
        bool reachesMeter;
    } cases[] = {{21, true}, {9, true}, {5, false}};
    for (const auto& c : cases) {
        // A new rig for each row keeps the requests of one Menu function out of the search for the
        // next.
        SequenceRig rig;
        const std::vector<ReceivedRequest> received =
            RunAsSequenceTask(rig, Request(kAreaMenu, c.function, kFromSyncTask));
        const auto meter = std::find_if(received.begin(), received.end(),
                                        [](const ReceivedRequest& r) { return r.mailbox == Q::OpticalPowerMeterQ; });
        // The assertion also guards the lines below: if the meter got nothing although it should
        // have, meter is the end iterator and must not be dereferenced.
        ASSERT_EQ(meter != received.end(), c.reachesMeter) << "Menu " << c.function;
        if (c.reachesMeter) {
            EXPECT_EQ(meter->request.area, kAreaMenu);
            EXPECT_EQ(meter->request.Function16(), c.function);
            EXPECT_EQ(meter->request.origin & kOriginAnswerAfterWork, 0u);
        }
    }
}

TEST(GramSequenceTest, InstrumentFunctionChangesReachTheOpticalPowerMeter)
{
    EXPECT_IN_FRESH_PROCESS(CheckInstrumentFunctionChangesReachTheMeter());
}

void CheckAcquisitionTests()
{
    struct Case {
        int32_t area;
        uint32_t function;
        bool toAcquisition;
    };
    // The rows show both sides of an area. Acquisition goes with function 1 but not with 94, and
    // Menu goes with 21 but not with 20.
    const Case cases[] = {
        {kAreaAcquisition, 1, true},   {kAreaAcquisition, 94, false}, {kAreaMisc, 3, true},
        {kAreaMultiFiber, 8, true},    {kAreaLightSource, 1, true},   {kAreaPowerMonitor, 7, true},
        {kAreaMenu, 21, true},         {kAreaMenu, 20, false},        {kAreaPowerMeter, 31, false},
        {kAreaFile, 66, false},        {kAreaNotify, 20, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGramSequence::GoesToAcquisition(Request(c.area, c.function)), c.toAcquisition)
            << c.area << "/" << c.function;
    }
}

TEST(GramSequenceTest, AcquisitionTakesItsAreasAndTheListedFunctions)
{
    CheckAcquisitionTests();
}

void CheckNotify2AndStops()
{
    SequenceRig rig;
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetRealtimeRunning(true);
    status.SetAveragingRunning(true);
    status.SetDeferredAlert(1);
    status.SetPlugCheckRunning(true);
    RunAsSequenceTask(rig, Request(kAreaNotify, 2, kFromSyncTask));
    EXPECT_FALSE(status.IsRealtimeRunning());
    EXPECT_FALSE(status.IsAveragingRunning());
    EXPECT_EQ(status.GetDeferredAlert(), 0);
    // The plug check survives Notify 2. The next part relies on this, because it expects
    // Acquisition 2 to switch off the same bit without setting it again.
    EXPECT_TRUE(status.IsPlugCheckRunning());

    rig.StartWorkers();
    status.SetFileAccessFlag(1);
    status.SetBit7(true);
    RunAsSequenceTask(rig, Request(kAreaAcquisition, 2, kFromSyncTask));
    EXPECT_FALSE(status.IsPlugCheckRunning());
    EXPECT_EQ(status.GetFileAccessFlag(), 0);
    EXPECT_FALSE(status.IsBit7Set());

    rig.StartWorkers();
    status.SetOpmZeroSet(true);
    RunAsSequenceTask(rig, Request(kAreaNotify, 71, kFromSyncTask));
    // The test never sets the running bit itself, so Notify 71 must have switched it on while it
    // took the zero set bit off.
    EXPECT_TRUE(status.IsOpmRunning());
    EXPECT_FALSE(status.IsOpmZeroSet());
}

TEST(GramSequenceTest, Notify2SwitchesMeasurementsAndTheDeferredAlertOff)
{
    EXPECT_IN_FRESH_PROCESS(CheckNotify2AndStops());
}

void CheckNextRequestAfterGram()
{
    SequenceRig rig;
    // The average start is raised before the gram request, yet the gram sequence must be selected
    // first. The choice does not follow the order of raising.
    rig.block->RaiseSequenceRequest(kRequestAcqAverage, 1);
    rig.block->RaiseSequenceRequest(kGramSequenceRequest, 0);
    // Selecting does not use up the request: the run on the next line still finds the gram
    // sequence. A null result would stay null through the cast and fail the check.
    EXPECT_NE(dynamic_cast<CGramSequence*>(rig.block->SelectNextSequence()), nullptr);
    rig.block->RunNextSequence(Request(kAreaDisplay, 5, kFromSyncTask));
    EXPECT_NE(dynamic_cast<CAcqAverageSequence*>(rig.block->SelectNextSequence()), nullptr);
}

TEST(GramSequenceTest, AfterTheGramSequenceTheAverageStartIsNext)
{
    EXPECT_IN_FRESH_PROCESS(CheckNextRequestAfterGram());
}

void CheckProjectSave()
{
    // One row gives the menu function, whether the project holds data, the project state and the
    // request, and says whether a File 52 post must end the run.
    struct Case {
        uint16_t menuFunction;
        bool open;
        uint16_t state;
        int32_t area;
        uint32_t function;
        bool saves;
    };
    // The state decides which requests lead to a save. In state 0 Acquisition 5 saves and Notify
    // 20 does not; in state 2 it is the other way round. Without project data, or with menu
    // function 1 in place of 7, the same Acquisition 5 saves nothing.
    const Case cases[] = {
        {7, true, 0, kAreaAcquisition, 5, true},
        {7, true, 0, kAreaAnalysis, 40, true},
        {7, true, 0, kAreaNotify, 113, true},
        {7, true, 0, kAreaMultiFiber, 38, true},
        {7, true, 0, kAreaMultiFiber, 9, false},
        {7, true, 0, kAreaNotify, 20, false},
        {7, true, 2, kAreaNotify, 20, true},
        {7, true, 2, kAreaAcquisition, 5, false},
        {7, false, 0, kAreaAcquisition, 5, false},
        {1, true, 0, kAreaAcquisition, 5, false},
    };
    SequenceRig rig;
    for (const Case& c : cases) {
        AreaAnswers().menuFunction = c.menuFunction;
        AreaAnswers().projectState = c.state;
        rig.factory->GetMulticoreProject()->SetDataPresent(c.open ? 1 : 0);
        rig.StartWorkers();
        const std::vector<Post> posts =
            Posts(RunAsSequenceTask(rig, Request(c.area, c.function, kFromSyncTask)));
        // Taking the last element of an empty vector is undefined, so the check stops here if
        // nothing was posted.
        ASSERT_FALSE(posts.empty());
        const Post save{Q::FileQ, kAreaFile, 52};
        // The save must be the last post. No row sends a File request of its own, so a match
        // cannot come from the fixed gram posts.
        EXPECT_EQ(posts.back() == save, c.saves)
            << c.menuFunction << " " << c.open << " " << c.state << " " << c.area << "/"
            << c.function;
    }
}

TEST(GramSequenceTest, MultiFiberProjectSaveFollowsByStateAndRequest)
{
    EXPECT_IN_FRESH_PROCESS(CheckProjectSave());
}

} // namespace
