#include "shell/qt/FileView.h"

#include "platform/os/HostPath.h"
#include "shell/FileViewFiles.h"
#include "shell/FolderTreeFile.h"
#include "shell/qt/LumidocView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <fstream>
#include <sstream>

namespace {

std::string FileViewReadMounts()
{
    std::ifstream in("/proc/self/mounts");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The item path of a host folder ("C:\home\ann\"); "" when no drive holds it.
std::string FileViewItemPath(const std::string& hostFolder)
{
    std::string path;
    if (hostFolder.empty() || !lumidoc::os::ToInstrumentPath(hostFolder, path)) {
        return {};
    }
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    return path;
}

} // namespace

CViewTree::CViewTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // As wide as its deepest shown folder needs: a narrow pane scrolls
    // sideways instead of showing the deep folders' rows blank.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setObjectName(QStringLiteral("tree%1").arg(CFileView::kTreeId));
}

CFileView::CFileView(CLumidocView* view, QWidget* parent)
    : QDockWidget(parent),
      view_(view),
      tree_(new CViewTree(this)),
      mountTimer_(new QTimer(this)),
      folderSettle_(new QTimer(this)),
      treeSettle_(new QTimer(this))
{
    setObjectName(QStringLiteral("pane%1").arg(kPaneId));
    setWidget(tree_);
    showFolderError = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("OTDR Lumidoc"), text);
    };
    readMounts = FileViewReadMounts;
    connect(tree_, &QTreeWidget::itemExpanded, this, &CFileView::ExpandFolder);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &CFileView::CollapseFolder);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &CFileView::OnCurrentItemChanged);
    treeSettle_->setSingleShot(true);
    treeSettle_->setInterval(kFolderSettleMs);
    connect(&treeWatcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        if (!changedFolders_.contains(path)) {
            changedFolders_.append(path);
        }
        // Counted from the first change: a shown folder that changes all the
        // time (/tmp) must not hold back the others' changes for ever.
        if (!treeSettle_->isActive()) {
            treeSettle_->start();
        }
    });
    connect(treeSettle_, &QTimer::timeout, this, &CFileView::OnTreeFolderChanged);
    InsertComputerItem();
    LoadTreeState();
    mounts_ = readMounts();
    connect(mountTimer_, &QTimer::timeout, this, &CFileView::CheckMounts);
    mountTimer_->start(kMountPollMs);
    folderSettle_->setSingleShot(true);
    folderSettle_->setInterval(kFolderSettleMs);
    connect(&folderWatcher_, &QFileSystemWatcher::directoryChanged, folderSettle_, qOverload<>(&QTimer::start));
    connect(folderSettle_, &QTimer::timeout, this, &CFileView::RefreshListedFolder);
}

CFileView::~CFileView()
{
    SaveTreeState();
}

std::string CFileView::TreeStateFile()
{
    return (std::filesystem::path(lumidoc::os::UserFolder()) / "filetree.xml").string();
}

void CFileView::SetPicture(QTreeWidgetItem* item, int picture)
{
    static constexpr QStyle::StandardPixmap kPixmaps[] = {QStyle::SP_DirOpenIcon, QStyle::SP_DirClosedIcon,
                                                          QStyle::SP_DriveHDIcon, QStyle::SP_ComputerIcon};
    item->setIcon(0, style()->standardIcon(kPixmaps[picture]));
    item->setData(0, kPictureRole, picture);
}

QTreeWidgetItem* CFileView::AppendItem(QTreeWidgetItem* parent, const QString& text, int picture, bool hasChildren)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, kKeyRole, text);
    SetPicture(item, picture);
    item->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator
                                              : QTreeWidgetItem::DontShowIndicator);
    return item;
}

void CFileView::InsertComputerItem()
{
    rootItem_ = new QTreeWidgetItem(tree_, QStringList{QString::fromStdString(CFileViewFiles::GetComputerName())});
    QFont bold = rootItem_->font(0);
    bold.setBold(true);
    rootItem_->setFont(0, bold);
    SetPicture(rootItem_, kComputer);
    RefreshDrives();
}

void CFileView::RefreshDrives()
{
    const bool filling = filling_;
    filling_ = true;
    if (!treeWatcher_.directories().isEmpty()) {
        treeWatcher_.removePaths(treeWatcher_.directories());
    }
    qDeleteAll(rootItem_->takeChildren());
    const std::string home = QDir::homePath().toStdString();
    // The documents entry appears when its folder is made there.
    treeWatcher_.addPath(QString::fromStdString(home));
    AppendPlaceItem(QStringLiteral("Home"), home);
    if (DocumentsEntryShown()) {
        AppendPlaceItem(QStringLiteral("Documents"), lumidoc::os::DocumentsFolder());
    }
    for (const std::string& drive : CFileViewFiles::ListDriveTexts()) {
        const std::string host = CFileViewFiles::ItemPathToHost(drive + ":\\");
        QTreeWidgetItem* item =
            AppendItem(rootItem_, QString::fromStdString(drive), kDrive, CFileViewFiles::HasSubfolders(host));
        // Shown as the folder it stands for: "/" for the root, a medium's name.
        const QString root = QString::fromStdString(lumidoc::os::GetDriveRoot(drive[0]));
        const QString shown = QFileInfo(root).fileName();
        item->setText(0, shown.isEmpty() ? root : shown);
        item->setToolTip(0, root);
    }
    rootItem_->setExpanded(true);
    filling_ = filling;
}

// The documents folder has an entry of its own where it is a folder apart
// from the home folder.
bool CFileView::DocumentsEntryShown()
{
    const QFileInfo documents(QString::fromStdString(lumidoc::os::DocumentsFolder()));
    return documents.isDir() && documents.canonicalFilePath() != QFileInfo(QDir::homePath()).canonicalFilePath();
}

void CFileView::AppendPlaceItem(const QString& key, const std::string& hostFolder)
{
    const std::string itemPath = FileViewItemPath(hostFolder);
    if (itemPath.empty() || !QFileInfo(QString::fromStdString(hostFolder)).isDir()) {
        return;
    }
    QTreeWidgetItem* item = AppendItem(rootItem_, key, kClosedFolder, CFileViewFiles::HasSubfolders(hostFolder));
    item->setData(0, kBaseRole, QString::fromStdString(itemPath));
    item->setToolTip(0, QString::fromStdString(hostFolder));
}

QString CFileView::ItemKey(const QTreeWidgetItem* item)
{
    const QVariant key = item->data(0, kKeyRole);
    return key.isValid() ? key.toString() : item->text(0);
}

void CFileView::CheckMounts()
{
    if (syncing_) {
        return; // the next look
    }
    std::string mounts = readMounts();
    if (mounts != mounts_) {
        mounts_ = std::move(mounts);
        lumidoc::os::MapRemovableDrives();
        RebuildDrivesKeepingPlace();
    }
}

void CFileView::RebuildDrivesKeepingPlace()
{
    std::vector<FolderTreeNode> open;
    SaveFolderNodes(rootItem_, open);
    const std::string chosen = GetItemKeys(tree_->currentItem());
    syncing_ = true;
    {
        // The items come back as they were: nothing is listed again.
        const QSignalBlocker quiet(tree_);
        RefreshDrives();
        LoadFolderNodes(open, rootItem_);
        if (QTreeWidgetItem* again = FindItemByKeys(chosen)) {
            tree_->setCurrentItem(again);
        }
    }
    syncing_ = false;
    if (chosen.empty() || FindItemByKeys(chosen) != nullptr) {
        return;
    }
    // The chosen folder's drive went: the nearest folder above it that is
    // still there is chosen and listed.
    std::string keys = chosen;
    QTreeWidgetItem* above = rootItem_;
    for (size_t cut = keys.rfind('/'); cut != std::string::npos; cut = keys.rfind('/')) {
        keys.erase(cut);
        if (QTreeWidgetItem* item = FindItemByKeys(keys)) {
            above = item;
            break;
        }
    }
    if (above == rootItem_) {
        view_->SetFolder({});
        view_->DeleteAllFiles();
    }
    tree_->setCurrentItem(above);
}

std::string CFileView::GetItemPath(QTreeWidgetItem* item) const
{
    if (item == nullptr || item == rootItem_) {
        return {};
    }
    std::vector<QTreeWidgetItem*> chain;
    for (QTreeWidgetItem* at = item; at != nullptr && at != rootItem_; at = at->parent()) {
        chain.push_back(at);
    }
    const QString base = chain.back()->data(0, kBaseRole).toString();
    std::string path = base.isEmpty() ? ItemKey(chain.back()).toStdString() + ":\\" : base.toStdString();
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        path += ItemKey(*it).toStdString() + "\\";
    }
    return path;
}

void CFileView::ExpandFolder(QTreeWidgetItem* item)
{
    const std::string path = GetItemPath(item);
    if (path.empty() || filling_) {
        return;
    }
    if (item->data(0, kPictureRole).toInt() == kClosedFolder) {
        SetPicture(item, kOpenFolder);
    }
    qDeleteAll(item->takeChildren());
    const std::string host = CFileViewFiles::ItemPathToHost(path);
    std::vector<std::string> names = CFileViewFiles::ListSubfolders(host);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    for (const std::string& name : names) {
        AppendItem(item, QString::fromStdString(name), kClosedFolder,
                   CFileViewFiles::HasSubfolders((std::filesystem::path(host) / name).string()));
    }
    if (const QString folder = HostFolder(item); !folder.isEmpty()) {
        treeWatcher_.addPath(folder); // a folder that cannot be watched follows on F5 only
    }
}

void CFileView::CollapseFolder(QTreeWidgetItem* item)
{
    if (filling_) {
        return;
    }
    const bool drive = item->parent() == rootItem_ && !item->data(0, kBaseRole).isValid();
    SetPicture(item, item == rootItem_ ? kComputer : drive ? kDrive : kClosedFolder);
    if (item == rootItem_) {
        return; // the drives stay listed: nothing would bring them back
    }
    UnwatchBranch(item);
    qDeleteAll(item->takeChildren());
}

QString CFileView::HostFolder(QTreeWidgetItem* item) const
{
    QString host = QString::fromStdString(CFileViewFiles::ItemPathToHost(GetItemPath(item)));
    while (host.size() > 1 && host.endsWith(QLatin1Char('/'))) {
        host.chop(1);
    }
    return host;
}

void CFileView::UnwatchBranch(QTreeWidgetItem* item)
{
    if (item == nullptr || item == rootItem_) {
        return;
    }
    const QString folder = HostFolder(item);
    // The home folder stays watched for the documents entry.
    if (!folder.isEmpty() && folder != QDir::homePath() && treeWatcher_.directories().contains(folder)) {
        treeWatcher_.removePath(folder);
    }
    for (int i = 0; i < item->childCount(); ++i) {
        UnwatchBranch(item->child(i));
    }
}

void CFileView::SyncChildren(QTreeWidgetItem* item)
{
    const QString folder = HostFolder(item);
    if (folder.isEmpty()) {
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    if (!QFileInfo(folder).isDir() && parent != nullptr && parent != rootItem_) {
        // The folder itself is gone: its parent takes the choice.
        if (HoldsCurrentItem(item)) {
            tree_->setCurrentItem(parent);
        }
        UnwatchBranch(item);
        delete parent->takeChild(parent->indexOfChild(item));
        return;
    }
    if (!item->isExpanded()) {
        item->setChildIndicatorPolicy(CFileViewFiles::HasSubfolders(folder.toStdString())
                                          ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicator);
        return;
    }
    std::vector<std::string> names = CFileViewFiles::ListSubfolders(folder.toStdString());
    QStringList onDisk;
    for (const std::string& name : names) {
        onDisk.append(QString::fromStdString(name));
    }
    const bool filling = filling_;
    filling_ = true;
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        if (onDisk.contains(ItemKey(child))) {
            continue;
        }
        if (HoldsCurrentItem(child)) {
            tree_->setCurrentItem(item); // lists the parent's files
        }
        UnwatchBranch(child);
        delete item->takeChild(i);
    }
    for (const QString& name : onDisk) {
        if (FindChildItem(item, name) != nullptr) {
            continue;
        }
        int at = 0;
        while (at < item->childCount() && QString::compare(ItemKey(item->child(at)), name, Qt::CaseInsensitive) < 0) {
            ++at;
        }
        AppendItem(item, name, kClosedFolder,
                   CFileViewFiles::HasSubfolders((folder + QLatin1Char('/') + name).toStdString()));
        item->insertChild(at, item->takeChild(item->childCount() - 1));
    }
    item->setChildIndicatorPolicy(item->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicator);
    filling_ = filling;
}

void CFileView::SyncPlaceItems()
{
    QTreeWidgetItem* item = FindChildItem(rootItem_, QStringLiteral("Documents"));
    const bool shown = DocumentsEntryShown();
    if (shown && item == nullptr) {
        const int count = rootItem_->childCount();
        AppendPlaceItem(QStringLiteral("Documents"), lumidoc::os::DocumentsFolder());
        if (rootItem_->childCount() > count) {
            // After the home entry, before the drives.
            QTreeWidgetItem* added = rootItem_->takeChild(rootItem_->childCount() - 1);
            const bool home = FindChildItem(rootItem_, QStringLiteral("Home")) != nullptr;
            rootItem_->insertChild(home ? 1 : 0, added);
        }
    } else if (!shown && item != nullptr) {
        if (HoldsCurrentItem(item)) {
            tree_->setCurrentItem(rootItem_);
        }
        UnwatchBranch(item);
        delete rootItem_->takeChild(rootItem_->indexOfChild(item));
    }
}

void CFileView::RefreshTree()
{
    CheckMounts();
    if (syncing_) {
        return;
    }
    syncing_ = true;
    SyncPlaceItems();
    SyncItems(nullptr);
    syncing_ = false;
}

void CFileView::SyncItems(const QStringList* changed)
{
    // The items by their keys, deepest last; synced deepest first and each
    // looked up again, as a sync removes the items of folders gone.
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < rootItem_->childCount(); ++i) {
        items.push_back(rootItem_->child(i));
    }
    std::vector<std::string> keys;
    for (size_t n = 0; n < items.size(); ++n) {
        if (changed == nullptr || changed->contains(HostFolder(items[n]))) {
            keys.push_back(GetItemKeys(items[n]));
        }
        for (int i = 0; items[n]->isExpanded() && i < items[n]->childCount(); ++i) {
            items.push_back(items[n]->child(i));
        }
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (QTreeWidgetItem* item = FindItemByKeys(*it)) {
            SyncChildren(item);
        }
    }
}

bool CFileView::HoldsCurrentItem(QTreeWidgetItem* branch) const
{
    for (QTreeWidgetItem* at = tree_->currentItem(); at != nullptr; at = at->parent()) {
        if (at == branch) {
            return true;
        }
    }
    return false;
}

QTreeWidgetItem* CFileView::FindItemByKeys(const std::string& keys) const
{
    QTreeWidgetItem* item = rootItem_;
    for (const QString& name : QString::fromStdString(keys).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        item = item != nullptr ? FindChildItem(item, name) : nullptr;
    }
    return item == rootItem_ ? nullptr : item;
}

void CFileView::OnTreeFolderChanged()
{
    if (syncing_) {
        treeSettle_->start(); // a sync in hand ends first
        return;
    }
    syncing_ = true;
    const QStringList changed = changedFolders_;
    changedFolders_.clear();
    SyncPlaceItems();
    SyncItems(&changed);
    syncing_ = false;
}

void CFileView::ListFolderFiles(QTreeWidgetItem* item)
{
    const std::string path = GetItemPath(item);
    if (path.empty()) {
        return; // the computer item keeps the list as it is
    }
    view_->SetFolder(path);
    view_->DeleteAllFiles();
    // A "\" in a folder's name reads as a separator in the instrument's
    // paths, which would name another folder: its files are not listed.
    for (QTreeWidgetItem* at = item; at != nullptr && at != rootItem_; at = at->parent()) {
        if (ItemKey(at).contains(QLatin1Char('\\'))) {
            TellFolderErrorLater({path,
                                  "The folder " + HostFolder(at->parent()).toStdString() + "/" +
                                      ItemKey(at).toStdString() +
                                      " has a backslash (\\) in its name, which Lumidoc's paths (the "
                                      "instrument's) can not hold: rename the folder to list and report its files.",
                                  false});
            return;
        }
    }
    for (const TraceFileEntry& file : CFileViewFiles::ListFolderFiles(path)) {
        view_->AddFile(file.name, file.size, file.lastWrite, file.picture, file.analysis);
    }
    TellFolderErrorLater({path, CFileViewFiles::DescribeUnreadableFolder(path), true});
    WatchFolder(path);
}

void CFileView::TellFolderErrorLater(FolderTale tale)
{
    if (tale.why.empty()) {
        return;
    }
    pendingFolderError_ = std::move(tale);
    QMetaObject::invokeMethod(this, &CFileView::TellPendingFolderError, Qt::QueuedConnection);
}

void CFileView::TellPendingFolderError()
{
    if (tellingFolderError_) {
        return; // the box up tells the next one once it is closed
    }
    tellingFolderError_ = true;
    while (!pendingFolderError_.why.empty()) {
        const FolderTale tale = std::exchange(pendingFolderError_, {});
        if (tale.itemPath != view_->GetFolder()) {
            continue;
        }
        const std::string why = tale.unreadable ? CFileViewFiles::DescribeUnreadableFolder(tale.itemPath) : tale.why;
        if (!why.empty()) {
            showFolderError(this, QString::fromStdString(why));
        }
    }
    tellingFolderError_ = false;
}

void CFileView::WatchFolder(const std::string& itemPath)
{
    folderSettle_->stop();
    if (!folderWatcher_.directories().isEmpty()) {
        folderWatcher_.removePaths(folderWatcher_.directories());
    }
    const std::string host = CFileViewFiles::ItemPathToHost(itemPath);
    if (!host.empty()) {
        folderWatcher_.addPath(QString::fromStdString(host)); // a folder that cannot be watched is read on choice only
    }
}

void CFileView::RefreshListedFolder()
{
    const std::string path = view_->GetFolder();
    if (!path.empty()) {
        view_->RefreshFiles(CFileViewFiles::ListFolderFiles(path));
    }
}

std::string CFileView::GetItemKeys(QTreeWidgetItem* item) const
{
    std::string keys;
    for (QTreeWidgetItem* at = item; at != nullptr && at != rootItem_; at = at->parent()) {
        keys = keys.empty() ? ItemKey(at).toStdString() : ItemKey(at).toStdString() + "/" + keys;
    }
    return keys;
}

bool CFileView::SelectItemKeys(const std::string& keys)
{
    QTreeWidgetItem* item = rootItem_;
    const QStringList names = QString::fromStdString(keys).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < names.size() && item != nullptr; ++i) {
        if (i > 0 && !item->isExpanded()) {
            item->setExpanded(true); // fills it
        }
        item = FindChildItem(item, names[i]);
    }
    if (item == nullptr || names.isEmpty()) {
        return false;
    }
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
    return true;
}

void CFileView::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current != nullptr && current != previous) {
        ListFolderFiles(current);
    }
}

void CFileView::SaveFolderNodes(QTreeWidgetItem* item, std::vector<FolderTreeNode>& nodes) const
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->childCount() == 0) {
            continue;
        }
        FolderTreeNode node{ItemKey(child).toStdString(), {}};
        SaveFolderNodes(child, node.children);
        nodes.push_back(std::move(node));
    }
}

bool CFileView::SaveTreeState()
{
    std::vector<FolderTreeNode> drives;
    SaveFolderNodes(rootItem_, drives);
    return WriteFolderTreeFile(TreeStateFile(), drives);
}

QTreeWidgetItem* CFileView::FindChildItem(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (ItemKey(item->child(i)) == text) {
            return item->child(i);
        }
    }
    return nullptr;
}

void CFileView::LoadFolderNodes(const std::vector<FolderTreeNode>& nodes, QTreeWidgetItem* item)
{
    for (const FolderTreeNode& node : nodes) {
        QTreeWidgetItem* child = FindChildItem(item, QString::fromStdString(node.name));
        if (child == nullptr) {
            continue; // gone since: skipped with everything below it
        }
        ExpandFolder(child);
        {
            const bool filling = filling_;
            filling_ = true; // the item is filled already
            child->setExpanded(true);
            filling_ = filling;
        }
        LoadFolderNodes(node.children, child);
    }
}

void CFileView::LoadTreeState()
{
    std::vector<FolderTreeNode> drives;
    if (ReadFolderTreeFile(TreeStateFile(), drives)) {
        LoadFolderNodes(drives, rootItem_);
    }
}
