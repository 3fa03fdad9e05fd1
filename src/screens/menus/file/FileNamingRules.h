#pragma once
// The callbacks of the file-name and label screens beside those of the file
// setup: the tape-letter lists' setter and the text check of the comment and
// label keyboards. Menu task only.

#include <cstddef>
#include <cstdint>

// Bytes of a comment (File function 28) and of a label text, the terminator
// included.
inline constexpr size_t kCommentTextBytes = 31;
inline constexpr size_t kLabelTextBytes = 37;

// The tape-letter lists: File function 31, a 32-bit setting (read by
// GetFileListTapeNumber).
void SetTapeLetter(uint16_t value);

// The text check of the keyboards whose text becomes part of a file name: 1
// accepts; a text that file names refuse shows catalogue message 725 and is
// refused (ValidateNamePart).
int32_t CheckNamePartText(const char* text);
