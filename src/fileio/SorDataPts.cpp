/*
 * Holds the trace's data points of a SOR file and converts them between the fixed point array and
 * the block's bytes. Read takes the count from the file and passes each value through SetPoint,
 * while Write and GetWrittenSize both go by GetWrittenPointCount, so the announced size and the
 * bytes written agree.
 */
#include "fileio/SorDataPts.h"

#include "fileio/ByteCursor.h"

#include <algorithm>
#include <cstring>

namespace {

// Point count, scale-factor count, scaled point count and scale factor.
constexpr int32_t kHeaderFieldsSize = 12;
constexpr size_t kPointSize = 2;
constexpr uint16_t kNoLevel = 65535;

} // namespace

bool CSorDataPointsBlock::SetPoints(const void* source, size_t byteCount)
{
    if (source == nullptr) {
        return false;
    }
    // A longer source is cut to the array; after a shorter one the remaining points keep their old
    // values.
    std::memcpy(points_, source, std::min(byteCount, sizeof points_));
    return true;
}

bool CSorDataPointsBlock::SetPoint(int32_t index, uint16_t value)
{
    if (index < 0 || index >= TraceDataPointLimit()) {
        return false;
    }
    points_[index] = value;
    return true;
}

void CSorDataPointsBlock::Initialize()
{
    SetName("DataPts");
    dataPointCount_ = 20000;
    scaleFactorCount_ = 1;
    scaledPointCount_ = 1;
    scaleFactor_ = 1000;
    std::fill(std::begin(points_), std::end(points_), kNoLevel);
}

bool CSorDataPointsBlock::Read(CByteReader& in, bool issue2, int32_t blockSize)
{
    const size_t start = in.Position();
    if (issue2) {
        in.SkipText();
    }
    dataPointCount_ = in.I32();
    scaleFactorCount_ = in.U16();
    scaledPointCount_ = in.I32();
    scaleFactor_ = in.U16();
    const size_t count = dataPointCount_ > 0 ? static_cast<size_t>(dataPointCount_) : 0;
    // Tested before the loop, so a count larger than the remaining bytes ends the read before a
    // point is stored.
    if (!in.HasRoomFor(count, kPointSize)) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        // SetPoint refuses an index at or past the limit, but the value is still taken from the
        // reader, which keeps the position right for the size check at the end.
        SetPoint(static_cast<int32_t>(i), in.U16());
    }
    return in.ConsumedExactly(start, blockSize);
}

int32_t CSorDataPointsBlock::GetWrittenPointCount() const
{
    // The count read from a file can be negative or exceed the array; clamping keeps Write inside
    // points_.
    return std::clamp(dataPointCount_, 0, kPointCapacity);
}

void CSorDataPointsBlock::Write(CByteWriter& out) const
{
    const int32_t count = GetWrittenPointCount();
    out.Text(name_);
    out.I32(count);
    out.U16(scaleFactorCount_);
    out.I32(scaledPointCount_);
    out.U16(scaleFactor_);
    for (int32_t i = 0; i < count; ++i) {
        out.U16(points_[i]);
    }
}

int32_t CSorDataPointsBlock::GetWrittenSize() const
{
    const int32_t nameSize = static_cast<int32_t>(std::strlen(name_)) + 1;
    // With the name "DataPts" and 20000 points: 8 + 12 + 2 x 20000 = 40020 bytes.
    return nameSize + kHeaderFieldsSize + static_cast<int32_t>(kPointSize) * GetWrittenPointCount();
}
