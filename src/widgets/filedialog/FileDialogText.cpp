/*
 * Turns file sizes, access modes and text kinds into what the file dialog shows. Both size formats
 * share one path: ScaleFileSize picks value, decimals and unit, and WriteScaledFileSize prints
 * them with the caller's suffix. The functions keep no state of their own; the text colour also
 * depends on the current colour scheme.
 */
#include "widgets/filedialog/FileDialogText.h"

#include "fileio/accessor/FileAccessorRecords.h"
#include "gfx/DisplaySurfaces.h"
#include "widgets/core/WidgetDisplay.h"

#include <cstdio>
#include <cstring>

namespace {

// Indexed by the number of divisions by 1024; the blank at index 0 stands for plain bytes and is
// not printed.
constexpr char kFileSizeUnits[] = " KMGTP";
constexpr double kFileSizeStep = 1024.0;

// The scaled value and its unit letter ('\0' for none).
struct FileSizeScale {
    double value;
    int32_t decimals;
    char unit;
};

// Divides until the value is below 1024 and keeps about three digits: 1536 becomes 1.5 with step
// 1, printed as "1.50K", while 512 takes no step and prints as "512". A negative value skips the
// loop and gets no unit.
FileSizeScale ScaleFileSize(double value)
{
    size_t step = 0;
    while (value >= kFileSizeStep) {
        value /= kFileSizeStep;
        ++step;
    }
    FileSizeScale scale{value, 0, '\0'};
    if (step > 0) {
        scale.decimals = value < 10.0 ? 2 : (value < 100.0 ? 1 : 0);
        scale.unit = step < sizeof kFileSizeUnits - 1 ? kFileSizeUnits[step] : '\0';
    }
    return scale;
}

void WriteScaledFileSize(const FileSizeScale& scale, const char* suffix, char* out, size_t size)
{
    const char unit[2] = {scale.unit, '\0'};
    std::snprintf(out, size, "%.*f%s%s", scale.decimals, scale.value, unit, suffix);
}

// The decimal digits with "," between groups of three; "" for 0 and below.
void GroupFileSizeDigits(int64_t bytes, char* out, size_t size)
{
    out[0] = '\0';
    if (bytes <= 0) {
        return;
    }
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(bytes));
    char grouped[32];
    size_t at = 0;
    for (int index = 0; index < length; ++index) {
        // A comma goes in wherever a multiple of three digits remains: for 1536 that is at index
        // 1, giving "1,536".
        if (index > 0 && (length - index) % 3 == 0) {
            grouped[at++] = ',';
        }
        grouped[at++] = digits[index];
    }
    grouped[at] = '\0';
    std::snprintf(out, size, "%s", grouped);
}

} // namespace

void FormatFileSize(int64_t bytes, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    char grouped[32];
    GroupFileSizeDigits(bytes, grouped, sizeof grouped);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "B (%sBytes)", grouped);
    WriteScaledFileSize(ScaleFileSize(static_cast<double>(bytes)), suffix, out, size);
}

void FormatRowSizeText(uint32_t bytes, int32_t kind, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    if (kind != kEntryFile) {
        out[0] = '\0';
        return;
    }
    WriteScaledFileSize(ScaleFileSize(static_cast<double>(bytes)), "", out, size);
}

void FormatAccessMode(int32_t mode, int32_t kind, char* out, size_t size)
{
    if (out == nullptr || size == 0) {
        return;
    }
    static constexpr const char* kModes[] = {"r", "w", "r/w"};
    // The range test on mode guards the index into kModes below.
    const bool known = kind == kEntryFile && mode >= 0 && mode <= 2;
    std::snprintf(out, size, "%s", known ? kModes[mode] : "");
}

// Counts down over the leading entries and stops at the first real file or folder, so "..", A, B
// gives 2 and a lone ".." gives 0. A null list returns count unchanged.
int32_t CountListedFiles(const TFileEntry* entries, int32_t count)
{
    int32_t listed = count;
    for (int32_t index = 0; entries != nullptr && index < count; ++index) {
        const TFileEntry& entry = entries[index];
        if ((entry.kind == kEntryFile || entry.kind == kEntryDirectory) && std::strcmp(entry.name, "..") != 0) {
            break;
        }
        --listed;
    }
    return listed;
}

// The order of the tests matters: kinds 5 and 6 are white in every scheme, and scheme 2 then makes
// all the rest black, cell texts included. Only scheme 0 paints kinds 0 to 4 white.
uint32_t GetFileDialogTextColour(int32_t kind)
{
    constexpr uint32_t kCellText = 12;
    constexpr uint32_t kCellMark = 89;
    const int32_t scheme = GetColorScheme();
    if (kind == 5 || kind == 6) {
        return kPaletteWhite;
    }
    if (scheme == 2) {
        return kPaletteBlack;
    }
    if (kind == 7) {
        return kCellText;
    }
    if (kind == 8) {
        return kCellMark;
    }
    return scheme == 0 && kind >= 0 && kind <= 4 ? kPaletteWhite : kPaletteBlack;
}
