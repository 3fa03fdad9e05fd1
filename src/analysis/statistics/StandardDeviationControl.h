#pragma once
// Standard deviation of a range of samples, and a moving standard deviation
// along a whole trace. Integer arithmetic where the search's thresholds
// depend on the exact value: 64-bit sums of squares, truncating divisions and
// an integer square root. The control owns no memory: the owner hands in the
// samples, the output and both work buffers and keeps them alive.

#include <cstdint>

class CStandardDeviationControl {
public:
    virtual ~CStandardDeviationControl() = default;

    // Every field back to 0 or null; true.
    virtual bool Reset();
    virtual bool SetData(const uint16_t* data);
    virtual bool SetCount(int32_t count);

    // Work memory of the moving variant (count entries each) and its output.
    void SetOutput(uint16_t* output) { output_ = output; }
    void SetWindow(int32_t window) { window_ = window; }
    void SetSquareBuffer(uint32_t* squares) { squares_ = squares; }
    void SetValueBuffer(int32_t* values) { values_ = values; }

    // Data set and count above 0.
    bool IsConfigured() const;
    // 0 <= index < count.
    bool IsIndexInRange(int32_t index) const;

    // Population standard deviation of the samples first .. last (unsigned
    // 16-bit values), truncated. False unless both indexes lie in range,
    // first < last and the control is configured.
    bool StandardDeviationOfRange(int32_t first, int32_t last, int32_t& result) const;
    // The same over samples that hold signed 16-bit values (residuals about a
    // fitted line, stored in two's complement).
    bool StandardDeviationOfSignedRange(int32_t first, int32_t last, int32_t& result) const;

    // output[i] := the standard deviation of samples i - h .. i - h + W - 1
    // (W the window, h = W / 2, samples capped at 32767); the first h and
    // the last outputs repeat the nearest computed one. A window not below
    // the count gives zeros. False unless output, window, both buffers, data
    // and count are set.
    bool MovingStandardDeviation();

    // floor(sqrt(v)): for large v a start value doubled while the halved v
    // stays above it, then Newton steps for as long as they fall (which end
    // on the floor of the root from any start at or above it); below 2^52
    // the floating root corrected to the same floor.
    static uint64_t IntegerSquareRoot(uint64_t v);

private:
    template <typename Sample>
    bool DeviationOfRange(int32_t first, int32_t last, int32_t& result) const;

    const uint16_t* data_ = nullptr;
    int32_t count_ = 0;
    uint16_t* output_ = nullptr;
    int32_t window_ = 0;
    uint32_t* squares_ = nullptr;
    int32_t* values_ = nullptr;
};
