#pragma once
// The folder pane's work on the host file system, without the window: drive
// and folder listing, the trace files of a folder with their companion
// fibre-inspection files, and the item paths of the pane. Item paths have the
// instrument's form: "C:\" for a drive, "C:\Data\2018\" for a folder (every
// non-empty item path ends with "\"); drive C: is the host root.

#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_set>
#include <vector>

struct TraceFileEntry {
    std::string name;
    uint64_t size = 0;
    std::time_t lastWrite = 0;
    std::string picture;
    std::string analysis;
};

// Upper-case names of a folder's entries, for lookups without regard to case.
class CFolderNameSet {
public:
    explicit CFolderNameSet(const std::string& hostFolder);
    bool Contains(const std::string& name) const;

private:
    std::unordered_set<std::string> names_;
};

class CFileViewFiles {
public:
    // The computer's network name (at most 256 characters).
    static std::string GetComputerName();
    // The drive texts ("C", "D", ...) of the drive table in letter order.
    static std::vector<std::string> ListDriveTexts();
    // "C:\home\" -> "/home/"; "" when the drive has no host root.
    static std::string ItemPathToHost(const std::string& itemPath);

    // True at the first subfolder other than "." and ".." (hidden ones count).
    static bool HasSubfolders(const std::string& hostFolder);
    // The subfolders shown in the pane: not hidden (no leading "."), in the
    // order the file system gives them.
    static std::vector<std::string> ListSubfolders(const std::string& hostFolder);
    // The folder's "*.SOR" files, then its "*.FGM" files (any case), each
    // with size, last write and companion files; directories are skipped.
    static std::vector<TraceFileEntry> ListFolderFiles(const std::string& itemPath);
    // Why the folder's files can not be listed ("The folder ... can not be
    // read: Permission denied"); "" when they can.
    static std::string DescribeUnreadableFolder(const std::string& itemPath);

    // Splits at every separator; "" gives no parts, empty parts are kept.
    static std::vector<std::string> SplitText(const std::string& text, char separator);
    // Digits followed by "nm".
    static bool IsWavelengthToken(const std::string& part);
    // The candidate base names of a trace's companion files, in order.
    static std::vector<std::string> GetMatchKeys(const std::string& fileName);
    // key + ".BMP" or key + ".JPG" for the first key that has one (the
    // extension as written here, whatever the case on disk); "" for none.
    static std::string FindFipImageFile(const std::string& itemPath, const std::string& fileName);
    static std::string FindFipImageFile(const CFolderNameSet& folder, const std::string& fileName);
    // key + ".CSV" likewise.
    static std::string FindFipAnalysisFile(const std::string& itemPath, const std::string& fileName);
    static std::string FindFipAnalysisFile(const CFolderNameSet& folder, const std::string& fileName);
};
