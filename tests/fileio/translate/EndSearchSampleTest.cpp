// The fibre-end search, the extremum detection and both far-end chains of
// the event search over the public sample files: each file is read with
// the SOR reader, loaded by the translator into a trace slot, and handed
// by the slot's analysis adapter to a search whose large-event pass runs
// these stages in place of its own.

#include "analysis/search/AutoSearchKM5500.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/translate/Translate.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/StandardEventMarker.h"

#include "support/fileio/SorFileTestSupport.h"
#include "SampleSlotSupport.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using translatetest::TranslateSettings;

// Results of the stages, all positions as data points.
struct EndSearchStages {
    bool fiberEnd = false;
    CAutoSearchEventDetailMarker end;
    bool farEnd = false;
    CAutoSearchEventDetailMarker far;
    bool detected = false;
    int32_t candidates = 0;
    CAutoSearchEventDetailMarker fullChainEnd;
    CAutoSearchEventDetailMarker extremaChainEnd;
    int32_t count = 0;
};

class EndSearchStagesSearch : public CAutoSearchKM5500 {
public:
    // As the search driver passes it on: the engine's own level stays 0.
    bool SetAnalysisLevel(int32_t /*milliDb*/) override
    {
        return true;
    }
    bool SearchLargeEvents() override
    {
        if (!HasWorkBuffers() || !PrepareSearch()) {
            return false;
        }
        CAutoSearchKM5500Work& w = Work();
        stages = EndSearchStages{};
        stages.count = GetDataPointCount();
        LocateFiberStart();
        stages.fiberEnd = FindFiberEnd(stages.end);
        stages.farEnd = FindFarEnd(0, GetDataPointCount() - 1, stages.far);
        if (!stages.fiberEnd || !BuildSmoothedTrace(GetDataPoints(), stages.end.GetPeakIndex())) {
            return true;
        }
        int32_t start = GetFiberStartIndex();
        RefineFiberStart(start, w.minimumProfile.data(), w.longAverage1.data(), GetNoiseProfile());
        stages.detected = DetectExtremumCandidates(w.candidateList.data(), stages.end.GetPeakIndex());
        while (stages.candidates < kMaxCandidates && !w.candidateList[stages.candidates].IsEmpty()) {
            ++stages.candidates;
        }
        stages.fullChainEnd = stages.end;
        stages.extremaChainEnd = stages.end;
        // Each chain on its own copy of the candidates.
        w.extremumCandidateList = w.candidateList;
        EvaluateFiberEnd(start, w.candidateList.data(), stages.fullChainEnd);
        EvaluateExtremaEnd(start, w.extremumCandidateList.data(), stages.extremaChainEnd);
        return true;
    }

    EndSearchStages stages;
};

class EndSearchSampleTest : public ::testing::TestWithParam<const char*> {
protected:
    // Reads and loads the sample into slot 0; false when it is missing.
    bool LoadSample(const std::string& name) { return LoadSampleIntoSlot(translate, settings, name); }

    // The start of the last key event, as a data point; -1 without events.
    int32_t LastKeyEvent()
    {
        CEventList& table = settings.Slot(0).events;
        if (table.GetEventCount() < 1) {
            return -1;
        }
        return table.GetEvent(table.GetEventCount() - 1)->GetMarker()->GetMarkerPoint(3);
    }

    CTranslate translate;
    TranslateSettings settings;
    std::unique_ptr<EndSearchStagesSearch> search = std::make_unique<EndSearchStagesSearch>();
};

TEST_P(EndSearchSampleTest, EveryStageKeepsTheEndInsideTheTrace)
{
    const std::string name = GetParam();
    if (!LoadSample(name)) {
        GTEST_SKIP() << "sample " << name << " is absent";
    }
    const int32_t lastKey = LastKeyEvent();
    CAutoSearchAdapter& adapter = settings.Slot(0).adapter;
    adapter.SetSearchEngine(search.get());
    adapter.RunLargeEventSearch();
    const EndSearchStages& s = search->stages;
    ASSERT_GT(s.count, 0);
    const auto inside = [&s](const CAutoSearchEventMarker& m) {
        return m.GetEventStart() >= 0 && m.GetEventStart() < s.count && m.GetEventEnd() >= 0 &&
               m.GetEventEnd() < s.count && m.GetPeakIndex() >= 0 && m.GetPeakIndex() < s.count;
    };
    ASSERT_TRUE(s.fiberEnd);
    EXPECT_TRUE(inside(s.end));
    ASSERT_TRUE(s.farEnd);
    EXPECT_TRUE(inside(s.far));
    EXPECT_TRUE(s.detected);
    EXPECT_TRUE(inside(s.fullChainEnd));
    EXPECT_TRUE(inside(s.extremaChainEnd));
    if (name == "trace-b.SOR") {
        // The far-end reflection at the last key event, within two pulses.
        EXPECT_NEAR(s.end.GetEventStart(), lastKey, 2 * search->GetPulseSpan());
        EXPECT_NEAR(s.fullChainEnd.GetEventStart(), lastKey, 2 * search->GetPulseSpan());
    }
}

INSTANTIATE_TEST_SUITE_P(PublicSamples, EndSearchSampleTest,
                         ::testing::Values("trace-a.SOR", "trace-b.SOR", "trace-c.SOR", "trace-d.SOR",
                                           "trace-e.SOR"));

} // namespace
