#include "platform/util/FileNameCheck.h"

#include <cstring>

namespace lumidoc::util {

bool IsPlainFileName(const char* name)
{
    return name != nullptr && name[std::strcspn(name, kForbiddenNameCharacters)] == '\0';
}

} // namespace lumidoc::util
