#pragma once
// Reading INI text into a document. A text is accepted only when its first
// byte is "["; lines end at CR LF, a lone CR or a lone LF and hold at most 1,023
// characters; "# " lines are comments of the next section or key; no blanks are
// trimmed. Reading adds to what the document holds.

#include "platform/util/IniDocument.h"

#include <cstddef>
#include <string_view>

namespace lumidoc::util {

inline constexpr size_t kIniMaxLineLength = 1023;

// Cuts the next line out of the text at the position and moves past its line
// end; false at the end of the text (its length, or a NUL or 0xFF byte at the
// start of a line).
bool IniReadLine(const char* text, size_t length, size_t& position, std::string_view& line);
// A line begins or ends with a text only when it is longer than that text.
int IniIsCommentLine(std::string_view line); // begins with "# "
int IniIsSectionLine(std::string_view line); // begins with "[" and ends with "]"
int IniIsKeyLine(std::string_view line);     // holds "="

// Parses at most length bytes; 1, or 0 (nothing added) for a null text or a
// text whose first byte is not "[".
int IniParseText(IniDocument* document, const char* text, size_t length);
// Reads the whole file and parses it; 1, or 0 when it cannot be read or is refused.
int IniLoadFile(IniDocument* document, const char* path);

} // namespace lumidoc::util
