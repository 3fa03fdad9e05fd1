/*
 * Reads and writes a counted list of events, held in parallel arrays that share one index. The
 * pairs come first and the extra values follow as a separate run, so two events are stored as
 * group 0, A 0, group 1, A 1, extra 0, extra 1.
 */
#include "fileio/sor/SorMakerBlockEvent.h"

#include "fileio/io/ByteCursor.h"

#include <algorithm>

namespace {

constexpr int32_t kDefaultGroupIndex = 148000;
constexpr uint16_t kExtraValueRevision = 101;
constexpr size_t kPairSize = 8;
constexpr size_t kExtraValueSize = 4;

} // namespace

CSorQuentaraSpecialEventParametersBlock::CSorQuentaraSpecialEventParametersBlock()
{
    std::fill(std::begin(eventGroupIndexes_), std::end(eventGroupIndexes_), kDefaultGroupIndex);
}

void CSorQuentaraSpecialEventParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialEventParametersBlock();
}

void CSorQuentaraSpecialEventParametersBlock::Read(CByteReader& in, uint16_t revision)
{
    in.SkipText();
    const uint16_t count = in.U16();
    const bool hasExtraValues = revision >= kExtraValueRevision;
    // Checked before a member changes, so a count too large for the input leaves the old entries
    // and count in place. Three events at revision 101 need 3 * (8 + 4) = 36 bytes.
    if (!in.HasRoomFor(count, kPairSize + (hasExtraValues ? kExtraValueSize : 0))) {
        return;
    }
    eventCount_ = count;
    for (int32_t i = 0; i < count; ++i) {
        // The value is taken from the input even when the index is out of range, which keeps the
        // reader aligned for the entries after it.
        SetArrayField(eventGroupIndexes_, i, in.I32());
        SetArrayField(eventValuesA_, i, in.I32());
    }
    if (hasExtraValues) {
        for (int32_t i = 0; i < count; ++i) {
            SetArrayField(eventExtraValues_, i, in.I32());
        }
        hasEventExtraValue_ = 1;
    }
}

void CSorQuentaraSpecialEventParametersBlock::Write(CByteWriter& out, uint16_t revision) const
{
    out.Text(name_);
    out.U16(static_cast<uint16_t>(eventCount_));
    for (int32_t i = 0; i < eventCount_; ++i) {
        out.I32(GetArrayField(eventGroupIndexes_, i));
        out.I32(GetArrayField(eventValuesA_, i));
    }
    if (revision >= kExtraValueRevision) {
        for (int32_t i = 0; i < eventCount_; ++i) {
            out.I32(GetArrayField(eventExtraValues_, i));
        }
    }
}

int32_t CSorQuentaraSpecialEventParametersBlock::GetWrittenSize(uint16_t revision) const
{
    return MeasureWrite([&](CByteWriter& out) { Write(out, revision); });
}
