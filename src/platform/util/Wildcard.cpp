#include "platform/util/Wildcard.h"

namespace lumidoc::util {

// Greedy matching that returns to the last "*" on a mismatch: each "*" only
// ever grows its run, so the work stays bounded by pattern x text length
// whatever the number of stars.
int MatchWildcard(const char* pattern, const char* text)
{
    if (pattern == nullptr || text == nullptr) {
        return 0;
    }
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    while (*text != '\0') {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starText = text;
        } else if (*pattern == '?' || *pattern == *text) {
            ++pattern;
            ++text;
        } else if (starPattern != nullptr) {
            pattern = starPattern;
            text = ++starText;
        } else {
            return 0;
        }
    }
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0' ? 1 : 0;
}

} // namespace lumidoc::util
