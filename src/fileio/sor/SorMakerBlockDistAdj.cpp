/*
 * Stores a mode and a fixed run of values in a single layout without revision checks; Read and
 * Write must keep the same order.
 */
#include "fileio/sor/SorMakerBlockDistAdj.h"

#include "fileio/io/ByteCursor.h"

void CSorQuentaraSpecialDistAdjParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialDistAdjParametersBlock();
}

bool CSorQuentaraSpecialDistAdjParametersBlock::SetAdjustmentMode(uint16_t value)
{
    if (value > 1) {
        return false;
    }
    adjustmentMode_ = value;
    return true;
}

void CSorQuentaraSpecialDistAdjParametersBlock::Read(CByteReader& in)
{
    in.SkipText();
    // The result is not used: a mode of 2 is consumed but not stored, and the values after it are
    // still read from their right place.
    SetAdjustmentMode(in.U16());
    for (int32_t& value : adjustmentValues_) {
        value = in.I32();
    }
}

void CSorQuentaraSpecialDistAdjParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.U16(adjustmentMode_);
    for (int32_t value : adjustmentValues_) {
        out.I32(value);
    }
}

int32_t CSorQuentaraSpecialDistAdjParametersBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
