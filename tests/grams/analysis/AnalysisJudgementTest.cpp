#include "AnalysisGramWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace analysisgramtest {
namespace {

class AnalysisJudgementTest : public AnalysisGramTest {
protected:
    std::vector<int32_t> SectionThresholds()
    {
        std::vector<int32_t> values;
        for (auto& slot : record.slots) {
            values.push_back(slot->events.GetSectionLossThreshold());
        }
        return values;
    }
    std::vector<int32_t> TotalThresholds()
    {
        std::vector<int32_t> values;
        for (auto& slot : record.slots) {
            values.push_back(slot->events.GetTotalLossThreshold());
        }
        return values;
    }
    void SetSlotThresholds(int32_t section, int32_t total)
    {
        for (auto& slot : record.slots) {
            slot->events.SetSectionLossThreshold(section);
            slot->events.SetTotalLossThreshold(total);
        }
    }
};

TEST_F(AnalysisJudgementTest, EventThresholdsAreClampedByTheTablesOfTheTargets)
{
    struct Case {
        uint16_t function;
        int32_t value;
        int32_t (IEventList::*get)() const;
        int32_t stored;
    };
    const Case cases[] = {
        {41, 5, &IEventList::GetSpliceLossThreshold, 10},
        {41, 12345, &IEventList::GetSpliceLossThreshold, 9990},
        {42, 35400, &IEventList::GetReturnLossThreshold, 35000},
        {130, 500, &IEventList::GetSplitterLossThreshold, 1000},
        {162, 755, &IEventList::GetReflectiveLossThreshold, 750},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dispatch(kAreaAnalysis, c.function, c.value), 0) << c.function;
        EXPECT_EQ((record.Slot(0).events.*c.get)(), c.stored) << c.function << " " << c.value;
    }
    Dispatch(kAreaAnalysis, 40, 1);
    EXPECT_TRUE(record.Slot(0).events.GetOptionFlag());
    EXPECT_FALSE(record.Slot(1).events.GetOptionFlag());
    EXPECT_NE(record.Slot(1).events.GetSpliceLossThreshold(), 9990);

    // In analysis mode 6 (multi-trace display off) slots 0 to 3 of the
    // second manager.
    AnalysisDisplayMode.store(6);
    Dispatch(kAreaAnalysis, 41, 700);
    for (int32_t n = 4; n < 8; ++n) {
        EXPECT_EQ(record.Slot(n).events.GetSpliceLossThreshold(), 700) << n;
    }
    EXPECT_EQ(record.Slot(0).events.GetSpliceLossThreshold(), 9990);
}

TEST_F(AnalysisJudgementTest, MultiFibreMenuSelectsTheFibreInUseAgainAfterAThresholdChange)
{
    menu->SetMenuFunction(7);
    RecordingMultiFiberGram::current = 23;
    EXPECT_EQ(Dispatch(kAreaAnalysis, 42, 40000), 0);
    EXPECT_EQ(RecordingMultiFiberGram::selections, (std::vector<uint32_t>{0, 23}));
    EXPECT_EQ(RecordingMultiFiberGram::current, 23u);
}

TEST_F(AnalysisJudgementTest, EventFixAndTheCurrentEventsGroupIndex)
{
    AnalysisSlot& slot = record.Slot(0);
    // An empty table stays unfixed.
    EXPECT_EQ(Dispatch(kAreaAnalysis, 43, 1), 0);
    EXPECT_FALSE(slot.events.AreEventsFixed());
    slot.PlaceEvents({1000, 2000});
    Dispatch(kAreaAnalysis, 43, 1);
    EXPECT_TRUE(slot.events.AreEventsFixed());
    EXPECT_TRUE(slot.events.IsEventFixed(1));
    Dispatch(kAreaAnalysis, 43, 0);
    EXPECT_FALSE(slot.events.AreEventsFixed());

    slot.events.SetAnalysed(true);
    analysis->CAnalysisBaseGram::SetCurrentEventIndex(1);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 51, 150000), 0);
    EXPECT_EQ(slot.events.GetEventGroupIndex(1), 150000);
    EXPECT_NE(slot.events.GetEventGroupIndex(0), 150000);
}

// Preset 2: 1310 and 1550 nm both take 400 per km and 5 dB.
TEST_F(AnalysisJudgementTest, PresetGivesEveryOfferedWavelengthItsColumns)
{
    unit.SetUnitType(1); // 1310 nm and 1550 nm
    SetSlotThresholds(1000, 10000);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 156, 2), 0);
    EXPECT_EQ(SectionThresholds(), (std::vector<int32_t>{400, 400, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(TotalThresholds(), (std::vector<int32_t>{5000, 5000, 10000, 10000, 10000, 10000, 10000, 10000}));
    EXPECT_EQ(analysis->GetFunction156(), 2);
    EXPECT_EQ(record.Slot(0).events.GetSpliceLossThreshold(), 300);

    // Preset 0 changes no table.
    SetSlotThresholds(1000, 10000);
    Dispatch(kAreaAnalysis, 156, 0);
    EXPECT_EQ(SectionThresholds(), std::vector<int32_t>(8, 1000));
    EXPECT_EQ(TotalThresholds(), std::vector<int32_t>(8, 10000));
    EXPECT_EQ(analysis->GetFunction156(), 0);
}

// Five offered wavelengths: the preset number and the four event thresholds
// are taken, the per-wavelength ones are not.
TEST_F(AnalysisJudgementTest, PresetKeepsThePerWavelengthThresholdsOfAFiveWavelengthUnit)
{
    ScriptedAnalysisGram::offeredByTest = true;
    ScriptedAnalysisGram::offered = {1, 2, 3, 5, 6};
    SetSlotThresholds(1000, 10000);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 156, 3), 0);
    EXPECT_EQ(analysis->GetFunction156(), 3);
    EXPECT_EQ(record.Slot(0).events.GetSpliceLossThreshold(), 1000);
    EXPECT_EQ(record.Slot(0).events.GetReturnLossThreshold(), 40000);
    EXPECT_EQ(SectionThresholds(), std::vector<int32_t>(8, 1000));
    EXPECT_EQ(TotalThresholds(), std::vector<int32_t>(8, 10000));
}

TEST_F(AnalysisJudgementTest, PerWavelengthThresholdsReachTheTraceOfTheWavelength)
{
    record.Slot(0).trace->SetWavelength(1310);
    record.Slot(1).trace->SetWavelength(1550);
    SetSlotThresholds(1000, 10000);
    acquisition->CAcquisitionBaseGram::SetFunction85(0, 5, 0); // 1550 nm
    acquisition->CAcquisitionBaseGram::SetFunction85(1, kAcquisitionNoEntry, 0);

    // Entry 0 (147, 152): the slot of 1550 nm.
    EXPECT_EQ(Dispatch(kAreaAnalysis, 147, 2000), 0);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 152, 21000), 0);
    EXPECT_EQ(SectionThresholds(), (std::vector<int32_t>{1000, 2000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(TotalThresholds(), (std::vector<int32_t>{10000, 21000, 10000, 10000, 10000, 10000, 10000, 10000}));

    // Entry 1 is unset: nothing changes.
    EXPECT_EQ(Dispatch(kAreaAnalysis, 148, 5000), 0);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 153, 30000), 0);
    EXPECT_EQ(SectionThresholds(), (std::vector<int32_t>{1000, 2000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(TotalThresholds(), (std::vector<int32_t>{10000, 21000, 10000, 10000, 10000, 10000, 10000, 10000}));

    // The current wavelength (146): the trace in use, 1310 nm.
    EXPECT_EQ(Dispatch(kAreaAnalysis, 146, 3333), 0);
    EXPECT_EQ(record.Slot(0).events.GetSectionLossThreshold(), 3330);

    // In the multi-trace view every entry's table, whatever the wavelength.
    menu->SetMenuFunction(13);
    acquisition->SetStepRun(1);
    SetMeasurementEntries(2);
    Dispatch(kAreaAnalysis, 151, 40000);
    EXPECT_EQ(TotalThresholds(), (std::vector<int32_t>{10000, 21000, 10000, 10000, 40000, 40000, 10000, 10000}));
}

} // namespace
} // namespace analysisgramtest
