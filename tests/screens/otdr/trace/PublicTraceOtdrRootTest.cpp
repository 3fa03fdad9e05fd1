// The OTDR screen over the public sample trace-b.SOR (1310 nm, events at
// 0, 2.020 and 17.065 km): the file-name line and the summary row of its
// wavelength, read through the label set and the container as on the
// instrument.

#include "support/screens/PublicSampleTraceFixture.h"
#include "support/screens/display/ScreenTestSupport.h"
#include "params/GramAreaId.h"
#include "params/TraceSelectors.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/RecallFileNameContainer.h"
#include "screens/otdr/trace/SummaryInformationPanel.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/markers/IEventList.h"
#include "trace/view/IWaveformViewer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const CGram* gPublicRootTestGram = nullptr;

// The container's settings, with the measured wavelengths of the trace on
// show: 1310 nm (code 3) first, the other choices off (the loaded file sets
// only the trace's own wavelength).
int32_t ReadPublicRootTestSetting(int32_t area, uint16_t function, uint16_t index, bool wide)
{
    if (area == kAreaAcquisition && function == 85) {
        return index == 0 ? 3 : 0xFFFF;
    }
    return ReadGramAreaFunction(*gPublicRootTestGram, area, function, index, wide);
}

class PublicTraceOtdrRootTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTraceOtdrRootTest() : PublicSampleTraceTest("trace-b.SOR") {}
    void TearDown() override
    {
        SetToolSettingReader(nullptr);
        gPublicRootTestGram = nullptr;
        PublicSampleTraceTest::TearDown();
    }
};

TEST_F(PublicTraceOtdrRootTest, FileNameLineAndSummaryRow)
{
    // A root of the test's own over its label set; it lives to the end of
    // the process, as the instrument's roots do.
    auto* root = lumidoc::screens::test::KeepForTheProcess(new COtdrRootContainer(
        COtdrRootContainer::kRootId, 0, 0, 800, 600, &labels_, &GetScreenColourScheme(), nullptr));
    root->BuildChildren(GetDisplayManager(), gram_.get());
    root->InitialiseRoot();
    root->Redraw();
    EXPECT_STREQ(root->GetFileNameLabel()->GetCaption()->GetText(), "File Name : ");

    gPublicRootTestGram = gram_.get();
    SetToolSettingReader(&ReadPublicRootTestSetting);
    const SummaryRowTexts row = BuildSummaryRow(0);
    EXPECT_STREQ(row.wavelength, "SM 1310nm");
    // The distance of the trace's last event, as the event list gives it,
    // in the display's digits.
    const int32_t slot = gram_->FindTraceSlotById(1310);
    const IEventList* events = gram_->GetWaveformViewerAt(slot)->GetEventList();
    ASSERT_GT(events->GetEventCount(), 0);
    int32_t last = 0;
    {
        const ScopedTraceOverride selected(slot);
        last = ReadGramAreaFunction(*gram_, kAreaAnalysis, 102, static_cast<uint16_t>(events->GetEventCount() - 1),
                                    true);
    }
    char expected[32];
    FormatDistanceWithUnit(last, expected, sizeof expected);
    EXPECT_STREQ(row.distance, expected);
    EXPECT_NE(std::string(row.distance).find("17.1km"), std::string::npos) << row.distance;
    EXPECT_STREQ(BuildSummaryRow(1).wavelength, "");
}

} // namespace
