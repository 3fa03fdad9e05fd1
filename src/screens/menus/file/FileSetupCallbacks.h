#pragma once
// Callbacks of the "File Setup" and "File Name Setup" screens and of the
// trace information text: the element lists of the file name, the comment
// captions they share with the file menus, the information text of the
// loaded trace file, the caption selector of the "File Setup" window and the
// enable predicate of its extra button. Menu task only.

#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

class TView;

// Items of a file-name element list (the first element's list has no "Blank").
inline constexpr uint8_t kFileNameElementCount = 25;
// Bytes of a comment caption ("COM10 : " and ten bytes of comment).
inline constexpr size_t kFileCommentCaptionBytes = 32;

// "COM%u : %s" with the comment number (1 to 10) and the File area's comment
// text (File function 28, first index comment - 1) cut at 10 bytes without
// splitting a two-byte character; an unset comment gives "Comment n".
void FormatFileCommentCaption(uint16_t comment, char* out, size_t size);

// Item-count callbacks of the ten element rotaries: the first element's
// list (24 items) and the list of the nine others ("Blank" first, 25).
uint8_t ListFirstFileNameElements(const RadioItem* items);
uint8_t ListFileNameElements(const RadioItem* items);

// The trace information text: the loaded file's name (Display function 33)
// as "FileName       : %s\n", then "Measured Date  : ". The length written
// into the kCallbackTextBytes buffer.
int32_t FormatTraceFileInformation(char* buffer);

// The file-setup box radio and function radio, given by the screen that
// declares them (null: none).
void SetFileSetupRadios(const TView* boxRadio, const TView* functionRadio);
struct FileSetupRadios {
    const TView* box;
    const TView* function;
};
FileSetupRadios GetFileSetupRadios();
// Caption selector of the "File Setup" window: while either radio is the
// active view, 1 with auto data save (Acquisition 34) on, else 0; otherwise
// 2 ("File Setup").
uint16_t SelectFileSetupCaption();

// The extra button of "File Setup": Menu 74 is not 0 and Acquisition 63 is 1.
int32_t IsFileSetupExtraEnabled();
