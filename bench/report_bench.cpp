// One report as the file task makes it: compose, draw and save the two-page
// PDF of one trace "A001.SOR" with a reference entry, nine events and every
// section switched on (the report tests' fixture and fakes).
#include "support/report/compose/ReportRunSupport.h"

#include <benchmark/benchmark.h>

namespace {

using lumidoc::report::test::ReportRunTest;

class ReportBenchFixture : public ReportRunTest {
public:
    ReportBenchFixture() { SetUp(); }
    ~ReportBenchFixture() override { TearDown(); }
    ReportBenchFixture(const ReportBenchFixture&) = delete;
    ReportBenchFixture& operator=(const ReportBenchFixture&) = delete;

    int32_t Make() { return composer_->CreateReportFile(gram_.get(), path_.c_str(), "", ReportPass::kSingle, 0); }

private:
    void TestBody() override {}

    std::string path_ = folder_.Path("A001.pdf");
};

void BM_TwoPageReport(benchmark::State& state)
{
    ReportBenchFixture fixture;
    for (auto _ : state) {
        if (fixture.Make() != 0) {
            state.SkipWithError("the report was not written");
            break;
        }
    }
}
BENCHMARK(BM_TwoPageReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
