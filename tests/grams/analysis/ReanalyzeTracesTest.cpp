/*
 * Runs ReanalyzeTraces with a scripted search engine and compares the resulting event tables,
 * results and pass counts. Script sets the start point, events and end point that a search finds;
 * the call merges them into the tables of the traces concerned and may then start the macrobend
 * detection. A table already marked analysed is skipped, so a test that calls twice on the same
 * trace first discards the result with PrepareReanalysis or Initialise. The scripted gram's static
 * members replace the engine, the detection and the options.
 */
#include "AnalysisGramWorld.h"

#include "platform/messages/MessageIds.h"
#include "support/trace/TraceBuilder.h"

#include "platform/messages/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <thread>

using namespace lumidoc::message_ids;

namespace analysisgramtest {
namespace {

// Pulse widths that give a trace of sampling interval 2000 these match
// windows (pulse width / (interval x 0.02), to the nearest point).
constexpr int32_t kWindow8 = 320;
// The divisor is 2000 x 0.02 = 40, so 480 gives 12 points and 800 gives 20.
constexpr int32_t kWindow12 = 480;
constexpr int32_t kWindow20 = 800;

class ReanalyzeTracesTest : public AnalysisGramTest {
protected:
    // A fixed table of three events, as a loaded trace brings it.
    void FixEvents(AnalysisSlot& slot, const std::vector<int32_t>& points)
    {
        slot.PlaceEvents(points);
        slot.events.SetEventsFixed(true);
        // The mark is taken away last: with it the table would be skipped and the fixed events
        // never compared with the search.
        slot.events.SetAnalysed(false);
    }
};

TEST_F(ReanalyzeTracesTest, AnalysedTablesAreLeftAloneUntilTheirResultIsDiscarded)
{
    AnalysisSlot& slot = record.Slot(0);
    Script(0, {At(1000), At(2000)}, At(4000, 3));
    // The table is marked analysed while still empty, so both the pass count of 0 and the empty
    // table show that no search ran.
    slot.events.SetAnalysed(true);
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(engine.passes, 0);
    EXPECT_EQ(slot.events.GetEventCount(), 0);

    slot.events.PrepareReanalysis();
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(engine.passes, 1);
    EXPECT_TRUE(slot.events.IsAnalysed());
    // The end point found by the search joins the table as its last event.
    EXPECT_EQ(slot.EventPoints(), (std::vector<int32_t>{1000, 2000, 4000}));
    EXPECT_TRUE(slot.events.HasStartPoint());
    EXPECT_EQ(record.Slot(1).events.GetEventCount(), 0); // only the current trace
}

// The re-analysis works on the trace in use: the slot a load made the normal
// manager's master (a 1550 nm trace in slot 1, say), not slot 0.
TEST_F(ReanalyzeTracesTest, TheTraceInUseIsSearchedInItsOwnSlot)
{
    // The same script would serve any slot, so the master index alone decides that slot 1 is
    // filled and slot 0 stays empty.
    record.normal.SetMasterIndex(1, false);
    Script(0, {At(1000), At(2000)}, At(4000, 3));
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(record.Slot(1).EventPoints(), (std::vector<int32_t>{1000, 2000, 4000}));
    EXPECT_TRUE(record.Slot(1).events.IsAnalysed());
    EXPECT_EQ(record.Slot(0).events.GetEventCount(), 0);
    EXPECT_FALSE(record.Slot(0).events.IsAnalysed());
}

TEST_F(ReanalyzeTracesTest, WithoutAnEngineTheTraceEndsInOneEvent)
{
    ScriptedAnalysisGram::engine = nullptr;
    AnalysisSlot& slot = record.Slot(0);
    slot.PlaceEvents({1000, 2000});
    // The table is marked fixed to show that this does not protect it here: without an engine the
    // events go, the mark is cleared and one event on the last sample remains. A search that runs
    // and fails keeps fixed events instead.
    slot.events.SetEventsFixed(true);
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(slot.EventPoints(), std::vector<int32_t>{AnalysisRecord::kPoints - 1});
    EXPECT_TRUE(slot.events.HasStartPoint());
    EXPECT_EQ(slot.events.GetStartPoint(), 0);
    EXPECT_FALSE(slot.events.AreEventsFixed());
    EXPECT_TRUE(slot.events.IsAnalysed());
}

TEST_F(ReanalyzeTracesTest, FailedSearchEndsAnOrdinaryTableAndKeepsFixedEvents)
{
    // The engine is present but reports failure, which is treated differently from a missing
    // engine when the events are fixed.
    engine.succeed = false;
    AnalysisSlot& ordinary = record.Slot(0);
    analysis->ReanalyzeTraces();
    EXPECT_EQ(ordinary.EventPoints(), std::vector<int32_t>{AnalysisRecord::kPoints - 1});

    // This is slot 0 again under another name, so the single end event of the first half has to be
    // wiped before the fixed events are placed.
    AnalysisSlot& fixed = record.Slot(0);
    fixed.events.Initialise(true);
    FixEvents(fixed, {1000, 2000, 3000});
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(fixed.EventPoints(), (std::vector<int32_t>{1000, 2000, 3000}));
    EXPECT_TRUE(fixed.events.IsAnalysed());
}

TEST_F(ReanalyzeTracesTest, FixedEndPointMatchesWithinTheWindow)
{
    struct Case {
        int32_t pulseWidth;
        int32_t result;
        std::vector<int32_t> points;
    };
    // The search ends at 3010, ten points past the fixed end at 3000. A window of 12 takes both as
    // the same event and the table stays; a window of 8 does not, so 3010 is added behind the
    // fixed events and the mismatch is returned.
    const Case cases[] = {
        {kWindow12, 0, {1000, 2000, 3000}},
        {kWindow8, CAnalysisAnalysisGram::kEndPointMismatch, {1000, 2000, 3000, 3010}},
    };
    for (const Case& c : cases) {
        AnalysisSlot& slot = record.Slot(0);
        slot.events.Initialise(true);
        slot.trace->SetPulseWidth(c.pulseWidth);
        FixEvents(slot, {1000, 2000, 3000});
        Script(0, {At(1000), At(2000)}, At(3010, 3));
        EXPECT_EQ(analysis->ReanalyzeTraces(), c.result) << c.pulseWidth;
        EXPECT_EQ(slot.EventPoints(), c.points) << c.pulseWidth;
        EXPECT_TRUE(slot.events.IsAnalysed());
    }
    // The table still holds the second case: index 3 is the added end at 3010 with its comment,
    // index 2 the fixed end, which gets none.
    EXPECT_STREQ(record.Slot(0).events.GetEvent(3)->GetComment(), "END point by Auto Search");
    EXPECT_STREQ(record.Slot(0).events.GetEvent(2)->GetComment(), "");
}

TEST_F(ReanalyzeTracesTest, EndPointCommentIsInTheLocalCode)
{
    const char* const texts[] = {"\xE7\xB5\x82\xE7\x82\xB9"}; // two kanji
    auto& registry = lumidoc::messages::GetMessageTextRegistry();
    registry.Clear();
    registry.Register(texts, 1, kMsgAutoSearchEndPoint);
    // Selects the code page for event comments. The registered text has six bytes and the comment
    // checked below four, so the text is converted on its way into the event and not copied.
    lumidoc::messages::SetTextCodePageKind(4);
    AnalysisSlot& slot = record.Slot(0);
    slot.trace->SetPulseWidth(kWindow8);
    FixEvents(slot, {1000, 2000, 3000});
    Script(0, {At(1000), At(2000)}, At(3010, 3));
    EXPECT_EQ(analysis->ReanalyzeTraces(), CAnalysisAnalysisGram::kEndPointMismatch);
    EXPECT_STREQ(slot.events.GetEvent(3)->GetComment(), "\x8F\x49\x93\x5F");
}

TEST_F(ReanalyzeTracesTest, NearerFoundEventKeepsTheFixedEvent)
{
    AnalysisSlot& slot = record.Slot(0);
    // All pairs below lie within this window of 12, so the choice falls to the distance and not to
    // the window.
    slot.trace->SetPulseWidth(kWindow12);
    FixEvents(slot, {1000, 2000, 3000});
    // 1003 is nearer to 1000 than 995; 1995 and 2005 lie at equal distance.
    Script(0, {At(995), At(1003), At(1995), At(2005)}, At(3000, 3));
    // 1003 is 3 points from 1000 and merges into it, while 995, 5 points away, stays an event of
    // its own. At equal distance the first, 1995, merges into 2000 and 2005 stays.
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(slot.EventPoints(), (std::vector<int32_t>{995, 1000, 2000, 2005, 3000}));

    // The search's end matched to an earlier fixed event is a mismatch.
    slot.events.Initialise(true);
    FixEvents(slot, {1000, 2000, 3000});
    // 2004 is within 12 points of the fixed event at 2000, so it is matched and nothing is added;
    // 2000 is not the last fixed event, though, and the result still reports the mismatch.
    Script(0, {At(1000)}, At(2004, 3));
    EXPECT_EQ(analysis->ReanalyzeTraces(), CAnalysisAnalysisGram::kEndPointMismatch);
    EXPECT_EQ(slot.EventPoints(), (std::vector<int32_t>{1000, 2000, 3000}));
}

TEST_F(ReanalyzeTracesTest, EventsNearTheDistanceReferenceAreNotTaken)
{
    AnalysisSlot& slot = record.Slot(0);
    // A window of 20 around the reference at 500 drops 510, which is 10 points away, and keeps
    // 530, which is 30 away. The event at 300 lies before the reference and is dropped as well.
    slot.trace->SetPulseWidth(kWindow20);
    slot.SetReference(500);
    Script(0, {At(300), At(510), At(530), At(1500)}, At(4000, 3));
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(slot.EventPoints(), (std::vector<int32_t>{530, 1500, 4000}));
    // The reference's marker is set anew from the search: point 3 stays on the reference, point 5
    // goes to the first event kept after it, and point 4 lies before that event.
    CStandardEventMarker* reference = slot.events.GetReferenceItem()->GetMarker();
    EXPECT_EQ(reference->GetMarkerPoint(3), 500);
    EXPECT_EQ(reference->GetMarkerPoint(5), 530);
    EXPECT_LT(reference->GetMarkerPoint(4), 530);
    EXPECT_TRUE(slot.events.HasReferenceEvent());
    EXPECT_FALSE(slot.events.HasStartPoint());
}

TEST_F(ReanalyzeTracesTest, EveryTraceOfTheSetAndOneDetectionAtTheEnd)
{
    // In this mode the set is slots 4 to 7, so one call makes four passes. The detection compares
    // the whole set and so runs once after them, not once per trace.
    AnalysisDisplayMode.store(6);
    analysis->SetMacrobendingDisplay(1);
    Script(0, {At(1000)}, At(4000, 3));
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(engine.passes, 4);
    EXPECT_EQ(ScriptedAnalysisGram::detections, 1);
    for (int32_t n = 4; n < 8; ++n) {
        EXPECT_EQ(record.Slot(n).EventPoints(), (std::vector<int32_t>{1000, 4000})) << n;
    }
    EXPECT_EQ(record.Slot(0).events.GetEventCount(), 0);

    // While an averaged measurement runs there is no detection.
    for (int32_t n = 4; n < 8; ++n) {
        record.Slot(n).events.PrepareReanalysis();
    }
    GetInstrumentStatus().SetAveragingRunning(true);
    analysis->ReanalyzeTraces();
    // Four more passes on top of the first four: the averaging holds back the detection but not
    // the search.
    EXPECT_EQ(engine.passes, 8);
    EXPECT_EQ(ScriptedAnalysisGram::detections, 1);

    // Traces without data are not listed.
    GetInstrumentStatus().SetAveragingRunning(false);
    record.Slot(6).trace->Clear();
    for (int32_t n = 4; n < 8; ++n) {
        record.Slot(n).events.PrepareReanalysis();
    }
    analysis->ReanalyzeTraces();
    // With slot 6 empty only three of the four traces are searched, 8 + 3 = 11.
    EXPECT_EQ(engine.passes, 11);
}

// In analysis mode 6 the set is searched and the detection marks the
// macrobend it finds; while an averaged measurement runs it does not run.
TEST_F(ReanalyzeTracesTest, DetectionOfTheSetMarksTheMacrobend)
{
    // Lets the real detection run in place of the scripted result, so the traces need a drawn
    // signal with a loss at the event.
    ScriptedAnalysisGram::realDetection = true;
    AnalysisDisplayMode.store(6);
    analysis->SetMacrobendingDisplay(1);
    analysis->CAnalysisBaseGram::SetMacrobendingThreshold(300);
    // The loss at point 1000 is 900 at 1550 nm and 100 at 1310 nm. The difference of 800 is above
    // the threshold of 300, and a loss that grows with the wavelength is the sign of a macrobend.
    const struct {
        int32_t slot;
        int32_t wavelength;
        int32_t loss;
    } measured[] = {{4, 1310, 100}, {5, 1550, 900}};
    for (const auto& m : measured) {
        record.Slot(m.slot).trace->SetWavelength(m.wavelength);
        tracetest::DrawFibre(*record.Slot(m.slot).trace, 30000, 2, {{1000, m.loss}});
    }
    // Leaves just the two drawn wavelengths in the set for the detection to compare.
    record.Slot(6).trace->Clear();
    record.Slot(7).trace->Clear();
    Script(0, {At(1000)}, At(4000, 3));
    const auto firstType = [&](int32_t slot) {
        return analysis->ClassifyEventItem(record.Slot(slot).events.GetEvent(0));
    };

    GetInstrumentStatus().SetAveragingRunning(true);
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(ScriptedAnalysisGram::detections, 0);
    // The event has been found by now, but its type is still unmarked because the detection was
    // held back.
    EXPECT_NE(firstType(5), CAnalysisAnalysisGram::kMacrobendEventType);

    GetInstrumentStatus().SetAveragingRunning(false);
    // The call during the averaging has already marked both tables analysed, so they must be
    // prepared again to be searched.
    for (const auto& m : measured) {
        record.Slot(m.slot).events.PrepareReanalysis();
    }
    EXPECT_EQ(analysis->ReanalyzeTraces(), 0);
    EXPECT_EQ(ScriptedAnalysisGram::detections, 1);
    for (const auto& m : measured) {
        EXPECT_EQ(record.Slot(m.slot).EventPoints(), (std::vector<int32_t>{1000, 4000})) << m.slot;
        // Both traces carry the mark, the 1310 nm one too, although its own loss is small.
        EXPECT_EQ(firstType(m.slot), CAnalysisAnalysisGram::kMacrobendEventType) << m.slot;
    }
}

TEST_F(ReanalyzeTracesTest, MismatchStaysReportedUnlessTheDetectionFails)
{
    struct Case {
        int32_t detection;
        int32_t result;
    };
    // The OTDR menu with a wavelength setting offers the macrobending display.
    menu->CMenuBaseGram::SetMenuFunction(1);
    acquisition->CAcquisitionBaseGram::SetSetting(2);
    analysis->SetMacrobendingDisplay(1);
    // A detection that answers 0 leaves the mismatch as the result; any failure code, here 563,
    // takes its place.
    for (const Case& c : {Case{0, CAnalysisAnalysisGram::kEndPointMismatch}, Case{563, 563}}) {
        ScriptedAnalysisGram::detectionResult = c.detection;
        AnalysisSlot& slot = record.Slot(0);
        // The first case leaves an added fourth event and the analysed mark behind; both must go
        // before the fixed events are placed again.
        slot.events.Initialise(true);
        slot.trace->SetPulseWidth(kWindow8);
        FixEvents(slot, {1000, 2000, 3000});
        Script(0, {At(1000), At(2000)}, At(3010, 3));
        EXPECT_EQ(analysis->ReanalyzeTraces(), c.result) << c.detection;
    }
}

TEST_F(ReanalyzeTracesTest, LaunchFibreDeletesTheReferenceAndRaisesTheFlag)
{
    AnalysisSlot& slot = record.Slot(0);
    slot.SetReference(500);
    // With a launch fibre set, the reference at 500 is removed during the search and the pending
    // flag is raised. The notify handler for the end of the event search clears that flag again.
    analysis->CAnalysisBaseGram::SetDummyFiberStart(5);
    Script(0, {At(1000)}, At(4000, 3));
    analysis->ReanalyzeTraces();
    EXPECT_EQ(ReanalysisFollowUpPending.load(), 1);
    EXPECT_FALSE(slot.events.HasReferenceEvent());
    EXPECT_EQ(slot.EventPoints(), (std::vector<int32_t>{1000, 4000}));
}

TEST_F(ReanalyzeTracesTest, SectionAndMarkerFollowTheEventsWhenTheOptionsAskForIt)
{
    AnalysisSlot& slot = record.Slot(0);
    Script(120, {At(1000), At(2000)}, At(4000, 3));
    analysis->ReanalyzeTraces();
    // With the options at their default the section is left alone, even though the search found a
    // start and an end.
    EXPECT_EQ(slot.section.GetEnd(), -1);

    ScriptedAnalysisGram::placeSection = 1;
    ScriptedAnalysisGram::placeMarker = 1;
    // Without this the second call would skip the analysed table, and the options just switched on
    // would have no search to follow.
    slot.events.PrepareReanalysis();
    analysis->ReanalyzeTraces();
    // Section and marker both run from the found start 120 to the found end 4000; the marker holds
    // them as its points 0 and 3.
    EXPECT_EQ(slot.section.GetStart(), 120);
    EXPECT_EQ(slot.section.GetOrigin(), 120);
    EXPECT_EQ(slot.section.GetEnd(), 4000);
    EXPECT_EQ(slot.marker.GetMarkerPoint(0), 120);
    EXPECT_EQ(slot.marker.GetMarkerPoint(3), 4000);
    EXPECT_EQ(slot.marker.GetApproximationMethod(), 0);
}

TEST_F(ReanalyzeTracesTest, TheFileTaskAndTheAnalysisTaskRunOneAtATime)
{
    AnalysisDisplayMode.store(6);
    analysis->SetMacrobendingDisplay(1);
    Script(0, {At(1000), At(2000)}, At(4000, 3));
    // Repeated so that either task gets the chance to come first; one round could pass by luck of
    // the timing.
    for (int round = 1; round <= 20; ++round) {
        // All four tables are made ready before the second thread starts, so neither call can find
        // a table that is prepared halfway through.
        for (int32_t n = 4; n < 8; ++n) {
            record.Slot(n).events.PrepareReanalysis();
        }
        std::thread fileTask([this] { analysis->ReanalyzeTraces(); });
        analysis->ReanalyzeTraces();
        // Joined before anything is read, so neither the pass count nor a table is looked at while
        // the other task may still change it. The later caller finds all four tables analysed and
        // adds no pass; without that the count could reach eight in a round.
        fileTask.join();
        // Each table is searched once per round, whichever task came first.
        EXPECT_EQ(engine.passes, 4 * round);
        for (int32_t n = 4; n < 8; ++n) {
            EXPECT_EQ(record.Slot(n).EventPoints(), (std::vector<int32_t>{1000, 2000, 4000})) << n;
        }
    }
}

} // namespace
} // namespace analysisgramtest
