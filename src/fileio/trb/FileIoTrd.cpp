/*
 * Adapts the TRB reader to the TRD layout. The setup read and the block builders run the base step
 * first and then add or replace single values. The setup read also refuses band indexes above 3,
 * and the builders rely on this when they index the backscatter table without a check.
 */
#include "fileio/trb/FileIoTrd.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorVer2.h"

namespace {

constexpr uint16_t kTrdLastBand = 3;
constexpr size_t kTrdFiberTypeOffset = 48;
constexpr size_t kTrdBand3GroupIndexOffset = 58;
// The group index of band 3 (after / 10) must lie in this range.
constexpr int32_t kTrdLowestGroupIndex = 130000;
constexpr int32_t kTrdHighestGroupIndex = 179999;
constexpr int32_t kTrdDefaultGroupIndex = 148000;

} // namespace

bool CFileIoTrd::ReadSetupSection(CByteReader& in)
{
    // The result is kept until the end, so the extra fields are read even when the base step
    // refuses the section.
    const bool accepted = CFileIoTrb::ReadSetupSection(in);
    SeekTo(in, kTrdFiberTypeOffset);
    setup_.fiberTypeCode = in.U16();
    SeekTo(in, kTrdBand3GroupIndexOffset);
    setup_.band3GroupIndex = in.U32();
    return accepted && analysis_.bandIndex <= kTrdLastBand;
}

void CFileIoTrd::ReadPointSection(CByteReader& in)
{
    in.U16Array(points_, acquisition_.pointCount);
    if (analysis_.levelTableCount == 0 && analysis_.pointOffset != 0) {
        RaisePoints(analysis_.pointOffset);
    }
}

void CFileIoTrd::BuildGeneralBlock(CSorVer2& sor)
{
    CFileIoTrb::BuildGeneralBlock(sor);
    static constexpr uint16_t kFiberTypes[] = {652, 653, 655};
    const uint16_t code = setup_.fiberTypeCode;
    // Codes 0 to 2 pick from the table; any other code becomes 651.
    sor.GetGeneralParametersBlock()->SetFiberType(code < 3 ? kFiberTypes[code] : 651);
}

uint32_t CFileIoTrd::GetBandGroupIndex() const
{
    const uint16_t band = analysis_.bandIndex;
    return band < kTrdLastBand ? analysis_.groupIndexes[band] : setup_.band3GroupIndex;
}

void CFileIoTrd::BuildFixedBlock(CSorVer2& sor)
{
    CFileIoTrb::BuildFixedBlock(sor);
    CSorFixedParametersBlock& fixed = *sor.GetFixedParametersBlock();
    int32_t groupIndex = static_cast<int32_t>(GetBandGroupIndex() / 10);
    // Only band 3 is checked: 1200000 in the file becomes 120000, lies below the range and is
    // replaced by 148000.
    if (analysis_.bandIndex == kTrdLastBand &&
        (groupIndex < kTrdLowestGroupIndex || groupIndex > kTrdHighestGroupIndex)) {
        groupIndex = kTrdDefaultGroupIndex;
    }
    // Replaces the base step's choice by wavelength.
    fixed.SetGroupIndex(groupIndex);
    fixed.SetBackscatterCoefficient(
        static_cast<uint16_t>(acquisition_.backscatter[analysis_.bandIndex] / 100 + 300));
}

void CFileIoTrd::BuildAnalysisBlock(CSorVer2& sor)
{
    CFileIoTrb::BuildAnalysisBlock(sor);
    sor.GetSpecialBlock()->GetAnalysisParametersBlock()->SetBackscatterCoefficient(
        acquisition_.backscatter[analysis_.bandIndex]);
}
