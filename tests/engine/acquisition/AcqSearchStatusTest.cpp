// The search and preparation states: the auto range and the fault locator
// on the PC controller, the multi-pulse-width preparation's passes and its
// choice of pulse widths.
#include "AcqContextTestSupport.h"

#include "engine/acquisition/states/MultiPulseWidthPreparationStatus.h"

namespace {

using namespace acqcontexttest;
using Preparation = CMultiPulseWidthPreparationStatus;

class AcqSearchStatusTest : public AcqContextTest {
protected:
    AcqSearchStatusTest() { Preparation::ResetMultiPulseWidthList(); }
    ~AcqSearchStatusTest() override { Preparation::ResetMultiPulseWidthList(); }

    // Steps the run until a code other than 2 (or 40) comes back; that code,
    // and in acquisitions the number of configured acquisitions taken.
    int32_t ProcessToEnd(int32_t& acquisitions)
    {
        acquisitions = 0;
        int32_t code = CAcqStatus::kStarted;
        for (int32_t i = 0; i < 60 && (code == CAcqStatus::kStarted || code == CAcqStatus::kTooSoon); ++i) {
            if (CAcqStatus::GetStep() == CAcqStatus::kStepConfigured) {
                ++acquisitions;
            }
            code = context->Process();
        }
        return code;
    }
};

TEST_F(AcqSearchStatusTest, AnAutoRangeDoneAtItsFirstStepEndsAfterOneAcquisition)
{
    RunParameters run = AveragedRun(1);
    run.range = RunParameters::kAutomatic;
    context->SetRunParameters(run);
    ASSERT_EQ(context->StartAutoRange(), CAcqStatus::kStarted);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateAutoRange);
    EXPECT_EQ(context->GetLocatorResult(), 1);
    int32_t acquisitions = 0;
    EXPECT_EQ(ProcessToEnd(acquisitions), CAcqStatus::kSearchFinished);
    EXPECT_EQ(acquisitions, 1);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateStop);
    EXPECT_NE(context->GetLocatorResult(), 1);
}

TEST_F(AcqSearchStatusTest, TheFaultLocatorSearchesWithItsTableKey)
{
    RunParameters run = AveragedRun(1);
    run.locatorTableKey = 0x10000; // only the low 16 bits count: key 0
    context->SetRunParameters(run);
    ASSERT_EQ(context->StartFaultLocator(), CAcqStatus::kStarted);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateFaultLocator);
    int32_t acquisitions = 0;
    EXPECT_EQ(ProcessToEnd(acquisitions), CAcqStatus::kSearchFinished);
    EXPECT_EQ(acquisitions, 1);

    // A key without a table: 9, and the stop state takes over.
    run.locatorTableKey = 7;
    context->SetRunParameters(run);
    EXPECT_EQ(context->StartFaultLocator(), CAcqStatus::kNotOffered);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateStop);
}

TEST_F(AcqSearchStatusTest, APreparationOnTenKilometresMeasuresPassesOneToThree)
{
    AcquisitionRunKind.store(9);
    context->SetRunParameters(AveragedRun(1)); // range code 100: 10 km
    ASSERT_EQ(context->StartMultiPulseWidthPreparation(), CAcqStatus::kStarted);
    int32_t acquisitions = 0;
    EXPECT_EQ(ProcessToEnd(acquisitions), CAcqStatus::kPreparationFinished);
    EXPECT_EQ(acquisitions, 3);
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
    EXPECT_EQ(context->GetCurrentStateId(), CAcqStatus::kStateStop);
    // Without events (the PC has no event analysis bound here) the list
    // keeps only its first entry.
    EXPECT_EQ(Preparation::GetMultiPulseWidthList(), (Preparation::PulseWidthList{10, 65535, 65535, 65535}));
}

TEST(AcqPulseWidthChoiceTest, TheGainFollowsLengthAndLevelOfBothWidths)
{
    EXPECT_EQ(Preparation::PulseWidthGain(100, 100), 0);
    EXPECT_EQ(Preparation::PulseWidthGain(50, 100), -6498);
    EXPECT_EQ(Preparation::PulseWidthGain(200, 100), 1505);
    EXPECT_EQ(Preparation::PulseWidthGain(2000, 100), 10302);
    EXPECT_EQ(Preparation::PulseWidthGain(3, 10000), -31398);
}

Preparation::PassRecords PassesWithEvent(int32_t pass, uint16_t pulseWidth, std::initializer_list<int32_t> levels)
{
    Preparation::PassRecords passes{};
    Preparation::PassRecord& record = passes[static_cast<size_t>(pass)];
    record.pulseWidth = pulseWidth;
    for (int32_t level : levels) {
        record.levels[static_cast<size_t>(record.eventCount++)] = level;
    }
    return passes;
}

TEST(AcqPulseWidthChoiceTest, TheListFollowsTheCandidates)
{
    using List = Preparation::PulseWidthList;
    const Preparation::SplitSetting noSplit;
    struct Case {
        const char* name;
        Preparation::PassRecords passes;
        int32_t limit;
        Preparation::SplitSetting split;
        List expected;
    };
    const Case cases[] = {
        {"no candidate", Preparation::PassRecords{}, 31500, noSplit, {10, 65535, 65535, 65535}},
        // Pass 3's first event is never a candidate.
        {"first event of pass 3", PassesWithEvent(3, 100, {20000}), 31500, noSplit, {10, 65535, 65535, 65535}},
        // 20000 at 100 ns falls to 13502 at 50 ns: 100 ns is kept.
        {"one candidate", PassesWithEvent(3, 100, {0, 20000}), 31500, noSplit, {10, 100, 65535, 65535}},
        // At or above the level limit: no candidate.
        {"above the limit", PassesWithEvent(3, 100, {0, 31500}), 31500, noSplit, {10, 65535, 65535, 65535}},
        // Above 15000 down to 3 ns: c = 0, nothing added.
        {"never below", PassesWithEvent(0, 10000, {50000}), 60000, noSplit, {10, 65535, 65535, 65535}},
        // Two splitter stages (split 8: 9 dB): the first longer width whose
        // gain brings 20000 - 9000 to 17000 follows.
        {"split", PassesWithEvent(3, 100, {0, 20000}), 31500, {2, 8}, {10, 100, 2000, 65535}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Preparation::ChoosePulseWidths(c.passes, c.limit, c.split), c.expected) << c.name;
    }
}

TEST_F(AcqSearchStatusTest, TheStartsOfTheSearchStatesNeedASetUpContext)
{
    CAcqContext idle;
    EXPECT_EQ(idle.StartAutoRange(), 0);
    EXPECT_EQ(idle.StartFaultLocator(), 0);
    EXPECT_EQ(idle.StartMultiPulseWidthPreparation(), 0);
    EXPECT_EQ(idle.GetMode(), CAcqContext::kModeNone);
    EXPECT_FALSE(idle.NeedsLongSpanReprocess());
    EXPECT_FALSE(idle.ReprocessAveragedData(0));
}

TEST_F(AcqSearchStatusTest, TheLongSpanCheckGivesDivisionZeroTheRunsPointCount)
{
    RunParameters run = AveragedRun(6);
    run.averageMode = RunParameters::kModeDivided;
    context->SetRunParameters(run);
    ASSERT_EQ(context->StartDivisionAverage(), CAcqStatus::kStarted);
    EXPECT_FALSE(context->NeedsLongSpanReprocess()); // unit type 1 never dithers
    EXPECT_EQ(context->GetDivisionRecords()[0].pointCount, run.pointCount);
    EXPECT_EQ(context->GetDivisionRecords()[0].adjustment, 0);
}

} // namespace
