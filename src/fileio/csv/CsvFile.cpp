/*
 * Assembles CSV text in a buffer the caller owns and passes it to a file through the attached
 * interface. All text goes through Append, which alone checks the room and sets the overflow flag.
 * The file steps run in the order CreateFile, WriteText, CloseFile, Succeed; CreateFile must
 * succeed first, because it is the step that checks the interface pointer.
 */
#include "fileio/csv/CsvFile.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "platform/values/MeasurementMath.h"

#include <cstring>

CCsvFile::CCsvFile() = default;

void CCsvFile::Attach(char* buffer, int32_t bufferSize, IFileInterface* file, int32_t noValue)
{
    buffer_ = buffer;
    // A null buffer gets size 0, so the first non-empty append counts as overflow and never
    // reaches the copy.
    bufferSize_ = buffer != nullptr && bufferSize > 0 ? bufferSize : 0;
    file_ = file;
    cellMode_ = 1;
    noValue_ = noValue;
    ClearText();
}

void CCsvFile::NewLine()
{
    Append("\r\n");
}

void CCsvFile::Comma()
{
    Append(",");
}

void CCsvFile::WriteLabelValue(const char* label, const char* value)
{
    WriteField(label);
    WriteLastField(value);
}

void CCsvFile::WriteHeaderLine(int32_t line)
{
    if (line >= 0 && line < kHeaderLineCount) {
        WriteLabelValue(headerLabels_[line], headerValues_[line]);
    }
}

void CCsvFile::WriteField(const char* text)
{
    AppendCell(text);
    Comma();
}

void CCsvFile::WriteLastField(const char* text)
{
    AppendCell(text);
    NewLine();
}

bool CCsvFile::ShowsValue(int32_t value) const
{
    if (cellMode_ == 0) {
        return true;
    }
    return cellMode_ == 1 && value != noValue_;
}

void CCsvFile::WriteHeaderLines(int32_t first, int32_t last)
{
    for (int32_t line = first; line <= last; ++line) {
        WriteHeaderLine(line);
    }
}

void CCsvFile::WriteMeasurementHeader()
{
    WriteHeaderLines(0, 1);
    NewLine();
    WriteHeaderLines(2, 9);
    NewLine();
}

void CCsvFile::Append(std::string_view text)
{
    if (text.empty()) {
        return;
    }
    // Once one piece is dropped, later ones are dropped too, even if they would fit, so the text
    // has no gaps. No terminator is stored; usedLength_ alone marks the end.
    if (overflow_ || text.size() > static_cast<size_t>(bufferSize_ - usedLength_)) {
        overflow_ = true;
        return;
    }
    std::memcpy(buffer_ + usedLength_, text.data(), text.size());
    usedLength_ += static_cast<int32_t>(text.size());
}

void CCsvFile::ClearText()
{
    usedLength_ = 0;
    overflow_ = false;
}

void CCsvFile::AppendCell(const char* text)
{
    const std::string_view cell(text != nullptr ? text : "");
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        Append(cell);
        return;
    }
    Append("\"");
    size_t start = 0;
    // Each pass copies up to and including a quote, then adds a second one: for a"b it appends a"
    // and ", then the rest b follows after the loop.
    for (size_t quote = cell.find('"'); quote != std::string_view::npos; quote = cell.find('"', start)) {
        Append(cell.substr(start, quote + 1 - start));
        Append("\"");
        start = quote + 1;
    }
    Append(cell.substr(start));
    Append("\"");
}

void CCsvFile::SetHeaderLine(int32_t line, const char* label, const char* value)
{
    // The index is not checked here; the inline setters pass the constants 0 to 18.
    lumidoc::values::CopyStringBounded(headerLabels_[line], label != nullptr ? label : "", kTextSize);
    lumidoc::values::CopyStringBounded(headerValues_[line], value != nullptr ? value : "", kTextSize);
}

bool CCsvFile::Fail(int32_t code, int32_t& error)
{
    // After a failed Open the flag is still false, so a file that was already there is not
    // abandoned.
    if (fileOpen_ && file_ != nullptr) {
        // The file was created by this writer: a cut one must not stay behind.
        fileOpen_ = false;
        file_->Abandon();
    }
    lastError_ = error = code;
    return false;
}

bool CCsvFile::CreateFile(const char* path, int32_t& error)
{
    if (file_ == nullptr) {
        return Fail(kFileErrorOpen, error);
    }
    const int32_t opened = file_->Open(path, "w");
    if (opened != 0) {
        return Fail(opened, error);
    }
    fileOpen_ = true;
    return true;
}

bool CCsvFile::WriteText(int32_t& error)
{
    if (usedLength_ > 0) {
        const int32_t written = file_->Write(buffer_, static_cast<uint32_t>(usedLength_));
        // A short or a negative result counts as failure.
        if (written < usedLength_) {
            return Fail(file_->GetWriteErrorCode(), error);
        }
    }
    // The emptied buffer can be filled again, so a long file can be written in several pieces.
    ClearText();
    return true;
}

bool CCsvFile::CloseFile(int32_t& error)
{
    // A full disk often shows only when the stream is written out here; the
    // interfaces answer the code of the failure (1 without an open file).
    const int32_t closed = file_->Close();
    if (closed != 0) {
        // Codes below kFileErrorExists become kFileErrorClose. fileOpen_ is still set here, so
        // Fail also abandons the file.
        return Fail(closed >= kFileErrorExists ? closed : kFileErrorClose, error);
    }
    fileOpen_ = false;
    return true;
}

bool CCsvFile::Succeed(int32_t& error)
{
    lastError_ = error = 0;
    return true;
}
