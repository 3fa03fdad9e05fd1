// The measurement-condition panel's value texts read through a container of
// Valid grams: the averaging and wavelength rows follow the trace in use and
// its acquisition record, as the acquisition and file tasks leave them
// (the Acquisition area's base gram keeps no averaging setting of its own:
// its Valid gram reads them from the record), and the icon tap selects the
// trace of the next wavelength.

#include "support/menus/callbacks/FakeGramStore.h"
#include "support/screens/PublicSampleTraceFixture.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "screens/panels/MeasureContainer.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MeasurePanelSettingsTest : public lumidoc::screens::test::ValidContainerScreenTest {
protected:
    void SetUp() override
    {
        BuildContainer();
        ConnectScreens();
        panel_ = std::make_unique<CMeasureContainer>(10, 4, 399, 320, 180, &labels_, nullptr, nullptr);
        panel_->CreateLabels(4, 1, 0, 0, panel_.get());
    }

    CAcquisitionParameter& Record() { return *gram_->GetCurrentWaveformViewer()->GetAcquisitionParameter(); }
    std::string Text(int32_t row, int32_t part) const { return panel_->GetRowLabel(row, part)->GetText(); }
    void SetWavelengthList(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
    {
        const uint16_t codes[] = {a, b, c, d};
        for (uint16_t i = 0; i < 4; ++i) {
            gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetFunction85(i, codes[i], 0);
        }
    }

    std::unique_ptr<CMeasureContainer> panel_;
};

TEST_F(MeasurePanelSettingsTest, AveragingRowFollowsTheRecord)
{
    struct Case {
        int32_t type;
        int32_t timeCode;
        const char* caption;
        const char* value;
        const char* unit;
    };
    for (const Case c : {Case{2, 10, "Average Duration", "10", "min"}, Case{2, 1, "Average Duration", "Auto", ""},
                         Case{2, 3, "Average Duration", "5", "sec"}, Case{0, 10, "", "", ""}, Case{3, 10, "", "", ""}}) {
        Record().SetAveragingUnit(c.type);
        Record().SetAveragingTimeCode(c.timeCode);
        panel_->UpdateValues();
        EXPECT_EQ(Text(kMeasureAveragingRow, 0), c.caption) << c.type << " " << c.timeCode;
        EXPECT_EQ(Text(kMeasureAveragingRow, 3), c.value) << c.type << " " << c.timeCode;
        EXPECT_EQ(Text(kMeasureAveragingRow, 4), c.unit) << c.type << " " << c.timeCode;
    }
}

TEST_F(MeasurePanelSettingsTest, WavelengthMissingFromAFullListShowsTheLastIcon)
{
    gram_->GetCurrentWaveform()->SetWavelength(1625);
    SetWavelengthList(3, 5, 1, 2);
    panel_->UpdateValues();
    EXPECT_EQ(Text(kMeasureWavelengthRow, 2), "@@60024@@");
    gram_->GetCurrentWaveform()->SetWavelength(1550);
    panel_->UpdateValues();
    EXPECT_EQ(Text(kMeasureWavelengthRow, 2), "@@60021@@");
}

// A trace whose wavelength is not in the list: the icon tap selects the
// first entry's trace slot (Analysis function 55).
TEST_F(MeasurePanelSettingsTest, IconTapOnAnUnlistedWavelengthSelectsTheFirstEntrysTrace)
{
    gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetSetting(3);
    // Slot 0 holds a 1310 nm trace, slot 1 a 1550 nm one; the trace in use
    // (slot 2) is at 1625 nm.
    const int32_t held[2] = {1310, 1550};
    for (int32_t slot = 0; slot < 2; ++slot) {
        IWaveform* trace = gram_->GetWaveformViewerAt(slot)->GetWaveform();
        trace->SetWavelength(held[slot]);
        ASSERT_TRUE(trace->SetDataPointCount(100));
        ASSERT_TRUE(trace->SetDataPoint(0, 1000));
    }
    gram_->GetNormalWaveformManager()->SetMasterIndex(2, false);
    gram_->GetCurrentWaveform()->SetWavelength(1625);
    SetWavelengthList(5, 3, 0xFFFF, 0xFFFF);
    callback_test::FakeGramStore store;
    EXPECT_EQ(panel_->OnPointerEvent(150, 15, 4), 1);
    ASSERT_EQ(store.sets.size(), 1u);
    EXPECT_EQ(store.sets[0].area, kAreaAnalysis);
    EXPECT_EQ(store.sets[0].function, 55);
    EXPECT_EQ(store.sets[0].value, 1);
}

class PublicTracePanelTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTracePanelTest() : PublicSampleTraceTest("trace-a.SOR") {}
};

// The manifest's 1310 nm, 1000 ns and group index 1.471100.
TEST_F(PublicTracePanelTest, PanelShowsTheTracesConditions)
{
    CMeasureContainer panel(10, 4, 399, 320, 180, &labels_, nullptr, nullptr);
    panel.CreateLabels(4, 1, 0, 0, &panel);
    panel.UpdateTexts();
    panel.UpdateValues();
    const auto text = [&](int32_t row, int32_t part) { return std::string(panel.GetRowLabel(row, part)->GetText()); };
    EXPECT_EQ(text(kMeasureWavelengthRow, 0), "Wavelength");
    EXPECT_EQ(text(kMeasureWavelengthRow, 3), "SM 1310");
    EXPECT_EQ(text(kMeasureWavelengthRow, 4), "nm");
    EXPECT_EQ(text(kMeasurePulseRow, 3), "1");
    EXPECT_EQ(text(kMeasurePulseRow, 4), "us");
    EXPECT_EQ(text(kMeasureIorRow, 3), "1.47110   ");
}

} // namespace
