/*
 * Stores bounded text and ranged numbers into project record fields, and translates label formats
 * and core ranges between text and index. Label formats and core ranges 1 to 7 come from the SOR
 * misc block's tables; the two further ranges are kept here. No state is held, and a bad index or
 * text gets a fallback value instead of an error.
 */
#include "fileio/project/ProjectRecord.h"

#include "fileio/sor/SorMakerBlockMisc.h"
#include "platform/values/MeasurementMath.h"

#include <cstring>

namespace {

using ProjectMiscBlock = CSorQuentaraSpecialMiscParametersBlock;

constexpr int32_t kProjectLabelFormatCount = 9;
constexpr int32_t kProjectDefaultLabelFormat = 6;
constexpr const char* kProjectExtraCoreRanges[] = {"a-i", "a-j"};

} // namespace

bool StoreProjectText(char* field, size_t size, const char* text)
{
    lumidoc::values::CopyStringBounded(field, text != nullptr ? text : "", size);
    return true;
}

bool StoreProjectRanged(int32_t& field, int32_t value, int32_t low, int32_t high)
{
    if (value < low || value > high) {
        return false;
    }
    field = value;
    return true;
}

const char* GetLabelFormatText(int32_t index)
{
    return ProjectMiscBlock::IndexToLabelFormat(index >= 0 && index < kProjectLabelFormatCount
                                                    ? index
                                                    : kProjectDefaultLabelFormat);
}

int32_t GetLabelFormatIndex(const char* text)
{
    if (text == nullptr) {
        return kProjectDefaultLabelFormat;
    }
    const int32_t index = ProjectMiscBlock::LabelFormatToIndex(text);
    // The block's table answers an unknown text with the index of "Comment+No".
    if (std::strcmp(ProjectMiscBlock::IndexToLabelFormat(index), text) != 0) {
        return kProjectDefaultLabelFormat;
    }
    return index;
}

const char* GetCoreRangeText(int32_t index, int32_t lastIndex)
{
    // The second upper bound holds even when a caller passes a larger lastIndex, because the extra
    // table ends at index 9.
    if (index < 1 || index > lastIndex || index > kReroutingLastCoreRange) {
        return "";
    }
    if (index <= kMulticoreLastCoreRange) {
        return ProjectMiscBlock::IndexToLabelSuffixRange(index);
    }
    // Index 8 gives 8 - 7 - 1 = 0, "a-i"; index 9 gives 1, "a-j".
    return kProjectExtraCoreRanges[index - kMulticoreLastCoreRange - 1];
}

int32_t GetCoreRangeIndex(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    // A 0 from the block's table counts as no match, so the extra ranges are searched next.
    if (const int32_t index = ProjectMiscBlock::LabelSuffixRangeToIndex(text); index != 0) {
        return index;
    }
    for (int32_t i = 0; i < 2; ++i) {
        if (std::strcmp(text, kProjectExtraCoreRanges[i]) == 0) {
            return kMulticoreLastCoreRange + 1 + i;
        }
    }
    return 0;
}
