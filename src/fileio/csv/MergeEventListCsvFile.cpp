/*
 * Passes false for the totals, leaving out header indexes 15 to 18.
 */
#include "fileio/csv/MergeEventListCsvFile.h"

bool CMergeEventListCsvFile::Write(const char* path, int32_t& error)
{
    return WriteEventFile(path, error, false);
}
