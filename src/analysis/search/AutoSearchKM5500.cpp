/*
 * Prepares a sampled trace for the event search and finds where the fibre starts in it. The
 * setters derive two pulse lengths in samples, one from a table chosen by the unit and one by
 * formula, and these size the averaging windows and the distances of the later walks.
 * PrepareSearch clears the work arrays, derives the lengths again, finds the largest sample and
 * fills the extremum tables from two moving-average passes. LocateFiberStart reads those averages
 * and tables, so it has to run after PrepareSearch. The large arrays sit in one heap block behind
 * work_, which is null if its allocation failed.
 */
#include "analysis/search/AutoSearchKM5500.h"

#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/markers/MaxMinEventMarker.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using lumidoc::values::TruncateToInt32;

// Both class lists must stay in ascending order for the binary search in LookupPulseSpan. A
// position here is the row of a span table, and one in the sampling list is the column.
constexpr std::array<int32_t, 9> kKM5500PulseClasses{3, 10, 20, 30, 50, 100, 200, 500, 1000};
constexpr std::array<int32_t, 9> kKM5500SamplingClasses{250, 500, 1000, 2500, 5000, 10000, 20000, 40000, 80000};

// Unit classes 1 and 2.
constexpr CAutoSearchKM5500::PulseSpanTable kKM5500PulseSpanTableA{{
    {54, 34, 13, 8, 8, 16, 16, 8, 8},
    {70, 38, 16, 8, 10, 16, 16, 8, 8},
    {78, 48, 24, 14, 16, 16, 16, 8, 8},
    {90, 58, 26, 15, 16, 16, 16, 8, 8},
    {120, 60, 30, 16, 16, 16, 16, 8, 8},
    {640, 320, 120, 70, 32, 16, 16, 8, 8},
    {750, 420, 180, 80, 32, 16, 16, 8, 8},
    {1200, 640, 300, 120, 64, 20, 10, 8, 8},
    {1600, 800, 450, 180, 80, 50, 25, 13, 8},
}};

// Unit class 3 and any class outside 1 to 4.
constexpr CAutoSearchKM5500::PulseSpanTable kKM5500PulseSpanTableB{{
    {58, 30, 16, 8, 8, 4, 4, 4, 4},
    {80, 40, 22, 8, 8, 4, 4, 4, 4},
    {100, 50, 30, 10, 8, 4, 4, 4, 4},
    {110, 60, 34, 13, 10, 6, 4, 4, 4},
    {130, 70, 38, 16, 10, 6, 4, 4, 4},
    {560, 280, 140, 58, 30, 14, 8, 4, 4},
    {680, 340, 160, 74, 32, 16, 10, 5, 4},
    {1260, 640, 300, 128, 64, 32, 18, 8, 6},
    {2280, 1140, 550, 230, 110, 58, 30, 14, 8},
}};

// Unit class 4 (a unit missing from the unit table), and the table after a
// reset: the computed span left of the diagonal.
constexpr CAutoSearchKM5500::PulseSpanTable kKM5500PulseSpanTableC{{
    {0, 30, 16, 8, 4, 4, 4, 4, 4},
    {0, 0, 0, 8, 8, 4, 4, 4, 4},
    {0, 0, 0, 0, 8, 4, 4, 4, 4},
    {0, 0, 0, 0, 8, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 0, 4, 4, 4},
    {0, 0, 0, 0, 0, 0, 0, 4, 4},
    {0, 0, 0, 0, 0, 0, 0, 0, 4},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Either text identifies the unit. The class decides which span table SetUnitCode selects.
struct KM5500UnitRow {
    const char* unitCode;
    const char* partNumber;
    int32_t unitId;
    int32_t unitClass;
};

// The instrument's OTDR units, ended by the row of unit id 0 and class 4.
// Unit 5041 is the multimode unit whose 850 and 1300 nm pulses span at least
// 2 samples; 50401 the multimode unit with its own steep-section limit.
constexpr std::array<KM5500UnitRow, 6> kKM5500UnitTable{{
    {"OTDR_A", "KM5510-01", 5010, 1},
    {"OTDR_B", "KM5510-02", 5020, 2},
    {"OTDR_C", "KM5510-03", 5030, 3},
    {"OTDR_MM", "KM5510-41", 5041, 2},
    {"OTDR_MM2", "KM5510-42", 50401, 3},
    {"", "", 0, 4},
}};

// Pulse spans above the trace length mean nothing to the search; the limit
// also keeps every window product (up to 40 spans) inside 32 bits.
int32_t LimitKM5500PulseSpan(double span)
{
    // The comparison is made on the double, because converting a value outside the int32_t range
    // is undefined.
    return span > CAutoSearchKM5500::kMaxPoints ? CAutoSearchKM5500::kMaxPoints : static_cast<int32_t>(span);
}

} // namespace

CAutoSearchKM5500Work* CAutoSearchKM5500::MakeZeroedWork()
{
    // calloc reports failure with null instead of an exception, so the object can still be
    // constructed without its buffers.
    void* const memory = std::calloc(1, sizeof(CAutoSearchKM5500Work));
    if (memory == nullptr) {
        return nullptr;
    }
    // Default-initialised: the plain buffers keep calloc's zeros.
    auto* const work = new (memory) CAutoSearchKM5500Work;
    // The tables are checked apart from the block itself. A block without them is given up, so a
    // work_ that is not null has its tables too, and later code tests only work_.
    if (!work->tables) {
        WorkRelease{}(work);
        return nullptr;
    }
    return work;
}

// Counterpart of the placement new: the destructor is called by hand and the memory goes back
// through free. A plain delete would not match calloc.
void CAutoSearchKM5500::WorkRelease::operator()(CAutoSearchKM5500Work* work) const noexcept
{
    if (work != nullptr) {
        work->~CAutoSearchKM5500Work();
        std::free(work);
    }
}

CAutoSearchKM5500::CAutoSearchKM5500() : work_(MakeZeroedWork()), pulseSpanTable_(&kKM5500PulseSpanTableC)
{
    // The buffers are zero and the fresh tables empty already.
    ResetParameters(0);
}

CAutoSearchKM5500::~CAutoSearchKM5500() = default;

bool CAutoSearchKM5500::HasWorkBuffers() const
{
    return work_ != nullptr;
}

bool CAutoSearchKM5500::Reset()
{
    if (work_) {
        CAutoSearchKM5500Work& w = *work_;
        for (auto* profile : {&w.minimumProfile, &w.slopeProfile, &w.curvatureProfile, &w.shortAverage2,
                              &w.longAverage2, &w.shortAverage1, &w.longAverage1, &w.deviationWork2}) {
            profile->fill(0);
        }
        // The arrays are cleared in separate groups because a braced list in a range-for needs
        // pointers of one type.
        for (auto* trace : {&w.smoothedTrace, &w.noiseProfile, &w.repairedTrace}) {
            trace->fill(0);
        }
        w.deviationWork1.fill(0);
    }
    return ResetParameters();
}

// Goes back to the span table of an unknown unit, so SetUnitCode has to be called again before
// another table is used. reach is the number of samples whose extremum records are cleared.
bool CAutoSearchKM5500::ResetParameters(int32_t reach)
{
    ResetSearchState(reach);
    pulseSpan_ = 0;
    pulseSamples_ = 0;
    endLevelLimit_ = kDefaultEndLevelLimit;
    pulseSpanTable_ = &kKM5500PulseSpanTableC;
    return CAutoSearchBase::Reset();
}

// The base class stores the width first, because both helpers read it back through the getter. For
// 100 ns at interval 5000 the formula gives 10 samples, while the class 3 table gives 30.
bool CAutoSearchKM5500::SetPulseWidth(int32_t ns)
{
    const bool stored = CAutoSearchBase::SetPulseWidth(ns);
    pulseSamples_ = LookupPulseSpan();
    pulseSpan_ = ComputePulseSpan();
    return stored;
}

bool CAutoSearchKM5500::SetSamplingInterval(int32_t interval)
{
    const bool stored = CAutoSearchBase::SetSamplingInterval(interval);
    pulseSamples_ = LookupPulseSpan();
    pulseSpan_ = ComputePulseSpan();
    return stored;
}

// The class comes from the stored code, not from text. Only the table pointer changes here;
// pulseSamples_ follows when a pulse width or sampling interval is set again, which PrepareSearch
// does.
bool CAutoSearchKM5500::SetUnitCode(const char* text)
{
    const bool stored = CAutoSearchBase::SetUnitCode(text);
    switch (GetUnitClass(GetUnitCode())) {
    case 1:
    case 2:
        pulseSpanTable_ = &kKM5500PulseSpanTableA;
        break;
    case 4:
        pulseSpanTable_ = &kKM5500PulseSpanTableC;
        break;
    default:
        pulseSpanTable_ = &kKM5500PulseSpanTableB;
        break;
    }
    return stored;
}

void CAutoSearchKM5500::ResetSearchState(int32_t reach)
{
    // One above the largest 16-bit sample, until UpdateMaxSample puts in the real maximum.
    maxSample_ = 65536;
    endLevelLimit_ = kDefaultEndLevelLimit;
    shortFiber_ = 0;
    smoothedTraceReady_ = 0;
    saturatedStart_ = 0;
    // -1 marks that no settled point is known, since 0 is a valid index.
    settledStart_ = -1;
    reflectionHeight20_ = 65535;
    if (work_) {
        CAutoSearchKM5500Work& w = *work_;
        for (auto* list : {&w.classStepList, &w.candidateList, &w.extremumCandidateList, &w.executorCandidateList}) {
            for (CAutoSearchEventDetailMarker& entry : *list) {
                entry.Reset();
            }
        }
        // A trace of n points leaves at most n runs and the closing record.
        const auto segments =
            std::min(static_cast<size_t>(std::max(reach, 0)) + 1, CAutoSearchKM5500Work::kExtremumTableSize);
        // With a reach of 1000 the first 1001 records of each table are cleared. Later records may
        // keep old contents, which a walk that ends at the closing record does not reach.
        for (auto* table : {&w.tables->coarseExtremumTable, &w.tables->fineExtremumTable}) {
            std::for_each_n(table->begin(), segments, [](CMaxMinEventMarker& segment) { segment.Reset(); });
        }
        // Empty class tables and no remembered run.
        w.ClassTable1()->Reset();
        w.ClassTable2()->Reset();
        w.referenceRun.Reset();
    }
    ResetFiberStartIndex();
    ResetFiberEndMarker();
    ResetFoundEvents();
}

bool CAutoSearchKM5500::UpdateMaxSample()
{
    const uint16_t* d = Samples();
    const int32_t n = SampleCount();
    // max_element on an empty range returns its end, which must not be read. On failure maxSample_
    // keeps its value and PrepareSearch stops.
    if (d == nullptr || n < 1) {
        return false;
    }
    maxSample_ = *std::max_element(d, d + n);
    return true;
}

// Works in double, so the product with 500 cannot overflow. 10 ns at interval 1000 gives 5
// samples, or 10 at 850 nm.
int32_t CAutoSearchKM5500::ComputePulseSpan() const
{
    const double p = GetPulseWidth();
    const double s = GetSamplingInterval();
    if (p == 0 || s == 0) {
        return 0;
    }
    double n = std::ceil(p * 500 / s);
    // ceil lifts a positive quotient to at least 1, so the fallback of 4 is for a negative one.
    if (n < 1) {
        n = 4;
    }
    if (GetWavelength() == 850) {
        n *= 2;
    }
    return LimitKM5500PulseSpan(n);
}

// Width and interval are rounded up to the next class. 25 ns at 3000 reads the row for 30 ns and
// the column for 5000, which is 16 in the table for classes 1 and 2.
int32_t CAutoSearchKM5500::LookupPulseSpan() const
{
    const int32_t p = GetPulseWidth();
    const int32_t s = GetSamplingInterval();
    if (p == 0 || s == 0) {
        return 0;
    }
    // Beyond the last class lower_bound would return the end, an index outside the table.
    if (p > kKM5500PulseClasses.back() || s > kKM5500SamplingClasses.back()) {
        return ComputePulseSpan();
    }
    const auto row =
        std::lower_bound(kKM5500PulseClasses.begin(), kKM5500PulseClasses.end(), p) - kKM5500PulseClasses.begin();
    const auto column = std::lower_bound(kKM5500SamplingClasses.begin(), kKM5500SamplingClasses.end(), s) -
                        kKM5500SamplingClasses.begin();
    const int32_t entry = (*pulseSpanTable_)[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // A zero entry asks for the formula. Without a known unit, 50 ns at 2500 reads 0 and gets 10
    // samples, or 20 at 850 nm.
    return entry != 0 ? entry : ComputePulseSpan();
}

// The raised value is not stored: it sizes the averaging windows, while FindSettledPoint goes on
// reading pulseSpan_.
int32_t CAutoSearchKM5500::GetEffectivePulseSpan() const
{
    const int32_t wavelength = GetWavelength();
    if (pulseSpan_ == 1 && LookupUnitId(GetUnitCode()) == 5041 && (wavelength == 850 || wavelength == 1300)) {
        return 2;
    }
    return pulseSpan_;
}

int32_t CAutoSearchKM5500::GetPulseOffset() const
{
    const int32_t p = GetPulseWidth();
    const int32_t s = GetSamplingInterval();
    if (p <= 0 || s <= 0) {
        return 0;
    }
    // 100 ns at interval 5000 gives 16 * 500 / 5000 = 1.6, cut to 1. FindFiberStart begins its
    // walk at this index.
    return TruncateToInt32((p * 0.12 + 4) * 500 / s);
}

int32_t CAutoSearchKM5500::ReflectionHeightForReflectance(int32_t thousandthsDb) const
{
    return ReflectionHeightFor(-(GetBackscatterCoefficient() / 1000.0), GetPulseWidth(), thousandthsDb);
}

// Takes backscatter in dB and reflectance in thousandths of a dB, and returns the height in
// thousandths. For 80 dB, 1000 ns and 20000, x is 6 and the result 30005, of which 5 come from the
// added 0.005.
int32_t CAutoSearchKM5500::ReflectionHeightFor(double backscatterDb, int32_t pulseWidth, int32_t thousandthsDb)
{
    const double x = (backscatterDb - (10 * std::log10(static_cast<double>(pulseWidth)) - 30) - thousandthsDb / 1000.0) / 10;
    const double height = 5 * std::log10(std::pow(10.0, x) + 1) + 0.005;
    return TruncateToInt32(height * 1000);
}

bool CAutoSearchKM5500::SetEndLevelLimit(int32_t level)
{
    // Subtracted in 64 bits, since a level near the lowest int32_t would overflow. A level of 1000
    // or less is refused and leaves the limit as it was.
    const int64_t limit = int64_t{level} - 1000;
    if (limit <= 0) {
        return false;
    }
    // The cap depends on the pulse width, which therefore has to be set first. At 3 ns a level of
    // 9000 gives 8000, but 30000 gives 10000.
    const int64_t cap = GetPulseWidth() < 10 ? 10000 : kDefaultEndLevelLimit;
    endLevelLimit_ = static_cast<int32_t>(std::min(limit, cap));
    return true;
}

int32_t CAutoSearchKM5500::LookupUnitId(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    std::array<char, kUnitCodeLength + 1> code{};
    lumidoc::values::CopyStringBounded(code.data(), text, code.size());
    for (const KM5500UnitRow& row : kKM5500UnitTable) {
        if (std::strcmp(row.unitCode, code.data()) == 0 || std::strcmp(row.partNumber, code.data()) == 0) {
            return row.unitId;
        }
    }
    return 0;
}

// Goes through the unit id, so a code and a part number lead to the same class: KM5510-41 gives
// 5041 and class 2. An unknown text has id 0 and finds the closing row with class 4.
int32_t CAutoSearchKM5500::GetUnitClass(const char* text)
{
    const int32_t id = LookupUnitId(text);
    for (const KM5500UnitRow& row : kKM5500UnitTable) {
        if (row.unitId == id) {
            return row.unitClass;
        }
    }
    return 4;
}

bool CAutoSearchKM5500::PrepareSearch()
{
    if (!work_) {
        return false;
    }
    // Only the trace's length is cleared: no stage reads a work array at or
    // beyond the point count. The minimum profile and the deviation buffers
    // are always written in full before they are read.
    CAutoSearchKM5500Work& w = *work_;
    const auto reach = static_cast<size_t>(SampleCount());
    for (auto* profile : {&w.slopeProfile, &w.curvatureProfile, &w.shortAverage2, &w.longAverage2, &w.shortAverage1,
                          &w.longAverage1}) {
        std::fill_n(profile->begin(), reach, 0);
    }
    for (auto* trace : {&w.smoothedTrace, &w.noiseProfile, &w.repairedTrace}) {
        std::fill_n(trace->begin(), reach, 0);
    }
    w.executorMarkTable.fill(0xFF);
    // Storing the current values again looks futile, but it derives both pulse lengths anew, with
    // the span table and wavelength that apply now.
    SetSamplingInterval(GetSamplingInterval());
    SetPulseWidth(GetPulseWidth());
    // Has to come before the next two steps, because it puts defaults into reflectionHeight20_ and
    // maxSample_.
    ResetSearchState(SampleCount());
    reflectionHeight20_ = ReflectionHeightForReflectance(20000);
    if (!UpdateMaxSample()) {
        return false;
    }
    return BuildExtremumTables();
}

// Runs the averages twice over the same samples, the second time with doubled windows. A span of
// 10 gives windows of 10 and 20 for the fine table, then 20 and 40 for the coarse one.
bool CAutoSearchKM5500::BuildExtremumTables()
{
    if (!work_) {
        return false;
    }
    CAutoSearchKM5500Work& w = *work_;
    const int32_t span = GetEffectivePulseSpan();
    movingAverage_.Reset();
    movingAverage_.SetData(Samples());
    movingAverage_.SetCount(SampleCount());

    movingAverage_.SetShortAverageOutput(w.shortAverage1.data());
    movingAverage_.SetLongAverageOutput(w.longAverage1.data());
    movingAverage_.SetShortWindow(span);
    movingAverage_.SetLongWindow(2 * span);
    movingAverage_.SetRunOutput(w.tables->fineExtremumTable.data(), kExtremumTableSize);
    if (!movingAverage_.Run()) {
        return false;
    }
    // Data and count stay set from the first pass; only outputs and windows change. FindFiberStart
    // reads the results of the first pass.
    movingAverage_.SetShortAverageOutput(w.shortAverage2.data());
    movingAverage_.SetLongAverageOutput(w.longAverage2.data());
    movingAverage_.SetShortWindow(2 * span);
    movingAverage_.SetLongWindow(4 * span);
    movingAverage_.SetRunOutput(w.tables->coarseExtremumTable.data(), kExtremumTableSize);
    return movingAverage_.Run();
}

// Reports the first run of samples within 400 of the trace maximum, with to included in the range.
// When the answer is false, first and last are left untouched. maxSample_ must be up to date.
bool CAutoSearchKM5500::FindSaturatedRun(int32_t from, int32_t to, int32_t& first, int32_t& last) const
{
    const uint16_t* d = Samples();
    if (from < 0 || from > to || d == nullptr) {
        return false;
    }
    const int32_t threshold = std::max(maxSample_ - 400, 0);
    // Widened to 64 bits because to + 1 would overflow at the largest int32_t.
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t{to} + 1, SampleCount()));
    int32_t i = from;
    while (i < end && d[i] < threshold) {
        ++i;
    }
    if (i >= end) {
        return false;
    }
    first = i;
    while (i + 1 < end && d[i + 1] >= threshold) {
        ++i;
    }
    last = i;
    return true;
}

// Finds the earliest point near index that has already reached its level. It walks back while
// samples differ by at most 200, then forward to the first within 50. For level 5000 at 50 and
// samples 5400, 5150, 5040 from 45 on, with 48 and 49 close to 5000, it turns at 45 and returns
// 47.
int32_t CAutoSearchKM5500::SettleBefore(int32_t index) const
{
    const uint16_t* d = Samples();
    if (d == nullptr || index < 0 || index >= SampleCount()) {
        return -1;
    }
    if (index == 0) {
        return 0;
    }
    const int32_t level = d[index];
    int32_t c = index - 1;
    while (c > 0 && std::abs(d[c] - level) <= 200) {
        --c;
    }
    while (c < index && std::abs(d[c] - level) > 50) {
        ++c;
    }
    return c;
}

// Looks for the point where the trace runs straight after start, over at most four table spans,
// then lets SettleBefore move back to where that level was reached.
int32_t CAutoSearchKM5500::FindSettledPoint(int32_t start) const
{
    const uint16_t* d = Samples();
    const int32_t n = SampleCount();
    if (d == nullptr || start < 0 || start >= n) {
        return 0;
    }
    const int64_t a = pulseSpan_;
    const int64_t b = pulseSamples_;
    // The test reads two pulse spans ahead: the walk ends where that leaves
    // the trace.
    const int64_t end = std::min({int64_t{start} + 4 * b, n - 2 * b, n - 2 * a});
    int32_t j = start;
    int32_t straight = 0;
    for (; j < end; ++j) {
        // Second difference over two pulse spans, which is near 0 on a straight line whatever its
        // slope: 5000, 4980, 4965 give 5. The fifth straight point ends the walk, and bent points
        // in between do not reset the count.
        const int64_t bend = int64_t{d[j]} - 2 * d[j + a] + d[j + 2 * a];
        if (std::llabs(bend) <= 50 && ++straight > 4) {
            break;
        }
    }
    // SettleBefore may go back past start or return -1; neither may move the result before start.
    return std::max(SettleBefore(j), start);
}

// A run of saturation at the very front decides first, then a launch reflection near the first
// rise, and last the settled point behind that rise. Besides the returned index it records
// settledStart_ and saturatedStart_ for the search.
int32_t CAutoSearchKM5500::FindFiberStart(int32_t from, int32_t to)
{
    const uint16_t* d = Samples();
    const int32_t n = SampleCount();
    int32_t first = 0;
    int32_t last = 0;
    const bool saturated = FindSaturatedRun(from, to, first, last);
    if (saturated && last == to) {
        return to;
    }
    if (!work_ || d == nullptr) {
        return 0;
    }
    const CAutoSearchKM5500Work& w = *work_;

    // Walk to where the long average first rises on signal.
    const int32_t window = pulseSamples_ + 4;
    // Stops one short of the last sample, because the loop also reads the average at j + 1.
    const int32_t walkEnd = static_cast<int32_t>(std::clamp<int64_t>(int64_t{to} - 1, 0, std::max(n - 1, 0)));
    int32_t j = GetPulseOffset();
    while (j < walkEnd) {
        if (w.longAverage1[static_cast<size_t>(j)] >= w.longAverage1[static_cast<size_t>(j) + 1]) {
            ++j;
            continue;
        }
        const int32_t windowStart = ClampIndex(j);
        const int32_t windowEnd = ClampIndex(j + window);
        const int32_t minimum = FindMinimumIndexInRange(windowStart, windowEnd);
        if (d[minimum] != 0) {
            break;
        }
        // The window still reaches into a no-signal stretch: go on behind
        // its last zero sample.
        int32_t zero = std::max(windowEnd - 1, minimum);
        // Ends at minimum at the latest, since that sample is itself zero.
        while (zero > minimum && d[zero] != 0) {
            --zero;
        }
        // The zero lies at or behind j, so each jump moves forward and the loop comes to an end.
        j = zero + 1;
    }

    // The launch reflection: a segment above the long average followed by
    // one below it, 0.5 dB apart, with signal between them.
    const auto& table = w.tables->fineExtremumTable;
    int32_t launch = -1;
    // The bound leaves out the last record because i + 1 is read as well. Kind -1 marks the
    // closing record.
    for (int32_t i = 0; i < kExtremumTableSize - 1 && table[static_cast<size_t>(i)].GetKind() != -1; ++i) {
        const CMaxMinEventMarker& above = table[static_cast<size_t>(i)];
        const CMaxMinEventMarker& below = table[static_cast<size_t>(i) + 1];
        if (above.GetKind() != 2 || below.GetKind() != 1 || above.GetMaximumValue() - below.GetMinimumValue() < 500) {
            continue;
        }
        const int32_t low =
            FindMinimumIndexInRange(ClampIndex(above.GetMaximumIndex()), ClampIndex(below.GetEndIndex()));
        if (d[low] != 0) {
            launch = i;
            break;
        }
    }

    // Saturation within the first four samples takes precedence over a launch reflection. The
    // settled point is sought from the last saturated sample.
    if (saturated && first < 4) {
        const int32_t settled = FindSettledPoint(last);
        saturatedStart_ = 1;
        settledStart_ = settled;
        return settled;
    }
    int32_t result = 0;
    // The reflection counts only if its maximum lies no more than pulseSamples_ behind the first
    // rise; a later one belongs further down the trace. A result of 0 means none was accepted.
    if (launch >= 0 && int64_t{table[static_cast<size_t>(launch)].GetMaximumIndex()} <= int64_t{j} + pulseSamples_) {
        result = std::max(SettleBefore(table[static_cast<size_t>(launch) + 1].GetMinimumIndex()), 0);
    }
    // Recorded even when the launch reflection supplies the returned start.
    settledStart_ = FindSettledPoint(j);
    return result != 0 ? result : settledStart_;
}

// Sets the end level limit from the sample at the start, 1000 below it and capped. A sample of
// 1000 or less leaves the previous limit in place.
bool CAutoSearchKM5500::LocateFiberStart()
{
    const int32_t start = FindFiberStart(0, SampleCount());
    SetFiberStartIndex(start);
    if (IsIndexValid(start)) {
        SetEndLevelLimit(Samples()[start]);
    }
    return true;
}

void CAutoSearchKM5500::CheckShortFiber(int32_t start, const CAutoSearchEventMarker& endRecord)
{
    // Held in 64 bits so that the product with the interval cannot overflow. At interval 5000 an
    // end at 600 gives 3000000 and passes, while 400 gives 2000000 and sets the flag. A start
    // outside 0 to end sets it too. It is only raised here; ResetSearchState clears it.
    const int64_t end = endRecord.GetEventStart();
    if (!(start >= 0 && start < end && end * GetSamplingInterval() >= 2500000)) {
        shortFiber_ = 1;
    }
}

int32_t CAutoSearchKM5500::SampleCount() const
{
    // The loops and fills here take their bounds from this value, so a count above kMaxPoints
    // cannot carry them past that size.
    return std::clamp(GetDataPointCount(), 0, kMaxPoints);
}

int32_t CAutoSearchKM5500::SampleAt(int32_t i) const
{
    const uint16_t* d = Samples();
    // Without samples the answer is 0, which is also a possible sample value.
    return d != nullptr && SampleCount() > 0 ? d[ClampIndex(i)] : 0;
}

bool CAutoSearchKM5500::AreIndexesValid(std::initializer_list<int32_t> indexes) const
{
    if (Samples() == nullptr) {
        return false;
    }
    // An empty list counts as valid as long as there are samples.
    return std::all_of(indexes.begin(), indexes.end(), [this](int32_t i) { return IsIndexValid(i); });
}
