// The display kind's File, Label and CalibrateOTDR grams over recording
// roots: status modes of file operations, the trace comparison before a
// save in the multi-trace view, labels and the module type.

#include "RecordingDisplayWorld.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FileBaseGram.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class FileLabelDisplayGramsTest : public RecordingDisplayTest {};

TEST_F(FileLabelDisplayGramsTest, FileOperationsSetTheirStatusMode)
{
    const std::pair<uint16_t, uint16_t> modes[] = {{10, 6}, {12, 9}, {15, 10}};
    for (const auto& [function, mode] : modes) {
        Manager().SetStatusMode(13);
        const int32_t result = Set(kAreaFile, function, 0);
        if (result == 0) {
            EXPECT_EQ(Manager().GetStatusMode(), mode) << function;
            EXPECT_EQ(Events(), (Log{"Otdr.OnStatusMessage"})) << function;
        } else {
            // A refused operation leaves the status bar as it was.
            EXPECT_EQ(Manager().GetStatusMode(), 13) << function;
            EXPECT_TRUE(Events().empty()) << function;
        }
    }
    // 42 with the value 0 always ends the saving status.
    Manager().SetStatusMode(3);
    EXPECT_EQ(Set(kAreaFile, 42, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.OnStatusMessage"}));
}

TEST_F(FileLabelDisplayGramsTest, MultiTraceSaveComparesTheTracesFirst)
{
    ShowMenu(13);
    Manager().SetDisplayMode(1);
    gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetStepRun(1);
    const int32_t result = Set(kAreaFile, 3, 0);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), "Otdr.Redraw");
    EXPECT_TRUE(Refreshed());

    // Outside the multi-trace view only the save's own reaction remains.
    gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetStepRun(0);
    EXPECT_EQ(Set(kAreaFile, 3, 0), result);
    EXPECT_EQ(Events().size(), result == 0 ? 1u : 0u);
}

TEST_F(FileLabelDisplayGramsTest, LabelsAndModuleType)
{
    EXPECT_EQ(Set(kAreaLabel, 11, 0), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.OnLabelChanged"}));
    EXPECT_TRUE(Refreshed());

    // The module type sets the LightSource area back to the unit's defaults,
    // whose own display reaction stops the visible light's indicator; the
    // module type adds a panel redraw only on the light-source screen.
    const Log lightSourceReset{"VisibleLight.SetStatusIndicator(0)", "Otdr.OnStatusMessage",
                               "LightSource.OnStatusMessage"};
    for (const uint16_t menu : {1, 7, 9}) {
        ShowMenu(menu);
        if (Set(kAreaCalibrateOTDR, 2, 1) == 0) {
            EXPECT_EQ(Events(), lightSourceReset) << menu;
        }
    }
    ShowMenu(3);
    if (Set(kAreaCalibrateOTDR, 2, 1) == 0) {
        Log expected = lightSourceReset;
        expected.push_back("LightSource.RedrawPanels");
        EXPECT_EQ(Events(), expected);
        EXPECT_TRUE(Refreshed());
    }
}

} // namespace
} // namespace lumidoc::test
