#pragma once
// The fixture of the cursor, marker and section tests: the trace in use is
// slot 0, and the Menu gram's function 4 and marker mode (28) read as the
// test sets them.

#include "AnalysisGramWorld.h"

#include "grams/analysis/MenuAnalysisGram.h"
#include "params/TouchedColumn.h"
#include "trace/markers/IMarker.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace analysisgramtest {

// The Menu gram whose function 4 and marker mode (28) read as the test
// sets them.
class SectionNamingMenuGram : public CMenuAnalysisGram {
public:
    using CMenuAnalysisGram::CMenuAnalysisGram;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->function == 4 && request->operation == kOperationGet) {
            request->SetValue16(naming);
            return 0;
        }
        return CMenuAnalysisGram::Dispatch(request);
    }
    uint16_t GetMarkerMode() override { return markerMode; }
    static inline uint16_t naming = 0;
    static inline uint16_t markerMode = 0;
};

class AnalysisMarkersTest : public AnalysisGramTest {
protected:
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        // The container again, with the Menu gram of this test.
        RegisterGramKind(kAreaMenu, GramKind::Analysis, &MakeGram<SectionNamingMenuGram>);
        SectionNamingMenuGram::naming = 0;
        SectionNamingMenuGram::markerMode = 0;
        BuildContainer();
        TouchedColumn.store(kNoTouchedColumn);
    }
    void TearDown() override
    {
        TouchedColumn.store(kNoTouchedColumn);
        AnalysisGramTest::TearDown();
    }
    AnalysisSlot& InUse() { return record.Slot(0); }
    // The whole trace drawn over the 800 screen columns.
    static void ShowColumns(AnalysisSlot& slot)
    {
        ASSERT_TRUE(slot.viewer.ZoomWholeTrace());
        const int32_t noExtraPoints[] = {0};
        ASSERT_TRUE(slot.viewer.ComputeColumns(&slot.marker, &slot.events, 800, noExtraPoints));
    }
    void SetMarker(std::initializer_list<std::pair<int32_t, int32_t>> points)
    {
        for (const auto& [kind, point] : points) {
            ASSERT_TRUE(InUse().marker.SetMarkerPoint(kind, point)) << kind;
        }
    }
};

} // namespace analysisgramtest
