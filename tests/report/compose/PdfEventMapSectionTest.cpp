/*
 * Turns analysed events into the entries of the event map and checks the record that the map
 * component keeps. Entry 0 is the start of the fibre or the reference, so event i appears at entry
 * i + 1. Each test loads events, adjusts the analysis values or query answers, calls Write and
 * then reads Record. When a map does not fit one page, eventMapFirst_ and the placed flag in the
 * composer carry the remainder over to the next Write. Distances are whole numbers with 100000 to
 * the kilometre.
 */
#include "support/report/compose/ComposeTraceSupport.h"

#include "report/draw/PdfDrawEventMapping.h"
#include "report/layout/Pdf10gEventMapping.h"

#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

class EventMapSectionTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        gram_->GetDisplayGram()->SetDigitDistance(4);
        // The address is registered, so a test can still change the query answers after setup,
        // provided it does so before Write.
        SetReportAnalysisQueries(&queries);
    }

    // n events 1 km apart from 1 km on, the table analysed.
    void LoadEvents(int32_t n)
    {
        // The trace is loaded without events, so the insertions below start at index 0.
        LoadComposeTrace(viewer_, {});
        for (int32_t i = 0; i < n; ++i) {
            // A failing ASSERT returns from this helper alone; the calling test would run on with
            // fewer events.
            ASSERT_TRUE(viewer_.events.InsertEvent(i, ComposeEventAt(1000 + 200 * i)));
            Analysis().eventValues[i].distance = 100000 * (i + 1);
        }
        // The map is written for an analysed table only; clearing this flag after loading gives an
        // empty record.
        viewer_.events.SetAnalysed(true);
    }
    void Write(int32_t slot, float bottom, float top)
    {
        CPdf10gPage& page = *composer_->Page(slot);
        // Left and right stay fixed, so the distance between bottom and top decides how many
        // entries fit.
        composer_->WriteEventMapSection(gram_.get(), &page, composer_->Table(slot), 30.0F, bottom, 565.0F, top);
    }
    CPdf10gEventMapping& Map(int32_t slot = 0) { return *composer_->Component<CPdf10gEventMapping>(slot, kEventMap); }
    const PdfEventMapData& Record(int32_t slot = 0) { return Map(slot).GetEventMapData(); }
    static std::string Distance(int32_t value)
    {
        char text[64] = {};
        FormatDistanceFixed(value, text, sizeof text);
        // The record keeps its texts in fixed arrays, so the expected text is cut to the same size
        // less the terminating zero.
        return std::string(text).substr(0, PdfEventMapData::kTextSize - 1);
    }

    ComposeMergedQueries queries;
};

TEST_F(EventMapSectionTest, ThreeEventsWithoutAReferenceAreLabelledFromOneToE)
{
    LoadEvents(3);
    Analysis().judgement = 1;
    // Event 1 is the second event and therefore shows its failed judgement at entry 2, labelled
    // "2".
    queries.failedSplice = {1};
    Write(0, 300.0F, 700.0F);
    const PdfEventMapData& record = Record();
    EXPECT_EQ(record.count, 4);
    const char* labels[] = {"", "1", "2", "E"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(record.labels[i], labels[i]) << i;
    }
    EXPECT_EQ(record.distances[0], 0);
    EXPECT_EQ(record.distances[3], 300000);
    EXPECT_EQ(record.judgements[0], 0);
    EXPECT_EQ(record.judgements[1], 0);
    EXPECT_EQ(record.judgements[2], 1);
    EXPECT_EQ(record.iconKinds[0], 0);
    EXPECT_EQ(record.iconKinds[3], 1) << "the last event";
    EXPECT_EQ(record.fibreLength, 300000);
    EXPECT_EQ(record.firstIndex, 0);
    EXPECT_EQ(record.drawCount, 4);
    EXPECT_EQ(record.compact, 0);
    EXPECT_EQ(record.distanceTexts[0], Distance(0));
    EXPECT_STREQ(record.sectionTexts[0], "");
    // Entry 2 lies at 200000 and entry 1 at 100000; the difference of 100000 is written as 1.000
    // km. Entry 0 has nothing before it, so its section text is empty.
    EXPECT_STREQ(record.sectionTexts[2], "1.000");
    EXPECT_TRUE(composer_->IsSectionPlaced(kEventMap));
}

TEST_F(EventMapSectionTest, AnUnjudgedTableDrawsGreyFrames)
{
    LoadEvents(3);
    Analysis().judgement = 0;
    // Every event is reported as failed, yet with judgement off each entry, the start included,
    // gets the value 2 instead of 1.
    queries.failedSplice = {0, 1, 2};
    Write(0, 300.0F, 700.0F);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Record().judgements[i], 2) << i;
    }
}

TEST_F(EventMapSectionTest, AReferenceIsTheOriginOfEveryDistance)
{
    LoadEvents(2);
    ASSERT_TRUE(viewer_.events.SetReferencePoint(500));
    ASSERT_TRUE(viewer_.events.SetReferenceEventInUse(true));
    // Key -1 holds the values of the reference, which takes over entry 0 from the plain start.
    Analysis().eventValues[-1].distance = 50000; // 0.5 km
    Analysis().judgement = 1;
    queries.failedAttenuation = {-1};
    Write(0, 300.0F, 700.0F);
    const PdfEventMapData& record = Record();
    EXPECT_STREQ(record.labels[0], "R");
    EXPECT_EQ(record.distanceTexts[0], Distance(50000));
    EXPECT_EQ(record.judgements[0], 1);
    EXPECT_EQ(record.distances[1], 50000);
    // The second event is at 200000, and 200000 - 50000 = 150000 from the reference. The distance
    // texts are not shifted in this way, as the last check shows.
    EXPECT_EQ(record.distances[2], 150000);
    EXPECT_STREQ(record.sectionTexts[1], "0.500");
    EXPECT_EQ(record.distanceTexts[1], Distance(100000)) << "the event's own distance";
}

TEST_F(EventMapSectionTest, SectionTextsKeepFiveCharactersWithoutATrailingPoint)
{
    LoadEvents(3);
    // The text is cut, not rounded: 1.23456 becomes 1.234, where rounding would give 1.235. For
    // 1234.56789 the first five characters are "1234.", and the point left at the end is dropped.
    Analysis().eventValues[0].distance = 123456;              // 1.23456 km
    Analysis().eventValues[1].distance = 123456 + 123456789;  // 1234.56789 km further
    Write(0, 300.0F, 700.0F);
    EXPECT_STREQ(Record().sectionTexts[1], "1.234");
    EXPECT_STREQ(Record().sectionTexts[2], "1234");
}

TEST_F(EventMapSectionTest, AMapTooLongForThePageGoesOnOnTheNextPage)
{
    LoadEvents(39);
    // A frame that takes 30 of the 40 entries.
    PdfEventMapData probe;
    // Thirty-nine events and the start make 40 entries. Asking the drawing class for the height of
    // 30 gives a frame that fits exactly that many, without repeating its layout sizes here.
    probe.count = 40;
    probe.drawCount = 30;
    const float height = CPdfDrawEventMapping::EventMapHeight(probe);
    Write(0, 700.0F - height, 700.0F);
    ASSERT_TRUE(Map(0).IsVisible());
    EXPECT_EQ(Map(0).GetDrawCount(), 30);
    // The index of the first entry not yet drawn is where the next page resumes, and the section
    // stays open until the rest is written.
    EXPECT_EQ(composer_->eventMapFirst_, 30);
    EXPECT_FALSE(composer_->IsSectionPlaced(kEventMap));

    Write(1, 300.0F, 700.0F);
    EXPECT_EQ(Record(1).firstIndex, 30);
    EXPECT_EQ(Map(1).GetDrawCount(), 10);
    EXPECT_TRUE(composer_->IsSectionPlaced(kEventMap));
    // The index is not moved on by the final part, so the placed flag, not this index, tells that
    // the map is complete.
    EXPECT_EQ(composer_->eventMapFirst_, 30);
}

TEST_F(EventMapSectionTest, ATableWithoutResultsWritesNothing)
{
    LoadEvents(3);
    viewer_.events.SetAnalysed(false);
    Write(0, 300.0F, 700.0F);
    EXPECT_EQ(Record().count, 0);
    EXPECT_FALSE(composer_->IsSectionPlaced(kEventMap));
}

TEST_F(EventMapSectionTest, MergedEntriesAreReadOnTheirTraces)
{
    LoadEvents(1);
    // Menu function 13 with a step run makes the map take its entries from the query positions:
    // two positions and the start give 3, although the table itself holds one event.
    Menu().SetMenuFunction(13);
    Acquisition().stepRun = 1;
    queries.positions.count = 2;
    queries.positions.traces[0] = 0;
    queries.positions.events[0] = 3;
    queries.positions.traces[1] = 1;
    queries.positions.events[1] = 4;
    // Values of merged entries are stored under a key built from trace and event. The seventh
    // value, 5 here, is expected as icon kind 6.
    Analysis().eventValues[ComposeEventKey(0, 3)] = {0, 200000, 0, 0, 0, 0, 5, 0};
    Analysis().eventValues[ComposeEventKey(1, 4)] = {0, 500000, 0, 0, 0, 0, 2, 0};
    Acquisition().SetPonDirection(1);
    Write(0, 300.0F, 700.0F);
    const PdfEventMapData& record = Record();
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.distances[1], 200000);
    EXPECT_EQ(record.distances[2], 500000);
    EXPECT_EQ(record.iconKinds[1], 6) << "a splitter";
    EXPECT_STREQ(record.labels[2], "E");
    // Reading other traces must leave no override behind, or later reads would go to the wrong
    // trace.
    EXPECT_EQ(TraceOverride, kNoTraceOverride);
}

} // namespace
} // namespace lumidoc::report::test
