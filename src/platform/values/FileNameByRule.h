#pragma once
// The name of a file to be saved, composed by one of the naming rules 0 to 8
// from a running number, an optional label letter, a base name (a comment or
// a project name), a wavelength and the file type's extension:
//   0 N            3 N S B            6 W S B S N
//   1 B            4 B S W S N        7 W S N
//   2 B S N        5 N S B S W        8 N S W
// N is "%04d" of the number (with the label letter of the label code when the
// label flag is set), B the base, W the wavelength text, S the separator.
// Any other rule gives an empty name part. An empty base drops B and the
// separator next to it (rule 1 then gives the empty name part). Rules 2 to 6
// cut the base to leave room for the rest of the name within the maximum
// length. A base that could name another folder (one holding "/", "\", ":"
// or a control byte, or "." or "..") counts as empty.

#include <cstdint>

namespace lumidoc::values {

// Writes the name part, then "." and the extension when the extension flag is
// set and the file type has one, into result: at most maxLength - 1 bytes,
// cut on a character boundary of the system code page, always terminated
// (nothing written for a maxLength below 1). A null base or separator is
// empty. Returns the length written.
int32_t ComposeFileNameByRule(uint16_t rule, int32_t number, uint16_t labelFlag, uint16_t labelCode,
                              uint16_t wavelength, const char* baseName, char* result, int32_t maxLength,
                              uint16_t fileType, uint8_t extensionFlag, const char* separator);

} // namespace lumidoc::values
