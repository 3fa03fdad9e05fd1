#pragma once
// Base of the CSV exports: 19 header lines (label and value), the cell mode
// that decides which numeric cells are printed, and the assembly of the text
// in the caller's buffer. The text is RFC 4180 CSV: records end with CR LF,
// a cell holding a comma, double quote, CR or LF is enclosed in double quotes
// with its quotes doubled. Numbers never depend on the process locale.
// Nothing is written past the buffer: an append that would not fit is
// dropped and remembered, and the writer then fails with the write error.
// Files are created new through an IFileInterface (mode "w", never replacing
// a file); a failed write or close abandons the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

class IFileInterface;

class CCsvFile {
public:
    static constexpr int32_t kHeaderLineCount = 19;
    static constexpr size_t kTextSize = 100; // texts keep at most 99 characters
    static constexpr int32_t kNoValueMarker = static_cast<int32_t>(0xEFFFFFFFu);

    CCsvFile();
    virtual ~CCsvFile() = default;
    CCsvFile(const CCsvFile&) = delete;
    CCsvFile& operator=(const CCsvFile&) = delete;

    // Writes the file at path; false with a file-error code in error.
    virtual bool Write(const char* path, int32_t& error) = 0;
    // The text buffer, the file interface and the no-value marker; cell mode 1.
    virtual void Attach(char* buffer, int32_t bufferSize, IFileInterface* file, int32_t noValue);
    virtual void NewLine();
    virtual void Comma();
    // label "," value, then the end of the record.
    virtual void WriteLabelValue(const char* label, const char* value);
    // Header line 0 .. 18 as label and value; other lines write nothing.
    virtual void WriteHeaderLine(int32_t line);
    // The cell and ","; the cell and the end of the record.
    virtual void WriteField(const char* text);
    virtual void WriteLastField(const char* text);

    // The header lines, in line order; label and value keep 99 characters each.
    void SetLabelLine(const char* label, const char* value) { SetHeaderLine(0, label, value); }
    void SetDateLine(const char* label, const char* value) { SetHeaderLine(1, label, value); }
    void SetWavelengthLine(const char* label, const char* value) { SetHeaderLine(2, label, value); }
    void SetDistanceRangeLine(const char* label, const char* value) { SetHeaderLine(3, label, value); }
    void SetPulseWidthLine(const char* label, const char* value) { SetHeaderLine(4, label, value); }
    void SetAttenuationLine(const char* label, const char* value) { SetHeaderLine(5, label, value); }
    void SetAveragingLine(const char* label, const char* value) { SetHeaderLine(6, label, value); }
    void SetIorLine(const char* label, const char* value) { SetHeaderLine(7, label, value); }
    void SetDataSizeLine(const char* label, const char* value) { SetHeaderLine(8, label, value); }
    void SetSampleIntervalLine(const char* label, const char* value) { SetHeaderLine(9, label, value); }
    void SetApproxMethodLine(const char* label, const char* value) { SetHeaderLine(10, label, value); }
    void SetBackscatterLevelLine(const char* label, const char* value) { SetHeaderLine(11, label, value); }
    void SetSpliceLossLine(const char* label, const char* value) { SetHeaderLine(12, label, value); }
    void SetReturnLossLine(const char* label, const char* value) { SetHeaderLine(13, label, value); }
    void SetEndOfFiberLine(const char* label, const char* value) { SetHeaderLine(14, label, value); }
    void SetDistanceLine(const char* label, const char* value) { SetHeaderLine(15, label, value); }
    void SetTotalLossLine(const char* label, const char* value) { SetHeaderLine(16, label, value); }
    void SetTotalReturnLossLine(const char* label, const char* value) { SetHeaderLine(17, label, value); }
    void SetEventCountLine(const char* label, const char* value) { SetHeaderLine(18, label, value); }

    int32_t GetLastError() const { return lastError_; }

protected:
    // True when a numeric cell of this value is printed: always in cell
    // mode 0, unless it is the no-value marker in mode 1, never otherwise.
    bool ShowsValue(int32_t value) const;
    // Header lines first .. last, each label "," value.
    void WriteHeaderLines(int32_t first, int32_t last);
    // Lines 1 and 2, an empty line, lines 3 to 10, an empty line: the head
    // that every export starts with.
    void WriteMeasurementHeader();
    // Appends raw text; dropped and remembered when it would not fit.
    void Append(std::string_view text);
    // Empties the buffer and forgets an earlier overflow.
    void ClearText();
    bool HasOverflowed() const { return overflow_; }
    char* Text() const { return buffer_; }
    int32_t UsedLength() const { return usedLength_; }
    int32_t BufferSize() const { return bufferSize_; }

    // The file steps; each failure records its code in error and the last
    // error, abandons a file it created and answers false.
    bool Fail(int32_t code, int32_t& error);
    bool CreateFile(const char* path, int32_t& error);
    // Writes the used text to the open file and empties the buffer.
    bool WriteText(int32_t& error);
    bool CloseFile(int32_t& error);
    // Error 0, true.
    bool Succeed(int32_t& error);

private:
    void SetHeaderLine(int32_t line, const char* label, const char* value);
    void AppendCell(const char* text);

    IFileInterface* file_ = nullptr;
    char* buffer_ = nullptr;
    int32_t bufferSize_ = 0;
    int32_t usedLength_ = 0;
    int32_t lastError_ = 0;
    uint8_t cellMode_ = 0;
    int32_t noValue_ = kNoValueMarker;
    bool overflow_ = false;
    bool fileOpen_ = false;
    char headerLabels_[kHeaderLineCount][kTextSize] = {};
    char headerValues_[kHeaderLineCount][kTextSize] = {};
};
