// The trace and event-table CSV exports of the trace in use, and the save of
// file types 4 and 5 that chooses between them. Labels are catalogue texts
// of the current language; numbers are written the same in every locale.

#include "grams/file/FileFileGram.h"

#include "fileio/csv/EventListCsvFile.h"
#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileCacheInterface.h"
#include "fileio/io/FileInterface.h"
#include "fileio/csv/MergeEventListCsvFile.h"
#include "fileio/io/ReplacingFileInterface.h"
#include "fileio/csv/TraceCsvFile.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueTextBuilder.h"
#include "platform/values/ValueTexts.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/markers/MergeEventList.h"
#include "trace/model/MiscInformation.h"
#include "trace/managers/TwoWaveformMergeManager.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::ValueTextBuilder;

// File type 4 selects the trace export and type 5 the event table; SaveCsvByType writes nothing
// for other types.
constexpr uint16_t kCsvTraceType = 4;
constexpr uint16_t kCsvEventType = 5;
// The value of Analysis function 56 at which type 5 exports the merged event list instead of the
// trace's own list.
constexpr uint16_t kCsvMergeView = 3;
// Event index of the start row, one before event 0; the Analysis getters are asked with it for the
// values of that row.
constexpr int32_t kCsvStartEvent = -1;
// Bit added on top of a total return loss in thousandths of a dB; it has to be subtracted before
// the number is printed.
constexpr int32_t kCsvSaturatedFlag = 0x100000;
// Averaging units of the acquisition record. Only kCsvAverageByTimes picks the line of averaging
// times; every other value, including the 0 used without a record, gives the duration line.
constexpr int32_t kCsvAverageByTimes = 1;
constexpr int32_t kCsvAverageByDuration = 2;
// One size for the text buffers of this export, taken from the CSV writer; longer catalogue texts
// are cut to it by the bounded copy.
constexpr size_t kCsvText = CCsvFile::kTextSize;

// The catalogue text of the id in the current language's code; empty for an
// id without text.
void CsvCatalogText(int32_t id, char* buffer, size_t size)
{
    char text[lumidoc::messages::kMessageTextSize];
    // A negative result means there is no text. The local buffer is then made an empty string, so
    // the copy below never reads uninitialised characters.
    if (lumidoc::messages::GetMessageText(id, text, 0) < 0) {
        text[0] = '\0';
    }
    lumidoc::values::CopyStringBounded(buffer, text, size);
}

// The catalogue text of the id followed by the suffix.
void CsvCatalogTextWith(int32_t id, const char* suffix, char* buffer, size_t size)
{
    char text[kCsvText];
    // The text goes through a local buffer first, because the builder then writes label and suffix
    // together into the caller's buffer.
    CsvCatalogText(id, text, sizeof text);
    ValueTextBuilder(buffer, size).Append(text).Append(suffix);
}

// The text of a setting code through its code table; empty for a code
// without a row.
void CsvCodeText(const lumidoc::messages::CodeTextRecord* table, uint16_t code, char* buffer, size_t size)
{
    const int32_t id = lumidoc::messages::FindTextIdByCode(table, code);
    // Cleared before the lookup result is tested, so an unknown code leaves an empty string. The
    // averaging line depends on this: it tests value[0] to decide whether to try another source.
    buffer[0] = '\0';
    if (id != 0) {
        CsvCatalogText(id, buffer, size);
    }
}

// The run-time library's ctime form of a local time, in English and without
// the line end: "Www Mmm dd hh:mm:ss yyyy", the day padded with a blank.
void FormatCsvCtime(int64_t seconds, char* buffer, size_t size)
{
    // Fixed English names keep the date independent of the current language, unlike the catalogue
    // labels. Index 0 is Sunday here and January in the table below.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const lumidoc::os::BrokenDownTime time = lumidoc::os::LocalTime(seconds);
    // The remainders bring a weekday above 6 or a month above 11 back into the tables. Width 2
    // pads with a blank unless the third argument asks for zeros: day 5 gives " 5", hour 9 gives
    // "09". The year counts from 1900, so 126 is written as 2026.
    ValueTextBuilder(buffer, size)
        .Append(kDays[time.weekday % 7])
        .Append(' ')
        .Append(kMonths[time.month % 12])
        .Append(' ')
        .AppendInt(time.day, 2)
        .Append(' ')
        .AppendInt(time.hour, 2, true)
        .Append(':')
        .AppendInt(time.minute, 2, true)
        .Append(':')
        .AppendInt(time.second, 2, true)
        .Append(' ')
        .AppendInt(static_cast<int64_t>(time.year) + 1900);
}

// value / divisor with the decimals, then the unit.
void FormatCsvFixed(double value, int decimals, const char* unit, char* buffer, size_t size)
{
    // The value arrives already scaled, since callers divide the stored integer first: a group
    // index of 146820 is passed as 1.4682 and, with 5 decimals and no unit, printed as "1.46820".
    ValueTextBuilder(buffer, size).AppendFixed(value, decimals).Append(unit);
}

// The whole part of thousandths ("%d" of value / 1000), then "dB".
void FormatCsvWholeDb(int32_t thousandths, char* buffer, size_t size)
{
    // Integer division cuts towards zero and does not round: 14900 gives "14dB" and -900 gives
    // "0dB".
    ValueTextBuilder(buffer, size).AppendInt(thousandths / 1000).Append("dB");
}

// What every export reads of the trace in use and its settings.
struct CsvSources {
    // Kept beside the pointers read from it because the wavelength, distance and loss formatters
    // take the gram as well. The struct only borrows these pointers and releases none of them.
    CGram* gram = nullptr;
    IWaveformViewer* viewer = nullptr;
    IWaveform* trace = nullptr;
    CAcquisitionBaseGram* acquisition = nullptr;
    CAnalysisBaseGram* analysis = nullptr;
    CDisplayBaseGram* display = nullptr;

    // Must hold before a Fill function is called, as those use the pointers without testing them.
    // The gram needs no test of its own: without one, ReadCsvSources leaves every other pointer
    // null and this returns false.
    bool Complete() const
    {
        return viewer != nullptr && trace != nullptr && acquisition != nullptr && analysis != nullptr &&
               display != nullptr;
    }
};

CsvSources ReadCsvSources(CGram* gram)
{
    CsvSources sources;
    sources.gram = gram;
    if (gram != nullptr) {
        sources.viewer = gram->GetCurrentWaveformViewer();
        // The trace belongs to the viewer, so without a viewer it stays null and Complete() fails.
        sources.trace = sources.viewer != nullptr ? sources.viewer->GetWaveform() : nullptr;
        sources.acquisition = gram->GetAcquisitionGram();
        sources.analysis = gram->GetAnalysisGram();
        sources.display = gram->GetDisplayGram();
    }
    return sources;
}

// Header lines 1 to 10: label, time, the acquisition conditions, IOR, data
// size and sampling interval.
void FillCsvMeasurementHeader(const CsvSources& in, CCsvFile& file)
{
    // Both buffers are refilled for each header line, so a label and its value have to be handed
    // to the file before the next pair is composed.
    char label[kCsvText];
    char value[kCsvText];

    const CMiscInformation* misc = in.viewer->GetMiscInformation();
    CsvCatalogText(kMsgLabel, label, sizeof label);
    // Without misc information the line is still written, with its label and an empty value.
    file.SetLabelLine(label, misc != nullptr ? misc->GetMakerText2() : "");

    // Date and time texts need buffers of their own because label is the target of the joined
    // "date/time" heading.
    char time[kCsvText];
    CsvCatalogText(kMsgTime, time, sizeof time);
    char date[kCsvText];
    CsvCatalogText(kMsgDate, date, sizeof date);
    ValueTextBuilder(label, sizeof label).Append(date).Append('/').Append(time);
    FormatCsvCtime(in.trace->GetDateTime(), value, sizeof value);
    file.SetDateLine(label, value);

    CsvCatalogText(kMsgWavelength, label, sizeof label);
    FormatWavelengthValue(in.gram, in.acquisition->GetCurrentTraceWavelength(), value, sizeof value);
    file.SetWavelengthLine(label, value);

    CsvCatalogText(kMsgDistanceRange, label, sizeof label);
    FormatDistanceValueAlt(in.gram, in.acquisition->GetAutoDistanceRange(), value, sizeof value);
    file.SetDistanceRangeLine(label, value);

    CsvCatalogText(kMsgPulseWidth, label, sizeof label);
    lumidoc::values::FormatPulseWidthText(in.acquisition->GetAutoPulseWidth(), value, sizeof value);
    file.SetPulseWidthLine(label, value);

    CsvCatalogText(kMsgAttenuation, label, sizeof label);
    FormatLossValue(in.gram, in.acquisition->GetAutoAttenuation(), value, sizeof value);
    file.SetAttenuationLine(label, value);

    const CAcquisitionParameter* record = in.viewer->GetAcquisitionParameter();
    // A trace without an acquisition record counts as unit 0 and so takes the duration branch
    // below.
    const int32_t averageType = record != nullptr ? record->GetAveragingUnit() : 0;
    if (averageType == kCsvAverageByTimes) {
        CsvCatalogText(kMsgAverageTimes, label, sizeof label);
        // Here the code is the average index, looked up in its own table; the duration branch
        // looks up the average time instead.
        CsvCodeText(lumidoc::messages::AverageIndexTexts, in.acquisition->GetAverageIndex(), value, sizeof value);
        file.SetAveragingLine(label, value);
    } else {
        // By duration; a file of another maker names no averaging code and
        // gives the trace's own averaging time.
        CsvCatalogText(kMsgAverageDuration, label, sizeof label);
        const uint16_t code = in.acquisition->GetAverageTime();
        // First of up to three sources for the value. An empty result means that the code has no
        // text in the time table, and only then are the next two considered.
        CsvCodeText(lumidoc::messages::AverageTimeTexts, code, value, sizeof value);
        if (value[0] == '\0' && averageType == kCsvAverageByDuration) {
            // Code 2 is the high-reflection averaging, named in the mode table.
            CsvCodeText(lumidoc::messages::AverageModeTexts, code, value, sizeof value);
        } else if (value[0] == '\0' && in.trace->GetAveragingTime() > 0) {
            // Reached only when the unit is not "by duration", so a time of 30 gives "30sec". For
            // the duration unit a code missing from both tables leaves the value empty, as does a
            // time of 0 or less here.
            ValueTextBuilder(value, sizeof value).AppendInt(in.trace->GetAveragingTime()).Append("sec");
        }
        file.SetAveragingLine(label, value);
    }

    CsvCatalogText(kMsgIor, label, sizeof label);
    // The group index is stored in hundred-thousandths, so five decimals show it without losing a
    // digit.
    FormatCsvFixed(in.trace->GetGroupIndex() / 100000.0, 5, "", value, sizeof value);
    file.SetIorLine(label, value);

    CsvCatalogText(kMsgDataSize, label, sizeof label);
    ValueTextBuilder(value, sizeof value).AppendInt(in.trace->GetDataPointCount());
    file.SetDataSizeLine(label, value);

    CsvCatalogText(kMsgSampleInterval, label, sizeof label);
    FormatDistanceValue(in.gram, in.acquisition->GetSamplingIntervalValue(), value, sizeof value);
    file.SetSampleIntervalLine(label, value);
}

// Header lines 11 to 15: the approximation method, the backscatter level and
// the thresholds of the trace's analysis adapter.
void FillCsvAnalysisHeader(const CsvSources& in, CCsvFile& file)
{
    char label[kCsvText];
    char value[kCsvText];
    const IEventList* list = in.viewer->GetEventList();
    CsvCatalogText(kMsgApproxMethod, label, sizeof label);
    // Without an event list the method falls back to the TPA text, the same as for method 0; any
    // other method is shown as LSA.
    CsvCatalogText(list != nullptr && list->GetApproximationMethod() != 0 ? kMsgLsa : kMsgTpa, value,
                   sizeof value);
    file.SetApproxMethodLine(label, value);

    CsvCatalogText(kMsgBackscatterLevel, label, sizeof label);
    // The coefficient is held in thousandths of a dB, but only two decimals are printed.
    FormatCsvFixed(in.trace->GetBackscatterCoefficient() / 1000.0, 2, "dB", value, sizeof value);
    file.SetBackscatterLevelLine(label, value);

    const IAutoSearchAdapter* adapter = in.viewer->GetAutoSearchAdapter();
    CsvCatalogText(kMsgSpliceLoss, label, sizeof label);
    // Removes the backscatter text still in the buffer. Without an adapter nothing below writes to
    // value again, so this one clearing leaves all three threshold lines empty.
    value[0] = '\0';
    if (adapter != nullptr) {
        FormatCsvFixed(adapter->GetSpliceLossThreshold() / 1000.0, 2, "dB", value, sizeof value);
    }
    file.SetSpliceLossLine(label, value);
    CsvCatalogText(kMsgReturnLoss, label, sizeof label);
    if (adapter != nullptr) {
        // Return loss and end of fibre are printed in whole dB with the fraction dropped, while
        // the splice loss above keeps two decimals.
        FormatCsvWholeDb(adapter->GetReturnLossThreshold(), value, sizeof value);
    }
    file.SetReturnLossLine(label, value);
    CsvCatalogText(kMsgEndOfFiber, label, sizeof label);
    if (adapter != nullptr) {
        FormatCsvWholeDb(adapter->GetEndOfFiberThreshold(), value, sizeof value);
    }
    file.SetEndOfFiberLine(label, value);
}

// Header lines 16 to 19: the last event's distance (always in km), the
// total loss, the total return loss ("<" when it lies beyond the range) and
// the number of events.
void FillCsvTotalsHeader(const CsvSources& in, int32_t count, CCsvFile& file)
{
    char label[kCsvText];
    char value[kCsvText];
    CsvCatalogText(kMsgDistance, label, sizeof label);
    // The count has to be at least 1: with 0 the index would become -1, the start row's index.
    // SaveCsvByType refuses an empty list before it chooses the event export. Positions are in
    // hundred-thousandths of a km, so 2512345 gives "25.12345km".
    FormatCsvFixed(in.analysis->GetEventMarkerM2(count - 1) / 100000.0, 5, "km", value, sizeof value);
    file.SetDistanceLine(label, value);

    // A total the trace does not have (the no-value marker) leaves its value
    // empty rather than printing the marker as a loss.
    CsvCatalogText(kMsgTotalLoss, label, sizeof label);
    const int32_t totalLoss = in.analysis->GetTotalLoss();
    if (totalLoss == CCsvFile::kNoValueMarker) {
        value[0] = '\0';
    } else {
        FormatCsvFixed(totalLoss / 1000.0, 3, "dB", value, sizeof value);
    }
    file.SetTotalLossLine(label, value);

    CsvCatalogText(kMsgTotalRl, label, sizeof label);
    const int32_t returnLoss = in.analysis->GetFunction75();
    // The marker is tested before the flag, so it can never be taken for a flagged loss, whatever
    // bits it has.
    if (returnLoss == CCsvFile::kNoValueMarker) {
        value[0] = '\0';
    } else if ((returnLoss & kCsvSaturatedFlag) != 0) {
        // The flag is taken off before scaling: 1088576 less 1048576 leaves 40000, printed as
        // "<40.000dB".
        ValueTextBuilder(value, sizeof value)
            .Append('<')
            .AppendFixed((returnLoss - kCsvSaturatedFlag) / 1000.0, 3)
            .Append("dB");
    } else {
        FormatCsvFixed(returnLoss / 1000.0, 3, "dB", value, sizeof value);
    }
    file.SetTotalReturnLossLine(label, value);

    CsvCatalogText(kMsgNumberOfEvent, label, sizeof label);
    ValueTextBuilder(value, sizeof value).AppendInt(count);
    file.SetEventCountLine(label, value);
}

// The decimals of the display and the eight column headings; distances in
// the distance unit (Analysis 78).
void FillCsvEventColumns(const CsvSources& in, CEventListCsvFile& file)
{
    file.SetDistanceDecimals(in.display->GetDigitDistance());
    file.SetLossDecimals(in.display->GetDigitDecibel());
    // Unit 1 is miles and 2 is kilofeet; anything else is shown as kilometres. The same unit picks
    // the loss-per-distance heading, so the two columns agree.
    const uint16_t unit = in.analysis->GetDistanceUnit();
    char unitText[kCsvText];
    CsvCatalogText(unit == 1 ? kMsgMiMile : unit == 2 ? kMsgKfKfeet : kMsgKm, unitText,
                   sizeof unitText);
    char distance[kCsvText + 2];
    CsvCatalogText(kMsgDistance, distance, sizeof distance);
    // The builder starts at the label's terminating zero and gets only the space left after it, so
    // the bracketed unit follows the label in the same buffer.
    ValueTextBuilder(distance + std::strlen(distance), sizeof distance - std::strlen(distance))
        .Append('(')
        .Append(unitText)
        .Append(')');
    // The index is the column number, so the order of the fills below has to match the order in
    // which the writer puts out its columns.
    char titles[CEventListCsvFile::kColumnCount][kCsvText + 2] = {};
    CsvCatalogText(kMsgEventNo, titles[0], kCsvText);
    lumidoc::values::CopyStringBounded(titles[1], distance, kCsvText);
    CsvCatalogTextWith(kMsgSpliceLoss, "(dB)", titles[2], kCsvText);
    CsvCatalogTextWith(kMsgReturnLoss, "(dB)", titles[3], kCsvText);
    CsvCatalogTextWith(kMsgCumulLoss, "(dB)", titles[4], kCsvText);
    lumidoc::values::CopyStringBounded(titles[5], lumidoc::values::GetLossPerDistanceUnitText(unit), kCsvText);
    CsvCatalogText(kMsgEventType, titles[6], kCsvText);
    CsvCatalogText(kMsgSectionIor, titles[7], kCsvText);
    // The writer takes an array of string pointers. They point into titles, which exists only
    // until this function returns.
    const char* pointers[CEventListCsvFile::kColumnCount];
    for (int32_t i = 0; i < CEventListCsvFile::kColumnCount; ++i) {
        pointers[i] = titles[i];
    }
    file.SetColumnTitles(pointers);
}

// The file interface of an export: a new file is created exclusively (the
// trace's many rows through the cache), a file that exists (the save let it
// pass as confirmed) is replaced only once the new one is whole.
class CsvTarget {
public:
    // The choice is made once, from what is at the path at construction. An existing regular file
    // always gets the replacing interface, even when cached is asked for; cached only matters for
    // a new file.
    CsvTarget(const char* path, bool cached)
    {
        uint64_t size = 0;
        if (lumidoc::util::GetRegularFileSize(path, size)) {
            file_ = &replacing_.emplace();
        } else if (cached) {
            file_ = &cached_.emplace();
        } else {
            file_ = &plain_.emplace();
        }
    }
    // The interface belongs to this object, so the CsvTarget has to live until Write has returned.
    // The constructor sets one in each of its branches, so the result is not null.
    IFileInterface* Get() const { return file_; }

private:
    // Only the chosen one of the three is ever constructed, inside this object and without a heap
    // allocation. Since file_ points at that member, the object has to stay where it was built; a
    // copy's file_ would still point into the original.
    std::optional<CFileInterface> plain_;
    std::optional<CFileCacheInterface> cached_;
    std::optional<CReplacingFileInterface> replacing_;
    IFileInterface* file_ = nullptr;
};

} // namespace

// Returns 0, or 1 with the reason in error. The text is composed in the caller's buffer, which
// must not be used by others during the call; SaveCsvByType holds the work buffer's lock for this.
int32_t CFileFileGram::ExportTraceCsv(const char* path, uint8_t* buffer, int32_t size, int32_t& error)
{
    const CsvSources in = ReadCsvSources(GetOwner());
    // Checked before the target is created, so missing sources end the export with a write error
    // before the path is touched.
    if (!in.Complete()) {
        error = kFileErrorWrite;
        return 1;
    }
    CsvTarget target(path, true);
    CTraceCsvFile file;
    file.Attach(reinterpret_cast<char*>(buffer), size, target.Get(), CCsvFile::kNoValueMarker);
    FillCsvMeasurementHeader(in, file);
    // All three unit names are supplied whatever the unit in use is, so the unit set here can be
    // any of them.
    file.SetDistanceUnit(in.analysis->GetDistanceUnit());
    char unit[kCsvText];
    CsvCatalogText(kMsgKm, unit, sizeof unit);
    file.SetKilometreUnitName(unit);
    CsvCatalogText(kMsgMiMile, unit, sizeof unit);
    file.SetMileUnitName(unit);
    CsvCatalogText(kMsgKfKfeet, unit, sizeof unit);
    file.SetKilofootUnitName(unit);
    // No rows are set in this method, unlike in the event exports: the writer is given the viewer
    // as the source of the trace.
    file.SetViewer(in.viewer);
    return file.Write(path, error) ? 0 : 1;
}

// Works like ExportTraceCsv, with the same results and the same need for exclusive use of the
// buffer, but fills in every row itself before Write.
int32_t CFileFileGram::ExportEventListCsv(const char* path, uint8_t* buffer, int32_t size, int32_t& error)
{
    const CsvSources in = ReadCsvSources(GetOwner());
    // The viewer is tested here because this line runs before Complete() has been asked.
    IEventList* list = in.viewer != nullptr ? in.viewer->GetEventList() : nullptr;
    if (!in.Complete() || list == nullptr) {
        error = kFileErrorWrite;
        return 1;
    }
    CsvTarget target(path, false);
    CEventListCsvFile file;
    file.Attach(reinterpret_cast<char*>(buffer), size, target.Get(), CCsvFile::kNoValueMarker);
    const int32_t count = list->GetEventCount();
    file.SetEndEventNumber(count);
    FillCsvMeasurementHeader(in, file);
    FillCsvAnalysisHeader(in, file);
    FillCsvTotalsHeader(in, count, file);
    FillCsvEventColumns(in, file);

    CAnalysisBaseGram& analysis = *in.analysis;
    char comment[kCsvText] = {};
    // Only a list with a reference event has a start row. Its values are read with index -1, and
    // it is not included in count.
    const bool startRow = list->HasReferenceEvent();
    file.SetHasStartRow(startRow);
    if (startRow) {
        file.SetStartRowReference();
        file.FormatStartRowDistance();
        file.FormatStartRowSpliceLoss(analysis.GetEventLoss(kCsvStartEvent));
        file.FormatStartRowReturnLoss(analysis.GetEventReturnLoss(kCsvStartEvent));
        file.FormatStartRowCumulativeLoss();
        file.ClearStartRowUnitLoss();
        file.FormatStartRowTypeCode(analysis.GetEventType(kCsvStartEvent));
        file.FormatStartRowSectionIor(analysis.GetFunction108(kCsvStartEvent));
        // The buffer starts out empty, so a query that writes nothing gives an empty comment.
        analysis.QueryFunction109(kCsvStartEvent, comment);
        file.SetStartRowComment(comment);
    }
    for (int32_t i = 0; i < count; ++i) {
        // Row and event number are the same and start at 0.
        file.SetEventNumber(i, i);
        // Converts hundredths of a metre to km: a marker at 150000 becomes 1.5. The writer was
        // given the decimals for display with the column headings.
        file.SetEventDistance(i, analysis.GetEventMarkerM2(i) / 100000.0);
        file.SetEventSpliceLoss(i, analysis.GetEventLoss(i));
        file.SetEventReturnLoss(i, analysis.GetEventReturnLoss(i));
        file.SetEventCumulativeLoss(i, analysis.GetEventCumulativeLoss(i));
        file.SetEventUnitLoss(i, analysis.GetEventUnitLoss(i));
        file.SetEventTypeCode(i, analysis.GetEventType(i));
        file.SetEventSectionIor(i, analysis.GetFunction108(i));
        // Cleared for each row; otherwise an event without a comment could show that of the row
        // before.
        comment[0] = '\0';
        analysis.QueryFunction109(i, comment);
        file.SetEventComment(i, comment);
    }
    return file.Write(path, error) ? 0 : 1;
}

// Same frame as ExportEventListCsv, but the rows come from the merge manager's list and Analysis
// functions 121 to 126. The totals header is not filled, so the file gets no total loss, total
// return loss or event count line from here.
int32_t CFileFileGram::ExportMergedEventListCsv(const char* path, uint8_t* buffer, int32_t size, int32_t& error)
{
    const CsvSources in = ReadCsvSources(GetOwner());
    const CTwoWaveformMergeManager* merge = GetOwner() != nullptr ? GetOwner()->GetTwoWaveformMergeManager() : nullptr;
    // Stays null when the owner, the manager or the list is missing; the test below turns each
    // case into a write error.
    const CMergeEventList* merged = merge != nullptr ? merge->GetMergedEventList() : nullptr;
    if (!in.Complete() || merged == nullptr) {
        error = kFileErrorWrite;
        return 1;
    }
    CsvTarget target(path, false);
    CMergeEventListCsvFile file;
    file.Attach(reinterpret_cast<char*>(buffer), size, target.Get(), CCsvFile::kNoValueMarker);
    const int32_t count = merged->GetRowCount();
    file.SetEndEventNumber(count);
    FillCsvMeasurementHeader(in, file);
    FillCsvAnalysisHeader(in, file);
    FillCsvEventColumns(in, file);

    CAnalysisBaseGram& analysis = *in.analysis;
    // Every merged row takes the acquisition's group index.
    const int32_t groupIndex = in.acquisition->GetIndexOfRefraction();
    file.SetHasStartRow(merged->HasStartRow());
    // The start row is set up as in the plain event export, except that no comment is set for it.
    if (merged->HasStartRow()) {
        file.SetStartRowReference();
        file.FormatStartRowDistance();
        file.FormatStartRowSpliceLoss(analysis.GetFunction122(kCsvStartEvent));
        file.FormatStartRowReturnLoss(analysis.GetFunction123(kCsvStartEvent));
        file.FormatStartRowCumulativeLoss();
        file.ClearStartRowUnitLoss();
        file.FormatStartRowTypeCode(analysis.GetFunction126(kCsvStartEvent));
        file.FormatStartRowSectionIor(groupIndex);
    }
    char comment[kCsvText] = {};
    for (int32_t i = 0; i < count; ++i) {
        file.SetEventNumber(i, i);
        // Functions 121 to 126 supply, in this order, distance, splice loss, return loss,
        // cumulative loss, unit loss and type.
        file.SetEventDistance(i, analysis.GetFunction121(i) / 100000.0);
        file.SetEventSpliceLoss(i, analysis.GetFunction122(i));
        file.SetEventReturnLoss(i, analysis.GetFunction123(i));
        file.SetEventCumulativeLoss(i, analysis.GetFunction124(i));
        file.SetEventUnitLoss(i, analysis.GetFunction125(i));
        file.SetEventTypeCode(i, analysis.GetFunction126(i));
        file.SetEventSectionIor(i, groupIndex);
        comment[0] = '\0';
        // Comments come from the same query, by row index, as in the plain event export.
        analysis.QueryFunction109(i, comment);
        file.SetEventComment(i, comment);
    }
    return file.Write(path, error) ? 0 : 1;
}

// Returns 0 on success, a message id when there is nothing to save, or the error code of a failed
// export. Everything is checked before the lock is taken, so a refused save neither waits for the
// buffer nor touches the file.
int32_t CFileFileGram::SaveCsvByType(uint16_t type, const char* path)
{
    CGram* owner = GetOwner();
    IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    // The three exporters share one signature, so the branches only choose, and a single call at
    // the end runs the choice under the lock.
    int32_t (CFileFileGram::*exporter)(const char*, uint8_t*, int32_t, int32_t&) = nullptr;
    if (type == kCsvTraceType) {
        if (trace == nullptr || !trace->HasData()) {
            std::fprintf(stderr, "file save: trace CSV without trace data\n");
            return kMsgNoTraceDataToSave;
        }
        exporter = &CFileFileGram::ExportTraceCsv;
    } else if (type == kCsvEventType) {
        CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
        // The view in use decides which list is checked and exported: in the merge view the
        // trace's own events are not considered, even when the merged list is empty.
        if (analysis != nullptr && analysis->GetFunction56() == kCsvMergeView) {
            const CTwoWaveformMergeManager* merge = owner->GetTwoWaveformMergeManager();
            const CMergeEventList* merged = merge != nullptr ? merge->GetMergedEventList() : nullptr;
            if (merged == nullptr || merged->GetRowCount() <= 0) {
                std::fprintf(stderr, "file save: merged event CSV without events\n");
                return kMsgNoEventDataToSave;
            }
            exporter = &CFileFileGram::ExportMergedEventListCsv;
        } else {
            const IEventList* list = viewer != nullptr ? viewer->GetEventList() : nullptr;
            if (list == nullptr || list->GetEventCount() <= 0) {
                std::fprintf(stderr, "file save: event CSV without events\n");
                return kMsgNoEventDataToSave;
            }
            exporter = &CFileFileGram::ExportEventListCsv;
        }
    } else {
        // Any other type counts as done: 0 is returned although no file is written.
        return 0;
    }
    // The writers compose the file in the shared work buffer; a failed
    // export leaves no file of its own behind and the old file whole.
    std::lock_guard<std::mutex> lock(GetSharedWorkBufferLock());
    int32_t error = 0;
    // The exporter's 1 only signals failure, so the caller gets the code from error instead. The
    // lock is held until the export has returned, because the buffer is in use up to the end of
    // Write.
    return (this->*exporter)(path, GetSharedWorkBuffer(), GetSharedWorkBufferSize(), error) == 0 ? 0 : error;
}
