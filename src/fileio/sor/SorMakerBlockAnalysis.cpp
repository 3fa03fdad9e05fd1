/*
 * Turns one set of analysis settings into bytes and back, in a layout that grows with the
 * revision. Read and Write go through the fields in the same order, so a change to one needs the
 * matching change in the other. Two flags stored in the data decide whether the cursor point and
 * the marker points follow, while the revision alone decides which values come at the end.
 * GetWrittenSize measures Write itself, so it has no second layout to keep in step.
 */
#include "fileio/sor/SorMakerBlockAnalysis.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorCodeTable.h"

namespace {

constexpr SorCode kApproximations[] = {{0, "TPA"}, {1, "LSA"}};
constexpr size_t kAnalysisApproximationWidth = 4;
constexpr uint16_t kAdapterRevision = 101;
// The revision checks add up: 102 has the adapter pair and threshold 3, but not thresholds 4 to 6.
constexpr uint16_t kThreshold3Revision = 102;
constexpr uint16_t kThreshold45Revision = 103;
constexpr uint16_t kThreshold6Revision = 104;

} // namespace

void CSorQuentaraSpecialAnalysisParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialAnalysisParametersBlock();
}

int32_t CSorQuentaraSpecialAnalysisParametersBlock::ApproximationToIndex(const char* text)
{
    // The fallback 1 is the index of "LSA", so an unknown text and an unknown index end at the
    // same entry.
    return SorTextToIndex(kApproximations, text, 1);
}

const char* CSorQuentaraSpecialAnalysisParametersBlock::IndexToApproximation(int32_t index)
{
    return SorIndexToText(kApproximations, index, "LSA");
}

void CSorQuentaraSpecialAnalysisParametersBlock::Read(CByteReader& in, uint16_t revision)
{
    // The stored name is passed over; name_ keeps its value, and that is what Write puts out.
    in.SkipText();
    backscatterCoefficient_ = in.U16();
    levelLimit_ = in.I32();
    analysisLevel_ = in.I32();
    returnLossThreshold_ = in.I32();
    eventTableEnabled_ = in.U16();
    eventTableThreshold1_ = in.I32();
    eventTableThreshold2_ = in.I32();
    in.Text(distanceReference_);
    referenceValue_ = in.I32();
    hasCursor_ = in.Flag();
    if (hasCursor_ != 0) {
        // With the flag 0 the data holds no point here, and cursorPoint_ keeps its earlier value.
        cursorPoint_ = in.I32();
    }
    in.FixedText(freeMarkerApproximation_, kAnalysisApproximationWidth);
    hasFreeMarkerPoints_ = in.Flag();
    if (hasFreeMarkerPoints_ != 0) {
        for (int32_t& point : freeMarkerPoints_) {
            point = in.I32();
        }
    }
    in.FixedText(eventTableApproximation_, kAnalysisApproximationWidth);
    hasAdapterValues_ = revision >= kAdapterRevision ? 1 : 0;
    adapterValue_ = hasAdapterValues_ != 0 ? in.I32() : 3000;
    adapterSwitch_ = hasAdapterValues_ != 0 ? in.Flag() : 0;
    eventTableThreshold3_ = revision >= kThreshold3Revision ? in.I32() : 20000;
    eventTableThreshold4_ = revision >= kThreshold45Revision ? in.I32() : 1000;
    eventTableThreshold5_ = revision >= kThreshold45Revision ? in.I32() : 10000;
    // Threshold 1 must be read before this line: at revision 103 with threshold 1 at 1500,
    // threshold 6 becomes 1500, not the initializer's 1000.
    eventTableThreshold6_ = revision >= kThreshold6Revision ? in.I32() : eventTableThreshold1_;
}

void CSorQuentaraSpecialAnalysisParametersBlock::Write(CByteWriter& out, uint16_t revision) const
{
    out.Text(name_);
    out.U16(backscatterCoefficient_);
    out.I32(levelLimit_);
    out.I32(analysisLevel_);
    out.I32(returnLossThreshold_);
    out.U16(eventTableEnabled_);
    out.I32(eventTableThreshold1_);
    out.I32(eventTableThreshold2_);
    out.Text(distanceReference_);
    out.I32(referenceValue_);
    out.Flag(hasCursor_);
    if (hasCursor_ != 0) {
        out.I32(cursorPoint_);
    }
    out.FixedText(freeMarkerApproximation_, kAnalysisApproximationWidth);
    out.Flag(hasFreeMarkerPoints_);
    if (hasFreeMarkerPoints_ != 0) {
        for (int32_t point : freeMarkerPoints_) {
            out.I32(point);
        }
    }
    out.FixedText(eventTableApproximation_, kAnalysisApproximationWidth);
    // Goes by the revision and not by hasAdapterValues_, because Read expects these values from
    // 101 on whatever the flag was.
    if (revision >= kAdapterRevision) {
        out.I32(adapterValue_);
        out.Flag(adapterSwitch_);
    }
    if (revision >= kThreshold3Revision) {
        out.I32(eventTableThreshold3_);
    }
    if (revision >= kThreshold45Revision) {
        out.I32(eventTableThreshold4_);
        out.I32(eventTableThreshold5_);
    }
    if (revision >= kThreshold6Revision) {
        out.I32(eventTableThreshold6_);
    }
}

int32_t CSorQuentaraSpecialAnalysisParametersBlock::GetWrittenSize(uint16_t revision) const
{
    return MeasureWrite([&](CByteWriter& out) { Write(out, revision); });
}
