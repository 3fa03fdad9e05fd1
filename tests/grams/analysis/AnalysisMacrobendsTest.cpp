#include "AnalysisGramWorld.h"

#include "support/trace/TraceBuilder.h"

#include "trace/markers/EventItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace analysisgramtest {
namespace {

using tracetest::FibreEvent;

constexpr int32_t kMacrobend = CAnalysisAnalysisGram::kMacrobendEventType;

// Trace slots 0 to 3 of the first normal manager, empty until a test
// measures a wavelength into one; threshold 0.300 dB.
class AnalysisMacrobendsTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        analysis->CAnalysisBaseGram::SetMacrobendingThreshold(300);
        for (int32_t slot = 0; slot < 4; ++slot) {
            record.Slot(slot).trace->Clear();
        }
    }
    // A measured and analysed trace: the fibre's loss steps and events at
    // the points (the last one its end).
    void Measure(int32_t slot, int32_t wavelength, std::initializer_list<FibreEvent> steps,
                 const std::vector<int32_t>& events)
    {
        AnalysisSlot& s = record.Slot(slot);
        s.trace->SetWavelength(wavelength);
        tracetest::DrawFibre(*s.trace, 30000, 2, steps);
        s.PlaceEvents(events);
        s.events.SetAnalysed(true);
    }
    int32_t Type(int32_t slot, int32_t n) { return analysis->ClassifyEventItem(record.Slot(slot).events.GetEvent(n)); }
    std::vector<int32_t> Types(int32_t slot)
    {
        std::vector<int32_t> types;
        for (int32_t n = 0; n < record.Slot(slot).events.GetEventCount(); ++n) {
            types.push_back(Type(slot, n));
        }
        return types;
    }
};

TEST_F(AnalysisMacrobendsTest, LossGrowingByTheThresholdMarksBothEvents)
{
    struct Case {
        int32_t longLoss;
        bool marked;
    };
    for (const Case c : {Case{520, true}, Case{400, false}}) {
        for (int32_t slot : {0, 1}) {
            record.Slot(slot).events.Initialise(true);
        }
        Measure(0, 1310, {{1000, 120}}, {1000, 3000});
        Measure(1, 1550, {{1000, c.longLoss}}, {1000, 3000});
        const int32_t before = Type(0, 0);
        ASSERT_NE(before, kMacrobend);
        EXPECT_EQ(analysis->RunMacrobendDetection(), 0);
        EXPECT_EQ(Type(0, 0), c.marked ? kMacrobend : before) << c.longLoss;
        EXPECT_EQ(Type(1, 0), c.marked ? kMacrobend : before) << c.longLoss;
        EXPECT_NE(Type(1, 1), kMacrobend); // the end event is never compared
    }
}

// An event only the longest wavelength shows: a temporary event at its point
// in the shortest wavelength's table stays only when it is marked.
TEST_F(AnalysisMacrobendsTest, TemporaryEventStaysOnlyWhenMarked)
{
    struct Case {
        int32_t longLoss;
        int32_t shortCount;
    };
    for (const Case c : {Case{200, 1}, Case{900, 2}}) {
        for (int32_t slot : {0, 1}) {
            record.Slot(slot).events.Initialise(true);
        }
        Measure(0, 1310, {}, {3000});
        Measure(1, 1550, {{1000, c.longLoss}}, {1000, 3000});
        EXPECT_EQ(analysis->RunMacrobendDetection(), 0);
        ASSERT_EQ(record.Slot(0).events.GetEventCount(), c.shortCount) << c.longLoss;
        if (c.shortCount == 2) {
            EXPECT_EQ(record.Slot(0).EventPoints(), (std::vector<int32_t>{1000, 3000}));
            EXPECT_EQ(Type(0, 0), kMacrobend);
            EXPECT_EQ(Type(1, 0), kMacrobend);
        }
    }
}

// The longest wavelength's event without a valid loss pairs with nothing: a
// temporary event inserted for it leaves the other table again.
TEST_F(AnalysisMacrobendsTest, LongEventWithoutLossLeavesNoTemporaryEvent)
{
    Measure(0, 1310, {}, {3000});
    Measure(1, 1550, {{1000, 900}}, {1000, 3000});
    IMarker& marker = *record.Slot(1).events.GetEvent(0)->GetMarker();
    marker.SetEditChecking(false);
    marker.SetMarkerPoint(0, -1);
    marker.SetMarkerPoint(5, -1);
    bool valid = true;
    marker.GetEventLoss(analysis->GetEventMarkerTechnique(), valid);
    ASSERT_FALSE(valid);
    const int32_t before = Type(1, 0);

    EXPECT_EQ(analysis->RunMacrobendDetection(), 0);
    EXPECT_EQ(record.Slot(0).EventPoints(), std::vector<int32_t>{3000});
    EXPECT_EQ(Type(1, 0), before);
}

// 1625 nm against 1310 nm marks both events; the 1550 nm table follows
// where its loss lies below the 1625 nm loss.
TEST_F(AnalysisMacrobendsTest, MiddleWavelengthTakesTheMarksWhereItsLossIsLower)
{
    Measure(0, 1310, {{1000, 100}, {2000, 100}}, {1000, 2000, 3000});
    Measure(1, 1550, {{1000, 300}, {2000, 600}}, {1000, 2000, 3000});
    Measure(2, 1625, {{1000, 700}, {2000, 500}}, {1000, 2000, 3000});
    const int32_t plain = Types(1)[1];
    EXPECT_EQ(analysis->RunMacrobendDetection(), 0);
    EXPECT_EQ(Types(2), (std::vector<int32_t>{kMacrobend, kMacrobend, Types(2)[2]}));
    EXPECT_EQ(Types(0)[0], kMacrobend);
    EXPECT_EQ(Types(0)[1], kMacrobend);
    EXPECT_EQ(Types(1)[0], kMacrobend);
    EXPECT_EQ(Types(1)[1], plain);
}

TEST_F(AnalysisMacrobendsTest, SetsThatCannotBeComparedChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(AnalysisSlot& shorter, AnalysisSlot& longer)> spoil;
    };
    const Case cases[] = {
        {"pulse width", [](AnalysisSlot&, AnalysisSlot& longer) { longer.trace->SetPulseWidth(1000); }},
        {"range", [](AnalysisSlot&, AnalysisSlot& longer) { longer.trace->SetAcquisitionRange(123456); }},
        {"step", [](AnalysisSlot&, AnalysisSlot& longer) { longer.trace->SetSamplingInterval(4000); }},
        {"one trace", [](AnalysisSlot&, AnalysisSlot& longer) { longer.trace->Clear(); }},
        {"equal wavelengths", [](AnalysisSlot&, AnalysisSlot& longer) { longer.trace->SetWavelength(1310); }},
        {"not analysed", [](AnalysisSlot& shorter, AnalysisSlot&) { shorter.events.SetAnalysed(false); }},
    };
    const int32_t range = record.Slot(0).trace->GetAcquisitionRange();
    for (const Case& c : cases) {
        for (int32_t slot : {0, 1}) {
            record.Slot(slot).events.Initialise(true);
            record.Slot(slot).trace->SetPulseWidth(100);
            record.Slot(slot).trace->SetSamplingInterval(2000);
            record.Slot(slot).trace->SetAcquisitionRange(range);
        }
        Measure(0, 1310, {}, {3000});
        Measure(1, 1550, {{1000, 900}}, {1000, 3000});
        c.spoil(record.Slot(0), record.Slot(1));
        const std::vector<int32_t> types = Types(1);
        EXPECT_EQ(analysis->RunMacrobendDetection(), CAnalysisAnalysisGram::kMacrobendConditionsUnmet) << c.name;
        EXPECT_EQ(record.Slot(0).EventPoints(), std::vector<int32_t>{3000}) << c.name;
        EXPECT_EQ(Types(1), types) << c.name;
    }
}

TEST_F(AnalysisMacrobendsTest, EmptyTraceInUseGivesWayToTheFirstMeasuredSlot)
{
    Measure(1, 1310, {}, {3000});
    Measure(2, 1550, {{1000, 900}}, {1000, 3000});
    ASSERT_EQ(analysis->GetFunction55(), 0);
    EXPECT_EQ(analysis->RunMacrobendDetection(), 0);
    EXPECT_EQ(analysis->GetFunction55(), 1);
}

// A set request of function 95 answers the detection's result in its value.
TEST_F(AnalysisMacrobendsTest, FunctionNinetyFiveAnswersInTheRequest)
{
    ScriptedAnalysisGram::realDetection = true;
    Measure(0, 1310, {}, {3000});
    GramFunctionRequest request{};
    request.operation = kOperationSet;
    request.area = kAreaAnalysis;
    request.function = 95;
    EXPECT_EQ(gram->Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), static_cast<uint32_t>(CAnalysisAnalysisGram::kMacrobendConditionsUnmet));

    Measure(1, 1550, {{1000, 900}}, {1000, 3000});
    request.SetValue32(7);
    EXPECT_EQ(gram->Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), 0u);
    EXPECT_EQ(Type(1, 0), kMacrobend);
}

} // namespace
} // namespace analysisgramtest
