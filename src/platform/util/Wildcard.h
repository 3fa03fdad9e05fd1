#pragma once
// Wildcard patterns as the update procedure matches archive member names:
// "?" stands for one character, "*" for any run of characters (none
// included), every other character for itself, case counting.

namespace lumidoc::util {

// 1 when the whole text matches the pattern, else 0 (also for null).
int MatchWildcard(const char* pattern, const char* text);

} // namespace lumidoc::util
