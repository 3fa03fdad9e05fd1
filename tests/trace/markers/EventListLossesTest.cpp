#include "support/trace/TraceBuilder.h"

#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using tracetest::DrawFibre;
using tracetest::FibreEvent;
using tracetest::MakeTrace;

constexpr double kTolerance = 1e-9;

// A fibre falling 2 thousandths of a dB per point (about 0.49 dB/km at this
// sampling) from 40 dB, with four events: losses of 0.3, 0.5 (and a
// reflection), 1.2 and 0.4 dB.
constexpr int32_t kStart = 40000;
constexpr int32_t kSlope = 2;
constexpr FibreEvent kEvents[] = {{500, 300}, {1000, 500, 2000}, {1500, 1200}, {2000, 400}};

class EventListLossesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawFibre(*trace, kStart, kSlope, {kEvents[0], kEvents[1], kEvents[2], kEvents[3]});
        list->AttachWaveform(trace.get());
        list->Initialise(true);
        // Each event's lines: from where the one before settles to the event,
        // and from where it settles to the next one.
        for (size_t i = 0; i < std::size(kEvents); ++i) {
            const int32_t at = kEvents[i].at;
            EventDetailRecord record;
            record.SetEventMarkerPoint(0, i > 0 ? kEvents[i - 1].at + 10 : 10);
            record.SetEventMarkerPoint(2, at);
            record.SetEventMarkerPoint(3, at);
            record.SetEventMarkerPoint(4, at + 10);
            record.SetEventMarkerPoint(5, i + 1 < std::size(kEvents) ? kEvents[i + 1].at : at + 200);
            ASSERT_TRUE(list->InsertEvent(static_cast<int32_t>(i), record));
        }
    }

    // Thresholds under which nothing fails.
    void Lenient()
    {
        list->SetSpliceLossThreshold(9990);
        list->SetReflectiveLossThreshold(9990);
        list->SetReturnLossThreshold(20000);
        list->SetSplitterLossThreshold(20000);
        list->SetSectionLossThreshold(9990);
        list->SetTotalLossThreshold(65000);
    }

    double Cumulative(int32_t n, int32_t originKind = 0)
    {
        bool valid = false;
        const double loss = list->GetCumulativeLoss(n, valid, originKind);
        EXPECT_TRUE(valid) << n;
        return loss;
    }

    std::unique_ptr<CWaveform> trace = MakeTrace(3000);
    std::unique_ptr<CEventList> list = std::make_unique<CEventList>();
};

TEST_F(EventListLossesTest, CumulativeLossAddsEventAndFibreLossesUpToTheEvent)
{
    // Event 0: only the fibre from the origin (1 dB), never its own loss.
    EXPECT_NEAR(Cumulative(0), 1.0, kTolerance);
    EXPECT_NEAR(Cumulative(1), 1.0 + 0.3 + 1.0, kTolerance);
    EXPECT_NEAR(Cumulative(2), 2.3 + 0.5 + 1.0, kTolerance);
    EXPECT_NEAR(Cumulative(3), 3.8 + 1.2 + 1.0, kTolerance);
    bool valid = false;
    EXPECT_NEAR(list->GetTotalLoss(valid, 0), 6.0, kTolerance);
    EXPECT_TRUE(valid);
    EXPECT_EQ(list->GetCumulativeLoss(4, valid, 0), 0);
    EXPECT_FALSE(valid);

    // From a start point the first fibre section is shorter.
    ASSERT_TRUE(list->SetStartPoint(200));
    ASSERT_TRUE(list->SetStartPointInUse(true));
    EXPECT_NEAR(Cumulative(0), 0.6, kTolerance);
}

TEST_F(EventListLossesTest, EventsWithoutLossAreSkippedAndTheirSectionRunsOn)
{
    // Two-point lines make the longer section exact: through the points
    // where event 0 settles and where event 2 stands.
    ASSERT_TRUE(list->SetApproximationMethod(0, true));
    ASSERT_TRUE(list->GetEvent(1)->SetEventType(7));
    const int32_t settled = tracetest::FibreLevel(510, kStart, kSlope, {kEvents[0], kEvents[1], kEvents[2]});
    const int32_t atEvent2 = tracetest::FibreLevel(1500, kStart, kSlope, {kEvents[0], kEvents[1], kEvents[2]});
    const double section = (settled - atEvent2) / 990.0;
    EXPECT_NEAR(Cumulative(2), 1.0 + 0.3 + section, kTolerance);
    EXPECT_NEAR(Cumulative(1), 1.0, kTolerance) << "the type-7 event adds nothing up to itself";
}

TEST_F(EventListLossesTest, ReferenceEventOriginKinds)
{
    // The reference event takes event 0's place and marker.
    ASSERT_TRUE(list->SetReferencePoint(500));
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    ASSERT_EQ(list->GetEventCount(), 3);
    EXPECT_NEAR(Cumulative(0, 1), 0.98, kTolerance) << "from where the reference settles";
    EXPECT_NEAR(Cumulative(0, 2), 1.0, kTolerance) << "from the reference point";
    EXPECT_NEAR(Cumulative(0, 0), 0.3 + 1.0, kTolerance) << "the reference loss and the fibre";
    EXPECT_NEAR(Cumulative(1, 0), 1.3 + 0.5 + 1.0, kTolerance);
}

TEST_F(EventListLossesTest, SectionLossAndLength)
{
    double loss = 0;
    int32_t points = 0;
    ASSERT_TRUE(list->GetSectionLoss(0, loss, points));
    EXPECT_NEAR(loss, 1.0, kTolerance);
    EXPECT_EQ(points, 500);
    ASSERT_TRUE(list->GetSectionLoss(2, loss, points));
    EXPECT_NEAR(loss, 1.0, kTolerance);
    EXPECT_EQ(list->GetSectionLength(2), 500);
    EXPECT_EQ(list->GetSectionLength(4), -1);

    // Without the point where the event before settles there is no section.
    CStandardEventMarker* before = list->GetEvent(1)->GetMarker();
    before->SetEditChecking(false);
    ASSERT_TRUE(before->SetMarkerPoint(4, -1));
    EXPECT_FALSE(list->GetSectionLoss(2, loss, points));
    EXPECT_EQ(loss, 0);
    EXPECT_EQ(points, 0);
}

// A fibre does not gain, and a line over less than two pulse lengths (10
// points here) tells no attenuation: such a section has no dB/km and adds no
// fibre loss to the cumulative loss, so the columns still add up.
TEST_F(EventListLossesTest, ASectionTooShortOrRisingAddsNoFibreLoss)
{
    double loss = 0;
    int32_t points = 0;
    // Event 1 settles 6 points before event 2.
    CStandardEventMarker* settling = list->GetEvent(1)->GetMarker();
    settling->SetEditChecking(false);
    ASSERT_TRUE(settling->SetMarkerPoint(4, 1494));
    EXPECT_FALSE(list->GetSectionLoss(2, loss, points));
    EXPECT_NEAR(Cumulative(2), 1.0 + 0.3 + 1.0 + 0.5, 1e-6);
    ASSERT_TRUE(settling->SetMarkerPoint(4, 1484));
    EXPECT_TRUE(list->GetSectionLoss(2, loss, points)) << "16 points";

    // The backscatter climbs 2 thousandths per point from event 2 to event 3.
    const int32_t settled = trace->GetDataPoints()[1510];
    for (int32_t i = 1511; i <= 2000; ++i) {
        trace->SetDataPoint(i, static_cast<uint16_t>(settled + 2 * (i - 1510)));
    }
    list->GetEvent(2)->GetMarker()->ClearComputedValues();
    list->GetEvent(3)->GetMarker()->ClearComputedValues();
    EXPECT_FALSE(list->GetSectionLoss(3, loss, points));
    bool valid = false;
    const double lossAtEvent2 = list->GetEvent(2)->GetMarker()->GetEventLoss(1, valid);
    ASSERT_TRUE(valid);
    EXPECT_NEAR(Cumulative(3), Cumulative(2) + lossAtEvent2, 1e-6);
}

TEST_F(EventListLossesTest, AnEventFailingTwoTestsCountsOnce)
{
    Lenient();
    EXPECT_EQ(list->CountFailedEvents(0), 0);
    EXPECT_FALSE(list->HasFailure(0, 0));

    // The reflective event 1 fails both its loss and its return loss.
    list->SetReflectiveLossThreshold(400);
    list->SetReturnLossThreshold(70000);
    EXPECT_TRUE(list->IsSpliceLossFailed(1, 0));
    EXPECT_TRUE(list->IsReturnLossFailed(1));
    EXPECT_EQ(list->CountFailedEvents(0), 1);
    EXPECT_TRUE(list->HasFailure(0, 0));
}

TEST_F(EventListLossesTest, TheLastEventNeverFails)
{
    list->SetSpliceLossThreshold(10);
    list->SetReflectiveLossThreshold(10);
    list->SetReturnLossThreshold(70000);
    list->SetSplitterLossThreshold(1000);
    // Each test fails while another event follows ...
    EXPECT_EQ(list->GetEvent(2)->ClassifyEvent(1, 1000), 5);
    EXPECT_TRUE(list->IsSpliceLossFailed(1, 0));
    EXPECT_TRUE(list->IsReturnLossFailed(1));
    EXPECT_TRUE(list->IsSplitterLossFailed(2, 1000));
    EXPECT_FALSE(list->IsSpliceLossFailed(3, 0));

    // ... and passes once the event is the last.
    ASSERT_TRUE(list->DeleteEvent(3));
    EXPECT_EQ(list->GetEvent(2)->ClassifyEvent(1, 1000), 5);
    EXPECT_FALSE(list->IsSplitterLossFailed(2, 1000));
    ASSERT_TRUE(list->DeleteEvent(2));
    EXPECT_FALSE(list->IsSpliceLossFailed(1, 0));
    EXPECT_FALSE(list->IsReturnLossFailed(1));
    EXPECT_FALSE(list->IsSpliceLossFailed(2, 0)) << "no such event";
    EXPECT_FALSE(list->IsSpliceLossFailed(-1, 0)) << "no reference event";
}

TEST_F(EventListLossesTest, SplittersAreJudgedByTheSplitterThreshold)
{
    Lenient();
    list->SetSpliceLossThreshold(10);
    list->SetSplitterLossThreshold(1000);
    // With a splitter limit of 1 dB event 2 (1.2 dB) is a splitter: the
    // splice test leaves it to the splitter test.
    EXPECT_FALSE(list->IsSpliceLossFailed(2, 1000));
    EXPECT_TRUE(list->IsSplitterLossFailed(2, 1000));
    list->SetSplitterLossThreshold(1300);
    EXPECT_FALSE(list->IsSplitterLossFailed(2, 1000));
}

TEST_F(EventListLossesTest, AnEventBeforeATypeSevenEventIsJudgedThroughIt)
{
    Lenient();
    list->SetReflectiveLossThreshold(400);
    list->SetSplitterLossThreshold(1000);
    ASSERT_TRUE(list->IsSpliceLossFailed(1, 0));
    ASSERT_TRUE(list->GetEvent(2)->SetEventType(7));
    EXPECT_FALSE(list->IsSpliceLossFailed(1, 0));
    // The splitter test judges the type-7 event (1.2 dB) as a splitter.
    EXPECT_TRUE(list->IsSplitterLossFailed(1, 0));
    EXPECT_EQ(list->GetEvent(2)->GetMarker()->GetEventType(), 7);
}

TEST_F(EventListLossesTest, SectionAttenuation)
{
    Lenient();
    // About 0.49 dB/km.
    list->SetSectionLossThreshold(490);
    EXPECT_TRUE(list->IsSectionLossFailed(1));
    list->SetSectionLossThreshold(500);
    EXPECT_FALSE(list->IsSectionLossFailed(1));

    // A section steeper than any fibre (about 123 dB/km) has no figure: it
    // is neither measured nor judged.
    auto steep = MakeTrace(100);
    DrawFibre(*steep, 60000, 500, {}); // about 123 dB/km
    auto table = std::make_unique<CEventList>();
    table->AttachWaveform(steep.get());
    table->Initialise(true);
    table->SetSectionLossThreshold(10);
    for (int32_t at : {50, 80}) {
        EventDetailRecord record;
        record.SetEventMarkerPoint(3, at);
        record.SetEventMarkerPoint(4, at + 5);
        ASSERT_TRUE(table->InsertEvent(table->GetEventCount(), record));
    }
    double loss = 0;
    int32_t points = 0;
    EXPECT_FALSE(table->GetSectionLoss(0, loss, points));
    EXPECT_FALSE(table->IsSectionLossFailed(0));
}

TEST_F(EventListLossesTest, TotalLossAgainstItsThreshold)
{
    Lenient();
    list->SetTotalLossThreshold(7000);
    EXPECT_FALSE(list->IsTotalLossFailed(0));
    list->SetTotalLossThreshold(5000);
    EXPECT_TRUE(list->IsTotalLossFailed(0));
    EXPECT_EQ(list->CountFailedEvents(0), 0);
    EXPECT_TRUE(list->HasFailure(0, 0));
}

TEST_F(EventListLossesTest, AFailingReferenceEventCounts)
{
    Lenient();
    list->SetReflectiveLossThreshold(400);
    // The reference takes the reflective event 1 (0.5 dB).
    ASSERT_TRUE(list->SetReferencePoint(1000));
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    EXPECT_TRUE(list->IsSpliceLossFailed(-1, 0));
    EXPECT_EQ(list->CountFailedEvents(0), 1);
}

TEST_F(EventListLossesTest, TotalReturnLoss)
{
    bool valid = false;
    bool overLimit = true;
    EXPECT_GT(list->GetTotalReturnLoss(valid, overLimit), 0);
    EXPECT_TRUE(valid);
    EXPECT_FALSE(overLimit);
    int32_t first = -1;
    int32_t last = -1;
    int32_t origin = -1;
    ASSERT_TRUE(list->GetReturnLossRange(first, last, origin));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2023) << "half a pulse and 20 points past the last event";
    EXPECT_EQ(origin, 0);
}

TEST_F(EventListLossesTest, AnEmptyTableHasNoLosses)
{
    list->ClearEvents();
    bool valid = true;
    bool overLimit = true;
    EXPECT_EQ(list->GetTotalLoss(valid, 0), 0);
    EXPECT_FALSE(valid);
    valid = true;
    EXPECT_EQ(list->GetTotalReturnLoss(valid, overLimit), 0);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(overLimit);
    EXPECT_EQ(list->CountFailedEvents(0), 0);
    EXPECT_FALSE(list->IsTotalLossFailed(0));
}

} // namespace

namespace {

// The end a trace file marks before its last event: the link's losses end
// there, it is never judged, and the mark stays with its event as events
// come and go.
TEST_F(EventListLossesTest, AMarkedEndEndsTheLinkAndIsNotJudged)
{
    EXPECT_EQ(list->GetEndEventNumber(), 3);
    ASSERT_TRUE(list->MarkEndOfFiber(2));
    EXPECT_FALSE(list->MarkEndOfFiber(4));
    EXPECT_EQ(list->GetEndEventNumber(), 2);
    bool valid = false;
    EXPECT_NEAR(list->GetTotalLoss(valid, 0), Cumulative(2), kTolerance);
    // The end event's 1.2 dB would fail a 0.2 dB splice threshold as event
    // 0's 0.3 dB does.
    list->SetSpliceLossThreshold(200);
    EXPECT_FALSE(list->IsSpliceLossFailed(2, 0));
    EXPECT_TRUE(list->IsSpliceLossFailed(0, 0));
    // Deleting an event before the end moves the end's number with it.
    ASSERT_TRUE(list->DeleteEvent(0));
    EXPECT_EQ(list->GetEndEventNumber(), 1);
    // A copy keeps the mark; a new analysis drops it.
    CEventList copy;
    copy.AttachWaveform(trace.get());
    copy.CopyFrom(list.get(), true);
    EXPECT_EQ(copy.GetEndEventNumber(), 1);
    list->PrepareReanalysis();
    EXPECT_EQ(list->GetEndEventNumber(), list->GetEventCount() - 1);
}

// Values a trace file holds answer for the computed ones until the marker is
// touched; a value the file marks as none reads invalid.
TEST_F(EventListLossesTest, StoredValuesAnswerUntilTheMarkerChanges)
{
    using Stored = CMarker::StoredValue;
    CStandardEventMarker& marker = *list->GetEvent(1)->GetMarker();
    bool valid = false;
    const double computed = marker.GetEventLoss(list->GetApproximationMethod(), valid);
    marker.SetStoredValues({Stored::kGiven, 0.123}, {Stored::kNone, 0}, {Stored::kGiven, 1});
    EXPECT_TRUE(marker.HoldsStoredValues());
    EXPECT_NEAR(marker.GetEventLoss(list->GetApproximationMethod(), valid), 0.123, kTolerance);
    EXPECT_TRUE(valid);
    marker.GetReflectance(valid);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(marker.IsPeakOverLimit());
    // A copy holds them too; a refresh computes again.
    CStandardEventMarker copy;
    copy.AttachWaveform(trace.get());
    copy.CopyFrom(&marker);
    EXPECT_TRUE(copy.HoldsStoredValues());
    marker.Refresh();
    EXPECT_FALSE(marker.HoldsStoredValues());
    EXPECT_NEAR(marker.GetEventLoss(list->GetApproximationMethod(), valid), computed, kTolerance);
}

// The link values a file holds answer while every event still holds the
// file's values and the table is unchanged.
TEST_F(EventListLossesTest, StoredLinkValuesAnswerWhileTheTableIsAsLoaded)
{
    using Stored = CMarker::StoredValue;
    for (int32_t n = 0; n < list->GetEventCount(); ++n) {
        list->GetEvent(n)->GetMarker()->SetStoredValues({Stored::kComputed, 0}, {Stored::kComputed, 0},
                                                        {Stored::kComputed, 0});
    }
    list->SetStoredLinkValues(true, 6.39, true, 32.4);
    bool valid = false;
    bool over = false;
    EXPECT_NEAR(list->GetTotalLoss(valid, 0), 6.39, kTolerance);
    EXPECT_NEAR(list->GetTotalReturnLoss(valid, over), 32.4, kTolerance);
    // A marker computing again, or a changed table, gives computed values.
    list->GetEvent(2)->GetMarker()->Refresh();
    EXPECT_NEAR(list->GetTotalLoss(valid, 0), 6.0, kTolerance);
    list->GetEvent(2)->GetMarker()->SetStoredValues({Stored::kComputed, 0}, {Stored::kComputed, 0},
                                                    {Stored::kComputed, 0});
    list->SetStoredLinkValues(true, 6.39, false, 0);
    EXPECT_NEAR(list->GetTotalLoss(valid, 0), 6.39, kTolerance);
    ASSERT_TRUE(list->DeleteEvent(3));
    EXPECT_NE(list->GetTotalLoss(valid, 0), 6.39);
}

// An end the search did not find stays marked while the table is as the
// search left it, goes with a copy of its events, and ends with any change
// to the events.
TEST_F(EventListLossesTest, EndNotFoundHoldsUntilTheEventsChange)
{
    EXPECT_FALSE(list->IsEndNotFound());
    list->MarkEndNotFound();
    EXPECT_TRUE(list->IsEndNotFound());
    CEventList copy;
    copy.AttachWaveform(trace.get());
    copy.CopyFrom(list.get(), false);
    EXPECT_FALSE(copy.IsEndNotFound());
    copy.CopyFrom(list.get(), true);
    EXPECT_TRUE(copy.IsEndNotFound());
    ASSERT_TRUE(list->DeleteEvent(0));
    EXPECT_FALSE(list->IsEndNotFound());
    bool added = false;
    copy.AddEventAtPoint(2500, added);
    ASSERT_TRUE(added);
    EXPECT_FALSE(copy.IsEndNotFound());
}

// Two events so close that the first one's dead zone reaches the second:
// no fibre can be measured between them and none is counted, rather than a
// line through two points of the dead zone.
TEST_F(EventListLossesTest, NoFibreLossBetweenEventsTheDeadZoneJoins)
{
    CStandardEventMarker first;
    CStandardEventMarker second;
    for (CStandardEventMarker* marker : {&first, &second}) {
        marker->AttachWaveform(trace.get());
        marker->SetEditChecking(false);
    }
    first.SetMarkerPoint(3, 1000);
    first.SetMarkerPoint(4, 1049);
    second.SetMarkerPoint(3, 1050);
    bool valid = false;
    EXPECT_EQ(list->GetLossBetween(&first, &second, valid), 0.0);
    EXPECT_TRUE(valid);
    // Settled 40 points before the next event: the fibre's 50 points.
    first.SetMarkerPoint(4, 1010);
    EXPECT_NEAR(list->GetLossBetween(&first, &second, valid), 50 * 0.002, 1e-6);
}

// A reference the trace settles behind only at the first event (its line
// after it pulled up to the point before that event): no fibre line follows
// it, so it has no splice of its own and the section up to the first event
// no attenuation, rather than values from two points of its dead zone. A
// line of three points (less than two pulse lengths) gives the splice but no
// attenuation.
TEST_F(EventListLossesTest, AReferenceSettledOnlyAtTheFirstEventHasNoSpliceNorSectionAttenuation)
{
    ASSERT_TRUE(list->SetReferencePoint(500));
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    CStandardEventMarker* reference = list->GetReferenceItem()->GetMarker();
    ASSERT_EQ(reference->GetMarkerPoint(5), 1000);
    list->SetSpliceLossThreshold(0);
    struct Case {
        int32_t settled;
        bool spliced;
        bool attenuated;
    };
    for (const Case& c : {Case{510, true, true}, Case{998, true, false}, Case{999, false, false}}) {
        SCOPED_TRACE(c.settled);
        reference->SetEditChecking(false);
        ASSERT_TRUE(reference->SetMarkerPoint(4, c.settled));
        bool valid = false;
        const double splice = reference->GetEventLoss(1, valid);
        EXPECT_EQ(valid, c.spliced);
        if (c.settled == 510) {
            EXPECT_NEAR(splice, 0.3, 1e-6);
        }
        double loss = 0;
        int32_t points = 0;
        EXPECT_EQ(list->GetSectionLoss(0, loss, points), c.attenuated);
        EXPECT_EQ(list->IsSpliceLossFailed(-1, 0), c.spliced);
    }
    // The table's event markers keep their loss: the rule is the reference's.
    CStandardEventMarker* first = list->GetEvent(0)->GetMarker();
    first->SetEditChecking(false);
    ASSERT_TRUE(first->SetMarkerPoint(4, first->GetMarkerPoint(5) - 1));
    bool valid = false;
    first->GetEventLoss(1, valid);
    EXPECT_TRUE(valid);
}

} // namespace
