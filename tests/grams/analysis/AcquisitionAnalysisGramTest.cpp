#include "AnalysisGramWorld.h"

#include "analysis/search/EndSearch.h"
#include "grams/analysis/AcquisitionAnalysisGram.h"
#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/SoundDriver.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/CodeTables.h"
#include "trace/markers/IMarker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace analysisgramtest {
namespace {

namespace drv = lumidoc::drivers;

// The commands the sound driver received: start tone (18) with its word, stop (19).
struct SoundCommand {
    int32_t code;
    int32_t word;
    bool operator==(const SoundCommand&) const = default;
};
std::vector<SoundCommand> soundCommands;

int32_t RecordingSoundControl(int32_t code, void* block)
{
    soundCommands.push_back({code, code == 18 ? drv::BlockWord(block, 0) : 0});
    return 0;
}

class AcquisitionAnalysisGramTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        ASSERT_EQ(OsInitKernel(), 0);
        soundSlot_ = OsFindDevice("SOUND_DRV");
        if (soundSlot_ > 0) {
            OsRegisterDeviceAt(soundSlot_, drv::OpenNothing, drv::ReadNothing, drv::WriteNothing,
                               RecordingSoundControl, drv::CloseNothing);
        } else {
            drv::RegisterControlDriver("SOUND_DRV", RecordingSoundControl);
            soundSlot_ = OsFindDevice("SOUND_DRV");
        }
        soundCommands.clear();
    }
    void TearDown() override
    {
        OsRegisterDeviceAt(soundSlot_, drv::OpenNothing, drv::ReadNothing, drv::WriteNothing, SoundDriverIoctl,
                           drv::CloseNothing);
        AnalysisGramTest::TearDown();
    }

    CAcquisitionAnalysisGram& Acquisition() { return *static_cast<CAcquisitionAnalysisGram*>(acquisition); }
    AnalysisSlot& InUse() { return record.Slot(0); }

    // The trace in use: range code 100 (5,000,000) at the interval, the
    // data-point count that the range gives.
    void ShapeTrace(int32_t interval, int32_t pulseWidth)
    {
        IWaveform& trace = *InUse().trace;
        trace.SetAcquisitionRange(5000000);
        trace.SetSamplingInterval(interval);
        trace.SetDataPointCount(5000000 / interval);
        trace.SetPulseWidth(pulseWidth);
        trace.SetWavelength(1550);
        trace.SetAcquisitionOffset(0);
    }

private:
    int32_t soundSlot_ = -1;
};

// ---- The fibre-end alarm (94) ----

// A fibre falling from 40 dB ending at point 12,000 in a noise floor.
void FillFibreEndingAt(IWaveform& trace, int32_t count, int32_t end)
{
    std::mt19937 random(4);
    std::normal_distribution<double> noise(0, 20);
    std::vector<uint16_t> levels(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const double level = i < end ? 40000 - i + noise(random) : 5000 + std::fabs(noise(random)) * 20;
        levels[static_cast<size_t>(i)] = static_cast<uint16_t>(std::clamp(level, 0.0, 65535.0));
    }
    trace.SetDataPoints(0, count, levels.data());
}

class FiberEndAlarmTest : public AcquisitionAnalysisGramTest {
protected:
    void SetUp() override
    {
        AcquisitionAnalysisGramTest::SetUp();
        ShapeTrace(250, 1000);
        FillFibreEndingAt(*InUse().trace, 20000, 12000);
        acquisition->SetNotification(1);
        acquisition->SetNotificationAlarm(1);
        GetInstrumentStatus().SetDeferredAlert(1);
    }
    int32_t Request(int32_t cursor)
    {
        InUse().viewer.SetCursorPoint(cursor);
        return Dispatch(kAreaAcquisition, 94, 0);
    }
};

TEST_F(FiberEndAlarmTest, SoundsOnceWhileTheEndStaysBeyondTheCursorAndAgainAfterItCameBefore)
{
    ASSERT_NE(Acquisition().GetEndSearch(), nullptr);
    EXPECT_EQ(Request(5000), 0);
    EXPECT_EQ(soundCommands, (std::vector<SoundCommand>{{18, CAcquisitionAnalysisGram::kFiberEndToneLength}}));
    EXPECT_NEAR(Acquisition().GetEndSearch()->GetEndPoint(), 12000, 1000);
    EXPECT_EQ(Request(6000), 0);
    EXPECT_EQ(soundCommands.size(), 1u);

    // The end before the cursor: the tone stops, and the next crossing sounds.
    soundCommands.clear();
    EXPECT_EQ(Request(15000), 0);
    EXPECT_EQ(soundCommands, (std::vector<SoundCommand>{{19, 0}}));
    EXPECT_EQ(FiberEndAlarmActive.load(), 0);
    Request(5000);
    EXPECT_EQ(soundCommands.back(), (SoundCommand{18, CAcquisitionAnalysisGram::kFiberEndToneLength}));
}

TEST_F(FiberEndAlarmTest, MessageSwitchAnswersOneAndTheSwitchesGateTheAlarm)
{
    acquisition->SetNotificationMessage(1);
    acquisition->SetNotificationAlarm(0);
    EXPECT_EQ(Request(5000), 1);
    EXPECT_TRUE(soundCommands.empty());
    EXPECT_EQ(Request(5000), 0); // already sounded

    // Notification off, or no deferred alert: nothing runs.
    FiberEndAlarmActive.store(0);
    acquisition->SetNotification(0);
    EXPECT_EQ(Request(15000), 0);
    EXPECT_EQ(Request(5000), 0);
    acquisition->SetNotification(1);
    GetInstrumentStatus().SetDeferredAlert(0);
    EXPECT_EQ(Request(5000), 0);
    EXPECT_TRUE(soundCommands.empty());
    EXPECT_EQ(FiberEndAlarmActive.load(), 0);
}

// ---- Sampling interval (28) and the data-point limit (108) ----

class SamplingIntervalTest : public AcquisitionAnalysisGramTest {
protected:
    // Cursor, six marker points, distance reference and section on the
    // trace sampled at 250; at 0x4000 a 1000 ns pulse over 5,000,000 takes
    // the step 4000.
    void SetUp() override
    {
        AcquisitionAnalysisGramTest::SetUp();
        ShapeTrace(250, 1000);
        AnalysisSlot& slot = InUse();
        slot.PlaceEvents({6000, 12000});
        slot.SetReference(6000);
        slot.viewer.SetCursorPoint(8040);
        const int32_t points[] = {7000, 7500, 7990, 8000, 8100, 9000};
        for (int32_t kind = 0; kind < 6; ++kind) {
            ASSERT_TRUE(slot.marker.SetMarkerPoint(kind, points[kind])) << kind;
        }
        slot.section.SetStart(4000);
        slot.section.SetEnd(16000);
        slot.section.SetOrigin(5000);
        slot.viewer.SetLevelPosition(33000);
        slot.viewer.SetLevelScale(2000);
        ASSERT_TRUE(slot.viewer.SetZoomSpan(slot.viewer.GetWholeTraceSpan() / 4));
        ASSERT_TRUE(slot.viewer.SetStartPoint(2000));
        span_ = slot.viewer.GetZoomSpan();
    }
    // Distance of a point at the interval, and whether a point of the new
    // sampling lies within one new step of it.
    static void ExpectSameDistance(int32_t oldPoint, int32_t newPoint, const char* what)
    {
        EXPECT_GE(newPoint, 0) << what;
        EXPECT_LT(std::abs(newPoint * 4000 - oldPoint * 250), 4000) << what << " " << newPoint;
    }

    int32_t span_ = 0;
};

TEST_F(SamplingIntervalTest, DuringRealTimeEveryPointKeepsItsDistance)
{
    GetInstrumentStatus().SetRealtimeRunning(true);
    AnalysisSlot& slot = InUse();
    EXPECT_EQ(Dispatch(kAreaAcquisition, 28, 0x4000), 0);
    EXPECT_EQ(slot.trace->GetSamplingInterval(), 4000);
    EXPECT_EQ(slot.trace->GetDataPointCount(), 1250);
    EXPECT_EQ(slot.parameters.GetSettingCode(), 1);
    ExpectSameDistance(8040, slot.viewer.GetCursorPoint(), "cursor");
    const int32_t points[] = {7000, 7500, 7990, 8000, 8100, 9000};
    for (int32_t kind = 0; kind < 6; ++kind) {
        ExpectSameDistance(points[kind], slot.marker.GetMarkerPoint(kind), "marker");
    }
    ASSERT_TRUE(slot.events.HasReferenceEvent());
    ExpectSameDistance(6000, slot.events.GetReferenceItem()->GetMarker()->GetEventPoint(), "reference");
    ExpectSameDistance(4000, slot.section.GetStart(), "section start");
    ExpectSameDistance(16000, slot.section.GetEnd(), "section end");
    ExpectSameDistance(5000, slot.section.GetOrigin(), "section reference");
    EXPECT_EQ(slot.viewer.GetLevelPosition(), 33000);
    EXPECT_EQ(slot.viewer.GetLevelScale(), 2000);
    EXPECT_EQ(slot.viewer.GetZoomSpan(), span_);
    ExpectSameDistance(2000, slot.viewer.GetStartPoint(), "first point shown");
}

TEST_F(SamplingIntervalTest, WithoutRealTimeOnlyTheMarkersAreConverted)
{
    AnalysisSlot& slot = InUse();
    Dispatch(kAreaAcquisition, 28, 0x4000);
    EXPECT_EQ(slot.trace->GetSamplingInterval(), 4000);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), -1);
    EXPECT_EQ(slot.viewer.GetStartPoint(), 0);
    EXPECT_NE(slot.viewer.GetZoomSpan(), span_);
    ExpectSameDistance(8000, slot.marker.GetMarkerPoint(3), "marker");
    ExpectSameDistance(4000, slot.section.GetStart(), "section start");
}

TEST_F(SamplingIntervalTest, UnchangedStepLeavesTheTraceAlone)
{
    AnalysisSlot& slot = InUse();
    // 0x4000 again at the step it already has.
    ShapeTrace(4000, 1000);
    slot.viewer.SetCursorPoint(300);
    Dispatch(kAreaAcquisition, 28, 0x4000);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), 300);
    EXPECT_TRUE(slot.trace->HasData());
}

TEST_F(AcquisitionAnalysisGramTest, DataPointLimitFollowsTheScaleCode)
{
    ShapeTrace(250, 1000);
    const std::pair<uint16_t, int32_t> cases[] = {{1, 50000}, {2, 5000}, {0, 256000}, {7, 256000}};
    for (const auto& [code, limit] : cases) {
        EXPECT_EQ(Dispatch(kAreaAcquisition, 108, code), 0) << code;
        EXPECT_EQ(lumidoc::values::GetTraceSampleCount(), limit) << code;
    }
}

// ---- Distance range (20) and pulse width (21) ----

TEST_F(AcquisitionAnalysisGramTest, DistanceRangeCodeSetsTheTraceRangeAndRefreshesWhenItChanged)
{
    // Without a unit the automatic pulse width keeps the trace's, and with it
    // the step of 1000 ns: only the range change refreshes.
    gram->SetOtdrUnitSpec(nullptr);
    ShapeTrace(4000, 1000);
    AnalysisSlot& slot = InUse();
    slot.viewer.SetCursorPoint(300);
    // The range the trace has: no refresh, the cursor stays.
    EXPECT_EQ(Dispatch(kAreaAcquisition, 20, 100), 0);
    EXPECT_EQ(slot.trace->GetAcquisitionRange(), 5000000);
    EXPECT_EQ(slot.parameters.GetFlagA(), 0);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), 300);

    // Automatic: only the record's flag.
    Dispatch(kAreaAcquisition, 20, 1);
    EXPECT_EQ(slot.parameters.GetFlagA(), 1);
    EXPECT_EQ(slot.trace->GetAcquisitionRange(), 5000000);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), 300);

    // A new range refreshes the trace in use.
    Dispatch(kAreaAcquisition, 20, 200);
    EXPECT_EQ(slot.parameters.GetFlagA(), 0);
    EXPECT_EQ(slot.trace->GetAcquisitionRange(), 10000000);
    EXPECT_EQ(slot.viewer.GetCursorPoint(), -1);
}

TEST_F(AcquisitionAnalysisGramTest, PulseWidthOutsideTheListLeavesTheTraceAndAChangedOneUnfixesTheEvents)
{
    ShapeTrace(4000, 1000);
    AnalysisSlot& slot = InUse();
    Dispatch(kAreaAcquisition, 21, 777);
    EXPECT_EQ(slot.trace->GetPulseWidth(), 1000);
    EXPECT_EQ(slot.parameters.GetFlagB(), 0);

    analysis->CAnalysisBaseGram::SetEventFixState(1);
    Dispatch(kAreaAcquisition, 21, 500);
    EXPECT_EQ(slot.trace->GetPulseWidth(), 500);
    EXPECT_EQ(analysis->CAnalysisBaseGram::GetEventFixState(), 0);
}

// ---- Steps of the measurement entries ----

// A range that no step fits leaves the trace's step and count: no negative
// count reaches it.
TEST_F(AcquisitionAnalysisGramTest, StepAndCountFromAPulseWidthKeepTheTraceWhenNoStepFits)
{
    IWaveform& trace = *InUse().trace;
    ShapeTrace(250, 1000);
    CAcquisitionAnalysisGram::DeriveStepAndCount(trace, 1000);
    EXPECT_EQ(trace.GetSamplingInterval(), 4000);
    EXPECT_EQ(trace.GetDataPointCount(), 1250);

    // A 10 ns pulse takes 100 where the choice gives 50.
    trace.SetAcquisitionRange(250000);
    CAcquisitionAnalysisGram::DeriveStepAndCount(trace, 10);
    EXPECT_EQ(trace.GetSamplingInterval(), 100);
    EXPECT_EQ(trace.GetDataPointCount(), 2500);

    // More points than the limit at every step, or a width without a step.
    lumidoc::values::SetTraceSampleCount(5000);
    trace.SetAcquisitionRange(500000000);
    CAcquisitionAnalysisGram::DeriveStepAndCount(trace, 3);
    EXPECT_EQ(trace.GetSamplingInterval(), 100);
    EXPECT_EQ(trace.GetDataPointCount(), 2500);
    CAcquisitionAnalysisGram::DeriveStepAndCount(trace, -1);
    EXPECT_EQ(trace.GetSamplingInterval(), 100);
}

TEST_F(AcquisitionAnalysisGramTest, EmptyEntryTracesTakeTheirEntrysPulseWidthAndStep)
{
    menu->SetMenuFunction(13);
    SetMeasurementEntries(2);
    acquisition->SetStepPulseWidth(0, 1000, 0);
    acquisition->SetStepPulseWidth(1, 77, 0);
    for (int32_t n : {4, 5}) {
        IWaveform& trace = *record.Slot(n).trace;
        trace.Clear();
        trace.SetAcquisitionRange(5000000);
        trace.SetPulseWidth(300);
        trace.SetSamplingInterval(250);
    }
    EXPECT_EQ(Dispatch(kAreaAcquisition, 102, 0), 0);
    EXPECT_EQ(record.Slot(4).trace->GetPulseWidth(), 1000);
    EXPECT_EQ(record.Slot(4).trace->GetSamplingInterval(), 4000);
    // An unlisted width is refused by the trace; no step fits it.
    EXPECT_EQ(record.Slot(5).trace->GetPulseWidth(), 300);
    EXPECT_EQ(record.Slot(5).trace->GetSamplingInterval(), 250);
}

TEST(AcquisitionFiberKindTest, MultimodeBelowThirteenTenSingleModeAbove)
{
    const std::pair<uint16_t, int32_t> cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 1}, {5, 1},
                                                  {7, 1}, {8, 1}, {9, 1}, {10, 0}};
    for (const auto& [code, kind] : cases) {
        EXPECT_EQ(CAcquisitionAnalysisGram::FiberKindOfWavelength(code), kind) << code;
    }
}

TEST_F(AcquisitionAnalysisGramTest, RestoreGivesEveryOfferedSlotItsWavelengthAndFibreKind)
{
    unit.SetUnitType(1); // 1310 nm and 1550 nm
    record.Slot(0).trace->SetWavelength(850);
    record.Slot(1).trace->SetWavelength(850);
    record.Slot(2).trace->SetWavelength(850);
    Dispatch(kAreaAcquisition, 0, 0);
    EXPECT_EQ(record.Slot(1).trace->GetWavelength(), 1550);
    EXPECT_EQ(record.Slot(1).trace->GetFiberType(), 1);
    EXPECT_EQ(record.Slot(2).trace->GetWavelength(), 850);
}

// ---- Wavelength (16), fibre constants per wavelength, multi-trace display (96) ----

// The traces are cleared for the new measurement first: the slot in use
// counts as empty, so a wavelength that no other slot holds takes it.
TEST_F(AcquisitionAnalysisGramTest, WavelengthSelectsTheSlotOfThatWavelength)
{
    record.Slot(0).trace->SetWavelength(1310);
    record.Slot(1).trace->SetWavelength(1550);
    record.Slot(2).trace->SetWavelength(1625);
    record.normal.SetMasterIndex(2, true);
    EXPECT_EQ(Dispatch(kAreaAcquisition, 16, 5), 0); // 1550 nm
    EXPECT_EQ(record.normal.GetMasterIndex(), 1);
    EXPECT_FALSE(record.Slot(2).trace->HasData());

    // 850 nm: the slot in use, and its record's function-47 flag cleared.
    record.Slot(1).parameters.SetFlagG(1);
    Dispatch(kAreaAcquisition, 16, 1);
    EXPECT_EQ(record.normal.GetMasterIndex(), 1);
    EXPECT_EQ(record.Slot(1).parameters.GetFlagG(), 0);
}

TEST_F(AcquisitionAnalysisGramTest, FibreConstantsReachTheTraceOfTheirWavelength)
{
    record.Slot(0).trace->SetWavelength(1310);
    record.Slot(1).trace->SetWavelength(1550);
    record.Slot(1).PlaceEvents({1000, 2000});
    record.Slot(1).events.SetEventGroupIndex(0, 170000);
    EXPECT_EQ(acquisition->SetIndexOfRefractionFor(5, 190000), 0);
    EXPECT_EQ(record.Slot(1).trace->GetGroupIndex(), 179999);
    EXPECT_EQ(record.Slot(1).events.GetEventGroupIndex(0), 179999);
    EXPECT_NE(record.Slot(0).trace->GetGroupIndex(), 179999);
    acquisition->SetBackscatterCoefficientFor(3, -52345);
    EXPECT_EQ(record.Slot(0).trace->GetBackscatterCoefficient(), -52340);

    // In the multi-trace view every entry's trace, whatever its wavelength.
    menu->SetMenuFunction(13);
    acquisition->CAcquisitionBaseGram::SetStepRun(1);
    SetMeasurementEntries(2);
    acquisition->SetBackscatterCoefficientFor(5, -60000);
    EXPECT_EQ(record.Slot(4).trace->GetBackscatterCoefficient(), -60000);
    EXPECT_EQ(record.Slot(5).trace->GetBackscatterCoefficient(), -60000);
    EXPECT_NE(record.Slot(6).trace->GetBackscatterCoefficient(), -60000);
}

TEST_F(AcquisitionAnalysisGramTest, MultiTraceDisplayHandsTheTraceInUseBetweenTheManagers)
{
    menu->SetMenuFunction(13);
    record.Slot(0).trace->SetWavelength(1310);
    record.Slot(1).trace->SetWavelength(1550);
    record.normal.SetMasterIndex(1, true);
    // On: the second manager's current viewer takes the first's trace in use.
    EXPECT_EQ(Dispatch(kAreaAcquisition, 96, 1), 0);
    EXPECT_EQ(record.Slot(4).trace->GetWavelength(), 1550);
    EXPECT_EQ(acquisition->GetStepRun(), 1);

    // Off: the first manager selects the slot of that trace's wavelength
    // and takes its state back.
    record.Slot(4).trace->SetWavelength(1310);
    record.Slot(4).trace->SetGroupIndex(151000);
    Dispatch(kAreaAcquisition, 96, 0);
    EXPECT_EQ(record.normal.GetMasterIndex(), 0);
    EXPECT_EQ(record.Slot(0).trace->GetGroupIndex(), 151000);
}

TEST_F(AcquisitionAnalysisGramTest, RecordTakesTheAveragingAndSearchSettings)
{
    AnalysisSlot& slot = InUse();
    Dispatch(kAreaAcquisition, 24, 3);
    Dispatch(kAreaAcquisition, 25, 2);
    Dispatch(kAreaAcquisition, 26, 5);
    Dispatch(kAreaAcquisition, 27, 7);
    Dispatch(kAreaAcquisition, 33, 1);
    Dispatch(kAreaAcquisition, 46, 1);
    EXPECT_EQ(slot.parameters.GetMeasurementMode(), 3);
    EXPECT_EQ(slot.parameters.GetAveragingUnit(), 2);
    EXPECT_EQ(slot.parameters.GetAverageCountCode(), 5);
    EXPECT_EQ(slot.parameters.GetAveragingTimeCode(), 7);
    EXPECT_EQ(slot.parameters.GetFlagD(), 1);
    EXPECT_EQ(slot.parameters.GetFlagE(), 1);
    Dispatch(kAreaAcquisition, 46, 2);
    EXPECT_EQ(slot.parameters.GetFlagE(), 0);
    Dispatch(kAreaAcquisition, 45, 2);
    EXPECT_EQ(slot.trace->GetFiberType(), 2);
}

// ---- End-of-fibre entry (77), PON state (71), offset (32) ----

// The entry reaches the current trace's adapter, or slots 0 to 3 while
// several wavelengths are measured as one set (setting 3).
TEST_F(AcquisitionAnalysisGramTest, EndOfFibreEntryReachesTheCurrentOrEverySetAdapter)
{
    const auto thresholds = [&] {
        std::vector<int32_t> values;
        for (int32_t n = 0; n < 5; ++n) {
            values.push_back(record.Slot(n).adapter.GetEndOfFiberThreshold());
        }
        return values;
    };
    EXPECT_EQ(Dispatch(kAreaAcquisition, 77, 2), 0);
    EXPECT_EQ(thresholds(), (std::vector<int32_t>{65000, 3000, 3000, 3000, 3000}));
    acquisition->CAcquisitionBaseGram::SetSetting(3);
    Dispatch(kAreaAcquisition, 77, 4);
    EXPECT_EQ(thresholds(), (std::vector<int32_t>{65000, 65000, 65000, 65000, 3000}));
}

TEST_F(AcquisitionAnalysisGramTest, PonStateGoesToTheTraceInUseAndAChangeRefreshes)
{
    AnalysisSlot& slot = InUse();
    EXPECT_EQ(Dispatch(kAreaAcquisition, 71, 1), 0);
    EXPECT_EQ(slot.trace->GetExtraShortA(), 1);
    EXPECT_FALSE(slot.trace->HasData());
    // The same state again: the new data stays.
    slot.trace->SetDataPoint(10, 20000);
    Dispatch(kAreaAcquisition, 71, 1);
    EXPECT_TRUE(slot.trace->HasData());
}

// Within the range that the trace's points leave free (at most 5000 points
// of 250 over 5,000,000).
TEST_F(AcquisitionAnalysisGramTest, OffsetReachesTheTraceInUse)
{
    lumidoc::values::SetTraceSampleCount(5000);
    ShapeTrace(250, 1000);
    EXPECT_EQ(Dispatch(kAreaAcquisition, 32, 12000), 0);
    EXPECT_EQ(InUse().trace->GetAcquisitionOffset(), 12000);
}

// ---- Measurement entries (90, 91, 103) ----

// Function 91 counts the entries up (0 starts again) and selects the slot
// of the counted entry's wavelength (function 90).
TEST_F(AcquisitionAnalysisGramTest, CountedEntrySelectsTheSlotOfItsWavelength)
{
    record.Slot(0).trace->SetWavelength(1310);
    record.Slot(1).trace->SetWavelength(1550);
    acquisition->CAcquisitionBaseGram::SetFunction85(0, 3, 0); // 1310 nm
    acquisition->CAcquisitionBaseGram::SetFunction85(1, 5, 0); // 1550 nm
    EXPECT_EQ(Dispatch(kAreaAcquisition, 91, 1), 0);
    EXPECT_EQ(record.normal.GetMasterIndex(), 1);
    // 0 clears the entry viewers first and counts from entry 0.
    EXPECT_EQ(Dispatch(kAreaAcquisition, 91, 0), 0);
    EXPECT_EQ(record.normal.GetMasterIndex(), 0);
    for (int32_t n = 4; n < 8; ++n) {
        EXPECT_FALSE(record.Slot(n).trace->HasData()) << n;
    }
    EXPECT_TRUE(record.Slot(1).trace->HasData());
}

TEST_F(AcquisitionAnalysisGramTest, NewStepRunGivesEveryEntryViewerItsConditionsAndTheView)
{
    InUse().viewer.SetLevelPosition(41000);
    InUse().viewer.SetLevelScale(2000);
    SetMeasurementEntries(2);
    acquisition->SetStepPulseWidth(0, 1000, 0);
    acquisition->SetStepPulseWidth(1, 77, 0);
    acquisition->SetStepPonState(0, 1, 0);
    acquisition->SetStepAverageIndex(0, 6, 0);
    record.Slot(5).trace->SetPulseWidth(300);
    EXPECT_EQ(Dispatch(kAreaAcquisition, 103, 0), 0);
    AnalysisSlot& first = record.Slot(4);
    EXPECT_FALSE(first.trace->HasData());
    EXPECT_EQ(first.viewer.GetLevelPosition(), 41000);
    EXPECT_EQ(first.viewer.GetLevelScale(), 2000);
    EXPECT_EQ(first.trace->GetPulseWidth(), 1000);
    EXPECT_EQ(first.trace->GetExtraShortA(), 1);
    EXPECT_EQ(first.parameters.GetAveragingUnit(), 1);
    EXPECT_EQ(first.parameters.GetAverageCountCode(), 6);
    // An unlisted width leaves the trace's; an unset entry only takes the view.
    EXPECT_EQ(record.Slot(5).trace->GetPulseWidth(), 300);
    EXPECT_EQ(record.Slot(6).viewer.GetLevelPosition(), 41000);
    EXPECT_EQ(analysis->GetFunction55(), 0);
}

} // namespace
} // namespace analysisgramtest
