#pragma once
// The text files of the file kind (event-map headers, schedule, power-meter
// and logging CSV): composing into a fixed area, reading line by line, the
// maker's head lines, and writing or reading a whole file. Numbers are
// formatted and parsed in the "C" locale, whatever the process locale is.

#include <cstddef>
#include <cstdint>
#include <functional>

// A text composed into a fixed area; it is not terminated.
struct FileTextArea {
    char* data = nullptr;
    size_t room = 0;
    size_t length = 0;
    // Set once an append did not fit; the text stops before it.
    bool full = false;
};

// Copies the text without its terminator to the end of the area when it fits
// the room left; false (nothing copied, the area marked full) otherwise.
bool AppendText(FileTextArea& area, const char* text);
// The formatted text ("C" locale), cut to 255 characters, then AppendText.
bool AppendFormat(FileTextArea& area, const char* format, ...) __attribute__((format(printf, 2, 3)));
// snprintf in the "C" locale.
int FormatInCLocale(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// strtod in the "C" locale over the leading number of the text; 0 without one.
double ParseRealInCLocale(const char* text);

// The longest line ReadTextLine gives, without its terminator.
inline constexpr size_t kTextLineLength = 128;

// A cursor over a text of known length.
struct FileTextReader {
    const char* cursor = nullptr;
    const char* end = nullptr;
};

// The next line: the characters up to a line feed, which is dropped, or up to
// the end of the text (or a zero byte), at most 128 of them; a longer line
// goes on as the next line. A carriage return stays in the line. False when
// the text is used up.
bool ReadTextLine(FileTextReader& reader, char (&line)[kTextLineLength + 1]);

// The value after a label at the start of a line: the text up to the next
// comma or line end. False when the line does not begin with the label, the
// value is empty or longer than size - 1 characters.
bool ReadLabelValue(const char* line, const char* label, char* value, size_t size);
bool LineHasLabel(const char* line, const char* label);

// The head check of a "Company,", "Model," or "Function," line: a line with
// that label needs a value beginning with the prefix (compared over its
// length); a line with another label passes unless the label is required.
bool CheckHeadLine(const char* line, const char* label, const char* prefix, bool required);

// Sets the file-access busy state and clears it however the scope ends.
class CFileAccessBusyScope {
public:
    CFileAccessBusyScope();
    ~CFileAccessBusyScope();
    CFileAccessBusyScope(const CFileAccessBusyScope&) = delete;
    CFileAccessBusyScope& operator=(const CFileAccessBusyScope&) = delete;
};

// Writes the bytes as the whole file at the path; an existing file is
// replaced only when the new one is complete. 0, or 620, 629, 704 with
// nothing left behind.
int32_t WriteWholeTextFile(const char* path, const char* data, size_t length);
// Reads at most `room` - 1 bytes of the file into the buffer and ends the
// text after them; 700 when it cannot be opened.
int32_t ReadWholeTextFile(const char* path, char* buffer, size_t room, size_t& length);
// The instrument reads its text files up to this many bytes.
inline constexpr size_t kTextFileReadLimit = 45056;
// Reads at most 45,056 bytes of the file into the shared work buffer, with
// the buffer's lock and the file-access busy state held, and parses the
// text: 700 when the file cannot be opened, else the parse's result.
int32_t ParseTextFileInWorkBuffer(const char* path, const std::function<int32_t(const char*, size_t)>& parse);
