/*
 * Checks that a multicore trace slot reads and writes the fibre traces of a project. A setter
 * called on the slot's waveform, event table, free marker, acquisition parameters or adapter
 * passes its value to the traces that the viewer's selection covers, and the getter answers from
 * the first of them. Some values take a wider route, which reaches every fibre while the project's
 * settings are alike. The tests select, write through the slot and read the traces back directly,
 * so both ends of the path are compared.
 */
#include "analysis/record/OtdrFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int32_t kFibers = 4;
constexpr int32_t kMaxCore = 1;
// As a wavelength selection, 4 means all the traces of an entry, not an index: Select(2, 1,
// kAllWavelengths) reaches traces 0 and 3 alike.
constexpr int32_t kAllWavelengths = 4;

// The multicore trace slot as the application record links it, over a
// project of fibres 1 to 4 with cores 0 and 1 and two wavelengths. Slot and
// project are large: on the heap.
class MulticoreTraceRecordTest : public ::testing::Test {
protected:
    // The project gets its dimensions before a test looks up an entry, and the viewer gets the
    // project before the slot's objects are connected. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        ASSERT_TRUE(project->Initialise(""));
        ASSERT_TRUE(project->SetFiberCount(kFibers));
        ASSERT_TRUE(project->SetMaxCoreIndex(kMaxCore));
        ASSERT_TRUE(project->SetWavelengthCount(2));
        slot->viewer.SetProjectDataBase(project.get());
        ConnectMulticoreTraceSlot(*slot);
    }

    // Null when the project has no entry for the fibre and core. Callers that dereference the
    // result unchecked must ask for existing entries: with 60 fibres set, fibre 50 still resolves
    // and fibre 51 does not.
    CMulticoreFiberTrace* Trace(int32_t fiber, int32_t core, int32_t wavelength)
    {
        CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
        return entry != nullptr ? entry->GetTrace(wavelength) : nullptr;
    }

    // Fibre 0 selects every fibre. A failing ASSERT leaves this helper only: the calling test is
    // marked as failed but runs on.
    void Select(int32_t fiber, int32_t core, int32_t wavelength)
    {
        ASSERT_TRUE(slot->viewer.SetSelectedFiber(fiber));
        ASSERT_TRUE(slot->viewer.SetSelectedCore(core));
        ASSERT_TRUE(slot->viewer.SetSelectedWavelength(wavelength));
    }

    // Visits every trace of fibres 1 to 4 with its fibre, core and wavelength.
    void ForEachTrace(const std::function<void(CMulticoreFiberTrace&, int32_t, int32_t, int32_t)>& visit)
    {
        // Fibres count from 1, cores and traces from 0. The inner loop runs to kTraceCount and not
        // to the project's two wavelengths, so a callback that cares for those two alone must skip
        // the rest itself.
        for (int32_t fiber = 1; fiber <= kFibers; ++fiber) {
            for (int32_t core = 0; core <= kMaxCore; ++core) {
                for (int32_t w = 0; w < CMulticoreFiber::kTraceCount; ++w) {
                    visit(*Trace(fiber, core, w), fiber, core, w);
                }
            }
        }
    }

    IWaveform& Waveform() { return slot->trace; }

    // Declared before the slot and so destroyed after it, because the viewer is given a plain
    // pointer to this project.
    std::unique_ptr<CMulticoreFiberProjectDataBase> project = std::make_unique<CMulticoreFiberProjectDataBase>();
    std::unique_ptr<MulticoreTraceSlot> slot = std::make_unique<MulticoreTraceSlot>();
};

// The interval stays within one fibre and core when a fibre is selected and the settings differ.
// With fibre 0, or with settings alike, it goes to every fibre and core. The wavelength selection
// narrows the write in both situations.
TEST_F(MulticoreTraceRecordTest, SamplingIntervalFollowsTheWideSelection)
{
    struct Case {
        const char* name;
        int32_t fiber;
        int32_t core;
        int32_t wavelength;
        int32_t settingsDiffer;
        bool (*written)(int32_t fiber, int32_t core, int32_t wavelength);
    };
    // Case one expects 2000 in trace 1 of eight entries, 4 fibres times 2 cores. Case three names
    // fibre 2, core 1 and still expects every trace, because the settings are alike. Case four
    // names the same fibre and core with differing settings, which leaves 2/1/1 as the one trace
    // written.
    const Case cases[] = {
        {"all fibres, one wavelength", 0, 0, 1, 0, [](int32_t, int32_t, int32_t w) { return w == 1; }},
        {"all fibres while settings differ", 0, 1, kAllWavelengths, 1, [](int32_t, int32_t, int32_t) { return true; }},
        {"a fibre, settings alike", 2, 1, kAllWavelengths, 0, [](int32_t, int32_t, int32_t) { return true; }},
        {"a fibre, settings differ", 2, 1, 1, 1,
         [](int32_t f, int32_t c, int32_t w) { return f == 2 && c == 1 && w == 1; }},
    };
    for (const Case& c : cases) {
        // The reset goes straight to the traces, past the slot, so it does not depend on the
        // selection left by the case before.
        ForEachTrace([](CMulticoreFiberTrace& t, int32_t, int32_t, int32_t) {
            ASSERT_TRUE(t.GetAcquisitionParameter()->SetSamplingInterval(1000));
        });
        Select(c.fiber, c.core, c.wavelength);
        ASSERT_TRUE(project->SetSettingsDiffer(c.settingsDiffer));
        ASSERT_TRUE(Waveform().SetSamplingInterval(2000)) << c.name;
        ForEachTrace([&](CMulticoreFiberTrace& t, int32_t fiber, int32_t core, int32_t w) {
            EXPECT_EQ(t.GetAcquisitionParameter()->GetSamplingInterval(), c.written(fiber, core, w) ? 2000 : 1000)
                << c.name << ": trace " << fiber << "/" << core << "/" << w;
        });
        EXPECT_EQ(Waveform().GetSamplingInterval(), 2000) << c.name;
    }
}

// A new wavelength brings along the group index, backscatter coefficient and two loss thresholds
// of the project's record for it. Trace 1 of fibre 1, core 0 supplies the 1550 record; trace 0 of
// every entry must end up with the same values.
TEST_F(MulticoreTraceRecordTest, WavelengthGoesToEveryFibreAndTakesItsWavelengthRecord)
{
    // The project's wavelength records: 1310 nm from the first fibre's trace
    // 0, 1550 nm from its trace 1.
    CMulticoreFiberAnalysisParameter& at1550 = *Trace(1, 0, 1)->GetAnalysisParameter();
    ASSERT_TRUE(Trace(1, 0, 1)->GetAcquisitionParameter()->SetWavelength(1550));
    ASSERT_TRUE(at1550.SetGroupIndex(146500));
    ASSERT_TRUE(at1550.SetBackscatterCoefficient(-52000));
    ASSERT_TRUE(at1550.SetSectionLossThreshold(500));
    ASSERT_TRUE(at1550.SetTotalLossThreshold(30000));
    // Has to follow the five writes above, since the records are taken from the traces as they
    // stand at this moment.
    project->CollectWavelengthSettings();

    // Even a single fibre with differing settings: every fibre and core.
    Select(2, 1, 0);
    // Under these settings a sampling interval would stay within fibre 2, core 1; the wavelength
    // does not.
    ASSERT_TRUE(project->SetSettingsDiffer(1));
    ASSERT_TRUE(Waveform().SetWavelength(1550));
    ForEachTrace([&](CMulticoreFiberTrace& t, int32_t fiber, int32_t core, int32_t w) {
        if (w > 1) {
            return; // beyond the project's two wavelengths
        }
        const std::string where = std::to_string(fiber) + "/" + std::to_string(core) + "/" + std::to_string(w);
        // The condition groups as (w == 0 || first entry) ? 1550 : 1310. Trace 0 got 1550 from the
        // write and 1/0/1 was set by hand, while trace 1 of the other entries, such as 2/1/1,
        // keeps 1310.
        EXPECT_EQ(t.GetAcquisitionParameter()->GetWavelength(), w == 0 || (fiber == 1 && core == 0) ? 1550 : 1310)
            << where;
        if (w == 0) {
            const CMulticoreFiberAnalysisParameter& analysis = *t.GetAnalysisParameter();
            EXPECT_EQ(analysis.GetGroupIndex(), 146500) << where;
            EXPECT_EQ(analysis.GetBackscatterCoefficient(), -52000) << where;
            EXPECT_EQ(analysis.GetSectionLossThreshold(), 500) << where;
            EXPECT_EQ(analysis.GetTotalLossThreshold(), 30000) << where;
        }
    });
    EXPECT_EQ(Waveform().GetWavelength(), 1550);
}

// Runs the same getters twice: with a selected trace whose values were prepared, then with a
// selection that leads to no trace. The second time they answer fixed values, not the last ones
// read.
TEST_F(MulticoreTraceRecordTest, GettersReadTheFirstSelectedTraceOrTheTraceDefaults)
{
    // Neither the first fibre, core nor wavelength, so a getter that ignored part of the selection
    // would read another trace and miss the values set here.
    CMulticoreFiberTrace& shown = *Trace(3, 1, 1);
    ASSERT_TRUE(shown.GetAcquisitionParameter()->SetAcquisitionRange(50000000));
    ASSERT_TRUE(shown.GetAcquisitionParameter()->SetPulseWidth(1000));
    ASSERT_TRUE(shown.GetAcquisitionParameter()->SetFiberType(1));
    ASSERT_TRUE(shown.GetAcquisitionParameter()->SetSamplingInterval(2000));
    ASSERT_TRUE(shown.GetAcquisitionParameter()->SetDataPointCount(20000));
    ASSERT_TRUE(shown.GetAcquisitionParameter()->SetAcquisitionOffset(4000));
    ASSERT_TRUE(shown.GetAnalysisParameter()->SetGroupIndex(150000));
    ASSERT_TRUE(shown.GetAnalysisParameter()->SetBackscatterCoefficient(-55000));
    Select(3, 1, 1);

    struct Case {
        const char* name;
        // Called through IWaveform, these member pointers still dispatch to the connected trace's
        // overrides, which lets one table serve both loops.
        int32_t (IWaveform::*get)() const;
        int32_t selected;
        int32_t none;
    };
    const Case cases[] = {
        {"wavelength", &IWaveform::GetWavelength, 1310, 1},
        {"range", &IWaveform::GetAcquisitionRange, 50000000, 1},
        {"pulse width", &IWaveform::GetPulseWidth, 1000, 1},
        {"backscatter", &IWaveform::GetBackscatterCoefficient, -55000, -50000},
        {"group index", &IWaveform::GetGroupIndex, 150000, 148000},
        {"fibre type", &IWaveform::GetFiberType, 1, 0},
        {"points", &IWaveform::GetDataPointCount, 20000, 2},
        {"offset", &IWaveform::GetAcquisitionOffset, 4000, 0},
        {"interval", &IWaveform::GetSamplingInterval, 2000, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((Waveform().*c.get)(), c.selected) << c.name;
    }
    // The project now starts at fibre 10: fibre 3 lies outside it.
    ASSERT_TRUE(project->SetFirstFiberNumber(10));
    for (const Case& c : cases) {
        EXPECT_EQ((Waveform().*c.get)(), c.none) << c.name;
    }
    // The event table answers its own value.
    EXPECT_EQ(slot->eventList.GetSpliceLossThreshold(), slot->eventList.CEventList::GetSpliceLossThreshold());
}

// The slot's trace carries settings but no curve. Setting point 5 to 1000 reports success, yet
// HasData stays false and the point reads 0. The level shift likewise accepts 500 and still reads
// 0, so a true result here does not mean that a value was kept.
TEST_F(MulticoreTraceRecordTest, TheRecordsTraceHasNothingToDraw)
{
    IWaveform& trace = Waveform();
    const IWaveform& constTrace = trace;
    EXPECT_FALSE(trace.HasData());
    EXPECT_TRUE(trace.SetDataPoint(5, 1000));
    EXPECT_FALSE(trace.HasData());
    EXPECT_EQ(trace.GetDataPoints(), nullptr);
    EXPECT_EQ(constTrace.GetDataPoints(), nullptr);
    EXPECT_EQ(trace.GetDataPoint(5), 0);
    EXPECT_EQ(trace.GetExtraList(), nullptr);
    EXPECT_EQ(trace.GetLevelLimit(), 65535);
    EXPECT_EQ(trace.GetExtraValueA(), 1);
    EXPECT_EQ(trace.GetExtraValueB(), 1);
    EXPECT_EQ(trace.GetExtraIndex(), -1);
    EXPECT_EQ(trace.GetDateTime(), 0);
    EXPECT_TRUE(trace.SetLevelShift(500));
    EXPECT_EQ(trace.GetLevelShift(), 0);
}

TEST_F(MulticoreTraceRecordTest, AWriteStopsAtTheFirstMissingEntryOrRefusal)
{
    // 60 fibres of two cores run past the 100 entries at fibre 51.
    ASSERT_TRUE(project->SetFiberCount(60));
    // Sixty fibres of two cores ask for 120 entries. Fibre 50, core 1 is the hundredth (50 x 2)
    // and the last one there is, so the write below fails after reaching it and what it wrote is
    // not rolled back.
    ASSERT_EQ(project->GetFiberEntry(51, 0), nullptr);
    // Wavelength 0 confines the write to trace 0 of each entry, which is why 50/1/1 keeps 1000.
    Select(0, 0, 0);
    EXPECT_FALSE(Waveform().SetSamplingInterval(2000));
    EXPECT_EQ(Trace(1, 0, 0)->GetAcquisitionParameter()->GetSamplingInterval(), 2000);
    EXPECT_EQ(Trace(50, 1, 0)->GetAcquisitionParameter()->GetSamplingInterval(), 2000) << "written before";
    EXPECT_EQ(Trace(50, 1, 1)->GetAcquisitionParameter()->GetSamplingInterval(), 1000) << "not selected";

    // A value the fibre traces refuse changes nothing.
    ASSERT_TRUE(project->SetFiberCount(kFibers));
    // With four fibres again no entry is missing, so the false result comes from the value itself.
    EXPECT_FALSE(Waveform().SetSamplingInterval(40000));
    EXPECT_EQ(Trace(1, 0, 0)->GetAcquisitionParameter()->GetSamplingInterval(), 2000);

    // Without a project nothing is written.
    slot->viewer.SetProjectDataBase(nullptr);
    EXPECT_FALSE(Waveform().SetSamplingInterval(3000));
    // The table stores the value although the call fails: with no project to read, its getter
    // answers the 2000 just given.
    EXPECT_FALSE(slot->eventList.SetSpliceLossThreshold(2000));
    EXPECT_EQ(slot->eventList.GetSpliceLossThreshold(), 2000) << "the table's own value";
}

// One value of the record's event table, free marker, acquisition parameters
// or adapter: its setter and getter on the slot, the fibre-trace value it
// goes to, a value other than the default, and whether it goes through the
// wide selection (else the viewer's).
struct RecordValueCase {
    const char* name;
    std::function<bool(MulticoreTraceSlot&, int32_t)> set;
    std::function<int32_t(MulticoreTraceSlot&)> get;
    std::function<int32_t(CMulticoreFiberTrace&)> fibre;
    int32_t value;
    // Decides what a trace outside the selection must hold after the write: the new value if true,
    // its earlier one if false.
    bool wide;
};

// Turns a getter of the acquisition parameters into a reader of a fibre trace. Get is deduced, so
// getters with different return types fit, and the cast brings them to int32_t. The parentheses
// around the .* expression are needed because a call binds more tightly than .* does.
template <typename Get>
std::function<int32_t(CMulticoreFiberTrace&)> AcqValue(Get get)
{
    return [get](CMulticoreFiberTrace& t) { return static_cast<int32_t>((*t.GetAcquisitionParameter().*get)()); };
}

// Counterpart of AcqValue for the analysis parameters. The getter is captured by value, so the
// reader stays valid after this function returns.
template <typename Get>
std::function<int32_t(CMulticoreFiberTrace&)> AnaValue(Get get)
{
    return [get](CMulticoreFiberTrace& t) { return static_cast<int32_t>((*t.GetAnalysisParameter().*get)()); };
}

// The cases share one slot and one project, and what a case writes stays in place for the cases
// and checks that follow.
TEST_F(MulticoreTraceRecordTest, EachObjectWritesItsFibreValues)
{
    using S = MulticoreTraceSlot;
    using A = CMulticoreFiberAnalysisParameter;
    using Q = CMulticoreFiberAcquisitionParameter;
    // Lambdas even out the differing signatures: some setters take a second argument, and the
    // option flag is a bool mapped to 1 or 0. The braces in int32_t{...} make the compiler reject
    // a narrowing conversion.
    const RecordValueCase cases[] = {
        {"table method (ana 6)", [](S& s, int32_t v) { return s.eventList.SetApproximationMethod(v, true); },
         [](S& s) { return s.eventList.GetApproximationMethod(); }, AnaValue(&A::GetEventTableMethod), 0, false},
        {"option flag (ana 12)", [](S& s, int32_t v) { return s.eventList.SetOptionFlag(v != 0); },
         [](S& s) { return s.eventList.GetOptionFlag() ? 1 : 0; }, AnaValue(&A::GetOptionFlag), 1, false},
        {"splice (ana 13)", [](S& s, int32_t v) { return s.eventList.SetSpliceLossThreshold(v); },
         [](S& s) { return s.eventList.GetSpliceLossThreshold(); }, AnaValue(&A::GetSpliceLossThreshold), 2000, false},
        {"return loss (ana 14)", [](S& s, int32_t v) { return s.eventList.SetReturnLossThreshold(v); },
         [](S& s) { return s.eventList.GetReturnLossThreshold(); }, AnaValue(&A::GetReturnLossThreshold), 50000, false},
        {"splitter (ana 15)", [](S& s, int32_t v) { return s.eventList.SetSplitterLossThreshold(v); },
         [](S& s) { return s.eventList.GetSplitterLossThreshold(); }, AnaValue(&A::GetSplitterLossThreshold), 10000,
         false},
        {"section (ana 16)", [](S& s, int32_t v) { return s.eventList.SetSectionLossThreshold(v); },
         [](S& s) { return s.eventList.GetSectionLossThreshold(); }, AnaValue(&A::GetSectionLossThreshold), 2000, true},
        {"total (ana 17)", [](S& s, int32_t v) { return s.eventList.SetTotalLossThreshold(v); },
         [](S& s) { return s.eventList.GetTotalLossThreshold(); }, AnaValue(&A::GetTotalLossThreshold), 20000, true},
        {"reflective (ana 18)", [](S& s, int32_t v) { return s.eventList.SetReflectiveLossThreshold(v); },
         [](S& s) { return s.eventList.GetReflectiveLossThreshold(); }, AnaValue(&A::GetReflectiveLossThreshold), 3000,
         false},
        {"free-marker method (ana 5)", [](S& s, int32_t v) { return s.freeMarker.SetApproximationMethod(v, true); },
         [](S& s) { return s.freeMarker.GetApproximationMethod(); }, AnaValue(&A::GetApproximationMethod), 1, false},
        {"flag A (acq 4)", [](S& s, int32_t v) { return s.acquisitionParameter.SetFlagA(v); },
         [](S& s) { return int32_t{s.acquisitionParameter.GetFlagA()}; }, AcqValue(&Q::GetFlagA), 0, true},
        {"flag B (acq 9)", [](S& s, int32_t v) { return s.acquisitionParameter.SetFlagB(v); },
         [](S& s) { return int32_t{s.acquisitionParameter.GetFlagB()}; }, AcqValue(&Q::GetFlagB), 0, true},
        {"flag C (acq 11)", [](S& s, int32_t v) { return s.acquisitionParameter.SetFlagC(v); },
         [](S& s) { return int32_t{s.acquisitionParameter.GetFlagC()}; }, AcqValue(&Q::GetFlagC), 0, true},
        {"setting code (acq 6)", [](S& s, int32_t v) { return s.acquisitionParameter.SetSettingCode(v); },
         [](S& s) { return s.acquisitionParameter.GetSettingCode(); }, AcqValue(&Q::GetSettingCode), 2, true},
        {"search value (acq 12)", [](S& s, int32_t v) { return s.acquisitionParameter.SetSearchValue(v); },
         [](S& s) { return s.acquisitionParameter.GetSearchValue(); }, AcqValue(&Q::GetSearchValue), 7, true},
        {"measurement mode (acq 13)", [](S& s, int32_t v) { return s.acquisitionParameter.SetMeasurementMode(v); },
         [](S& s) { return s.acquisitionParameter.GetMeasurementMode(); }, AcqValue(&Q::GetMeasurementMode), 2, true},
        {"flag F (acq 14)", [](S& s, int32_t v) { return s.acquisitionParameter.SetFlagF(v); },
         [](S& s) { return int32_t{s.acquisitionParameter.GetFlagF()}; }, AcqValue(&Q::GetFlagF), 1, true},
        {"averaging unit (acq 15)", [](S& s, int32_t v) { return s.acquisitionParameter.SetAveragingUnit(v); },
         [](S& s) { return s.acquisitionParameter.GetAveragingUnit(); }, AcqValue(&Q::GetAveragingUnit), 2, true},
        {"average count (acq 16)", [](S& s, int32_t v) { return s.acquisitionParameter.SetAverageCountCode(v); },
         [](S& s) { return s.acquisitionParameter.GetAverageCountCode(); }, AcqValue(&Q::GetAverageCountCode), 5, true},
        {"averaging time (acq 17)", [](S& s, int32_t v) { return s.acquisitionParameter.SetAveragingTimeCode(v); },
         [](S& s) { return s.acquisitionParameter.GetAveragingTimeCode(); }, AcqValue(&Q::GetAveragingTimeCode), 7,
         true},
        {"search splice (ana 7)", [](S& s, int32_t v) { return s.adapter.SetSpliceLossThreshold(v); },
         [](S& s) { return s.adapter.GetSpliceLossThreshold(); }, AnaValue(&A::GetSearchSpliceLossThreshold), 200,
         true},
        {"search return loss (ana 8)", [](S& s, int32_t v) { return s.adapter.SetReturnLossThreshold(v); },
         [](S& s) { return s.adapter.GetReturnLossThreshold(); }, AnaValue(&A::GetSearchReturnLossThreshold), 60000,
         true},
        {"search fibre end (ana 9)", [](S& s, int32_t v) { return s.adapter.SetFirstEndOfFiberThreshold(v); },
         [](S& s) { return s.adapter.GetEndOfFiberThreshold(); }, AnaValue(&A::GetSearchEndOfFiberThreshold), 5000,
         true},
        {"search splitter (ana 10)", [](S& s, int32_t v) { return s.adapter.SetSplitterLossThreshold(v); },
         [](S& s) { return s.adapter.GetSplitterLossThreshold(); }, AnaValue(&A::GetSearchSplitterLossThreshold), 5000,
         true},
        {"fixed maximum (ana 11)", [](S& s, int32_t v) { return s.adapter.SetFixedMaximumFlag(v); },
         [](S& s) { return s.adapter.GetFixedMaximumFlag(); }, AnaValue(&A::GetFixedMaximumFlag), 1, true},
    };
    // Fibre 2, core 1 selected with settings alike: a value of the viewer's
    // selection reaches that fibre's traces alone, a wide one every fibre.
    Select(2, 1, kAllWavelengths);
    ASSERT_TRUE(project->SetSettingsDiffer(0));
    for (const RecordValueCase& c : cases) {
        // Trace 4/0/3 lies outside the selection in both fibre and core. It keeps its old splice
        // threshold, a narrow value, but takes the 2000 of the section threshold, a wide one.
        const int32_t before = c.fibre(*Trace(4, 0, 3));
        // If old and new value were equal, a narrow and a wide write would look the same on trace
        // 4/0/3.
        ASSERT_NE(before, c.value) << c.name << ": the case needs a value other than the default";
        ASSERT_TRUE(c.set(*slot, c.value)) << c.name;
        EXPECT_EQ(c.fibre(*Trace(2, 1, 0)), c.value) << c.name;
        EXPECT_EQ(c.fibre(*Trace(2, 1, 3)), c.value) << c.name;
        EXPECT_EQ(c.fibre(*Trace(4, 0, 3)), c.wide ? c.value : before) << c.name;
        EXPECT_EQ(c.get(*slot), c.value) << c.name;
    }

    // The getters read the selected fibre trace, not the object's own value.
    ASSERT_TRUE(Trace(2, 1, 0)->GetAnalysisParameter()->SetSpliceLossThreshold(3000));
    ASSERT_TRUE(Trace(2, 1, 0)->GetAnalysisParameter()->SetSearchSplitterLossThreshold(7000));
    ASSERT_TRUE(Trace(2, 1, 0)->GetAcquisitionParameter()->SetAverageCountCode(9));
    EXPECT_EQ(slot->eventList.GetSpliceLossThreshold(), 3000);
    EXPECT_EQ(slot->adapter.GetSplitterLossThreshold(), 7000);
    EXPECT_EQ(slot->acquisitionParameter.GetAverageCountCode(), 9);

    // A value the fibre traces refuse: the object keeps it, the call fails.
    EXPECT_FALSE(slot->freeMarker.SetApproximationMethod(2, true));
    EXPECT_EQ(slot->freeMarker.CStandardFreeMarker::GetApproximationMethod(), 2);
    EXPECT_EQ(slot->freeMarker.GetApproximationMethod(), 1);
}

// Flags D, E and G act on switches of the project as a whole, not on fibre traces: plug check,
// automatic search and fibre-in-use alarm.
TEST_F(MulticoreTraceRecordTest, ProjectSwitchesBehindFlagsDEAndG)
{
    CMulticoreAcquisitionParameter& parameters = slot->acquisitionParameter;
    ASSERT_TRUE(parameters.SetFlagD(1));
    ASSERT_TRUE(parameters.SetFlagE(0));
    ASSERT_TRUE(parameters.SetFlagG(0));
    EXPECT_EQ(project->GetPlugCheckOn(), 1);
    EXPECT_EQ(project->GetAutoSearchOn(), 0);
    EXPECT_EQ(project->GetFiberInUseAlarmOn(), 0);
    // Changes the project alone. The record's own flag E keeps the 0 set above, which shows again
    // once the project is detached.
    ASSERT_TRUE(project->SetAutoSearchOn(1));
    EXPECT_EQ(parameters.GetFlagE(), 1) << "read from the project";
    slot->viewer.SetProjectDataBase(nullptr);
    EXPECT_EQ(parameters.GetFlagE(), 0) << "the record's own value";
    EXPECT_FALSE(parameters.SetFlagD(0));
}

// With a project attached, initialising the viewer replaces settings in the fibre traces: for
// trace 3/1/2 a splice threshold of 5000 becomes 1000, and an end-of-fibre search threshold of
// 9000 becomes 3000.
TEST_F(MulticoreTraceRecordTest, InitialisingTheRecordWritesTheDefaultsIntoTheFibres)
{
    CMulticoreFiberTrace& t = *Trace(3, 1, 2);
    ASSERT_TRUE(t.GetAnalysisParameter()->SetSpliceLossThreshold(5000));
    ASSERT_TRUE(t.GetAnalysisParameter()->SetEventTableMethod(0));
    ASSERT_TRUE(t.GetAnalysisParameter()->SetApproximationMethod(1));
    ASSERT_TRUE(t.GetAnalysisParameter()->SetSearchSpliceLossThreshold(500));
    ASSERT_TRUE(t.GetAnalysisParameter()->SetSearchEndOfFiberThreshold(9000));
    // The splice threshold and both methods go by the viewer's own selection, so it is widened to
    // take in trace 3/1/2 before Initialise is called.
    Select(0, 0, kAllWavelengths);
    slot->viewer.Initialise();
    EXPECT_EQ(t.GetAnalysisParameter()->GetSpliceLossThreshold(), 1000);
    EXPECT_EQ(t.GetAnalysisParameter()->GetEventTableMethod(), 1);
    EXPECT_EQ(t.GetAnalysisParameter()->GetApproximationMethod(), 0);
    EXPECT_EQ(t.GetAnalysisParameter()->GetSearchSpliceLossThreshold(), 100);
    EXPECT_EQ(t.GetAnalysisParameter()->GetSearchEndOfFiberThreshold(), 3000);
}

} // namespace
