#pragma once
// Writing an INI document as text: comment lines as "# " and the line, then
// "[section]" and "key=value" / "key[sub]=value" lines, each ended by CR LF, in
// document order, every text byte for byte. A key without values is not
// written; the document's own comment is not written.

#include "platform/util/IniDocument.h"
#include "platform/util/UtilAlloc.h"

#include <cstddef>

namespace lumidoc::util {

// The whole document as a new NUL-terminated text and its length (terminator
// not counted); null for a null document or when memory is short.
UtilText IniSerialize(const IniDocument* document, size_t& length);

} // namespace lumidoc::util
