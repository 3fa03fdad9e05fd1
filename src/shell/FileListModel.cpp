#include "shell/FileListModel.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

std::string CFileListModel::FormatSize(uint64_t size)
{
    std::string text;
    do {
        const auto group = static_cast<unsigned>(size % 1000);
        size /= 1000;
        char part[8];
        std::snprintf(part, sizeof part, size == 0 ? "%u" : "%03u", group);
        text = text.empty() ? std::string(part) : std::string(part) + "," + text;
    } while (size != 0);
    return text;
}

std::string CFileListModel::FormatDate(std::time_t time)
{
    std::tm local{};
    char text[32] = {};
    if (localtime_r(&time, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local) == 0) {
        return {};
    }
    return text;
}

int CFileListModel::Compare(const FileListRow& a, const FileListRow& b) const
{
    auto texts = [](const std::string& x, const std::string& y) {
        const int order = strcasecmp(x.c_str(), y.c_str());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    };
    int order = 0;
    switch (sortColumn_) {
    case kNameColumn:
        order = texts(a.name, b.name);
        break;
    case kSizeColumn:
        order = a.size < b.size ? -1 : (a.size > b.size ? 1 : texts(a.name, b.name));
        break;
    case kDateColumn:
        order = texts(a.dateText, b.dateText);
        break;
    default:
        break; // column 0 has no texts: every row compares even
    }
    return sortAscending_ != 0 ? order : -order;
}

size_t CFileListModel::AddFile(const std::string& name, uint64_t size, std::time_t time, const std::string& picture,
                               const std::string& analysis)
{
    FileListRow row{name, size, FormatSize(size), FormatDate(time), picture, analysis, false};
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                                     [this](const FileListRow& x, const FileListRow& y) { return Compare(x, y) < 0; });
    const auto index = static_cast<size_t>(at - rows_.begin());
    rows_.insert(at, std::move(row));
    return index;
}

void CFileListModel::SetChecked(size_t index, bool checked)
{
    if (index < rows_.size()) {
        rows_[index].checked = checked;
    }
}

void CFileListModel::SetAllChecked(bool checked)
{
    for (FileListRow& row : rows_) {
        row.checked = checked;
    }
}

int32_t CFileListModel::GetCheckedCount() const
{
    return static_cast<int32_t>(std::count_if(rows_.begin(), rows_.end(), [](const FileListRow& r) { return r.checked; }));
}

std::string CFileListModel::GetCheckedFileName(int32_t n) const
{
    for (const FileListRow& row : rows_) {
        if (row.checked && n-- == 0) {
            return row.name;
        }
    }
    return {};
}

std::vector<std::string> CFileListModel::CheckedNames() const
{
    std::vector<std::string> names;
    for (const FileListRow& row : rows_) {
        if (row.checked) {
            names.push_back(row.name);
        }
    }
    return names;
}

bool CFileListModel::OnHeaderClick(int column)
{
    if (column < kCheckColumn || column > kDateColumn) {
        return false;
    }
    if (column == sortColumn_) {
        sortAscending_ = sortAscending_ == 0 ? 1 : 0;
    } else {
        sortColumn_ = column;
        sortAscending_ = 0;
    }
    Sort();
    return true;
}

bool CFileListModel::SetSort(int32_t column, int32_t ascending)
{
    if (column < kCheckColumn || column > kDateColumn || (ascending != 0 && ascending != 1)) {
        return false;
    }
    sortColumn_ = column;
    sortAscending_ = ascending;
    Sort();
    return true;
}

int CFileListModel::SortMark(int column) const
{
    if (column < kNameColumn || column > kDateColumn || column != sortColumn_) {
        return 0;
    }
    return sortAscending_ != 0 ? 1 : -1;
}

void CFileListModel::Sort()
{
    std::stable_sort(rows_.begin(), rows_.end(),
                     [this](const FileListRow& a, const FileListRow& b) { return Compare(a, b) < 0; });
}
