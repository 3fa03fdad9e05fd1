/*
 * Checks that the multicore strip files a reduced waveform with the traces the viewer's selection
 * covers, shows the levels filed with the first of them, and derives its total distance from the
 * project's wavelengths. The fixture links a measured trace and a project to one viewer and hands
 * that viewer to the strip, so a test steers the strip by changing the selection or by swapping
 * what the viewer points at. Selection, project counts and filed levels are shared state: later
 * steps of a test see what earlier steps left unless it is put back.
 */
#include "trace/multicore/MulticoreWaveformOverView.h"

#include "support/trace/TraceBuilder.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using tracetest::DrawFibre;
using tracetest::MakeTrace;

constexpr int32_t kCount = 25000;
constexpr int32_t kColumns = CMulticoreWaveformOverView::kColumnCount;
constexpr int32_t kFibers = 4;
constexpr int32_t kMaxCore = 1;

// The plain reduction at the width of the multicore strip.
class CWideOverview : public CWaveformOverview {
public:
    // The width is the one thing that differs from the base class, so ComputeColumns gives the
    // levels a store is expected to file, without any filing involved.
    int32_t GetColumnCount() const override { return kColumns; }
};

// A trace that claims a single point, as the multicore record's trace can.
class COnePointTrace : public CWaveform {
public:
    int32_t GetDataPointCount() const override { return 1; }
};

// A project of fibres 1 to 4 with cores 0 and 1 and two wavelengths, the
// multicore viewer over it and a measured trace to reduce.
class MulticoreWaveformOverViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawFibre(*trace, 40000, 1, {{8000, 500, 3000}, {16000, 900}});
        ASSERT_TRUE(trace->SetAcquisitionRange(2000 * kCount));
        ASSERT_TRUE(project->Initialise(""));
        ASSERT_TRUE(project->SetFiberCount(kFibers));
        ASSERT_TRUE(project->SetMaxCoreIndex(kMaxCore));
        ASSERT_TRUE(project->SetWavelengthCount(2));
        // The viewer and the strip receive raw pointers here; the fixture stays the owner.
        viewer->SetWaveform(trace.get());
        viewer->SetProjectDataBase(project.get());
        overview->SetViewer(viewer.get());
        // The strip takes the same viewer through two setters. StoreForSelection fails when this
        // second link is left out.
        overview->SetMulticoreViewer(viewer.get());
    }

    // Null when the project has no entry for the fibre and core. Callers that dereference the
    // result at once have to stay within the project's entries.
    CMulticoreFiberTrace* Trace(int32_t fiber, int32_t core, int32_t wavelength)
    {
        CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
        return entry != nullptr ? entry->GetTrace(wavelength) : nullptr;
    }

    // A failed ASSERT leaves this helper but not the calling test, which would run on with a
    // partly changed selection.
    void Select(int32_t fiber, int32_t core, int32_t wavelength)
    {
        ASSERT_TRUE(viewer->SetSelectedFiber(fiber));
        ASSERT_TRUE(viewer->SetSelectedCore(core));
        ASSERT_TRUE(viewer->SetSelectedWavelength(wavelength));
    }

    // Visits every trace of fibres 1 to 4 with its fibre, core and wavelength.
    template <typename Visit>
    void ForEachTrace(Visit visit)
    {
        // Fibres count from 1, cores and wavelengths from 0. The inner loop covers the trace slots
        // of an entry, including those beyond the project's two wavelengths.
        for (int32_t fiber = 1; fiber <= kFibers; ++fiber) {
            for (int32_t core = 0; core <= kMaxCore; ++core) {
                for (int32_t w = 0; w < CMulticoreFiber::kTraceCount; ++w) {
                    visit(Trace(fiber, core, w), fiber, core, w);
                }
            }
        }
    }

    // Every trace: count 2, no levels, data flag set so that filed levels
    // read back.
    void PrepareTraces()
    {
        const std::vector<int32_t> none(kColumns, -1);
        ForEachTrace([&](CMulticoreFiberTrace* t, int32_t, int32_t, int32_t) {
            // The count of 2 is the mark of an untouched trace: SetLevels leaves it alone although
            // it writes kColumns levels, while a store raises it to kColumns.
            ASSERT_TRUE(t->GetOverviewDataPoints()->SetLevelCount(2));
            ASSERT_TRUE(t->GetOverviewDataPoints()->SetLevels(none.data(), kColumns));
            t->SetDataFlag(1);
        });
    }

    bool Store() { return overview->StoreForSelection(trace->GetDataPoints(), trace->GetAnalysisLevel()); }

    static std::vector<int32_t> LevelsOf(CMulticoreFiberTrace* t)
    {
        // Copies the full strip width whatever the level count says, so levels beyond the count
        // are compared too. Pointers do not convert to int32_t, so the braces pick the vector's
        // range constructor.
        const int32_t* levels = t->GetOverviewDataPoints()->GetLevels();
        return {levels, levels + kColumns};
    }

    // Members are destroyed in reverse order: the strip goes first, then the viewer, and last the
    // project and the trace they point to.
    std::unique_ptr<CWaveform> trace = MakeTrace(kCount);
    std::unique_ptr<CMulticoreFiberProjectDataBase> project = std::make_unique<CMulticoreFiberProjectDataBase>();
    std::unique_ptr<CMulticoreWaveformViewer> viewer = std::make_unique<CMulticoreWaveformViewer>();
    std::unique_ptr<CMulticoreWaveformOverView> overview = std::make_unique<CMulticoreWaveformOverView>();
};

TEST_F(MulticoreWaveformOverViewTest, StoreFilesTheReducedLevelsWithEverySelectedTrace)
{
    auto wide = std::make_unique<CWideOverview>();
    wide->SetViewer(viewer.get());
    // -2 is neither a level nor the -1 of an empty column, so a column left unwritten would show
    // up in the comparison.
    std::vector<int32_t> expected(kColumns, -2);
    int32_t copied = 0;
    ASSERT_TRUE(wide->ComputeColumns(expected.data(), kColumns, &copied));
    ASSERT_EQ(copied, kColumns);
    // Guards the comparison below: with mostly empty columns the expected levels would hardly
    // differ from the -1 that PrepareTraces writes.
    ASSERT_GT(wide->GetLastDataColumn(), 200) << "the trace fills most of the strip";

    struct Case {
        int32_t fiber;
        int32_t core;
        int32_t wavelength;
        bool (*selected)(int32_t fiber, int32_t core, int32_t wavelength);
    };
    // Fibre 0 stands for all fibres and makes the core irrelevant: the first row selects core 1,
    // yet core 0 is filed as well. Wavelength 4 stands for all trace slots, not just the project's
    // two.
    const Case cases[] = {
        {0, 1, 4, [](int32_t, int32_t, int32_t) { return true; }},
        {0, 0, 1, [](int32_t, int32_t, int32_t w) { return w == 1; }},
        {2, 0, 4, [](int32_t f, int32_t c, int32_t) { return f == 2 && c == 0; }},
        {3, 1, 1, [](int32_t f, int32_t c, int32_t w) { return f == 3 && c == 1 && w == 1; }},
    };
    const std::vector<int32_t> none(kColumns, -1);
    for (const Case& c : cases) {
        // The previous case has filed levels, so count and levels are reset before the next
        // selection is tried.
        PrepareTraces();
        Select(c.fiber, c.core, c.wavelength);
        ASSERT_TRUE(Store()) << c.fiber << "/" << c.core << "/" << c.wavelength;
        ForEachTrace([&](CMulticoreFiberTrace* t, int32_t fiber, int32_t core, int32_t w) {
            const bool selected = c.selected(fiber, core, w);
            EXPECT_EQ(t->GetOverviewDataPoints()->GetLevelCount(), selected ? kColumns : 2)
                << "case " << c.fiber << "/" << c.core << "/" << c.wavelength << ", trace " << fiber << "/" << core
                << "/" << w;
            EXPECT_EQ(LevelsOf(t), selected ? expected : none);
        });
    }
}

TEST_F(MulticoreWaveformOverViewTest, StoreFailsWithoutEverythingItNeeds)
{
    PrepareTraces();
    Select(0, 0, 4);
    // Samples the first trace, which the selection of all fibres covers, so a store that got as
    // far as filing would change its count.
    auto untouched = [&] { return Trace(1, 0, 0)->GetOverviewDataPoints()->GetLevelCount() == 2; };

    EXPECT_FALSE(overview->StoreForSelection(nullptr, 0)) << "no data points";
    EXPECT_TRUE(untouched());

    auto onePoint = std::make_unique<COnePointTrace>();
    onePoint->Initialise();
    // Store still passes the points of the measured trace. The refusal therefore comes from the
    // point count of the viewer's waveform, not from the pointer.
    viewer->SetWaveform(onePoint.get());
    EXPECT_FALSE(Store()) << "fewer than two points";
    EXPECT_TRUE(untouched());
    viewer->SetWaveform(trace.get());

    auto unlinked = std::make_unique<CMulticoreWaveformOverView>();
    // Linked as a plain overview only, so the strip has a waveform but no way to reach a project.
    unlinked->SetViewer(viewer.get());
    EXPECT_FALSE(unlinked->StoreForSelection(trace->GetDataPoints(), 0)) << "no multicore viewer";
    viewer->SetProjectDataBase(nullptr);
    EXPECT_FALSE(Store()) << "no project";
    EXPECT_TRUE(untouched());
    viewer->SetProjectDataBase(project.get());

    // 60 fibres of two cores run past the 100 entries at fibre 51: the store
    // stops there, and the entries before keep their new levels.
    ASSERT_TRUE(project->SetFiberCount(60));
    // With two cores a fibre takes two entries: fibre 51, core 0 would be entry (51 - 1) * 2 =
    // 100, and the last index is 99.
    ASSERT_EQ(project->GetFiberEntry(51, 0), nullptr);
    // Fibre 50, core 1 is entry 99, the last one. Its count is lowered so that the store below
    // visibly raises it.
    ASSERT_TRUE(Trace(50, 1, 3)->GetOverviewDataPoints()->SetLevelCount(2));
    // False does not mean that nothing was written: the failure comes only after the first 100
    // entries have been filed.
    EXPECT_FALSE(Store());
    EXPECT_EQ(Trace(1, 0, 0)->GetOverviewDataPoints()->GetLevelCount(), kColumns);
    EXPECT_EQ(Trace(50, 1, 3)->GetOverviewDataPoints()->GetLevelCount(), kColumns);
}

TEST_F(MulticoreWaveformOverViewTest, StripShowsTheLevelsOfTheFirstSelectedTrace)
{
    // Every trace gets levels that name it.
    auto mark = [](int32_t fiber, int32_t core, int32_t w, int32_t i) {
        // Each index has its own decimal places, so a wrong level tells where it came from: fibre
        // 3, core 1, wavelength 1, column 42 gives 311042.
        return fiber * 100000 + core * 10000 + w * 1000 + i;
    };
    ForEachTrace([&](CMulticoreFiberTrace* t, int32_t fiber, int32_t core, int32_t w) {
        std::vector<int32_t> levels(kColumns);
        for (int32_t i = 0; i < kColumns; ++i) {
            levels[static_cast<size_t>(i)] = mark(fiber, core, w, i);
        }
        ASSERT_TRUE(t->GetOverviewDataPoints()->SetLevels(levels.data(), kColumns));
        t->SetDataFlag(1);
    });
    struct Case {
        int32_t fiber;
        int32_t core;
        int32_t wavelength;
        int32_t shownFiber;
        int32_t shownCore;
        int32_t shownWavelength;
    };
    // For all fibres the strip shows fibre 1, core 0, even with core 1 selected; for all
    // wavelengths it shows wavelength 0.
    const Case cases[] = {
        {0, 1, 4, 1, 0, 0},
        {0, 0, 1, 1, 0, 1},
        {3, 1, 4, 3, 1, 0},
        {3, 1, 1, 3, 1, 1},
    };
    std::array<int32_t, 300> dst{};
    int32_t copied = 0;
    for (const Case& c : cases) {
        Select(c.fiber, c.core, c.wavelength);
        // The smallest mark is 100000, so a 7 left in the buffer can only be a place that was not
        // written.
        dst.fill(7);
        ASSERT_TRUE(overview->ComputeColumns(dst.data(), kColumns, &copied));
        ASSERT_EQ(copied, kColumns);
        for (int32_t i = 0; i < kColumns; ++i) {
            ASSERT_EQ(dst[static_cast<size_t>(i)], mark(c.shownFiber, c.shownCore, c.shownWavelength, i))
                << c.fiber << "/" << c.core << "/" << c.wavelength << " column " << i;
        }
    }

    // The smallest of the count asked for, the strip width and the count stored.
    CMulticoreFiberOverviewDataPoints* shown = Trace(3, 1, 1)->GetOverviewDataPoints();
    struct Limit {
        int32_t stored;
        int32_t asked;
        int32_t copied;
    };
    // Stored 250 and asked 300 gives 250; stored 120 and asked 250 gives 120. The largest result,
    // 250, leaves room in the 300 places for the check one past the end.
    const Limit limits[] = {{250, 100, 100}, {250, 300, 250}, {120, 250, 120}, {2, 300, 2}};
    for (const Limit& l : limits) {
        // Lowering the count leaves the filed levels in place, so the marks written above still
        // hold.
        ASSERT_TRUE(shown->SetLevelCount(l.stored));
        dst.fill(7);
        ASSERT_TRUE(overview->ComputeColumns(dst.data(), l.asked, &copied));
        EXPECT_EQ(copied, l.copied) << l.stored << " " << l.asked;
        EXPECT_EQ(dst[static_cast<size_t>(l.copied - 1)], mark(3, 1, 1, l.copied - 1));
        EXPECT_EQ(dst[static_cast<size_t>(l.copied)], 7) << "nothing past the levels copied";
    }

    // A trace without data, or no project, gives as many -1 as asked for.
    Trace(3, 1, 1)->SetDataFlag(0);
    dst.fill(7);
    // The empty answer is not cut to the strip width or to the stored count of 2: all 300 places
    // are filled.
    ASSERT_TRUE(overview->ComputeColumns(dst.data(), 300, &copied));
    EXPECT_EQ(copied, 300);
    for (const int32_t level : dst) {
        ASSERT_EQ(level, -1);
    }
    Trace(3, 1, 1)->SetDataFlag(1);
    viewer->SetProjectDataBase(nullptr);
    dst.fill(7);
    // A missing project is no failure when showing, unlike when storing: the call succeeds with
    // empty columns.
    ASSERT_TRUE(overview->ComputeColumns(dst.data(), 10, &copied));
    EXPECT_EQ(copied, 10);
    EXPECT_EQ(dst[9], -1);
    EXPECT_EQ(dst[10], 7);
}

// A trace whose acquisition range follows the viewer's wavelength selection,
// as the multicore record's trace does; entry 4 answers for "every
// wavelength".
class CRangePerWavelength : public CWaveform {
public:
    int32_t GetAcquisitionRange() const override
    {
        // The selection is used directly as an index, so it has to lie within 0 to 4, and the
        // viewer has to be set before the first call.
        return ranges[static_cast<size_t>(viewer->GetSelectedWavelength())];
    }

    const CMulticoreWaveformViewer* viewer = nullptr;
    // Entry 4 is the longest, so asking for the range while all wavelengths are selected would
    // give too great a distance. The longest of the first three sits in the middle, so taking the
    // first or the last fails too.
    std::array<int32_t, 5> ranges{60000000, 90000000, 70000000, 200000000, 300000000};
};

TEST_F(MulticoreWaveformOverViewTest, TotalDistanceIsTheLongestOfTheProjectsWavelengths)
{
    auto perWavelength = std::make_unique<CRangePerWavelength>();
    perWavelength->Initialise();
    ASSERT_TRUE(perWavelength->SetDataPointCount(kCount));
    ASSERT_TRUE(perWavelength->SetSamplingInterval(2000));
    perWavelength->viewer = viewer.get();
    viewer->SetWaveform(perWavelength.get());
    // The waveform's group index is left as Initialise set it, and 148000 has to match it.
    auto distanceOf = [](int32_t range) { return CWaveformOverview::TimeToDistanceCapped(range, 148000); };
    // Every range reaches past the whole-trace span (100 km).
    ASSERT_GT(distanceOf(60000000), 100000);

    struct Case {
        int32_t wavelengths;
        int32_t selected;
        double distance;
    };
    // Three wavelengths compare 60000000, 90000000 and 70000000 and take the second, whichever is
    // selected. With one wavelength the first counts even though index 1 is selected, and with
    // none the distance is 0.
    const Case cases[] = {
        {3, 4, distanceOf(90000000)}, {3, 2, distanceOf(90000000)},  {4, 0, distanceOf(200000000)},
        {1, 1, distanceOf(60000000)}, {0, 4, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(project->SetWavelengthCount(c.wavelengths));
        ASSERT_TRUE(viewer->SetSelectedWavelength(c.selected));
        EXPECT_DOUBLE_EQ(overview->GetTotalDistance(), c.distance) << c.wavelengths << " " << c.selected;
        // The range can be had only for the selected wavelength, so the strip has to step the
        // viewer through them and then restore the selection.
        EXPECT_EQ(viewer->GetSelectedWavelength(), c.selected) << "selection put back";
        EXPECT_DOUBLE_EQ(overview->GetColumnDistance(), c.distance / kColumns);
    }
}

} // namespace
