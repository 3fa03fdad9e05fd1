#pragma once
// The rows of the main window's list of trace files, without the window: one
// row per .SOR or .FGM file with its name, size, date and companion
// fibre-inspection file names, a check mark, and the order of the sort
// column. The list widget mirrors this model row by row.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct FileListRow {
    std::string name;      // column 1: name with extension, no folder
    uint64_t size = 0;     // column 2 as a number
    std::string sizeText;  // column 2: "1,234,567"
    std::string dateText;  // column 3: "%Y/%m/%d %H:%M:%S", local time
    std::string picture;   // column 4
    std::string analysis;  // column 5
    bool checked = false;  // column 0's check box
};

class CFileListModel {
public:
    static constexpr int kColumnCount = 6;
    static constexpr int kCheckColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kSizeColumn = 2;
    static constexpr int kDateColumn = 3;
    static constexpr int kPictureColumn = 4;
    static constexpr int kAnalysisColumn = 5;
    static constexpr int kColumnWidths[kColumnCount] = {25, 200, 100, 150, 120, 120};
    // Width of the picture columns while section (3) is off.
    static constexpr int kHiddenPictureColumnWidth = 1;

    // "0", "999", "1,000", "1,234,567".
    static std::string FormatSize(uint64_t size);
    // The time in local time as "%Y/%m/%d %H:%M:%S".
    static std::string FormatDate(std::time_t time);

    // Adds a row where the sort order puts it (after rows that compare
    // equal); returns its index.
    size_t AddFile(const std::string& name, uint64_t size, std::time_t time, const std::string& picture,
                   const std::string& analysis);
    void DeleteAllFiles() { rows_.clear(); }
    void SetFolder(const std::string& folder) { folder_ = folder; }
    const std::string& GetFolder() const { return folder_; }

    size_t RowCount() const { return rows_.size(); }
    const FileListRow& Row(size_t index) const { return rows_[index]; }
    void SetChecked(size_t index, bool checked);
    void SetAllChecked(bool checked);
    int32_t GetCheckedCount() const;
    // The n-th checked row's name (0-based, list order); "" past the last.
    std::string GetCheckedFileName(int32_t n) const;
    std::vector<std::string> CheckedNames() const;

    // A click on the header of a column: columns 0 to 3 toggle the direction
    // of the sort column or make the column the sort column, descending
    // (newest first for the date). The list starts by name, A to Z.
    // False (nothing changed) for the other columns.
    bool OnHeaderClick(int column);
    // The sort column (0 to 3) and direction a past run left: false (nothing
    // changed) for anything else.
    bool SetSort(int32_t column, int32_t ascending);
    int32_t SortColumn() const { return sortColumn_; }
    int32_t SortAscending() const { return sortAscending_; }
    // The sort arrow of a column: +1 up, -1 down, 0 none (columns 1 to 3 only).
    int SortMark(int column) const;
    // Stable sort of all rows by the sort column and direction.
    void Sort();
    // Three-way comparison of two rows by the sort column and direction:
    // sizes as 64-bit numbers, equal sizes by name; texts without regard to
    // case.
    int Compare(const FileListRow& a, const FileListRow& b) const;

private:
    std::vector<FileListRow> rows_;
    std::string folder_;
    int32_t sortColumn_ = kNameColumn;
    int32_t sortAscending_ = 1;
};
