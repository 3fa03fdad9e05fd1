#include "fileio/translate/Translate.h"

#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

using translatetest::FileTimeOfPoint;
using translatetest::kEnglish;
using translatetest::kJapanese;
using translatetest::MakeTraceFile;
using translatetest::TranslateSlot;

// A key event: its data point and its four marker locations, all as data
// points counted from the origin (the user offset in reference mode).
struct Key {
    int32_t at;
    std::array<int32_t, 4> markers;
    const char* comment = " ";
};

class TranslateEventsLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trace the table is checked against.
        ASSERT_TRUE(translate.LoadWaveform(file.get(), slot->trace.get(), 1));
    }

    CSorQuentaraSpecialAnalysisParametersBlock& AnalysisBlock()
    {
        return *file->GetSpecialBlock()->GetAnalysisParametersBlock();
    }
    CSorQuentaraSpecialEventParametersBlock& EventBlock()
    {
        return *file->GetSpecialBlock()->GetEventParametersBlock();
    }

    void SetKeys(std::initializer_list<Key> keys)
    {
        file->GetKeyEventBlockHeader()->SetKeyEventCount(static_cast<uint16_t>(keys.size()));
        uint32_t k = 0;
        for (const Key& key : keys) {
            CSorKeyEventBlock& block = *file->GetKeyEventBlock(k++);
            block.SetPropagationTime(FileTimeOfPoint(key.at));
            for (int32_t i = 0; i < 4; ++i) {
                block.SetMarkerLocation(i, FileTimeOfPoint(key.markers[static_cast<size_t>(i)]));
            }
            block.SetComment(key.comment);
        }
    }

    // Loads into a freshly reset table, as the slot's reset before a load leaves it.
    bool Load(int32_t language = kEnglish)
    {
        slot->events.Initialise(true);
        return translate.LoadEventList(file.get(), &slot->events, language);
    }

    int32_t EventPoint(int32_t n, int32_t kind = 3)
    {
        return slot->events.GetEvent(n)->GetMarker()->GetMarkerPoint(kind);
    }

    CTranslate translate;
    std::unique_ptr<CSorVer2> file = MakeTraceFile();
    std::unique_ptr<TranslateSlot> slot = std::make_unique<TranslateSlot>();
};

TEST_F(TranslateEventsLoadTest, ReferenceEventAndTwoEvents)
{
    AnalysisBlock().SetDistanceReference("RefEvent");
    // Positions count from the user offset: data point 100.
    file->GetGeneralParametersBlock()->SetUserOffset(FileTimeOfPoint(100));
    SetKeys({
        {0, {-90, -5, 10, 200}, "reference"},
        {1000, {500, 995, 1005, 1400}, "first splice"},
        {3000, {2500, 2995, 3005, 4000}, " "},
    });
    CSorQuentaraSpecialEventParametersBlock& events = EventBlock();
    events.SetEventCount(3);
    events.SetEventGroupIndex(0, 147000);
    events.SetEventGroupIndex(1, 146000);
    events.SetEventGroupIndex(2, 145000);
    events.SetHasEventExtraValue(1);
    events.SetEventExtraValue(0, 1);
    events.SetEventExtraValue(1, 2);
    events.SetEventExtraValue(2, 4);

    ASSERT_TRUE(Load());
    CEventList& table = slot->events;
    ASSERT_EQ(table.GetEventCount(), 2) << "the first key event is the reference, not an event";
    EXPECT_EQ(EventPoint(0), 1100);
    EXPECT_EQ(EventPoint(0, 0), 600);
    EXPECT_EQ(EventPoint(0, 2), 1095);
    EXPECT_EQ(EventPoint(0, 4), 1105);
    EXPECT_EQ(EventPoint(0, 5), 1500);
    EXPECT_EQ(EventPoint(1), 3100);
    EXPECT_STREQ(table.GetEvent(0)->GetComment(), "first splice");
    EXPECT_STREQ(table.GetEvent(1)->GetComment(), "") << "a single blank is no comment";
    EXPECT_EQ(table.GetEvent(0)->GetMarker()->GetEventType(), 2);
    EXPECT_EQ(table.GetEvent(1)->GetMarker()->GetEventType(), 4);
    EXPECT_EQ(table.GetEventGroupIndex(0), 146000) << "the event block counts the reference event first";
    EXPECT_EQ(table.GetEventGroupIndex(1), 145000);

    ASSERT_TRUE(table.HasReferenceEvent());
    EXPECT_FALSE(table.HasStartPoint());
    CEventItem& reference = *table.GetReferenceItem();
    EXPECT_EQ(reference.GetMarker()->GetMarkerPoint(3), 100);
    EXPECT_EQ(reference.GetMarker()->GetMarkerPoint(0), 10);
    EXPECT_EQ(reference.GetMarker()->GetMarkerPoint(5), 300);
    EXPECT_STREQ(reference.GetComment(), "reference");
    EXPECT_TRUE(table.IsAnalysed());
    EXPECT_TRUE(table.GetAutoAdjust());
}

TEST_F(TranslateEventsLoadTest, ReferenceMarkerNeverStartsOnTheReferencePoint)
{
    AnalysisBlock().SetDistanceReference("RefPoint");
    file->GetGeneralParametersBlock()->SetUserOffset(FileTimeOfPoint(100));
    SetKeys({{0, {0, 0, 10, 200}}, {1000, {500, 995, 1005, 1400}}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(slot->events.GetReferenceItem()->GetMarker()->GetMarkerPoint(0), 99);
    EXPECT_EQ(slot->events.GetEventCount(), 1);
}

TEST_F(TranslateEventsLoadTest, KeyEventsBeforeTheOffsetAreLeftOut)
{
    // The trace starts at 10,000 (file 1000): five points of 2000 before it.
    file->GetFixedParametersBlock()->SetAcquisitionOffset(1000);
    file->GetKeyEventBlockHeader()->SetKeyEventCount(4);
    const int32_t times[] = {FileTimeOfPoint(100), 500, FileTimeOfPoint(2000), FileTimeOfPoint(4000)};
    for (uint32_t k = 0; k < 4; ++k) {
        CSorKeyEventBlock& key = *file->GetKeyEventBlock(k);
        key.SetPropagationTime(times[k]);
        for (int32_t i = 0; i < 4; ++i) {
            key.SetMarkerLocation(i, times[k] + (i - 2) * 100);
        }
    }
    ASSERT_TRUE(Load());
    CEventList& table = slot->events;
    ASSERT_EQ(table.GetEventCount(), 3);
    EXPECT_EQ(EventPoint(0), 95);
    EXPECT_EQ(EventPoint(1), 1995);
    EXPECT_EQ(EventPoint(2), 3995);
    // Neither a reference nor a start point named: the start point is used.
    EXPECT_TRUE(table.HasStartPoint());
    EXPECT_FALSE(table.HasReferenceEvent());

    // An event on the trace's first point is left out too; one on the second
    // point is kept.
    file->GetKeyEventBlock(0)->SetPropagationTime(1000);
    ASSERT_TRUE(Load());
    EXPECT_EQ(table.GetEventCount(), 2);
    file->GetKeyEventBlock(0)->SetPropagationTime(1200);
    ASSERT_TRUE(Load());
    ASSERT_EQ(table.GetEventCount(), 3);
    EXPECT_EQ(EventPoint(0), 1);
}

TEST_F(TranslateEventsLoadTest, NegativeOffsetCountsFromTheFirstPoint)
{
    // Acquisition starts 1000 file units (five points) before the time
    // origin: an event at file time 0 lies on point 5, not outside the trace.
    file->GetFixedParametersBlock()->SetAcquisitionOffset(-1000);
    file->GetKeyEventBlockHeader()->SetKeyEventCount(2);
    const int32_t times[] = {0, FileTimeOfPoint(2000)};
    for (uint32_t k = 0; k < 2; ++k) {
        CSorKeyEventBlock& key = *file->GetKeyEventBlock(k);
        key.SetPropagationTime(times[k]);
        for (int32_t i = 0; i < 4; ++i) {
            key.SetMarkerLocation(i, times[k] + (i + 1) * 200);
        }
    }
    ASSERT_TRUE(Load());
    ASSERT_EQ(slot->events.GetEventCount(), 2);
    EXPECT_EQ(EventPoint(0), 5);
    EXPECT_EQ(EventPoint(1), 2005);
}

TEST_F(TranslateEventsLoadTest, LastKeyEventWithoutMarkersIsPlacedByTheTable)
{
    SetKeys({{1000, {500, 995, 1005, 1400}, "splice"}, {3000, {2500, 0, 3005, 3500}, "fibre end"}});
    ASSERT_TRUE(Load());
    CEventList& table = slot->events;
    ASSERT_EQ(table.GetEventCount(), 2);
    EXPECT_EQ(EventPoint(0), 1000);
    EXPECT_EQ(EventPoint(1), 3000);
    EXPECT_NE(EventPoint(1, 0), 2500) << "the table fitted the added event's lines itself";
    EXPECT_STREQ(table.GetEvent(0)->GetComment(), "splice");
    EXPECT_STREQ(table.GetEvent(1)->GetComment(), "fibre end");

    // With all its markers the last key event is inserted as stored.
    SetKeys({{1000, {500, 995, 1005, 1400}}, {3000, {2500, 2995, 3005, 3500}}});
    ASSERT_TRUE(Load());
    ASSERT_EQ(table.GetEventCount(), 2);
    EXPECT_EQ(EventPoint(1, 0), 2500);
    EXPECT_EQ(EventPoint(1, 5), 3500);
}

TEST_F(TranslateEventsLoadTest, StartPointAndItsRefusal)
{
    AnalysisBlock().SetDistanceReference("StartPoint");
    AnalysisBlock().SetReferenceValue(50);
    SetKeys({{1000, {500, 995, 1005, 1400}}});
    ASSERT_TRUE(Load());
    EXPECT_TRUE(slot->events.HasStartPoint());
    EXPECT_EQ(slot->events.GetStartPoint(), 50);
    EXPECT_EQ(AnalysisBlock().GetReferenceValue(), 50);

    // A start point outside the trace is refused: the file's value becomes 0.
    AnalysisBlock().SetReferenceValue(10000);
    ASSERT_TRUE(Load());
    EXPECT_EQ(AnalysisBlock().GetReferenceValue(), 0);
    EXPECT_EQ(slot->events.GetStartPoint(), 0);
    EXPECT_EQ(slot->events.GetEventCount(), 1);
}

TEST_F(TranslateEventsLoadTest, TableSettingsAreClampedByTheTable)
{
    CSorQuentaraSpecialAnalysisParametersBlock& analysis = AnalysisBlock();
    analysis.SetEventTableApproximation("TPA");
    analysis.SetEventTableEnabled(1);
    analysis.SetEventTableThreshold1(15);
    analysis.SetEventTableThreshold2(75000);
    analysis.SetEventTableThreshold3(1005);
    analysis.SetEventTableThreshold4(25);
    analysis.SetEventTableThreshold5(1500);
    analysis.SetEventTableThreshold6(9999);
    ASSERT_TRUE(Load());
    CEventList& table = slot->events;
    EXPECT_EQ(table.GetApproximationMethod(), 0);
    EXPECT_TRUE(table.GetOptionFlag());
    EXPECT_EQ(table.GetSpliceLossThreshold(), 10);
    EXPECT_EQ(table.GetReturnLossThreshold(), 70000);
    EXPECT_EQ(table.GetSplitterLossThreshold(), 1000);
    EXPECT_EQ(table.GetSectionLossThreshold(), 20);
    EXPECT_EQ(table.GetTotalLossThreshold(), 1000);
    EXPECT_EQ(table.GetReflectiveLossThreshold(), 9990);
    // No key events: the table is not analysed and no start point is used.
    EXPECT_FALSE(table.IsAnalysed());
    EXPECT_FALSE(table.HasStartPoint());

    analysis.SetEventTableApproximation("XYZ");
    ASSERT_TRUE(Load());
    EXPECT_EQ(table.GetApproximationMethod(), 1);
}

TEST_F(TranslateEventsLoadTest, CommentsAreCutForTheLanguage)
{
    // 109 ASCII characters and a two-byte character: the key event's field
    // keeps 110 bytes, the lead byte last.
    const std::string ascii(109, 'c');
    const std::string comment = ascii + "\x88\x9F";
    SetKeys({{1000, {500, 995, 1005, 1400}, comment.c_str()}});
    ASSERT_EQ(std::strlen(file->GetKeyEventBlock(0)->GetComment()), 110u);
    ASSERT_TRUE(Load(kJapanese));
    EXPECT_EQ(std::string(slot->events.GetEvent(0)->GetComment()), ascii);
    ASSERT_TRUE(Load(kEnglish));
    EXPECT_EQ(std::strlen(slot->events.GetEvent(0)->GetComment()), 110u);
}

TEST_F(TranslateEventsLoadTest, MoreKeyEventsThanTheFileHoldsAreNotRead)
{
    // Every record holds propagation time 0 (the first point): none is added,
    // and the count past the 102 records is not followed.
    file->GetKeyEventBlockHeader()->SetKeyEventCount(300);
    ASSERT_TRUE(Load());
    EXPECT_EQ(slot->events.GetEventCount(), 0);
    EXPECT_TRUE(slot->events.IsAnalysed());
}

} // namespace
