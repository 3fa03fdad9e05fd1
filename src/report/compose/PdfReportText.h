#pragma once
// The text routines that every report section shares: message texts in the
// PDF fonts' encoding, the PDF font code of the display language, the names
// of fibre types, current-data flags and event types, and small formatters.
// Every routine writes into a caller's buffer of `size` bytes: at most
// size - 1 characters and a terminator.

#include <cstddef>
#include <cstdint>

class CGram;

// The text of a value the report has none for.
constexpr const char* kReportNoValue = "----";

// A UTF-8 message text in the local character code of the display language
// (kind 7 is converted as kind 4). An empty text when it cannot be converted.
void ConvertTextForPdf(const char* text, char* out, size_t size);
// The message text of an id in the current language, converted as above;
// the empty text for an id that no registered range knows.
void GetPdfMessageText(int32_t id, char* out, size_t size);

// The PDF font code of the display language's character-code kind: kinds 0
// to 7 give 1, 2, 3, 4, 5, 7, 6, 5; any other kind 0.
int32_t GetPdfFontCode();

// Fibre types 0 to 6 ("Conventional SMF" ... "Multi-Mode Fiber"), else "UNKNOWN".
void GetFiberTypeName(int32_t code, char* out, size_t size);
// 0 "CC", 1 "BC", 2 "RC", 3 "OT", else "UNKNOWN".
void GetCurrentDataFlagName(int32_t code, char* out, size_t size);
// The name of an event type and its class: 1 and 6 "REFLECTANCE" (1),
// 2 "SPLICE LOSS+" (2), 3 "SPLICE LOSS-" (3), 4 "BENDING" (4), 5 and 7
// "SPLITTER" (5), any other "UNKNOWN" (0).
int32_t GetEventTypeName(int32_t code, char* out, size_t size);

// The local time of a time (seconds since 1970) in the date format of Misc
// function 8 (format 3 is written as format 0); the empty text when the time
// has no local form.
void FormatReportDate(CGram* gram, int64_t time, char* out, size_t size);
// "2^10" for 1024 to 2047, doubling up to "2^20" below 2^21; the empty text
// below 1024 and from 2^21 on.
void FormatPowerOfTwoText(int64_t n, char* out, size_t size);
// "%s %s" of the text without its last n characters and those characters (a
// unit set apart from its number). An empty text leaves out unchanged; out
// may be the text itself.
void InsertSpaceBeforeTail(char* out, size_t size, const char* text, int32_t n);
// Appends ":" to each of the count labels (of labelSize bytes) that is not empty.
void AppendColonToLabels(char* labels, size_t labelSize, int32_t count);
// The part of the path after its last "/" or "\" (nothing without one), cut
// after its last "." and followed by "BMP" when the path ends in "P", else by
// "JPG": "A/B/TRACE01.SOR" gives "TRACE01.JPG".
void MakeCompanionFileName(const char* path, char* out, size_t size);
// Ends the UTF-8 text at its first line feed and returns the text after it;
// null when the text ends first (or is null).
char* SplitNextLine(char* text);
// A level per division in thousandths of a dB: "2dB/div", "2.5dB/div", "2.55dB/div".
void FormatDbPerDivision(int32_t value, char* out, size_t size);
// The first character of the text that is not a blank.
const char* SkipLeadingSpaces(const char* text);

// True when the total-loss threshold (Analysis function 151) is above the
// total loss (function 76) and no event failed (function 94 reads 0).
bool IsLinkJudgementPass(CGram* gram);
