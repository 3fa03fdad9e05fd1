/*
 * Stores an event table column by column and turns it into CSV text when the file is written.
 * Attach comes first, because it empties the rows, titles and start row; then the setters fill
 * them, and SetEndEventNumber must have accepted a count before a write can succeed.
 * WriteEventFile builds the complete text in the buffer and touches the file only when everything
 * fitted. Start row cells are kept as finished text, while event rows stay numeric until
 * WriteEventRow formats them, so decimals set late still affect the event rows but not the start
 * row.
 */
#include "fileio/csv/EventListCsvFile.h"

#include "fileio/io/FileErrorCode.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueTextBuilder.h"

#include <algorithm>

namespace {

using lumidoc::values::ValueTextBuilder;

bool IsEventListRow(int32_t n)
{
    return n >= 0 && n < CEventListCsvFile::kRowCount;
}

// Taking the column as an array reference ties it to kRowCount at compile time, so one index check
// serves the integer and the double columns alike.
template <typename T>
bool StoreEventListValue(T (&column)[CEventListCsvFile::kRowCount], int32_t n, T value)
{
    if (!IsEventListRow(n)) {
        return false;
    }
    column[n] = value;
    return true;
}

bool StoreEventListDecimals(uint16_t& field, int32_t decimals)
{
    // The upper limit keeps the narrowing to 16 bits from changing the value. The formatters add
    // one when printing: 2 stored here gives three decimals.
    if (decimals < 1 || decimals > UINT16_MAX) {
        return false;
    }
    field = static_cast<uint16_t>(decimals);
    return true;
}

// 1 "R", 2 "S+", 3 "S-", 4 "B", 5 "SP"; empty for any other code or for a
// code above the limit (the start row knows only the first three).
const char* EventListTypeText(int32_t code, int32_t highestCode)
{
    static const char* const texts[] = {"R", "S+", "S-", "B", "SP"};
    // The limit is tested before the index is formed: code 4 gives "B" with limit 5 but an empty
    // text with limit 3.
    return code >= 1 && code <= highestCode ? texts[code - 1] : "";
}

} // namespace

CEventListCsvFile::CEventListCsvFile() = default;

void CEventListCsvFile::Attach(char* buffer, int32_t bufferSize, IFileInterface* file, int32_t noValue)
{
    // The base call sets the marker and cell mode 1 that ShowsValue relies on. Decimals and header
    // lines keep their earlier values.
    CCsvFile::Attach(buffer, bufferSize, file, noValue);
    eventCount_ = 0;
    for (char* title : titles_) {
        title[0] = '\0';
    }
    hasStartRow_ = 0;
    for (char* cell : startRow_) {
        cell[0] = '\0';
    }
    lessThanMask_ = kLessThanMask;
    ClearRows();
}

void CEventListCsvFile::ClearRows()
{
    // Cleared numbers are 0, not the no-value marker, so a row left unset prints zeros unless the
    // marker itself is 0. Its type cell is empty, because code 0 has no text.
    std::fill(std::begin(numbers_), std::end(numbers_), 0);
    std::fill(std::begin(distances_), std::end(distances_), 0.0);
    std::fill(std::begin(spliceLosses_), std::end(spliceLosses_), 0);
    std::fill(std::begin(returnLosses_), std::end(returnLosses_), 0);
    std::fill(std::begin(cumulativeLosses_), std::end(cumulativeLosses_), 0);
    std::fill(std::begin(unitLosses_), std::end(unitLosses_), 0);
    std::fill(std::begin(typeCodes_), std::end(typeCodes_), 0);
    std::fill(std::begin(sectionIors_), std::end(sectionIors_), 0);
    for (char* comment : comments_) {
        comment[0] = '\0';
    }
}

bool CEventListCsvFile::SetEndEventNumber(int32_t count)
{
    // The rows stop at the table's size: a larger count would print past them.
    if (count < 1 || count > kRowCount) {
        return false;
    }
    // The count has two uses: the number of rows written, and the event number printed as END.
    eventCount_ = count;
    return true;
}

bool CEventListCsvFile::SetDistanceDecimals(int32_t decimals)
{
    return StoreEventListDecimals(distanceDecimals_, decimals);
}

bool CEventListCsvFile::SetLossDecimals(int32_t decimals)
{
    return StoreEventListDecimals(lossDecimals_, decimals);
}

bool CEventListCsvFile::SetEventNumber(int32_t n, int32_t number)
{
    return StoreEventListValue(numbers_, n, number);
}

bool CEventListCsvFile::SetEventDistance(int32_t n, double distance)
{
    return StoreEventListValue(distances_, n, distance);
}

bool CEventListCsvFile::SetEventSpliceLoss(int32_t n, int32_t thousandths)
{
    return StoreEventListValue(spliceLosses_, n, thousandths);
}

bool CEventListCsvFile::SetEventReturnLoss(int32_t n, int32_t thousandths)
{
    return StoreEventListValue(returnLosses_, n, thousandths);
}

bool CEventListCsvFile::SetEventCumulativeLoss(int32_t n, int32_t thousandths)
{
    return StoreEventListValue(cumulativeLosses_, n, thousandths);
}

bool CEventListCsvFile::SetEventUnitLoss(int32_t n, int32_t thousandths)
{
    return StoreEventListValue(unitLosses_, n, thousandths);
}

bool CEventListCsvFile::SetEventTypeCode(int32_t n, int32_t code)
{
    return StoreEventListValue(typeCodes_, n, code);
}

bool CEventListCsvFile::SetEventSectionIor(int32_t n, int32_t hundredThousandths)
{
    return StoreEventListValue(sectionIors_, n, hundredThousandths);
}

bool CEventListCsvFile::SetEventComment(int32_t n, const char* text)
{
    if (!IsEventListRow(n)) {
        return false;
    }
    lumidoc::values::CopyStringBounded(comments_[n], text != nullptr ? text : "", kTextSize);
    return true;
}

void CEventListCsvFile::SetColumnTitles(const char* const titles[kColumnCount])
{
    for (int32_t i = 0; i < kColumnCount; ++i) {
        // A null array empties all eight titles, just as a null entry empties one.
        const char* title = titles != nullptr && titles[i] != nullptr ? titles[i] : "";
        lumidoc::values::CopyStringBounded(titles_[i], title, kTextSize);
    }
}

void CEventListCsvFile::SetHasStartRow(bool on)
{
    hasStartRow_ = on ? 1 : 0;
}

void CEventListCsvFile::SetStartRowReference()
{
    lumidoc::values::CopyStringBounded(startRow_[kStartNumber], "REF", kTextSize);
}

void CEventListCsvFile::FormatStartRowDistance()
{
    FormatEventListDistance(0.0, startRow_[kStartDistance]);
}

void CEventListCsvFile::FormatStartRowSpliceLoss(int32_t thousandths)
{
    FormatEventListLoss(thousandths, startRow_[kStartSplice]);
}

void CEventListCsvFile::FormatStartRowReturnLoss(int32_t thousandths)
{
    FormatEventListReturnLoss(thousandths, startRow_[kStartReturn]);
}

void CEventListCsvFile::FormatStartRowCumulativeLoss()
{
    // Written without asking ShowsValue, so the zero appears whatever the marker is; with loss
    // decimals 2 it reads 0.000.
    ValueTextBuilder(startRow_[kStartCumulative], kTextSize).AppendFixed(0.0, lossDecimals_ + 1);
}

void CEventListCsvFile::ClearStartRowUnitLoss()
{
    startRow_[kStartUnit][0] = '\0';
}

void CEventListCsvFile::FormatStartRowTypeCode(int32_t code)
{
    lumidoc::values::CopyStringBounded(startRow_[kStartType], EventListTypeText(code, 3), kTextSize);
}

void CEventListCsvFile::FormatStartRowSectionIor(int32_t hundredThousandths)
{
    FormatEventListIor(hundredThousandths, startRow_[kStartIor]);
}

void CEventListCsvFile::SetStartRowComment(const char* text)
{
    lumidoc::values::CopyStringBounded(startRow_[kStartComment], text != nullptr ? text : "", kTextSize);
}

void CEventListCsvFile::FormatEventListDistance(double distance, char* cell) const
{
    ValueTextBuilder(cell, kTextSize).AppendFixed(distance, distanceDecimals_ + 1);
}

void CEventListCsvFile::FormatEventListLoss(int32_t thousandths, char* cell) const
{
    ValueTextBuilder text(cell, kTextSize);
    if (ShowsValue(thousandths)) {
        text.AppendFixed(lumidoc::values::FromThousandths(thousandths), lossDecimals_ + 1);
    }
}

void CEventListCsvFile::FormatEventListReturnLoss(int32_t thousandths, char* cell) const
{
    // The marker has to be ruled out first: the default 0xEFFFFFFF also contains the mask bit and
    // would otherwise print as a limit. With loss decimals 2, 1088576 is 0x100000 + 40000 and
    // prints as <40.000, while a plain 40000 prints as 40.000.
    if (!ShowsValue(thousandths) || (thousandths & lessThanMask_) != lessThanMask_) {
        FormatEventListLoss(thousandths, cell);
        return;
    }
    // A return loss beyond the measurable range: "<" and the limit.
    ValueTextBuilder(cell, kTextSize)
        .Append('<')
        .AppendFixed(lumidoc::values::FromThousandths(thousandths & ~lessThanMask_), lossDecimals_ + 1);
}

void CEventListCsvFile::FormatEventListUnitLoss(int32_t thousandths, char* cell) const
{
    // The cell stays empty outside this range whatever the cell mode: 99999 still prints as 99.999
    // with loss decimals 2, 100000 does not.
    if (thousandths < -99999 || thousandths > 99999) {
        cell[0] = '\0';
        return;
    }
    FormatEventListLoss(thousandths, cell);
}

void CEventListCsvFile::FormatEventListIor(int32_t hundredThousandths, char* cell) const
{
    ValueTextBuilder text(cell, kTextSize);
    if (ShowsValue(hundredThousandths)) {
        // Always five decimals, independent of the decimals set: 146820 prints as 1.46820.
        text.AppendFixed(hundredThousandths / 100000.0, 5);
    }
}

void CEventListCsvFile::WriteEventRow(int32_t n)
{
    char cell[kTextSize];
    // Stored numbers count from 0 and are printed from 1. With a count of 5, the row whose stored
    // number is 4 prints END and number 3 prints 4; the stored number decides, not the row's
    // position.
    if (numbers_[n] + 1 == eventCount_) {
        WriteField("END");
    } else {
        ValueTextBuilder(cell, sizeof cell).AppendInt(static_cast<int64_t>(numbers_[n]) + 1);
        WriteField(cell);
    }
    FormatEventListDistance(distances_[n], cell);
    WriteField(cell);
    FormatEventListLoss(spliceLosses_[n], cell);
    WriteField(cell);
    FormatEventListReturnLoss(returnLosses_[n], cell);
    WriteField(cell);
    FormatEventListLoss(cumulativeLosses_[n], cell);
    WriteField(cell);
    FormatEventListUnitLoss(unitLosses_[n], cell);
    WriteField(cell);
    WriteField(EventListTypeText(typeCodes_[n], 5));
    FormatEventListIor(sectionIors_[n], cell);
    WriteField(cell);
    WriteLastField(comments_[n]);
}

bool CEventListCsvFile::Write(const char* path, int32_t& error)
{
    return WriteEventFile(path, error, true);
}

bool CEventListCsvFile::WriteEventFile(const char* path, int32_t& error, bool withTotals)
{
    // The count is 0 after Attach, so a write without an accepted count fails here, before a file
    // exists.
    if (eventCount_ <= 0) {
        return Fail(kFileErrorWrite, error);
    }
    ClearText();
    WriteMeasurementHeader();
    WriteHeaderLines(10, 14);
    NewLine();
    if (withTotals) {
        WriteHeaderLines(15, 18);
        NewLine();
    }
    // With or without the totals, this makes two empty lines before the titles.
    NewLine();
    // The title record has eight cells and the rows have nine; the comment comes last, beyond the
    // titles.
    for (int32_t i = 0; i < kColumnCount - 1; ++i) {
        WriteField(titles_[i]);
    }
    WriteLastField(titles_[kColumnCount - 1]);
    if (hasStartRow_ != 0) {
        for (int32_t i = 0; i < kStartRowCellCount - 1; ++i) {
            WriteField(startRow_[i]);
        }
        WriteLastField(startRow_[kStartRowCellCount - 1]);
    }
    for (int32_t n = 0; n < eventCount_; ++n) {
        WriteEventRow(n);
    }
    // Pads in steps of up to 32 spaces and ends exactly on the minimum: from 490 bytes it adds 23.
    // The overflow test is needed to end the loop when the buffer is smaller than the minimum,
    // since a dropped append no longer raises the length.
    while (!HasOverflowed() && UsedLength() < kMinimumFileSize) {
        static constexpr std::string_view kSpaces = "                                ";
        Append(kSpaces.substr(0, std::min<size_t>(kSpaces.size(), kMinimumFileSize - UsedLength())));
    }
    // A file that does not fit the buffer is refused before it is created.
    if (HasOverflowed()) {
        return Fail(kFileErrorWrite, error);
    }
    // The steps stop at the first failure, and that step has already stored its code in error.
    if (!CreateFile(path, error) || !WriteText(error) || !CloseFile(error)) {
        return false;
    }
    return Succeed(error);
}
