#include "AnalysisGramWorld.h"

#include <gtest/gtest.h>

namespace analysisgramtest {
namespace {

// A reset of the settings links the trace managers to the application
// record's own trace slots again.
TEST_F(AnalysisGramTest, SettingsResetsReinitialiseTheTraceManagers)
{
    for (uint16_t function : {0, 5}) {
        record.normal.SetViewer(0, &record.Slot(0).viewer);
        EXPECT_EQ(Dispatch(kAreaMisc, function, 0), 0) << function;
        EXPECT_EQ(record.normal.GetViewer(0), record.Get()->GetTraceSlot(0)) << function;
        EXPECT_EQ(record.normal.GetMasterIndex(), 0) << function;
    }
}

} // namespace
} // namespace analysisgramtest
