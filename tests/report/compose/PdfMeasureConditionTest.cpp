#include "support/report/compose/ComposeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

class PdfMeasureConditionTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        viewer_.waveform->SetFiberType(1); // single mode: "SM"
        ComposeAcquisitionGram& acquisition = Acquisition();
        acquisition.wavelength = 1550;
        acquisition.range = 2500000;    // 5 km in 1/500000 km
        acquisition.pulseWidth = 100;   // ns
        acquisition.attenuation = 10000;
        acquisition.samplingInterval = 25; // 250 ps: 5.1 cm in the trace's fibre
        acquisition.groupIndex = 146800;
        acquisition.averageType = 1;
        acquisition.averageCode = 7;
    }

    CPdf10gListPanel& Write()
    {
        CPdf10gPage& page = FirstPage();
        const Pdf10gRect c = Cursor(page);
        composer_->WriteMeasureConditionSection(gram_.get(), &page, FirstTable(), c.left + 20, c.bottom,
                                                c.right - 20, c.top - 10);
        return *composer_->Component<CPdf10gListPanel>(0, PdfLayoutKey::kMeasureConditions);
    }
    std::string Value(int32_t row)
    {
        composer_->ResetJob();
        return CellText(Write(), row, 1);
    }
};

TEST_F(PdfMeasureConditionTest, ConditionsOfOneTrace)
{
    const CPdf10gListPanel& panel = Write();
    std::vector<std::string> labels;
    std::vector<std::string> values;
    for (int32_t row = 0; row < 7; ++row) {
        labels.push_back(CellText(panel, row, 0));
        values.push_back(CellText(panel, row, 1));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Wavelength:", "Distance Range:", "Pulse Width:", "Attenuation:",
                                                "Sample Interval:", "Average Times:", "IOR:"}));
    EXPECT_EQ(values, (std::vector<std::string>{"1550 nm", "5 km", "100 ns", "10.00 dB", "5.1 cm", "2^11",
                                                "1.46800"}));
    EXPECT_STREQ(composer_->Component<CPdf10gText>(0, PdfLayoutKey::kMeasureConditionsTitle)->GetText(),
                 "Measure Conditions");
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kMeasureConditions));
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kMeasureConditionsTitle));
    // The panel stands 4 points left of the section.
    Pdf10gRect frame;
    panel.GetFrame(frame);
    EXPECT_FLOAT_EQ(frame.left, Cursor(FirstPage()).left + 20.0F - 4.0F);
}

TEST_F(PdfMeasureConditionTest, WavelengthLosesItsFibrePrefix)
{
    EXPECT_EQ(Value(0), "1550 nm");
    Acquisition().wavelength = 850;
    EXPECT_EQ(Value(0), " 850 nm");
    viewer_.waveform->SetFiberType(0);
    Acquisition().wavelength = 1310;
    EXPECT_EQ(Value(0), "1310 nm");
    Acquisition().wavelength = -1;
    EXPECT_EQ(Value(0), "");
}

TEST_F(PdfMeasureConditionTest, AutomaticSettingsShowAutoBeforeTheMeasuredValue)
{
    Acquisition().rangeSetting = 1;
    Acquisition().pulseSetting = 1;
    Acquisition().attenuationSetting = 1;
    EXPECT_EQ(Value(1), "Auto 5 km");
    EXPECT_EQ(Value(2), "Auto 100 ns");
    EXPECT_EQ(Value(3), "Auto 10.00 dB");
    Acquisition().range = 250000; // 500 m: the unit carries its blank
    Acquisition().pulseWidth = 1000;
    EXPECT_EQ(Value(1), "Auto 500 m");
    EXPECT_EQ(Value(2), "Auto 1 us");
}

TEST_F(PdfMeasureConditionTest, DistanceUnitsAreSetApart)
{
    struct Case {
        uint16_t unit;
        int32_t range;
        int32_t interval;
        const char* rangeText;
        const char* intervalText;
    };
    // The sample interval in the trace's own fibre: below a metre to a
    // tenth of a centimetre.
    const Case cases[] = {
        {0, 2500000, 25, "5 km", "5.1 cm"},
        {0, 2500000, 2500, "5 km", "5 m"},
        {1, 8046720, 25, "10.00 mi", "0.000 mi"},
    };
    for (const Case& c : cases) {
        Analysis().distanceUnit = c.unit;
        Acquisition().range = c.range;
        Acquisition().samplingInterval = c.interval;
        EXPECT_EQ(Value(1), c.rangeText) << c.unit;
        EXPECT_EQ(Value(4), c.intervalText) << c.unit;
    }
}

TEST_F(PdfMeasureConditionTest, AverageTimesAsPowersOfTwo)
{
    struct Case {
        uint16_t code;
        int32_t traceCount;
        const char* text;
    };
    const Case cases[] = {{5, 0, ""}, {7, 0, "2^11"}, {16, 0, "2^20"}, {0, 0, ""}, {1, 4096, "Auto 2^12"}};
    for (const Case& c : cases) {
        Acquisition().averageCode = c.code;
        viewer_.waveform->SetAverageCount(c.traceCount);
        EXPECT_EQ(Value(5), c.text) << c.code;
    }
}

TEST_F(PdfMeasureConditionTest, AverageDurationInMinutesOrSeconds)
{
    Acquisition().averageType = 0;
    struct Case {
        uint16_t code;
        int32_t traceSeconds;
        const char* text;
    };
    const Case cases[] = {
        {1, 90, "Auto 1 min"}, {1, 30, "Auto 30 sec"}, {1, 0, "Auto"}, {0, 0, ""},
        {7, 0, "1 min"},       {4, 0, "10 sec"},       {12, 0, "30 min"},
    };
    for (const Case& c : cases) {
        Acquisition().averageTimeCode = c.code;
        viewer_.waveform->SetAveragingTime(c.traceSeconds);
        EXPECT_EQ(Value(5), c.text) << c.code << " " << c.traceSeconds;
    }
    EXPECT_EQ(CellText(*composer_->Component<CPdf10gListPanel>(0, PdfLayoutKey::kMeasureConditions), 5, 0),
              "Average Duration:");
}

TEST_F(PdfMeasureConditionTest, MeasurementSetJoinsItsPulseWidths)
{
    Menu().SetMenuFunction(13);
    Acquisition().stepRun = 1;
    Acquisition().stepPulseWidths = {10, 100, 1000};
    EXPECT_EQ(Value(2), "10n|100n|1us");
    EXPECT_EQ(Value(4), "Auto");
    EXPECT_EQ(Value(5), "Auto");
    Acquisition().stepPulseWidths = {1000};
    EXPECT_EQ(Value(2), "1us");
}

TEST_F(PdfMeasureConditionTest, NothingOnAPageThatOverflowed)
{
    FirstPage().SetFitFlag(false);
    const CPdf10gListPanel& panel = Write();
    EXPECT_EQ(CellText(panel, 0, 0), "");
    EXPECT_STREQ(composer_->Component<CPdf10gText>(0, PdfLayoutKey::kMeasureConditionsTitle)->GetText(), "");
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kMeasureConditions));
}

TEST_F(PdfMeasureConditionTest, PanelThatDoesNotFitTakesItsTitleAlong)
{
    FirstPage().SetFrame(15.0F, 700.0F, 580.0F, 826.0F);
    const CPdf10gListPanel& panel = Write();
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FALSE(composer_->Component<CPdf10gText>(0, PdfLayoutKey::kMeasureConditionsTitle)->IsVisible());
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kMeasureConditions));
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kMeasureConditionsTitle));
}

} // namespace
} // namespace lumidoc::report::test
