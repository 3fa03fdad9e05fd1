#pragma once
// The menu views that change how the File area reads its operation code and
// file type: the report menu page (the PC shell opens it before it sets
// operation 14), the second-operation page and the file dialog. Start-up
// installs the answers over the declared screens once they are built; until
// then a small default keeps the one page opened above the stop mark, so the
// File area and the shell's bridge also work without screens (their own
// tests run so).

#include <cstdint>

enum class FileMenuPage : uint8_t {
    Report,
    SecondOperation,
    FileDialog,
};

class IFileMenuPages {
public:
    // True while the page is on the menu's stack of open views, as the menu
    // manager last published it (any task, without the menu lock).
    virtual bool IsPageOpen(FileMenuPage page) const = 0;
    // Closes the open views down to the stop mark and opens the page above
    // it, as one call under the menu's lock (callers run on other threads).
    virtual void CloseToStopMarkAndOpen(FileMenuPage page) = 0;

protected:
    ~IFileMenuPages() = default;
};

// Installs the answers; null brings back the default.
void SetFileMenuPages(IFileMenuPages* pages);
IFileMenuPages& GetFileMenuPages();
// Installs the answers over the declared screens (the report page is
// FileReportKeys, the file-dialog page the first file dialog); start-up
// calls it once the screens are built.
void InstallScreenFileMenuPages();
