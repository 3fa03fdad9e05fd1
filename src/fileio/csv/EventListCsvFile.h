#pragma once
// The CSV export of a trace's event table: the header lines, eight column
// titles, an optional start-point row and one row per event (number,
// distance, splice loss, return loss, cumulative loss, unit loss, type,
// section group index, comment). The values are kept as given and printed
// when the file is written: numbers with one decimal more than the decimals
// set, losses in thousandths of a dB, group indexes in hundred-thousandths.
// The whole file is assembled in the caller's buffer and written in one
// call; a file shorter than 513 bytes is padded with spaces.

#include "fileio/csv/CsvFile.h"

class CEventListCsvFile : public CCsvFile {
public:
    static constexpr int32_t kRowCount = 105;
    static constexpr int32_t kColumnCount = 8;
    static constexpr int32_t kStartRowCellCount = 9;
    static constexpr int32_t kLessThanMask = 0x100000;
    static constexpr int32_t kMinimumFileSize = 513;

    CEventListCsvFile();

    bool Write(const char* path, int32_t& error) override;
    // Also empties the titles, the start row and every row.
    void Attach(char* buffer, int32_t bufferSize, IFileInterface* file, int32_t noValue) override;

    // Refused below 1 and above the row count.
    bool SetEndEventNumber(int32_t count);
    // Refused below 1.
    bool SetDistanceDecimals(int32_t decimals);
    bool SetLossDecimals(int32_t decimals);

    // Row n (0 .. 104); refused outside.
    bool SetEventNumber(int32_t n, int32_t number);
    bool SetEventDistance(int32_t n, double distance);
    bool SetEventSpliceLoss(int32_t n, int32_t thousandths);
    bool SetEventReturnLoss(int32_t n, int32_t thousandths);
    bool SetEventCumulativeLoss(int32_t n, int32_t thousandths);
    bool SetEventUnitLoss(int32_t n, int32_t thousandths);
    bool SetEventTypeCode(int32_t n, int32_t code);
    bool SetEventSectionIor(int32_t n, int32_t hundredThousandths);
    bool SetEventComment(int32_t n, const char* text);

    // Eight texts (null entries are empty).
    void SetColumnTitles(const char* const titles[kColumnCount]);

    // The start-point row: its cells are formatted when set, with the
    // decimals and the cell mode of that moment.
    void SetHasStartRow(bool on);
    void SetStartRowReference();
    void FormatStartRowDistance();
    void FormatStartRowSpliceLoss(int32_t thousandths);
    void FormatStartRowReturnLoss(int32_t thousandths);
    void FormatStartRowCumulativeLoss();
    void ClearStartRowUnitLoss();
    void FormatStartRowTypeCode(int32_t code);
    void FormatStartRowSectionIor(int32_t hundredThousandths);
    void SetStartRowComment(const char* text);

protected:
    // The event file with header lines 16 to 19 (the event table) or without
    // them (the merged table).
    bool WriteEventFile(const char* path, int32_t& error, bool withTotals);

private:
    enum StartRowCell { kStartNumber, kStartDistance, kStartSplice, kStartReturn, kStartCumulative,
                        kStartUnit, kStartType, kStartIor, kStartComment };

    void ClearRows();
    void FormatEventListDistance(double distance, char* cell) const;
    void FormatEventListLoss(int32_t thousandths, char* cell) const;
    void FormatEventListReturnLoss(int32_t thousandths, char* cell) const;
    void FormatEventListUnitLoss(int32_t thousandths, char* cell) const;
    void FormatEventListIor(int32_t hundredThousandths, char* cell) const;
    void WriteEventRow(int32_t n);

    uint16_t distanceDecimals_ = 0;
    uint16_t lossDecimals_ = 0;
    int32_t eventCount_ = 0;
    char titles_[kColumnCount][kTextSize] = {};
    uint8_t hasStartRow_ = 0;
    char startRow_[kStartRowCellCount][kTextSize] = {};
    int32_t lessThanMask_ = kLessThanMask;
    int32_t numbers_[kRowCount] = {};
    double distances_[kRowCount] = {};
    int32_t spliceLosses_[kRowCount] = {};
    int32_t returnLosses_[kRowCount] = {};
    int32_t cumulativeLosses_[kRowCount] = {};
    int32_t unitLosses_[kRowCount] = {};
    int32_t typeCodes_[kRowCount] = {};
    int32_t sectionIors_[kRowCount] = {};
    char comments_[kRowCount][kTextSize] = {};
};
