#include "fileio/sor/SorMakerBlockView.h"

#include "fileio/io/ByteCursor.h"

void CSorQuentaraSpecialViewParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialViewParametersBlock();
}

void CSorQuentaraSpecialViewParametersBlock::Read(CByteReader& in, uint16_t revision)
{
    in.SkipText();
    levelRange_ = in.I32();
    startPoint_ = in.I32();
    zoomSpan_ = in.I32();
    levelPosition_ = in.I32();
    levelScale_ = in.I32();
    if (revision >= kFlagRevision) {
        viewFlag_ = in.Flag();
    }
}

void CSorQuentaraSpecialViewParametersBlock::Write(CByteWriter& out, uint16_t revision) const
{
    out.Text(name_);
    out.I32(levelRange_);
    out.I32(startPoint_);
    out.I32(zoomSpan_);
    out.I32(levelPosition_);
    out.I32(levelScale_);
    if (revision >= kFlagRevision) {
        out.Flag(viewFlag_);
    }
}

int32_t CSorQuentaraSpecialViewParametersBlock::GetWrittenSize(uint16_t revision) const
{
    return MeasureWrite([&](CByteWriter& out) { Write(out, revision); });
}
