// INI documents of about 1 MB: parsing the text and serialising the document.
#include "platform/util/IniDocument.h"
#include "platform/util/IniParser.h"
#include "platform/util/IniSerializer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace lumidoc::util;

// 100 sections of 500 keys with values of varied length: about 1 MB.
const std::string& OneMegabyteText()
{
    static const std::string text = [] {
        std::string out;
        for (int s = 0; s < 100; ++s) {
            if (s > 0) { // a text must start with its first section
                out += "# section comment " + std::to_string(s) + "\r\n";
            }
            out += "[Section" + std::to_string(s) + "]\r\n";
            for (int k = 0; k < 500; ++k) {
                out += "Key" + std::to_string(k) + "=" + std::string(static_cast<size_t>(k % 17), 'v') +
                       std::to_string(s * 1000 + k) + "\r\n";
            }
        }
        return out;
    }();
    return text;
}

void BM_IniParse(benchmark::State& state)
{
    const std::string& text = OneMegabyteText();
    std::unique_ptr<IniDocument> document;
    for (auto _ : state) {
        // Freeing the previous document is not part of parsing.
        state.PauseTiming();
        document = IniCreate();
        state.ResumeTiming();
        if (IniParseText(document.get(), text.data(), text.size()) != 1) {
            state.SkipWithError("text refused");
            break;
        }
        benchmark::DoNotOptimize(document.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IniParse)->Unit(benchmark::kMillisecond);

void BM_IniSerialize(benchmark::State& state)
{
    const std::string& text = OneMegabyteText();
    auto document = IniCreate();
    IniParseText(document.get(), text.data(), text.size());
    size_t length = 0;
    for (auto _ : state) {
        UtilText out = IniSerialize(document.get(), length);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * length));
}
BENCHMARK(BM_IniSerialize)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
