#pragma once
// One older-generation search engine shared by the tests of a program (its
// work memory is about 30 MB), reset and loaded with a trace per test.

#include "analysis/search/AutoSearchKM5500.h"
#include "analysis/markers/MaxMinEventMarker.h"

#include "support/analysis/ScriptedSearch.h"
#include "SyntheticTrace.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

namespace analysistest {

// A candidate as the tests write it: kind, the five positions and a grade.
struct Graded {
    Event event;
    int32_t grade = 0;
    bool operator==(const Graded&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Graded& g)
{
    return out << g.event << " grade " << g.grade;
}

inline CAutoSearchEventDetailMarker MakeCandidate(const Graded& g)
{
    CAutoSearchEventDetailMarker r;
    Store(r, g.event);
    r.SetGrade(g.grade);
    return r;
}

inline Graded ReadCandidate(const CAutoSearchEventDetailMarker& r)
{
    return {Read(r), r.GetGrade()};
}

inline CAutoSearchKM5500& SharedKM5500()
{
    static const auto engine = std::make_unique<CAutoSearchKM5500>();
    return *engine;
}

// Extremum segments A (short average below the long one, smallest value
// aMin at 100), B (above, largest value bMax at 115) and C (below, smallest
// value cMin at cMinIndex), with a further segment behind them.
inline std::array<CMaxMinEventMarker, 4> MakeTriple(int32_t aMin, int32_t bMax, int32_t cMin, int32_t cMinIndex)
{
    std::array<CMaxMinEventMarker, 4> t{};
    t[0].SetKind(1);
    t[0].SetMinimum(100, aMin);
    t[0].SetStartIndex(90);
    t[0].SetEndIndex(109);
    t[1].SetKind(2);
    t[1].SetMaximum(115, bMax);
    t[1].SetStartIndex(110);
    t[1].SetEndIndex(119);
    t[2].SetKind(1);
    t[2].SetMinimum(cMinIndex, cMin);
    t[2].SetStartIndex(120);
    t[2].SetEndIndex(140);
    t[3].SetKind(2);
    return t;
}

class KM5500Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.HasWorkBuffers());
        engine.SetUnitCode("");
        engine.Reset();
    }

    // Hands the points to the engine with the acquisition values.
    void Load(std::vector<uint16_t> trace, int32_t pulse = 100, int32_t sampling = 10000, int32_t wavelength = 1310)
    {
        points = std::move(trace);
        engine.SetDataPoints(points.data());
        engine.SetDataPointCount(static_cast<int32_t>(points.size()));
        engine.SetWavelength(wavelength);
        engine.SetBackscatterCoefficient(-80000);
        engine.SetPulseWidth(pulse);
        engine.SetSamplingInterval(sampling);
    }

    CAutoSearchKM5500& engine = SharedKM5500();
    std::vector<uint16_t> points;
};

} // namespace analysistest
