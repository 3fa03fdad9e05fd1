/*
 * Sends functions to the container's areas and checks the code returned, the calls that reach the
 * recording context and the run word left in AcquisitionRunKind. Tests prepare what a function
 * depends on beforehand: the context's scripted answer, the power-state code, the instrument
 * status flags, the trace wavelength or the menu function. The context collects calls for a whole
 * test, so loops clear them before each row to keep the counts per row.
 */
#include "AcqGramWorld.h"

#include "engine/acquisition/RunParameters.h"
#include "grams/acq/MenuAcqGram.h"
#include "grams/acq/NotifyAcqGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace acqgramtest {
namespace {

TEST_F(AcqGramTest, TheContainerHoldsTheFifteenGramsOfItsTable)
{
    const std::set<int32_t> filled = {kAreaFile, kAreaMisc, kAreaSystem, kAreaNotify, kAreaAcquisition,
                                      kAreaAnalysis, kAreaCalibrateOTDR, kAreaDisplay, kAreaMultiFiber, kAreaMenu,
                                      kAreaLightSource, kAreaPowerMeter, kAreaPowerMonitor,
                                      kAreaMultiFiberLossTest, kAreaRerouting};
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        // Comparing the two booleans checks both directions: a listed area must hold a gram and an
        // unlisted one must be null.
        EXPECT_EQ(container->GetAreaGram(area) != nullptr, filled.count(area) == 1) << area;
    }
    EXPECT_NE(dynamic_cast<CAcquisitionAcqGram*>(container->GetAcquisitionGram()), nullptr);
    EXPECT_NE(dynamic_cast<CNotifyAcqGram*>(container->GetNotifyGram()), nullptr);
    EXPECT_NE(dynamic_cast<CMenuAcqGram*>(container->GetMenuGram()), nullptr);
    EXPECT_EQ(Run(kAreaPrint, 1, 1), 0);
    EXPECT_EQ(Run(kAreaFiberScope, 1, 1), 0);
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(AcqGramTest, WithoutAnEngineEveryStartAnswersZero)
{
    SetAcqEngineFactory(nullptr);
    // Built after the factory is removed; the fixture's own container was created with the
    // recording factory in place.
    CGramOfAcq bare;
    EXPECT_EQ(bare.GetKindContext(), nullptr);
    for (uint16_t function : {1, 3, 4, 6, 8, 9, 12, 60, 109}) {
        EXPECT_EQ(lumidoc::test::SetOn(bare, kAreaAcquisition, function, 0), 0) << function;
    }
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
}

TEST_F(AcqGramTest, ALowBatteryRefusesEveryStartBeforeAnythingStops)
{
    // Codes 0 and 1 count as low, while the fixture's default of 3 lets starts through.
    for (uint16_t code : {0, 1}) {
        PowerStateMiscGram::code = code;
        for (uint16_t function : {1, 3, 4, 8, 9, 12, 60, 109}) {
            context.calls.clear();
            EXPECT_EQ(Run(kAreaAcquisition, function), CAcquisitionAcqGram::kBatteryLow) << function;
            // rfind at position 0 is a prefix test, so it catches the plain stop, the forced stop
            // and the idle call alike.
            EXPECT_TRUE(std::none_of(context.calls.begin(), context.calls.end(),
                                     [](const std::string& c) { return c.rfind("Stop", 0) == 0; }))
                << function;
        }
        EXPECT_EQ(Run(kAreaPowerMonitor, 0), CAcquisitionAcqGram::kBatteryLow);
        EXPECT_EQ(AcquisitionRunKind.load(), 0);
    }
}

TEST_F(AcqGramTest, AnAveragedStartSetsTheRunWordByTheContextsAnswer)
{
    struct Case {
        int32_t answer;
        int32_t result;
        int32_t runWord;
    };
    // Answer 22 reaches the caller yet keeps run word 4, while 17 leaves 0. The 7 stored before
    // each run would show through if a start left the word untouched.
    for (const Case c : {Case{2, 0, 4}, Case{22, 22, 4}, Case{17, 17, 0}}) {
        AcquisitionRunKind.store(7);
        context.calls.clear();
        context.answers["StartDivisionAverage"] = c.answer;
        EXPECT_EQ(Run(kAreaAcquisition, 1), c.result) << c.answer;
        EXPECT_EQ(AcquisitionRunKind.load(), c.runWord) << c.answer;
        // Force stop, then the run reset, then the start.
        const auto stop = std::find(context.calls.begin(), context.calls.end(), "StopMeasurement(force)");
        const auto start = std::find(context.calls.begin(), context.calls.end(), "StartDivisionAverage");
        // If no forced stop was recorded, the first iterator is end() and cannot be less than the
        // other, so this also proves that the stop took place.
        EXPECT_LT(stop, start);
        EXPECT_EQ(context.Count("SetRunParameters"), 1);
        EXPECT_EQ(context.Count("SetCalibrationBlock"), 1);
    }
    EXPECT_EQ(RecordedDelays().back(), kAcqRunResetPauseMs);
}

TEST_F(AcqGramTest, StartsAndStopsAnswerAndSetTheRunWord)
{
    struct Case {
        uint16_t function;
        const char* operation;
        int32_t answer;
        int32_t result;
        int32_t runWord;
    };
    // An answer of 2 from a start or 5 from a stop turns into 0 for the caller, while the other
    // codes here pass through unchanged. Function 61 differs: its 5 becomes kWarmUpStopped, so the
    // caller can tell that a warm-up was ended.
    const Case cases[] = {
        {4, "StartRealtime", 2, 0, 3},
        {4, "StartRealtime", 17, 17, 0},
        {3, "ContinueDivisionAverage", 2, 0, 4},
        {6, "ResumeMeasurement", 2, 0, 3},
        {6, "ResumeMeasurement", 1, 1, 0},
        {9, "StartPlugCheck", 2, 0, 1},
        {60, "StartWarmUp", 2, 0, 3},
        {109, "StartMultiPulseWidthPreparation", 2, 0, 9},
        {2, "StopMeasurement", 5, 0, 0},
        {5, "StopMeasurement", 15, 15, 0},
        {7, "StopAndIdleHardware", 5, 0, 0},
        {61, "StopMeasurement", 5, CAcquisitionAcqGram::kWarmUpStopped, 0},
        {61, "StopMeasurement", 17, 17, 0},
    };
    for (const Case& c : cases) {
        AcquisitionRunKind.store(7);
        // Scripted answers last until removed, so an earlier row's 17 or 15 would otherwise stay
        // in force while another operation is tested.
        context.answers.clear();
        context.answers[c.operation] = c.answer;
        context.calls.clear();
        EXPECT_EQ(Run(kAreaAcquisition, c.function), c.result) << c.function << " " << c.answer;
        EXPECT_EQ(AcquisitionRunKind.load(), c.runWord) << c.function << " " << c.answer;
        EXPECT_EQ(context.Count(c.operation), 1) << c.function;
    }
}

// A real-time start while an acquisition request flag is set counts its shots
// from the calibration's measuring time; without one, from the range's
// real-time points.
TEST_F(AcqGramTest, ARealtimeStartTakesTheCalibrationMeasuringTimeOnlyWhileRequested)
{
    const int32_t measuringTime = container->GetCalibrateOTDRGram()->GetMdocMeasureTime();
    ASSERT_GT(measuringTime, 0);
    COtdrUnitSpec timedUnit;
    timedUnit.SetMeasureTime(measuringTime);
    int32_t timedShots = 0;
    ASSERT_TRUE(timedUnit.ComputeShotCount(5, 2, 2, &timedShots));
    int32_t pointShots = 0;
    ASSERT_TRUE(COtdrUnitSpec().ComputeShotCount(5, 2, 2, &pointShots));
    // Equal counts would let the loop below pass whichever source the gram used.
    ASSERT_NE(timedShots, pointShots);

    context.answers["StartRealtime"] = 2;
    // The unit is shared across rounds: the false round must drop the measuring time the first one
    // set, and the last round must bring it back.
    for (const bool requested : {true, false, true}) {
        GetInstrumentStatus().SetAcqRequestA(requested ? 1 : 0);
        ASSERT_EQ(Run(kAreaAcquisition, 4), 0) << requested;
        int32_t shots = 0;
        ASSERT_TRUE(unit.ComputeShotCount(5, 2, 2, &shots));
        EXPECT_EQ(shots, requested ? timedShots : pointShots) << requested;
    }
}

TEST_F(AcqGramTest, ARealtimeStopIsForcedWhileTheAnalysisHoldIsSet)
{
    GetInstrumentStatus().SetMdocAnalysisHold(true);
    GetInstrumentStatus().SetAcqRequestA(1);
    EXPECT_EQ(Run(kAreaAcquisition, 5), 0);
    EXPECT_EQ(context.Count("StopMeasurement(force)"), 1);
    EXPECT_EQ(GetInstrumentStatus().GetAcqRequestA(), 0);
    GetInstrumentStatus().SetMdocAnalysisHold(false);
    context.calls.clear();
    EXPECT_EQ(Run(kAreaAcquisition, 5), 0);
    EXPECT_EQ(context.Count("StopMeasurement"), 1);
}

TEST_F(AcqGramTest, FunctionThirteenStopsOnlyForZero)
{
    // A value of 1 is answered with 0 and no call; a value of 0 stops and hands back the context's
    // 15.
    EXPECT_EQ(Run(kAreaAcquisition, 13, 1), 0);
    EXPECT_TRUE(context.calls.empty());
    context.answers["StopMeasurement"] = 15;
    EXPECT_EQ(Run(kAreaAcquisition, 13, 0), 15);
}

TEST_F(AcqGramTest, ThePlugCheckHandsTheBlocksReferenceWordAndAClearFlag)
{
    EXPECT_EQ(Run(kAreaAcquisition, 9), 0);
    // The context starts with this flag true, so false shows that the gram handed it over.
    EXPECT_FALSE(context.plugVariant);
    OtdrCalibrationBlock block{};
    ASSERT_TRUE(Acquisition().ReadCalibrationBlock(block));
    int32_t expected = 0;
    // The block is read as 4-byte words: a wavelength index of 2, for example, gives word 234 at
    // byte offset 936.
    const size_t word = 232 + Acquisition().GetWavelength();
    std::memcpy(&expected, reinterpret_cast<const uint8_t*>(&block) + word * 4, 4);
    EXPECT_EQ(context.plugReference, expected);
}

TEST_F(AcqGramTest, TheOtdrPortPowerMonitorChecksTheWavelengthAndHandsItsRecord)
{
    for (int32_t nanometres : {850, 1300, 1650}) {
        // Slot 0 is the trace in use, so its wavelength is the one function 12 judges, before any
        // context call.
        slots[0]->trace->SetWavelength(nanometres);
        EXPECT_EQ(Run(kAreaAcquisition, 12), CAcquisitionAcqGram::kPowerMonitorRefused) << nanometres;
    }
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(AcqGramTest, MenuFunctionsWithoutTheOtdrIdleTheHardware)
{
    for (uint16_t menu : {6, 8, 12, 5, 1}) {
        context.calls.clear();
        // Called without the base-class qualifier that the fixture uses, so the acquisition menu
        // gram's override can run and idle the hardware.
        EXPECT_EQ(container->GetMenuGram()->SetMenuFunction(menu), 0);
        EXPECT_EQ(context.Count("StopAndIdleHardware"), menu == 5 || menu == 1 ? 0 : 1) << menu;
    }
}

TEST_F(AcqGramTest, NotificationsTouchTheMeasurement)
{
    CNotifyBaseGram& notify = *container->GetNotifyGram();
    EXPECT_EQ(notify.OnNotification120(0), 0);
    EXPECT_EQ(notify.OnNotification121(0), 0);
    EXPECT_EQ(context.Count("StopMeasurement"), 2);
    notify.OnNotification22();
    EXPECT_EQ(context.Count("ClearAveragingProgress"), 1);
    EXPECT_EQ(notify.OnNotification71(0), 0);
}

TEST_F(AcqGramTest, TheRunResetPausesAndClearsTheRunWord)
{
    AcquisitionRunKind.store(3);
    ResetAcquisitionRun();
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
    // Comparing the whole list requires exactly one pause; set-up emptied it, since the list
    // outlives a single test.
    EXPECT_EQ(RecordedDelays(), std::vector<int32_t>{kAcqRunResetPauseMs});
}

TEST_F(AcqGramTest, TheRunRecordTakesTheAreasValuesInItsFieldOrder)
{
    CAcquisitionAcqGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetFunction77(77);
    // 79000 does not fit in 16 bits, so a narrowed field would read 13464, and two distinct values
    // expose swapped fields.
    gram.CAcquisitionBaseGram::SetFunction79(79000);
    RunParameters p;
    gram.BuildRunParameters(p);
    EXPECT_EQ(p.word1, 0u);
    EXPECT_EQ(p.wavelength, gram.GetWavelength());
    EXPECT_EQ(p.locatorTableKey, 77u);
    EXPECT_EQ(p.word18, 79000u);
}

} // namespace
} // namespace acqgramtest
