#include "shell/qt/FileView.h"

#include "platform/os/HostPath.h"
#include "shell/FileViewFiles.h"
#include "shell/FolderTreeFile.h"
#include "shell/qt/LumidocView.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <filesystem>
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

} // namespace

CViewTree::CViewTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setObjectName(QStringLiteral("tree%1").arg(CFileView::kTreeId));
}

CFileView::CFileView(CLumidocView* view, QWidget* parent)
    : QDockWidget(parent), view_(view), tree_(new CViewTree(this)), mountTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("pane%1").arg(kPaneId));
    setWidget(tree_);
    showFolderError = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("OTDR Lumidoc"), text);
    };
    connect(tree_, &QTreeWidget::itemExpanded, this, &CFileView::ExpandFolder);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &CFileView::CollapseFolder);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &CFileView::OnCurrentItemChanged);
    InsertComputerItem();
    LoadTreeState();
    mounts_ = FileViewReadMounts();
    connect(mountTimer_, &QTimer::timeout, this, &CFileView::CheckMounts);
    mountTimer_->start(kMountPollMs);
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
    item->setData(0, Qt::UserRole, picture);
}

QTreeWidgetItem* CFileView::AppendItem(QTreeWidgetItem* parent, const QString& text, int picture, bool hasChildren)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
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
    qDeleteAll(rootItem_->takeChildren());
    for (const std::string& drive : CFileViewFiles::ListDriveTexts()) {
        const std::string host = CFileViewFiles::ItemPathToHost(drive + ":\\");
        AppendItem(rootItem_, QString::fromStdString(drive), kDrive, CFileViewFiles::HasSubfolders(host));
    }
    rootItem_->setExpanded(true);
    filling_ = filling;
}

void CFileView::CheckMounts()
{
    std::string mounts = FileViewReadMounts();
    if (mounts != mounts_) {
        mounts_ = std::move(mounts);
        lumidoc::os::MapRemovableDrives();
        RefreshDrives();
    }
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
    std::string path = chain.back()->text(0).toStdString() + ":\\";
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        path += (*it)->text(0).toStdString() + "\\";
    }
    return path;
}

void CFileView::ExpandFolder(QTreeWidgetItem* item)
{
    const std::string path = GetItemPath(item);
    if (path.empty() || filling_) {
        return;
    }
    if (item->data(0, Qt::UserRole).toInt() == kClosedFolder) {
        SetPicture(item, kOpenFolder);
    }
    qDeleteAll(item->takeChildren());
    const std::string host = CFileViewFiles::ItemPathToHost(path);
    for (const std::string& name : CFileViewFiles::ListSubfolders(host)) {
        AppendItem(item, QString::fromStdString(name), kClosedFolder,
                   CFileViewFiles::HasSubfolders((std::filesystem::path(host) / name).string()));
    }
}

void CFileView::CollapseFolder(QTreeWidgetItem* item)
{
    if (filling_) {
        return;
    }
    SetPicture(item, item == rootItem_ ? kComputer : item->parent() == rootItem_ ? kDrive : kClosedFolder);
    if (item == rootItem_) {
        return; // the drives stay listed: nothing would bring them back
    }
    qDeleteAll(item->takeChildren());
}

void CFileView::ListFolderFiles(QTreeWidgetItem* item)
{
    const std::string path = GetItemPath(item);
    if (path.empty()) {
        return; // the computer item keeps the list as it is
    }
    view_->SetFolder(path);
    view_->DeleteAllFiles();
    for (const TraceFileEntry& file : CFileViewFiles::ListFolderFiles(path)) {
        view_->AddFile(file.name, file.size, file.lastWrite, file.picture, file.analysis);
    }
    if (const std::string unreadable = CFileViewFiles::DescribeUnreadableFolder(path); !unreadable.empty()) {
        showFolderError(this, QString::fromStdString(unreadable));
    }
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
        FolderTreeNode node{child->text(0).toStdString(), {}};
        SaveFolderNodes(child, node.children);
        nodes.push_back(std::move(node));
    }
}

void CFileView::SaveTreeState()
{
    std::vector<FolderTreeNode> drives;
    SaveFolderNodes(rootItem_, drives);
    WriteFolderTreeFile(TreeStateFile(), drives); // a failed save is ignored
}

QTreeWidgetItem* CFileView::FindChildItem(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == text) {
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
