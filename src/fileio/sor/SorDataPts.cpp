/*
 * Holds the points of a trace in one large fixed array and moves them between memory and the
 * file's block. touched_ ties the methods together: whatever stores points raises it, and resets
 * and copies use it to skip the tail that already holds 65535. Initialize has to run on a
 * default-constructed block before that tail can be relied on.
 */
#include "fileio/sor/SorDataPts.h"

#include "fileio/io/ByteCursor.h"

#include <algorithm>
#include <cstring>

namespace {

// Point count, scale-factor count, scaled point count and scale factor.
constexpr int32_t kHeaderFieldsSize = 12;
constexpr size_t kPointSize = 2;
constexpr uint16_t kNoLevel = 65535;

} // namespace

CSorDataPointsBlock::CSorDataPointsBlock(const CSorDataPointsBlock& other)
{
    touched_ = kPointCapacity; // a new block's points are all unknown
    *this = other;
}

CSorDataPointsBlock& CSorDataPointsBlock::operator=(const CSorDataPointsBlock& other)
{
    if (this == &other) {
        return *this;
    }
    std::memcpy(name_, other.name_, sizeof name_);
    dataPointCount_ = other.dataPointCount_;
    scaleFactorCount_ = other.scaleFactorCount_;
    scaledPointCount_ = other.scaledPointCount_;
    scaleFactor_ = other.scaleFactor_;
    std::copy_n(other.points_, other.touched_, points_);
    // Points this block used beyond the other's range go back to 65535: with 500 touched here and
    // 200 there, points 200 to 499 are refilled.
    if (touched_ > other.touched_) {
        std::fill(points_ + other.touched_, points_ + touched_, kNoLevel);
    }
    touched_ = other.touched_;
    return *this;
}

bool CSorDataPointsBlock::SetPoints(const void* source, size_t byteCount)
{
    if (source == nullptr) {
        return false;
    }
    const size_t bytes = std::min(byteCount, sizeof points_);
    std::memcpy(points_, source, bytes);
    // Rounds up, so a half-written last point counts as touched: 5 bytes touch 3 points.
    touched_ = std::max(touched_, static_cast<int32_t>((bytes + kPointSize - 1) / kPointSize));
    return true;
}

bool CSorDataPointsBlock::SetPoint(int32_t index, uint16_t value)
{
    if (index < 0 || index >= TraceDataPointLimit()) {
        return false;
    }
    points_[index] = value;
    touched_ = std::max(touched_, index + 1);
    return true;
}

void CSorDataPointsBlock::Initialize()
{
    SetName("DataPts");
    dataPointCount_ = 20000;
    scaleFactorCount_ = 1;
    scaledPointCount_ = 1;
    scaleFactor_ = 1000;
    // Must come before touched_ is cleared. A default-constructed block counts as fully touched,
    // so its whole array is filled.
    std::fill(points_, points_ + touched_, kNoLevel);
    touched_ = 0;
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
    // A negative count becomes 0 here; cast directly, it would turn into a huge size.
    const size_t count = dataPointCount_ > 0 ? static_cast<size_t>(dataPointCount_) : 0;
    // The count is checked before any point is stored, but the header fields above already hold
    // the file's values.
    if (!in.HasRoomFor(count, kPointSize)) {
        return false;
    }
    // Points past the data-point limit are read and dropped.
    const size_t kept = std::min(count, static_cast<size_t>(std::max(TraceDataPointLimit(), 0)));
    in.U16Array(points_, kept);
    touched_ = std::max(touched_, static_cast<int32_t>(kept));
    // The dropped points still belong to the block, so the cursor passes them before the size
    // check: 300 points with a limit of 200 skip 200 bytes.
    in.MoveBy(static_cast<int64_t>((count - kept) * kPointSize));
    return in.ConsumedExactly(start, blockSize);
}

int32_t CSorDataPointsBlock::GetWrittenPointCount() const
{
    return std::clamp(dataPointCount_, 0, kPointCapacity);
}

void CSorDataPointsBlock::Write(CByteWriter& out) const
{
    // The clamped count goes into the file, so it agrees with the number of points that follow.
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
    // With the default name, 100 points give 8 + 12 + 200 = 220 bytes.
    return nameSize + kHeaderFieldsSize + static_cast<int32_t>(kPointSize) * GetWrittenPointCount();
}
