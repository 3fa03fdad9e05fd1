// The event search on the public sample files without their key events, as
// the re-analysis runs it: each file is relabelled as the maker's, its
// key-events block dropped, read with the SOR reader, loaded by the
// translator into a trace slot, and searched through the slot's analysis
// adapter by the container's engine, with the unit code and approximation
// method that the re-analysis sends. The fibre end must lie within 1 % of the
// end event the file itself lists, and no collected event may lie beyond it.
// Every run prints the file's end, the end found and the collected events.

#include "analysis/search/AutoSearch.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/sor/SorRelabel.h"
#include "fileio/translate/Translate.h"
#include "params/ApplicationObjects.h"

#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/SorKeyEventsDrop.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using translatetest::TranslateSettings;

struct RealTraceRow {
    const char* name;
    // The file's end event, in file order (trace-d lists two more events in
    // the noise after its end).
    int32_t endEvent;
    // km from the first data point to the file's zero where the offset does
    // not say it: trace-e's key events count from its launch reflection.
    double zeroKm;
    // km of the end when the reader does not read the file's key events
    // (issue 1): the value an independent parser gives; else 0.
    double listedEndKm;
    // The file's end does not lie where its data points show the end: the
    // end is reported, not checked.
    bool endNotInData;
};

constexpr RealTraceRow kRealTraces[] = {
    {"trace-a.SOR", 4, 0, 50.728, false},
    {"trace-b.SOR", 2, 0, 0, false},
    // Its end event maps to point 18,495 where the points are plain fibre;
    // the only end reflection rises at point 20,958 (4.282 km), and behind it
    // the points stay near 35 dB (the file's noise floor) down to point
    // 23,800.
    {"trace-c.SOR", 2, 0, 0, true},
    {"trace-d.SOR", 2, 0, 0, false},
    {"trace-e.SOR", 8, 0.1513, 0, false},
};

// How the key events leave the file: the block dropped from the map, or
// kept with no event and a zeroed summary (a trace saved before analysis).
enum class Removal { kDropped, kEmptied };

// The one engine of the process, announced before the containers are built
// as the start-up does (the fixture withdraws it again).
CAutoSearch* AnnounceRealTraceEngine()
{
    static const auto engine = std::make_unique<CAutoSearch>();
    SetGlobalAutoSearch(engine.get());
    return engine.get();
}

// Reads the bytes into a file image; a refusal is a test failure.
bool ReadRealTraceImage(const std::vector<uint8_t>& bytes, CSorVer2& sor)
{
    sor.Initialize();
    sortest::CMemoryFile file(bytes);
    std::vector<uint8_t> buffer(sortest::kWorkBufferLength);
    CFileIoSor io;
    int32_t error = -1;
    io.Attach(buffer.data(), sortest::kWorkBufferLength, &file);
    const bool read = io.Read(sor, "C:\\TRACE.SOR", error);
    EXPECT_TRUE(read) << error;
    return read;
}

class RealTraceSearchTest : public ::testing::TestWithParam<RealTraceRow> {
protected:
    ~RealTraceSearchTest() override { SetGlobalAutoSearch(nullptr); }

    // Loads the sample without key events into slot 0, lowers its points by
    // the shift (thousandths of a dB, not below 0) and searches it; false
    // when the sample is absent.
    bool Search(const RealTraceRow& row, int32_t levelShift = 0, Removal removal = Removal::kDropped)
    {
        const std::filesystem::path path = sortest::SampleFolder() / row.name;
        if (!std::filesystem::exists(path)) {
            return false;
        }
        std::vector<uint8_t> relabelled;
        EXPECT_TRUE(RelabelSorSupplier(sortest::LoadBytes(path), "QUENTARA", relabelled));
        auto withEvents = std::make_unique<CSorVer2>();
        if (!ReadRealTraceImage(relabelled, *withEvents)) {
            return true;
        }
        CSorFixedParametersBlock& fixed = *withEvents->GetFixedParametersBlock();
        spacing = fixed.GetDataSpacing();
        groupIndex = fixed.GetGroupIndex();
        fileEvents = withEvents->GetKeyEventBlockHeader()->GetKeyEventCount();
        if (row.listedEndKm > 0) {
            trueEndKm = row.listedEndKm;
        } else if (row.endEvent < fileEvents) {
            const int32_t time = withEvents->GetKeyEventBlock(static_cast<uint32_t>(row.endEvent))->GetPropagationTime();
            trueEndKm = FileTimeKm(static_cast<double>(time) - fixed.GetAcquisitionOffset()) + row.zeroKm;
        }

        std::vector<uint8_t> bytes;
        EXPECT_TRUE(removal == Removal::kDropped ? sortest::DropSorKeyEvents(relabelled, bytes)
                                                 : sortest::EmptySorKeyEvents(relabelled, bytes));
        auto sor = std::make_unique<CSorVer2>();
        if (!ReadRealTraceImage(bytes, *sor)) {
            return true;
        }
        EXPECT_EQ(sor->GetKeyEventBlockHeader()->GetKeyEventCount(), 0);
        analysisBlock = *sor->GetSpecialBlock()->GetAnalysisParametersBlock();
        eventBlock = *sor->GetSpecialBlock()->GetEventParametersBlock();
        translatetest::TranslateSlot& slot = settings.Slot(0);
        EXPECT_TRUE(translate.LoadTraceFromFile(sor.get(), &slot.viewer, row.name, translatetest::kEnglish, 1,
                                                &settings.Gram()));
        EXPECT_EQ(slot.events.GetEventCount(), 0);
        uint16_t* points = slot.trace->GetDataPoints();
        for (int32_t i = 0; i < slot.trace->GetDataPointCount(); ++i) {
            points[i] = static_cast<uint16_t>(std::max(points[i] - levelShift, 0));
        }

        // As the re-analysis runs it: the container's engine, the unit code
        // and the table's approximation method, then the search.
        IAutoSearchAdapter& adapter = slot.adapter;
        EXPECT_EQ(settings.Gram().GetAutoSearch(), engine);
        adapter.SetSearchEngine(settings.Gram().GetAutoSearch());
        adapter.SetUnitCode(slot.system.GetOpticalModuleId());
        adapter.SetApproximationMethod(slot.events.GetApproximationMethod());
        searched = adapter.RunEventSearch();
        std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents> out{};
        int32_t count = 0;
        adapter.CollectEvents(out.data(), count);
        found.assign(out.begin(), out.begin() + std::max(count, 0));
        fiberEnd = adapter.GetFiberEndIndex();
        pointCount = slot.trace->GetDataPointCount();
        approximation = slot.events.GetApproximationMethod();
        Report(row);
        return true;
    }

    // Each collected event's kind and positions.
    std::vector<std::array<int32_t, 6>> FoundPositions() const
    {
        std::vector<std::array<int32_t, 6>> positions;
        for (const CAutoSearchEventMarker& e : found) {
            positions.push_back({e.GetKind(), e.GetLeftLineStart(), e.GetEventStart(), e.GetPeakIndex(),
                                 e.GetEventEnd(), e.GetRightLineEnd()});
        }
        return positions;
    }

    // A time of the file (100 ps units) as km of fibre.
    double FileTimeKm(double time) const { return time * 1e-10 * 299792458.0 / (groupIndex / 100000.0) / 1000; }
    // km from the first data point.
    double PointKm(int32_t point) const { return FileTimeKm(static_cast<double>(point) * spacing / 10000.0); }

    void Report(const RealTraceRow& row) const
    {
        const double endKm = PointKm(fiberEnd);
        std::printf("%s: %d points; file end %.3f km from the first point, %d key events; search %s, fibre end %d "
                    "(%.3f km, %+.2f %%), %zu events (km):",
                    row.name, pointCount, trueEndKm, fileEvents, searched ? "ran" : "failed", fiberEnd, endKm,
                    trueEndKm > 0 ? (endKm - trueEndKm) / trueEndKm * 100 : 0, found.size());
        for (const CAutoSearchEventMarker& e : found) {
            std::printf(" %.3f", PointKm(e.GetEventStart()));
        }
        std::printf("\n");
    }

    CAutoSearch* engine = AnnounceRealTraceEngine();
    CTranslate translate;
    TranslateSettings settings;
    int32_t spacing = 0;
    int32_t groupIndex = 0;
    int32_t fileEvents = 0;
    double trueEndKm = 0;
    bool searched = false;
    std::vector<CAutoSearchEventMarker> found;
    int32_t fiberEnd = -1;
    int32_t pointCount = 0;
    int32_t approximation = -1;
    CSorQuentaraSpecialAnalysisParametersBlock analysisBlock;
    CSorQuentaraSpecialEventParametersBlock eventBlock;
};

TEST_P(RealTraceSearchTest, EndWithinOnePercentAndNothingBeyond)
{
    const RealTraceRow& row = GetParam();
    if (!Search(row)) {
        GTEST_SKIP() << "sample " << row.name << " is absent";
    }
    ASSERT_TRUE(searched);
    ASSERT_GT(trueEndKm, 0);
    ASSERT_FALSE(found.empty());
    // The last collected event is the end the table shows; none lies behind it.
    const int32_t listEnd = found.back().GetEventStart();
    for (const CAutoSearchEventMarker& e : found) {
        EXPECT_LE(e.GetEventStart(), listEnd) << "event in the noise at " << PointKm(e.GetEventStart()) << " km";
    }
    if (!row.endNotInData) {
        EXPECT_EQ(listEnd, fiberEnd);
        EXPECT_NEAR(PointKm(fiberEnd), trueEndKm, 0.01 * trueEndKm);
    }
}

// A key-events block that holds no event reads as no block at all: the same
// table method, event types, distance reference and search result. (The
// method was taken from the loss technique of a key event 0 that an emptied
// block does not hold, and the search then measured two-point losses.)
TEST_P(RealTraceSearchTest, AnEmptiedBlockReadsAsADroppedOne)
{
    const RealTraceRow& row = GetParam();
    if (!Search(row, 0, Removal::kDropped)) {
        GTEST_SKIP() << "sample " << row.name << " is absent";
    }
    const std::string droppedMethod = analysisBlock.GetEventTableApproximation();
    const std::string droppedReference = analysisBlock.GetDistanceReference();
    const int32_t droppedTypes = eventBlock.GetHasEventExtraValue();
    const int32_t droppedApproximation = approximation;
    const int32_t droppedEnd = fiberEnd;
    const std::vector<std::array<int32_t, 6>> droppedEvents = FoundPositions();
    ASSERT_TRUE(Search(row, 0, Removal::kEmptied));
    EXPECT_EQ(analysisBlock.GetEventTableApproximation(), droppedMethod);
    EXPECT_EQ(analysisBlock.GetDistanceReference(), droppedReference);
    EXPECT_EQ(eventBlock.GetHasEventExtraValue(), droppedTypes);
    EXPECT_EQ(approximation, droppedApproximation);
    EXPECT_EQ(fiberEnd, droppedEnd);
    EXPECT_EQ(FoundPositions(), droppedEvents);
}

// trace-c's points lie about 30 dB above the instrument's scale (its noise
// floor near 31 dB, where the search takes 10 dB as no signal): the
// translator has the search fed its levels lowered by 30 dB, so it ends the
// fibre at the end reflection its points show and finds the launch and the
// reflection at 0.5 km before it; the trace keeps the file's levels.
TEST_F(RealTraceSearchTest, TraceCOnTheInstrumentsLevelScale)
{
    if (!Search(kRealTraces[2])) {
        GTEST_SKIP() << "sample trace-c.SOR is absent";
    }
    ASSERT_TRUE(searched);
    EXPECT_EQ(settings.Slot(0).adapter.GetSearchLevelShift(), 30000);
    EXPECT_EQ(settings.Slot(0).trace->GetDataPoints()[20000], 42379); // the file's level
    EXPECT_EQ(fiberEnd, 20956);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].GetEventStart(), 216);
    EXPECT_EQ(found[1].GetEventStart(), 2679);
    EXPECT_EQ(found[2].GetEventStart(), fiberEnd);
}

INSTANTIATE_TEST_SUITE_P(PublicSamples, RealTraceSearchTest, ::testing::ValuesIn(kRealTraces),
                         [](const ::testing::TestParamInfo<RealTraceRow>& info) {
                             return std::string(info.param.name).substr(6, 1);
                         });

} // namespace
