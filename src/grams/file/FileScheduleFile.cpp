// The schedule measurement's files: the hour folders its traces are saved
// in, and the CSV of its settings and the result table of the schedule
// screen, written when a schedule stops and read back with the traces of its
// start.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/FileTaskServices.h"
#include "grams/file/FileTextLines.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ScheduleFileNames.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using ScheduleRoot = CScheduleMeasurementRootContainer;

// The start time is written 9 hours on from the local-time conversion.
constexpr int32_t kScheduleTimeOffset = 32400;
// The key table, the -1 defaults, the setter tables and the four-column row formats below are
// written out for four traces, so a change of kTraceRows needs all of them changed too.
constexpr int32_t kScheduleTraces = ScheduleRoot::kTraceRows;
constexpr const char* kScheduleMonitoringKeys[kScheduleTraces] = {"MonitoringPointA,", "MonitoringPointB,",
                                                                   "MonitoringPointC,", "MonitoringPointD,"};

// What the file says, gathered before anything is changed.
struct ScheduleFileContents {
    // Seconds as stored in the file, with the 9 hour offset still in them; ScheduleStartTime takes
    // it off.
    int32_t startTime = 0;
    // True when the slot's line carried a value. An empty "Wavelength2," leaves slot 1 false and
    // its wavelength 0.
    bool wavelengthSet[kScheduleTraces] = {};
    int32_t wavelength[kScheduleTraces] = {};
    // In nanometres; -1 remains when the file has no line for the trace, and a trace without a
    // wavelength is also written as a negative number.
    int32_t traceWavelength[kScheduleTraces] = {-1, -1, -1, -1};
    int32_t traceItem[kScheduleTraces] = {};
    int32_t interval = 0;
    int32_t duration = 0;
    int32_t measureCount = 0;
    int32_t monitoring[kScheduleTraces] = {-1, -1, -1, -1};
};

// The next line, which must begin with the key; its value, when the line
// carries one, read by its leading digits. False when the text ended; a
// line with another key keeps `present` false.
bool ReadScheduleValue(FileTextReader& reader, const char* key, bool& present, bool& hasValue, int32_t& value)
{
    char line[kTextLineLength + 1];
    // The line is consumed even when its key does not match, so the next call looks at the line
    // after it. The value is then left as the caller set it.
    if (!ReadTextLine(reader, line)) {
        return false;
    }
    present = LineHasLabel(line, key);
    char text[kTextLineLength + 1];
    hasValue = present && ReadLabelValue(line, key, text, sizeof text);
    if (hasValue) {
        value = std::atoi(text);
    }
    return true;
}

// A value line whose value must be there when its key is: false for a
// missing line or a matched key without value.
bool ReadRequiredScheduleValue(FileTextReader& reader, const char* key, int32_t& value)
{
    bool present = false;
    bool hasValue = false;
    // A line with another key passes and leaves the default in place; an empty value after the
    // right key fails.
    return ReadScheduleValue(reader, key, present, hasValue, value) && (!present || hasValue);
}

// Reads the lines in the fixed order in which WriteScheduleFile puts them out and fills the
// contents without touching any area or the screen. On return the reader stands before the column
// heads of the result table.
int32_t ParseScheduleHead(FileTextReader& reader, ScheduleFileContents& file)
{
    char line[kTextLineLength + 1];
    if (!ReadTextLine(reader, line) || !CheckHeadLine(line, "Company,", kSorMakerName, true) ||
        !ReadTextLine(reader, line) || !LineHasLabel(line, "Model,") || !ReadTextLine(reader, line) ||
        !CheckHeadLine(line, "Function,", "Schedule Measurement", true) || !ReadTextLine(reader, line) ||
        !LineHasLabel(line, "Start Date,")) {
        return kMsgIrregularFileFormat;
    }
    // Without its start time the file names no trace folder.
    bool present = false;
    bool hasValue = false;
    // The extra line read here is the blank one that the writer puts after the start time; without
    // this read the wavelength keys would all be met one line late.
    if (!ReadScheduleValue(reader, "Start TimeT,", present, hasValue, file.startTime) || !hasValue ||
        !ReadTextLine(reader, line)) {
        return kMsgIrregularFileFormat;
    }
    for (int32_t i = 0; i < kScheduleTraces; ++i) {
        char key[24];
        std::snprintf(key, sizeof key, "Wavelength%d,", i + 1);
        // The first wavelength must have a value when its key is there, while the other slots may
        // be empty, which is how the writer marks an unused one.
        if (!ReadScheduleValue(reader, key, present, hasValue, file.wavelength[i]) ||
            (i == 0 && present && !hasValue)) {
            return kMsgIrregularFileFormat;
        }
        file.wavelengthSet[i] = hasValue;
    }
    for (int32_t i = 0; i < kScheduleTraces; ++i) {
        // The longest key, "Trace1(Wavelength),", takes 19 characters and its terminator, so it
        // fits. A cut key would no longer match its line.
        char key[24];
        std::snprintf(key, sizeof key, "Trace%d(Wavelength),", i + 1);
        if (!ReadRequiredScheduleValue(reader, key, file.traceWavelength[i])) {
            return kMsgIrregularFileFormat;
        }
        std::snprintf(key, sizeof key, "Trace%d(Item),", i + 1);
        if (!ReadRequiredScheduleValue(reader, key, file.traceItem[i])) {
            return kMsgIrregularFileFormat;
        }
    }
    if (!ReadRequiredScheduleValue(reader, "Interval(min),", file.interval) ||
        !ReadRequiredScheduleValue(reader, "Duration(days),", file.duration) ||
        !ReadRequiredScheduleValue(reader, "MeasureCount,", file.measureCount)) {
        return kMsgIrregularFileFormat;
    }
    // The result table holds 1440 measurements per trace.
    if (file.measureCount < 0 || file.measureCount > ScheduleRoot::kMaxMeasurements) {
        return kMsgIrregularFileFormat;
    }
    for (int32_t i = 0; i < kScheduleTraces; ++i) {
        if (!ReadRequiredScheduleValue(reader, kScheduleMonitoringKeys[i], file.monitoring[i])) {
            return kMsgIrregularFileFormat;
        }
    }
    return 0;
}

// Undoes the offset added by WriteScheduleFile: a start of 1000000000 is stored as 1000032400 and
// comes back as 1000000000. The subtraction runs in 64 bits so that a very small stored value
// cannot overflow. False when the time cannot be converted.
bool ScheduleStartTime(int32_t startTime, struct tm& local)
{
    const auto seconds = static_cast<time_t>(static_cast<int64_t>(startTime) - kScheduleTimeOffset);
    return localtime_r(&seconds, &local) != nullptr;
}

} // namespace

// Builds the schedule folder's path on the current drive. False for a drive outside the media
// table, for one without a root path, or when the path cannot be formatted.
bool CFileFileGram::GetScheduleFolder(char* buffer, size_t size)
{
    const uint16_t drive = GetDrive();
    if (drive >= GetMediaCount() || GetMediaTable()[drive].rootPath[0] == '\0') {
        return false;
    }
    return lumidoc::values::FormatScheduleFolder(buffer, size, GetMediaTable()[drive].rootPath);
}

// Makes the folder for the hour of the given time, with the levels above it, and lists it.
// SetFunction3 makes no folder in the schedule menu and saves into the accessor's current one, so
// this has to run before the traces are saved.
int32_t CFileFileGram::PrepareScheduleOutput(int64_t measurementTime)
{
    char folder[kPathBufferSize];
    if (!GetScheduleFolder(folder, sizeof folder)) {
        return kMsgPathNameTooLong;
    }
    const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(measurementTime);
    char hour[kPathBufferSize];
    if (!lumidoc::values::FormatScheduleHourFolder(hour, sizeof hour, folder, t.year + 1900, t.month + 1, t.day,
                                                   t.hour)) {
        return kMsgPathNameTooLong;
    }
    // Each level below the medium's root, from the schedule folder down.
    const size_t rootLength = std::strlen(folder) - std::strlen(lumidoc::values::kScheduleFolderName);
    const CFileAccessBusyScope busy;
    TFileAccessor* accessor = GetFirstFileAccessor();
    // Walks along the path and cuts it for a moment at each slash and at its end, so the accessor
    // sees one level after the other, parents first. For root/S/D/H it tests root/S, then
    // root/S/D, then root/S/D/H. Levels that exist are left alone, so another trace of the same
    // hour makes nothing new.
    for (size_t end = rootLength;; ++end) {
        if (hour[end] != '/' && hour[end] != '\0') {
            continue;
        }
        const char kept = hour[end];
        hour[end] = '\0';
        const bool exists = accessor->IsDirectory(hour);
        const uint16_t made = exists ? 0 : accessor->MakeDirectory(hour);
        // Put back before the error check, since the rest of the scan and the listing need the
        // whole path.
        hour[end] = kept;
        if (made != 0) {
            return MapAccessorError(made, 0);
        }
        // The terminator was the last level; going on would read past the end of the path.
        if (kept == '\0') {
            break;
        }
    }
    accessor->ListDirectory(hour);
    return 0;
}

// Names the CSV by the schedule's start and writes it straight into the schedule folder, beside
// the hour folders, because ReadScheduleFile looks for the traces below the CSV's own folder.
int32_t CFileFileGram::SaveScheduleFile()
{
    CGram* gram = GetOwner();
    CScheduleBaseGram* schedule = gram != nullptr ? gram->GetScheduleGram() : nullptr;
    if (schedule == nullptr) {
        return kMsgFailedToWriteFile;
    }
    char folder[kPathBufferSize];
    if (!GetScheduleFolder(folder, sizeof folder)) {
        return kMsgPathNameTooLong;
    }
    char path[kPathBufferSize];
    // A start at 07:09 on 5 March 2024 gives 202403050709.CSV. The seconds are not part of the
    // name.
    const int written = std::snprintf(path, sizeof path, "%s/%04d%02d%02d%02d%02d.CSV", folder,
                                      schedule->GetStartYear(), schedule->GetStartMonth(), schedule->GetStartDay(),
                                      schedule->GetStartHour(), schedule->GetStartMinute());
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        return kMsgPathNameTooLong;
    }
    // The master copy learns the drive the file goes to.
    if (CGram* master = GetFileTaskServices().GetMasterContainer()) {
        // The lock ends with this block, so the master container is not held during the file work
        // that follows.
        const auto guard = master->LockGuard();
        if (CFileBaseGram* masterFile = master->GetFileGram()) {
            masterFile->SetDrive(GetDrive());
        }
    }
    const CFileAccessBusyScope busy;
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (!accessor->IsDirectory(folder)) {
        if (const uint16_t made = accessor->MakeDirectory(folder); made != 0) {
            return MapAccessorError(made, 0);
        }
    }
    return WriteScheduleFile(path);
}

// Builds the whole text in the shared work buffer and writes it in one go. The order of the lines
// is the format: ParseScheduleHead expects the same keys in the same sequence, so a change here
// needs the matching change there.
int32_t CFileFileGram::WriteScheduleFile(const char* path)
{
    CGram* gram = GetOwner();
    ScheduleRoot* root = GetFileTaskServices().GetScheduleRoot();
    CScheduleBaseGram* schedule = gram != nullptr ? gram->GetScheduleGram() : nullptr;
    CAcquisitionBaseGram* acquisition = gram != nullptr ? gram->GetAcquisitionGram() : nullptr;
    // A schedule without a single measured point has no file; this is reported as missing trace
    // data.
    if (root == nullptr || root->GetPointCount() == 0 || schedule == nullptr || acquisition == nullptr) {
        return kMsgNoTraceDataToSave;
    }
    char model[CCalibrateOTDRBaseGram::kModelTextLimit + 1] = {};
    if (CCalibrateOTDRBaseGram* calibrate = gram->GetCalibrateOTDRGram()) {
        calibrate->GetModelName(model, sizeof model);
    }
    struct tm start {};
    // struct tm counts years from 1900 and months from 0, while the schedule area holds calendar
    // values: March 2024 becomes 124 and 2.
    start.tm_year = schedule->GetStartYear() - 1900;
    start.tm_mon = schedule->GetStartMonth() - 1;
    start.tm_mday = schedule->GetStartDay();
    start.tm_hour = schedule->GetStartHour();
    start.tm_min = schedule->GetStartMinute();
    start.tm_sec = schedule->GetStartSecond();
    // A negative value lets mktime work out whether daylight saving time applies to that date.
    start.tm_isdst = -1;
    const auto startTime = static_cast<int32_t>(static_cast<int64_t>(mktime(&start)) + kScheduleTimeOffset);

    // Held until the function returns, because the final write still reads the text from this
    // buffer.
    const std::lock_guard held(GetSharedWorkBufferLock());
    FileTextArea text{reinterpret_cast<char*>(GetSharedWorkBuffer()),
                      static_cast<size_t>(GetSharedWorkBufferSize())};
    AppendFormat(text, "Company,%s\n", kSorMakerCompanyName);
    AppendFormat(text, "Model,%s\n", model);
    AppendText(text, "Function,Schedule Measurement\n");
    AppendFormat(text, "Start Date,%04d/%02d/%02d %02d:%02d:%02d\n", schedule->GetStartYear(),
                 schedule->GetStartMonth(), schedule->GetStartDay(), schedule->GetStartHour(),
                 schedule->GetStartMinute(), schedule->GetStartSecond());
    // The second line break makes the blank line that the parser skips after the start time.
    AppendFormat(text, "Start TimeT,%d\n\n", startTime);
    for (uint16_t i = 0; i < kScheduleTraces; ++i) {
        const int32_t nm = lumidoc::values::WavelengthIndexToNm(acquisition->GetWavelengthListEntry(i));
        // An unused entry keeps its line with an empty value, so the line order stays the same and
        // the reader marks the slot as not set.
        if (nm < 0) {
            AppendFormat(text, "Wavelength%u,\n", i + 1U);
        } else {
            AppendFormat(text, "Wavelength%u,%d\n", i + 1U, nm);
        }
    }
    for (uint16_t i = 0; i < kScheduleTraces; ++i) {
        // Written as a number even when it is negative, since the reader refuses this key without
        // a value.
        AppendFormat(text, "Trace%u(Wavelength),%d\n", i + 1U,
                     lumidoc::values::WavelengthIndexToNm(schedule->GetTraceWavelength(i)));
        AppendFormat(text, "Trace%u(Item),%d\n", i + 1U, schedule->GetTraceItem(i));
    }
    AppendFormat(text, "Interval(min),%d\n", schedule->GetIntervalMinutes());
    AppendFormat(text, "Duration(days),%d\n", schedule->GetDurationDays());
    // Tells the reader how many rows to take from the table, so it must match the loop over the
    // points below.
    AppendFormat(text, "MeasureCount,%d\n", root->GetPointCount());
    const int32_t monitoring[kScheduleTraces] = {schedule->GetTraceReference1(), schedule->GetTraceReference2(),
                                                 schedule->GetTraceReference3(), schedule->GetTraceReference4()};
    // Values and keys are paired by position: reference 1 goes with the first key, reference 4
    // with the last.
    for (int32_t i = 0; i < kScheduleTraces; ++i) {
        AppendFormat(text, "%s%d\n", kScheduleMonitoringKeys[i], monitoring[i]);
    }
    AppendText(text, "Trace1,Trace2,Trace3,Trace4\n");
    for (int32_t m = 0; m < root->GetPointCount(); ++m) {
        AppendFormat(text, "%d,%d,%d,%d\n", root->GetValue(0, m), root->GetValue(1, m), root->GetValue(2, m),
                     root->GetValue(3, m));
    }
    // The append calls are not checked one by one; the area remembers that it ran full, and a text
    // that is cut short never reaches the medium.
    if (text.full) {
        return kMsgFailedToWriteFile;
    }
    return WriteWholeTextFile(path, text.data, text.length);
}

// Restores a finished schedule: its settings, its result table and the traces of its start. The
// head is parsed and the trace files are looked up before anything on the screen changes, so a
// file refused in those steps leaves the current schedule as it was.
int32_t CFileFileGram::ReadScheduleFile(const char* path)
{
    const CFileAccessBusyScope busy;
    CGram* gram = GetOwner();
    ScheduleRoot* root = GetFileTaskServices().GetScheduleRoot();
    CScheduleBaseGram* schedule = gram != nullptr ? gram->GetScheduleGram() : nullptr;
    CAcquisitionBaseGram* acquisition = gram != nullptr ? gram->GetAcquisitionGram() : nullptr;
    if (path == nullptr || root == nullptr || schedule == nullptr || acquisition == nullptr) {
        return kMsgFailedToOpenFile;
    }
    // The text is parsed from a copy: the trace loads below use the work buffer.
    std::vector<char> buffer(kTextFileReadLimit + 1);
    size_t length = 0;
    if (ReadWholeTextFile(path, buffer.data(), buffer.size(), length) != 0) {
        return kMsgFailedToOpenFile;
    }
    FileTextReader reader{buffer.data(), buffer.data() + length};
    ScheduleFileContents file;
    if (const int32_t parsed = ParseScheduleHead(reader, file); parsed != 0) {
        return parsed;
    }
    struct tm start {};
    if (!ScheduleStartTime(file.startTime, start)) {
        return kMsgIrregularFileFormat;
    }
    // The CSV's folder holds the hour folders of the traces.
    char folder[kPathBufferSize];
    std::snprintf(folder, sizeof folder, "%s", path);
    // Takes the later of the two kinds of separator, so the name is cut off behind either one. A
    // path without any has no folder in which to look for the traces.
    char* cut = std::max(std::strrchr(folder, '/'), std::strrchr(folder, '\\'));
    if (cut == nullptr) {
        return kMsgUnknownFileOrFolder;
    }
    *cut = '\0';
    // The set wavelengths are taken to fill the slots from the front: with the first two set, the
    // count is 2 and slots 0 and 1 are looked up here and loaded below.
    int32_t counted = 0;
    for (const bool set : file.wavelengthSet) {
        counted += set ? 1 : 0;
    }
    char names[kScheduleTraces][32] = {};
    char tracePaths[kScheduleTraces][kPathBufferSize] = {};
    char hourFolder[kPathBufferSize];
    if (!lumidoc::values::FormatScheduleHourFolder(hourFolder, sizeof hourFolder, folder, start.tm_year + 1900,
                                                   start.tm_mon + 1, start.tm_mday, start.tm_hour)) {
        return kMsgPathNameTooLong;
    }
    for (int32_t i = 0; i < counted; ++i) {
        // The trace name is rebuilt from the wavelength and the start minute, and the hour is in
        // the folder. It must come out exactly as it did when the trace was saved, or the file is
        // not found.
        lumidoc::values::FormatScheduleTraceName(names[i], sizeof names[i],
                                                 file.wavelengthSet[i] ? file.wavelength[i] : 0, start.tm_min, "SOR");
        const int written = std::snprintf(tracePaths[i], sizeof tracePaths[i], "%s/%s", hourFolder, names[i]);
        if (written < 0 || static_cast<size_t>(written) >= sizeof tracePaths[i]) {
            return kMsgPathNameTooLong;
        }
        if (GetFirstFileAccessor()->FileExists(tracePaths[i]) != 1) {
            return kMsgUnknownFileOrFolder;
        }
    }
    char line[kTextLineLength + 1];
    ReadTextLine(reader, line); // the column heads
    // From here on the screen's data is changed, which is why all path and existence checks come
    // before it.
    root->ResetSeries();
    for (int32_t m = 0; m < file.measureCount && ReadTextLine(reader, line); ++m) {
        int32_t values[kScheduleTraces] = {};
        // All four columns must convert; a row with fewer numbers makes the file irregular.
        if (std::sscanf(line, "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]) != kScheduleTraces) {
            return kMsgIrregularFileFormat;
        }
        for (int32_t row = 0; row < kScheduleTraces; ++row) {
            root->SetValue(row, m, values[row]);
        }
    }
    // The count and the values must both be in place before the ranges are worked out from them.
    root->SetPointCount(file.measureCount);
    root->UpdateRanges();
    for (int32_t i = 0; i < counted; ++i) {
        if (const int32_t loaded = LoadTraceFile(tracePaths[i], names[i], 1); loaded != 0) {
            return loaded;
        }
    }
    char medium[kPathBufferSize] = {};
    TFileAccessor::MapPathToMountName(folder, medium, sizeof medium);
    root->SetFolderText(medium);
    for (uint16_t i = 0; i < kScheduleTraces; ++i) {
        // A slot without a wavelength, or with one that has no positive code, is stored as no
        // entry. This also clears what an earlier schedule left in that slot.
        const int32_t code = file.wavelengthSet[i] ? lumidoc::values::WavelengthToIndex(file.wavelength[i]) : 0;
        acquisition->SetFunction85(i, code > 0 ? static_cast<uint16_t>(code) : kAcquisitionNoEntry, 0);
    }
    schedule->SetStartYear(start.tm_year + 1900);
    schedule->SetStartMonth(start.tm_mon + 1);
    schedule->SetStartDay(start.tm_mday);
    schedule->SetStartHour(start.tm_hour);
    schedule->SetStartMinute(start.tm_min);
    schedule->SetStartSecond(start.tm_sec);
    using TraceSetter = int32_t (CScheduleBaseGram::*)(uint16_t);
    // The area has one setter per trace, so these tables let the loop below reach them by index.
    // Their order must follow the trace numbers.
    static constexpr TraceSetter kWavelengthSetters[] = {
        &CScheduleBaseGram::SetTraceWavelength1, &CScheduleBaseGram::SetTraceWavelength2,
        &CScheduleBaseGram::SetTraceWavelength3, &CScheduleBaseGram::SetTraceWavelength4};
    static constexpr TraceSetter kItemSetters[] = {&CScheduleBaseGram::SetTraceItem1, &CScheduleBaseGram::SetTraceItem2,
                                                   &CScheduleBaseGram::SetTraceItem3, &CScheduleBaseGram::SetTraceItem4};
    using ReferenceSetter = int32_t (CScheduleBaseGram::*)(int32_t);
    static constexpr ReferenceSetter kMonitoringSetters[] = {
        &CScheduleBaseGram::SetTraceReference1, &CScheduleBaseGram::SetTraceReference2,
        &CScheduleBaseGram::SetTraceReference3, &CScheduleBaseGram::SetTraceReference4};
    for (int32_t i = 0; i < kScheduleTraces; ++i) {
        (schedule->*kWavelengthSetters[i])(
            static_cast<uint16_t>(lumidoc::values::WavelengthToIndex(file.traceWavelength[i])));
        (schedule->*kItemSetters[i])(static_cast<uint16_t>(file.traceItem[i]));
        (schedule->*kMonitoringSetters[i])(file.monitoring[i]);
    }
    schedule->SetIntervalMinutes(file.interval);
    schedule->SetDurationDays(file.duration);
    // Has to come after all the setters above, since it hands the areas filled here on to the task
    // containers.
    GetFileTaskServices().CopyAreasToTaskContainers(gram);
    CGram* display = GetFileTaskServices().GetDisplayContainer();
    // The wavelength list is read from the display's area after the copy, so the screen latches
    // the codes the display now has. Without a display container the owner's own area serves.
    CAcquisitionBaseGram* shown = display != nullptr ? display->GetAcquisitionGram() : acquisition;
    uint16_t codes[kScheduleTraces] = {};
    for (uint16_t i = 0; i < kScheduleTraces; ++i) {
        codes[i] = shown->GetWavelengthListEntry(i);
    }
    root->LatchScheduleWavelengths(codes);
    return 0;
}
