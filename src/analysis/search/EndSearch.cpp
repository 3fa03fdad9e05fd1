/*
 * Locates the fibre end by adding an assumed loss back onto a trailing minimum of the trace and
 * taking the highest point before the noise floor. The caller stores the data pointer, count and
 * acquisition values first, and the pointer must stay valid through Search. The steps run in a
 * fixed order: the noise walk starts from searchStart_, and the candidate and raised-run tests
 * read envelope_. A candidate on a raised run is then moved back to where the trace leaves its
 * line.
 */
#include "analysis/search/EndSearch.h"

#include <algorithm>
#include <cmath>

#include "platform/values/MeasurementMath.h"

namespace {

constexpr std::array<int32_t, 10> kEndSearchPulseKeys = {10, 20, 30, 50, 100, 200, 400, 800, 1000, 2000};
constexpr std::array<int32_t, 9> kEndSearchSamplingKeys = {625, 1250, 2500, 5000, 10000, 20000, 40000, 80000, 160000};
// L by pulse row (the last for longer pulses) and sampling column (the last
// for larger r).
constexpr int32_t kEndSearchLengthTable[11][10] = {
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {128, 64, 64, 32, 32, 16, 16, 8, 8, 8},
    {160, 80, 64, 32, 32, 16, 16, 8, 8, 8},
    {320, 160, 80, 40, 32, 16, 16, 8, 8, 8},
    {640, 320, 160, 80, 40, 20, 10, 8, 8, 8},
    {1024, 512, 256, 128, 64, 32, 16, 8, 8, 8},
    {1600, 800, 400, 200, 100, 50, 25, 13, 8, 8},
    {1600, 800, 400, 200, 100, 50, 25, 13, 8, 8},
    {16000, 8000, 4000, 2000, 500, 250, 120, 60, 30, 30},
};
constexpr std::array<int32_t, 10> kEndSearchWidthTable = {128, 128, 128, 128, 64, 32, 16, 8, 4, 2};

constexpr int32_t kEndSearchHighLevel = 24999;

// Returns the key count when the value exceeds the last key, so the tables need one entry more
// than their keys: 11 rows for 10 pulse keys, 10 columns for 9 sampling keys. Pulse 100 with r_
// 5000 picks row 4, column 3, a length of 32.
template <size_t N>
size_t FirstEndSearchKeyAtLeast(const std::array<int32_t, N>& keys, int32_t value)
{
    return static_cast<size_t>(std::find_if(keys.begin(), keys.end(), [&](int32_t key) { return key >= value; }) -
                               keys.begin());
}

} // namespace

bool CEndSearch::Reset()
{
    data_ = nullptr;
    count_ = 0;
    wavelength_ = 0;
    pulseWidth_ = 0;
    r_ = 0;
    attenuation_ = 0;
    searchStart_ = -1;
    endPoint_ = -1;
    noiseStart_ = -1;
    envelope_.fill(0);
    return true;
}

bool CEndSearch::SetData(const uint16_t* levels)
{
    data_ = levels;
    return true;
}

bool CEndSearch::SetPointCount(int32_t count)
{
    count_ = count;
    return true;
}

bool CEndSearch::SetWavelength(int32_t nm)
{
    wavelength_ = nm;
    return true;
}

bool CEndSearch::SetPulseWidth(int32_t ns)
{
    pulseWidth_ = ns;
    return true;
}

bool CEndSearch::SetSamplingInterval(int32_t interval)
{
    r_ = interval * 20;
    return true;
}

bool CEndSearch::SetAttenuation(int32_t milliDb)
{
    attenuation_ = milliDb;
    return true;
}

int32_t CEndSearch::EndSearchLength() const
{
    const size_t row = FirstEndSearchKeyAtLeast(kEndSearchPulseKeys, pulseWidth_);
    const size_t column = FirstEndSearchKeyAtLeast(kEndSearchSamplingKeys, r_);
    return kEndSearchLengthTable[row][column];
}

int32_t CEndSearch::SearchWidth() const
{
    return kEndSearchWidthTable[FirstEndSearchKeyAtLeast(kEndSearchSamplingKeys, r_)];
}

double CEndSearch::LossFactor() const
{
    const int64_t tenfold = static_cast<int64_t>(wavelength_) * 10;
    if (tenfold >= 0 && tenfold <= 9999) {
        return 4.0;
    }
    if (tenfold >= 10000 && tenfold <= 13049) {
        return 1.5;
    }
    if (tenfold >= 13050 && tenfold <= 13999) {
        return 0.5;
    }
    return 0.4;
}

int32_t CEndSearch::StartIndex() const
{
    if (pulseWidth_ == 0 || r_ <= 0) {
        return -1;
    }
    // Kept in tenths of a point so that the division below can round up: pulse 10 with r_ 5000
    // gives 104, and 114 / 10 is point 11. Zero is raised too, making the start at least point 1.
    int64_t b = (static_cast<int64_t>(pulseWidth_) * 12000 + 400000) / r_;
    if (b == 0 || b % 10 > 0) {
        b += 10;
    }
    return static_cast<int32_t>(b / 10);
}

// Looks for four points whose second difference over L lies within 50 levels of zero, where the
// trace runs straight. They need not be adjacent, as flat is not reset. The start is the oldest of
// the three samples used, at most k + 4L, and a trace that does not settle still gets one.
bool CEndSearch::FindSearchStart()
{
    const int32_t k = StartIndex();
    if (data_ == nullptr || k == -1) {
        return false;
    }
    const int32_t length = EndSearchLength();
    const int64_t limit = std::min<int64_t>(static_cast<int64_t>(k) + 6 * length, count_);
    int64_t i = static_cast<int64_t>(k) + 2 * length;
    int32_t flat = 0;
    for (; i < limit; ++i) {
        const int32_t second = data_[i] - 2 * data_[i - length] + data_[i - 2 * length];
        if (second >= -50 && second <= 50 && ++flat == 4) {
            break;
        }
    }
    searchStart_ = static_cast<int32_t>(i - 2 * length);
    return true;
}

bool CEndSearch::BuildMinimumEnvelope()
{
    if (data_ == nullptr) {
        return false;
    }
    const int32_t n = std::min(count_, kMaxPoints);
    const int32_t span = 4 * EndSearchLength();
    // The first 4L points have no full window behind them and get 0, which also clears values of
    // an earlier search; FindEndCandidate skips this leading stretch.
    std::fill_n(envelope_.begin(), std::min(span, n), uint16_t{0});
    if (n < 1) {
        return true;
    }
    uint16_t minimum = data_[0];
    int32_t minimumIndex = 0;
    int32_t scanned = 1;
    for (int32_t i = span; i < n; ++i) {
        for (; scanned < i; ++scanned) {
            if (data_[scanned] <= minimum) {
                minimum = data_[scanned];
                minimumIndex = scanned;
            }
        }
        envelope_[i] = minimum;
        if (minimumIndex <= i - span) {
            // The minimum left the last 4L points: rescan from just before them.
            minimumIndex = std::max(i - span - 1, 0);
            minimum = data_[minimumIndex];
            scanned = minimumIndex + 1;
        }
    }
    return true;
}

int32_t CEndSearch::ComputeLossSlope() const
{
    if (pulseWidth_ == 0 || r_ == 0) {
        return 0;
    }
    // The slope is in levels per point. At 1310 nm, pulse 1000 and r_ 5000 it is (0.5 + 5) * 5000
    // / 10000 = 2.75, cut to 2. The allowance shrinks only for pulses above 1000.
    const double allowance = std::min(5000.0 / pulseWidth_, 5.0);
    const double slope = (LossFactor() + allowance) * r_ / 10000.0;
    return std::max(1, static_cast<int32_t>(slope));
}

bool CEndSearch::HasHighPoint(int32_t from, int32_t to) const
{
    const int32_t end = std::min(to, count_);
    if (data_ == nullptr || from >= end) {
        return false;
    }
    const uint16_t* first = data_ + std::max(from, 0);
    return std::any_of(first, data_ + end, [](uint16_t level) { return level > kEndSearchHighLevel; });
}

int32_t CEndSearch::FindNoiseStart()
{
    if (searchStart_ == -1 || data_ == nullptr) {
        return -1;
    }
    // Attenuation 0 gives a floor of 10000 levels, 2000 gives 8000, and 5000 or more gives 5000.
    const int32_t floor = std::max(5000 - attenuation_, 0) + 5000;
    const int32_t width = SearchWidth();
    int32_t found = count_;
    for (int32_t i = std::max(searchStart_, 0); i < count_; ++i) {
        if (data_[i] <= floor) {
            // A low point shortly behind a high one may be only a dip after a reflection, so the
            // walk goes on; if none passes the test, the latest low point is the answer.
            found = i;
            if (!HasHighPoint(i - width, i)) {
                break;
            }
        }
    }
    noiseStart_ = found;
    return found;
}

int32_t CEndSearch::FindEndCandidate(int32_t slope, int32_t noiseStart) const
{
    if (count_ < 1) {
        return -1;
    }
    const int32_t end = std::min(noiseStart, count_);
    int32_t i = 0;
    while (i < end && envelope_[i] == 0) {
        ++i;
    }
    int64_t best = envelope_[0];
    int32_t bestIndex = 0;
    for (; i < end; ++i) {
        // Adding the loss back makes a normally sloping fibre climb with the index, so the maximum
        // lies just before the drop. With slope 2, level 20000 at point 1000 counts 22000, 19000
        // at 2000 counts 23000, and 5000 at 2100 only 9200.
        const int64_t value = envelope_[i] + static_cast<int64_t>(slope) * i;
        if (value > best) {
            best = value;
            bestIndex = i;
        }
    }
    return bestIndex;
}

bool CEndSearch::IsRaisedRun(int32_t x) const
{
    if (data_ == nullptr || x < 0 || x >= count_) {
        return false;
    }
    const int32_t length = EndSearchLength();
    const int32_t needed = length / 2;
    // Run lengths of raised points, counted upwards from the lowest point a
    // downward count may reach; no walk goes below point 0.
    int32_t run = 0;
    // With L 32 and x 1000 the scan starts at point 841, but a run of 16 counts only when it
    // reaches point 889 or later, which places its last 16 points within the last 4L up to x.
    for (int32_t j = std::max(x - 5 * length + 1, 0); j <= x; ++j) {
        run = LevelAboveEnvelope(j) >= 200 ? run + 1 : 0;
        if (j > x - 4 * length + needed && run >= needed) {
            return true;
        }
    }
    return false;
}

bool CEndSearch::IsAtTraceEnd(int32_t a, int32_t b) const
{
    if (a != b) {
        return false;
    }
    const int32_t length = EndSearchLength();
    const int32_t p = static_cast<int32_t>(static_cast<int64_t>(count_) * 19 / 20);
    return !(length <= p && b <= p - length);
}

// Finds the highest point before x, the last one on a tie, and walks back from it. The result is
// the first point of the stretch that stays within 10 levels of that peak, or a - 1 when the
// stretch reaches back to a.
int32_t CEndSearch::FindDropStart(int32_t a, int32_t x) const
{
    const int32_t top = std::min(x, count_) - 1;
    if (data_ == nullptr || a < 0 || top < a) {
        return a - 1;
    }
    int32_t peak = top;
    for (int32_t i = top - 1; i >= a; --i) {
        if (data_[i] > data_[peak]) {
            peak = i;
        }
    }
    for (int32_t i = peak - 1; i >= a; --i) {
        if (data_[i] < data_[peak] - 10) {
            return i + 1;
        }
    }
    return a - 1;
}

// Takes the point that sags furthest below the fitted line, the last one on a tie, and returns the
// point before it.
int32_t CEndSearch::FindLinearBreak(int32_t a, int32_t e) const
{
    double slope = 0;
    double intercept = 0;
    if (e >= count_ || !FitLineTwoPoints(data_, a, e, &slope, &intercept)) {
        return -1;
    }
    int32_t lowest = a;
    int64_t lowestResidual = INT64_MAX;
    for (int32_t i = a; i < e; ++i) {
        const auto residual = static_cast<int64_t>(data_[i] - (slope * i + intercept));
        if (residual <= lowestResidual) {
            lowestResidual = residual;
            lowest = i;
        }
    }
    return lowest - 1;
}

int32_t CEndSearch::RefineEnd(int32_t a, int32_t b, int32_t x) const
{
    const int32_t length = EndSearchLength();
    while (b > x - 3 * length && b > 0 && LevelAboveEnvelope(b) > 100) {
        --b;
    }
    if (IsAtTraceEnd(a, b)) {
        return count_ - 1;
    }
    if (static_cast<int64_t>(b) * (r_ / 20 / 50) > 100000) {
        b = std::max(b - 6 * length, 0);
    }
    const int32_t e = FindDropStart(b, x);
    const int32_t end = FindLinearBreak(std::max(e - 2 * length, 0), e);
    return end == -1 ? x : end;
}

int32_t CEndSearch::MinimumEndIndex() const
{
    const int32_t interval = r_ / 20;
    if (pulseWidth_ < 1 || interval < 1) {
        return 0;
    }
    return std::max(1, static_cast<int32_t>(std::ceil(pulseWidth_ * 500.0 / interval)));
}

bool CEndSearch::Search()
{
    // Points beyond the envelope buffer cannot be searched.
    if (data_ == nullptr || count_ <= 0 || count_ > kMaxPoints || pulseWidth_ == 0 || r_ == 0) {
        return false;
    }
    if (!FindSearchStart() || !BuildMinimumEnvelope()) {
        return false;
    }
    const int32_t slope = ComputeLossSlope();
    if (slope == 0) {
        return false;
    }
    const int32_t noiseStart = FindNoiseStart();
    if (noiseStart < 0) {
        return false;
    }
    const int32_t candidate = FindEndCandidate(slope, noiseStart);
    int32_t end = candidate;
    if (IsRaisedRun(candidate)) {
        end = RefineEnd(noiseStart, candidate, candidate);
    } else if (IsAtTraceEnd(noiseStart, candidate)) {
        end = count_ - 1;
    }
    endPoint_ = end;
    if (end == -1) {
        return false;
    }
    // An end this near the start is stored as 0, yet the search still succeeds. Pulse 100 with
    // interval 250 needs an end beyond point 200.
    if (MinimumEndIndex() >= end) {
        endPoint_ = 0;
    }
    return true;
}
