// The decimating executor of the event search over the public sample files:
// each file is read with the SOR reader, loaded by the translator into a
// trace slot, and handed by the slot's analysis adapter to a search whose
// large-event pass runs the decimating executor as that pass does, with
// the end record at the file's last key event.

#include "analysis/search/AutoSearchKM5500.h"
#include "analysis/search/DecimateAutoSearchExecutor.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/translate/Translate.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/StandardEventMarker.h"

#include "support/fileio/SorFileTestSupport.h"
#include "SampleSlotSupport.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using translatetest::TranslateSettings;

// The large-event pass up to its executor run: the preparation, the end
// record at a given point, the fibre start at 0, and the decimating
// executor's full run with the section re-search left out.
class DecimateSampleSearch : public CAutoSearchKM5500 {
public:
    // As the search driver passes it on: cached there, the engine's own
    // analysis level stays 0.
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
        CAutoSearchEventDetailMarker end;
        end.Reset();
        end.SetLeftLineStart(endAt);
        end.SetEventStart(endAt);
        end.SetEventEnd(endAt);
        end.SetRightLineEnd(endAt);
        SetPeakToMaximum(end);
        CDecimateAutoSearchExecutor executor(w.executorMarkTable.data(), w.ClassTable1(),
                                             w.executorCandidateList.data());
        ran = executor.RunFull(0, end, w.candidateList.data(), w.slopeProfile.data(), w.curvatureProfile.data(),
                               MakeExecutorParameters(false), true);
        found.clear();
        for (int32_t i = 0; i < kMaxCandidates && !w.executorCandidateList[static_cast<size_t>(i)].IsEmpty(); ++i) {
            found.push_back(w.executorCandidateList[static_cast<size_t>(i)]);
        }
        endAfter = end;
        return ran;
    }

    int32_t endAt = 0;
    bool ran = false;
    std::vector<CAutoSearchEventDetailMarker> found;
    CAutoSearchEventDetailMarker endAfter;
};

class DecimateSearchSampleTest : public ::testing::Test {
protected:
    // Reads and loads the sample into slot 0; false when it is missing.
    bool LoadSample(const std::string& name) { return LoadSampleIntoSlot(translate, settings, name); }

    // The start of the last key event, as a data point.
    int32_t LastKeyEvent()
    {
        CEventList& table = settings.Slot(0).events;
        return table.GetEvent(table.GetEventCount() - 1)->GetMarker()->GetMarkerPoint(3);
    }

    // Runs the pass through the slot's adapter with the end record at the
    // last key event.
    void Search()
    {
        search->endAt = LastKeyEvent();
        CAutoSearchAdapter& adapter = settings.Slot(0).adapter;
        adapter.SetSearchEngine(search.get());
        adapter.RunLargeEventSearch();
        ASSERT_TRUE(search->ran);
    }

    // A reflective event starting within one pulse length (or one column,
    // when wider) of the point.
    void ExpectReflectionNear(int32_t point) const
    {
        const int32_t column = std::max(search->endAt / CDecimateAutoSearchExecutor::kColumns, 1);
        const int32_t tolerance = std::max(search->GetPulseSpan(), column);
        const bool near = std::any_of(search->found.begin(), search->found.end(), [&](const auto& e) {
            return IsReflectiveFoundEvent(e) && std::abs(e.GetEventStart() - point) <= tolerance;
        });
        EXPECT_TRUE(near) << "no reflective event within " << tolerance << " points of " << point;
    }

    CTranslate translate;
    TranslateSettings settings;
    std::unique_ptr<DecimateSampleSearch> search = std::make_unique<DecimateSampleSearch>();
};

TEST_F(DecimateSearchSampleTest, KeyEventOfTraceB)
{
    if (!LoadSample("trace-b.SOR")) {
        GTEST_SKIP() << "sample trace-b.SOR is absent";
    }
    // The launch event at the file's origin is the reference; the splice at
    // 2 km is event 0.
    ASSERT_EQ(settings.Slot(0).events.GetEventCount(), 2);
    const int32_t at = settings.Slot(0).events.GetEvent(0)->GetMarker()->GetMarkerPoint(3);
    Search();
    ExpectReflectionNear(at);
    // The end record is the pass's own again after the run.
    EXPECT_EQ(search->endAfter.GetEventStart(), search->endAt);
}

TEST_F(DecimateSearchSampleTest, ReflectionsOfTraceD)
{
    if (!LoadSample("trace-d.SOR")) {
        GTEST_SKIP() << "sample trace-d.SOR is absent";
    }
    Search();
    ExpectReflectionNear(471);
    ExpectReflectionNear(11716);
}

} // namespace
