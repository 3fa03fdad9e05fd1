/*
 * Tests the judgements a buffer makes on an averaged trace: whether the fibre end stands clear of
 * the noise, which distance range to propose, and where the events lie. Range proposals are tried
 * from given end points, then through the end search on a synthetic fibre, then through the
 * analysis. For the analysis the buffer fills the trace the user is looking at, runs the adapter
 * over it and puts the old trace and view back. The fake adapter therefore copies what it sees
 * during the run, since the old contents are back when the call returns.
 */
#include "AcqBufferTestSupport.h"

#include "analysis/search/AutoSearch.h"
#include "analysis/filters/LinearToLevel.h"
#include "analysis/record/OtdrFactory.h"
#include "engine/acquisition/AcqDataBufferContext.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRecord.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageTextRegistry.h"
#include "trace/markers/IEventList.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <cstring>
#include <string>

namespace acqbuffertest {
namespace {

// ---- Range ladders ----

using AcqDataBufferRangeTest = AcqBufferTest;

// Ranges count in steps of 100 m, and the end point has to leave some room in the range. Point 20
// lies at 160 m and still gets 2, which is 200 m; point 21 lies at 168 m and moves on to 5, which
// is 500 m. Likewise point 10001, at 80,008 m, gets 2000, which is 200 km.
TEST_F(AcqDataBufferRangeTest, ProposalsFollowTheirLadderAndTheLimits)
{
    using Ladder = CAcqDataBuffer::RangeLadder;
    struct Case {
        const char* what;
        int32_t endPoint;
        Ladder ladder;
        uint16_t minimum;
        uint16_t maximum;
        // Decides what happens above the maximum: false cuts the proposal down to the maximum and
        // accepts it, true rejects it and leaves the range unwritten. A proposal below the minimum
        // is raised to it even when limited.
        bool limit;
        uint8_t accepted;
        uint16_t range; // 0xFFFF: not written
    };
    const Case cases[] = {
        {"16 km by end search", 2000, Ladder::EndSearch, 2, 5120, false, 1, 200},
        {"16 km by analysis", 2000, Ladder::Analysis, 2, 5120, false, 1, 200},
        {"28 km by end search", 3500, Ladder::EndSearch, 2, 5120, false, 1, 400},
        {"28 km by analysis: no 40 km step", 3500, Ladder::Analysis, 2, 5120, false, 1, 500},
        {"160 m", 20, Ladder::EndSearch, 2, 5120, false, 1, 2},
        {"161 m", 21, Ladder::EndSearch, 2, 5120, false, 1, 5},
        {"beyond 80 km", 10001, Ladder::Analysis, 2, 5120, false, 1, 2000},
        {"above the maximum", 100000, Ladder::EndSearch, 50, 200, false, 1, 200},
        {"above the maximum, limited", 100000, Ladder::EndSearch, 50, 200, true, 0, 0xFFFF},
        {"below the minimum", 40, Ladder::EndSearch, 50, 200, true, 1, 50},
        {"no end point", 0, Ladder::Analysis, 50, 200, false, 1, 50},
    };
    // At a sampling interval of 4000 the points lie 8 m apart, so end point 2000 stands for 16 km
    // and 3500 for 28 km.
    SetConditions(1000, 4000);
    for (const Case& c : cases) {
        // 9 is neither of the two answers, so a call that forgot to write the flag would be
        // noticed.
        uint8_t accepted = 9;
        uint16_t range = 0xFFFF;
        buffer->ApplyRangeProposal(c.endPoint, c.ladder, c.minimum, c.maximum, c.limit, accepted, range);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(range, c.range) << c.what;
    }
    EXPECT_TRUE(CAcqDataBuffer::UsesAnalysisRangeProposal(2));
    EXPECT_TRUE(CAcqDataBuffer::UsesAnalysisRangeProposal(4));
    EXPECT_FALSE(CAcqDataBuffer::UsesAnalysisRangeProposal(3));
}

// ---- Fibre-end check over the end search ----

constexpr uint32_t kNoiseMedian = 1000;
// Leaves 990 points of noise floor behind the reflection, which ends at point 2010.
constexpr int32_t kEndTraceLength = 3000;

// A fibre falling from 30 dB by one thousandth per point that ends at 2000
// with a reflection, then the noise floor.
std::vector<uint32_t> FibreEndSums()
{
    std::vector<uint32_t> sums(kEndTraceLength);
    for (int32_t i = 0; i < kEndTraceLength; ++i) {
        // The line reaches 28001 at point 1999, then ten points jump to 33000. Level 0 only marks
        // the points that get noise instead of a signal.
        const int32_t level = i < 2000 ? 30000 - i : i < 2010 ? 33000 : 0;
        // The floor runs from 980 to 1029, on both sides of the median. The remainder spreads the
        // values without a random generator, so the trace is the same on each run.
        sums[static_cast<size_t>(i)] = level > 0 ? SumForLevel(level, 4096, kNoiseMedian)
                                                 : kNoiseMedian - 20 + static_cast<uint32_t>(i * 7919 % 50);
    }
    return sums;
}

// A noise block whose maximum lies the given level above its median.
NoiseBlock NoiseWithLevel(int32_t level)
{
    // Binary search for the smallest offset above the median whose level reaches the target. It
    // relies on LinearToLevel not falling as its first argument grows.
    uint32_t low = 1;
    // Even with the median added this stays below 4,294,967,296, so the sum inside the loop cannot
    // wrap.
    uint32_t high = 4000000000u;
    while (low < high) {
        // Adding half the distance avoids low + high, which could exceed 32 bits.
        const uint32_t mid = low + (high - low) / 2;
        if (LinearToLevel(kNoiseMedian + mid, kNoiseMedian, 0, 0) < level) {
            // mid is too low and is ruled out; in the other branch it may be the answer and stays
            // in the interval. So the interval shrinks on each pass until low equals high.
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    // Levels come in whole steps, so a target could be skipped and the search would end on a
    // higher one. This check reports that. It is an EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    EXPECT_EQ(LinearToLevel(kNoiseMedian + low, kNoiseMedian, 0, 0), level);
    NoiseBlock noise = FlatNoise(kNoiseMedian);
    // A single raised value sets the maximum and leaves the median where it was.
    noise[3] = kNoiseMedian + low;
    return noise;
}

class AcqDataBufferFiberEndTest : public AcqBufferTest {
protected:
    void LoadTotal(const NoiseBlock& noise)
    {
        const std::vector<uint32_t> sums = FibreEndSums();
        // With false in both calls the sums and the noise are replaced, so this can be called
        // again and again without the shots piling up.
        ASSERT_TRUE(buffer->LoadBlock(kEndTraceLength, sums, false, 4096, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(noise, false));
    }

    // Where the end search finds the end of the built trace, and its level.
    void FindEnd(int32_t wavelength, int32_t& point, int32_t& level)
    {
        SetConditions(1000, 4000, wavelength);
        LoadTotal(FlatNoise(kNoiseMedian));
        ASSERT_TRUE(buffer->BuildTotalTrace(false, false));
        const std::vector<uint16_t> trace = Trace();
        // A separate search, given the same trace and conditions as the buffer, tells the tests
        // where the end lies and how high it is. They can then place the noise relative to that
        // level instead of assuming a fixed one.
        auto search = std::make_unique<CEndSearch>();
        search->Reset();
        search->SetData(trace.data());
        search->SetPointCount(static_cast<int32_t>(trace.size()));
        search->SetWavelength(wavelength);
        search->SetPulseWidth(1000);
        search->SetSamplingInterval(4000);
        search->SetAttenuation(0);
        ASSERT_TRUE(search->Search());
        point = search->GetEndPoint();
        ASSERT_GT(point, 0);
        level = trace[static_cast<size_t>(point)];
    }
};

TEST_F(AcqDataBufferFiberEndTest, ClearEndNeedsTheMarginAboveTheNoise)
{
    struct Case {
        int32_t wavelength;
        // Height of the end above the noise maximum, in thousandths of a dB. The margin has to be
        // exceeded, not just met: at 1310 nm 4000 is unclear and 4001 clear. At 850 nm the limit
        // is 6000, and at 1300 nm 4001 is not enough either. A negative value puts the noise above
        // the end.
        int32_t aboveNoise;
        int32_t result;
    };
    const Case cases[] = {
        {1310, 4000, CAcqDataBuffer::kFiberEndUnclear}, {1310, 4001, CAcqDataBuffer::kFiberEndClear},
        {1550, 4001, CAcqDataBuffer::kFiberEndClear},   {850, 6000, CAcqDataBuffer::kFiberEndUnclear},
        {850, 6001, CAcqDataBuffer::kFiberEndClear},    {1300, 4001, CAcqDataBuffer::kFiberEndUnclear},
        {1310, -1, CAcqDataBuffer::kFiberEndUnclear},
    };
    for (const Case& c : cases) {
        int32_t point = 0;
        int32_t level = 0;
        FindEnd(c.wavelength, point, level);
        // The sums are the same as in FindEnd and the noise median has not moved, so the end keeps
        // its place and level. Only the noise maximum changes.
        LoadTotal(NoiseWithLevel(level - c.aboveNoise));
        EXPECT_EQ(buffer->CheckFiberEnd(false), c.result) << c.wavelength << " nm, " << c.aboveNoise;

        // The same on division 0.
        buffer->Reset(true);
        const std::vector<uint32_t> sums = FibreEndSums();
        AccumulateDivision(0, sums, 4096, 0, NoiseWithLevel(level - c.aboveNoise));
        EXPECT_EQ(buffer->CheckFiberEnd(true), c.result) << "division 0, " << c.wavelength << " nm, " << c.aboveNoise;
    }
}

TEST_F(AcqDataBufferFiberEndTest, EndSearchProposalAndFailures)
{
    int32_t point = 0;
    int32_t level = 0;
    FindEnd(1310, point, level);
    uint8_t accepted = 0;
    uint16_t range = 0;
    ASSERT_EQ(buffer->ProposeRangeByEndSearch(2, 5120, false, accepted, range), 1);
    uint8_t expectedAccepted = 0;
    uint16_t expectedRange = 0;
    // The expected range is worked out from the end point of the separate search, so the test
    // holds wherever the end search places the end.
    buffer->ApplyRangeProposal(point, CAcqDataBuffer::RangeLadder::EndSearch, 2, 5120, false, expectedAccepted,
                               expectedRange);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(range, expectedRange);

    auto empty = std::make_unique<CAcqDataBuffer>();
    // The conditions are set, so the missing data is what makes the two calls below fail.
    empty->SetAnalysisConditions(1310, 1000, 0, 4000, 0);
    EXPECT_EQ(empty->CheckFiberEnd(false), CAcqDataBuffer::kTotalTraceNotBuilt);
    EXPECT_EQ(empty->ProposeRangeByEndSearch(2, 5120, false, accepted, range), 0) << "nothing to search";
}

// ---- Analysis of the trace in use ----

// An adapter that answers as a test tells it and notes what it was handed.
class FakeAutoSearchAdapter : public IAutoSearchAdapter {
public:
    // Only keeps the pointer. NoteTrace copies it into engineWhenRun, which shows that the engine
    // was set before the search ran and not after it.
    void SetSearchEngine(IAutoSearch* engine) override { engine_ = engine; }
    void SetDefaults() override {}
    void ResetThroughTable() override {}
    void Reset() override {}
    void SetDefaultsAndClearFixedMaximum() override {}
    void CopyFrom(const IAutoSearchAdapter*) override {}
    bool SetUnitCode(const char* text) override
    {
        // Copied into a string, so it outlives the caller's text. The text must not be null.
        unitCode = text;
        return true;
    }
    bool SetApproximationMethod(int32_t) override { return true; }
    bool SetSpliceLossThreshold(int32_t) override { return true; }
    int32_t GetSpliceLossThreshold() const override { return 0; }
    bool SetReturnLossThreshold(int32_t) override { return true; }
    int32_t GetReturnLossThreshold() const override { return 0; }
    bool SetEndOfFiberThreshold(int32_t, int32_t) override { return true; }
    bool SetFirstEndOfFiberThreshold(int32_t milliDb) override
    {
        threshold = milliDb;
        // Noted at this moment to show whether the acquired trace was already in place when the
        // threshold was set, which matters when the threshold is refused and no search follows.
        wavelengthAtThreshold = trace->GetWavelength();
        return acceptThreshold;
    }
    bool SelectEndOfFiberThreshold(int32_t) override { return true; }
    int32_t GetEndOfFiberThreshold() const override { return threshold; }
    bool RunEventSearch() override
    {
        NoteTrace();
        return runSucceeds;
    }
    bool RunExtremaSearch() override
    {
        // Notes and answers just as RunEventSearch does, so the tests do not depend on which of
        // the two searches the buffer picks.
        NoteTrace();
        return runSucceeds;
    }
    bool RunLargeEventSearch() override { return false; }
    int32_t GetFiberEndIndex() const override { return fiberEnd; }
    int32_t GetSpareIndex() const override { return 0; }
    int32_t GetFiberStartIndex() const override { return 0; }
    void CollectEvents(CAutoSearchEventMarker* destination, int32_t& count) override
    {
        // Starts from zero, so an empty list reports no events. The destination needs room for all
        // of eventStarts, as nothing here limits the number written.
        count = 0;
        for (int32_t start : eventStarts) {
            destination[count].Reset();
            destination[count++].SetEventStart(start);
        }
    }
    bool SetSplitterLossThreshold(int32_t) override { return true; }
    int32_t GetSplitterLossThreshold() const override { return 0; }
    bool SetFixedMaximumFlag(int32_t) override { return true; }
    int32_t GetFixedMaximumFlag() const override { return 0; }
    void AttachWaveform(IWaveform*) override {}
    void AttachAcquisitionParameter(CAcquisitionParameter*) override {}
    void TakeSearchResults() override {}
    void SetSearchLevelShift(int32_t) override {}
    int32_t GetSearchLevelShift() const override { return 0; }
    void SetSearchLaunchPoint(int32_t) override {}

    // What the trace in use held when the search ran.
    void NoteTrace()
    {
        // Reads through trace and conditions without a check, so both must be set before a search
        // runs.
        engineWhenRun = engine_;
        seen.wavelength = trace->GetWavelength();
        seen.range = trace->GetAcquisitionRange();
        seen.pulseWidth = trace->GetPulseWidth();
        seen.samplingInterval = trace->GetSamplingInterval();
        seen.pointCount = trace->GetDataPointCount();
        seen.firstPoint = trace->GetDataPoint(0);
        seen.averageCount = trace->GetAverageCount();
        seen.averagingTime = trace->GetAveragingTime();
        seen.levelLimit = trace->GetLevelLimit();
        seen.analysisLevel = trace->GetAnalysisLevel();
        seen.acquisitionMode = trace->GetAcquisitionMode();
        seen.noiseWidth = trace->GetExtraValueC();
        seen.searchValue = conditions->GetSearchValue();
        seen.measurementMode = conditions->GetMeasurementMode();
    }

    // All fields start at 0 and the tests expect other values, so a search that never ran cannot
    // pass for a good one.
    struct Seen {
        int32_t wavelength = 0;
        int32_t range = 0;
        int32_t pulseWidth = 0;
        int32_t samplingInterval = 0;
        int32_t pointCount = 0;
        int32_t firstPoint = 0;
        int32_t averageCount = 0;
        int32_t averagingTime = 0;
        int32_t levelLimit = 0;
        int32_t analysisLevel = 0;
        int32_t acquisitionMode = 0;
        int32_t noiseWidth = 0;
        int32_t searchValue = 0;
        int32_t measurementMode = 0;
    };

    IWaveform* trace = nullptr;
    CAcquisitionParameter* conditions = nullptr;
    bool acceptThreshold = true;
    bool runSucceeds = true;
    int32_t fiberEnd = 0;
    std::vector<int32_t> eventStarts;
    // -1 means that no threshold was ever handed over, which shows that an analysis stopped before
    // it reached the adapter.
    int32_t threshold = -1;
    int32_t wavelengthAtThreshold = 0;
    std::string unitCode;
    IAutoSearch* engineWhenRun = nullptr;
    Seen seen;

private:
    IAutoSearch* engine_ = nullptr;
};

class FakeBufferContext : public IAcqDataBufferContext {
public:
    // The four answers differ from one another, so a value stored in the wrong field of the trace
    // shows up.
    int32_t GetElapsedSeconds() const override { return 42; }
    int32_t GetLevelLimit() const override { return 33000; }
    int32_t GetNoiseLevel() const override { return 12500; }
    int32_t GetNoiseWidth() const override { return 77; }
};

// The file task's side: a container with the Analysis area.
class FileSideContainer : public CGram {
public:
    FileSideContainer()
    {
        static constexpr GramSlotFill kAreas[] = {{kAreaAnalysis, GramKind::File}};
        FillSlots(kAreas);
    }
};

constexpr int32_t kType4NameId = 2468;
constexpr const char* kType4Name[] = {"15A_0"};

// The trace model of the application record, with the trace in use shown in
// slot 0 and a fake adapter in its place.
class AcqDataBufferAnalysisTest : public AcqBufferTest {
protected:
    void SetUp() override
    {
        // The identifier text of unit type 4.
        lumidoc::messages::GetMessageTextRegistry().SetRange(0, kType4NameId, 1, kType4Name);
        // Comes before the container is made, because its constructor already fills the Analysis
        // slot.
        RegisterBaseGrams();
        ConnectTraceModelObjects(*factory, "C:\\DATA\\MPJ");
        files = std::make_unique<FileSideContainer>();
        files->BindApplicationObjects(factory.get());
        ASSERT_TRUE(unit.SetUnitType(4));
        viewer = files->GetCurrentWaveformViewer();
        ASSERT_NE(viewer, nullptr);
        trace = viewer->GetWaveform();
        adapter.trace = trace;
        adapter.conditions = viewer->GetAcquisitionParameter();
        // The buffer finds the trace, viewer, engine and adapter through this record. The tests
        // later take single entries away to see the analysis refuse.
        record.SetWaveform(trace);
        record.SetWaveformViewer(viewer);
        record.SetAutoSearch(engine.get());
        record.SetAutoSearchAdapter(&adapter);
        record.SetOtdrUnitSpec(&unit);
        record.SetNormalWaveformManager(files->GetNormalWaveformManager());
        buffer->BindObjects(&record);
        buffer->SetContext(&context);
        buffer->SetFileContainer(files.get());

        // What the user looks at before the analysis.
        trace->SetWavelength(1550);
        const std::vector<uint16_t> old(100, 7000);
        trace->SetDataPoints(0, 100, old.data());
        trace->SetDataPointCount(100);
        viewer->SetStartPoint(20);
        // Read back instead of assuming 20, so the comparison holds whatever the viewer makes of
        // that value.
        startBefore = viewer->GetStartPoint();
        zoomBefore = viewer->GetZoomSpan();

        // An acquired trace of 4000 points at 1310 nm, 8 m apart.
        buffer->SetMeasurementConditions(1310, 200, 1000, 4000, 0, 4000, 65000);
        buffer->SetAnalysisConditions(1310, 1000, 7500, 4000, 0);
        std::vector<uint32_t> sums(4000);
        for (size_t i = 0; i < sums.size(); ++i) {
            // Point i has level 30000 - i, so the level expected at an event follows from its
            // position.
            sums[i] = SumForLevel(30000 - static_cast<int32_t>(i), 4096, 1000);
        }
        ASSERT_TRUE(buffer->LoadBlock(4000, sums, false, 4096, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(1000), false));
        ASSERT_TRUE(buffer->BuildTotalTrace(false, false));
        Analysis().SetCurrentEventIndex(5);
    }

    // The registry is shared beyond this fixture, so the text must not stay behind for other
    // tests.
    void TearDown() override { lumidoc::messages::GetMessageTextRegistry().Clear(); }

    CAnalysisBaseGram& Analysis() { return *files->GetAnalysisGram(); }

    // The trace and view in use are as before the analysis.
    void ExpectViewRestored(const char* what)
    {
        EXPECT_EQ(trace->GetWavelength(), 1550) << what;
        EXPECT_EQ(trace->GetDataPointCount(), 100) << what;
        EXPECT_EQ(trace->GetDataPoint(0), 7000) << what;
        EXPECT_EQ(viewer->GetStartPoint(), startBefore) << what;
        EXPECT_EQ(viewer->GetZoomSpan(), zoomBefore) << what;
    }

    // Members are destroyed in reverse order, so the container goes before the factory it was
    // bound to.
    std::unique_ptr<COtdrFactory> factory = std::make_unique<COtdrFactory>();
    std::unique_ptr<CAutoSearch> engine = std::make_unique<CAutoSearch>();
    std::unique_ptr<FileSideContainer> files;
    COtdrUnitSpec unit;
    CAcquisitionRecord record;
    FakeAutoSearchAdapter adapter;
    FakeBufferContext context;
    // Viewer and trace belong to the container's side and are not released here.
    IWaveformViewer* viewer = nullptr;
    IWaveform* trace = nullptr;
    int32_t startBefore = 0;
    int32_t zoomBefore = 0;
};

TEST_F(AcqDataBufferAnalysisTest, RangeProposalAnalysesTheAcquiredTraceAndRestoresTheView)
{
    // Point 3500 at 8 m is 28 km. The analysis ladder has no 40 km step, so the proposal goes on
    // to 50 km, written as 500.
    adapter.fiberEnd = 3500;
    uint8_t accepted = 0;
    uint16_t range = 0;
    ASSERT_EQ(buffer->ProposeRangeByAnalysis(2, 5120, false, accepted, range), 1);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(range, 500) << "28 km on the analysis ladder";

    EXPECT_EQ(adapter.threshold, 65000);
    EXPECT_EQ(adapter.engineWhenRun, engine.get());
    const FakeAutoSearchAdapter::Seen& seen = adapter.seen;
    EXPECT_EQ(seen.wavelength, 1310);
    EXPECT_EQ(seen.pulseWidth, 1000);
    EXPECT_EQ(seen.samplingInterval, 4000);
    EXPECT_EQ(seen.pointCount, 4000);
    EXPECT_EQ(seen.firstPoint, 30000);
    // The number of shots loaded with the block becomes the average count.
    EXPECT_EQ(seen.averageCount, 4096);
    EXPECT_EQ(seen.averagingTime, 42);
    EXPECT_EQ(seen.levelLimit, 33000);
    EXPECT_EQ(seen.analysisLevel, 12500);
    EXPECT_EQ(seen.acquisitionMode, 1);
    EXPECT_EQ(seen.noiseWidth, 77);
    EXPECT_EQ(seen.searchValue, 7500) << "the attenuation";
    EXPECT_EQ(seen.measurementMode, 1);
    EXPECT_EQ(adapter.unitCode, kType4Name[0]);

    ExpectViewRestored("after the proposal");
    // The index was 5 before. The proposal leaves it on the last event of the current list, or at
    // -1 if the list is empty.
    EXPECT_EQ(Analysis().GetCurrentEventIndex(), files->GetCurrentEventList()->GetEventCount() - 1);

    // A failed analysis gives end point 0: the shortest range, raised to the minimum.
    adapter.runSucceeds = false;
    ASSERT_EQ(buffer->ProposeRangeByAnalysis(50, 200, false, accepted, range), 1);
    EXPECT_EQ(range, 50);
}

TEST_F(AcqDataBufferAnalysisTest, RefusedSearchLevelStillRestoresTheView)
{
    // Refusing the threshold stops the analysis after the trace was filled and before a search
    // runs, the point where a missed restore would be easiest to overlook.
    adapter.acceptThreshold = false;
    uint8_t accepted = 7;
    uint16_t range = 7;
    EXPECT_EQ(buffer->ProposeRangeByAnalysis(2, 5120, false, accepted, range), 0);
    EXPECT_EQ(adapter.wavelengthAtThreshold, 1310) << "the trace in use was filled before the refusal";
    ExpectViewRestored("after a refused proposal");
    // Still the starting value: a refused proposal writes no answer.
    EXPECT_EQ(accepted, 7);

    int32_t count = -5;
    int32_t positions[CAcqDataBuffer::kMaxListedEvents] = {};
    int32_t levels[CAcqDataBuffer::kMaxListedEvents] = {};
    EXPECT_FALSE(buffer->FindEventPositions(200, count, positions, levels));
    ExpectViewRestored("after refused event positions");
    EXPECT_EQ(count, -5);
}

TEST_F(AcqDataBufferAnalysisTest, MissingObjectsEndTheAnalysisBeforeAnythingIsWritten)
{
    record.SetAutoSearch(nullptr);
    uint8_t accepted = 0;
    uint16_t range = 0;
    EXPECT_EQ(buffer->ProposeRangeByAnalysis(2, 5120, false, accepted, range), 0);
    int32_t count = -5;
    int32_t positions[CAcqDataBuffer::kMaxListedEvents] = {};
    int32_t levels[CAcqDataBuffer::kMaxListedEvents] = {};
    EXPECT_FALSE(buffer->FindEventPositions(200, count, positions, levels));
    // The adapter was never asked for a threshold, so the buffer looks for its objects before it
    // starts the analysis.
    EXPECT_EQ(adapter.threshold, -1);
    EXPECT_EQ(trace->GetWavelength(), 1550);
    // The engine is put back first, so that the missing waveform manager is the only reason for
    // the next refusal.
    record.SetAutoSearch(engine.get());
    record.SetNormalWaveformManager(nullptr);
    EXPECT_EQ(buffer->ProposeRangeByAnalysis(2, 5120, false, accepted, range), 0);
    EXPECT_EQ(trace->GetWavelength(), 1550);
}

TEST_F(AcqDataBufferAnalysisTest, EventPositionsListEveryEventButTheFibreEnd)
{
    struct Case {
        const char* what;
        // The last start is the fibre end and is left out of the count: three starts give 2, one
        // gives 0. An empty list gives 0 as well, not -1.
        std::vector<int32_t> starts;
        int32_t count;
    };
    const Case cases[] = {
        {"only the fibre end", {3000}, 0},
        {"nothing found", {}, 0},
        {"two events and the end", {100, 99999, 3000}, 2},
    };
    for (const Case& c : cases) {
        adapter.eventStarts = c.starts;
        int32_t count = -1;
        int32_t positions[CAcqDataBuffer::kMaxListedEvents] = {};
        int32_t levels[CAcqDataBuffer::kMaxListedEvents] = {};
        ASSERT_TRUE(buffer->FindEventPositions(200, count, positions, levels)) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        ExpectViewRestored(c.what);
        if (c.count == 2) {
            EXPECT_EQ(positions[0], 100);
            // 30000 - 100, the level of the acquired trace at that point. It is read before the
            // old trace, with its 7000, comes back.
            EXPECT_EQ(levels[0], 29900);
            EXPECT_EQ(positions[1], 99999);
            EXPECT_EQ(levels[1], 0) << "a position outside the trace reads level 0";
        }
    }
    // 200 steps of 100 m are 20 km. The trace uses the unit of the sampling interval, where 4000
    // is 8 m, so 10,000,000 is again 20 km.
    EXPECT_EQ(adapter.seen.range, 200 * 50000) << "the range goes with the event analysis";

    adapter.runSucceeds = false;
    int32_t count = -1;
    int32_t positions[CAcqDataBuffer::kMaxListedEvents] = {};
    int32_t levels[CAcqDataBuffer::kMaxListedEvents] = {};
    // A failed search still returns true, unlike a refused threshold, so a caller has to set the
    // count beforehand to tell the two outcomes of a true result apart.
    EXPECT_TRUE(buffer->FindEventPositions(200, count, positions, levels));
    EXPECT_EQ(count, -1) << "a failed analysis writes no count";
}

} // namespace
} // namespace acqbuffertest
