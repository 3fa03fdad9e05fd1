#pragma once
// The menu views that change how the File area reads its operation code and
// file type: the report menu page (the PC shell opens it before it sets
// operation 14), the second-operation page and the file dialog. The menu engine belongs to a library the grams
// cannot include from here, so it installs its answers through this interface;
// until it does, a small stand-in keeps the one page opened above the stop
// mark, which is all the shell's report road uses.

#include <cstdint>

enum class FileMenuPage : uint8_t {
    Report,
    SecondOperation,
    FileDialog,
};

class IFileMenuPages {
public:
    // True while the page is on the menu's stack of open views.
    virtual bool IsPageOpen(FileMenuPage page) const = 0;
    // Closes the open views down to the stop mark and opens the page above
    // it, as one call under the menu's lock (callers run on other threads).
    virtual void CloseToStopMarkAndOpen(FileMenuPage page) = 0;

protected:
    ~IFileMenuPages() = default;
};

// Installs the menu engine's answers; null brings back the stand-in.
void SetFileMenuPages(IFileMenuPages* pages);
IFileMenuPages& GetFileMenuPages();
// Installs the answers over the declared screens (the report page is
// FileReportKeys, the file-dialog page the first file dialog); start-up
// calls it once the screens are built.
void InstallScreenFileMenuPages();
