#pragma once
// One older-generation search engine shared by the tests of a program (its
// work memory is about 30 MB), reset and loaded with a trace per test.

#include "analysis/AutoSearchKM5500.h"

#include "ScriptedSearch.h"
#include "SyntheticTrace.h"

#include <gtest/gtest.h>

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
