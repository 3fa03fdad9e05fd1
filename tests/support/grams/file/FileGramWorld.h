#pragma once
// The file task's container over a real trace model for the tests of the
// file kind: a fresh user folder (LUMIDOC_HOME) with a source and a
// destination folder listed in the two file accessors, the File kind's grams
// registered over the base and Valid grams, the public sample SOR files
// relabelled as the maker's files, and a composer that records its calls.

#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/FileKindGrams.h"
#include "grams/file/FileTaskServices.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/FileAreaResult.h"
#include "params/GramContainers.h"
#include "params/ReportJobWords.h"
#include "params/areas/BaseGrams.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "report/compose/PdfPageManager.h"
#include "report/compose/PdfPageManagerInstance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace filegramtest {

inline std::filesystem::path SampleSorFolder()
{
    return std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
}

// Writes the sample relabelled with the supplier name (none: unchanged)
// to the host path; false when the sample is absent.
inline bool WriteSample(const std::string& sample, const std::string& hostPath, const char* supplier)
{
    const std::filesystem::path source = SampleSorFolder() / sample;
    if (!std::filesystem::exists(source)) {
        return false;
    }
    std::ifstream input(source, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<uint8_t> out = bytes;
    if (supplier != nullptr && !RelabelSorSupplier(bytes, supplier, out)) {
        return false;
    }
    std::ofstream output(hostPath, std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(output);
}

struct ComposerCall {
    std::string reportPath;
    std::string picturePath;
    int32_t position;
    int32_t flags;
};

// Records every report the run asks for and answers `result`.
class RecordingComposer : public CPdfPageManager {
public:
    int32_t CreateReportFile(CGram* /*gram*/, const char* outputPath, const char* picturePath, int32_t pass,
                             int32_t flags) override
    {
        calls.push_back({outputPath, picturePath, pass, flags});
        return result;
    }
    std::vector<ComposerCall> calls;
    int32_t result = 0;
};

inline RecordingComposer* recordingComposer = nullptr;
inline std::unique_ptr<CPdfPageManager> MakeRecordingComposer()
{
    auto composer = std::make_unique<RecordingComposer>();
    recordingComposer = composer.get();
    return composer;
}

class FileGramWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        SetFileTaskServices(nullptr);
        SetFileDialogCursor(nullptr);
        lumidoc::util::BuildDirectoryTable();
        const std::string drive = lumidoc::util::GetInternalDriveRoot();
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, (drive + "\\DATA").c_str());
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ImageFolder, (drive + "\\IMAGE").c_str());
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        RegisterFileKindGrams();
        FillHostDriveMedia();
        std::filesystem::create_directories(folder_->Host("src"));
        std::filesystem::create_directories(folder_->Host("dst"));
        record_ = std::make_unique<COtdrFactory>();
        ConnectTraceModelObjects(*record_, "");
        BuildContainer();
        // The accessors are shared by the process: list every name.
        GetFirstFileAccessor()->SetNameFilter("*.*");
        ListSource();
        GetSecondFileAccessor()->ListDirectory(folder_->Path("dst").c_str());
        JobStartFlag.store(1);
        JobEndFlag.store(1);
        FileAreaResult.store(0);
        GetFileDialogCursor().SetCursor(0);
    }
    void TearDown() override
    {
        // A run leaves these for the menu task to clear when it ends.
        CInstrumentStatus& status = GetInstrumentStatus();
        status.SetFileOperationPending(false);
        status.SetFileAccessBusy(false);
        GetFirstFileAccessor()->MarkAllEntries(0);
        gram_.reset();
        SetPdfPageManagerFactory(nullptr);
        recordingComposer = nullptr;
        SetFileTaskServices(keptServices_);
        SetFileDialogCursor(keptCursor_);
        lumidoc::test::ClearGramKinds();
        folder_.reset();
    }

    // The file task's container over the trace model, from the grams
    // registered now, in the OTDR menu function with SOR files.
    void BuildContainer()
    {
        gram_ = std::make_unique<CGramOfFile>();
        gram_->BindApplicationObjects(record_.get());
        gram_->SetOtdrUnitSpec(&unit_);
        gram_->GetMenuGram()->SetMenuFunction(1);
        File().SetFileType(1);
        File().SetFunction23(14);
    }
    CFileFileGram& File() { return *static_cast<CFileFileGram*>(gram_->GetFileGram()); }
    CGramOfFile& Container() { return *gram_; }
    void ListSource() { GetFirstFileAccessor()->ListDirectory(folder_->Path("src").c_str()); }
    std::string SourceHost(const std::string& name) const { return folder_->Host("src/" + name); }
    std::string DestinationHost(const std::string& name) const { return folder_->Host("dst/" + name); }
    std::string DestinationPath(const std::string& name) const { return folder_->Path("dst") + "/" + name; }

    // A relabelled sample in the source folder; false when the samples are absent.
    bool AddSample(const std::string& name, const std::string& sample = "trace-a.SOR",
                   const char* supplier = kSorMakerCompanyName)
    {
        return WriteSample(sample, SourceHost(name), supplier);
    }
    // The listing index of a name, or -1.
    int32_t EntryOf(const std::string& name) const
    {
        TFileAccessor* accessor = GetFirstFileAccessor();
        for (int32_t n = 0; n < accessor->GetEntryCount(); ++n) {
            TFileEntry entry{};
            if (accessor->CopyListEntry(n, entry) && name == entry.name) {
                return n;
            }
        }
        return -1;
    }
    void Mark(const std::string& name) { GetFirstFileAccessor()->SetEntryMark(EntryOf(name), 1); }
    // Runs a File function on the container as the file task does, with a
    // value or a text.
    int32_t Run(uint16_t function, uint32_t value = 0)
    {
        GramFunctionRequest request = FileRunRequest(function, kOriginLocal);
        request.SetValue32(value);
        return gram_->Dispatch(&request);
    }
    int32_t RunText(uint16_t function, const char* text, uint32_t origin = kOriginLocal)
    {
        GramFunctionRequest request = FileRunRequest(function, origin);
        request.SetValuePointer(text);
        return gram_->Dispatch(&request);
    }
    static GramFunctionRequest FileRunRequest(uint16_t function, uint32_t origin)
    {
        GramFunctionRequest request{};
        request.origin = origin;
        request.operation = kOperationSet;
        request.area = kAreaFile;
        request.function = function;
        return request;
    }
    RecordingComposer& InstallRecordingComposer()
    {
        SetPdfPageManagerFactory(&MakeRecordingComposer);
        GetPdfPageManager();
        return *recordingComposer;
    }

    // The kinds and services installed before the test come back after it
    // (a started instrument in the same process uses them).
    lumidoc::test::GramKindsKept keptKinds_;
    IFileTaskServices* const keptServices_ = &GetFileTaskServices();
    IFileDialogCursor* const keptCursor_ = &GetFileDialogCursor();
    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::unique_ptr<COtdrFactory> record_;
    std::unique_ptr<CGramOfFile> gram_;
    COtdrUnitSpec unit_;
};

} // namespace filegramtest
