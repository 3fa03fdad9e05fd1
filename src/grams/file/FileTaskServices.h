#pragma once
// What the file task's grams need from the libraries above them and from
// the screens not built here: the self test and the settings backup (the
// application's system state), the configuration file load (the system
// manager), the analysis and display task containers, and the file dialog's
// cursor and marks. Start-up installs them with SetFileTaskServices; without
// them the defaults answer: no self test (1), no backup (0), a refused
// configuration (false), no containers, and a cursor of the grams' own over
// the first file accessor's listing.

#include <cstdint>

class CGram;

class IFileTaskServices {
public:
    virtual ~IFileTaskServices() = default;
    // The instrument's self test: 0 passed, 1 to 5 the first failing item.
    virtual int32_t RunSelfTest() { return 1; }
    // Writes a fresh settings backup file; 0 or an error.
    virtual int32_t WriteSettingsBackup() { return 0; }
    virtual void DeleteSettingsBackup() {}
    // The system manager loads the configuration file at the path.
    virtual bool LoadConfigurationFile(const char* /*path*/) { return false; }
    virtual CGram* GetAnalysisContainer() { return nullptr; }
    virtual CGram* GetDisplayContainer() { return nullptr; }
};

// The cursor and marks of the first file dialog over the first file
// accessor's listing. The menu engine's file dialog installs its own; the
// default keeps the cursor itself and reads marks from the listing.
class IFileDialogCursor {
public:
    virtual ~IFileDialogCursor() = default;
    virtual int32_t GetCursor() = 0;
    virtual void SetCursor(int32_t index) = 0;
    // The first marked listing entry, or -1.
    virtual int32_t GetFirstMarkedIndex() = 0;
};

void SetFileTaskServices(IFileTaskServices* services);
IFileTaskServices& GetFileTaskServices();
void SetFileDialogCursor(IFileDialogCursor* cursor);
IFileDialogCursor& GetFileDialogCursor();
