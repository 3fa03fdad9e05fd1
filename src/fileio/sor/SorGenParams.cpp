/*
 * Reads the general parameters block in either issue's layout and writes it in the issue 2 layout,
 * with the same field order in Read and Write. Texts of variable length sit between the numbers,
 * so one field read wrongly shifts all that follow.
 */
#include "fileio/sor/SorGenParams.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorCodeTable.h"

namespace {

constexpr SorCode kCurrentDataFlags[] = {{0, "CC"}, {1, "BC"}, {2, "RC"}, {3, "OT"}};
constexpr size_t kGenCodeWidth = 2;

} // namespace

void CSorGeneralParametersBlock::Initialize()
{
    *this = CSorGeneralParametersBlock();
}

int32_t CSorGeneralParametersBlock::CurrentDataFlagToIndex(const char* text)
{
    // The fallback 1 is the index of "BC", matching the fallback of the reverse lookup.
    return SorTextToIndex(kCurrentDataFlags, text, 1);
}

const char* CSorGeneralParametersBlock::IndexToCurrentDataFlag(int32_t index)
{
    return SorIndexToText(kCurrentDataFlags, index, "BC");
}

bool CSorGeneralParametersBlock::Read(CByteReader& in, bool issue2, int32_t blockSize)
{
    const size_t start = in.Position();
    if (issue2) {
        in.SkipText();
    }
    in.FixedText(languageCode_, kGenCodeWidth);
    in.Text(cableId_);
    in.Text(fiberId_);
    // For an issue 1 file the fibre type, like the user offset distance below, keeps its earlier
    // value.
    if (issue2) {
        fiberType_ = in.U16();
    }
    nominalWavelength_ = in.U16();
    in.Text(originatingLocation_);
    in.Text(terminatingLocation_);
    in.Text(cableCode_);
    in.FixedText(currentDataFlag_, kGenCodeWidth);
    userOffset_ = in.I32();
    if (issue2) {
        userOffsetDistance_ = in.I32();
    }
    in.Text(operator_);
    in.Text(comment_);
    return in.ConsumedExactly(start, blockSize);
}

void CSorGeneralParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.FixedText(languageCode_, kGenCodeWidth);
    out.Text(cableId_);
    out.Text(fiberId_);
    out.U16(fiberType_);
    out.U16(nominalWavelength_);
    out.Text(originatingLocation_);
    out.Text(terminatingLocation_);
    out.Text(cableCode_);
    out.FixedText(currentDataFlag_, kGenCodeWidth);
    out.I32(userOffset_);
    out.I32(userOffsetDistance_);
    out.Text(operator_);
    out.Text(comment_);
}

int32_t CSorGeneralParametersBlock::GetWrittenSize() const
{
    // The default block, with seven texts of one space each, measures 33 + 7 = 40 bytes.
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
