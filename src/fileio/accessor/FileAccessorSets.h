#pragma once
// The two accessor sets of the instrument application, built once for the
// run: the first lists and marks the source files (the folder on view), the
// second holds the destination folder of copies. Each set is a local and a
// network accessor behind a proxy, with its own settings record and a
// listing of 560 entries. The sets work from their first use, with settings
// as InitSettings leaves them and no callbacks.

#include "fileio/accessor/FileAccessorRecords.h"

class TFileAccessor;

TFileAccessor* GetFirstFileAccessor();
TFileAccessor* GetSecondFileAccessor();
// The remote file browser's own set (FILE:DIRectory), used by nothing else:
// no callbacks, FormatFileTime as its formatter.
TFileAccessor* GetRemoteBrowserFileAccessor();

// Start-up: hands each set's settings its action callback and the shared
// listing callback and time-stamp formatter (InitSettings), and makes the
// first accessor answer the settings areas' question whether a file exists
// (SetFileExistsQuery).
void InitFileAccessors(FileAccessorActionCallback firstAction, FileAccessorActionCallback secondAction,
                       FileAccessorListingCallback listing, FileAccessorTimeFormatter formatter);
