/*
 * Raises the requests that mark the start or end of a measurement step, often two at once, and
 * checks what a single run posts and what state it leaves. Many sequences first report the end of
 * one step and then start the next in the same run, so the order of the posts matters and the
 * lists are compared in full. The answers that decide the next step, such as wavelengths, step
 * counts and auto save, come from AreaAnswers. These answers and the instrument status last
 * through a whole check, and later parts build on what earlier ones left.
 */
#include "support/app/SequenceTestSupport.h"

#include "platform/status/RemoteErrorHook.h"

namespace {

using namespace lumidoc::test;
using Q = AppQueue;

void CheckPlugCheckAfterFiberInUseCheck()
{
    SequenceRig rig;
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFiberInUseCheckRunning(true);
    rig.block->RaiseSequenceRequest(kRequestFiberInUseCheckEnd, 1);
    rig.block->RaiseSequenceRequest(kRequestPlugCheck, 1);
    // One run serves both requests. The request passed in is Notify 8, so the sequence has to
    // build the Acquisition 9 posts itself.
    rig.block->RunNextSequence(Request(kAreaNotify, 8, kFromSyncTask));
    const std::vector<ReceivedRequest> received = rig.Finish();
    EXPECT_EQ(Posts(received), (std::vector<Post>{{Q::DispQ, kAreaNotify, 8},
                                                  {Q::DispQ, kAreaAcquisition, 9},
                                                  {Q::AcquisitionQ, kAreaAcquisition, 9}}));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].request.origin, kOriginSequenceBuilt);
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestFiberInUseCheckEnd), 0);
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestPlugCheck), 1); // for the grams
    EXPECT_FALSE(status.IsFiberInUseCheckRunning());
    EXPECT_TRUE(status.IsPlugCheckRunning());
}

TEST(MeasurementSequencesTest, FiberInUseCheckEndIsReportedBeforeThePlugCheckStarts)
{
    EXPECT_IN_FRESH_PROCESS(CheckPlugCheckAfterFiberInUseCheck());
}

void CheckAverageStartAfterPlugCheckEnd()
{
    SequenceRig rig;
    rig.block->RaiseSequenceRequest(kRequestPlugCheckEnd, 1);
    rig.block->RaiseSequenceRequest(kRequestAcqAverage, 1);
    rig.block->RunNextSequence(Request(kAreaAcquisition, 1, kFromSyncTask));
    // The plug check end goes to the display alone, ahead of the average start, although the
    // request passed in is the start.
    EXPECT_EQ(Posts(rig.Finish()), (std::vector<Post>{{Q::DispQ, kAreaNotify, 6},
                                                      {Q::AnalysisQ, kAreaAcquisition, 1},
                                                      {Q::DispQ, kAreaAcquisition, 1},
                                                      {Q::AcquisitionQ, kAreaAcquisition, 1}}));
    EXPECT_TRUE(GetInstrumentStatus().IsAveragingRunning());
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestPlugCheckEnd), 0);
    // The average start withdraws its own request, whereas the plug check start in the check above
    // leaves its request raised.
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestAcqAverage), 0);
}

TEST(MeasurementSequencesTest, PlugCheckEndIsReportedBeforeTheAverageStart)
{
    EXPECT_IN_FRESH_PROCESS(CheckAverageStartAfterPlugCheckEnd());
}

void CheckAverageEndWithNextWavelength()
{
    SequenceRig rig;
    AreaAnswers().menuFunction = 1;
    AreaAnswers().setting = 3;
    // The current wavelength is the first in the list, so 1550 is still to be measured and the end
    // must lead to another start.
    AreaAnswers().wavelength = 1310;
    AreaAnswers().wavelengthList = {1310, 1550, 0xFFFF, 0xFFFF};
    GetInstrumentStatus().SetAveragingRunning(true);
    rig.block->RaiseSequenceRequest(kRequestAcqAverageEnd, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 5, kFromSyncTask));
    const std::vector<ReceivedRequest> received = rig.Finish();
    EXPECT_EQ(Posts(received), (std::vector<Post>{{Q::AnalysisQ, kAreaNotify, 5},
                                                  {Q::DispQ, kAreaNotify, 5},
                                                  {Q::AnalysisQ, kAreaAcquisition, 91},
                                                  {Q::DispQ, kAreaAcquisition, 91},
                                                  {Q::AnalysisQ, kAreaAcquisition, 1},
                                                  {Q::DispQ, kAreaAcquisition, 1},
                                                  {Q::AcquisitionQ, kAreaAcquisition, 1}}));
    for (const ReceivedRequest& r : received) {
        // The averaging bit is on for each of the seven requests, so no task sees a gap between
        // the two averages.
        EXPECT_TRUE(StatusBitWas(r, 1));
    }
    ASSERT_EQ(received.size(), 7u);
    EXPECT_EQ(received[2].request.GetValue32(), 1u);
    EXPECT_TRUE(GetInstrumentStatus().IsAveragingRunning());
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestAcqAverageEnd), 0);
    // The next average was started within the same run, and no request is left over that would
    // start it a second time.
    EXPECT_EQ(rig.block->SelectNextSequence(), nullptr);
}

TEST(MeasurementSequencesTest, AverageEndWithANextWavelengthStartsItWithAveragingOn)
{
    EXPECT_IN_FRESH_PROCESS(CheckAverageEndWithNextWavelength());
}

void CheckAverageEndChoices()
{
    SequenceRig rig;
    CInstrumentStatus& status = GetInstrumentStatus();

    // Stepped measurement with steps left: the next step, prepared as the
    // first (warm-up).
    AreaAnswers().menuFunction = 13;
    AreaAnswers().stepRun = 1;
    AreaAnswers().stepCount = 3;
    AreaAnswers().currentStep = 1;
    status.SetAveragingRunning(true);
    rig.block->RaiseSequenceRequest(kRequestWarmUpStart, 1);
    rig.block->RaiseSequenceRequest(kRequestAcqAverageEnd, 1);
    // Runs the average end sequence directly. Two requests are raised, and this way the result
    // does not depend on which of them the selection would take.
    rig.block->GetSequence(kSeqAcqAverageEnd)->Run(Request(kAreaNotify, 5, kFromSyncTask));
    std::vector<Post> posts = Posts(rig.Finish());
    ASSERT_EQ(posts.size(), 6u);
    EXPECT_EQ(posts[2], (Post{Q::AnalysisQ, kAreaAcquisition, 103}));
    // With the warm-up start raised, the acquisition task gets function 60 at the end of the
    // posts. In the wavelength check above it gets function 1 there.
    EXPECT_EQ(posts[5], (Post{Q::AcquisitionQ, kAreaAcquisition, 60}));
    EXPECT_TRUE(status.IsWarmUpRunning());

    // Last step: averaging off, nothing follows.
    rig.StartWorkers();
    // The step number now equals the step count of 3 set above, so no step is left. With step 1 of
    // 3 the sequence went on.
    AreaAnswers().currentStep = 3;
    status.SetAveragingRunning(true);
    rig.block->RaiseSequenceRequest(kRequestAcqAverageEnd, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 5, kFromSyncTask));
    // The two posts are the report of the average end, and no start follows them.
    EXPECT_EQ(rig.Finish().size(), 2u);
    EXPECT_FALSE(status.IsAveragingRunning());

    // Multi-fibre project with a further trace: averaging stays on and the
    // gram sequence carries MultiFiber 14.
    rig.StartWorkers();
    // Puts the answers back to their defaults, so that the step settings of the parts above cannot
    // influence the project case.
    AreaAnswers() = SequenceAreaAnswers{};
    AreaAnswers().menuFunction = 7;
    AreaAnswers().furtherProjectTrace = true;
    status.SetAveragingRunning(true);
    rig.block->RaiseSequenceRequest(kRequestAcqAverageEnd, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 5, kFromSyncTask));
    posts = Posts(rig.Finish());
    // Eight posts are two for the average end, five for the gram sequence at indexes 2 to 6 and
    // one for acquisition at index 7.
    ASSERT_EQ(posts.size(), 8u);
    EXPECT_EQ(posts[2], (Post{Q::AnalysisQ, kAreaMultiFiber, 14}));
    EXPECT_EQ(posts[7], (Post{Q::AcquisitionQ, kAreaMultiFiber, 14}));
    EXPECT_TRUE(status.IsAveragingRunning());

    // Without a further trace the averaging bit goes off first.
    rig.StartWorkers();
    AreaAnswers().furtherProjectTrace = false;
    rig.block->RaiseSequenceRequest(kRequestAcqAverageEnd, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 5, kFromSyncTask));
    // Averaging is still on from the part before. An off bit on the first received request
    // therefore means that it was cleared ahead of any post.
    EXPECT_FALSE(StatusBitWas(rig.Finish().front(), 1));
}

TEST(MeasurementSequencesTest, AverageEndChoosesTheNextStepTheProjectTraceOrNothing)
{
    EXPECT_IN_FRESH_PROCESS(CheckAverageEndChoices());
}

void CheckMultiFiberAverageEnd()
{
    SequenceRig rig;
    GetInstrumentStatus().SetAveragingRunning(true);
    // Without auto save the sequence is silent but not idle: it still withdraws its request and
    // switches averaging off.
    AreaAnswers().autoDataSave = 0;
    rig.block->RaiseSequenceRequest(kRequestMultiFiberAverageEnd, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 111, kFromSyncTask));
    EXPECT_TRUE(rig.Finish().empty());
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestMultiFiberAverageEnd), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsAveragingRunning());

    rig.StartWorkers();
    AreaAnswers().autoDataSave = 1;
    rig.block->RaiseSequenceRequest(kRequestMultiFiberAverageEnd, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 111, kFromSyncTask));
    EXPECT_EQ(Posts(rig.Finish()), (std::vector<Post>{{Q::AnalysisQ, kAreaNotify, 111},
                                                      {Q::DispQ, kAreaNotify, 111},
                                                      {Q::FileQ, kAreaNotify, 111},
                                                      {Q::PrintQ, kAreaNotify, 111}}));
}

TEST(MeasurementSequencesTest, MultiFiberAverageEndWithoutAutoSavePostsNothing)
{
    EXPECT_IN_FRESH_PROCESS(CheckMultiFiberAverageEnd());
}

// Collects the calls of the remote error hook. The hook is a lambda without captures, so it needs
// a place like this to write to. The flag says whether a text came with the number.
std::vector<std::pair<int32_t, bool>>& PushedErrors()
{
    static std::vector<std::pair<int32_t, bool>> errors;
    return errors;
}

void CheckWarmUpStart()
{
    // The hook is installed before the sequence runs, because the error is pushed during the run.
    SetRemoteSystemErrorHook([](int32_t number, const char* text) {
        PushedErrors().emplace_back(number, text != nullptr);
    });
    SequenceRig rig;
    rig.block->RaiseSequenceRequest(kRequestWarmUpStart, 1);
    rig.block->RunNextSequence(Request(kAreaAcquisition, 60, kFromSyncTask));
    rig.Finish();
    // Exactly one error is expected, and the element is read only after this has been made sure
    // of.
    ASSERT_EQ(PushedErrors().size(), 1u);
    EXPECT_EQ(PushedErrors()[0].first, 341);
    EXPECT_FALSE(PushedErrors()[0].second);
    EXPECT_TRUE(GetInstrumentStatus().IsWarmUpRunning());
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestWarmUpStart), 0);
}

TEST(MeasurementSequencesTest, WarmUpStartPushes341IntoTheRemoteErrorQueue)
{
    EXPECT_IN_FRESH_PROCESS(CheckWarmUpStart());
}

void CheckReroutingSave()
{
    SequenceRig rig;
    rig.block->RaiseSequenceRequest(kRequestAcqAverageEnd, 1);
    rig.block->RaiseSequenceRequest(kRequestReroutingFileAutoSave, 1);
    rig.block->RunNextSequence(Request(kAreaNotify, 5, kFromSyncTask));
    // One run carries out the save and then the average end. The File 58 posts must come before
    // the Notify 5 posts, although the average end was raised first and is also the request passed
    // in.
    EXPECT_EQ(Posts(rig.Finish()), (std::vector<Post>{{Q::AnalysisQ, kAreaFile, 58},
                                                      {Q::DispQ, kAreaFile, 58},
                                                      {Q::FileQ, kAreaFile, 58},
                                                      {Q::AnalysisQ, kAreaNotify, 5},
                                                      {Q::DispQ, kAreaNotify, 5}}));
    EXPECT_TRUE(GetInstrumentStatus().IsFileAccessOrOperationPending());
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestAcqAverageEnd), 0);
    // Both requests are used up by the single run, so neither the save nor the average end is
    // repeated.
    EXPECT_EQ(rig.block->IsSequenceRequestRaised(1, kRequestReroutingFileAutoSave), 0);
}

TEST(MeasurementSequencesTest, ReroutingSaveIsFollowedByThePostponedAverageEnd)
{
    EXPECT_IN_FRESH_PROCESS(CheckReroutingSave());
}

} // namespace
