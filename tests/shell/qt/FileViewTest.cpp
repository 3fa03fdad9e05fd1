#include "shell/qt/FileView.h"

#include "platform/os/HostPath.h"
#include "shell/FolderTreeFile.h"
#include "support/shell/ShellTestSupport.h"
#include "shell/qt/LumidocView.h"
#include "support/shell/qt/QtTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using lumidoc::util::test::TempFolder;

// Runs the event loop until the condition holds or 5 s have passed.
bool FileViewTestWaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

std::vector<std::string> FileViewTestNames(const CLumidocView& view)
{
    std::vector<std::string> names;
    for (int row = 0; row < view.List()->topLevelItemCount(); ++row) {
        names.push_back(view.List()->topLevelItem(row)->text(1).toStdString());
    }
    return names;
}

class FileViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::EnsureQtApplication();
        lumidoc::test::UseDisplayLanguage(1);
        home = std::make_unique<TempFolder>();
        view = std::make_unique<CLumidocView>();
        pane = std::make_unique<CFileView>(view.get(), nullptr);
        // The tests hold tree items across the event loop: a mount elsewhere
        // on the machine (another test's) would rebuild the drives under
        // them. The mount table stays as it is now; the mount test sets its own.
        pane->readMounts = [table = pane->readMounts()] { return table; };
        pane->CheckMounts();
    }
    void TearDown() override
    {
        pane.reset();
        home.reset();
    }
    // Opens the items along a host folder from drive C and returns the last.
    QTreeWidgetItem* OpenHostFolder(const std::string& host) { return lumidoc::test::OpenPaneHostFolder(*pane, host); }
    void Touch(const std::string& relative) { lumidoc::test::WriteShellHostFile(home->Host(relative), "x"); }

    std::unique_ptr<TempFolder> home;
    std::unique_ptr<CLumidocView> view;
    std::unique_ptr<CFileView> pane;
};

TEST_F(FileViewTest, ComputerThenDrives)
{
    QTreeWidgetItem* root = pane->RootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(pane->Tree()->topLevelItemCount(), 1);
    EXPECT_TRUE(root->font(0).bold());
    ASSERT_GE(root->childCount(), 1);
    QTreeWidgetItem* drive = CFileView::FindChildItem(root, QStringLiteral("C"));
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->text(0), QStringLiteral("/")); // shown as the folder it is
    EXPECT_EQ(drive->data(0, Qt::UserRole).toInt(), CFileView::kDrive);
    EXPECT_EQ(pane->GetItemPath(root), "");
    EXPECT_EQ(pane->GetItemPath(drive), "C:\\");
}

TEST_F(FileViewTest, HomeAndDocumentsComeFirstAndFoldersAreSorted)
{
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    std::filesystem::create_directories(home->Host("user/Papers"));
    for (const char* name : {"b", "A", "c10", "c9", "Zürich Süd"}) {
        std::filesystem::create_directories(home->Host(std::string("user/") + name));
    }
    setenv("HOME", home->Host("user").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", home->Host("user/Papers").c_str(), 1);
    pane->RefreshDrives();
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");

    QTreeWidgetItem* root = pane->RootItem();
    ASSERT_GE(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Home"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Documents"));
    std::string user;
    lumidoc::os::ToInstrumentPath(home->Host("user"), user);
    EXPECT_EQ(pane->GetItemPath(root->child(0)), user + "\\");
    EXPECT_EQ(pane->GetItemPath(root->child(1)), user + "\\Papers\\");
    root->child(0)->setExpanded(true);
    std::vector<std::string> shown;
    for (int i = 0; i < root->child(0)->childCount(); ++i) {
        shown.push_back(root->child(0)->child(i)->text(0).toStdString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "b", "c10", "c9", "Papers", "Zürich Süd"}));
    EXPECT_EQ(pane->GetItemPath(root->child(0)->child(5)), user + "\\Zürich Süd\\");
    EXPECT_EQ(pane->GetItemKeys(root->child(0)->child(5)), "Home/Zürich Süd");
    // Collapsing an entry keeps its folder picture.
    root->child(0)->setExpanded(false);
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole).toInt(), CFileView::kClosedFolder);
}

TEST_F(FileViewTest, ListFollowsTheFolderKeepingTheMarks)
{
    std::filesystem::create_directories(home->Host("live"));
    Touch("live/a.SOR");
    Touch("live/b.SOR");
    Touch("live/Zürich Süd 01.SOR");
    Touch("live/測定01.SOR");
    QTreeWidgetItem* live = OpenHostFolder(home->Host("live"));
    ASSERT_NE(live, nullptr);
    pane->Tree()->setCurrentItem(live);
    ASSERT_EQ(view->List()->topLevelItemCount(), 4);
    // Names the folder holds in UTF-8 show as they are.
    EXPECT_EQ(FileViewTestNames(*view),
              (std::vector<std::string>{"a.SOR", "b.SOR", "Zürich Süd 01.SOR", "測定01.SOR"}));
    view->SetRowChecked(0, true);
    view->SetRowChecked(2, true);

    std::filesystem::remove(home->Host("live/b.SOR"));
    ASSERT_TRUE(FileViewTestWaitFor([this] { return view->List()->topLevelItemCount() == 3; }));
    EXPECT_EQ(FileViewTestNames(*view), (std::vector<std::string>{"a.SOR", "Zürich Süd 01.SOR", "測定01.SOR"}));
    EXPECT_EQ(view->CheckedNames(), (std::vector<std::string>{"a.SOR", "Zürich Süd 01.SOR"}));
    Touch("live/c.SOR");
    ASSERT_TRUE(FileViewTestWaitFor([this] { return view->List()->topLevelItemCount() == 4; }));
    EXPECT_EQ(view->GetCheckedCount(), 2);
    EXPECT_EQ(view->List()->topLevelItem(1)->text(1), QStringLiteral("c.SOR"));
    EXPECT_EQ(view->List()->topLevelItem(1)->checkState(0), Qt::Unchecked);
}

// The open branches follow the disk: a folder made appears, a removed chosen
// folder goes and its parent lists its files instead; F5 reads what the
// watcher could not tell.
TEST_F(FileViewTest, TreeFollowsFoldersMadeAndRemoved)
{
    std::filesystem::create_directories(home->Host("site/old"));
    Touch("site/top.SOR");
    QTreeWidgetItem* site = OpenHostFolder(home->Host("site"));
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(pane->WatchedFolders().contains(QString::fromStdString(home->Host("site"))));
    std::filesystem::create_directory(home->Host("site/new"));
    ASSERT_TRUE(FileViewTestWaitFor([&] { return CFileView::FindChildItem(site, QStringLiteral("new")) != nullptr; }))
        << "a folder made on disk appears in the tree";
    EXPECT_EQ(site->child(0)->text(0), QStringLiteral("new"));

    QTreeWidgetItem* old = CFileView::FindChildItem(site, QStringLiteral("old"));
    ASSERT_NE(old, nullptr);
    pane->Tree()->setCurrentItem(old);
    EXPECT_EQ(view->List()->topLevelItemCount(), 0);
    std::filesystem::remove(home->Host("site/old"));
    ASSERT_TRUE(FileViewTestWaitFor([&] { return CFileView::FindChildItem(site, QStringLiteral("old")) == nullptr; }));
    EXPECT_EQ(pane->Tree()->currentItem(), site) << "the parent takes the choice";
    EXPECT_EQ(view->List()->topLevelItemCount(), 1);

    // Collapsed: no longer watched; F5 still reads it.
    site->setExpanded(false);
    EXPECT_FALSE(pane->WatchedFolders().contains(QString::fromStdString(home->Host("site"))));
    std::filesystem::create_directory(home->Host("site/later"));
    site->setExpanded(true);
    EXPECT_NE(CFileView::FindChildItem(site, QStringLiteral("later")), nullptr);
    std::filesystem::remove(home->Host("site/later"));
    pane->RefreshTree();
    EXPECT_EQ(CFileView::FindChildItem(site, QStringLiteral("later")), nullptr);
}

// A shown folder that changes all the time (as /tmp does) does not hold
// back the tree's changes elsewhere.
TEST_F(FileViewTest, ABusyShownFolderDoesNotHoldBackTheOthers)
{
    std::filesystem::create_directories(home->Host("busy"));
    std::filesystem::create_directories(home->Host("site"));
    QTreeWidgetItem* busy = OpenHostFolder(home->Host("busy"));
    QTreeWidgetItem* site = OpenHostFolder(home->Host("site"));
    ASSERT_NE(busy, nullptr);
    ASSERT_NE(site, nullptr);
    // A folder comes and goes in "busy" faster than a change settles.
    QTimer churn;
    QObject::connect(&churn, &QTimer::timeout, [this] {
        const std::string made = home->Host("busy/passing");
        if (!std::filesystem::remove(made)) {
            std::filesystem::create_directory(made);
        }
    });
    churn.start(CFileView::kFolderSettleMs / 4);
    std::filesystem::create_directory(home->Host("site/new"));
    EXPECT_TRUE(FileViewTestWaitFor([&] { return CFileView::FindChildItem(site, QStringLiteral("new")) != nullptr; }));
}

TEST_F(FileViewTest, FolderListsTracesWithCompanionColumns)
{
    std::filesystem::create_directories(home->Host("data/.hidden"));
    Touch("data/0001_1310nm.SOR");
    Touch("data/0001.JPG");
    Touch("data/0001.CSV");
    Touch("data/NODOT");
    Touch("data/set.fgm");
    QTreeWidgetItem* data = OpenHostFolder(home->Host("data"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->childCount(), 0); // hidden folders are not shown
    EXPECT_EQ(data->data(0, Qt::UserRole).toInt(), CFileView::kOpenFolder);
    pane->Tree()->setCurrentItem(data);
    std::string item;
    lumidoc::os::ToInstrumentPath(home->Host("data"), item);
    EXPECT_EQ(view->GetFolder(), item + "\\");
    ASSERT_EQ(view->List()->topLevelItemCount(), 2);
    QTreeWidgetItem* sor = view->List()->findItems(QStringLiteral("0001_1310nm.SOR"), Qt::MatchExactly, 1).value(0);
    ASSERT_NE(sor, nullptr);
    EXPECT_EQ(sor->text(4), QStringLiteral("0001.JPG"));
    EXPECT_EQ(sor->text(5), QStringLiteral("0001.CSV"));
    Touch("data/0001_1310nm.BMP");
    pane->ListFolderFiles(data);
    sor = view->List()->findItems(QStringLiteral("0001_1310nm.SOR"), Qt::MatchExactly, 1).value(0);
    ASSERT_NE(sor, nullptr);
    EXPECT_EQ(sor->text(4), QStringLiteral("0001_1310nm.BMP"));

    // The computer item keeps the list.
    pane->Tree()->setCurrentItem(pane->RootItem());
    EXPECT_EQ(view->List()->topLevelItemCount(), 2);
    EXPECT_EQ(view->GetFolder(), item + "\\");
}

TEST_F(FileViewTest, CollapseEmptiesAFolderAndRestoresItsPicture)
{
    std::filesystem::create_directories(home->Host("a/b"));
    QTreeWidgetItem* a = OpenHostFolder(home->Host("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->childCount(), 1);
    a->setExpanded(false);
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_EQ(a->data(0, Qt::UserRole).toInt(), CFileView::kClosedFolder);
    EXPECT_EQ(a->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

TEST_F(FileViewTest, RefreshingTheDrivesClosesEveryBranch)
{
    std::filesystem::create_directories(home->Host("a/b"));
    ASSERT_NE(OpenHostFolder(home->Host("a")), nullptr);
    pane->RefreshDrives();
    QTreeWidgetItem* drive = CFileView::FindChildItem(pane->RootItem(), QStringLiteral("C"));
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->childCount(), 0);
    EXPECT_TRUE(pane->RootItem()->isExpanded());
    pane->CheckMounts(); // unchanged mounts leave the tree alone
    ASSERT_NE(OpenHostFolder(home->Host("a")), nullptr);
    pane->CheckMounts();
    EXPECT_GT(CFileView::FindChildItem(pane->RootItem(), QStringLiteral("C"))->childCount(), 0);
}

TEST_F(FileViewTest, ClosingWithOnlyTheComputerOpenWritesAnEmptyRoot)
{
    pane.reset();
    EXPECT_EQ(lumidoc::test::ReadShellHostFile(CFileView::TreeStateFile()),
              "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<root/>\r\n");
}

TEST_F(FileViewTest, OpenBranchesSavedAndReopenedSkippingDeletedFolders)
{
    std::filesystem::create_directories(home->Host("kept/inner"));
    std::filesystem::create_directories(home->Host("gone/inner"));
    ASSERT_NE(OpenHostFolder(home->Host("kept")), nullptr);
    ASSERT_NE(OpenHostFolder(home->Host("gone")), nullptr);
    pane.reset();
    std::vector<FolderTreeNode> drives;
    ASSERT_TRUE(ReadFolderTreeFile(CFileView::TreeStateFile(), drives));
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].name, "C");

    std::filesystem::remove_all(home->Host("gone"));
    pane = std::make_unique<CFileView>(view.get(), nullptr);
    QTreeWidgetItem* parent = OpenHostFolder(home->Host(""));
    ASSERT_NE(parent, nullptr);
    QTreeWidgetItem* kept = CFileView::FindChildItem(parent, QStringLiteral("kept"));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isExpanded());
    EXPECT_EQ(kept->childCount(), 1);
    EXPECT_EQ(CFileView::FindChildItem(parent, QStringLiteral("gone")), nullptr);
}

} // namespace

namespace {

// A folder the list can not read is told, not shown as an empty list.
TEST_F(FileViewTest, AFolderThatCanNotBeReadIsTold)
{
    std::vector<QString> told;
    pane->showFolderError = [&told](QWidget*, const QString& text) { told.push_back(text); };
    std::filesystem::create_directories(home->Host("locked"));
    std::filesystem::create_directories(home->Host("gone"));
    Touch("locked/A.SOR");
    Touch("gone/B.SOR");
    QTreeWidgetItem* locked = OpenHostFolder(home->Host("locked"));
    QTreeWidgetItem* gone = OpenHostFolder(home->Host("gone"));
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(gone, nullptr);
    pane->ListFolderFiles(gone);
    EXPECT_TRUE(told.empty()) << "a readable folder lists without a word";
    std::filesystem::remove_all(home->Host("gone"));
    pane->ListFolderFiles(gone);
    // Told from the event loop, once the tree has had its say.
    ASSERT_TRUE(FileViewTestWaitFor([&told] { return !told.empty(); }));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].toStdString(), "The folder " + home->Host("gone") + " can not be read: No such file or directory");
    EXPECT_EQ(view->List()->topLevelItemCount(), 0);
    if (geteuid() != 0) { // the super-user reads every folder
        std::filesystem::permissions(home->Host("locked"), std::filesystem::perms::none);
        pane->ListFolderFiles(locked);
        ASSERT_TRUE(FileViewTestWaitFor([&told] { return told.size() == 2; }));
        std::filesystem::permissions(home->Host("locked"), std::filesystem::perms::owner_all);
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1].toStdString(), "The folder " + home->Host("locked") + " can not be read: Permission denied");
    }
}

// A chosen folder whose parents are removed outside the program while the
// box about it is up, and a folder made beside them meanwhile: the box's own
// event loop syncs the tree, which must not pull items from under a sync in
// hand. The choice goes to the nearest folder still there; nothing is told
// about a folder no longer listed.
TEST_F(FileViewTest, FoldersRemovedAroundTheFolderBoxKeepTheTreeWhole)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::string base = home->Host("round" + std::to_string(round));
        std::filesystem::create_directories(base + "/tree2/a/b");
        Touch("round" + std::to_string(round) + "/kept.SOR");
        pane->RefreshTree(); // the open test folder shows the new round's folder
        QTreeWidgetItem* chosen = OpenHostFolder(base + "/tree2/a/b");
        QTreeWidgetItem* baseItem = OpenHostFolder(base);
        ASSERT_NE(chosen, nullptr);
        ASSERT_NE(baseItem, nullptr);
        pane->Tree()->setCurrentItem(chosen);
        const auto holds = [baseItem](const char* name) {
            return CFileView::FindChildItem(baseItem, QString::fromUtf8(name)) != nullptr;
        };
        int boxes = 0;
        pane->showFolderError = [&](QWidget*, const QString&) {
            // A modal box: the user makes a folder beside before closing it.
            ++boxes;
            std::filesystem::create_directories(base + "/beside");
            FileViewTestWaitFor([&] { return holds("beside"); });
        };
        std::filesystem::remove_all(base + "/tree2");
        ASSERT_TRUE(FileViewTestWaitFor([&] { return !holds("tree2"); }));
        std::filesystem::create_directories(base + "/beside");
        ASSERT_TRUE(FileViewTestWaitFor([&] { return holds("beside"); }));
        QApplication::processEvents();
        EXPECT_EQ(pane->Tree()->currentItem(), baseItem) << "the nearest folder still there is chosen";
        EXPECT_EQ(view->GetFolder(), pane->GetItemPath(baseItem));
        EXPECT_EQ(FileViewTestNames(*view), std::vector<std::string>{"kept.SOR"});
        EXPECT_EQ(boxes, 0) << "nothing is told of a folder no longer listed";
    }
}

// A mount or unmount elsewhere rebuilds the drives: the open branches, the
// chosen folder, its list and its ticks stay as they were.
TEST_F(FileViewTest, AMountChangeKeepsTheOpenFoldersAndTheChoice)
{
    std::filesystem::create_directories(home->Host("site/a"));
    std::filesystem::create_directories(home->Host("site/b"));
    Touch("site/a/X.SOR");
    Touch("site/a/Y.SOR");
    QTreeWidgetItem* chosen = OpenHostFolder(home->Host("site/a"));
    ASSERT_NE(chosen, nullptr);
    pane->Tree()->setCurrentItem(chosen);
    const std::string keys = pane->GetItemKeys(chosen);
    view->SetRowChecked(1, true);
    ASSERT_EQ(view->CheckedNames(), std::vector<std::string>{"Y.SOR"});
    std::string mounts = "one stick";
    pane->readMounts = [&mounts] { return mounts; };
    pane->CheckMounts();
    mounts = "two sticks";
    pane->CheckMounts();
    QTreeWidgetItem* again = pane->Tree()->currentItem();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pane->GetItemKeys(again), keys);
    EXPECT_TRUE(again->parent()->isExpanded());
    EXPECT_NE(CFileView::FindChildItem(again->parent(), QStringLiteral("b")), nullptr) << "the branch stays open";
    EXPECT_TRUE(pane->WatchedFolders().contains(QString::fromStdString(home->Host("site"))));
    EXPECT_EQ(FileViewTestNames(*view), (std::vector<std::string>{"X.SOR", "Y.SOR"}));
    EXPECT_EQ(view->CheckedNames(), std::vector<std::string>{"Y.SOR"});
}

// Folders deep down in a narrow pane keep their names in reach: the tree is
// as wide as its deepest folder needs and scrolls sideways.
TEST_F(FileViewTest, DeepFoldersInANarrowPaneScrollSideways)
{
    std::string deep = home->Host();
    for (int level = 0; level < 12; ++level) {
        deep += "/level" + std::to_string(level);
    }
    std::filesystem::create_directories(deep);
    pane->resize(140, 400);
    pane->show();
    QTreeWidgetItem* item = OpenHostFolder(deep);
    ASSERT_NE(item, nullptr);
    pane->Tree()->setCurrentItem(item);
    pane->Tree()->scrollToItem(item);
    QApplication::processEvents();
    QTreeWidget* tree = pane->Tree();
    const int needed = tree->visualItemRect(item).left() + tree->horizontalScrollBar()->value() +
                       tree->iconSize().width() + tree->fontMetrics().horizontalAdvance(item->text(0));
    EXPECT_GE(tree->columnWidth(0), needed) << "the deepest folder's name fits its row";
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0) << "the pane scrolls sideways to it";
}

// A folder with a backslash in its name is named with why its files are
// not listed: the instrument's paths would read it as two folders.
TEST_F(FileViewTest, AFolderWithABackslashSaysWhyItListsNothing)
{
    std::vector<QString> told;
    pane->showFolderError = [&told](QWidget*, const QString& text) { told.push_back(text); };
    std::filesystem::create_directories(home->Host("site/a\\b"));
    std::filesystem::create_directories(home->Host("site/a/b"));
    Touch("site/a\\b/X.SOR");
    Touch("site/a/b/OTHER.SOR");
    QTreeWidgetItem* site = OpenHostFolder(home->Host("site"));
    ASSERT_NE(site, nullptr);
    QTreeWidgetItem* odd = CFileView::FindChildItem(site, QStringLiteral("a\\b"));
    ASSERT_NE(odd, nullptr);
    pane->Tree()->setCurrentItem(odd);
    ASSERT_TRUE(FileViewTestWaitFor([&told] { return !told.empty(); }));
    EXPECT_EQ(told[0].toStdString(), "The folder " + home->Host("site/a\\b") +
                                         " has a backslash (\\) in its name, which Lumidoc's paths (the "
                                         "instrument's) can not hold: rename the folder to list and report its "
                                         "files.");
    EXPECT_TRUE(FileViewTestNames(*view).empty()) << "not the files of site/a/b";
}

} // namespace
