/*
 * Exports a waveform as CSV, one record of distance and level per data point. Write assembles the
 * header in the buffer, creates the file and then passes each formatted point to
 * AppendTracePointLine, which writes the buffer out whenever the next record would not fit. The
 * trace may therefore be much longer than the buffer, but the header must fit whole.
 */
#include "fileio/csv/TraceCsvFile.h"

#include "fileio/io/FileErrorCode.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueTextBuilder.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

namespace {

constexpr double kTraceCsvMilesPerKilometre = 0.621371192;
constexpr double kTraceCsvKilofeetPerKilometre = 3.280839895;

} // namespace

void CTraceCsvFile::SetKilometreUnitName(const char* name)
{
    lumidoc::values::CopyStringBounded(kilometreName_, name != nullptr ? name : "", kTextSize);
}

void CTraceCsvFile::SetMileUnitName(const char* name)
{
    lumidoc::values::CopyStringBounded(mileName_, name != nullptr ? name : "", kTextSize);
}

void CTraceCsvFile::SetKilofootUnitName(const char* name)
{
    lumidoc::values::CopyStringBounded(kilofootName_, name != nullptr ? name : "", kTextSize);
}

bool CTraceCsvFile::AppendTracePointLine(const char* line, int32_t length, int32_t& error)
{
    // Testing the room first keeps Append from overflowing and records from being split. With 990
    // of 1000 bytes used, a 17-byte record sends the 990 to the file and starts the buffer anew.
    // The file must already be open.
    if (length > BufferSize() - UsedLength()) {
        if (!WriteText(error)) {
            return false;
        }
        // Even the emptied buffer is too small, so the export fails and the file is abandoned.
        if (length > BufferSize()) {
            return Fail(kFileErrorWrite, error);
        }
    }
    Append(std::string_view(line, static_cast<size_t>(length)));
    return true;
}

bool CTraceCsvFile::Write(const char* path, int32_t& error)
{
    const IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    if (trace == nullptr) {
        return Fail(kFileErrorWrite, error);
    }
    ClearText();
    WriteMeasurementHeader();
    const char* unitName = distanceUnit_ == kUnitKilometre ? kilometreName_
                           : distanceUnit_ == kUnitMile    ? mileName_
                                                           : kilofootName_;
    // Room for a name of 99 characters, two brackets and the terminator.
    char column[kTextSize + 2];
    lumidoc::values::ValueTextBuilder(column, sizeof column).Append('[').Append(unitName).Append(']');
    WriteField(column);
    WriteLastField("[dB]");
    // A header that does not fit the buffer is refused before the file exists.
    if (HasOverflowed()) {
        return Fail(kFileErrorWrite, error);
    }
    if (!CreateFile(path, error)) {
        return false;
    }

    // Metres of fibre per point and of the acquisition offset: one 10-ps unit
    // is c x 10^-11 / n metres, n the group index / 100,000.
    const double lightFactor = lumidoc::values::GetSpeedOfLight() / 1e8;
    const double groupIndex = trace->GetGroupIndex() / 1e5;
    // For example, an interval of 1000 at group index 146820 gives 2.99792458 x 1 / 1.4682, about
    // 2.0419 m per point.
    const double step = lightFactor * (trace->GetSamplingInterval() / 1000.0) / groupIndex;
    const double start = lightFactor * (trace->GetAcquisitionOffset() / 1000.0) / groupIndex;
    double reference = 0.0;
    IEventList* events = viewer_->GetEventList();
    if (events != nullptr && events->HasReferenceEvent()) {
        const CEventItem* item = events->GetReferenceItem();
        const int32_t point = item != nullptr && item->GetMarker() != nullptr
                                  ? item->GetMarker()->GetMarkerPoint(IMarker::kEventPointKind)
                                  : -1;
        // Without a usable reference point the reference stays 0. With one, start cancels out
        // below: each distance becomes (i - point) * step, negative for points before the
        // reference.
        if (point >= 0) {
            reference = point * step + start;
        }
    }
    const double unitFactor = distanceUnit_ == kUnitKilometre ? 1.0
                              : distanceUnit_ == kUnitMile    ? kTraceCsvMilesPerKilometre
                                                              : kTraceCsvKilofeetPerKilometre;

    const int32_t count = trace->GetDataPointCount();
    for (int32_t i = 0; i < count; ++i) {
        char line[96];
        lumidoc::values::ValueTextBuilder text(line, sizeof line);
        // Metres become kilometres before the unit factor applies: 2041.9 m prints as 2.04190, or
        // as 1.26878 in miles. A data point of 12345 prints as 12.345.
        text.AppendFixed((i * step + start - reference) / 1000.0 * unitFactor, 5)
            .Append(',')
            .AppendFixed(trace->GetDataPoint(i) / 1000.0, 3)
            .Append("\r\n");
        if (!AppendTracePointLine(line, static_cast<int32_t>(text.Length()), error)) {
            return false;
        }
    }
    // Writes what is still in the buffer; for a short trace that is the whole file, header
    // included.
    if (!WriteText(error) || !CloseFile(error)) {
        return false;
    }
    return Succeed(error);
}
