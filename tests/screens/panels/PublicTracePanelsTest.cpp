// The event-search and current-event panels over the public sample
// trace-b.SOR: the file is relabelled as the maker's, read by the SOR reader
// and loaded by the translator into its trace slot of a container holding
// the Valid grams; the panels read it through the label set and the display
// manager's settings reader, as on the instrument.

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
#include "screens/panels/AutoSearchInfomationContainer.h"
#include "screens/panels/CurrentEventInfomationContainer.h"
#include "trace/NormalWaveformManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kPanelsSampleName = "trace-b.SOR";

class PublicTracePanelsTest : public ::testing::Test {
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
        ASSERT_TRUE(io.Read(*sor_, "C:\\DATA\\trace-b.SOR", error)) << error;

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

// The value part of the row whose caption is the text; empty when none.
template <typename Panel>
std::string PanelRowValue(const Panel& panel, int32_t rows, const std::string& caption)
{
    for (int32_t row = 0; row < rows; ++row) {
        const cGTLumpLabelSet* set = panel.GetRow(row);
        if (set != nullptr && caption == set->GetItem(0)->GetText()) {
            return set->GetItem(2)->GetText();
        }
    }
    return "";
}

TEST_F(PublicTracePanelsTest, EventSearchPanelShowsThePulseWidth)
{
    CNormalAutoSearchInfomationContainer panel(8, 0, 0, 460, 170, &labels_, nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    panel.UpdateCaptions();
    panel.UpdateValues();
    // The manifest's 1000 ns.
    EXPECT_EQ(PanelRowValue(panel, CAutoSearchInfomationContainer::kRowCount, "Pulse Width"), "1us");
}

TEST_F(PublicTracePanelsTest, CurrentEventPanelShowsTheFirstEventsDistance)
{
    // The launch point is the list's reference: event 1 is entry 0.
    ASSERT_EQ(gram_->GetAnalysisGram()->SetCurrentEventIndex(0), 0);
    CCurrentEventInfomationContainer panel(9, 0, 0, 250, 120, &labels_, nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    panel.UpdateCaptions();
    panel.UpdateValues();
    EXPECT_EQ(PanelRowValue(panel, CCurrentEventInfomationContainer::kRowCount, "EventNo"), "1");
    const std::string distance = PanelRowValue(panel, CCurrentEventInfomationContainer::kRowCount, "Distance");
    const size_t point = distance.find('.');
    ASSERT_NE(point, std::string::npos) << distance;
    // The manifest's 2.020 km to the digits shown: within one step of the
    // last digit.
    double step = 1.0;
    for (size_t digit = point + 1; digit < distance.size(); ++digit) {
        step /= 10.0;
    }
    EXPECT_NEAR(std::strtod(distance.c_str(), nullptr), 2.020, step) << distance;
    EXPECT_EQ(std::string(panel.GetRow(1)->GetItem(3)->GetText()), "km");
}

} // namespace
