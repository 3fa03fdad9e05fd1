#include "AnalysisGramWorld.h"

#include "grams/analysis/AcquisitionAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/analysis/DisplayAnalysisGram.h"
#include "grams/analysis/FileAnalysisGram.h"
#include "grams/analysis/LabelAnalysisGram.h"
#include "grams/analysis/MenuAnalysisGram.h"
#include "grams/analysis/MiscAnalysisGram.h"
#include "grams/analysis/NotifyAnalysisGram.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace analysisgramtest {
namespace {

// Every slot's table holds an analysis result until a handler discards it.
void MarkAllAnalysed(AnalysisRecord& record)
{
    for (auto& slot : record.slots) {
        slot->events.SetAnalysed(true);
    }
}

std::vector<bool> AnalysedSlots(AnalysisRecord& record)
{
    std::vector<bool> analysed;
    for (auto& slot : record.slots) {
        analysed.push_back(slot->events.IsAnalysed());
    }
    return analysed;
}

TEST_F(AnalysisGramTest, ContainerHoldsTheKindAndValidGrams)
{
    // The dynamic type of an area's gram (read first: typeid of a call
    // would evaluate it inside the operand).
    const auto typeOf = [this](int32_t area) -> const std::type_info& {
        const CAbstractFunctionGram& areaGram = *gram->GetAreaGram(area);
        return typeid(areaGram);
    };
    EXPECT_EQ(typeOf(kAreaFile), typeid(CFileAnalysisGram));
    EXPECT_EQ(typeOf(kAreaMisc), typeid(CMiscAnalysisGram));
    EXPECT_EQ(typeOf(kAreaNotify), typeid(CNotifyAnalysisGram));
    EXPECT_EQ(typeOf(kAreaAcquisition), typeid(CAcquisitionAnalysisGram));
    EXPECT_EQ(typeOf(kAreaAnalysis), typeid(ScriptedAnalysisGram));
    EXPECT_EQ(typeOf(kAreaDisplay), typeid(CDisplayAnalysisGram));
    EXPECT_EQ(typeOf(kAreaMenu), typeid(CMenuAnalysisGram));
    EXPECT_EQ(typeOf(kAreaLabel), typeid(CLabelAnalysisGram));
    EXPECT_NE(static_cast<CAcquisitionAnalysisGram*>(acquisition)->GetEndSearch(), nullptr);
    for (int32_t area : {kAreaSystem, kAreaCalibrateOTDR, kAreaLightSource, kAreaMultiFiberLossTest}) {
        EXPECT_NE(gram->GetAreaGram(area), nullptr) << area;
    }
    for (int32_t area : {kAreaPrint, kAreaNetwork, kAreaSelfTest, kAreaFiberScope, kAreaPowerMeter, kAreaSchedule}) {
        EXPECT_EQ(gram->GetAreaGram(area), nullptr) << area;
    }
    // The analysis task ignores what it holds no gram for.
    EXPECT_EQ(Dispatch(kAreaPrint, 1, 7), 0);
    EXPECT_EQ(Dispatch(kAreaNetwork, 3, 7), 0);
}

TEST_F(AnalysisGramTest, TargetTracesFollowTheRule)
{
    struct Case {
        uint16_t menuFunction;
        uint16_t stepRun;
        int32_t entries;
        uint16_t analysisMode;
        AnalysisTargetSteps steps;
        int32_t first;
        int32_t count;
    };
    const Case cases[] = {
        {1, 0, 0, 0, AnalysisTargetSteps::Steps1To3, 0, 1},
        {1, 0, 0, 6, AnalysisTargetSteps::Steps1To3, 0, 4},
        {1, 0, 0, 6, AnalysisTargetSteps::Steps1And3, 0, 1},
        {13, 0, 2, 0, AnalysisTargetSteps::Steps1To3, 0, 4},   // several traces in turn
        {13, 1, 2, 0, AnalysisTargetSteps::Steps1To3, 0, 2},   // the view's entries
        {13, 1, 0, 6, AnalysisTargetSteps::Steps1To3, 0, 0},   // step 3 overrides step 2
        {13, 1, 2, 6, AnalysisTargetSteps::Steps1To2, 0, 4},
        {13, 1, 3, 0, AnalysisTargetSteps::Steps1And3, 0, 3},
    };
    for (const Case& c : cases) {
        menu->SetMenuFunction(c.menuFunction);
        acquisition->CAcquisitionBaseGram::SetStepRun(c.stepRun);
        SetMeasurementEntries(c.entries);
        AnalysisDisplayMode.store(c.analysisMode);
        const AnalysisTargetTraces targets = ChooseAnalysisTargetTraces(*gram, c.steps);
        EXPECT_EQ(targets.first, c.first) << c.menuFunction << "/" << c.stepRun << "/" << c.analysisMode;
        EXPECT_EQ(targets.count, c.count) << c.menuFunction << "/" << c.stepRun << "/" << c.analysisMode;
    }
}

TEST_F(AnalysisGramTest, ValidRefusalEndsTheHandlerAndAFailedEffectSkipsTheValidHandler)
{
    int effects = 0;
    int valids = 0;
    EXPECT_EQ(RunAfterValid([&] { ++valids; return 560; }, [&] { ++effects; return 0; }), 560);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(RunAfterValid([&] { ++valids; return 0; }, [&] { ++effects; return kAnalysisReanalysisRequest; }),
              kAnalysisReanalysisRequest);
    EXPECT_EQ(effects, 1);

    std::vector<int32_t> visited;
    valids = 0;
    const auto effect = [&](int32_t slot) {
        visited.push_back(slot);
        return slot != 2;
    };
    EXPECT_EQ(RunEffectFirst(AnalysisTargetTraces{0, 4}, effect, [&] { ++valids; return 2; }), 0);
    EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(valids, 0);
    EXPECT_EQ(RunEffectFirst(AnalysisTargetTraces{0, 0}, effect, [&] { ++valids; return 2; }), 2);
    EXPECT_EQ(valids, 1);
}

TEST_F(AnalysisGramTest, ThresholdsReachEveryTargetAdapterAndDiscardTheirResults)
{
    MarkAllAnalysed(record);
    AnalysisDisplayMode.store(6); // slots 0 to 3 of the second manager
    EXPECT_EQ(Dispatch(kAreaAnalysis, 37, 12345), analysis->CAnalysisBaseGram::SetSpliceLossThreshold(12345));
    EXPECT_EQ(Dispatch(kAreaAnalysis, 38, 71000), 0);
    for (int32_t n = 4; n < 8; ++n) {
        EXPECT_EQ(record.Slot(n).adapter.GetSpliceLossThreshold(), 9990) << n;
        EXPECT_EQ(record.Slot(n).adapter.GetReturnLossThreshold(), 70000) << n;
    }
    EXPECT_EQ(record.Slot(0).adapter.GetReturnLossThreshold(), CAutoSearchAdapter::kDefaultReturnLoss);
    EXPECT_EQ(AnalysedSlots(record), (std::vector<bool>{true, true, true, true, false, false, false, false}));

    // End of fibre: entry 0, or Acquisition function 77's entry in menu 9.
    Dispatch(kAreaAnalysis, 39, 12345);
    EXPECT_EQ(record.Slot(5).adapter.GetEndOfFiberEntry(0), 12000);
    menu->SetMenuFunction(9);
    acquisition->SetFunction77(3);
    Dispatch(kAreaAnalysis, 39, 8000);
    EXPECT_EQ(record.Slot(5).adapter.GetEndOfFiberEntry(3), 8000);
    EXPECT_EQ(record.Slot(5).adapter.GetEndOfFiberEntry(0), 12000);

    Dispatch(kAreaAnalysis, 129, 1);
    EXPECT_EQ(record.Slot(6).adapter.GetEndOfFiberThreshold(), 65000);
    Dispatch(kAreaAnalysis, 129, 2);
    EXPECT_EQ(record.Slot(6).adapter.GetFixedMaximumFlag(), 0);
    Dispatch(kAreaAnalysis, 128, 50000);
    EXPECT_EQ(record.Slot(7).adapter.GetSplitterLossThreshold(), 20000);
}

TEST_F(AnalysisGramTest, MissingObjectStopsTheWalkWithoutTheValidHandler)
{
    MarkAllAnalysed(record);
    AnalysisDisplayMode.store(6);
    record.Slot(5).viewer.SetAutoSearchAdapter(nullptr);
    const int32_t before = record.Slot(6).adapter.GetSpliceLossThreshold();
    EXPECT_EQ(Dispatch(kAreaAnalysis, 37, 500), 0);
    EXPECT_EQ(record.Slot(4).adapter.GetSpliceLossThreshold(), 500);
    EXPECT_EQ(record.Slot(6).adapter.GetSpliceLossThreshold(), before);
    EXPECT_EQ(AnalysedSlots(record), (std::vector<bool>{true, true, true, true, false, true, true, true}));

    // A discard-only row stops at a missing table; the setting keeps its value.
    record.Slot(6).viewer.SetEventList(nullptr);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 161, 1200), 0);
    EXPECT_EQ(analysis->GetFunction161(), 0);
    EXPECT_FALSE(record.Slot(5).events.IsAnalysed());
    EXPECT_TRUE(record.Slot(7).events.IsAnalysed());
}

TEST_F(AnalysisGramTest, MultiTraceViewWithoutEntriesChangesOnlyTheSetting)
{
    MarkAllAnalysed(record);
    menu->CMenuBaseGram::SetMenuFunction(13);
    acquisition->CAcquisitionBaseGram::SetStepRun(1);
    SetMeasurementEntries(0);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 159, 30), 0);
    EXPECT_EQ(analysis->GetDummyFiberStart(), 30);
    EXPECT_EQ(AnalysedSlots(record), std::vector<bool>(8, true));

    SetMeasurementEntries(2);
    Dispatch(kAreaAnalysis, 160, 40);
    EXPECT_EQ(analysis->GetDummyFiberEnd(), 40);
    EXPECT_EQ(AnalysedSlots(record), (std::vector<bool>{true, true, true, true, false, false, true, true}));

    // The macrobending rows use steps 1 and 2 only: the current trace here.
    MarkAllAnalysed(record);
    Dispatch(kAreaAnalysis, 97, 300);
    EXPECT_EQ(analysis->GetMacrobendingThreshold(), 300);
    EXPECT_EQ(AnalysedSlots(record), (std::vector<bool>{true, true, true, true, false, true, true, true}));
}

TEST_F(AnalysisGramTest, MarkerTechniqueDiscardsOnlyTablesThatChangeAndRestoresTheFibre)
{
    MarkAllAnalysed(record);
    record.Slot(0).events.SetApproximationMethod(1, true);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 32, 1), 0);
    EXPECT_TRUE(record.Slot(0).events.IsAnalysed());
    Dispatch(kAreaAnalysis, 32, 0);
    EXPECT_EQ(record.Slot(0).events.GetApproximationMethod(), 0);
    EXPECT_FALSE(record.Slot(0).events.IsAnalysed());
    EXPECT_TRUE(record.Slot(1).events.IsAnalysed());

    // In the multi-fibre menu fibre 0 is selected meanwhile, and the fibre in
    // use again afterwards, also when a missing table ends the walk.
    menu->SetMenuFunction(7);
    RecordingMultiFiberGram::current = 12;
    record.Slot(0).viewer.SetEventList(nullptr);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 32, 1), 0);
    EXPECT_EQ(RecordingMultiFiberGram::selections, (std::vector<uint32_t>{0, 12}));
    EXPECT_EQ(RecordingMultiFiberGram::current, 12u);
}

TEST_F(AnalysisGramTest, AutoSearchAlwaysAsksForTheReanalysis)
{
    EXPECT_EQ(Dispatch(kAreaAnalysis, 18, 0), kAnalysisReanalysisRequest);
    EXPECT_EQ(record.Slot(0).adapter.GetFixedMaximumFlag(), 0);
    menu->SetMenuFunction(1);
    acquisition->SetSetting(5);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 18, 0), kAnalysisReanalysisRequest);
    EXPECT_EQ(record.Slot(0).adapter.GetFixedMaximumFlag(), 1);
    EXPECT_EQ(record.Slot(0).adapter.GetEndOfFiberThreshold(), 65000);
}

TEST_F(AnalysisGramTest, DeletingTheReferenceGivesAnAnalysedTableItsStartPoint)
{
    AnalysisSlot& slot = record.Slot(0);
    slot.PlaceEvents({1000, 2000});
    slot.SetReference(1000);
    slot.events.SetAnalysed(true);
    ASSERT_TRUE(slot.events.HasReferenceEvent());
    EXPECT_EQ(Dispatch(kAreaAnalysis, 9, 0), 0);
    EXPECT_FALSE(slot.events.HasReferenceEvent());
    EXPECT_TRUE(slot.events.HasStartPoint());

    // In the multi-trace view every entry's table loses its reference.
    menu->CMenuBaseGram::SetMenuFunction(13);
    acquisition->CAcquisitionBaseGram::SetStepRun(1);
    SetMeasurementEntries(2);
    for (int32_t n : {4, 5, 6}) {
        record.Slot(n).PlaceEvents({1000, 2000});
        record.Slot(n).SetReference(1000);
    }
    Dispatch(kAreaAnalysis, 9, 0);
    EXPECT_FALSE(record.Slot(4).events.HasReferenceEvent());
    EXPECT_FALSE(record.Slot(5).events.HasReferenceEvent());
    EXPECT_FALSE(record.Slot(5).events.HasStartPoint()); // not analysed
    EXPECT_TRUE(record.Slot(6).events.HasReferenceEvent());
}

TEST_F(AnalysisGramTest, FactoryFibreValuesForEveryOfferedWavelength)
{
    unit.SetUnitType(1); // 1310 nm and 1550 nm
    for (int32_t n = 0; n < 4; ++n) {
        record.Slot(n).trace->SetGroupIndex(150000);
        record.Slot(n).trace->SetBackscatterCoefficient(-40000);
    }
    EXPECT_EQ(Dispatch(kAreaAnalysis, 0, 0), 0);
    EXPECT_EQ(record.Slot(0).trace->GetGroupIndex(), 146000);
    EXPECT_EQ(record.Slot(0).trace->GetBackscatterCoefficient(), -50000);
    EXPECT_EQ(record.Slot(1).trace->GetBackscatterCoefficient(), -52000);
    EXPECT_EQ(record.Slot(2).trace->GetGroupIndex(), 150000);

    // Five offered wavelengths: nothing is done.
    ScriptedAnalysisGram::offeredByTest = true;
    ScriptedAnalysisGram::offered = {1, 2, 3, 5, 6};
    record.Slot(0).trace->SetBackscatterCoefficient(-40000);
    EXPECT_EQ(Dispatch(kAreaAnalysis, 0, 0), 0);
    EXPECT_EQ(record.Slot(0).trace->GetBackscatterCoefficient(), -40000);

    ScriptedAnalysisGram::offered = {1, 2, 6, 9};
    Dispatch(kAreaAnalysis, 0, 0);
    EXPECT_EQ(record.Slot(0).trace->GetBackscatterCoefficient(), -37000);
    EXPECT_EQ(record.Slot(1).trace->GetBackscatterCoefficient(), -44000);
    EXPECT_EQ(record.Slot(2).trace->GetBackscatterCoefficient(), -53000);
    EXPECT_EQ(record.Slot(3).trace->GetBackscatterCoefficient(), -49000);
}

} // namespace
} // namespace analysisgramtest
