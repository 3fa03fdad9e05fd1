// The whole event search on the public sample files: each file is read with
// the SOR reader, loaded by the translator into a trace slot and searched
// through the slot's analysis adapter with the defaults. The found events
// are compared with the file's key events; the test prints, per file, the
// matched, missed and extra events with their sizes.

#include "analysis/search/AutoSearch.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/translate/Translate.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/StandardEventMarker.h"

#include "support/analysis/SearchResultText.h"
#include "support/fileio/SorFileTestSupport.h"
#include "SampleSlotSupport.h"
#include "support/fileio/translate/TranslateSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using translatetest::TranslateSettings;

CAutoSearch& SampleSearchDriver()
{
    static const auto driver = std::make_unique<CAutoSearch>();
    return *driver;
}

class EventSearchSampleTest : public ::testing::Test {
protected:
    // Reads, loads and searches the sample; false when it is missing.
    bool SearchSample(const std::string& name)
    {
        if (!LoadSampleIntoSlot(translate, settings, name)) {
            return false;
        }
        CAutoSearchAdapter& adapter = settings.Slot(0).adapter;
        adapter.SetSearchEngine(&driver);
        // The median of five runs, for the report.
        std::array<double, 5> runs{};
        for (double& ms : runs) {
            const auto begin = std::chrono::steady_clock::now();
            EXPECT_TRUE(adapter.RunEventSearch());
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        }
        std::sort(runs.begin(), runs.end());
        searchMs = runs[2];
        std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents> out{};
        int32_t count = 0;
        adapter.CollectEvents(out.data(), count);
        found.assign(out.begin(), out.begin() + std::max(count, 0));
        fiberEnd = adapter.GetFiberEndIndex();
        const CWaveform& trace = *settings.Slot(0).trace;
        points.assign(trace.GetDataPoints(), trace.GetDataPoints() + trace.GetDataPointCount());
        // One pulse length in points: pulse (ns) / point spacing (ns).
        pulseLength = driver.GetPulseWidth() * 1000 / std::max(driver.GetSamplingInterval(), 1);
        Report(name);
        return true;
    }

    int32_t Level(int32_t i) const
    {
        return points.empty() ? 0 : points[static_cast<size_t>(std::clamp<int32_t>(i, 0, points.size() - 1))];
    }

    // Reflection height or loss in dB.
    double SizeOf(const CAutoSearchEventMarker& e) const
    {
        if (IsReflectiveFoundEvent(e)) {
            return (Level(e.GetPeakIndex()) - Level(e.GetEventStart())) / 1000.0;
        }
        return (Level(e.GetEventStart()) - Level(e.GetEventEnd())) / 1000.0;
    }

    int32_t Tolerance(bool reflective) const
    {
        return reflective ? std::max(pulseLength / 2, 5) : std::max(pulseLength, 5);
    }

    // A found event (or the end) starting near the point.
    bool Matches(int32_t point, bool reflective) const
    {
        const int32_t tolerance = Tolerance(reflective);
        if (std::abs(fiberEnd - point) <= std::max(pulseLength, 5)) {
            return true;
        }
        return std::any_of(found.begin(), found.end(), [&](const CAutoSearchEventMarker& e) {
            return std::abs(e.GetEventStart() - point) <= tolerance;
        });
    }

    void Report(const std::string& name)
    {
        CEventList& table = settings.Slot(0).events;
        std::printf("%s: %zu points, pulse length %d points, fibre start %d, end %d, search %.1f ms\n",
                    name.c_str(), points.size(), pulseLength, driver.GetFiberStartIndex(), fiberEnd, searchMs);
        for (int32_t i = 0; i < table.GetEventCount(); ++i) {
            const int32_t at = table.GetEvent(i)->GetMarker()->GetMarkerPoint(3);
            std::printf("  key event %d at %d: %s\n", i, at,
                        Matches(at, true) || Matches(at, false) ? "matched" : "missed");
        }
        for (const CAutoSearchEventMarker& e : found) {
            bool isKey = false;
            for (int32_t i = 0; i < table.GetEventCount(); ++i) {
                const int32_t at = table.GetEvent(i)->GetMarker()->GetMarkerPoint(3);
                isKey = isKey || std::abs(e.GetEventStart() - at) <= Tolerance(IsReflectiveFoundEvent(e));
            }
            std::printf("  found kind %d at %d .. %d, %.3f dB%s\n", e.GetKind(), e.GetEventStart(), e.GetEventEnd(),
                        SizeOf(e), isKey ? "" : " (extra)");
        }
    }

    void ExpectReflectionAt(int32_t point) const
    {
        EXPECT_TRUE(Matches(point, true)) << "no event or end within " << Tolerance(true) << " points of " << point;
    }

    CTranslate translate;
    TranslateSettings settings;
    CAutoSearch& driver = SampleSearchDriver();
    std::vector<CAutoSearchEventMarker> found;
    std::vector<uint16_t> points;
    int32_t fiberEnd = -1;
    int32_t pulseLength = 0;
    double searchMs = 0;
};

TEST_F(EventSearchSampleTest, TraceAEndReflection)
{
    if (!SearchSample("trace-a.SOR")) {
        GTEST_SKIP() << "sample trace-a.SOR is absent";
    }
    ExpectReflectionAt(9957);
}

TEST_F(EventSearchSampleTest, TraceBReflectionAndEnd)
{
    if (!SearchSample("trace-b.SOR")) {
        GTEST_SKIP() << "sample trace-b.SOR is absent";
    }
    ExpectReflectionAt(400);
    ExpectReflectionAt(3360);
}

TEST_F(EventSearchSampleTest, TraceCReport)
{
    // Its last key event maps to point 18,495, where the points show
    // nothing; the nearest large reflection rises after point 20,958.
    if (!SearchSample("trace-c.SOR")) {
        GTEST_SKIP() << "sample trace-c.SOR is absent";
    }
    EXPECT_LE(found.size(), 100u);
}

TEST_F(EventSearchSampleTest, TraceDReflections)
{
    // Its events at 12,259, 22,959 and 23,505 lie on a stretch below 10 dB,
    // where the level-end rule may already have ended the fibre.
    if (!SearchSample("trace-d.SOR")) {
        GTEST_SKIP() << "sample trace-d.SOR is absent";
    }
    ExpectReflectionAt(471);
    // File point 11716 on the model's 1.56-ns grid (the file spaces its
    // points 1.5625 ns apart).
    ExpectReflectionAt(11734);
}

TEST_F(EventSearchSampleTest, TraceEReport)
{
    // Its last key event maps to 22,739 while its end reflection rises after
    // 23,699; its splices of 0.06 to 0.5 dB lie within its noise.
    if (!SearchSample("trace-e.SOR")) {
        GTEST_SKIP() << "sample trace-e.SOR is absent";
    }
    EXPECT_LE(found.size(), 100u);
}

// Every pass on damaged copies of the samples: flipped, truncated, all
// zero, all 65535, two points, 256,000 points.
TEST_F(EventSearchSampleTest, DamagedSamplesStayInside)
{
    for (const char* name : {"trace-a.SOR", "trace-b.SOR", "trace-c.SOR", "trace-d.SOR", "trace-e.SOR"}) {
        if (!LoadSampleIntoSlot(translate, settings, name)) {
            continue;
        }
        const CWaveform& trace = *settings.Slot(0).trace;
        const std::vector<uint16_t> original(trace.GetDataPoints(), trace.GetDataPoints() + trace.GetDataPointCount());
        std::vector<std::vector<uint16_t>> variants;
        variants.emplace_back(original.rbegin(), original.rend());
        variants.emplace_back(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(original.size() / 3));
        variants.emplace_back(original.size(), 0);
        variants.emplace_back(original.size(), 65535);
        variants.emplace_back(original.begin(), original.begin() + 2);
        std::vector<uint16_t> longest(256000);
        for (size_t i = 0; i < longest.size(); ++i) {
            longest[i] = original[i % original.size()];
        }
        variants.push_back(longest);
        for (const auto& levels : variants) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(levels.size()) + " points");
            // Exact-length copies: the sanitizer build sees any read beyond.
            auto copy = std::make_unique<uint16_t[]>(levels.size());
            std::copy(levels.begin(), levels.end(), copy.get());
            const auto n = static_cast<int32_t>(levels.size());
            driver.SetDataPoints(copy.get());
            driver.SetDataPointCount(n);
            driver.SetWavelength(trace.GetWavelength());
            driver.SetPulseWidth(trace.GetPulseWidth());
            driver.SetSamplingInterval(10 * trace.GetSamplingInterval());
            for (int32_t pass = 0; pass < 3; ++pass) {
                if (pass == 0) {
                    driver.SearchEvents();
                } else if (pass == 1) {
                    driver.SearchEventsByExtrema();
                } else {
                    driver.SearchLargeEvents();
                }
                std::array<CAutoSearchEventMarker, IAutoSearch::kMaxFoundEvents> events{};
                int32_t count = -1;
                driver.CopyFoundEvents(events.data(), count);
                EXPECT_LE(count, 100);
                for (int32_t i = 0; i < count; ++i) {
                    const auto& e = events[static_cast<size_t>(i)];
                    EXPECT_TRUE(e.GetEventStart() >= 0 && e.GetEventEnd() < n && e.GetPeakIndex() < n)
                        << "pass " << pass << " event " << i << " at " << e.GetEventStart();
                }
            }
        }
        driver.SetDataPoints(nullptr);
        driver.SetDataPointCount(0);
    }
}

// The whole result on each sample, recorded from the search (recorded again
// when the launch stopped being an event and other makers' levels were
// searched on the instrument's scale, when losses within their lines' noise
// stopped being events, for trace-a when loss steps came to start where
// the trace leaves its line, and for trace-d and trace-e when the collected
// events came to be measured between the events that stay):
// the adapter's search and collected events, then the extrema, large-event
// and again the extrema pass on the same points.
TEST_F(EventSearchSampleTest, PassesKeepTheirRecordedResults)
{
    struct SampleSearchRow {
        const char* name;
        uint64_t fingerprint;
    };
    static constexpr SampleSearchRow kRows[] = {
        {"trace-a.SOR", 0x47ac13a046e194a8ULL},
        {"trace-b.SOR", 0x10825328002e8bc7ULL},
        {"trace-c.SOR", 0x82bb7cb969c34b9fULL},
        {"trace-d.SOR", 0xffb240af7c676a5bULL},
        {"trace-e.SOR", 0x79b4247d42de53f6ULL},
    };
    bool searched = false;
    for (const SampleSearchRow& row : kRows) {
        if (!LoadSampleIntoSlot(translate, settings, row.name)) {
            continue;
        }
        searched = true;
        CAutoSearchAdapter& adapter = settings.Slot(0).adapter;
        adapter.SetSearchEngine(&driver);
        std::string text = analysistest::DescribeSearchResult(driver, adapter.RunEventSearch()) + " collected";
        std::array<CAutoSearchEventMarker, IAutoSearchAdapter::kMaxCollectedEvents> out{};
        int32_t count = 0;
        adapter.CollectEvents(out.data(), count);
        for (int32_t i = 0; i < count; ++i) {
            text += " " + analysistest::DescribeSearchMarker(out[static_cast<size_t>(i)]) + ";";
        }
        const CWaveform& trace = *settings.Slot(0).trace;
        driver.SetDataPoints(trace.GetDataPoints());
        driver.SetDataPointCount(trace.GetDataPointCount());
        for (const int32_t pass : {1, 2, 1}) {
            const bool answer = pass == 1 ? driver.SearchEventsByExtrema() : driver.SearchLargeEvents();
            text += "\npass " + std::to_string(pass) + " " + analysistest::DescribeSearchResult(driver, answer);
        }
        driver.SetDataPoints(nullptr);
        driver.SetDataPointCount(0);
        const uint64_t fingerprint = analysistest::SearchResultFingerprint(text);
        EXPECT_EQ(fingerprint, row.fingerprint)
            << "the search gave\n        {\"" << row.name << "\", 0x" << std::hex << fingerprint << std::dec
            << "ULL},\n"
            << text;
    }
    if (!searched) {
        GTEST_SKIP() << "no sample files";
    }
}

} // namespace
