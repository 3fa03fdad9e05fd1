/*
 * Reads and writes a run of texts with an optional label part, and maps four of the texts to list
 * indexes and back. The object holds the texts themselves, not the indexes, and Read does not
 * check them against the tables. A text outside the tables therefore stays as it is until a caller
 * converts it, and only then does the fallback apply. The label part comes last, so lower
 * revisions simply end before it.
 */
#include "fileio/sor/SorMakerBlockMisc.h"

#include "fileio/io/ByteCursor.h"
#include "fileio/sor/SorCodeTable.h"

namespace {

constexpr uint16_t kLabelRevision = 101;

constexpr SorCode kInstrumentVariants[] = {{0, "Unknown"}, {1, "Standard"}, {2, "WorldWide"}};
constexpr SorCode kFiberTypeTexts[] = {{0, "Unknown"}, {1, "SM"}, {2, "GI"}};
// The longest texts here have 13 characters, such as "Comment+WL+No", and with the terminator they
// fill labelFormat_; a longer one needs a larger array.
constexpr SorCode kLabelFormats[] = {
    {0, "No"},           {1, "Comment"},       {2, "Comment+No"},
    {3, "No+Comment"},   {4, "Comment+WL+No"}, {5, "No+Comment+WL"},
    {6, "WL+Comment+No"}, {7, "WL+No"},        {8, "No+WL"},
};
// Starts at 1, which leaves 0 free to mean a text that is not in the table.
constexpr SorCode kLabelSuffixRanges[] = {{1, "a-b"}, {2, "a-c"}, {3, "a-d"}, {4, "a-e"},
                                          {5, "a-f"}, {6, "a-g"}, {7, "a-h"}};

} // namespace

void CSorQuentaraSpecialMiscParametersBlock::Initialize()
{
    *this = CSorQuentaraSpecialMiscParametersBlock();
}

int32_t CSorQuentaraSpecialMiscParametersBlock::InstrumentVariantToIndex(const char* text)
{
    return SorTextToIndex(kInstrumentVariants, text, 0);
}

const char* CSorQuentaraSpecialMiscParametersBlock::IndexToInstrumentVariant(int32_t index)
{
    return SorIndexToText(kInstrumentVariants, index, "Unknown");
}

int32_t CSorQuentaraSpecialMiscParametersBlock::FiberTypeTextToIndex(const char* text)
{
    return SorTextToIndex(kFiberTypeTexts, text, 0);
}

const char* CSorQuentaraSpecialMiscParametersBlock::IndexToFiberTypeText(int32_t index)
{
    return SorIndexToText(kFiberTypeTexts, index, "Unknown");
}

int32_t CSorQuentaraSpecialMiscParametersBlock::LabelFormatToIndex(const char* text)
{
    return SorTextToIndex(kLabelFormats, text, 2);
}

const char* CSorQuentaraSpecialMiscParametersBlock::IndexToLabelFormat(int32_t index)
{
    return SorIndexToText(kLabelFormats, index, "Comment+No");
}

int32_t CSorQuentaraSpecialMiscParametersBlock::LabelSuffixRangeToIndex(const char* text)
{
    return SorTextToIndex(kLabelSuffixRanges, text, 0);
}

const char* CSorQuentaraSpecialMiscParametersBlock::IndexToLabelSuffixRange(int32_t index)
{
    // Index 0 also ends here: an unknown text gives 0, 0 gives "a-b", and "a-b" converts back to
    // 1, not 0.
    return SorIndexToText(kLabelSuffixRanges, index, "a-b");
}

void CSorQuentaraSpecialMiscParametersBlock::Read(CByteReader& in, uint16_t revision)
{
    in.SkipText();
    in.Text(instrumentVariant_);
    in.Text(fiberTypeText_);
    in.Text(secondIdText_);
    if (revision < kLabelRevision) {
        return;
    }
    hasLabelSettings_ = 1;
    in.Text(labelFormat_);
    in.Text(labelText_);
    labelNumber_ = in.U16();
    hasLabelSuffix_ = in.Flag();
    // The range and position exist in the data only after a nonzero flag; otherwise both members
    // keep their earlier values.
    if (hasLabelSuffix_ != 0) {
        in.Text(labelSuffixRange_);
        labelSuffixPosition_ = in.U16();
    }
}

void CSorQuentaraSpecialMiscParametersBlock::Write(CByteWriter& out, uint16_t revision) const
{
    out.Text(name_);
    out.Text(instrumentVariant_);
    out.Text(fiberTypeText_);
    out.Text(secondIdText_);
    // Decided by the revision alone: from 101 on the label fields are written even if
    // hasLabelSettings_ is 0, as Read expects them there.
    if (revision < kLabelRevision) {
        return;
    }
    out.Text(labelFormat_);
    out.Text(labelText_);
    out.U16(labelNumber_);
    out.Flag(hasLabelSuffix_);
    if (hasLabelSuffix_ != 0) {
        out.Text(labelSuffixRange_);
        out.U16(labelSuffixPosition_);
    }
}

int32_t CSorQuentaraSpecialMiscParametersBlock::GetWrittenSize(uint16_t revision) const
{
    return MeasureWrite([&](CByteWriter& out) { Write(out, revision); });
}
