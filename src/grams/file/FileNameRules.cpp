// The file kind's name rules, paths, time stamps and the numbers a report
// order reads out of a name.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/FileTaskServices.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/TextBytes.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ScheduleFileNames.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

using namespace lumidoc::message_ids;

namespace {

// Decides which texts may serve as file names, turns them into paths, and reads numbers back out
// of them. CheckFileNameText holds the basic rule; the public checks differ in the stem length
// they allow and in whether device names are refused. JoinCurrentFolder builds on the strictest
// result for the current menu function. The date formatters share one clock reading helper and
// supply the names for MakeNamedFolder. The last two functions work on text alone and touch no
// files.
constexpr size_t kFileNameStemLimit = 60;
constexpr const char* kFileNameReserved[] = {"AUX",  "CON",  "PRN",  "NUL",  "CLOCK", "LPT1", "LPT2", "LPT3",
                                             "LPT4", "LPT5", "LPT6", "LPT7", "LPT8",  "LPT9", "COM1", "COM2",
                                             "COM3", "COM4", "COM5", "COM6", "COM7",  "COM8", "COM9"};
constexpr char kFileNameForbidden[] = "\"*/:<>?\\|";

// Takes up to six numbers, so one helper serves each format; snprintf ignores arguments that the
// format does not use.
void FormatFileTimeText(char* buffer, size_t size, const char* format, int32_t a, int32_t b = 0, int32_t c = 0,
                        int32_t d = 0, int32_t e = 0, int32_t f = 0)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, format, a, b, c, d, e, f);
    }
}

} // namespace

lumidoc::os::BrokenDownTime CFileFileGram::LocalTimeNow()
{
    // The C library counts the years from 1900 and the months from 0.
    lumidoc::os::BrokenDownTime now = lumidoc::os::LocalTime(lumidoc::os::WallClockSeconds());
    // A raw year of 124 and month of 0 become 2024 and 1.
    now.year += 1900;
    now.month += 1;
    return now;
}

bool CFileFileGram::CheckFileNameText(const char* name, bool anyStemLength)
{
    if (name == nullptr) {
        return false;
    }
    char copy[kNameCopyLimit + 1];
    const size_t length = strnlen(name, kNameCopyLimit);
    std::memcpy(copy, name, length);
    copy[length] = '\0';
    // "." and ".." name folders, never a file; separators and control bytes
    // are refused in the extension too, so a joined name stays in its folder.
    if (std::strcmp(copy, ".") == 0 || std::strcmp(copy, "..") == 0) {
        return false;
    }
    // The code page tells which bytes begin a two-byte character. The second byte of such a
    // character can have the same value as a backslash and must not be taken for one.
    const auto rule = lumidoc::messages::LeadByteRuleOfCodePage(GetSystemCodePage());
    if (!lumidoc::messages::AreFileNameBytesAcceptable({copy, length}, rule, kFileNameForbidden)) {
        return false;
    }
    // The stem ends at the last dot: "a.b.sor" has the stem "a.b" with length 3, and ".sor" has
    // length 0. Lengths 1 to 60 pass unless the caller lifts the limit.
    const char* dot = std::strrchr(copy, '.');
    const size_t stemLength = dot != nullptr ? static_cast<size_t>(dot - copy) : length;
    return anyStemLength || (stemLength >= 1 && stemLength <= kFileNameStemLimit);
}

// In the multi-fibre menu function the stem may have any length; the forbidden characters still
// apply.
int32_t CFileFileGram::IsValidFileName(const char* name)
{
    return CheckFileNameText(name, MenuFunction() == kMenuFunctionMultiFiber) ? 1 : 0;
}

// Unlike IsAcceptableName, this holds the stem limit whatever menu function is active.
bool CFileFileGram::IsPlainFileName(const char* name)
{
    return CheckFileNameText(name, false) && !IsReservedDeviceName(name);
}

// Compares the whole name without regard to letter case, so "con" matches CON. Eight bytes are
// enough for the copy, because the longest reserved name has five letters.
bool CFileFileGram::IsReservedDeviceName(const char* name)
{
    if (name == nullptr) {
        return false;
    }
    char upper[8];
    const size_t length = strnlen(name, sizeof upper);
    if (length >= sizeof upper) {
        return false;
    }
    // Runs up to and including the terminator, so the copy ends properly for strcmp.
    for (size_t i = 0; i <= length; ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    }
    for (const char* reserved : kFileNameReserved) {
        if (std::strcmp(upper, reserved) == 0) {
            return true;
        }
    }
    return false;
}

bool CFileFileGram::IsAcceptableName(const char* name)
{
    return IsValidFileName(name) != 0 && !IsReservedDeviceName(name);
}

bool CFileFileGram::IsAbsolutePath(const char* path)
{
    // A drive letter, a colon and a separator: "../x" is no absolute path.
    return path != nullptr && strnlen(path, 3) == 3 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 &&
           path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

// An absolute path is copied as it is, without the name rules; anything else must be a bare
// acceptable name. Once the arguments are accepted, each failure leaves the buffer empty. The
// buffer is cleared before the source is read, so the two must not overlap.
int32_t CFileFileGram::JoinCurrentFolder(const char* source, char* buffer, size_t maximum)
{
    if (source == nullptr || buffer == nullptr || maximum == 0) {
        return kMsgInvalidFileName;
    }
    buffer[0] = '\0';
    if (IsAbsolutePath(source)) {
        const size_t length = strnlen(source, maximum);
        if (length >= maximum) {
            return kMsgInvalidFileName;
        }
        std::memcpy(buffer, source, length + 1);
        return 0;
    }
    if (!IsAcceptableName(source)) {
        return kMsgInvalidFileName;
    }
    char folder[kPathBufferSize];
    GetFirstFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    // Counts the separator and keeps a place for the terminator: a folder of 10 and a name of 5
    // characters need a maximum of at least 17.
    if (std::strlen(folder) + 1 + std::strlen(source) >= maximum) {
        return kMsgInvalidFileName;
    }
    std::snprintf(buffer, maximum, "%s/%s", folder, source);
    return 0;
}

bool CFileFileGram::SecondAccessorCursorPath(char* buffer, size_t size)
{
    char name[kNameCopyLimit + 1];
    if (buffer == nullptr || size == 0) {
        return false;
    }
    buffer[0] = '\0';
    if (!ListingEntryName(GetFileDialogCursor().GetCursor(), name, sizeof name)) {
        return false;
    }
    char folder[kPathBufferSize];
    GetSecondFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    const int written = std::snprintf(buffer, size, "%s/%s", folder, name);
    // A path that was cut short would name another file, so it is dropped and the buffer emptied.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

// A medium counts as present when its drive number lies in the table, its entry has a root path
// and that root can be reached as a directory at this moment.
bool CFileFileGram::CheckMedium()
{
    const uint16_t drive = GetDrive();
    if (drive >= GetMediaCount()) {
        return false;
    }
    const MediaEntry& entry = GetMediaTable()[drive];
    return entry.rootPath[0] != '\0' && GetFirstFileAccessor()->IsDirectory(entry.rootPath);
}

// 5 March 2024 gives "24_03_05"; the remainder by 100 keeps the year at two digits.
void CFileFileGram::FormatShortDate(char* buffer, size_t size)
{
    const auto now = LocalTimeNow();
    FormatFileTimeText(buffer, size, "%02d_%02d_%02d", now.year % 100, now.month, now.day);
}

void CFileFileGram::FormatShortDateTime(char* buffer, size_t size)
{
    const auto now = LocalTimeNow();
    FormatFileTimeText(buffer, size, "%02d_%02d_%02d_%02d_%02d_%02d", now.year % 100, now.month, now.day, now.hour,
                       now.minute, now.second);
}

void CFileFileGram::FormatYear(char* buffer, size_t size)
{
    FormatFileTimeText(buffer, size, "%04d", LocalTimeNow().year);
}

void CFileFileGram::FormatMonth(char* buffer, size_t size)
{
    FormatFileTimeText(buffer, size, "%02d", LocalTimeNow().month);
}

void CFileFileGram::FormatDay(char* buffer, size_t size)
{
    FormatFileTimeText(buffer, size, "%02d", LocalTimeNow().day);
}

void CFileFileGram::FormatHour(char* buffer, size_t size)
{
    FormatFileTimeText(buffer, size, "%02d", LocalTimeNow().hour);
}

// A folder that already exists is a success: it is only listed, so asking for the same date folder
// twice in a day answers 0 both times. Kinds without a case of their own get "MPJ".
int32_t CFileFileGram::MakeNamedFolder(uint16_t kind)
{
    char name[32];
    switch (kind) {
    case 0: FormatShortDate(name, sizeof name); break;
    case 1: FormatShortDateTime(name, sizeof name); break;
    case 2: std::snprintf(name, sizeof name, "MACRO"); break;
    case 4: std::snprintf(name, sizeof name, "%s", lumidoc::values::kScheduleFolderName); break;
    case 5: FormatYear(name, sizeof name); break;
    case 6: FormatMonth(name, sizeof name); break;
    case 7: FormatDay(name, sizeof name); break;
    case 8: FormatHour(name, sizeof name); break;
    default: std::snprintf(name, sizeof name, "MPJ"); break;
    }
    TFileAccessor* accessor = GetFirstFileAccessor();
    char folder[kPathBufferSize];
    accessor->CopyCurrentPath(folder, sizeof folder);
    char path[kPathBufferSize];
    const int written = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        return 645;
    }
    // The busy mark is set and cleared by hand, so a return added between the two calls must clear
    // it as well.
    GetInstrumentStatus().SetFileAccessBusy(true);
    int32_t result = 0;
    if (accessor->IsDirectory(path)) {
        accessor->ListDirectory(path);
    } else {
        result = accessor->MakeDirectory(path);
        if (result == 0) {
            accessor->ListDirectory(path);
        }
    }
    GetInstrumentStatus().SetFileAccessBusy(false);
    return result;
}

// Tries three places in turn: four digits and a letter a to h at the end, four digits at the end,
// then four digits at the start. "ab0012c" gives "0012c", "ab0012" gives "0012" and "0012cxy"
// gives "0012c". An extension left on the name counts as its end.
bool CFileFileGram::ExtractTraceNumber(const char* name, char* number, size_t size)
{
    if (name == nullptr || number == nullptr || size == 0) {
        return false;
    }
    number[0] = '\0';
    const size_t length = std::strlen(name);
    auto digitsAt = [name](size_t from) {
        for (size_t i = from; i < from + 4; ++i) {
            if (!IsDigit(name[i])) {
                return false;
            }
        }
        return true;
    };
    auto isSuffixLetter = [](char c) { return c >= 'a' && c <= 'h'; };
    size_t start = 0;
    size_t count = 0;
    // At least four characters are needed, or length - 4 below would wrap around.
    if (length <= 3) {
        return false;
    }
    if (length >= 5 && isSuffixLetter(name[length - 1]) && digitsAt(length - 5)) {
        start = length - 5;
        count = 5;
    } else if (digitsAt(length - 4)) {
        start = length - 4;
        count = 4;
    } else if (digitsAt(0)) {
        count = length >= 5 && isSuffixLetter(name[4]) ? 5 : 4;
    } else {
        return false;
    }
    // Leaves room for the terminator: a buffer of 5 holds "0012" but not "0012c". On this failure
    // the number stays empty.
    if (count >= size) {
        return false;
    }
    std::memcpy(number, name + start, count);
    number[count] = '\0';
    return true;
}

// Position 0 reads the digits at the start, any other value those just before the last dot:
// "12_a.sor" gives 12 and "ab0034.sor" gives 34. The largest 32-bit value stands for no number.
uint32_t CFileFileGram::TrailingNumber(const char* name, uint16_t idPosition)
{
    constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    if (name == nullptr) {
        return kNone;
    }
    size_t first = 0;
    size_t end = 0;
    if (idPosition == 0) {
        while (IsDigit(name[end])) {
            ++end;
        }
    } else {
        const char* dot = std::strrchr(name, '.');
        end = dot != nullptr ? static_cast<size_t>(dot - name) : std::strlen(name);
        first = end;
        while (first > 0 && IsDigit(name[first - 1])) {
            --first;
        }
    }
    if (first == end) {
        return kNone;
    }
    uint64_t value = 0;
    for (size_t i = first; i < end; ++i) {
        value = value * 10 + static_cast<uint64_t>(name[i] - '0');
        // The sum is kept in 64 bits, so a long run of digits is caught here before it can
        // overflow. 4294967295 is refused too because it is the marker, which makes 4294967294 the
        // largest number returned.
        if (value >= kNone) {
            return kNone;
        }
    }
    return static_cast<uint32_t>(value);
}
