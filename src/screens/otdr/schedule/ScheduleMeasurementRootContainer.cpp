/*
 * Stores the measured values of a schedule, keeps the window, cursor and level range through which
 * they are viewed, and works out which result file belongs to a measurement. ResetSeries sizes the
 * table and labels its rows from the settings, AddResult fills it one wavelength at a time, and
 * the range and zoom methods adjust the view. Moving the cursor leads on to a file name built from
 * the calculated measurement time, and to the trace loader. The data sits in a single table
 * guarded by its mutex; methods ending in Locked expect the caller to hold it.
 */
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/MediaTable.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ScheduleFileNames.h"
#include "screens/display/ColourScheme.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/schedule/ScheduleSeriesTable.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Null until SetScheduleTraceLoader is called, and LoadSlotTrace then loads nothing. Atomic, so
// the loader can be set on one thread while another is loading.
std::atomic<ScheduleTraceLoader> gScheduleTraceLoader{nullptr};

// Marks an unused entry in slotCodes. AddResult and LoadResultTraces search for the last entry
// without this mark to learn how many wavelengths one measurement covers.
constexpr uint16_t kEmptyWavelengthSlot = 0xFFFF;
// Kinds 1-3 and 5 are losses that may be negative.
bool IsWideRangeKind(int32_t kind)
{
    return kind == 1 || kind == 2 || kind == 3 || kind == 5;
}

// The rounded extremes after value v: above the maximum raises it to the next
// hundred above, below the minimum lowers it to the hundred below.
void WidenScheduleExtremes(int32_t v, int32_t& maximum, int32_t& minimum)
{
    // The placeholder for a missing value must not stretch the range.
    if (v == CScheduleMeasurementRootContainer::kNoValue) {
        return;
    }
    // A value of 1234 above the maximum makes it 1300. An exact hundred also moves on, 1200 to
    // 1300, so the peak stays below the upper edge.
    if (v > maximum) {
        maximum = v / 100 * 100 + 100;
    }
    // Division truncates toward zero, so -250 gives -200 and then -300, which lies below the
    // value.
    if (v < minimum) {
        minimum = v / 100 * 100 - 100;
    }
}

void CopyScheduleText(char* buffer, size_t size, const char* text)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // Cuts long text at a UTF-8 character boundary rather than inside a character. The cut
    // position has to stay below size, as the terminator is written there. The size is capped
    // first because the helper takes a 32-bit signed length.
    const int32_t length = lumidoc::messages::FindUtf8CutPosition(text, static_cast<int32_t>(std::min<size_t>(size, INT32_MAX)));
    std::memcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = '\0';
}

} // namespace

void SetScheduleTraceLoader(ScheduleTraceLoader loader)
{
    gScheduleTraceLoader.store(loader);
}

// A function-local static: every instance of the container works on the same table, created on the
// first call. The reference is handed out without locking, so callers take table.mutex before they
// touch the fields.
CScheduleMeasurementRootContainer::SeriesTable& CScheduleMeasurementRootContainer::Table()
{
    static SeriesTable table;
    return table;
}

// Word 0 of a row packs the kind into the upper 16 bits and the wavelength code into the lower 16:
// 0x00070002 is kind 7, wavelength code 2. The unsigned cast keeps the shift from dragging in a
// sign bit. Neither this nor WavelengthOf locks or checks the row number; their callers hold the
// mutex and pass a valid row.
int32_t CScheduleMeasurementRootContainer::KindOf(int32_t series) const
{
    return static_cast<int32_t>(static_cast<uint32_t>(Table().words[series][0]) >> 16);
}

uint16_t CScheduleMeasurementRootContainer::WavelengthOf(int32_t series) const
{
    return static_cast<uint16_t>(static_cast<uint32_t>(Table().words[series][0]) & 0xFFFFu);
}

// Read from the settings at each call and forced into the valid rows, so the result can index the
// table directly. Without settings it is row 0.
int32_t CScheduleMeasurementRootContainer::ShownSeries() const
{
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    const int32_t shown = schedule != nullptr ? schedule->GetOverviewTrace() : 0;
    return std::clamp(shown, 0, kTraceRows - 1);
}

// Never below 1, because ResetSeries divides by it.
int32_t CScheduleMeasurementRootContainer::IntervalMinutes() const
{
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    return std::max(schedule != nullptr ? schedule->GetIntervalMinutes() : 1, 1);
}

// Takes row labels, slot wavelengths and capacity from the current settings and drops the stored
// results. It has to run before the first AddResult of a schedule, since AddResult matches results
// against the labels written here.
void CScheduleMeasurementRootContainer::ResetSeries()
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    CAcquisitionBaseGram* acquisition = settings_ != nullptr ? settings_->GetAcquisitionGram() : nullptr;
    table.capacity = kMaxMeasurements;
    if (schedule != nullptr) {
        // Two days at 30 minutes give 2 * 1440 / 30 = 96 measurements. The product is formed in 64
        // bits so that a large day count cannot overflow. The lower limit of 1 keeps capacity - 1
        // a valid cursor position even for a duration of 0 days.
        const int64_t days = std::max(schedule->GetDurationDays(), 0);
        table.capacity = static_cast<int32_t>(std::clamp<int64_t>(days * 1440 / IntervalMinutes(), 1,
                                                                  kMaxMeasurements));
    }
    table.count = 0;
    table.first = 0;
    table.span = kMinSpan;
    for (int32_t i = 0; i < kTraceRows; ++i) {
        int32_t* words = table.words[i];
        const uint16_t wavelength = schedule != nullptr ? schedule->GetTraceWavelength(static_cast<uint16_t>(i)) : 0;
        const uint16_t kind = schedule != nullptr ? schedule->GetTraceItem(static_cast<uint16_t>(i)) : 0;
        words[0] = static_cast<int32_t>((static_cast<uint32_t>(kind) << 16) | wavelength);
        // Each row starts with the default range of its kind, wide ones symmetric around 0 and the
        // others starting at 0. Results can only widen it from there.
        words[kWordMaximum] = IsWideRangeKind(kind) ? kWideRangeMaximum : kNarrowRangeMaximum;
        words[kWordMinimum] = IsWideRangeKind(kind) ? -kWideRangeMaximum : 0;
        std::fill(words + kWordValues, words + kSeriesWords, 0);
        table.slotCodes[i] =
            acquisition != nullptr ? acquisition->GetWavelengthListEntry(static_cast<uint16_t>(i)) : 0;
    }
    const int32_t shown = ShownSeries();
    table.top = table.words[shown][kWordMaximum];
    table.bottom = table.words[shown][kWordMinimum];
    table.titleSeries = 0;
    // With no folder text, MakeResultFileNameLocked builds the folder from the drive setting.
    table.folderText[0] = '\0';
}

// Kinds 1 to 6 read a marker result from the analysis settings. Kinds 7 to 10 read the level of
// the master waveform at trace reference 0 to 3, so kind 8 uses reference 1. A reference that is
// negative or past the waveform's end, or a missing waveform, gives kNoValue, which the range
// methods skip; an unlisted kind gives 0.
int32_t CScheduleMeasurementRootContainer::MeasuredValueOfKind(int32_t kind) const
{
    CAnalysisBaseGram* analysis = settings_ != nullptr ? settings_->GetAnalysisGram() : nullptr;
    if (kind >= 1 && kind <= 6) {
        if (analysis == nullptr) {
            return 0;
        }
        switch (kind) {
        case 1: return analysis->GetFreeMarkerLoss();
        case 2: return analysis->GetFreeMarkerReturnLoss();
        case 3: return analysis->GetFreeMarkerLeftLoss();
        case 4: return analysis->GetFreeMarkerLeftUnitLoss();
        case 5: return analysis->GetFreeMarkerRightLoss();
        default: return analysis->GetFreeMarkerRightUnitLoss();
        }
    }
    if (kind < 7 || kind > 10) {
        return 0;
    }
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    const int32_t position = schedule != nullptr ? schedule->GetTraceReference(static_cast<uint16_t>(kind - 7)) : -1;
    CNormalWaveformManager* manager = settings_ != nullptr ? settings_->GetNormalWaveformManager() : nullptr;
    CNormalWaveformViewer* viewer = manager != nullptr ? manager->GetMasterViewer(0) : nullptr;
    IWaveform* waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (position < 0 || waveform == nullptr || position >= waveform->GetDataPointCount()) {
        return kNoValue;
    }
    return waveform->GetDataPoint(position);
}

// Called once per measured wavelength, and several calls can make up one measurement. With slots A
// and B in use and count 4, the call for A writes index 4 and leaves the count; the call for B
// also writes index 4 and raises the count to 5. Returns the count after the call.
int32_t CScheduleMeasurementRootContainer::AddResult()
{
    CAcquisitionBaseGram* acquisition = settings_ != nullptr ? settings_->GetAcquisitionGram() : nullptr;
    const uint16_t measured = acquisition != nullptr ? acquisition->GetWavelength() : 0;
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    // A full table starts over at index 0, and new results overwrite the oldest ones.
    if (table.count >= table.capacity) {
        table.count = 0;
    }
    for (int32_t i = 0; i < kTraceRows; ++i) {
        int32_t* words = table.words[i];
        // Several rows may show different kinds of the same wavelength, so the search goes on
        // after a match. Rows of other wavelengths wait for their own call.
        if (WavelengthOf(i) == measured) {
            words[kWordValues + table.count] = MeasuredValueOfKind(KindOf(i));
            WidenScheduleExtremes(words[kWordValues + table.count], words[kWordMaximum], words[kWordMinimum]);
        }
    }
    // The window only grows here: with first 0, span 10 and count 11 it becomes 20.
    if (table.span < table.count - table.first) {
        table.span = RoundUpSpan(table.count - table.first);
    }
    int32_t last = -1;
    for (int32_t i = 0; i < kTraceRows; ++i) {
        if (table.slotCodes[i] != kEmptyWavelengthSlot) {
            last = i;
        }
    }
    // The wavelength of the last used slot completes the measurement. With no used slot, the count
    // stays where it is.
    if (last >= 0 && table.slotCodes[last] == measured) {
        ++table.count;
    }
    return table.count;
}

// Writes the value alone: the count and the extremes do not follow. After filling a series this
// way, call SetPointCount and then UpdateRanges or FitAll.
void CScheduleMeasurementRootContainer::SetValue(int32_t series, int32_t m, int32_t value)
{
    if (series < 0 || series >= kTraceRows || m < 0 || m >= kMaxMeasurements) {
        return;
    }
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.words[series][kWordValues + m] = value;
}

// Values and extremes are copied under one lock, so they belong together. For a bad series or a
// null buffer it returns 0 and leaves maximum and minimum untouched, so the caller should set them
// beforehand.
int32_t CScheduleMeasurementRootContainer::CopySeries(int32_t series, int32_t* values, int32_t size, int32_t& maximum,
                                                      int32_t& minimum) const
{
    if (series < 0 || series >= kTraceRows || values == nullptr) {
        return 0;
    }
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    const int32_t count = std::min({table.count, table.capacity, size});
    std::copy_n(&table.words[series][kWordValues], count, values);
    maximum = table.words[series][kWordMaximum];
    minimum = table.words[series][kWordMinimum];
    return count;
}

// Checks the index against the table size, not against the count, so a position past the last
// result returns whatever the row holds there.
int32_t CScheduleMeasurementRootContainer::GetValue(int32_t series, int32_t m) const
{
    if (series < 0 || series >= kTraceRows || m < 0 || m >= kMaxMeasurements) {
        return 0;
    }
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    return table.words[series][kWordValues + m];
}

// Accepts kMaxMeasurements itself, as the count lies one past the last index. Other values outside
// the range are ignored, leaving count and span as they were.
void CScheduleMeasurementRootContainer::SetPointCount(int32_t n)
{
    if (n < 0 || n > kMaxMeasurements) {
        return;
    }
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.count = n;
    table.span = RoundUpSpan(n);
}

int32_t CScheduleMeasurementRootContainer::GetPointCount() const
{
    const std::lock_guard lock(Table().mutex);
    return Table().count;
}

// Starts again from the defaults of each kind, so extremes can shrink when earlier peaks are gone,
// which AddResult alone cannot do. It also resets the visible top and bottom to the full range of
// the shown series, discarding a level zoom. The caller holds the mutex.
void CScheduleMeasurementRootContainer::UpdateRangesLocked()
{
    SeriesTable& table = Table();
    const int32_t stored = std::min(table.count, kMaxMeasurements);
    for (int32_t i = 0; i < kTraceRows; ++i) {
        int32_t* words = table.words[i];
        const int32_t kind = KindOf(i);
        words[kWordMaximum] = IsWideRangeKind(kind) ? kWideRangeMaximum : kNarrowRangeMaximum;
        words[kWordMinimum] = IsWideRangeKind(kind) ? -kWideRangeMaximum : 0;
        for (int32_t m = 0; m < stored; ++m) {
            WidenScheduleExtremes(words[kWordValues + m], words[kWordMaximum], words[kWordMinimum]);
        }
    }
    const int32_t shown = ShownSeries();
    table.top = table.words[shown][kWordMaximum];
    table.bottom = table.words[shown][kWordMinimum];
}

void CScheduleMeasurementRootContainer::UpdateRanges()
{
    const std::lock_guard lock(Table().mutex);
    UpdateRangesLocked();
}

// Returns minimum before maximum, the reverse of CopySeries. A series out of range is moved to the
// nearest row instead of being refused.
void CScheduleMeasurementRootContainer::GetRange(int32_t series, int32_t& minimum, int32_t& maximum) const
{
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    const int32_t s = std::clamp(series, 0, kTraceRows - 1);
    minimum = table.words[s][kWordMinimum];
    maximum = table.words[s][kWordMaximum];
}

// The result is strictly greater than n as long as the list allows: 9 gives 10, but 10 gives 20.
// From 100000 on, n itself comes back.
int32_t CScheduleMeasurementRootContainer::RoundUpSpan(int32_t n)
{
    static constexpr int32_t kSpans[] = {10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
    for (const int32_t span : kSpans) {
        if (span > n) {
            return span;
        }
    }
    return n;
}

// Puts the cursor in the middle of the span, which may lie past the last result: 20 results give
// span 50 and cursor 25, and the cursor texts then show neither time nor value.
void CScheduleMeasurementRootContainer::FitAll()
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.span = RoundUpSpan(table.count);
    table.first = 0;
    table.cursor = table.span / 2;
    UpdateRangesLocked();
}

// Fits the level range to the values inside the visible window only, unlike UpdateRanges, which
// uses all stored results. If the window holds no value, the range stays as it is.
void CScheduleMeasurementRootContainer::AutoRange()
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    const int32_t* values = table.words[ShownSeries()] + kWordValues;
    const int32_t end = std::min({table.first + table.span, table.count, kMaxMeasurements});
    bool found = false;
    int32_t maximum = 0;
    int32_t minimum = 0;
    for (int32_t m = std::max(table.first, 0); m < end; ++m) {
        if (values[m] == kNoValue) {
            continue;
        }
        maximum = found ? std::max(maximum, values[m]) : values[m];
        minimum = found ? std::min(minimum, values[m]) : values[m];
        found = true;
    }
    if (!found) {
        return;
    }
    // A flat series would leave no height to draw in: a constant 500 becomes 470 to 530, and the
    // rounding below then gives 460 to 540.
    if (maximum == minimum) {
        minimum -= 30;
        maximum += 30;
    }
    // Rounds outward with a margin, in tens for a spread up to 100 and in hundreds above. Values
    // from 1234 to 1290 give step 10, top 1300 and bottom 1220. The zoom call with step 0 then
    // only applies the limits of the series.
    const int32_t step = maximum - minimum <= 100 ? 10 : 100;
    table.top = (maximum / step + 1) * step;
    table.bottom = (minimum / step - 1) * step;
    ZoomLevelRangeLocked(0);
}

// A positive step doubles the range, a negative one halves it, and 0 keeps it and just applies the
// limits. The caller holds the mutex.
void CScheduleMeasurementRootContainer::ZoomLevelRangeLocked(int32_t step)
{
    SeriesTable& table = Table();
    const int32_t* words = table.words[ShownSeries()];
    // A cursor past the last result uses that last result as the centre. With no results the index
    // is -1, and the middle of the current range serves instead.
    const int32_t at = std::min(table.cursor, table.count - 1);
    const int32_t value = at >= 0 && at < kMaxMeasurements ? words[kWordValues + at] : kNoValue;
    const int32_t centre = value != kNoValue ? value : (table.top + table.bottom) / 2;
    const int32_t range = step > 0   ? (table.top - table.bottom) * 2
                          : step < 0 ? (table.top - table.bottom) / 2
                                     : table.top - table.bottom;
    if (step != 0) {
        table.top = centre + range / 2;
        table.bottom = centre - range / 2;
    }
    const int32_t maximum = words[kWordMaximum];
    const int32_t minimum = words[kWordMinimum];
    // An edge beyond the limit shifts the whole window rather than cutting it: with maximum 3500,
    // a range of 2000 to 4000 becomes 1500 to 3500.
    if (table.top > maximum) {
        table.bottom += maximum - table.top;
        table.top = maximum;
    }
    if (table.bottom < minimum) {
        table.top += minimum - table.bottom;
        table.bottom = minimum;
    }
    // The shift for the bottom edge can push the top over its limit again, so both are capped once
    // more. The distance of 10 on either side stops repeated halving from collapsing the range:
    // 495 to 505 around 500 becomes 490 to 510.
    table.top = table.top > maximum ? maximum : std::max(table.top, centre + 10);
    table.bottom = table.bottom < minimum ? minimum : std::min(table.bottom, centre - 10);
}

void CScheduleMeasurementRootContainer::ZoomLevelRange(int32_t step)
{
    const std::lock_guard lock(Table().mutex);
    ZoomLevelRangeLocked(step);
}

// A positive step narrows the window here, while in ZoomLevelRange it widens the range. The first
// measurement stays fixed, so growth stops at the table's end: with capacity 96, first 60 and span
// 50, doubling ends at 36.
void CScheduleMeasurementRootContainer::ZoomTimeSpan(int32_t step)
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.span = step <= 0 ? table.span * 2 : table.span / 2;
    if (table.first + table.span > table.capacity) {
        table.span = table.capacity - table.first;
    } else {
        table.span = std::max(table.span, kMinSpan);
    }
}

void CScheduleMeasurementRootContainer::MoveCursor(int32_t steps)
{
    {
        SeriesTable& table = Table();
        const std::lock_guard lock(table.mutex);
        // Summed in 64 bits, so a large step cannot overflow before it is clamped.
        const int64_t moved = static_cast<int64_t>(table.cursor) + steps;
        table.cursor = static_cast<int32_t>(std::clamp<int64_t>(moved, 0, table.capacity - 1));
        // Scrolls just far enough to keep the cursor visible: with first 0 and span 10, cursor 12
        // moves first to 3.
        if (table.cursor > table.first + table.span - 1) {
            table.first = table.cursor - table.span + 1;
        } else if (table.cursor < table.first) {
            table.first = table.cursor;
        }
    }
    // Runs after the lock scope has closed, because LoadCursorTrace takes the same mutex.
    LoadCursorTrace();
}

// The time is calculated, not stored: measurement 4 at 30 minutes lies 7200 seconds after the
// start. Changing the start or interval setting therefore shifts the times, and file names, of
// results already in the table.
lumidoc::os::BrokenDownTime CScheduleMeasurementRootContainer::MeasurementTime(int32_t n) const
{
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    const int64_t start = schedule != nullptr ? schedule->GetStartTime() : 0;
    return lumidoc::os::LocalTime(start + static_cast<int64_t>(n) * IntervalMinutes() * 60);
}

// Builds folder, hour folder and name from the slot's wavelength and the cursor's measurement
// time. Once the arguments pass the first check, a failure leaves fullName empty; shortName is
// written only on success. The caller holds the mutex.
bool CScheduleMeasurementRootContainer::MakeResultFileNameLocked(int32_t slot, char* fullName, size_t fullSize,
                                                                 char* shortName, size_t shortSize,
                                                                 bool mediaForm) const
{
    const SeriesTable& table = Table();
    if (fullName == nullptr || fullSize == 0 || slot < 0 || slot >= kTraceRows) {
        return false;
    }
    char folder[kPathSize] = {};
    if (table.folderText[0] != '\0') {
        if (mediaForm) {
            TFileAccessor::MapMountNameToPath(table.folderText, folder, sizeof folder);
        } else {
            CopyScheduleText(folder, sizeof folder, table.folderText);
        }
    } else {
        CFileBaseGram* file = settings_ != nullptr ? settings_->GetFileGram() : nullptr;
        const int32_t drive = file != nullptr ? file->GetDrive() : 0;
        const char* root = "";
        if (drive >= 0 && drive < GetMediaCount()) {
            const MediaEntry& medium = GetMediaTable()[drive];
            root = mediaForm ? medium.rootPath : medium.name;
        }
        if (!lumidoc::values::FormatScheduleFolder(folder, sizeof folder, root)) {
            fullName[0] = '\0';
            return false;
        }
    }
    const int32_t nm = lumidoc::values::WavelengthIndexToNm(table.slotCodes[slot]);
    // A cursor past the results falls back to the last one, and an empty table to measurement 0.
    // The time also decides the path: its hour selects the folder and its minute goes into the
    // name.
    const lumidoc::os::BrokenDownTime time = MeasurementTime(std::max(std::min(table.cursor, table.count - 1), 0));
    char hourFolder[kPathSize];
    char name[kPathSize];
    if (!lumidoc::values::FormatScheduleHourFolder(hourFolder, sizeof hourFolder, folder, time.year + 1900,
                                                   time.month + 1, time.day, time.hour) ||
        !lumidoc::values::FormatScheduleTraceName(name, sizeof name, nm, time.minute, "SOR")) {
        fullName[0] = '\0';
        return false;
    }
    // A cut path could name a different file, so a result that does not fit counts as failure.
    const int written = std::snprintf(fullName, fullSize, "%s/%s", hourFolder, name);
    if (written < 0 || static_cast<size_t>(written) >= fullSize) {
        fullName[0] = '\0';
        return false;
    }
    std::replace(fullName, fullName + written, '\\', '/');
    if (shortName != nullptr && shortSize > 0) {
        CopyScheduleText(shortName, shortSize, name);
    }
    return true;
}

bool CScheduleMeasurementRootContainer::MakeResultFileName(int32_t slot, char* fullName, size_t fullSize,
                                                           char* shortName, size_t shortSize, bool mediaForm) const
{
    const std::lock_guard lock(Table().mutex);
    return MakeResultFileNameLocked(slot, fullName, fullSize, shortName, shortSize, mediaForm);
}

// MakeResultFileName holds the mutex only while it builds the name, so the loader runs unlocked
// and may take its time reading the file.
void CScheduleMeasurementRootContainer::LoadSlotTrace(int32_t slot) const
{
    char fullName[kPathSize];
    char shortName[32];
    if (!MakeResultFileName(slot, fullName, sizeof fullName, shortName, sizeof shortName, true)) {
        return;
    }
    if (const ScheduleTraceLoader loader = gScheduleTraceLoader.load()) {
        loader(settings_, fullName, shortName, kSorFileType);
    }
}

// Loads the first slot whose wavelength matches the shown series, and nothing if none matches.
// While averaging runs, no stored trace is loaded.
void CScheduleMeasurementRootContainer::LoadCursorTrace()
{
    if (GetInstrumentStatus().IsAveragingRunning()) {
        return;
    }
    int32_t slot = -1;
    {
        const SeriesTable& table = Table();
        const std::lock_guard lock(table.mutex);
        const uint16_t wavelength = WavelengthOf(ShownSeries());
        for (int32_t i = 0; i < kTraceRows && slot < 0; ++i) {
            slot = table.slotCodes[i] == wavelength ? i : -1;
        }
    }
    if (slot >= 0) {
        LoadSlotTrace(slot);
    }
}

void CScheduleMeasurementRootContainer::LoadResultTraces()
{
    if (GetInstrumentStatus().IsAveragingRunning()) {
        return;
    }
    int32_t last = -1;
    {
        const SeriesTable& table = Table();
        const std::lock_guard lock(table.mutex);
        for (int32_t i = 0; i < kTraceRows; ++i) {
            last = table.slotCodes[i] != kEmptyWavelengthSlot ? i : last;
        }
    }
    // Counts down, so slot 0 is the last to be loaded.
    for (int32_t slot = last; slot >= 0; --slot) {
        LoadSlotTrace(slot);
    }
}

namespace {

// Expects years counted from 1900 and months from 0, as LocalTime delivers them.
void FormatScheduleClock(char* text, size_t size, const char* caption, const lumidoc::os::BrokenDownTime& time)
{
    std::snprintf(text, size, "%s %4d/%02d/%02d %02d:%02d:%02d", caption, time.year + 1900, time.month + 1,
                  time.day, time.hour, time.minute, time.second);
}

} // namespace

void CScheduleMeasurementRootContainer::FormatCursorText(char* text, size_t size) const
{
    int32_t cursor = 0;
    int32_t count = 0;
    {
        const std::lock_guard lock(Table().mutex);
        cursor = Table().cursor;
        count = Table().count;
    }
    // Cursor and count were copied under one lock, so this comparison uses a matching pair.
    if (count != 0 && cursor < count) {
        FormatScheduleClock(text, size, "Cursor", MeasurementTime(cursor));
    } else {
        std::snprintf(text, size, "%s", "Cursor");
    }
}

void CScheduleMeasurementRootContainer::FormatCursorValueText(char* text, size_t size) const
{
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    if (table.cursor >= table.count || table.cursor >= kMaxMeasurements) {
        std::snprintf(text, size, "%s", "");
        return;
    }
    const int32_t value = table.words[ShownSeries()][kWordValues + table.cursor];
    if (value == kNoValue) {
        std::snprintf(text, size, "%s", "****dB");
    } else {
        // Stored values are thousandths of a dB: 1234 prints as 1.234dB and -250 as -0.250dB.
        std::snprintf(text, size, "%.03fdB", value / 1000.0);
    }
}

void CScheduleMeasurementRootContainer::FormatEndTimeText(char* text, size_t size) const
{
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    if (!GetInstrumentStatus().IsScheduleMeasurement() || schedule == nullptr) {
        // The 19 blanks equal the length of the date and time that follow the caption while a
        // schedule runs.
        std::snprintf(text, size, "%s%19s", "End Time", "");
        return;
    }
    lumidoc::os::BrokenDownTime end{};
    // Shifted to the counting from 1900 and from 0 that FormatScheduleClock reverses.
    end.year = schedule->GetEndYear() - 1900;
    end.month = schedule->GetEndMonth() - 1;
    end.day = schedule->GetEndDay();
    end.hour = schedule->GetEndHour();
    end.minute = schedule->GetEndMinute();
    end.second = schedule->GetEndSecond();
    FormatScheduleClock(text, size, "End Time", end);
}

// A folder set here takes the place of the drive's folder in result file names until ResetSeries
// clears it. Null counts as empty.
void CScheduleMeasurementRootContainer::SetFolderText(const char* text)
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    CopyScheduleText(table.folderText, sizeof table.folderText, text != nullptr ? text : "");
}

void CScheduleMeasurementRootContainer::CopyFolderText(char* buffer, size_t size) const
{
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    CopyScheduleText(buffer, size, table.folderText);
}

// Replaces the slot wavelengths that ResetSeries took from the acquisition settings, so it has to
// come after that call to last.
void CScheduleMeasurementRootContainer::LatchScheduleWavelengths(const uint16_t (&codes)[kTraceRows])
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    std::copy(std::begin(codes), std::end(codes), std::begin(table.slotCodes));
}

uint16_t CScheduleMeasurementRootContainer::GetLatchedWavelength(int32_t slot) const
{
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    return slot >= 0 && slot < kTraceRows ? table.slotCodes[slot] : 0;
}

// Each getter locks for its one field only. Two calls in a row may see different states if another
// thread changes the table between them.
#define LUMIDOC_SCHEDULE_WORD(Getter, field)                                                                  \
    int32_t CScheduleMeasurementRootContainer::Getter() const                                                 \
    {                                                                                                         \
        const std::lock_guard lock(Table().mutex);                                                            \
        return Table().field;                                                                                 \
    }
LUMIDOC_SCHEDULE_WORD(GetCapacity, capacity)
LUMIDOC_SCHEDULE_WORD(GetFirst, first)
LUMIDOC_SCHEDULE_WORD(GetSpan, span)
LUMIDOC_SCHEDULE_WORD(GetCursor, cursor)
LUMIDOC_SCHEDULE_WORD(GetTop, top)
LUMIDOC_SCHEDULE_WORD(GetBottom, bottom)
#undef LUMIDOC_SCHEDULE_WORD

void CScheduleMeasurementRootContainer::SetCursor(int32_t cursor)
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    // Unlike MoveCursor, this neither scrolls the window nor loads a trace.
    table.cursor = std::clamp(cursor, 0, table.capacity - 1);
}

void CScheduleMeasurementRootContainer::SetWindow(int32_t first, int32_t span)
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    // The span is settled first because the limit for first depends on it: with capacity 96 and a
    // resulting span of 50, first 60 becomes 46. The inner maximum keeps the clamp bounds in order
    // when the capacity is below kMinSpan.
    table.span = std::clamp(span, kMinSpan, std::max(table.capacity, kMinSpan));
    table.first = std::clamp(first, 0, std::max(table.capacity - table.span, 0));
}
