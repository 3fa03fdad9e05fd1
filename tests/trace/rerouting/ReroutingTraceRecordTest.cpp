/*
 * Checks the waveform, free marker, acquisition parameters and overview strip of the rerouting
 * record, which keep their values in the data manager's traces and find them through the viewer's
 * selection. Getters read one selected trace and fall back to defaults or to their own field when
 * it does not exist. Setters ignore the selected fibre, core and phase and write all of them,
 * limited by the wavelength selection and the wavelength count. The strip is the exception, as it
 * files levels with the selected traces alone. The links between viewer, manager and objects have
 * to be made before use.
 */
#include "support/trace/TraceBuilder.h"

#include "trace/rerouting/ReroutingAcquisitionParameter.h"
#include "trace/rerouting/ReroutingFreeMarker.h"
#include "trace/rerouting/ReroutingWaveform.h"
#include "trace/rerouting/ReroutingWaveformOverview.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One past the trace indexes 0 to 3; as a selection it means the wavelengths within the manager's
// count.
constexpr int32_t kAllWavelengths = 4;
constexpr int32_t kReroutingColumns = CReroutingWaveformOverview::kColumnCount;

// The rerouting trace record's objects linked to its viewer over a data
// manager as it starts: fibres 1 to 10 with cores 0 to 9 (the 100 entries),
// one wavelength. Manager and viewer are large: on the heap.
class ReroutingTraceRecordTest : public ::testing::Test {
protected:
    // The links run both ways: the viewer learns of each object, and each object gets the viewer,
    // through which it reaches the data manager.
    void SetUp() override
    {
        manager->Initialise();
        viewer->SetDataManager(manager.get());
        viewer->SetWaveform(&trace);
        viewer->SetMarker(&marker);
        viewer->SetAcquisitionParameter(&parameters);
        viewer->SetWaveformOverview(overview.get());
        marker.AttachWaveform(&trace);
        overview->SetViewer(viewer.get());
        trace.SetReroutingViewer(viewer.get());
        marker.SetReroutingViewer(viewer.get());
        parameters.SetReroutingViewer(viewer.get());
        overview->SetReroutingViewer(viewer.get());
    }

    // Null when the entry, the phase or the trace does not exist. Settings dereferences the
    // result, so it is meant for places known to exist.
    CReroutingFiberTrace* Trace(int32_t fiber, int32_t core, int32_t phase, int32_t wavelength)
    {
        CReroutingFiberParameter* entry = manager->GetFiberEntry(fiber, core);
        CReroutingFiberPhaseParameter* p = entry != nullptr ? entry->GetPhase(phase) : nullptr;
        return p != nullptr ? p->GetTrace(wavelength) : nullptr;
    }
    CReroutingMeasureParameter& Settings(int32_t fiber, int32_t core, int32_t phase, int32_t wavelength)
    {
        return *Trace(fiber, core, phase, wavelength)->GetMeasureParameter();
    }

    void Select(int32_t fiber, int32_t core, int32_t phase, int32_t wavelength)
    {
        ASSERT_TRUE(viewer->SetSelectedFiber(fiber));
        ASSERT_TRUE(viewer->SetSelectedCore(core));
        // The phase is not checked by the viewer: tests select phase 2, which does not exist, to
        // reach the fallbacks.
        viewer->SetSelectedPhase(phase);
        ASSERT_TRUE(viewer->SetSelectedWavelength(wavelength));
    }

    // Visits every trace of the 100 entries with its fibre, core, phase and wavelength.
    void ForEachTrace(const std::function<void(CReroutingFiberTrace&, int32_t, int32_t, int32_t, int32_t)>& visit)
    {
        // Goes straight to the manager, so it works whatever the viewer shows, but it needs the
        // numbering to start at fibre 1 with ten cores each.
        for (int32_t fiber = 1; fiber <= 10; ++fiber) {
            for (int32_t core = 0; core <= 9; ++core) {
                for (int32_t phase = 0; phase < CReroutingFiberParameter::kPhaseCount; ++phase) {
                    for (int32_t w = 0; w < CReroutingFiberPhaseParameter::kTraceCount; ++w) {
                        visit(*Trace(fiber, core, phase, w), fiber, core, phase, w);
                    }
                }
            }
        }
    }

    std::unique_ptr<CReroutingDataManager> manager = std::make_unique<CReroutingDataManager>();
    std::unique_ptr<CReroutingWaveformViewer> viewer = std::make_unique<CReroutingWaveformViewer>();
    std::unique_ptr<CReroutingWaveformOverview> overview = std::make_unique<CReroutingWaveformOverview>();
    CReroutingWaveform trace;
    CReroutingFreeMarker marker;
    CReroutingAcquisitionParameter parameters;
};

TEST_F(ReroutingTraceRecordTest, GettersReadTheSelectedTraceOrFallBack)
{
    // Raised first, so that the wavelength selections below are within the count.
    ASSERT_TRUE(manager->SetWavelengthCount(2));
    // The five wavelengths all differ, so the value read tells which trace it came from.
    ASSERT_TRUE(Settings(1, 0, 0, 0).SetWavelength(1550));
    ASSERT_TRUE(Settings(1, 0, 0, 1).SetWavelength(1300));
    ASSERT_TRUE(Settings(1, 0, 1, 0).SetWavelength(1625));
    ASSERT_TRUE(Settings(2, 3, 1, 0).SetWavelength(1490));
    ASSERT_TRUE(Settings(2, 3, 1, 1).SetWavelength(1650));
    ASSERT_TRUE(Settings(2, 3, 1, 0).SetSamplingInterval(2000));

    struct Case {
        const char* name;
        int32_t fiber;
        int32_t core;
        int32_t phase;
        int32_t wavelength;
        int32_t expected;
    };
    // With fibre 0 both the core and the phase of the selection are ignored: core 3 and phase 1
    // still give 1550 from core 0 in phase 0, not the 1625 of phase 1.
    const Case cases[] = {
        {"all fibres: the first fibre's core 0 in phase 0", 0, 3, 1, 0, 1550},
        {"all fibres, wavelength 1", 0, 3, 1, 1, 1300},
        {"all fibres and wavelengths", 0, 0, 0, kAllWavelengths, 1550},
        {"a fibre, core and phase", 2, 3, 1, kAllWavelengths, 1490},
        {"with a wavelength", 2, 3, 1, 1, 1650},
    };
    for (const Case& c : cases) {
        Select(c.fiber, c.core, c.phase, c.wavelength);
        EXPECT_EQ(trace.GetWavelength(), c.expected) << c.name;
    }
    Select(2, 3, 1, 0);
    EXPECT_EQ(trace.GetSamplingInterval(), 2000);

    // A phase that does not exist: the trace defaults, and no sampling
    // interval at all.
    viewer->SetSelectedPhase(2);
    EXPECT_EQ(trace.GetWavelength(), 1);
    EXPECT_EQ(trace.GetGroupIndex(), 148000);
    // A missing phase gives 0 here, whereas a missing entry gives the default interval of 1 in the
    // table below.
    EXPECT_EQ(trace.GetSamplingInterval(), 0);

    // Eleven fibres of ten cores: fibre 11 lies beyond the 100 entries.
    ASSERT_TRUE(manager->SetFiberCount(11));
    // The viewer accepts fibre 11 because the fibre count allows it, but core 0 of it would be
    // entry (11 - 1) * 10 = 100. Selecting phase 0 again leaves the missing entry as the sole
    // cause.
    Select(11, 0, 0, 0);
    struct Default {
        const char* name;
        int32_t (IWaveform::*get)() const;
        int32_t expected;
    };
    // The getters are taken from the interface; calling through them still reaches the overrides
    // of the rerouting waveform.
    const Default defaults[] = {
        {"wavelength", &IWaveform::GetWavelength, 1},
        {"range", &IWaveform::GetAcquisitionRange, 1},
        {"pulse width", &IWaveform::GetPulseWidth, 1},
        {"backscatter", &IWaveform::GetBackscatterCoefficient, -50000},
        {"group index", &IWaveform::GetGroupIndex, 148000},
        {"fibre type", &IWaveform::GetFiberType, 0},
        {"points", &IWaveform::GetDataPointCount, 2},
        {"offset", &IWaveform::GetAcquisitionOffset, 0},
        {"interval", &IWaveform::GetSamplingInterval, 1},
    };
    for (const Default& d : defaults) {
        EXPECT_EQ((trace.*d.get)(), d.expected) << d.name;
    }
    EXPECT_FALSE(trace.HasData());
    EXPECT_EQ(trace.GetDataPoints(), nullptr);
    EXPECT_EQ(trace.GetLevelLimit(), 65535);
    EXPECT_EQ(trace.GetExtraIndex(), -1);
    EXPECT_EQ(trace.GetExtraValueA(), 0);
}

TEST_F(ReroutingTraceRecordTest, SettersWriteEveryFibreCoreAndPhase)
{
    // Whatever fibre the viewer shows.
    Select(3, 2, 1, kAllWavelengths);
    // 200000 is clamped to 179999 by each trace and still counts as success. With one wavelength
    // in the manager, "all" means trace 0.
    ASSERT_TRUE(trace.SetGroupIndex(200000));
    ForEachTrace([](CReroutingFiberTrace& t, int32_t fiber, int32_t core, int32_t phase, int32_t w) {
        EXPECT_EQ(t.GetMeasureParameter()->GetGroupIndex(), w == 0 ? 179999 : 148000)
            << fiber << "/" << core << "/" << phase << "/" << w;
    });

    // Two wavelengths, all selected: traces 0 and 1 of both phases.
    ASSERT_TRUE(manager->SetWavelengthCount(2));
    ASSERT_TRUE(trace.SetSamplingInterval(2000));
    ForEachTrace([](CReroutingFiberTrace& t, int32_t fiber, int32_t core, int32_t phase, int32_t w) {
        // Traces 2 and 3 lie beyond the wavelength count and keep their default of 1000.
        EXPECT_EQ(t.GetMeasureParameter()->GetSamplingInterval(), w < 2 ? 2000 : 1000)
            << fiber << "/" << core << "/" << phase << "/" << w;
    });
    // One wavelength selected: that trace alone.
    Select(3, 2, 1, 1);
    ASSERT_TRUE(trace.SetPulseWidth(500));
    // The viewer shows fibre 3, core 2, phase 1, yet the last entry and the other phase are
    // written too.
    EXPECT_EQ(Settings(10, 9, 0, 1).GetPulseWidth(), 500);
    EXPECT_EQ(Settings(10, 9, 0, 0).GetPulseWidth(), 20000);

    // A value the traces refuse changes nothing; no wavelengths at all is an
    // empty selection, which succeeds.
    EXPECT_FALSE(trace.SetSamplingInterval(0));
    EXPECT_EQ(Settings(1, 0, 0, 1).GetSamplingInterval(), 2000);
    ASSERT_TRUE(manager->SetWavelengthCount(0));
    Select(0, 0, 0, kAllWavelengths);
    // Success does not prove that a value was stored: with zero wavelengths there is nothing to
    // write, and the 2000 remains.
    EXPECT_TRUE(trace.SetSamplingInterval(3000));
    EXPECT_EQ(Settings(1, 0, 0, 0).GetSamplingInterval(), 2000);

    // Past the 100 entries the write stops; what came before keeps the value.
    ASSERT_TRUE(manager->SetWavelengthCount(1));
    ASSERT_TRUE(manager->SetFiberCount(11));
    // False comes from fibre 11, after the 100 entries have taken the value. There is no rollback.
    EXPECT_FALSE(trace.SetFiberType(2));
    EXPECT_EQ(Settings(1, 0, 0, 0).GetFiberType(), 2);
    EXPECT_EQ(Settings(10, 9, 1, 0).GetFiberType(), 2);

    // Without a data manager nothing is written.
    viewer->SetDataManager(nullptr);
    EXPECT_FALSE(trace.SetFiberType(1));
}

TEST_F(ReroutingTraceRecordTest, TheViewerRefusesSelectionsWithoutADataManager)
{
    auto alone = std::make_unique<CReroutingWaveformViewer>();
    EXPECT_FALSE(alone->SetSelectedFiber(1));
    EXPECT_FALSE(alone->SetSelectedFiber(0));
    EXPECT_FALSE(alone->SetSelectedCore(0));
    // Selecting all wavelengths needs no count to check against, so it is the one selection
    // accepted without a manager.
    EXPECT_TRUE(alone->SetSelectedWavelength(kAllWavelengths));
    EXPECT_FALSE(alone->SetSelectedWavelength(0));

    ASSERT_TRUE(manager->SetWavelengthCount(0));
    EXPECT_TRUE(viewer->SetSelectedWavelength(kAllWavelengths));
    // With a count of 0, index 0 is still accepted and index 1 is the first to be refused.
    EXPECT_TRUE(viewer->SetSelectedWavelength(0));
    EXPECT_FALSE(viewer->SetSelectedWavelength(1));
    // The manager starts with fibres 1 to 10 and cores 0 to 9, so 11 and 10 are the first values
    // outside.
    EXPECT_FALSE(viewer->SetSelectedFiber(11));
    EXPECT_TRUE(viewer->SetSelectedFiber(10));
    EXPECT_FALSE(viewer->SetSelectedCore(10));
}

TEST_F(ReroutingTraceRecordTest, TheFreeMarkerMethodGoesToEveryTrace)
{
    Select(4, 1, 1, 0);
    // The selection limits the wavelength alone: trace 0 of both phases changes in all 100
    // entries.
    ASSERT_TRUE(marker.SetApproximationMethodForSelection(1));
    ForEachTrace([](CReroutingFiberTrace& t, int32_t fiber, int32_t core, int32_t phase, int32_t w) {
        EXPECT_EQ(t.GetMeasureParameter()->GetApproximationMethod(), w == 0 ? 1 : 0)
            << fiber << "/" << core << "/" << phase << "/" << w;
    });
    EXPECT_EQ(marker.GetApproximationMethod(), 1);

    // The traces take only 0 and 1; the marker keeps what its base took.
    EXPECT_FALSE(marker.SetApproximationMethodForSelection(2));
    // The qualified call bypasses the override to show the marker's own field. The base accepted 2
    // before the traces refused it, so the two differ after a failed call.
    EXPECT_EQ(marker.CStandardFreeMarker::GetApproximationMethod(), 2);
    EXPECT_EQ(Settings(1, 0, 0, 0).GetApproximationMethod(), 1);
    EXPECT_EQ(marker.GetApproximationMethod(), 1) << "read from the selected trace";

    // Initialising goes back to the two-point line everywhere.
    marker.Initialise();
    EXPECT_EQ(Settings(4, 1, 1, 0).GetApproximationMethod(), 0);
    EXPECT_EQ(Settings(10, 9, 0, 0).GetApproximationMethod(), 0);
    ASSERT_TRUE(marker.SetApproximationMethodForSelection(1));
    ASSERT_TRUE(Settings(4, 1, 1, 0).SetApproximationMethod(1));
    marker.ResetApproximationMethod();
    EXPECT_EQ(Settings(4, 1, 1, 0).GetApproximationMethod(), 0);

    // Without the selected trace the marker answers its own method.
    ASSERT_TRUE(marker.SetApproximationMethod(1, true));
    // With no trace to read, the getter answers from the marker's own field, which the line above
    // has set to 1.
    viewer->SetSelectedPhase(2);
    EXPECT_EQ(marker.GetApproximationMethod(), 1);
}

TEST_F(ReroutingTraceRecordTest, AcquisitionParametersGoToEveryTrace)
{
    using P = CAcquisitionParameter;
    using M = CReroutingMeasureParameter;
    // The function wrappers bring setters and getters of different types into one table; the
    // values are compared as int32_t.
    struct Case {
        const char* name;
        std::function<bool(P&, int32_t)> set;
        std::function<int32_t(const P&)> get;
        std::function<int32_t(const M&)> stored;
        int32_t value;
    };
    // Each helper returns a closure that holds the member pointer by value, so it remains usable
    // after the helper has returned. The pointers name the base class, and virtual calls lead on
    // to the rerouting overrides.
    const auto getter = [](auto get) { return [get](const P& p) { return static_cast<int32_t>((p.*get)()); }; };
    const auto setting = [](auto get) { return [get](const M& m) { return static_cast<int32_t>((m.*get)()); }; };
    const auto setter = [](auto set) { return [set](P& p, int32_t v) { return (p.*set)(v); }; };
    const Case cases[] = {
        {"flag A", setter(&P::SetFlagA), getter(&P::GetFlagA), setting(&M::GetFlagA), 0},
        {"flag B", setter(&P::SetFlagB), getter(&P::GetFlagB), setting(&M::GetFlagB), 0},
        {"flag C", setter(&P::SetFlagC), getter(&P::GetFlagC), setting(&M::GetFlagC), 0},
        {"setting code", setter(&P::SetSettingCode), getter(&P::GetSettingCode), setting(&M::GetSettingCode), 2},
        {"search value", setter(&P::SetSearchValue), getter(&P::GetSearchValue), setting(&M::GetSearchValue), 9},
        {"flag D", setter(&P::SetFlagD), getter(&P::GetFlagD), setting(&M::GetFlagD), 0},
        {"measurement mode", setter(&P::SetMeasurementMode), getter(&P::GetMeasurementMode),
         setting(&M::GetMeasurementMode), 2},
        {"flag F", setter(&P::SetFlagF), getter(&P::GetFlagF), setting(&M::GetFlagF), 1},
        {"averaging unit", setter(&P::SetAveragingUnit), getter(&P::GetAveragingUnit),
         setting(&M::GetAveragingUnit), 2},
        {"average count", setter(&P::SetAverageCountCode), getter(&P::GetAverageCountCode),
         setting(&M::GetAverageCountCode), 6},
        {"averaging time", setter(&P::SetAveragingTimeCode), getter(&P::GetAveragingTimeCode),
         setting(&M::GetAveragingTimeCode), 8},
        {"flag G", setter(&P::SetFlagG), getter(&P::GetFlagG), setting(&M::GetFlagG), 1},
    };
    Select(5, 5, 1, kAllWavelengths);
    for (const Case& c : cases) {
        const int32_t before = c.stored(Settings(10, 9, 0, 0));
        // If the value equalled the default, the checks below would pass even without a write.
        ASSERT_NE(before, c.value) << c.name << ": the case needs a value other than the default";
        ASSERT_TRUE(c.set(parameters, c.value)) << c.name;
        EXPECT_EQ(c.stored(Settings(1, 0, 0, 0)), c.value) << c.name;
        EXPECT_EQ(c.stored(Settings(10, 9, 1, 0)), c.value) << c.name;
        // Trace 1 is outside the single wavelength of the manager and has to keep what it had.
        EXPECT_EQ(c.stored(Settings(10, 9, 1, 1)), before) << c.name << ": beyond the wavelength count";
        EXPECT_EQ(c.get(parameters), c.value) << c.name;
    }

    // The getters read the selected trace; without it, the record's own field.
    ASSERT_TRUE(Settings(5, 5, 1, 0).SetAverageCountCode(3));
    EXPECT_EQ(parameters.GetAverageCountCode(), 3);
    viewer->SetSelectedPhase(2);
    // The setter keeps a copy in the object as well as in the traces, and that copy answers when
    // the selected trace is missing.
    EXPECT_EQ(parameters.GetAverageCountCode(), 6);

    // Flag E is the record's alone.
    ASSERT_TRUE(parameters.SetFlagE(1));
    EXPECT_EQ(parameters.GetFlagE(), 1);
}

TEST_F(ReroutingTraceRecordTest, TheStripShowsTheLevelsFiledWithTheSelectedTrace)
{
    std::array<int32_t, 300> dst{};
    int32_t copied = 0;

    // Not measured: as many -1 as asked for.
    Select(2, 4, 1, 0);
    dst.fill(7);
    // An unmeasured trace is a success with empty columns, not a failure.
    ASSERT_TRUE(overview->ComputeColumns(dst.data(), 30, &copied));
    EXPECT_EQ(copied, 30);
    EXPECT_EQ(std::vector<int32_t>(dst.begin(), dst.begin() + 30), std::vector<int32_t>(30, -1));
    EXPECT_EQ(dst[30], 7);

    // A measured fibre reduced and filed with the selected trace alone.
    std::unique_ptr<CWaveform> measured = tracetest::MakeTrace(10000);
    tracetest::DrawFibre(*measured, 40000, 2, {{3000, 500, 3000}, {6000, 900}});
    // Fibre, core and wavelength are all given, so the levels go to this one trace.
    ASSERT_TRUE(overview->StoreForSelection(measured->GetDataPoints(), 0));
    // The strip goes on pointing at the points it was given, so they have to outlive its use of
    // them.
    EXPECT_EQ(overview->GetDataPoints(), measured->GetDataPoints());
    CReroutingFiberTrace& shown = *Trace(2, 4, 1, 0);
    EXPECT_EQ(shown.GetOverviewPoints()->GetLevelCount(), kReroutingColumns);
    EXPECT_EQ(Trace(2, 4, 0, 0)->GetOverviewPoints()->GetLevelCount(), kReroutingColumns) << "untouched";
    // Storing does not mark the trace as measured. Without this line the strip would go on showing
    // -1 for the levels just filed.
    shown.SetMeasured(true);
    const int32_t* filed = shown.GetOverviewPoints()->GetLevels();
    // A copy of the full width, to compare with what the strip returns. The pointer itself stays
    // usable below, since lowering the count does not move the levels.
    const std::vector<int32_t> stored(filed, filed + kReroutingColumns);
    EXPECT_GT(stored[0], 30000) << "the fibre's start level";
    EXPECT_LT(stored[kReroutingColumns - 1], stored[0]);

    dst.fill(7);
    ASSERT_TRUE(overview->ComputeColumns(dst.data(), kReroutingColumns, &copied));
    EXPECT_EQ(copied, kReroutingColumns);
    EXPECT_EQ(std::vector<int32_t>(dst.begin(), dst.begin() + kReroutingColumns), stored);

    // 200 levels filed, 250 asked for: the 200.
    ASSERT_TRUE(shown.GetOverviewPoints()->SetLevelCount(200));
    dst.fill(7);
    ASSERT_TRUE(overview->ComputeColumns(dst.data(), kReroutingColumns, &copied));
    // The strip copies the smaller of the two counts and leaves the rest of the buffer as it was,
    // as the 7 at index 200 shows.
    EXPECT_EQ(copied, 200);
    EXPECT_EQ(std::vector<int32_t>(dst.begin(), dst.begin() + 200), std::vector<int32_t>(filed, filed + 200));
    EXPECT_EQ(dst[200], 7);

    // A phase that does not exist.
    viewer->SetSelectedPhase(2);
    // Unlike an unmeasured trace, a missing one makes both showing and storing fail.
    EXPECT_FALSE(overview->ComputeColumns(dst.data(), kReroutingColumns, &copied));
    EXPECT_FALSE(overview->StoreForSelection(measured->GetDataPoints(), 0));
}

TEST_F(ReroutingTraceRecordTest, StoringForAllFibresFilesEveryTrace)
{
    std::unique_ptr<CWaveform> measured = tracetest::MakeTrace(10000);
    tracetest::DrawFibre(*measured, 40000, 2, {{3000, 500}});
    ForEachTrace([](CReroutingFiberTrace& t, int32_t, int32_t, int32_t, int32_t) {
        // Lowered because the count starts at the full strip width, which would hide whether a
        // trace was filed. The ASSERT leaves the lambda alone, so the visit goes on.
        ASSERT_TRUE(t.GetOverviewPoints()->SetLevelCount(2));
    });
    Select(0, 0, 0, kAllWavelengths);
    ASSERT_TRUE(overview->StoreForSelection(measured->GetDataPoints(), 0));
    ForEachTrace([](CReroutingFiberTrace& t, int32_t fiber, int32_t core, int32_t phase, int32_t w) {
        // Fibre 0 covers both phases of all entries, while the single wavelength limits the store
        // to trace 0.
        EXPECT_EQ(t.GetOverviewPoints()->GetLevelCount(), w == 0 ? kReroutingColumns : 2)
            << fiber << "/" << core << "/" << phase << "/" << w;
    });

    // Nothing to reduce, or no data manager: nothing is filed.
    ASSERT_TRUE(Trace(1, 0, 0, 0)->GetOverviewPoints()->SetLevelCount(2));
    EXPECT_FALSE(overview->StoreForSelection(nullptr, 0));
    // The points are valid in the next call, so its failure is due to the missing manager alone.
    viewer->SetDataManager(nullptr);
    EXPECT_FALSE(overview->StoreForSelection(measured->GetDataPoints(), 0));
    viewer->SetDataManager(manager.get());
    EXPECT_EQ(Trace(1, 0, 0, 0)->GetOverviewPoints()->GetLevelCount(), 2);
}

TEST_F(ReroutingTraceRecordTest, TotalDistanceIsTheLongestWavelengths)
{
    ASSERT_TRUE(manager->SetWavelengthCount(2));
    // Stored with fibre 1, core 0, phase 0, since that is the trace read while all fibres are
    // selected.
    ASSERT_TRUE(Settings(1, 0, 0, 0).SetAcquisitionRange(10000000));
    ASSERT_TRUE(Settings(1, 0, 0, 1).SetAcquisitionRange(30000000));
    // Differs from the 148000 of the other wavelength, so the longest range has to be converted
    // with the group index that belongs to it.
    ASSERT_TRUE(Settings(1, 0, 0, 1).SetGroupIndex(146800));
    Select(0, 0, 0, kAllWavelengths);
    EXPECT_DOUBLE_EQ(overview->GetTotalDistance(), CWaveformOverview::TimeToDistanceCapped(30000000, 146800));
    EXPECT_EQ(viewer->GetSelectedWavelength(), kAllWavelengths) << "the selection is put back";
    ASSERT_TRUE(manager->SetWavelengthCount(0));
    // Without wavelengths there is no range to compare, and the distance is 0 rather than one from
    // the default settings.
    EXPECT_EQ(overview->GetTotalDistance(), 0);
}

} // namespace
