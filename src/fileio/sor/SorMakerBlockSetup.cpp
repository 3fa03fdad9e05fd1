#include "fileio/sor/SorMakerBlockSetup.h"

#include "fileio/io/ByteCursor.h"

void CSorQuentaraSpecialSetupParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialSetupParametersBlock();
}

void CSorQuentaraSpecialSetupParametersBlock::Read(CByteReader& in)
{
    in.SkipText();
    pointCount_ = in.I32();
}

void CSorQuentaraSpecialSetupParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.I32(pointCount_);
}

int32_t CSorQuentaraSpecialSetupParametersBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
