// File 66 over 20 relabelled public samples: each run loads every trace and
// writes one PDF per trace through the PC report composer.

#include "analysis/record/OtdrFactory.h"
#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/FileKindGrams.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "platform/os/HostPath.h"
#include "platform/util/DirectoryTable.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kReportBenchTraces = 20;

void BM_ReportRun(benchmark::State& state)
{
    const std::filesystem::path samples = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-report-bench-XXXXXX").string();
    const std::string home = mkdtemp(pattern.data());
    setenv("LUMIDOC_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home + "/src");
    std::filesystem::create_directories(home + "/dst");
    const char* names[] = {"trace-a.SOR", "trace-b.SOR"};
    for (int i = 0; i < kReportBenchTraces; ++i) {
        std::ifstream input(samples / names[i % 2], std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
        std::vector<uint8_t> out;
        if (!RelabelSorSupplier(bytes, kSorMakerCompanyName, out)) {
            state.SkipWithError("public sample SOR files absent");
            return;
        }
        std::ofstream(home + "/src/T" + std::to_string(100 + i) + ".SOR", std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    }
    lumidoc::util::BuildDirectoryTable();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    RegisterFileKindGrams();
    FillHostDriveMedia();
    auto record = std::make_unique<COtdrFactory>();
    ConnectTraceModelObjects(*record, "");
    COtdrUnitSpec unit;
    CGramOfFile gram;
    gram.BindApplicationObjects(record.get());
    gram.SetOtdrUnitSpec(&unit);
    gram.GetMenuGram()->SetMenuFunction(1);
    auto* file = static_cast<CFileFileGram*>(gram.GetFileGram());
    file->SetFileType(1);
    file->SetFunction23(14);
    CSettings preset;
    preset.SetDefaults();
    SetPdfPageManagerFactory(&MakePdfPageManagerForAppli);
    auto* composer = static_cast<CPdfPageManagerForAppli*>(GetPdfPageManager());
    composer->SetPresetSource([&preset]() -> const CSettings* { return &preset; });
    std::string source;
    std::string destination;
    lumidoc::os::ToInstrumentPath(home + "/src", source);
    lumidoc::os::ToInstrumentPath(home + "/dst", destination);
    GetSecondFileAccessor()->ListDirectory(destination.c_str());

    for (auto _ : state) {
        GetFirstFileAccessor()->ListDirectory(source.c_str());
        GetFirstFileAccessor()->MarkAllFiles(1);
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = kAreaFile;
        request.function = 66;
        if (gram.Dispatch(&request) != 0) {
            state.SkipWithError("the report run failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kReportBenchTraces);
    SetPdfPageManagerFactory(nullptr);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ReportRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
