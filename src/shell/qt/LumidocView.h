#pragma once
// The main window's client area: the list of the chosen folder's trace files
// with a check box per row and a check box in the first column's header that
// checks or clears all rows (clear again whenever the rows are replaced).
// Rows are chosen as on the desktop (Shift and Ctrl extend the choice,
// typing a name goes to it); Space ticks or clears the chosen rows, Enter
// or a double click asks for the current row's report. The rows, their
// order and their check marks are a CFileListModel; the list widget mirrors
// it.

#include "platform/messages/MessageIds.h"
#include "shell/FileListModel.h"
#include "shell/FileViewFiles.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QWidget>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CSettings;

// The list: typing goes to the file whose name starts with what was typed,
// whichever column holds the cursor.
class CFileList : public QTreeWidget {
    Q_OBJECT
public:
    explicit CFileList(QWidget* parent);
    void keyboardSearch(const QString& search) override;
};

// The list's header: a check box painted in column 0; a click on it toggles.
class CListCheckHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CListCheckHeader(QWidget* parent);
    bool IsChecked() const { return checked_; }
    void SetChecked(bool checked);
    // The check box's place in section 0.
    QRect CheckRect() const;

signals:
    void checkToggled(bool checked);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool checked_ = false;
};

class CLumidocView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListId = 4;
    // Catalogue ids of the column headers (column 0 has none).
    static constexpr int32_t kHeaderTextIds[CFileListModel::kColumnCount] = {0,
                                                                             lumidoc::message_ids::kMsgFileName,
                                                                             lumidoc::message_ids::kMsgSize,
                                                                             lumidoc::message_ids::kMsgDate,
                                                                             lumidoc::message_ids::kMsgFipImageFile,
                                                                             lumidoc::message_ids::kMsgFipAnalysisFile};

    explicit CLumidocView(QWidget* parent = nullptr);

    void AddFile(const std::string& name, uint64_t size, std::time_t lastWrite, const std::string& picture,
                 const std::string& analysis);
    void DeleteAllFiles();
    // The folder's files read again: rows of the names still there keep
    // their check marks; the header's box stays as it is.
    void RefreshFiles(const std::vector<TraceFileEntry>& files);
    void SetFolder(const std::string& folder) { model_.SetFolder(folder); }
    std::string GetFolder() const { return model_.GetFolder(); }
    int32_t GetCheckedCount() const { return model_.GetCheckedCount(); }
    std::string GetCheckedFileName(int32_t n) const { return model_.GetCheckedFileName(n); }
    std::vector<std::string> CheckedNames() const { return model_.CheckedNames(); }
    // Columns 4 and 5: 120 wide and resizable while section (3) of the
    // preset is on, else 1 pixel and fixed.
    void ShowPictureColumns(const CSettings& preset);
    void SetSortMark(int column, int ascending);
    // The header texts in the current language.
    void SetTexts();

    // A click on a column header (sorting) and on the header's check box.
    void OnHeaderClick(int column);
    void OnHeaderCheck(bool checked);
    // The order a past run left (FileListModel::SetSort).
    void SetSortOrder(int32_t column, int32_t ascending);
    // Ticks the rows of these names (a past run's ticks).
    void SetNamesChecked(const std::vector<std::string>& names);
    // A row's check box as the user sets it.
    void SetRowChecked(int row, bool checked);
    // Space on the list: the chosen rows all take the opposite of the
    // current row's mark.
    void ToggleChosenRows();
    // The chosen rows (and the current one) ticked or cleared.
    void SetChosenRowsChecked(bool checked);

    QTreeWidget* List() const { return list_; }
    CListCheckHeader* Header() const { return header_; }
    const CFileListModel& Model() const { return model_; }

signals:
    void checkedCountChanged(int count);
    // Enter, Return or a double click on a row.
    void reportRequested();

private:
    void FillRow(QTreeWidgetItem* item, const FileListRow& row) const;
    void Rebuild();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    bool eventFilter(QObject* watched, QEvent* event) override;

    CFileListModel model_;
    CFileList* list_;
    CListCheckHeader* header_;
};
