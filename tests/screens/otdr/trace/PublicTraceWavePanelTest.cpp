// The trace panel over the public sample trace-a.SOR: the file is
// relabelled as the maker's, read by the SOR reader and loaded by the
// translator into its trace slot; the panel draws it with the container's
// default scales and its cached rows match the viewer's column levels.

#include "support/screens/PublicSampleTraceFixture.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <gtest/gtest.h>

namespace {

class PublicTraceWavePanelTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTraceWavePanelTest() : PublicSampleTraceTest("trace-a.SOR") {}
};

TEST_F(PublicTraceWavePanelTest, CachedRowsFollowTheViewersColumnLevels)
{
    CWaveManagementContainer panel(3, 20, 55, 650, 310, &labels_, &GetScreenColourScheme(), nullptr);
    panel.SetSettingsContainer(gram_.get());
    panel.BuildMarkerPanels();
    panel.ResetPanel();
    ASSERT_TRUE(panel.GetLevelAxis().IsUsable()) << panel.GetLevelAxis().range;
    panel.SetWaveRedrawFlag(1);
    panel.Redraw();
    panel.RedrawIfRequested();
    IWaveformViewer* viewer = panel.GetWaveformViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->GetWaveform()->HasData());
    int32_t sampled = 0;
    for (int32_t c = 0; c < panel.GetWidth(); ++c) {
        const int32_t level = viewer->GetColumnLevel(c);
        const int32_t row = panel.GetTraceValueAtPixel(c);
        if (level == -1 || c == 0 || c == panel.GetWidth() - 1) {
            continue; // the edge columns follow the samples outside
        }
        ++sampled;
        EXPECT_EQ(row, static_cast<int32_t>(panel.LevelToRow(level, 0))) << c;
        EXPECT_GE(row, 0) << c;
        EXPECT_LE(row, panel.GetHeight() + 1) << c;
    }
    EXPECT_GT(sampled, 100);
}

} // namespace
