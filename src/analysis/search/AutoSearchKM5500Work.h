#pragma once
// The work memory of the older-generation event search: every array sized
// for the instrument's limit of 256,000 data points, allocated once with the
// search object (about 30 MB) and reused by every pass.
//
// The run tables (about 18 MB) are a block of their own that calloc creates:
// their records read empty in zero bytes, so a search touches only the part
// of them its trace fills, and readers that look past a table's end record
// find empty records up to the table's full size.

#include "analysis/markers/AutoSearchEventDetailMarker.h"
#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/markers/MaxMinEventMarker.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

// The extremum segments of the second and of the first moving-average run,
// and the runs of equal slope class: class table 1 and, behind it, class
// table 2 (the executors take all of it as one run list).
struct CAutoSearchKM5500RunTables {
    static constexpr size_t kExtremumTableSize = 128000;
    // Class table 1 is the whole run array; class table 2 its second half.
    static constexpr size_t kClassRunCount = 256000;
    static constexpr size_t kClassTable2Offset = 128000;

    using ExtremumTable = std::array<CMaxMinEventMarker, kExtremumTableSize>;

    ExtremumTable coarseExtremumTable;
    ExtremumTable fineExtremumTable;
    std::array<CDifferentialEventMarker, kClassRunCount> classRuns;

    // Every record empty: calloc creates the tables (implicit object
    // creation) as fresh zero pages. nullptr without memory.
    static CAutoSearchKM5500RunTables* MakeEmpty()
    {
        return static_cast<CAutoSearchKM5500RunTables*>(std::calloc(1, sizeof(CAutoSearchKM5500RunTables)));
    }
    struct Release {
        void operator()(CAutoSearchKM5500RunTables* tables) const noexcept { std::free(tables); }
    };
};
static_assert(std::is_trivially_copyable_v<CAutoSearchKM5500RunTables> &&
              std::is_trivially_destructible_v<CAutoSearchKM5500RunTables>);

struct CAutoSearchKM5500Work {
    static constexpr size_t kMaxPoints = 256000;
    // Entries of a candidate list: at most 100 candidates and an empty
    // terminator.
    static constexpr size_t kCandidateListSize = 101;
    static constexpr size_t kExtremumTableSize = CAutoSearchKM5500RunTables::kExtremumTableSize;
    static constexpr size_t kMarkTableSize = 2801;
    static constexpr size_t kClassRunCount = CAutoSearchKM5500RunTables::kClassRunCount;
    static constexpr size_t kClassTable2Offset = CAutoSearchKM5500RunTables::kClassTable2Offset;

    using Trace16 = std::array<uint16_t, kMaxPoints>;
    using Profile32 = std::array<int32_t, kMaxPoints>;
    using CandidateList = std::array<CAutoSearchEventDetailMarker, kCandidateListSize>;

    // Running minimum over 4 pulse samples; later the save area of the
    // normal executor's slope signal.
    Profile32 minimumProfile;
    Profile32 slopeProfile;
    Profile32 curvatureProfile;
    // Median-smoothed copy of the trace.
    Trace16 smoothedTrace;
    // The smoothing's work copy, then the smoothed running deviation of the
    // trace; the evaluation reuses it for residuals about a fitted line.
    Trace16 noiseProfile;
    // The trace with one lone low sample replaced.
    Trace16 repairedTrace;
    CandidateList classStepList;
    CandidateList candidateList;
    CandidateList extremumCandidateList;
    // Section buffer of the executors, filled with 0xFF before a pass.
    std::array<uint8_t, kMarkTableSize> executorMarkTable;
    // Result list of the decimating executor, the normal executor's coarse list.
    CandidateList executorCandidateList;
    Profile32 shortAverage2;
    Profile32 longAverage2;
    Profile32 shortAverage1;
    Profile32 longAverage1;
    // The run tables; nullptr when their memory could not be had.
    std::unique_ptr<CAutoSearchKM5500RunTables, CAutoSearchKM5500RunTables::Release> tables{
        CAutoSearchKM5500RunTables::MakeEmpty()};
    // Work buffers of the standard-deviation control: squares and values.
    std::array<uint32_t, kMaxPoints> deviationWork1;
    Profile32 deviationWork2;
    CDifferentialEventMarker referenceRun;
    // The smoothing's decimated input and median-filter output.
    Trace16 decimatedTrace;
    Trace16 filteredTrace;
    // Slope and curvature profiles held during the far-end search.
    std::array<int32_t, 2 * kMaxPoints> profileSaveArea;

    CDifferentialEventMarker* ClassTable1() { return tables->classRuns.data(); }
    CDifferentialEventMarker* ClassTable2() { return tables->classRuns.data() + kClassTable2Offset; }
};
