// Trace and settings files of the trace in use: the identity test, the
// settings test, the backup read back, the image for the remote transfer,
// failed writes under a file-size limit, and the multi-wavelength save loop
// with its overwrite continuation.

#include "support/grams/file/FileGramWorld.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/sor/SorSupParams.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace filegramtest {
namespace {

using namespace lumidoc::message_ids;
using lumidoc::util::test::CountEntries;
using lumidoc::util::test::FileSizeLimit;
using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::WriteHostFile;

constexpr int32_t kSavedTracePointCount = 400;

class FileTraceSaveTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        File().SetFunction23(5);  // a plain save: the stored type holds
        File().SetSaveItem(0, 2); // names by the ID number
        FillTrace(0, 1310);
    }

    IWaveformViewer& Viewer(int32_t n) { return *Container().GetWaveformViewerAt(n); }
    CNormalWaveformManager& Manager() { return *Container().GetNormalWaveformManager(); }

    // A measured trace in position n, named as the instrument's own unless
    // another supplier or model is given.
    void FillTrace(int32_t n, int32_t wavelength, const char* supplier = kSorMakerCompanyName,
                   const char* model = kSorMakerModelName)
    {
        IWaveform& trace = *Viewer(n).GetWaveform();
        trace.SetWavelength(wavelength);
        trace.SetAcquisitionRange(500000);
        trace.SetPulseWidth(100);
        trace.SetGroupIndex(146800);
        trace.SetBackscatterCoefficient(-80000);
        trace.SetFiberType(1);
        trace.SetSamplingInterval(1000);
        trace.SetAcquisitionMode(1);
        trace.SetDataPointCount(kSavedTracePointCount);
        for (int32_t i = 0; i < kSavedTracePointCount; ++i) {
            trace.SetDataPoint(i, static_cast<uint16_t>(60000 - i * 5));
        }
        // The conditions of a measurement: none of them unset.
        CAcquisitionParameter& conditions = *Viewer(n).GetAcquisitionParameter();
        conditions.SetSettingCode(1);
        conditions.SetMeasurementMode(1);
        conditions.SetSearchValue(5000); // the attenuation
        conditions.SetAveragingUnit(1);
        conditions.SetAverageCountCode(7);
        conditions.SetAveragingTimeCode(4);
        CSystemInformation& system = *Viewer(n).GetSystemInformation();
        system.SetSupplierName(supplier);
        system.SetMainframeId(model);
    }

    // A pulse width the unit has no code for reads as unset.
    void UnsetPulseWidth() { Viewer(0).GetWaveform()->SetPulseWidth(150); }

    std::string SourcePath(const std::string& name) const { return folder_->Path("src") + "/" + name; }
    std::vector<std::string> SourceNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Host("src"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileTraceSaveTest, ASettingsFilePassesTheBackupTestAndLoads)
{
    const std::string folder = folder_->Path("src");
    ASSERT_EQ(File().SaveMultiFiberBackupSettings(folder.c_str()), 0);
    const std::string backup = SourceHost("MultiFiberBackUp.Set");
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_FALSE(GetInstrumentStatus().TestBit(2)); // file access busy
    // Saved again, the backup replaces the old one.
    ASSERT_EQ(File().SaveMultiFiberBackupSettings(folder.c_str()), 0);
    EXPECT_EQ(CountEntries(folder_->Host("src")), 1u);

    Viewer(0).GetWaveform()->SetWavelength(1625);
    EXPECT_EQ(File().LoadMultiFiberBackupSettings(folder.c_str()), 0);
    EXPECT_EQ(Container().GetCurrentWaveform()->GetWavelength(), 1310);

    // A trace file under that name is no settings file.
    std::filesystem::remove(backup);
    FillTrace(0, 1310);
    ASSERT_EQ(File().SaveTraceFile(SourcePath("MultiFiberBackUp.Set").c_str()), 0);
    EXPECT_EQ(File().LoadMultiFiberBackupSettings(folder.c_str()), kFileErrorIrregularFormat);

    EXPECT_EQ(File().LoadMultiFiberBackupSettings(folder_->Path("dst").c_str()), kFileErrorInvalidPath);
    const std::string deep(600, 'D');
    EXPECT_EQ(File().SaveMultiFiberBackupSettings(deep.c_str()), kMsgPathNameTooLong);
    EXPECT_EQ(File().LoadMultiFiberBackupSettings(deep.c_str()), kMsgPathNameTooLong);
}

TEST_F(FileTraceSaveTest, AnUnsetConditionRefusesASettingsFileButNotATraceFile)
{
    UnsetPulseWidth();
    EXPECT_EQ(File().SaveSettingsFile(SourcePath("A.SET").c_str()), 707);
    EXPECT_EQ(File().SaveTraceFile(SourcePath("A.SOR").c_str()), 0);
    EXPECT_EQ(SourceNames(), std::vector<std::string>{"A.SOR"});
}

TEST_F(FileTraceSaveTest, AForeignTraceIsWrittenNeitherToDiskNorToMemory)
{
    const struct {
        const char* supplier;
        const char* model;
    } foreign[] = {
        {"OTHER PHOTONICS", kSorMakerModelName},
        {kSorMakerCompanyName, "KM5511"},
        {"quentara photonic measurement systems, inc.", kSorMakerModelName}, // case counts
    };
    ASSERT_EQ(File().ComposeTraceImageForTransfer(), 0);
    for (const auto& c : foreign) {
        FillTrace(0, 1310, c.supplier, c.model);
        EXPECT_EQ(File().SaveTraceFile(SourcePath("F.SOR").c_str()), 708) << c.supplier << " " << c.model;
        EXPECT_EQ(File().ComposeTraceImageForTransfer(), 708);
        EXPECT_EQ(File().GetComposedImageAddress(), nullptr);
        EXPECT_EQ(File().GetComposedImageLength(), 0);
    }
    EXPECT_TRUE(SourceNames().empty());
}

TEST_F(FileTraceSaveTest, TheTransferImageIsACopyThatOutlivesTheSharedBuffer)
{
    ASSERT_EQ(File().ComposeTraceImageForTransfer(), 0);
    const uint8_t* image = File().GetComposedImageAddress();
    const int32_t length = File().GetComposedImageLength();
    ASSERT_NE(image, nullptr);
    ASSERT_GT(length, kSavedTracePointCount * 2);
    uint8_t* shared = GetSharedWorkBuffer();
    EXPECT_TRUE(image + length <= shared || image >= shared + GetSharedWorkBufferSize());
    const std::vector<uint8_t> kept(image, image + length);

    // Another user of the shared buffer does not change the image.
    ASSERT_EQ(File().SaveTraceFile(SourcePath("T.SOR").c_str()), 0);
    std::fill(shared, shared + length, 0);
    EXPECT_EQ(std::vector<uint8_t>(image, image + length), kept);
    // The image is the trace file's bytes.
    const std::string written = ReadHostFile(SourceHost("T.SOR"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), written);
}

// Under a file-size limit (in a child process, so that the limit reaches no
// other test) a failed write leaves no new file and an old one whole; the
// child's exit code and message say which save answered what.
TEST_F(FileTraceSaveTest, AFailedWriteLeavesNoPartialFile)
{
    WriteHostFile(SourceHost("OLD.SOR"), "old trace");
    WriteHostFile(SourceHost("OLD.SET"), "old settings");
    using Save = std::function<int32_t(const char*)>;
    const struct {
        const char* name;
        Save save;
    } cases[] = {
        {"NEW.SOR", [this](const char* p) { return File().SaveTraceFile(p); }},
        {"OLD.SOR", [this](const char* p) { return File().SaveTraceFile(p); }},
        {"NEW2.SOR", [this](const char* p) { return File().SaveTraceOrSettingsFile(1, p); }},
        {"OLD.SET", [this](const char* p) { return File().SaveTraceOrSettingsFile(0, p); }},
    };
    auto saveAll = [&] {
        FileSizeLimit limit(256);
        for (const auto& c : cases) {
            const int32_t result = c.save(SourcePath(c.name).c_str());
            if (result != kFileErrorNoSpace && result != kFileErrorWrite) {
                std::fprintf(stderr, "%s: %d\n", c.name, static_cast<int>(result));
                std::_Exit(1);
            }
        }
        std::_Exit(0);
    };
    // A forked child shares this test's folder and trace model.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(saveAll(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(SourceNames(), (std::vector<std::string>{"OLD.SET", "OLD.SOR"}));
    EXPECT_EQ(ReadHostFile(SourceHost("OLD.SOR")), "old trace");
    EXPECT_EQ(ReadHostFile(SourceHost("OLD.SET")), "old settings");
}

TEST_F(FileTraceSaveTest, TheRouterWritesSettingsAndTraceTypes)
{
    File().SetOtdrFileType(0);
    ASSERT_EQ(File().SaveFileByType("R.SET"), 0);
    File().SetOtdrFileType(1);
    ASSERT_EQ(File().SaveFileByType("R.SOR"), 0);
    EXPECT_EQ(SourceNames(), (std::vector<std::string>{"R.SET", "R.SOR"}));
    EXPECT_EQ(File().SaveFileByType("R.SOR"), 7);
}

TEST_F(FileTraceSaveTest, ReroutingSettingsReplaceTheOldFile)
{
    const std::string folder = folder_->Host("rerouting");
    std::filesystem::create_directories(folder);
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ReroutingFolder,
                                    folder_->Path("rerouting").c_str());
    WriteHostFile(folder + "/0000.SET", "old");
    ASSERT_EQ(File().SaveReroutingSettings(), 0);
    EXPECT_NE(ReadHostFile(folder + "/0000.SET"), "old");
    EXPECT_EQ(CountEntries(folder), 1u);
    UnsetPulseWidth();
    EXPECT_EQ(File().SaveReroutingSettings(), 707);
}

class FileSaveLoopTest : public FileTraceSaveTest {
protected:
    void SetUp() override
    {
        FileTraceSaveTest::SetUp();
        File().SetOtdrFileType(1);
        Container().GetAcquisitionGram()->CAcquisitionBaseGram::SetSetting(3); // several wavelengths
        // Positions 0, 1 and 3 hold traces; 2 and 4 are empty.
        FillTrace(1, 1550);
        FillTrace(3, 1625);
        Viewer(2).GetWaveform()->Clear();
        Viewer(4).GetWaveform()->Clear();
        Manager().SetMasterIndex(0, false);
        File().SetSaveId(20);
    }
    // The names one save gives the three traces, found by saving them once.
    std::vector<std::string> SavedNames()
    {
        EXPECT_EQ(Run(0), 0);
        std::vector<std::string> names = SourceNames();
        for (const std::string& name : names) {
            std::filesystem::remove(SourceHost(name));
        }
        ListSource();
        Manager().SetMasterIndex(0, false);
        return names;
    }
};

TEST_F(FileSaveLoopTest, EachTraceWithDataIsSavedUnderItsOwnNameAndMadeCurrent)
{
    EXPECT_EQ(Run(0), 0);
    const std::vector<std::string> names = SourceNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(Manager().GetMasterIndex(), 3);
    EXPECT_EQ(File().GetSaveId(), 20u);
    for (const int32_t n : {0, 1, 3}) {
        const std::string name = Viewer(n).GetSystemInformation()->GetFileName();
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << n << " " << name;
    }
}

TEST_F(FileSaveLoopTest, AnExistingNameStopsTheLoopAndTheAnswerReplacesIt)
{
    const std::vector<std::string> names = SavedNames();
    ASSERT_EQ(names.size(), 3u);
    const std::string second = Viewer(1).GetSystemInformation()->GetFileName();
    WriteHostFile(SourceHost(second), "old");
    ListSource();

    EXPECT_EQ(Run(0), 7);
    EXPECT_EQ(Manager().GetMasterIndex(), 1);
    EXPECT_EQ(SourceNames().size(), 2u);
    EXPECT_EQ(ReadHostFile(SourceHost(second)), "old");

    EXPECT_EQ(Run(42, 1), 0);
    EXPECT_EQ(SourceNames(), names);
    EXPECT_NE(ReadHostFile(SourceHost(second)), "old");
    EXPECT_EQ(Manager().GetMasterIndex(), 3);
    EXPECT_EQ(File().GetSaveId(), 20u);
    EXPECT_EQ(File().GetFunction31(), 0u);
}

TEST_F(FileSaveLoopTest, DecliningTheOverwriteRestoresTheNumbersAtOnce)
{
    const std::vector<std::string> names = SavedNames();
    ASSERT_EQ(names.size(), 3u);
    WriteHostFile(SourceHost(Viewer(1).GetSystemInformation()->GetFileName()), "old");
    ListSource();
    EXPECT_EQ(Run(0), 7);
    EXPECT_NE(File().GetSaveId(), 20u);
    EXPECT_EQ(Run(42, 0), 0);
    EXPECT_EQ(File().GetSaveId(), 20u);
    EXPECT_EQ(SourceNames().size(), 2u);
}

} // namespace
} // namespace filegramtest
