// Every sequence, selected by its flag (or run by number where no flag
// selects it), with the mailboxes it posts to in order and the area and
// function each receives.
#include "support/app/SequenceTestSupport.h"

namespace {

using namespace lumidoc::test;
using Q = AppQueue;

// One sequence with the flag that selects it and the posts it should make. A row with table 0 has
// no selecting flag, so its entry is unused and the sequence is run by number. An empty post list
// states that the sequence posts to no mailbox, which is checked like the others.
struct SequenceCase {
    const char* name;
    int32_t table;  // 0: run sequence `number` directly
    int32_t entry;
    int32_t number;
    std::vector<Post> posts;
    bool flagLeft;  // the flag stays for the grams to clear
};

constexpr int32_t kD = kAreaDisplay; // the received request: Display function 5
constexpr uint32_t kF = 5;

// Expected posts that pass the received request on: area and function stay kD and kF, and the list
// order is the posting order.
std::vector<Post> Copy(std::initializer_list<Q> queues)
{
    std::vector<Post> out;
    for (Q queue : queues) {
        out.push_back({queue, kD, kF});
    }
    return out;
}

// Expected posts for a sequence that gives out its own area and function, the same pair for the
// listed mailboxes. Rows whose mailboxes receive different pairs join several lists with Concat:
// average repeat expects Display function 5 in AnalysisQ and DispQ, then acquisition function 3 in
// AcquisitionQ.
std::vector<Post> New(std::initializer_list<Q> queues, int32_t area, uint32_t function)
{
    std::vector<Post> out;
    for (Q queue : queues) {
        out.push_back({queue, area, function});
    }
    return out;
}

// The rows hold sequences 1 to 58 without 51, a position that stays empty. Nine rows have table 0;
// the other 48 use the same table, entry and number as the priority order in the request block
// test, so a changed flag has to be changed in both places.
std::vector<SequenceCase> Cases()
{
    // Shared by the rows that begin with the gram posts: sequence 1 makes just these, while file
    // print adds a copy to FilePrintQ after them.
    const std::vector<Post> gram = GramPosts(kD, kF);
    // Order matters even between equal sets of mailboxes: ols start ends with DispQ and then
    // AcquisitionQ, ols stop with AcquisitionQ and then DispQ.
    return {
        {"gram", 1, 2, 1, gram, false},
        {"menu display redraw", 1, 3, 2, Copy({Q::DispQ}), false},
        {"draw", 1, 4, 3, Copy({Q::AnalysisQ, Q::DispQ}), false},
        {"calibrate", 1, 5, 4, Copy({Q::AcquisitionQ}), false},
        {"optical power meter calibrate", 3, 6, 5,
         Copy({Q::PowerMeterManagerQ, Q::OpticalPowerMeterQ}), false},
        {"error", 1, 7, 6, {}, false},
        {"print", 1, 9, 7, New({Q::DispQ, Q::PrintQ}, kAreaPrint, 2), false},
        {"acquisition error end", 1, 8, 8,
         Copy({Q::AnalysisQ, Q::DispQ, Q::FileQ, Q::PrintQ}), false},
        {"remote control release", 1, 10, 9,
         Concat(gram, New({Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 0)), false},
        {"network", 1, 13, 10, Copy({Q::DispQ, Q::UpnpQ}), false},
        {"self-test", 0, 0, 11, Copy({Q::FileQ}), false},
        {"file", 0, 0, 12, Copy({Q::FileQ}), false},
        {"fibre scope", 1, 16, 13, Copy({Q::DispQ, Q::FiberScopeQ}), false},
        {"fibre scope capture", 1, 17, 14, Copy({Q::DispQ, Q::FiberScopeQ, Q::FileQ}), false},
        {"realtime", 1, 18, 15,
         New({Q::AnalysisQ, Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 4), false},
        {"average", 1, 19, 16,
         New({Q::AnalysisQ, Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 1), false},
        {"average repeat", 1, 20, 17,
         Concat(Copy({Q::AnalysisQ, Q::DispQ}), New({Q::AcquisitionQ}, kAreaAcquisition, 3)),
         true},
        {"average end", 1, 21, 18, New({Q::AnalysisQ, Q::DispQ}, kAreaNotify, 5), false},
        {"fibre-in-use check", 1, 22, 19,
         New({Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 12), true},
        {"fibre-in-use check end", 0, 0, 20, New({Q::DispQ}, kAreaNotify, 8), false},
        {"plug check", 1, 24, 21, New({Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 9), true},
        {"plug check end", 0, 0, 22, New({Q::DispQ}, kAreaNotify, 6), false},
        {"auto range", 1, 26, 23, New({Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 8), false},
        {"auto range end", 0, 0, 24,
         New({Q::AnalysisQ, Q::DispQ, Q::AcquisitionQ}, kAreaNotify, 7), false},
        {"auto event search", 1, 28, 25, New({Q::DispQ, Q::AnalysisQ}, kAreaAnalysis, 19), true},
        {"auto event search end", 0, 0, 26,
         New({Q::AnalysisQ, Q::DispQ, Q::FileQ, Q::PrintQ}, kAreaNotify, 12), false},
        {"file auto save", 1, 30, 27, New({Q::AnalysisQ, Q::DispQ, Q::FileQ}, kAreaFile, 3),
         true},
        {"file auto save end", 0, 0, 28, Copy({Q::AnalysisQ, Q::DispQ, Q::FileQ, Q::PrintQ}),
         false},
        {"file print", 1, 32, 29, Concat(gram, Copy({Q::FilePrintQ})), false},
        {"operation finished alarm", 1, 45, 30, {}, true},
        {"analysis", 1, 33, 31, Copy({Q::AnalysisQ, Q::DispQ}), false},
        {"marker", 1, 34, 32, Copy({Q::AnalysisQ, Q::DispQ}), false},
        {"event search", 1, 35, 33, Copy({Q::DispQ, Q::AnalysisQ}), false},
        {"opm start", 2, 18, 34, Concat(gram, New({Q::AcquisitionQ}, kAreaPowerMonitor, 0)),
         true},
        {"opm stop", 2, 19, 35,
         Concat(gram, New({Q::AnalysisQ, Q::AcquisitionQ}, kAreaPowerMonitor, 1)), false},
        {"opm repeat", 2, 20, 36,
         Concat(Copy({Q::AnalysisQ, Q::DispQ}),
                New({Q::DispQ, Q::AcquisitionQ}, kAreaPowerMonitor, 2)),
         true},
        {"opm zero set", 2, 21, 37,
         New({Q::AnalysisQ, Q::DispQ, Q::AcquisitionQ}, kAreaPowerMonitor, 3), false},
        {"optical power meter error", 3, 12, 38, Copy({Q::DispQ}), false},
        {"optical power meter start", 3, 18, 39,
         Concat(gram, New({Q::DispQ, Q::OpticalPowerMeterQ}, kAreaPowerMeter, 0)), true},
        {"optical power meter stop", 3, 19, 40,
         Concat(gram,
                New({Q::PowerMeterManagerQ, Q::OpticalPowerMeterQ}, kAreaPowerMeter, 1)),
         false},
        {"optical power meter zero set", 3, 21, 41,
         New({Q::PowerMeterManagerQ, Q::DispQ, Q::OpticalPowerMeterQ}, kAreaPowerMeter, 3),
         false},
        {"optical power meter logging", 3, 22, 42,
         Copy({Q::PowerMeterManagerQ, Q::DispQ, Q::OpticalPowerMeterQ}), false},
        {"optical power meter inbound", 3, 23, 43, Copy({Q::PowerMeterManagerQ}), false},
        {"ols start", 4, 18, 44, Copy({Q::PowerMeterManagerQ, Q::DispQ, Q::AcquisitionQ}),
         false},
        {"ols stop", 4, 19, 45, Copy({Q::PowerMeterManagerQ, Q::AcquisitionQ, Q::DispQ}), false},
        {"ols calibrate end", 4, 20, 46, Copy({Q::DispQ}), false},
        {"vls start", 5, 18, 47, Copy({Q::DispQ, Q::OpticalPowerMeterQ}), false},
        {"vls stop", 5, 19, 48, Copy({Q::DispQ, Q::OpticalPowerMeterQ}), false},
        {"warm-up start", 1, 40, 49, New({Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 60),
         false},
        {"warm-up stop", 1, 41, 50, Copy({Q::DispQ}), false},
        {"multi-fibre average end without auto save", 1, 43, 52, {}, false},
        {"project auto save", 0, 0, 53, New({Q::FileQ}, kAreaFile, 52), false},
        {"older-generation function", 1, 11, 54,
         Copy({Q::AnalysisQ, Q::DispQ, Q::FiberScopeQ, Q::FileQ, Q::PrintQ,
               Q::PowerMeterManagerQ, Q::AcquisitionQ}),
         false},
        {"rerouting auto save", 1, 46, 55,
         Concat(New({Q::AnalysisQ, Q::DispQ, Q::FileQ}, kAreaFile, 58),
                GramPosts(kAreaNotify, 2)),
         false},
        {"multi-wavelength average", 1, 47, 56,
         Concat(Copy({Q::AnalysisQ, Q::DispQ}),
                New({Q::AnalysisQ, Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 1)),
         false},
        {"multi-pulse-width preparation", 1, 48, 57,
         New({Q::DispQ, Q::AcquisitionQ}, kAreaAcquisition, 109), false},
        {"multi-pulse-width preparation end", 0, 0, 58,
         New({Q::AnalysisQ, Q::DispQ, Q::FileQ, Q::PrintQ}, kAreaNotify, 132), false},
    };
}

void ClearAllRequests(SequenceRequestBlock& block)
{
    // Index 0 clears a whole table, so no flag of an earlier row is left to outrank the next one.
    for (int32_t table = 1; table <= 5; ++table) {
        block.ClearSequenceRequest(0, table);
    }
}

// Runs the rows one after another on a single rig, so the workers' log keeps growing and the posts
// of a row are the part added since the row before.
void CheckEverySequence()
{
    SequenceRig rig;
    // With the answer-after-work bit a send returns once the worker has executed the request, so
    // the posts of a row are recorded by the time its run returns.
    const GramFunctionRequest request = Request(kD, kF, kOriginLocal | kOriginAnswerAfterWork);
    size_t seen = 0;
    int sequencesRun = 0;
    for (const SequenceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Needed because some flags stay up after the run: average repeat leaves entry 20 of table
        // 1, which would win over entry 21 of the average end row that follows.
        ClearAllRequests(*rig.block);
        // Starts the row from a reset status, so its posts do not depend on the rows before it.
        GetInstrumentStatus().Reset();
        if (c.table != 0) {
            rig.block->RaiseSequenceRequest(c.entry, c.table);
            // Checked before the run. A wrong selection leaves the function here, so the remaining
            // rows are not run either.
            ASSERT_EQ(rig.block->SelectNextSequence(), rig.block->GetSequence(c.number));
            EXPECT_EQ(rig.block->RunNextSequence(request), 0);
            // The flag is down after the run unless flagLeft says that it outlives it: plug check
            // leaves entry 24 up, auto range lowers entry 26.
            EXPECT_EQ(rig.block->IsSequenceRequestRaised(c.table, c.entry), c.flagLeft ? 1 : 0);
        } else {
            // Runs without selection, so there is no flag to check; the result is dropped, and the
            // posts below are what counts.
            rig.block->GetSequence(c.number)->Run(request);
        }
        const std::vector<ReceivedRequest> all = rig.workers->Received();
        // Skips the requests of earlier rows: if 10 were seen and the log now holds 12, the last
        // two belong to this row.
        const std::vector<ReceivedRequest> received(all.begin() + static_cast<ptrdiff_t>(seen),
                                                    all.end());
        seen = all.size();
        EXPECT_EQ(Posts(received), c.posts);
        for (const ReceivedRequest& r : received) {
            // Holds for copied and newly made requests alike: the receiver sees the set operation
            // and the sequence task as requester.
            EXPECT_EQ(r.request.operation, kOperationSet);
            EXPECT_EQ(r.request.requester, SequenceRig::kSeqTaskIdForTest);
        }
        ++sequencesRun;
    }
    // Catches a row lost from the table, which the loop alone would not notice.
    EXPECT_EQ(sequencesRun, 57);
}

TEST(SequenceTargetsTest, EverySequencePostsToItsTargetsInOrder)
{
    // A process of its own keeps the queues, flags and instrument status of this check away from
    // other tests.
    EXPECT_IN_FRESH_PROCESS(CheckEverySequence());
}

} // namespace
