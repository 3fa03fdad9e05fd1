// SOR reading and writing speed over the public sample files: each file read
// (and written) in memory through the SOR reader/writer, bytes per second
// reported. Target: 300 MB/s reading on one core, writing in the same order.

#include "fileio/io/FileErrorCode.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/io/IFileInterface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWorkBufferLength = 1376256;

// One file held in memory behind the file interface; writes only count.
class CBenchFile : public IFileInterface {
public:
    explicit CBenchFile(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    virtual ~CBenchFile() = default;
    int32_t Open(const char*, const char*) override { return 0; }
    int32_t Close() override { return 0; }
    // No read position is kept: each call copies from the first byte, and Seek moves nothing. A
    // request longer than the file gets what there is, so asking for 1000 bytes of a 600-byte file
    // returns 600.
    int32_t Read(void* buffer, uint32_t length) override
    {
        const size_t count = std::min<size_t>(length, bytes_.size());
        std::memcpy(buffer, bytes_.data(), count);
        return static_cast<int32_t>(count);
    }
    // Claims full success without storing anything, so the bytes handed to the constructor stay
    // unchanged and no disk time enters the measurement.
    int32_t Write(const void*, uint32_t length) override { return static_cast<int32_t>(length); }
    int32_t Seek(int64_t, int32_t) override { return 1; }
    bool Exists(const char*) override { return false; }
    int64_t GetFileSize(const char*) override { return static_cast<int64_t>(bytes_.size()); }
    int64_t GetOpenFileSize() override { return static_cast<int64_t>(bytes_.size()); }
    int32_t Abandon() override { return 0; }
    int32_t GetFormatErrorCode() override { return kFileErrorFormat; }
    int32_t GetOpenErrorCode() override { return kFileErrorOpen; }
    int32_t GetWriteErrorCode() override { return kFileErrorWrite; }
    int32_t GetReadErrorCode() override { return kFileErrorRead; }
    int32_t GetUnsupportedErrorCode() override { return kFileErrorUnsupported; }

private:
    // Held by reference, so the vector must outlive this object; both benchmarks keep their
    // samples until they return.
    const std::vector<uint8_t>& bytes_;
};

std::vector<std::vector<uint8_t>> LoadSamples()
{
    std::vector<std::vector<uint8_t>> files;
    const std::filesystem::path folder = std::filesystem::path(LUMIDOC_TESTDATA_DIR) / "sor";
    std::error_code ignored;
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // an exception. The result is then an empty list, which the benchmarks turn into a skip.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        // The comparison is case-sensitive: "A.SOR" is loaded, "a.sor" is passed over.
        if (entry.path().extension() == ".SOR") {
            std::ifstream stream(entry.path(), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

void BM_ReadSor(benchmark::State& state)
{
    const std::vector<std::vector<uint8_t>> files = LoadSamples();
    if (files.empty()) {
        state.SkipWithError("no sample SOR files");
        return;
    }
    // The buffer, reader and trace object are allocated before the timed loop and reused for each
    // file, so their allocation does not count towards the speed.
    std::vector<uint8_t> buffer(kWorkBufferLength);
    auto io = std::make_unique<CFileIoSor>();
    auto sor = std::make_unique<CSorVer2>();
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::vector<uint8_t>& file : files) {
            CBenchFile source(file);
            // Each file has its own source object, so the reader must be attached again before
            // each read.
            io->Attach(buffer.data(), kWorkBufferLength, &source);
            int32_t error = 0;
            benchmark::DoNotOptimize(io->Read(*sor, "C:\\T.SOR", error));
            // Counts the whole sample size per read: samples of 20 and 30 kB add 50 kB per
            // iteration.
            bytes += static_cast<int64_t>(file.size());
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadSor)->Iterations(1000);

void BM_WriteSor(benchmark::State& state)
{
    const std::vector<std::vector<uint8_t>> files = LoadSamples();
    if (files.empty()) {
        state.SkipWithError("no sample SOR files");
        return;
    }
    std::vector<uint8_t> buffer(kWorkBufferLength);
    auto io = std::make_unique<CFileIoSor>();
    // Filled in the order of files, so traces[i] holds what was read from files[i]; the timed loop
    // relies on this pairing. Parsing happens here, ahead of the timing.
    std::vector<std::unique_ptr<CSorVer2>> traces;
    for (const std::vector<uint8_t>& file : files) {
        traces.push_back(std::make_unique<CSorVer2>());
        CBenchFile source(file);
        io->Attach(buffer.data(), kWorkBufferLength, &source);
        int32_t error = 0;
        io->Read(*traces.back(), "C:\\T.SOR", error);
    }
    int64_t bytes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            // The sink refers to the original file only to answer size queries; writing does not
            // alter it.
            CBenchFile sink(files[i]);
            io->Attach(buffer.data(), kWorkBufferLength, &sink);
            int32_t error = 0;
            benchmark::DoNotOptimize(io->Write(*traces[i], "C:\\T.SOR", error));
            // Uses the size of the sample, not the length written, so the write speed has the same
            // base as the read speed.
            bytes += static_cast<int64_t>(files[i].size());
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteSor)->Iterations(1000);

} // namespace

BENCHMARK_MAIN();
