// The trace panel over the public sample trace-a.SOR: the file is
// relabelled as the maker's, read by the SOR reader and loaded by the
// translator into its trace slot; the panel draws it with the container's
// default scales and its cached rows match the viewer's column levels.

#include "../display/ScreenTestSupport.h"
#include "grams/sync/EnglishScreenTexts.h"
#include "fileio/SorFileTestSupport.h"
#include "params/FakeGrams.h"

#include "analysis/OtdrFactory.h"
#include "fileio/FileIoSor.h"
#include "fileio/SorRelabel.h"
#include "fileio/SorSupParams.h"
#include "fileio/translate/Translate.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/sync/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/values/LabelCodeTables.h"
#include "screens/otdr/WaveManagementContainer.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"
#include "trace/NormalWaveformManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPanelsSampleName = "trace-a.SOR";

class PublicTraceWavePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path path = sortest::SampleFolder() / kPanelsSampleName;
        if (!std::filesystem::exists(path)) {
            GTEST_SKIP() << "sample " << path << " absent";
        }
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        record_ = std::make_unique<COtdrFactory>();
        ConnectTraceModelObjects(*record_, "");
        gram_ = std::make_unique<CGramOfSync>();
        gram_->BindApplicationObjects(record_.get());

        const std::vector<uint8_t> bytes = sortest::LoadBytes(path);
        std::vector<uint8_t> relabelled;
        ASSERT_TRUE(RelabelSorSupplier(bytes, kSorMakerCompanyName, relabelled));
        sor_ = std::make_unique<CSorVer2>();
        sor_->Initialize();
        sortest::CMemoryFile file(relabelled);
        std::vector<uint8_t> buffer(sortest::kWorkBufferLength);
        CFileIoSor io;
        int32_t error = -1;
        io.Attach(buffer.data(), sortest::kWorkBufferLength, &file);
        ASSERT_TRUE(io.Read(*sor_, "C:\\DATA\\trace-a.SOR", error)) << error;

        // Into the slot of the trace's wavelength, as the file task loads it.
        CTranslate translate;
        ASSERT_TRUE(translate.LoadSettingsFromFile(sor_.get(), gram_.get(), -1));
        const int32_t slot = gram_->FindTraceSlotById(sor_->GetGeneralParametersBlock()->GetNominalWavelength());
        gram_->GetNormalWaveformManager()->SetMasterIndex(slot >= 4 ? 4 : slot, false);
        IWaveformViewer* viewer = gram_->GetWaveformViewerAt(slot >= 4 ? 4 : slot);
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(translate.LoadTraceFromFile(sor_.get(), viewer, kPanelsSampleName, 0, 1, gram_.get()));

        BuildLabelSet(labels_, gram_.get(), &FindLabelCodeTable);
        CDisplayManager& manager = GetDisplayManager();
        manager.SetSettingsContainer(gram_.get());
        manager.SetSettingReader(&ReadDisplaySettingFromGram);
        // The window manager sets up its message texts at its first lookup;
        // the English texts go in after that.
        char probe[8];
        GetMessageTextById(1, probe, sizeof probe);
        texts_.emplace();
    }
    void TearDown() override
    {
        GetDisplayManager().SetSettingsContainer(nullptr);
        gram_.reset();
        lumidoc::test::ClearGramKinds();
    }

    std::unique_ptr<COtdrFactory> record_;
    std::unique_ptr<CGramOfSync> gram_;
    std::unique_ptr<CSorVer2> sor_;
    LabelSet labels_;
    std::optional<lumidoc::test::EnglishScreenTextRange> texts_;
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
