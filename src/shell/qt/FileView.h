#pragma once
// The folder pane ("File View"): the computer, its drives and, on demand,
// their folders, with the home and documents folders as entries of their own
// before the drives. Choosing a folder fills the list of trace files, which
// follows the folder's changes while it is shown; the open branches are
// written to "filetree.xml" in the user folder when the pane goes and
// reopened when it is made. The open branches follow the disk: a folder made
// or removed in an open folder appears or goes at once (a removed chosen
// folder hands the choice to its parent), and the documents entry appears
// when the folder is made. The drives are rebuilt whenever the mounts
// change.

#include <QDockWidget>
#include <QFileSystemWatcher>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

class CLumidocView;
class QTimer;
struct FolderTreeNode;

// The pane's tree, as wide as its deepest shown folder (a narrow pane
// scrolls sideways).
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
    // A burst of changes in the listed folder reads it once, this long after
    // the last change; the tree syncs its shown folders this long after the
    // first change (ms).
    static constexpr int kFolderSettleMs = 200;
    // Item data: the picture, the name that item paths and "filetree.xml"
    // use (the drive letter, the folder's name, "Home" or "Documents"), and
    // for the home and documents entries their item path.
    static constexpr int kPictureRole = Qt::UserRole;
    static constexpr int kKeyRole = Qt::UserRole + 1;
    static constexpr int kBaseRole = Qt::UserRole + 2;

    // The pane for the list; reopens what "filetree.xml" names.
    CFileView(CLumidocView* view, QWidget* parent);
    // Writes "filetree.xml".
    ~CFileView() override;

    void RefreshDrives();
    void ExpandFolder(QTreeWidgetItem* item);
    void CollapseFolder(QTreeWidgetItem* item);
    void ListFolderFiles(QTreeWidgetItem* item);
    // Writes "filetree.xml": false when it could not be written.
    bool SaveTreeState();
    void LoadTreeState();
    // "" for the computer, "C:\" for a drive, "C:\Data\2018\" for a folder.
    std::string GetItemPath(QTreeWidgetItem* item) const;
    // The host path of "filetree.xml".
    static std::string TreeStateFile();

    CViewTree* Tree() const { return tree_; }
    QTreeWidgetItem* RootItem() const { return rootItem_; }
    // The child of an item whose name (kKeyRole) is exactly this text; null
    // when none.
    static QTreeWidgetItem* FindChildItem(QTreeWidgetItem* item, const QString& text);
    // The names from below the computer down to the item, joined with "/"
    // ("" for the computer); and the item they name, opening the branch on
    // the way and making it the chosen folder (false when a name is gone).
    std::string GetItemKeys(QTreeWidgetItem* item) const;
    bool SelectItemKeys(const std::string& keys);
    // Reads the listed folder again, keeping the check marks of the names
    // still there.
    void RefreshListedFolder();
    // Reads the mounts; rebuilds the drives when they changed, keeping the
    // open branches and the chosen folder (with its list and ticks) of the
    // drives still there.
    void CheckMounts();
    // The system's mount table (/proc/self/mounts; replaceable by tests).
    std::function<std::string()> readMounts;
    // Every open branch and the home and documents entries read again from
    // the disk (F5; a change the watcher reports does the same for its
    // folder).
    void RefreshTree();
    // The folders the tree is watching (host paths without a final "/").
    QStringList WatchedFolders() const { return treeWatcher_.directories(); }

    // Tells why a chosen folder lists nothing (replaceable by tests). It is
    // called from the event loop once the tree has settled, never inside a
    // change of the tree, and only while that folder is still the listed
    // one and still unreadable: a box's own event loop may change the tree.
    std::function<void(QWidget*, const QString&)> showFolderError;

private:
    void InsertComputerItem();
    void AppendPlaceItem(const QString& key, const std::string& hostFolder);
    static bool DocumentsEntryShown();
    static QString ItemKey(const QTreeWidgetItem* item);
    void WatchFolder(const std::string& itemPath);
    QTreeWidgetItem* AppendItem(QTreeWidgetItem* parent, const QString& text, int picture, bool hasChildren);
    void SetPicture(QTreeWidgetItem* item, int picture);
    void SaveFolderNodes(QTreeWidgetItem* item, std::vector<FolderTreeNode>& nodes) const;
    // RefreshDrives, then the open branches and the chosen folder as before
    // where they are still there, else the nearest folder above it chosen.
    void RebuildDrivesKeepingPlace();
    void LoadFolderNodes(const std::vector<FolderTreeNode>& nodes, QTreeWidgetItem* item);
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // The host folder of an item without a final "/" ("" for the computer).
    QString HostFolder(QTreeWidgetItem* item) const;
    // The item's children made to match its subfolders on the disk; an item
    // whose folder is gone is removed.
    void SyncChildren(QTreeWidgetItem* item);
    void SyncPlaceItems();
    void UnwatchBranch(QTreeWidgetItem* item);
    void OnTreeFolderChanged();
    QTreeWidgetItem* FindItemByKeys(const std::string& keys) const;
    // Syncs every item, or those whose folders are among the changed ones.
    void SyncItems(const QStringList* changed);
    bool HoldsCurrentItem(QTreeWidgetItem* branch) const;
    // Why a listed folder lists nothing ("" when it lists): queued for the
    // event loop, which tells it if that folder is still listed and (a
    // folder that could not be read) still unreadable.
    struct FolderTale {
        std::string itemPath;
        std::string why;
        bool unreadable = false;
    };
    void TellFolderErrorLater(FolderTale tale);
    void TellPendingFolderError();

    CLumidocView* view_;
    CViewTree* tree_;
    QTreeWidgetItem* rootItem_ = nullptr;
    QTimer* mountTimer_;
    QFileSystemWatcher folderWatcher_;
    QTimer* folderSettle_;
    QFileSystemWatcher treeWatcher_;
    QTimer* treeSettle_;
    QStringList changedFolders_;
    std::string mounts_;
    bool filling_ = false;
    // Set while the tree's items are synced to the disk or rebuilt: a
    // change that arrives then waits for the next settle.
    bool syncing_ = false;
    FolderTale pendingFolderError_;
    bool tellingFolderError_ = false;
};
