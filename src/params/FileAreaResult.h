#pragma once
// The result word of the PC shell's report jobs: the shell clears it before a
// job and waits until it turns non-zero (an error code); the report composer
// stores its own result there after each report.
//
// Only the File-area dispatches that a report job waits for may store their
// result here. A File dispatch of any other container or request must leave
// it alone, or an unrelated request could erase a report error or plant a
// false one. So only the File dispatches of the file task's container
// (CGramOfFile) record their result here (see CFileBaseGram::Dispatch).

#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> FileAreaResult;
