/*
 * Checks which code table belongs to a setting and that a label shows the text of the current
 * code. The first test looks tables up by area and function. The second runs the whole path:
 * registered grams and message texts, a container, a label set built with the lookup, and finally
 * the label text. Gram kinds and message texts are shared by the process, so that test clears them
 * again at its end.
 */
#include "params/values/LabelCodeTables.h"

#include "support/params/FakeGrams.h"

#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/values/LabelSet.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <gtest/gtest.h>

#include <string>

namespace lumidoc::test {
namespace {

// The power meter's display unit, kept by the gram.
class UnitPowerMeterGram : public CPowerMeterBaseGram {
public:
    using CPowerMeterBaseGram::CPowerMeterBaseGram;
    // The unit is held in the object so that a label reads back what the test has just set.
    uint16_t GetUnit() override { return unit; }
    int32_t SetUnit(uint16_t value) override
    {
        unit = value;
        return 0;
    }
    uint16_t unit = 0;
};

// The container gets just the two areas whose labels are read below.
constexpr GramSlotFill kLabelCodeAreas[] = {
    {kAreaLightSource, GramKind::Valid},
    {kAreaPowerMeter, GramKind::Valid},
};

TEST(LabelCodeTablesTest, SettingsWithATableAndWithout)
{
    struct Case {
        int32_t area;
        int32_t function;
        const messages::CodeTextRecord* table;
    };
    const Case cases[] = {
        {kAreaAcquisition, 20, messages::DistanceRangeTexts},
        {kAreaAcquisition, 28, messages::SamplingIntervalTexts},
        {kAreaAcquisition, 85, messages::WavelengthTexts},
        {kAreaDisplay, 19, messages::DecibelDivisionTexts},
        {kAreaAnalysis, 32, messages::MarkerTechniqueTexts},
        {kAreaPowerMeter, 4, messages::PowerUnitTexts},
        {kAreaPowerMonitor, 5, messages::FibreWavelengthTexts},
        {kAreaMultiFiber, 32, messages::CoreRangeTexts},
        // Label settings without a table of their own.
        {kAreaAcquisition, 25, nullptr},
        {kAreaPowerMonitor, 4, nullptr},
        {kAreaDisplay, 24, nullptr},
    };
    for (const Case& c : cases) {
        // The addresses are compared, not the contents, so a copy of a table would fail. Null is
        // the normal answer for a setting without a table.
        EXPECT_EQ(FindLabelCodeTable(c.area, c.function), c.table) << c.area << "/" << c.function;
    }
}

TEST(LabelCodeTablesTest, LabelSetShowsTheCodesTexts)
{
    // Kinds left registered by an earlier test would otherwise mix with the two registered here.
    ClearGramKinds();
    RegisterLightSourceBaseGram();
    RegisterGramKind(kAreaPowerMeter, GramKind::Valid, &MakeGram<UnitPowerMeterGram>);
    messages::GetMessageTextRegistry().SetRange(0, messages::kScreenTextFirstId, messages::kScreenTextCount,
                                                messages::GetScreenTextTable(1));
    {
        // The inner block ends the label set and the container before the texts and kinds they
        // rely on are cleared.
        TestContainer gram(kLabelCodeAreas);
        LabelSet set;
        BuildLabelSet(set, &gram, &FindLabelCodeTable);
        // The codes are set after the label set is built: a label reads its gram when the text is
        // asked for, so no rebuild is needed.
        gram.GetLightSourceGram()->SetWavelength(3);
        gram.GetPowerMeterGram()->SetUnit(1);
        char text[64];
        GetLabelText(set, 112, kLabelValue, text, sizeof text); // LightSource 0
        EXPECT_EQ(std::string(text), "SM 1310nm");
        GetLabelText(set, 124, kLabelValue, text, sizeof text); // PowerMeter 4
        EXPECT_EQ(std::string(text), "dBm");
    }
    // The checks above are all EXPECTs, which let the test continue, so this cleanup also runs
    // after a failed comparison.
    messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
    ClearGramKinds();
}

} // namespace
} // namespace lumidoc::test
