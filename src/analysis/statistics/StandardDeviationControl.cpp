/*
 * Computes truncated standard deviations from the caller's 16-bit samples, either for one index
 * range or for a window sliding along the trace. The range methods share one template that differs
 * only in how it reads the sample bits, and work in double precision. The moving method keeps
 * running sums in integers and takes its root with IntegerSquareRoot. The setters only store, so
 * the checks happen when a computation starts, and a failed check leaves the outputs untouched.
 */
#include "analysis/statistics/StandardDeviationControl.h"

#include <algorithm>
#include <cmath>

bool CStandardDeviationControl::Reset()
{
    data_ = nullptr;
    count_ = 0;
    output_ = nullptr;
    window_ = 0;
    squares_ = nullptr;
    values_ = nullptr;
    return true;
}

bool CStandardDeviationControl::SetData(const uint16_t* data)
{
    data_ = data;
    return true;
}

bool CStandardDeviationControl::SetCount(int32_t count)
{
    count_ = count;
    return true;
}

bool CStandardDeviationControl::IsConfigured() const
{
    return data_ != nullptr && count_ > 0;
}

bool CStandardDeviationControl::IsIndexInRange(int32_t index) const
{
    return index >= 0 && index < count_;
}

// Sample decides how the same 16 bits are read: 0xFFFF counts as 65535 for uint16_t and as -1 for
// int16_t. Samples 2 and 4 give sum 6 and squares 20, so the variance is 10 - 9 = 1 and the result
// 1.
template <typename Sample>
bool CStandardDeviationControl::DeviationOfRange(int32_t first, int32_t last, int32_t& result) const
{
    if (!IsIndexInRange(first) || !IsIndexInRange(last) || first >= last || !IsConfigured()) {
        return false;
    }
    int64_t sum = 0;
    uint64_t squares = 0;
    for (int32_t i = first; i <= last; ++i) {
        const int64_t sample = static_cast<Sample>(data_[i]);
        sum += sample;
        squares += static_cast<uint64_t>(sample * sample);
    }
    const double n = static_cast<double>(last) - first + 1;
    const double mean = static_cast<double>(sum) / n;
    double variance = static_cast<double>(squares) / n - mean * mean;
    // Rounding in the double subtraction can leave a tiny negative value for equal samples, which
    // std::sqrt would turn into NaN.
    if (!(variance > 0)) {
        variance = 0;
    }
    result = static_cast<int32_t>(std::sqrt(variance));
    return true;
}

bool CStandardDeviationControl::StandardDeviationOfRange(int32_t first, int32_t last, int32_t& result) const
{
    return DeviationOfRange<uint16_t>(first, last, result);
}

bool CStandardDeviationControl::StandardDeviationOfSignedRange(int32_t first, int32_t last, int32_t& result) const
{
    return DeviationOfRange<int16_t>(first, last, result);
}

uint64_t CStandardDeviationControl::IntegerSquareRoot(uint64_t v)
{
    if (v == 0) {
        return 0;
    }
    // Below 2^52 the conversion to double is exact, and the squares in the correction loops stay
    // far from overflowing.
    if (v < (uint64_t{1} << 52)) {
        // The floating root, corrected to the floor: the value the Newton
        // steps below reach, at a fraction of their cost.
        auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
        while (root * root > v) {
            --root;
        }
        while ((root + 1) * (root + 1) <= v) {
            ++root;
        }
        return root;
    }
    uint64_t x = 1;
    for (uint64_t halved = v; x < halved; halved >>= 1) {
        x <<= 1;
    }
    // From a start at or above the root, Newton's steps fall until they reach it.
    for (;;) {
        const uint64_t next = (v / x + x) / 2;
        if (next >= x) {
            return x;
        }
        x = next;
    }
}

bool CStandardDeviationControl::MovingStandardDeviation()
{
    if (output_ == nullptr || window_ <= 0 || squares_ == nullptr || values_ == nullptr || data_ == nullptr ||
        count_ <= 0) {
        return false;
    }
    const int32_t n = count_;
    const int32_t w = window_;
    const int32_t h = w / 2;
    // Past this point w < n, so the main loop runs at least once and both edge fills have a
    // computed value to repeat.
    if (w >= n) {
        std::fill(output_, output_ + n, uint16_t{0});
        std::fill(squares_, squares_ + n, 0u);
        return true;
    }
    std::fill(output_, output_ + h, uint16_t{0});

    // The cap keeps each square below 2^30, so it fits its 32-bit buffer entry, and keeps the
    // deviation within the 16-bit output.
    const auto take = [this](int32_t i) {
        const int32_t value = std::min<int32_t>(data_[i], 32767);
        values_[i] = value;
        squares_[i] = static_cast<uint32_t>(value) * static_cast<uint32_t>(value);
    };
    uint64_t sum = 0;
    uint64_t squares = 0;
    // Loads one sample less than a window; each pass of the main loop adds the missing one first.
    // With w = 5 and n = 10, h is 2, i runs from 2 to 7, and the windows go from samples 0..4 to
    // 5..9.
    for (int32_t i = 0; i < w - 1; ++i) {
        take(i);
        sum += static_cast<uint64_t>(values_[i]);
        squares += squares_[i];
    }
    const uint64_t windowSquared = static_cast<uint64_t>(w) * static_cast<uint64_t>(w);
    int32_t i = h;
    for (; i < n - h; ++i) {
        const int32_t entering = i - h + w - 1;
        take(entering);
        sum += static_cast<uint64_t>(values_[entering]);
        squares += squares_[entering];

        // Both quotients are truncated before the subtraction. Samples 0, 0, 9 give 81 / 3 = 27
        // and 81 / 9 = 9, so the variance is 18 and the output 4.
        const uint64_t meanOfSquares = squares / static_cast<uint64_t>(w);
        // sum fits 32 bits for every window up to 131,072 samples; wider
        // ones square it in 128 bits.
        const uint64_t squaredMean =
            sum >> 32 == 0 ? sum * sum / windowSquared
                           : static_cast<uint64_t>(static_cast<unsigned __int128>(sum) * sum / windowSquared);
        const uint64_t variance = meanOfSquares > squaredMean ? meanOfSquares - squaredMean : 0;
        output_[i] = static_cast<uint16_t>(IntegerSquareRoot(variance));

        // Subtracts the capped value stored on entry, not the raw sample, so the running sums stay
        // exact along the whole trace.
        const int32_t leaving = i - h;
        sum -= static_cast<uint64_t>(values_[leaving]);
        squares -= squares_[leaving];
    }
    std::fill(output_ + i, output_ + n, output_[i - 1]);
    std::fill(output_, output_ + h, output_[h]);
    return true;
}
