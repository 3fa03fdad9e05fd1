/*
 * Reads and writes a counted list of per-wavelength entries, held in parallel arrays with a fixed
 * capacity. The count in memory may be larger than that capacity, so Read drops the surplus
 * entries and Write limits the count before it uses it. Unlike a list with separate runs, each
 * entry is stored whole, with its thresholds directly after its other values.
 */
#include "fileio/sor/SorMakerBlockMultiAcq.h"

#include "fileio/io/ByteCursor.h"

#include <algorithm>

namespace {

constexpr uint16_t kThresholdRevision = 101;
constexpr size_t kFiberTypeWidth = 3;
// Wavelength, fibre type text, group index and backscatter coefficient; the
// two thresholds add 8.
constexpr size_t kEntrySize = 11;
constexpr size_t kThresholdsSize = 8;
constexpr int32_t kDefaultThreshold4 = 1000;
constexpr int32_t kDefaultThreshold5 = 10000;

} // namespace

CSorQuentaraSpecialMultiAcquisitionParametersBlock::CSorQuentaraSpecialMultiAcquisitionParametersBlock()
{
    // The numeric arrays have no initializers in the class, so a new per-entry array must be
    // filled here too, or it starts with indeterminate values.
    for (int32_t i = 0; i < kEntryCapacity; ++i) {
        wavelengths_[i] = 1310;
        StoreText(fiberTypeTexts_[i], "SM");
        groupIndexes_[i] = 148000;
        backscatterCoefficients_[i] = 32000;
        thresholds4_[i] = kDefaultThreshold4;
        thresholds5_[i] = kDefaultThreshold5;
    }
}

void CSorQuentaraSpecialMultiAcquisitionParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialMultiAcquisitionParametersBlock();
}

void CSorQuentaraSpecialMultiAcquisitionParametersBlock::ReadEntry(CByteReader& in, uint16_t revision, int32_t i)
{
    SetArrayField(wavelengths_, i, in.U16());
    // A local buffer, one char longer than the stored field, takes the text first, so an entry
    // past the capacity can still be consumed.
    char fiberType[kFiberTypeWidth + 1];
    in.FixedText(fiberType, kFiberTypeWidth);
    SetArrayText(fiberTypeTexts_, i, fiberType);
    SetArrayField(groupIndexes_, i, in.I32());
    SetArrayField(backscatterCoefficients_, i, in.U16());
    const bool hasThresholds = revision >= kThresholdRevision;
    SetArrayField(thresholds4_, i, hasThresholds ? in.I32() : kDefaultThreshold4);
    SetArrayField(thresholds5_, i, hasThresholds ? in.I32() : kDefaultThreshold5);
}

void CSorQuentaraSpecialMultiAcquisitionParametersBlock::Read(CByteReader& in, uint16_t revision)
{
    in.SkipText();
    const uint16_t count = in.U16();
    const size_t entrySize = kEntrySize + (revision >= kThresholdRevision ? kThresholdsSize : 0);
    // An entry has 2 + 3 + 4 + 2 = 11 bytes, plus 8 with thresholds: four entries need 44 bytes at
    // revision 100 and 76 at 101. On failure the old count and entries stay.
    if (!in.HasRoomFor(count, entrySize)) {
        return;
    }
    wavelengthCount_ = count;
    for (int32_t i = 0; i < count; ++i) {
        ReadEntry(in, revision, i);
    }
}

void CSorQuentaraSpecialMultiAcquisitionParametersBlock::Write(CByteWriter& out, uint16_t revision) const
{
    // The loop below indexes the arrays directly, so it relies on this limit; the written count
    // uses it too and matches the entries that follow.
    const int32_t count = std::clamp(wavelengthCount_, 0, kEntryCapacity);
    out.Text(name_);
    out.U16(static_cast<uint16_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        out.U16(wavelengths_[i]);
        out.FixedText(fiberTypeTexts_[i], kFiberTypeWidth);
        out.I32(groupIndexes_[i]);
        out.U16(backscatterCoefficients_[i]);
        if (revision >= kThresholdRevision) {
            out.I32(thresholds4_[i]);
            out.I32(thresholds5_[i]);
        }
    }
}

int32_t CSorQuentaraSpecialMultiAcquisitionParametersBlock::GetWrittenSize(uint16_t revision) const
{
    return MeasureWrite([&](CByteWriter& out) { Write(out, revision); });
}
