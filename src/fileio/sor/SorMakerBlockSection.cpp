#include "fileio/sor/SorMakerBlockSection.h"

#include "fileio/io/ByteCursor.h"

namespace {

constexpr size_t kSectionApproximationWidth = 4;

} // namespace

void CSorQuentaraSpecialSectionAnalysisParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialSectionAnalysisParametersBlock();
}

void CSorQuentaraSpecialSectionAnalysisParametersBlock::Read(CByteReader& in)
{
    in.SkipText();
    sectionStart_ = in.I32();
    sectionEnd_ = in.I32();
    in.FixedText(sectionApproximation_, kSectionApproximationWidth);
    hasSectionValue1_ = in.Flag();
    if (hasSectionValue1_ != 0) {
        sectionValue1_ = in.I32();
    }
    sectionReferencePoint_ = in.I32();
    hasSectionValue2_ = in.Flag();
    if (hasSectionValue2_ != 0) {
        sectionValue2_ = in.I32();
    }
}

void CSorQuentaraSpecialSectionAnalysisParametersBlock::Write(CByteWriter& out) const
{
    out.Text(name_);
    out.I32(sectionStart_);
    out.I32(sectionEnd_);
    out.FixedText(sectionApproximation_, kSectionApproximationWidth);
    out.Flag(hasSectionValue1_);
    if (hasSectionValue1_ != 0) {
        out.I32(sectionValue1_);
    }
    out.I32(sectionReferencePoint_);
    out.Flag(hasSectionValue2_);
    if (hasSectionValue2_ != 0) {
        out.I32(sectionValue2_);
    }
}

int32_t CSorQuentaraSpecialSectionAnalysisParametersBlock::GetWrittenSize() const
{
    return MeasureWrite([this](CByteWriter& out) { Write(out); });
}
