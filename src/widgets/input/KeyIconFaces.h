#pragma once
// The faces of the on-screen keyboard keys: the face glyph and label of a key
// code, the face size that hit tests use, and the painting of a key on the
// widget plane (under the widget-drawing lock). A key code is a character of
// the display language's local code (one byte, or two with the high byte
// first) or, with code-page kind 5, one UCS-2 code unit; codes below 32 are
// function keys with image labels.

#include <cstddef>
#include <cstdint>

// A key control's record starts with its 16-bit key code.
struct KeyIconRecord {
    uint16_t code;
};

// The screen mode of the Display area (0 selects light key labels);
// installed by the display task's start-up. Without it the mode is 0.
using KeyScreenModeQuery = int32_t (*)();
void SetKeyScreenModeQuery(KeyScreenModeQuery query);

// The key's UTF-8 text in `out` (terminated, bounded by size); its length.
int32_t KeyCodeToUtf8(uint16_t code, char* out, size_t size);
// Width and height of the key's face (state 1 = pressed).
void GetKeyIconSize(uint16_t code, int32_t state, int32_t* width, int32_t* height);
// The label painted on the key: an image escape, a fixed text or the key's
// character; false when the key is not painted (key 19 outside its regions).
bool GetKeyIconLabel(uint16_t code, char* out, size_t size);
// Paints the key at (x, y); key 20 moves x 13 pixels right.
void PaintKeyIcon(const KeyIconRecord* key, int32_t* x, int32_t y, int32_t state);
