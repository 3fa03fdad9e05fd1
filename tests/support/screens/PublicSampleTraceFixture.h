#pragma once
// A public sample trace relabelled as the maker's, read by the SOR reader and
// loaded by the translator into its trace slot of a container holding the
// Valid grams; the screens read it through the label set and the display
// manager's settings reader, as on the instrument. Skipped when the sample is
// absent. Its container part serves tests that set the trace in use by hand.

#include "support/screens/display/ScreenTestSupport.h"
#include "support/grams/sync/EnglishScreenTexts.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/params/FakeGrams.h"

#include "analysis/record/OtdrFactory.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "fileio/translate/Translate.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/values/LabelCodeTables.h"
#include "params/values/SettingValueTexts.h"
#include "trace/managers/NormalWaveformManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumidoc::screens::test {

// A container holding the Valid grams over the application record's trace
// slots, which the screens read through the label set and the display
// manager's settings reader with the English screen texts, as on the
// instrument.
class ValidContainerScreenTest : public ::testing::Test {
protected:
    void BuildContainer()
    {
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        record_ = std::make_unique<COtdrFactory>();
        ConnectTraceModelObjects(*record_, "");
        gram_ = MakeContainer();
        gram_->BindApplicationObjects(record_.get());
    }
    // The container the screens read; a test may watch its requests.
    virtual std::unique_ptr<CGramOfSync> MakeContainer() { return std::make_unique<CGramOfSync>(); }
    void ConnectScreens()
    {
        BuildLabelSet(labels_, gram_.get(), &FindLabelCodeTable);
        // The value texts read the container as the analysis task's.
        SetAnalysisSideGram(gram_.get());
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
        SetAnalysisSideGram(nullptr);
        gram_.reset();
        lumidoc::test::ClearGramKinds();
    }

    std::unique_ptr<COtdrFactory> record_;
    std::unique_ptr<CGramOfSync> gram_;
    LabelSet labels_;
    std::optional<lumidoc::test::EnglishScreenTextRange> texts_;
};

class PublicSampleTraceTest : public ValidContainerScreenTest {
protected:
    explicit PublicSampleTraceTest(const char* sampleName) : sampleName_(sampleName) {}

    void SetUp() override
    {
        const std::filesystem::path path = sortest::SampleFolder() / sampleName_;
        if (!std::filesystem::exists(path)) {
            GTEST_SKIP() << "sample " << path << " absent";
        }
        BuildContainer();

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
        ASSERT_TRUE(io.Read(*sor_, (std::string("C:\\DATA\\") + sampleName_).c_str(), error)) << error;

        // Into the slot of the trace's wavelength, as the file task loads it.
        CTranslate translate;
        ASSERT_TRUE(translate.LoadSettingsFromFile(sor_.get(), gram_.get(), -1));
        const int32_t slot = gram_->FindTraceSlotById(sor_->GetGeneralParametersBlock()->GetNominalWavelength());
        gram_->GetNormalWaveformManager()->SetMasterIndex(slot >= 4 ? 4 : slot, false);
        IWaveformViewer* viewer = gram_->GetWaveformViewerAt(slot >= 4 ? 4 : slot);
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(translate.LoadTraceFromFile(sor_.get(), viewer, sampleName_, 0, 1, gram_.get()));
        ConnectScreens();
    }

    const char* sampleName_;
    std::unique_ptr<CSorVer2> sor_;
};

} // namespace lumidoc::screens::test
