#pragma once
// The folder pane ("File View"): the computer, its drives and, on demand,
// their folders. Choosing a folder fills the list of trace files; the open
// branches are written to "filetree.xml" in the user folder when the pane
// goes and reopened when it is made. The drives are rebuilt whenever the
// mounts change.

#include <QDockWidget>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class CLumidocView;
class QTimer;
struct FolderTreeNode;

// The pane's tree.
class CViewTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CViewTree(QWidget* parent);
};

class CFileView : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kTreeId = 4;
    static constexpr int kPaneId = 133;
    // Item pictures.
    enum Picture : int { kOpenFolder = 0, kClosedFolder = 1, kDrive = 2, kComputer = 3 };
    // How often the mounts are looked at (ms).
    static constexpr int kMountPollMs = 1000;

    // The pane for the list; reopens what "filetree.xml" names.
    CFileView(CLumidocView* view, QWidget* parent);
    // Writes "filetree.xml".
    ~CFileView() override;

    void RefreshDrives();
    void ExpandFolder(QTreeWidgetItem* item);
    void CollapseFolder(QTreeWidgetItem* item);
    void ListFolderFiles(QTreeWidgetItem* item);
    void SaveTreeState();
    void LoadTreeState();
    // "" for the computer, "C:\" for a drive, "C:\Data\2018\" for a folder.
    std::string GetItemPath(QTreeWidgetItem* item) const;
    // The host path of "filetree.xml".
    static std::string TreeStateFile();

    CViewTree* Tree() const { return tree_; }
    QTreeWidgetItem* RootItem() const { return rootItem_; }
    // The child of an item with exactly this text; null when none.
    static QTreeWidgetItem* FindChildItem(QTreeWidgetItem* item, const QString& text);
    // Reads the mounts; rebuilds the drives when they changed.
    void CheckMounts();

    // Tells why a chosen folder lists nothing (replaceable by tests).
    std::function<void(QWidget*, const QString&)> showFolderError;

private:
    void InsertComputerItem();
    QTreeWidgetItem* AppendItem(QTreeWidgetItem* parent, const QString& text, int picture, bool hasChildren);
    void SetPicture(QTreeWidgetItem* item, int picture);
    void SaveFolderNodes(QTreeWidgetItem* item, std::vector<FolderTreeNode>& nodes) const;
    void LoadFolderNodes(const std::vector<FolderTreeNode>& nodes, QTreeWidgetItem* item);
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    CLumidocView* view_;
    CViewTree* tree_;
    QTreeWidgetItem* rootItem_ = nullptr;
    QTimer* mountTimer_;
    std::string mounts_;
    bool filling_ = false;
};
