/*
 * Raises one sequence request at a time on a rig, runs the sequence picked for it and checks which
 * mailboxes got a request, which status bits went off and which flags stayed raised. RunFlag is
 * the usual path: raise, run, then Finish to collect what the workers received. The instrument
 * status is shared through GetInstrumentStatus, so bits carry over from one part of a check to the
 * next. A check that goes on after Finish calls StartWorkers first. The checks run in fresh
 * processes, which keeps that status apart between tests.
 */
#include "support/app/SequenceTestSupport.h"

namespace {

using namespace lumidoc::test;
using Q = AppQueue;

std::vector<ReceivedRequest> RunFlag(SequenceRig& rig, int32_t entry, int32_t table,
                                     const GramFunctionRequest& request)
{
    // The argument order here is entry, then table. IsSequenceRequestRaised takes the table first,
    // so the two calls must not be copied from one another.
    rig.block->RaiseSequenceRequest(entry, table);
    rig.block->RunNextSequence(request);
    return rig.Finish();
}

void SetMeasurementStates()
{
    // Turns on the states that the error-end check looks at later, so that a bit found off
    // afterwards was cleared by the sequence.
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetRealtimeRunning(true);
    status.SetAveragingRunning(true);
    status.SetFiberInUseCheckRunning(true);
    status.SetPlugCheckRunning(true);
    status.SetAutoRangeRunning(true);
    status.SetBit7(true);
    status.SetOpticalLightSourceOn(true);
    status.SetOpmRunning(true);
    status.SetOpmZeroSet(true);
    status.SetDeferredAlert(1);
}

void CheckErrorEnds()
{
    SequenceRig rig;
    CInstrumentStatus& status = GetInstrumentStatus();
    SetMeasurementStates();
    // Comparing the whole word after the run also catches a change in a bit that is not tested by
    // name.
    const uint64_t before = ReadStatusBits();
    GramFunctionRequest request = Request(kAreaNotify, 3, kFromSyncTask);
    request.SetValue32(523);
    EXPECT_EQ(Posts(RunFlag(rig, kRequestAcqErrorEnd, 1, request)),
              (std::vector<Post>{{Q::AnalysisQ, kAreaNotify, 3},
                                 {Q::DispQ, kAreaNotify, 3},
                                 {Q::FileQ, kAreaNotify, 3},
                                 {Q::PrintQ, kAreaNotify, 3}}));
    EXPECT_EQ(ReadStatusBits(), before);
    EXPECT_EQ(status.GetDeferredAlert(), 1);
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestAcqErrorEnd), 0);

    rig.StartWorkers();
    request.SetValue32(514);
    // Table 0 raises the entry in all five tables, where the run before raised it in table 1
    // alone. The value 514 makes the difference to the status: the measurement bits go off, but
    // the Opm keeps running.
    RunFlag(rig, kRequestAcqErrorEnd, 0, request);
    EXPECT_TRUE(status.IsOpmRunning());
    EXPECT_FALSE(status.IsRealtimeRunning());
    EXPECT_FALSE(status.IsAveragingRunning());
    EXPECT_FALSE(status.IsAutoRangeRunning());
    EXPECT_FALSE(status.IsBit7Set());
    EXPECT_FALSE(status.IsOpticalLightSourceOn());
    EXPECT_FALSE(status.IsOpmZeroSet());
    EXPECT_EQ(status.GetDeferredAlert(), 0);

    rig.StartWorkers();
    // The 514 run switched most of these states off, so they are set again before the next error
    // is tried.
    SetMeasurementStates();
    GramFunctionRequest acquisitionError = Request(kAreaAcquisition, 13, kFromSyncTask);
    acquisitionError.SetValue32(700);
    const std::vector<Post> posts = Posts(RunFlag(rig, kRequestAcqErrorEnd, 0, acquisitionError));
    // Stops here if the count is wrong, since posts[0] is read next. The fifth post is the one to
    // the acquisition mailbox, and it comes first.
    ASSERT_EQ(posts.size(), 5u);
    EXPECT_EQ(posts[0], (Post{Q::AcquisitionQ, kAreaAcquisition, 13}));
    EXPECT_FALSE(status.IsOpmRunning());
}

TEST(CommandSequencesTest, ErrorEnd523ClearsNothingAnd514KeepsTheOpmRunning)
{
    EXPECT_IN_FRESH_PROCESS(CheckErrorEnds());
}

void CheckRemoteRelease()
{
    SequenceRig rig;
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetOpticalLightSourceOn(true);
    const std::vector<ReceivedRequest> received =
        RunFlag(rig, kRequestRemoteControlRelease, 0, Request(kAreaDisplay, 5, kFromSyncTask));
    EXPECT_EQ(Posts(received),
              Concat(GramPosts(kAreaDisplay, 5), {{Q::DispQ, kAreaLightSource, 3},
                                                  {Q::AcquisitionQ, kAreaLightSource, 3}}));
    ASSERT_EQ(received.size(), 7u);
    EXPECT_TRUE(StatusBitWas(received[0], 39)); // still on while the gram sequence runs
    // The bit is read from the status as it was when the request arrived. Off at index 5 therefore
    // means that it was cleared before the stop was posted, after the five gram posts at indexes 0
    // to 4.
    EXPECT_FALSE(StatusBitWas(received[5], 39));
    EXPECT_FALSE(StatusBitWas(received[6], 39));
    EXPECT_EQ(received[5].request.origin, kOriginSequenceBuilt);

    // The stop of each running measurement, in the order tested.
    struct Case {
        uint32_t bit;
        int32_t area;
        uint32_t function;
    };
    const Case cases[] = {
        {1, kAreaAcquisition, 2},
        {0, kAreaAcquisition, 5},
        {40, kAreaLightSource, 7},
        {14, kAreaAcquisition, 61},
    };
    for (const Case& c : cases) {
        rig.StartWorkers();
        status.SetBit(c.bit);
        // In the row for bit 1 the light source is on as well, yet the last post must still be
        // Acquisition 2. Averaging wins the choice, and the light source bit goes off all the
        // same.
        status.SetOpticalLightSourceOn(c.bit == 1); // never chosen before averaging
        const std::vector<Post> posts = Posts(RunFlag(
            rig, kRequestRemoteControlRelease, 0, Request(kAreaDisplay, 5, kFromSyncTask)));
        ASSERT_EQ(posts.size(), 7u);
        EXPECT_EQ(posts[6], (Post{Q::AcquisitionQ, c.area, c.function})) << c.bit;
        EXPECT_FALSE(status.TestBit(c.bit)) << c.bit;
        EXPECT_FALSE(status.IsOpticalLightSourceOn());
    }
}

TEST(CommandSequencesTest, RemoteReleaseStopsTheLightSourceWithItsBitAlreadyOff)
{
    EXPECT_IN_FRESH_PROCESS(CheckRemoteRelease());
}

void CheckSilentSequences()
{
    SequenceRig rig;
    GetInstrumentStatus().SetOperationEndAlarm(1);
    rig.block->RaiseSequenceRequest(kRequestError, 0);
    rig.block->RunNextSequence(Request(kAreaNotify, 9, kFromSyncTask));
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestError), 0);
    rig.block->RaiseSequenceRequest(kRequestOperationFinAlarm, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 9, kFromSyncTask));
    EXPECT_EQ(GetInstrumentStatus().GetOperationEndAlarm(), 0);
    // The error sequence above withdrew its own request, but this one leaves it raised. What it
    // clears is the alarm in the instrument status.
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestOperationFinAlarm), 1);
    // Finish is called once, after both runs, so the empty result covers the two sequences
    // together.
    EXPECT_TRUE(rig.Finish().empty());
}

TEST(CommandSequencesTest, ErrorAndOperationFinishedAlarmPostNothing)
{
    EXPECT_IN_FRESH_PROCESS(CheckSilentSequences());
}

void CheckNetwork()
{
    SequenceRig rig;
    GramFunctionRequest start = Request(kAreaNetwork, 46, kFromSyncTask);
    start.SetValue16(1);
    const std::vector<ReceivedRequest> received = RunFlag(rig, kRequestNetwork, 0, start);
    EXPECT_EQ(Mailboxes(received), (std::vector<Q>{Q::IpTestQ, Q::DispQ, Q::UpnpQ}));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].request.origin & kOriginAnswerAfterWork, 0u);
    // Bit 45 is already on when the first task gets its request, so the sequence sets it before it
    // posts.
    EXPECT_TRUE(StatusBitWas(received[0], 45));
    EXPECT_TRUE(GetInstrumentStatus().IsNetworkBusy());

    rig.StartWorkers();
    GramFunctionRequest upnp = Request(kAreaNetwork, 47, kFromSyncTask);
    upnp.SetValue16(1);
    EXPECT_EQ(Mailboxes(RunFlag(rig, kRequestNetwork, 0, upnp)),
              (std::vector<Q>{Q::DispQ, Q::UpnpQ}));
    // The busy state is still on from the run before, so this shows that function 47 keeps it.
    EXPECT_TRUE(GetInstrumentStatus().IsNetworkBusy());

    rig.StartWorkers();
    // No value is set on this request, unlike the start with 1, and the busy state goes off.
    RunFlag(rig, kRequestNetwork, 0, Request(kAreaNetwork, 46, kFromSyncTask));
    EXPECT_FALSE(GetInstrumentStatus().IsNetworkBusy());
}

TEST(CommandSequencesTest, NetworkTestGoesToTheIpTestTaskFirst)
{
    EXPECT_IN_FRESH_PROCESS(CheckNetwork());
}

void CheckKm5500()
{
    SequenceRig rig;
    const std::vector<ReceivedRequest> received =
        RunFlag(rig, kRequestKm5500Function, 0, Request(kAreaPowerMeter, 96, kFromSyncTask));
    ASSERT_EQ(received.size(), 8u);
    EXPECT_EQ(received[6].mailbox, Q::AcquisitionQ);
    EXPECT_EQ(received[7].mailbox, Q::OpticalPowerMeterQ);
    EXPECT_EQ(received[7].request.origin & kOriginAnswerAfterWork, 0u);

    rig.StartWorkers();
    // Function 98 yields one post fewer than 96, which ends with the optical power meter at index
    // 7.
    EXPECT_EQ(RunFlag(rig, kRequestKm5500Function, 0, Request(kAreaPowerMeter, 98, kFromSyncTask))
                  .size(),
              7u);
}

TEST(CommandSequencesTest, OlderGenerationPowerMeterFunctionsAlsoReachTheMeter)
{
    EXPECT_IN_FRESH_PROCESS(CheckKm5500());
}

} // namespace
