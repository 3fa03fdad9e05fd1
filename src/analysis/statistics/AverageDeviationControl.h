#pragma once
// Mean absolute deviation of a range of data points, the noise measure of a
// window that the event search compares between neighbouring windows.

#include <cstdint>

class CAverageDeviationControl {
public:
    virtual ~CAverageDeviationControl() = default;

    // Back to 0; true.
    virtual bool Reset();
    // Stores a value no calculation reads; true.
    virtual bool SetData(int32_t value);

    // (sum of |data[i] - mean|) / n over data[first] .. data[last], the mean
    // and the result truncated. False for null data, a negative first index
    // or last < first.
    bool MeanAbsoluteDeviation(int32_t first, int32_t last, const uint16_t* data, int32_t& result) const;

private:
    int32_t data_ = 0;
};
