#pragma once
// The data points block of a SOR file ("DataPts"): the number of points, one
// scale-factor set and the points themselves (65535 minus the level in
// thousandths of a dB), held in a fixed array of the trace capacity.

#include "trace/model/TraceServices.h"

#include <cstddef>
#include <cstdint>

class CByteReader;
class CByteWriter;

class CSorDataPointsBlock {
public:
    static constexpr int32_t kPointCapacity = kTraceCapacity;

    CSorDataPointsBlock() = default;
    // Copies move only the points that may differ from 65535 (see touched_).
    CSorDataPointsBlock(const CSorDataPointsBlock& other);
    CSorDataPointsBlock& operator=(const CSorDataPointsBlock& other);
    virtual ~CSorDataPointsBlock() = default;

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual int32_t GetDataPointCount() const { return dataPointCount_; }
    virtual bool SetDataPointCount(int32_t value) { dataPointCount_ = value; return true; }
    virtual uint16_t GetScaleFactorCount() const { return scaleFactorCount_; }
    virtual bool SetScaleFactorCount(uint16_t value) { scaleFactorCount_ = value; return true; }
    virtual int32_t GetScaledPointCount() const { return scaledPointCount_; }
    virtual bool SetScaledPointCount(int32_t value) { scaledPointCount_ = value; return true; }
    virtual uint16_t GetScaleFactor() const { return scaleFactor_; }
    virtual bool SetScaleFactor(uint16_t value) { scaleFactor_ = value; return true; }
    virtual const uint16_t* GetPoints() const { return points_; }
    // Copies byteCount bytes of the source into the array, at most the
    // array's size; false for a null source.
    virtual bool SetPoints(const void* source, size_t byteCount);
    // Stores the point when the index lies from 0 to below the trace data
    // point limit; false otherwise.
    virtual bool SetPoint(int32_t index, uint16_t value);
    // 20,000 points, one scale factor of 1000 for 1 point, every point 65535.
    virtual void Initialize();

    // Parses the block at the cursor (its name first in an issue 2 file):
    // the header fields, then the points, those past the limit read and
    // dropped. False when the bytes run out or the block does not take
    // exactly blockSize bytes.
    bool Read(CByteReader& in, bool issue2, int32_t blockSize);
    // The number of points a write gives: the stored count, at most the
    // array's capacity (0 for a negative count).
    int32_t GetWrittenPointCount() const;
    // The block with the written point count and that many points.
    void Write(CByteWriter& out) const;
    // 20 + 2 x the written point count.
    int32_t GetWrittenSize() const;

private:
    char name_[8] = "DataPts";
    int32_t dataPointCount_ = 20000;
    uint16_t scaleFactorCount_ = 1;
    int32_t scaledPointCount_ = 1;
    uint16_t scaleFactor_ = 1000;
    uint16_t points_[kPointCapacity];
    // Points from this index on hold 65535 (once Initialize has run), so
    // resets and copies of a file's image touch only the points it used.
    int32_t touched_ = kPointCapacity;
};
