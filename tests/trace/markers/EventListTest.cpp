/*
 * Checks how a CEventList stores events on a drawn trace of 2000 points, links their markers, and
 * prunes them when a start point, a reference event or a reanalysis takes effect. Events mostly
 * enter as EventDetailRecord values through Fill and are read back by position, so Points compares
 * the list's order and content in one go. Start point and reference event share a two-step
 * pattern: the point is stored first and acts on the events once it is put in use. The last test
 * takes the record by itself, without a trace.
 */
#include "support/trace/TraceBuilder.h"

#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using tracetest::MakeTrace;

// A record of an event at the point with its line points around it.
EventDetailRecord RecordAt(int32_t at, int32_t type = 0)
{
    EventDetailRecord record;
    // The left line's start is held at 0 for events near the origin: RecordAt(5) gets 0, not -45.
    // Kind 1 is left out because the record refuses it.
    record.SetEventMarkerPoint(0, at > 50 ? at - 50 : 0);
    record.SetEventMarkerPoint(2, at);
    record.SetEventMarkerPoint(3, at);
    record.SetEventMarkerPoint(4, at + 10);
    record.SetEventMarkerPoint(5, at + 40);
    record.eventType = type;
    return record;
}

// The table and its trace are large: on the heap.
class EventListTest : public ::testing::Test {
protected:
    // The list receives a raw pointer, so the fixture stays the owner of the trace.
    void SetUp() override
    {
        tracetest::DrawFibre(*trace, 30000, 2, {});
        list->AttachWaveform(trace.get());
        list->Initialise(true);
    }

    // Appends at the current count, so the points have to be passed in ascending order. A failed
    // ASSERT_TRUE leaves only this helper; the calling test runs on with fewer events.
    void Fill(std::initializer_list<int32_t> points)
    {
        for (int32_t at : points) {
            ASSERT_TRUE(list->InsertEvent(list->GetEventCount(), RecordAt(at)));
        }
    }

    // Reads in list order without sorting, so an event at the wrong position shows up as a
    // mismatch.
    std::vector<int32_t> Points()
    {
        std::vector<int32_t> points;
        for (int32_t n = 0; n < list->GetEventCount(); ++n) {
            points.push_back(list->GetEvent(n)->GetMarker()->GetEventPoint());
        }
        return points;
    }

    // Members are destroyed in reverse order: the list goes first, while the trace it was given
    // still exists.
    std::unique_ptr<CWaveform> trace = MakeTrace(2000);
    std::unique_ptr<CEventList> list = std::make_unique<CEventList>();
};

// With neither a start point nor a reference event in use the origin reads 0, and an empty list
// answers nullptr for its last event.
TEST_F(EventListTest, InitialiseSetsTheDefaults)
{
    EXPECT_EQ(list->GetSpliceLossThreshold(), 1000);
    EXPECT_EQ(list->GetReturnLossThreshold(), 40000);
    EXPECT_EQ(list->GetSplitterLossThreshold(), 20000);
    EXPECT_EQ(list->GetSectionLossThreshold(), 1000);
    EXPECT_EQ(list->GetTotalLossThreshold(), 10000);
    EXPECT_EQ(list->GetReflectiveLossThreshold(), 1000);
    EXPECT_EQ(list->GetApproximationMethod(), 1);
    EXPECT_EQ(list->GetEventCount(), 0);
    EXPECT_EQ(list->CountFreeEntries(), 101);
    EXPECT_FALSE(list->HasStartPoint());
    EXPECT_EQ(list->GetStartPoint(), 0);
    EXPECT_FALSE(list->HasReferenceEvent());
    EXPECT_EQ(list->GetOriginPoint(), 0);
    EXPECT_EQ(list->GetLastEvent(), nullptr);
}

// A setter returns true even when it changes the value. A value outside the range becomes the
// nearest limit, so 99999 is stored as 65000. Inside the range it is cut down, not rounded: 64999
// becomes 64000 with a step of 1000, and 999 becomes 990 with a step of 10.
TEST_F(EventListTest, ThresholdsAreClampedAndCutToTheirStep)
{
    struct Case {
        const char* name;
        bool (CEventList::*set)(int32_t);
        int32_t (CEventList::*get)() const;
        int32_t value;
        int32_t stored;
    };
    const Case cases[] = {
        {"splice high", &CEventList::SetSpliceLossThreshold, &CEventList::GetSpliceLossThreshold, 12345, 9990},
        {"splice low", &CEventList::SetSpliceLossThreshold, &CEventList::GetSpliceLossThreshold, 15, 10},
        {"splice step", &CEventList::SetSpliceLossThreshold, &CEventList::GetSpliceLossThreshold, 999, 990},
        {"return loss step", &CEventList::SetReturnLossThreshold, &CEventList::GetReturnLossThreshold, 45500, 45000},
        {"return loss low", &CEventList::SetReturnLossThreshold, &CEventList::GetReturnLossThreshold, 10000, 20000},
        {"splitter step", &CEventList::SetSplitterLossThreshold, &CEventList::GetSplitterLossThreshold, 1005, 1000},
        {"total step", &CEventList::SetTotalLossThreshold, &CEventList::GetTotalLossThreshold, 64999, 64000},
        {"total high", &CEventList::SetTotalLossThreshold, &CEventList::GetTotalLossThreshold, 99999, 65000},
        {"section low", &CEventList::SetSectionLossThreshold, &CEventList::GetSectionLossThreshold, -5, 10},
        {"reflective step", &CEventList::SetReflectiveLossThreshold, &CEventList::GetReflectiveLossThreshold, 1234,
         1230},
    };
    for (const Case& c : cases) {
        // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
        EXPECT_TRUE((list.get()->*c.set)(c.value)) << c.name;
        EXPECT_EQ((list.get()->*c.get)(), c.stored) << c.name;
    }
}

TEST_F(EventListTest, InsertKeepsTheListOrderAndLinksTheMarkers)
{
    Fill({100, 300});
    // A position refers to the list as it stands at the call: 200 goes in at 1, between 100 and
    // 300, and then 50 at 0 moves the other three up by one.
    ASSERT_TRUE(list->InsertEvent(1, RecordAt(200)));
    ASSERT_TRUE(list->InsertEvent(0, RecordAt(50)));
    EXPECT_EQ(Points(), (std::vector<int32_t>{50, 100, 200, 300}));
    // With four events the valid positions run from 0 to 4, where 4 would append; -1 and 5 lie
    // just outside.
    EXPECT_FALSE(list->InsertEvent(-1, RecordAt(10)));
    EXPECT_FALSE(list->InsertEvent(5, RecordAt(10)));

    // Both directions are compared with the real neighbours, because an insert in the middle or at
    // the front has to mend the links on either side. The two ends must hold nullptr.
    for (int32_t n = 0; n < 4; ++n) {
        const CStandardEventMarker* marker = list->GetEvent(n)->GetMarker();
        const IMarker* previous = n > 0 ? list->GetEvent(n - 1)->GetMarker() : nullptr;
        const IMarker* next = n < 3 ? list->GetEvent(n + 1)->GetMarker() : nullptr;
        EXPECT_EQ(marker->GetPreviousMarker(), previous) << n;
        EXPECT_EQ(marker->GetNextMarker(), next) << n;
    }
    EXPECT_EQ(list->GetLastEvent(), list->GetEvent(3));
    // No group index was set in this test, so the event must have started with the trace's.
    EXPECT_EQ(list->GetEventGroupIndex(2), trace->GetGroupIndex());
}

TEST_F(EventListTest, InsertTakesTheRecordsTypeModeAndComment)
{
    EventDetailRecord record = RecordAt(400, 4);
    record.entryMode = 1;
    ASSERT_TRUE(record.SetEventDetailComment("splice box 7"));
    ASSERT_TRUE(list->InsertEvent(0, record));
    CEventItem* item = list->GetEvent(0);
    EXPECT_EQ(item->GetMarker()->GetEventType(), 4);
    EXPECT_EQ(item->GetEntryMode(), 1);
    EXPECT_STREQ(item->GetComment(), "splice box 7");
    // RecordAt(400) puts kind 4 at 410. Kind 1 was never in the record and reads -1, the value of
    // an unset point.
    EXPECT_EQ(item->GetMarker()->GetMarkerPoint(4), 410);
    EXPECT_EQ(item->GetMarker()->GetMarkerPoint(1), -1);
}

TEST_F(EventListTest, ThePoolHoldsOneHundredAndOneEvents)
{
    // The events stand at 10, 20 and so on up to 1010, well inside the 2000 points.
    for (int32_t n = 0; n < 101; ++n) {
        ASSERT_TRUE(list->InsertEvent(n, RecordAt(10 * (n + 1)))) << n;
    }
    // 1500 is a free point inside the trace and behind the last event, which leaves the full pool
    // as the reason for both refusals.
    EXPECT_FALSE(list->InsertEvent(101, RecordAt(1500)));
    EXPECT_EQ(list->GetEventCount(), 101);
    EXPECT_EQ(list->CountFreeEntries(), 0);
    // Starts as true so that the call has to write false itself.
    bool ok = true;
    EXPECT_EQ(list->AddEventAtPoint(1500, ok), -1);
    EXPECT_FALSE(ok);

    // The entry freed last is taken first.
    const CEventItem* freed = list->GetEvent(50);
    ASSERT_TRUE(list->DeleteEvent(50));
    EXPECT_EQ(list->GetEventCount(), 100);
    ASSERT_TRUE(list->InsertEvent(0, RecordAt(5)));
    // The entry given up at position 50 now serves position 0. A CEventItem pointer kept across a
    // delete can therefore come to stand for a different event.
    EXPECT_EQ(list->GetEvent(0), freed);
    EXPECT_EQ(list->GetEventCount(), 101);
}

TEST_F(EventListTest, DeletingTheOnlyEventRebuildsThePoolInOrder)
{
    Fill({100, 200, 300});
    // The entries are freed in the order 200, 100, 300. Handing out the last freed first would
    // then give the third entry, the first and the second, so the ascending addresses below show
    // that the pool was rebuilt when the list ran empty.
    ASSERT_TRUE(list->DeleteEvent(1));
    ASSERT_TRUE(list->DeleteEvent(0));
    ASSERT_TRUE(list->DeleteEvent(0));
    EXPECT_EQ(list->GetEventCount(), 0);
    EXPECT_EQ(list->CountFreeEntries(), 101);
    EXPECT_FALSE(list->DeleteEvent(0));

    Fill({100, 200, 300});
    // Entries come from the pool front to back.
    const auto address = [&](int32_t n) { return reinterpret_cast<uintptr_t>(list->GetEvent(n)); };
    // The addresses are compared as integers because the test is about where the entries lie in
    // memory, not about their position in the list.
    EXPECT_LT(address(0), address(1));
    EXPECT_LT(address(1), address(2));
}

TEST_F(EventListTest, DeleteRelinksTheNeighboursAndRefitsThemWithAutoAdjust)
{
    Fill({100, 200, 300});
    // RecordAt(100) ended its right line at 140, so the 300 expected below can only come from a
    // refit.
    list->SetAutoAdjust(true);
    ASSERT_TRUE(list->DeleteEvent(1));
    EXPECT_EQ(Points(), (std::vector<int32_t>{100, 300}));
    const CStandardEventMarker* first = list->GetEvent(0)->GetMarker();
    const CStandardEventMarker* second = list->GetEvent(1)->GetMarker();
    EXPECT_EQ(first->GetNextMarker(), second);
    EXPECT_EQ(second->GetPreviousMarker(), first);
    // The first event's right line now runs to the third event, whose left
    // line starts where the first settles.
    EXPECT_EQ(first->GetMarkerPoint(5), 300);
    // The record of the third event had its left line start at 250; the refit replaces that with
    // kind 4 of the first event.
    EXPECT_EQ(second->GetMarkerPoint(0), first->GetMarkerPoint(4));
    EXPECT_EQ(second->GetMarkerPoint(2), 300);
}

TEST_F(EventListTest, AddEventAtPoint)
{
    Fill({100, 300});
    bool ok = false;
    // The return value is the new event's position: 200 falls between 100 and 300, so it is 1. A
    // refusal returns -1 and clears the flag.
    EXPECT_EQ(list->AddEventAtPoint(200, ok), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Points(), (std::vector<int32_t>{100, 200, 300}));
    const CStandardEventMarker* added = list->GetEvent(1)->GetMarker();
    EXPECT_EQ(added->GetPreviousMarker(), list->GetEvent(0)->GetMarker());
    EXPECT_EQ(added->GetNextMarker(), list->GetEvent(2)->GetMarker());
    // The previous event stands at 100 and its record put kind 4 ten points further, at 110.
    EXPECT_EQ(added->GetMarkerPoint(0), 110) << "where the previous event settles";
    EXPECT_EQ(added->GetMarkerPoint(5), 300) << "up to the next event";
    EXPECT_LT(added->GetMarkerPoint(4), 300);

    struct Case {
        const char* name;
        int32_t index;
    };
    const Case refused[] = {{"on an event", 300}, {"at the origin", 0}, {"outside the trace", 2000}};
    for (const Case& c : refused) {
        // Set back to true for each case, since the false left by the case before would hide a
        // call that doesn't write the flag.
        ok = true;
        EXPECT_EQ(list->AddEventAtPoint(c.index, ok), -1) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    // At or below a start point.
    ASSERT_TRUE(list->SetStartPoint(50));
    ASSERT_TRUE(list->SetStartPointInUse(true));
    // The start point itself is refused as the origin was before. 60 is accepted in front of the
    // event at 100, and its left line begins at the start point instead of 0.
    EXPECT_EQ(list->AddEventAtPoint(50, ok), -1);
    EXPECT_EQ(list->AddEventAtPoint(60, ok), 0);
    EXPECT_EQ(list->GetEvent(0)->GetMarker()->GetMarkerPoint(0), 50);
}

TEST_F(EventListTest, StartPointRemovesTheEventsAtOrBeforeIt)
{
    Fill({100, 200, 300, 400});
    // Storing the point leaves the events alone. Putting it in use deletes those up to and
    // including 200, so 100 and 200 go.
    ASSERT_TRUE(list->SetStartPoint(200));
    EXPECT_EQ(list->GetEventCount(), 4) << "not in use yet";
    ASSERT_TRUE(list->SetStartPointInUse(true));
    EXPECT_EQ(Points(), (std::vector<int32_t>{300, 400}));
    EXPECT_EQ(list->GetOriginPoint(), 200);
    EXPECT_NE(list->GetEvent(0)->GetMarker()->GetPreviousMarker(), nullptr) << "linked behind the start point";

    // At or after the last event: refused.
    EXPECT_FALSE(list->SetStartPoint(400));
    // A refused call keeps the old start point, so at least one event stays behind it.
    EXPECT_FALSE(list->SetStartPoint(450));
    EXPECT_EQ(list->GetStartPoint(), 200);
    // While the start point is in use, moving it prunes at once: the event at 300 goes without
    // another call to SetStartPointInUse.
    ASSERT_TRUE(list->SetStartPoint(300));
    EXPECT_EQ(Points(), (std::vector<int32_t>{400}));

    // Switching off has to cut the first event's link to the start point as well as return the
    // origin to 0.
    ASSERT_TRUE(list->SetStartPointInUse(false));
    EXPECT_EQ(list->GetEvent(0)->GetMarker()->GetPreviousMarker(), nullptr);
    EXPECT_EQ(list->GetOriginPoint(), 0);
}

TEST_F(EventListTest, StartPointPastTheEventsGoesBackToZero)
{
    Fill({100, 200});
    // 500 is accepted here, although it lies past the last event at 200, because the start point
    // is not in use. Putting it in use then falls back to 0 instead of deleting both events.
    ASSERT_TRUE(list->SetStartPoint(500));
    ASSERT_TRUE(list->SetStartPointInUse(true));
    EXPECT_EQ(list->GetStartPoint(), 0);
    EXPECT_EQ(list->GetEventCount(), 2);
}

// Events that are not fixed get linked to the start point when it comes into use. Here the first
// remaining event must end up with no previous marker, since a leftover link would lead to the
// entry of the deleted event at 100.
TEST_F(EventListTest, AFixedFirstEventIsNotLeftLinkedToARemovedOne)
{
    Fill({100, 200, 300});
    ASSERT_TRUE(list->SetEventsFixed(true));
    ASSERT_TRUE(list->SetStartPoint(150));
    ASSERT_TRUE(list->SetStartPointInUse(true));
    EXPECT_EQ(Points(), (std::vector<int32_t>{200, 300}));
    EXPECT_EQ(list->GetEvent(0)->GetMarker()->GetPreviousMarker(), nullptr);
}

TEST_F(EventListTest, StartPointAndReferenceEventExcludeEachOther)
{
    Fill({100, 200, 300, 400});
    ASSERT_TRUE(list->SetStartPoint(50));
    ASSERT_TRUE(list->SetStartPointInUse(true));
    ASSERT_TRUE(list->SetReferencePoint(150));
    // Putting one in use switches the other off. The reference event also prunes like a start
    // point: the event at 100 lies before 150 and is deleted.
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    EXPECT_TRUE(list->HasReferenceEvent());
    EXPECT_FALSE(list->HasStartPoint());
    EXPECT_EQ(list->GetOriginPoint(), 150);
    EXPECT_EQ(Points(), (std::vector<int32_t>{200, 300, 400}));
    const CStandardEventMarker* reference = list->GetReferenceItem()->GetMarker();
    // The reference event is not counted in the list and Points doesn't show it, yet its marker is
    // linked in front of the first event in both directions.
    EXPECT_EQ(list->GetEvent(0)->GetMarker()->GetPreviousMarker(), reference);
    EXPECT_EQ(reference->GetNextMarker(), list->GetEvent(0)->GetMarker());
    EXPECT_EQ(reference->GetMarkerPoint(5), 200) << "its right line runs to the next event";

    // The start point kept its 50 while it was off, so it comes back without being set again.
    ASSERT_TRUE(list->SetStartPointInUse(true));
    EXPECT_TRUE(list->HasStartPoint());
    EXPECT_FALSE(list->HasReferenceEvent());
    EXPECT_EQ(list->GetOriginPoint(), 50);
}

TEST_F(EventListTest, ReferenceEventOnAnEventTakesItsMarker)
{
    Fill({100, 200, 300});
    // A type other than 0 makes it visible that the reference takes over the type along with the
    // points.
    ASSERT_TRUE(list->GetEvent(1)->SetEventType(4));
    ASSERT_TRUE(list->SetReferencePoint(200));
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    // The event at 200 is deleted with the one before it; what it held lives on in the reference
    // marker, including kind 4 at 210.
    EXPECT_EQ(Points(), (std::vector<int32_t>{300}));
    const CStandardEventMarker* reference = list->GetReferenceItem()->GetMarker();
    EXPECT_EQ(reference->GetMarkerPoint(4), 210);
    EXPECT_EQ(reference->GetEventType(), 4);

    // At or after the last event: refused; off keeps the point.
    EXPECT_FALSE(list->SetReferencePoint(300));
    ASSERT_TRUE(list->SetReferenceEventInUse(false));
    EXPECT_EQ(reference->GetEventPoint(), 200);
    // Only the event point outlives switching off; the line point taken from the event is unset
    // again.
    EXPECT_EQ(reference->GetMarkerPoint(4), -1);
    EXPECT_EQ(list->GetEvent(0)->GetMarker()->GetPreviousMarker(), nullptr);
}

TEST_F(EventListTest, ReanalysisKeepsOnlyFixedEvents)
{
    Fill({100, 200, 300});
    EXPECT_FALSE(list->AreEventsFixed());
    ASSERT_TRUE(list->SetEventsFixed(true));
    EXPECT_TRUE(list->AreEventsFixed());
    EXPECT_TRUE(list->GetAutoAdjust());
    // Fixing applies to the events present at the call. This one comes later, stays unfixed and is
    // the one PrepareReanalysis removes.
    ASSERT_TRUE(list->InsertEvent(3, RecordAt(400)));
    list->SetAnalysed(true);
    list->PrepareReanalysis();
    EXPECT_EQ(Points(), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_FALSE(list->IsAnalysed());
    EXPECT_TRUE(list->IsEventFixed(0));
    // Position 3 no longer exists, and the answer for it is false.
    EXPECT_FALSE(list->IsEventFixed(3));

    // Unlike PrepareReanalysis, Reset(true) removes fixed events too.
    list->Reset(true);
    EXPECT_EQ(list->GetEventCount(), 0);
    EXPECT_FALSE(list->AreEventsFixed());
}

TEST_F(EventListTest, GroupIndexesAreClamped)
{
    Fill({100, 200});
    // A value out of range is accepted and moved to the nearest limit, 130000 or 179999. A
    // position out of range is refused, and reading one gives -1.
    EXPECT_TRUE(list->SetEventGroupIndex(0, 100000));
    EXPECT_EQ(list->GetEventGroupIndex(0), 130000);
    EXPECT_TRUE(list->SetEventGroupIndex(1, 200000));
    EXPECT_EQ(list->GetEventGroupIndex(1), 179999);
    EXPECT_FALSE(list->SetEventGroupIndex(2, 150000));
    EXPECT_EQ(list->GetEventGroupIndex(2), -1);
    EXPECT_EQ(list->GetEventGroupIndex(-1), -1);
    list->InitAllGroupIndexes();
    EXPECT_EQ(list->GetEventGroupIndex(1), 148000);
}

TEST_F(EventListTest, FindAndCountByPoint)
{
    // -1 means that no count is possible, for an empty list as for a point outside the trace; 0
    // means that the events start later. The point itself counts, so 200 gives 2.
    EXPECT_EQ(list->CountEventsUpTo(100), -1) << "empty";
    // With no last event to compare against, even a point beyond the trace passes.
    EXPECT_TRUE(list->IsBeforeLastEvent(5000));
    Fill({100, 200, 300});
    EXPECT_EQ(list->FindEventAtPoint(200), 1);
    EXPECT_EQ(list->FindEventAtPoint(250), -1);
    EXPECT_EQ(list->CountEventsUpTo(200), 2);
    EXPECT_EQ(list->CountEventsUpTo(99), 0);
    EXPECT_EQ(list->CountEventsUpTo(2000), -1) << "outside the trace";
    EXPECT_TRUE(list->IsBeforeLastEvent(299));
    EXPECT_FALSE(list->IsBeforeLastEvent(300));
}

TEST_F(EventListTest, WalkEndsWhenItsEventIsDeleted)
{
    Fill({100, 200, 300});
    std::vector<int32_t> walked;
    ASSERT_TRUE(list->BeginWalk(0));
    // NextWalkEvent's result can be ignored here because HasWalkEvent ends the loop. Stepping on
    // from 300 leaves the walk without an event, and a further step returns false.
    while (list->HasWalkEvent()) {
        walked.push_back(list->GetWalkEvent()->GetMarker()->GetEventPoint());
        list->NextWalkEvent();
    }
    EXPECT_EQ(walked, (std::vector<int32_t>{100, 200, 300}));
    EXPECT_FALSE(list->NextWalkEvent());
    EXPECT_FALSE(list->BeginWalk(3));

    ASSERT_TRUE(list->BeginWalk(1));
    // The walk doesn't move on to the event at 300 but ends, so it never hands out the deleted
    // entry.
    ASSERT_TRUE(list->DeleteEvent(1));
    EXPECT_FALSE(list->HasWalkEvent());
    EXPECT_EQ(list->GetWalkEvent(), nullptr);
}

TEST_F(EventListTest, ModeAndMethodOutsideZeroAndOneAreIgnored)
{
    ASSERT_TRUE(list->SetPlacementMode(1));
    // A refused value leaves the earlier one in force.
    EXPECT_FALSE(list->SetPlacementMode(2));
    EXPECT_FALSE(list->SetPlacementMode(-1));
    EXPECT_EQ(list->GetPlacementMode(), 1);
    ASSERT_TRUE(list->SetApproximationMethod(0, true));
    EXPECT_FALSE(list->SetApproximationMethod(2, true));
    EXPECT_FALSE(list->SetApproximationMethod(-1, true));
    EXPECT_EQ(list->GetApproximationMethod(), 0);

    // Every marker follows: an event's marker now takes points out of order.
    Fill({100, 300});
    CStandardEventMarker* marker = list->GetEvent(0)->GetMarker();
    EXPECT_EQ(marker->GetApproximationMethod(), 0);
    // Placement mode 0 would refuse 500 because the next event stands at 300. In mode 1 the point
    // is moved to 300 - 1 = 299.
    ASSERT_TRUE(marker->SetMarkerPoint(3, 500));
    EXPECT_EQ(marker->GetEventPoint(), 299) << "moved before the next event";
}

TEST_F(EventListTest, CopyFromTakesSettingsEventsAndOrigins)
{
    Fill({100, 200, 300, 400});
    list->SetSpliceLossThreshold(500);
    list->SetPlacementMode(1);
    // Set at position 2, on the event at 300. The reference point at 150 then deletes the event at
    // 100, so the group index has to move with its event to position 1, where the copy is checked.
    ASSERT_TRUE(list->SetEventGroupIndex(2, 150000));
    ASSERT_TRUE(list->SetReferencePoint(150));
    ASSERT_TRUE(list->SetReferenceEventInUse(true));
    list->SetAnalysed(true);

    auto copy = std::make_unique<CEventList>();
    copy->AttachWaveform(trace.get());
    copy->CopyFrom(list.get(), true);
    EXPECT_EQ(copy->GetSpliceLossThreshold(), 500);
    EXPECT_EQ(copy->GetPlacementMode(), 1);
    EXPECT_EQ(copy->GetEventCount(), 3);
    EXPECT_EQ(copy->GetEvent(1)->GetMarker()->GetEventPoint(), 300);
    EXPECT_EQ(copy->GetEventGroupIndex(1), 150000);
    EXPECT_TRUE(copy->HasReferenceEvent());
    EXPECT_EQ(copy->GetOriginPoint(), 150);
    EXPECT_TRUE(copy->IsAnalysed());
    // The copy holds its events in entries of its own, so a later change to one list's items
    // doesn't reach the other's.
    EXPECT_NE(copy->GetEvent(0), list->GetEvent(0));

    // Without events only the settings come over.
    auto settingsOnly = std::make_unique<CEventList>();
    settingsOnly->CopyFrom(list.get(), false);
    EXPECT_EQ(settingsOnly->GetSpliceLossThreshold(), 500);
    EXPECT_EQ(settingsOnly->GetEventCount(), 0);
}

TEST(EventDetailRecordTest, PointsByKindAndABoundedComment)
{
    EventDetailRecord record;
    EXPECT_TRUE(record.SetEventMarkerPoint(5, 77));
    EXPECT_FALSE(record.SetEventMarkerPoint(1, 77));
    EXPECT_EQ(record.GetEventMarkerPoint(5), 77);
    EXPECT_EQ(record.GetEventMarkerPoint(1), -1);
    const std::string longText(200, 'x');
    // A text that is too long is cut to 110 characters and still reported as accepted.
    EXPECT_TRUE(record.SetEventDetailComment(longText.c_str()));
    EXPECT_EQ(std::strlen(record.comment), 110u);
    record.eventType = 3;
    EXPECT_EQ(record.ResetEventMarkerPoints(), 1);
    EXPECT_EQ(record.GetEventMarkerPoint(5), -1);
    EXPECT_EQ(record.eventType, 0);
    // The reset doesn't bring the entry mode to 0 like the event type but to 3.
    EXPECT_EQ(record.entryMode, 3);
    EXPECT_STREQ(record.comment, "");
}

} // namespace
