/*
 * Reads the fixed parameters block in the issue 1 or issue 2 layout and writes it in the issue 2
 * layout only. Read and Write list the fields in file order, so a change to one needs the same
 * change in the other. Read fills the members as it goes, so a false result can leave the block
 * partly overwritten.
 */
#include "fileio/sor/SorFxdParams.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorCodeTable.h"

#include <cstring>

namespace {

constexpr SorCode kUnitsOfDistance[] = {{0, "km"}, {1, "mt"}, {2, "ft"}, {3, "kf"}, {4, "mi"}};
constexpr size_t kFxdCodeWidth = 2;
// The program keeps a single pulse width.
constexpr uint16_t kPulseWidthCount = 1;

} // namespace

bool CSorFixedParametersBlock::SetUnitsOfDistance(const char* text)
{
    // Only exact matches are replaced; the unit changes but no number is rescaled here.
    if (text != nullptr && std::strcmp(text, "mt") == 0) {
        text = "km";
    } else if (text != nullptr && std::strcmp(text, "ft") == 0) {
        text = "kf";
    }
    return StoreText(unitsOfDistance_, text);
}

void CSorFixedParametersBlock::Initialize()
{
    *this = CSorFixedParametersBlock();
}

int32_t CSorFixedParametersBlock::UnitsOfDistanceToIndex(const char* text)
{
    // The fallback 0 is the index of "km", the same unit IndexToUnitsOfDistance falls back to.
    return SorTextToIndex(kUnitsOfDistance, text, 0);
}

const char* CSorFixedParametersBlock::IndexToUnitsOfDistance(int32_t index)
{
    // Index 1 gives "mt", which SetUnitsOfDistance would then store as "km".
    return SorIndexToText(kUnitsOfDistance, index, "km");
}

bool CSorFixedParametersBlock::Read(CByteReader& in, bool issue2, int32_t blockSize)
{
    const size_t start = in.Position();
    if (issue2) {
        in.SkipText();
    }
    dateTimeStamp_ = in.U32();
    // One byte more than the code, for the terminating zero.
    char units[kFxdCodeWidth + 1];
    in.FixedText(units, kFxdCodeWidth);
    // Goes through the setter so that units from a file get the same "mt" and "ft" replacement as
    // units set by a caller.
    SetUnitsOfDistance(units);
    actualWavelength_ = in.U16();
    acquisitionOffset_ = in.I32();
    // In an issue 1 file, the fields under these issue2 tests are absent and the members keep the
    // values they had before, which Write later puts out.
    if (issue2) {
        acquisitionOffsetDistance_ = in.I32();
    }
    pulseWidthCount_ = in.U16();
    // Checked before going on because the fields below are read as one set, for one pulse width;
    // another count would not fit this sequence.
    if (in.Failed() || pulseWidthCount_ != kPulseWidthCount) {
        return false;
    }
    pulseWidth_ = in.U16();
    dataSpacing_ = in.I32();
    dataPointCount_ = in.I32();
    groupIndex_ = in.I32();
    backscatterCoefficient_ = in.U16();
    averageCount_ = in.I32();
    if (issue2) {
        averagingTime_ = in.U16();
    }
    acquisitionRange_ = in.I32();
    if (issue2) {
        acquisitionRangeDistance_ = in.I32();
    }
    frontPanelOffset_ = in.I32();
    noiseFloorLevel_ = in.U16();
    noiseFloorScaleFactor_ = in.U16();
    powerOffsetFirstPoint_ = in.U16();
    lossThreshold_ = in.U16();
    reflectanceThreshold_ = in.U16();
    endOfFiberThreshold_ = in.U16();
    if (issue2) {
        in.FixedText(traceType_, kFxdCodeWidth);
        for (int32_t& coordinate : windowCoordinates_) {
            coordinate = in.I32();
        }
    }
    // Catches a layout mismatch as well as missing bytes: the fields take 82 bytes after the name
    // in issue 2, but 54 in issue 1.
    return in.ConsumedExactly(start, blockSize);
}

void CSorFixedParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.U32(dateTimeStamp_);
    out.FixedText(unitsOfDistance_, kFxdCodeWidth);
    out.U16(actualWavelength_);
    out.I32(acquisitionOffset_);
    out.I32(acquisitionOffsetDistance_);
    out.U16(pulseWidthCount_);
    out.U16(pulseWidth_);
    out.I32(dataSpacing_);
    out.I32(dataPointCount_);
    out.I32(groupIndex_);
    out.U16(backscatterCoefficient_);
    out.I32(averageCount_);
    out.U16(averagingTime_);
    out.I32(acquisitionRange_);
    out.I32(acquisitionRangeDistance_);
    out.I32(frontPanelOffset_);
    out.U16(noiseFloorLevel_);
    out.U16(noiseFloorScaleFactor_);
    out.U16(powerOffsetFirstPoint_);
    out.U16(lossThreshold_);
    out.U16(reflectanceThreshold_);
    out.U16(endOfFiberThreshold_);
    out.FixedText(traceType_, kFxdCodeWidth);
    for (int32_t coordinate : windowCoordinates_) {
        out.I32(coordinate);
    }
}

int32_t CSorFixedParametersBlock::GetWrittenSize() const
{
    // Measures by running Write itself, so the size follows when a field is added there.
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
