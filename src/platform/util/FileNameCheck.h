#pragma once
// Names that become part of a path (project and image file names typed in
// menus or sent by remote commands) must stay inside their folder.

namespace lumidoc::util {

// The characters the menus refuse in a file name (message 725):
// \ / : ; * ? " < > | % . ,
inline constexpr char kForbiddenNameCharacters[] = "\\/:;*?\"<>|%.,";

// True when the name holds none of the forbidden characters, so it can
// neither name another folder nor climb out of its own; false for null.
bool IsPlainFileName(const char* name);

} // namespace lumidoc::util
