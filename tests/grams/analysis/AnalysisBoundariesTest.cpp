#include "AnalysisGramWorld.h"

#include <gtest/gtest.h>

namespace analysisgramtest {
namespace {

class AnalysisBoundariesTest : public AnalysisGramTest {};

TEST_F(AnalysisBoundariesTest, ResetRestoresEveryEntrysDefaultEndIndex)
{
    const int32_t defaults[] = {4999, 3000, 2000};
    for (int32_t entry = 0; entry < 3; ++entry) {
        IWaveform& trace = *record.Slot(entry + 4).trace;
        trace.SetEndIndex(defaults[entry]);
        trace.SaveEndIndex();
        trace.SetEndIndex(100 + entry);
    }
    EXPECT_EQ(Dispatch(kAreaAnalysis, 145, 0), 0);
    for (int32_t entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(record.Slot(entry + 4).trace->GetEndIndex(), defaults[entry]) << entry;
    }
}

} // namespace
} // namespace analysisgramtest
