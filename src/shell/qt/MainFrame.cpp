/*
 * Builds the main window and carries its commands from the menus, toolbar and list to the report
 * jobs. Commands live in one map from id to action, which CreateMenus fills and the toolbar, the
 * list's menu and UpdateCommands draw on, so the menus must be built first. A report command takes
 * a snapshot of the folder and names, starts the job, waits in a nested event loop beside a live
 * window, then joins the worker and tells the outcome. Closing saves the session once, and while a
 * job runs it is put off until that job has ended. Quit and restart wishes travel as flags that
 * closeEvent, RunJob and the caller of the frame read.
 */
#include "shell/qt/MainFrame.h"

#include "app/startup/MenuTaskReady.h"
#include "platform/os/HostPath.h"
#include "platform/os/SpawnProgram.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/PdfPageManagerForAppli.h"
#include "platform/messages/MessageIds.h"
#include "shell/FileViewFiles.h"
#include "shell/LumidocApp.h"
#include "shell/MainFrameProfile.h"
#include "shell/ShellFiles.h"
#include "shell/qt/AboutDlg.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/FileView.h"
#include "shell/qt/KeyboardLocks.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/ProgressDialog.h"
#include "shell/qt/ShellMessageBox.h"
#include "shell/qt/TabSettingDialog.h"
#include "shell/qt/ToolBarIcons.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeySequence>
#include <QTreeWidget>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>

#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// One look: a Qt style and a palette tint under a neutral caption.
struct MainFrameLook {
    // Serves as command id of the menu item and as the value WriteApplicationLook stores, so a
    // changed number would no longer match a look saved by an earlier run.
    int32_t id;
    const char* caption;
    // A QStyleFactory key; OnApplicationLook keeps the style in force when the factory knows no
    // style of this name.
    const char* style;
    QRgb window;  // 0: the style's own palette
};

// The table's order is the order of the Theme menu, and CreateMenus puts ids from 215 on into the
// Tinted submenu. The tints carry a full alpha byte (0xFF), so none of them can be mistaken for
// the 0 that stands for the style's own palette.
constexpr MainFrameLook kMainFrameLooks[] = {
    {210, "&Classic", "Windows", 0},
    {211, "&Flat", "Fusion", 0xFFF4F4F4},
    {212, "&Native", "Windows", 0xFFECE9D8},
    {213, "&Light Blue", "Fusion", 0xFFE3EFFF},
    {214, "&Standard", "Fusion", 0},
    {215, "&Blue", "Fusion", 0xFFD5E4F2},
    {216, "Blac&k", "Fusion", 0xFF3A3A3A},
    {217, "S&ilver", "Fusion", 0xFFE7EAEE},
    {218, "&Aqua", "Fusion", 0xFFDDEFF1},
};

// What CommandText needs for one title of the menu bar: the catalogue id, the English caption used
// for language 1 or when there is no translation, and the access key put behind a translated text.
struct MainFrameMenuTitle {
    int32_t textId;
    const char* desktop;
    char key;
};
// Matched by position with topMenus_, which CreateMenus fills as file, view, setup, help. A menu
// added to one list needs its entry at the same place in the other.
constexpr MainFrameMenuTitle kMainFrameMenuTitles[] = {
    {kMsgFile, "&File", 'F'}, {kMsgView, "&View", 'V'}, {kMsgSetup, "&Setup", 'S'}, {kMsgHelp, "&Help", 'H'}};

// A Black look needs light text: QPalette(window) alone picks it for the
// window, the buttons and the bases as well.
QPalette MainFrameLookPalette(QRgb window)
{
    // The tint decides between light and dark by its lightness, the mean of its largest and
    // smallest colour part. 0xFF3A3A3A gives 58 and takes the branch below; 0xFFD5E4F2 gives (242
    // + 213) / 2, about 227, and keeps what QPalette derives.
    QPalette palette{QColor::fromRgb(window)};
    if (QColor::fromRgb(window).lightness() < 128) {
        // Lighter than the window: check box outlines (the window darkened) show on it.
        palette.setColor(QPalette::Base, QColor::fromRgb(0xFF4A4A4A));
        palette.setColor(QPalette::AlternateBase, QColor::fromRgb(0xFF525252));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Highlight, QColor::fromRgb(0xFF3D6FB0));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        palette.setColor(QPalette::ToolTipBase, QColor::fromRgb(0xFF2A2A2A));
        palette.setColor(QPalette::ToolTipText, Qt::white);
        // The two-argument setColor above fills all colour groups, so the disabled text has to be
        // set after it; the other way round white would overwrite this grey and disabled entries
        // would look enabled.
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgb(0xFF8A8A8A));
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgb(0xFF8A8A8A));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgb(0xFF8A8A8A));
    }
    return palette;
}

// Shown by OnHelp as it stands. The keys named here are bound elsewhere, in CreateMenus and in the
// list, so a changed shortcut has to be changed in this text too.
constexpr char kMainFrameHelpText[] =
    "Choose a folder in the File View on the left: its trace files (.SOR) and event-map sets (.FGM) are "
    "listed. Tick the files to report and choose File > Make Report File, or Print. Setup > Report Settings "
    "sets what the reports show and the folder they go to.\n\n"
    "Keys: Tab moves between the folders and the list; arrows and Shift+arrows choose files; typing a name "
    "goes to it; Space ticks the chosen files; Ctrl+A chooses all; Enter makes the report of the current "
    "file; Ctrl+R makes the reports of the ticked files; Ctrl+P prints them; F5 reads the folders again; "
    "F1 shows this help; Ctrl+Q quits. A right click or the Menu key opens the list's menu.";

// At most this many names of PDFs in the way are listed in the question.
constexpr size_t kMainFrameNamesListed = 10;

} // namespace

// The order of the body matters: the folder pane needs the list, the menus need the pane's toggle
// action, the toolbar needs the menus' actions, and the stored window state needs all the bars.
// The look and the locale's language are read in the initialiser list, before the menus that show
// them exist.
CMainFrame::CMainFrame(CLumidocApp& app, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      jobs_(app),
      view_(new CLumidocView(this)),
      fileView_(nullptr),
      settingsDialog_(new CTabSettingDialog(this)),
      progressDialog_(new CProgressDialog(this)),
      startupTimer_(new QTimer(this)),
      look_(ReadApplicationLook()),
      localeLanguage_(LocaleLanguageNumber(GetProcessLocaleName()))
{
    // The frame's questions, preset editing and progress wait go through callable members, so the
    // code below depends on their answers and not on the dialogs that give them.
    showMessage = ShowShellMessage;
    askEarlierReports = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Make Report File"), text, QMessageBox::NoButton,
                        parent);
        // Keep Both is the default button, so that Enter pressed in haste destroys no earlier
        // report. An outcome other than the two named buttons, such as Escape, counts as Cancel
        // and the job does not start.
        QPushButton* replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::DestructiveRole);
        QPushButton* keep = box.addButton(QStringLiteral("&Keep Both"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(keep);
        box.exec();
        return box.clickedButton() == replace ? EarlierReports::kReplace
               : box.clickedButton() == keep  ? EarlierReports::kKeepBoth
                                              : EarlierReports::kCancel;
    };
    // Hands out the addresses of the current preset and of autoDisplay, so the dialog can change
    // both in place. Callers have to read PresetInUse again afterwards; autoDisplay reaches the
    // disk in SaveSession.
    editPresets = [this] {
        return settingsDialog_->EditPresets(app_.presets, &app_.currentPreset, &autoDisplay);
    };
    // The main window stays live beside the progress window: it can still be
    // closed (which asks) while the job runs.
    runProgress = [](CProgressDialog* dialog) {
        // A local loop stands in for QDialog::exec, which would make the dialog modal. The
        // finished signal carries the dialog's result into loop.exec, so the caller still blocks
        // here while events of the main window go on being handled.
        QEventLoop loop;
        const QMetaObject::Connection finished = connect(dialog, &QDialog::finished, &loop, &QEventLoop::exit);
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        const int result = loop.exec();
        disconnect(finished);
        return result;
    };

    setCentralWidget(view_);
    fileView_ = new CFileView(view_, this);
    fileView_->setWindowTitle(QStringLiteral("File View"));
    fileView_->resize(200, 200);
    CreateMenus();
    // Comes after CreateMenus so that the look's item gets its mark, and before the toolbar, whose
    // fallback icons are then made under the chosen style.
    OnApplicationLook(look_);
    CreateToolBar();
    CreateStatusBar();
    addDockWidget(Qt::LeftDockWidgetArea, fileView_);
    resizeDocks({fileView_}, {200}, Qt::Horizontal);
    LoadUserImages();
    setWindowTitle(QStringLiteral("OTDR Lumidoc"));
    autoDisplay = ReadAutoDisplay();
    view_->ShowPictureColumns(app_.PresetInUse());
    RestoreWindowState();
    // Connected after RestoreWindowState, so ticks restored from the last run do not call
    // UpdateCommands for every change; the one call at the end of the constructor brings the
    // commands in line.
    connect(view_, &CLumidocView::checkedCountChanged, this, &CMainFrame::UpdateCommands);
    connect(view_, &CLumidocView::reportRequested, this, &CMainFrame::OnMakeCurrentReport);
    connect(view_->List(), &QWidget::customContextMenuRequested, this, &CMainFrame::ShowListMenu);
    connect(startupTimer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    connect(progressDialog_, &CProgressDialog::cancelRequested, this, [this] { jobs_.Cancel(); });
    // Polls until the program is ready for its first dialogs; OnTimer stops it. The constructor
    // itself must not open them, since the window is not shown and the event loop may not run yet.
    startupTimer_->start(kStartupTimerMs);
    UpdateCommands();
}

CMainFrame::~CMainFrame()
{
    // Cancel comes first so that FinishJob, which joins the worker, does not wait for the files
    // still to be done. The worker has to be gone before the members it uses are destroyed.
    jobs_.Cancel();
    jobs_.FinishJob();
    // Reached unsaved when the frame goes away without an accepted closeEvent. There is no window
    // left to ask in, so a failure goes to stderr.
    if (!sessionSaved_) {
        if (const std::string failed = SaveSession(); !failed.empty()) {
            std::fprintf(stderr, "lumidoc: %s\n", failed.c_str());
        }
    }
}

// Returns an empty text when everything was written, else a heading with the user folder followed
// by one or more lines of what failed. The steps do not depend on one another: a failure of the
// presets still lets the window state and the tree be tried.
std::string CMainFrame::SaveSession()
{
    std::string failed = app_.SavePresets();
    const auto fail = [&failed](const std::string& what) { failed += (failed.empty() ? "" : "\n") + what; };
    // These writers report success with 1, unlike WriteSystemLanguageCode, which returns 0. They
    // share one message because they write to the same LUMIDOC.INI.
    if (SaveWindowState() != 1 || WriteAutoDisplay(autoDisplay) != 1 || WriteApplicationLook(look_) != 1) {
        fail("The window's place, look and folder could not be written to LUMIDOC.INI.");
    }
    if (!fileView_->SaveTreeState()) {
        fail("The open folders could not be written to filetree.xml.");
    }
    if (!failed.empty()) {
        failed = "Lumidoc could not save its settings in " + lumidoc::os::UserFolder() + ":\n" + failed;
    }
    return failed;
}

// Registers the action under its id as well as adding it to the menu. The id is also kept as the
// action's data, which OnApplicationLook compares with the look's id to place the mark.
// Registering an id twice would leave the later action in the map.
QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setData(id);
    actions_[id] = action;
    return action;
}

// Null for an id that was not registered. The callers in this file use the result unchecked, so a
// command has to be created in CreateMenus before CreateToolBar or UpdateCommands names it.
QAction* CMainFrame::Action(int id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// Language 1, a language without shell texts or an empty catalogue text gives the English caption,
// which has its own access key and dots. Otherwise the key follows the translation in brackets: a
// text T with key 'R' and tail "..." becomes "T(&R)...".
QString CMainFrame::CommandText(int32_t textId, const char* desktop, char key, const char* tail) const
{
    // A negative number means that no language is set; it is treated as 1 and so leads to the
    // English captions.
    const int32_t language = app_.languageNumber < 0 ? 1 : app_.languageNumber;
    const QString text = CatalogueText(textId);
    if (language == 1 || !HasShellLanguageTexts(language) || text.isEmpty()) {
        return QString::fromUtf8(desktop);
    }
    // The three values go in with one arg call, which replaces the markers in a single pass; a
    // percent sign followed by a digit in a translated text is therefore not taken for a marker.
    return QStringLiteral("%1(&%2)%3").arg(text, QChar::fromLatin1(key), QString::fromUtf8(tail));
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // The Linux desktop's keys, whatever the platform theme binds.
    QAction* make = AddCommand(file, kMakeReportFile, QStringLiteral("&Make Report File"));
    make->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(make, &QAction::triggered, this, &CMainFrame::OnMakeReportFile);
    QAction* print = AddCommand(file, kPrint, QStringLiteral("&Print"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &CMainFrame::OnPrint);
    // In no menu bar menu: the list's Enter and its context menu run it. (A
    // hidden action would stay hidden in the context menu as well.)
    auto* current = new QAction(QStringLiteral("Make Report of the &Current File"), this);
    current->setData(kMakeCurrentReport);
    // Entered by hand because AddCommand would also put it in a menu; UpdateCommands and
    // FillListMenu find it through Action like the other commands.
    actions_[kMakeCurrentReport] = current;
    connect(current, &QAction::triggered, this, &CMainFrame::OnMakeCurrentReport);
    file->addSeparator();
    QAction* quit = AddCommand(file, kExit, QStringLiteral("&Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* toolBar = AddCommand(view, kToolBar, QStringLiteral("&Toolbar"));
    toolBar->setCheckable(true);
    QAction* statusBarItem = AddCommand(view, kStatusBar, QStringLiteral("&Status Bar"));
    statusBarItem->setCheckable(true);
    // Bound to triggered, which the user's click emits, and not to toggled: UpdateCommands sets
    // the marks with setChecked, and that must not show or hide a bar.
    connect(toolBar, &QAction::triggered, this, [this](bool on) { toolBar_->setVisible(on); });
    connect(statusBarItem, &QAction::triggered, this, [this](bool on) { statusBar()->setVisible(on); });
    // The pane's own X closes it; this brings it back.
    QAction* pane = fileView_->toggleViewAction();
    // The dock widget owns this action and keeps its mark in step with the pane, which is why
    // UpdateCommands leaves it alone. Shown or hidden by the pane's X or by this item, the state
    // stays the same one.
    pane->setText(QStringLiteral("File &View"));
    pane->setData(kFileViewPane);
    actions_[kFileViewPane] = pane;
    view->addAction(pane);
    view->addSeparator();
    QAction* refresh = AddCommand(view, kRefresh, QStringLiteral("&Refresh"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, &CMainFrame::OnRefresh);
    QAction* selectAll = AddCommand(view, kSelectAll, QStringLiteral("Select &All Files"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view_->addAction(selectAll); // in the list only: the folder pane keeps its own keys
    connect(selectAll, &QAction::triggered, this, [this] {
        view_->List()->selectAll();
        // The command can come from the menu while the folder pane has the focus; moving it to the
        // list lets a following Space tick the rows just chosen.
        view_->List()->setFocus();
    });
    view->addSeparator();
    QMenu* theme = view->addMenu(QStringLiteral("T&heme"));
    looks_ = new QActionGroup(this);
    QMenu* tinted = nullptr;
    for (const MainFrameLook& look : kMainFrameLooks) {
        QMenu* menu = theme;
        // The submenu is created when the first id from 215 on comes along and reused after that:
        // 214 still goes into Theme, 215 creates Tinted, 216 to 218 join it.
        if (look.id >= 215) {
            tinted = tinted != nullptr ? tinted : theme->addMenu(QStringLiteral("&Tinted"));
            menu = tinted;
        }
        QAction* action = AddCommand(menu, look.id, QString::fromUtf8(look.caption));
        action->setCheckable(true);
        looks_->addAction(action);
        const int32_t id = look.id;
        connect(action, &QAction::triggered, this, [this, id] { OnApplicationLook(id); });
    }

    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    connect(AddCommand(setup, kReportSettings, QStringLiteral("&Report Settings...")), &QAction::triggered, this,
            &CMainFrame::OnReportSettings);
    QMenu* language = setup->addMenu(QStringLiteral("&Language"));
    language->setToolTipsVisible(true);
    const std::pair<int, const char*> items[] = {{kMainFrameChineseItem, "&Chinese"},
                                                 {kMainFrameEnglishItem, "&English"},
                                                 {kMainFrameJapaneseItem, "&Japanese"},
                                                 {kMainFrameKoreanItem, "&Korean"}};
    // One of several, drawn as radio items; optional, so that a stored
    // language none of them stands for leaves all four unmarked.
    auto* languages = new QActionGroup(this);
    languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto& [id, caption] : items) {
        QAction* action = AddCommand(language, id, QString::fromUtf8(caption));
        action->setCheckable(true);
        languages->addAction(action);
        // The lambda keeps this pointer and not a copy of the text, so LanguageItemCode has to
        // return a string that lives as long as the menu item.
        const char* code = LanguageItemCode(id);
        connect(action, &QAction::triggered, this, [this, code] { ChangeLanguage(code); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* contents = AddCommand(help, kHelp, QStringLiteral("Lumidoc &Help"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    connect(contents, &QAction::triggered, this, &CMainFrame::OnHelp);
    QAction* about = AddCommand(help, kAbout, QStringLiteral("&About Lumidoc"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &CMainFrame::OnAbout);
    // Same order as kMainFrameMenuTitles, because SetMenuBarTexts pairs them by index. The
    // Language submenu is left out of this list, as it has no entry there, and gets its own
    // connection below so that its marks are fresh when it opens.
    topMenus_ = {file, view, setup, help};
    for (QMenu* menu : topMenus_) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    }
    connect(language, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    // With this policy Qt emits customContextMenuRequested for a right click or the Menu key; the
    // constructor connects that signal to ShowListMenu.
    view_->List()->setContextMenuPolicy(Qt::CustomContextMenu);
}

void CMainFrame::CreateToolBar()
{
    // Uses the actions of CreateMenus rather than new ones, so enabling, disabling or triggering a
    // command holds for the menu and the button alike.
    toolBar_ = addToolBar(QStringLiteral("Standard"));
    toolBar_->setObjectName(QStringLiteral("Standard"));
    toolBar_->setIconSize(QSize(22, 22));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Theme icons where the desktop has them; the style's own otherwise.
    const struct {
        int id;
        const char* themeIcon;
        ToolBarPicture drawn;
        const char* shortText;
    } buttons[] = {{kMakeReportFile, "x-office-document", ToolBarPicture::kReport, "Make Report"},
                   {kPrint, "document-print", ToolBarPicture::kPrinter, "Print"},
                   {kReportSettings, "preferences-system", ToolBarPicture::kSettings, "Settings"}};
    for (const auto& button : buttons) {
        QAction* action = Action(button.id);
        action->setIcon(QIcon::fromTheme(QString::fromUtf8(button.themeIcon), ToolBarIcon(button.drawn)));
        // Gives the button a short text of its own. UpdateCommands later replaces the action's
        // caption, and an icon text set explicitly is not derived from that caption any more.
        action->setIconText(QString::fromUtf8(button.shortText));
        toolBar_->addAction(action);
    }
    toolBar_->addSeparator();
    Action(kAbout)->setIcon(QIcon::fromTheme(QStringLiteral("help-about"), ToolBarIcon(ToolBarPicture::kAbout)));
    Action(kAbout)->setIconText(QStringLiteral("About"));
    toolBar_->addAction(Action(kAbout));
    Action(kMakeReportFile)->setStatusTip(QStringLiteral("Make the PDF reports of the ticked files"));
    Action(kMakeReportFile)->setToolTip(QStringLiteral("Make the reports of the ticked files (Ctrl+R)"));
    Action(kPrint)->setStatusTip(QStringLiteral("Make the reports of the ticked files and print them"));
    Action(kPrint)->setToolTip(QStringLiteral("Print the reports of the ticked files (Ctrl+P)"));
    Action(kReportSettings)->setStatusTip(QStringLiteral("Open the report settings"));
    Action(kReportSettings)->setToolTip(QStringLiteral("Report settings"));
    Action(kExit)->setStatusTip(QStringLiteral("Quit Lumidoc"));
    Action(kAbout)->setStatusTip(QStringLiteral("Show the program's version and licences"));
    Action(kAbout)->setToolTip(QStringLiteral("About Lumidoc"));
    Action(kRefresh)->setStatusTip(QStringLiteral("Read the folders and the file list again"));
}

void CMainFrame::CreateStatusBar()
{
    statusBar()->showMessage(QStringLiteral("Ready"));
    // UpdateLockIndicators lights the labels by position, so this order has to match its caps,
    // num, scroll array.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromUtf8(indicator), this);
        statusBar()->addPermanentWidget(label);
        lockIndicators_.push_back(label);
    }
    UpdateLockIndicators();
    // Installed on the application, so key events are seen whichever window or dialog of the
    // program has the focus, not just those of the main window.
    qApp->installEventFilter(this);
}

void CMainFrame::UpdateLockIndicators()
{
    KeyboardLocks locks;
    const bool known = ReadKeyboardLocks(locks);
    const bool lit[] = {locks.caps, locks.num, locks.scroll};
    for (size_t n = 0; n < lockIndicators_.size(); ++n) {
        // An enabled label reads as lit, a disabled one as off. When the state of the keys cannot
        // be read, known is false and the labels are greyed, whatever the struct holds.
        lockIndicators_[n]->setEnabled(known && lit[n]);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key reaches its window first, then the widgets: read once a key.
    if ((type == QEvent::KeyRelease && watched->isWindowType()) || type == QEvent::ApplicationStateChange) {
        UpdateLockIndicators();
    }
    return QMainWindow::eventFilter(watched, event);
}
void CMainFrame::LoadUserImages()
{
    // A relative path, so the file is looked for in the process's current directory. The checks
    // below make a second call do nothing and keep a file over the size limit from being decoded
    // at all.
    const QString path = QStringLiteral("./UserImages.bmp");
    const QFileInfo info(path);
    if (!userImages_.empty() || !info.isFile() || info.size() > kUserImagesMaxBytes) {
        return;
    }
    const QImage strip(path);
    if (strip.isNull()) {
        return; // unreadable: ignored
    }
    // Cuts the strip into pictures 16 pixels wide and drops an incomplete rest: a strip 40 wide
    // gives pictures at 0 and 16, and the last 8 pixels are ignored. A strip lower than 16 gives
    // lower pictures.
    for (int left = 0; left + 16 <= strip.width(); left += 16) {
        userImages_.emplace_back(QPixmap::fromImage(strip.copy(left, 0, 16, std::min(16, strip.height()))));
    }
}

// Fits a stored or computed place to the screens present now, since a monitor may have gone or
// changed its resolution between runs.
QRect CMainFrame::ReachablePlace(QRect place)
{
    // The screen that shows most of it, else the primary one.
    const QScreen* best = QGuiApplication::primaryScreen();
    int shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(place);
        // Compares the areas in common. A screen that shows nothing of the place has area 0 and
        // cannot win, so a place outside all screens goes to the primary one; without any screen a
        // rectangle of the first-start size stands in.
        if (common.width() * common.height() > shown) {
            shown = common.width() * common.height();
            best = screen;
        }
    }
    const QRect room = best != nullptr ? best->availableGeometry() : QRect(0, 0, kFirstWidth, kFirstHeight);
    // The size is cut first because std::clamp requires its lower bound not to exceed the upper
    // one, and a place wider than the screen would break that. Example: on a screen from 0 to 1919
    // a width of 1000 allows a left edge up to 920, so 1500 becomes 920.
    place.setSize(place.size().boundedTo(room.size()));
    // Wholly on the screen: moved in by what lies beyond each edge.
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
    return place;
}

void CMainFrame::RestoreWindowState()
{
    const MainFrameWindowState state = ReadMainFrameWindowState();
    QRect place(state.x, state.y, state.width, state.height);
    // Width 0 stands for no stored place. The window then takes its first-start size, but at most
    // nine tenths of the screen: 1000 pixels of width allow 900. The centre is moved after the
    // size is set, since it depends on it.
    if (state.width == 0) {
        const QRect screen = QGuiApplication::primaryScreen() != nullptr
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, kFirstWidth, kFirstHeight);
        place.setSize(QSize(std::min(kFirstWidth, screen.width() * 9 / 10),
                            std::min(kFirstHeight, screen.height() * 9 / 10)));
        place.moveCenter(screen.center());
    }
    setGeometry(ReachablePlace(place));
    // The normal place is set before the window is maximised, so that leaving the maximised state
    // returns to it.
    if (state.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (state.paneWidth > 0) {
        fileView_->resize(state.paneWidth, fileView_->height());
        resizeDocks({fileView_}, {state.paneWidth}, Qt::Horizontal);
    }
    toolBar_->setVisible(state.toolBar);
    statusBar()->setVisible(state.statusBar);
    fileView_->setVisible(state.fileView);
    // The order comes before the folder is selected, so its rows can be listed in that order from
    // the start. The ticks come last, because they are matched by name against rows that must
    // already be there.
    if (state.sortColumn >= 0) {
        view_->SetSortOrder(state.sortColumn, state.sortAscending);
    }
    if (!state.folder.empty() && fileView_->SelectItemKeys(state.folder)) { // a folder gone since lists nothing
        view_->SetNamesChecked(state.ticked);
    }
}

int32_t CMainFrame::SaveWindowState() const
{
    MainFrameWindowState state;
    // A maximised window stores the place it would return to, along with the maximised flag; its
    // present geometry would make the screen's size the normal one at the next start.
    const QRect place = isMaximized() ? normalGeometry() : geometry();
    state.x = place.x();
    state.y = place.y();
    state.width = place.width();
    state.height = place.height();
    state.maximized = isMaximized();
    state.paneWidth = fileView_->width();
    state.folder = fileView_->GetItemKeys(fileView_->Tree()->currentItem());
    state.sortColumn = view_->Model().SortColumn();
    state.sortAscending = view_->Model().SortAscending();
    // Visibility is asked relative to the frame: when the destructor saves, the window itself is
    // hidden, and a plain isVisible would then store the bars as switched off.
    state.toolBar = toolBar_->isVisibleTo(this);
    state.statusBar = statusBar()->isVisibleTo(this);
    state.fileView = !fileView_->isHidden();
    state.ticked = view_->CheckedNames();
    return WriteMainFrameWindowState(state);
}

void CMainFrame::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // The titles wait until RunLumidocWindow has marked the window as shown, and are then set on
    // each paint. This settles down because a QAction ignores a text equal to its own, so
    // unchanged titles cause no new paint.
    if (app_.IsMainWindowShown()) {
        SetMenuBarTexts();
    }
}

void CMainFrame::SetMenuBarTexts()
{
    for (size_t i = 0; i < topMenus_.size(); ++i) {
        const MainFrameMenuTitle& title = kMainFrameMenuTitles[i];
        topMenus_[i]->setTitle(CommandText(title.textId, title.desktop, title.key));
    }
}

// Derives captions, marks and enabled states from the current state, so it can be called at any
// time after the bars exist. It runs when a menu opens, when the number of ticks changes, and
// around each job.
void CMainFrame::UpdateCommands()
{
    const bool running = jobs_.IsRunning();
    const bool canRun = view_->GetCheckedCount() > 0 && !running;
    Action(kMakeReportFile)->setEnabled(canRun);
    Action(kMakeReportFile)->setText(CommandText(kMsgMakeReportFile, "&Make Report File", 'M'));
    Action(kPrint)->setEnabled(canRun);
    Action(kPrint)->setText(CommandText(kMsgPrint, "&Print", 'P'));
    // Depends on the cursor's row and not on ticks: with nothing ticked this command can still be
    // enabled while Make Report File is not.
    Action(kMakeCurrentReport)->setEnabled(!running && view_->List()->currentItem() != nullptr);
    Action(kExit)->setText(CommandText(kMsgExit, "&Quit", 'X'));
    Action(kToolBar)->setText(CommandText(kMsgToolBar, "&Toolbar", 'T'));
    Action(kToolBar)->setChecked(toolBar_->isVisibleTo(this));
    Action(kStatusBar)->setText(CommandText(kMsgStatusBar, "&Status Bar", 'S'));
    Action(kStatusBar)->setChecked(statusBar()->isVisibleTo(this));
    // The settings and the language wait for the job's end: the job reads them.
    Action(kReportSettings)->setEnabled(!running);
    Action(kReportSettings)->setText(CommandText(kMsgReport, "&Report Settings...", 'R', "..."));
    Action(kAbout)->setText(CommandText(kMsgAbout, "&About Lumidoc", 'A', "..."));
    // The stored code, which the next start uses, while the captions above follow the language of
    // this run. After a change answered with No the mark therefore moves although the window's
    // texts stay.
    const std::string current = ReadSystemLanguageCode();
    for (int id : {kMainFrameChineseItem, kMainFrameEnglishItem, kMainFrameJapaneseItem, kMainFrameKoreanItem}) {
        const bool offered = IsLanguageItemEnabled(id, localeLanguage_);
        Action(id)->setEnabled(offered && !running);
        // A click has already moved the mark when ChangeLanguage asks its question. If the user
        // cancels, this line puts the mark back the next time the menu opens.
        Action(id)->setChecked(current == LanguageItemCode(id));
        const QString hint =
            offered ? QString()
                    : QStringLiteral("Offered when the desktop runs in %1 (its LANG or LC_ALL locale)")
                          .arg(QString(Action(id)->text()).remove(QLatin1Char('&')));
        Action(id)->setToolTip(hint);
        Action(id)->setStatusTip(hint);
    }
}

// Applies a look to the whole application, marks its menu item and stores it at once. The
// constructor calls it with the stored id, a menu item with its own. There must be no early return
// between setting and restoring the override cursor.
void CMainFrame::OnApplicationLook(int32_t look)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    look_ = look;
    const MainFrameLook* chosen = nullptr;
    for (const MainFrameLook& entry : kMainFrameLooks) {
        chosen = entry.id == look ? &entry : chosen;
    }
    // Any other id: the tinted manager's look with the palette in force.
    const char* styleName = chosen != nullptr ? chosen->style : "Fusion";
    // The style is set before the palette because a look with window 0 takes the standard palette
    // of the style then in force. setStyle takes over ownership of the new style.
    if (QStyle* style = QStyleFactory::create(QString::fromUtf8(styleName))) {
        QApplication::setStyle(style);
    }
    if (chosen != nullptr) {
        QApplication::setPalette(chosen->window == 0 ? QApplication::style()->standardPalette()
                                                     : MainFrameLookPalette(chosen->window));
    }
    if (looks_ != nullptr) {
        for (QAction* action : looks_->actions()) {
            action->setChecked(action->data().toInt() == look);
        }
        // An id without a table entry must leave no item marked. The exclusive group is made
        // optional while the remaining mark is taken off, then exclusive again for the user's next
        // choice.
        if (chosen == nullptr && looks_->checkedAction() != nullptr) {
            looks_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            looks_->checkedAction()->setChecked(false);
            looks_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
    }
    update();
    WriteApplicationLook(look);
    QApplication::restoreOverrideCursor();
}

void CMainFrame::ChangeLanguage(const char* code)
{
    QString name;
    // Finds the menu item that has this code and uses its caption, without the access key mark, as
    // the language's name: "&Korean" becomes "Korean".
    for (int id : {kMainFrameChineseItem, kMainFrameEnglishItem, kMainFrameJapaneseItem, kMainFrameKoreanItem}) {
        name = std::strcmp(LanguageItemCode(id), code) == 0 ? QString(Action(id)->text()).remove(QLatin1Char('&'))
                                                            : name;
    }
    QString text = QStringLiteral("Lumidoc uses %1 from its next start. Restart Lumidoc now?").arg(name);
    if (!HasShellLanguageTexts(LanguageCodeNumber(code))) {
        text += QStringLiteral("\n\nWhat changes: reports are made for the %1 region (its code page, and "
                               "fonts for its characters). No texts are translated: the window, its dialogs and "
                               "the reports' labels stay in English.")
                    .arg(name);
    }
    text += QStringLiteral("\n\nYes restarts now, No keeps the change for the next start, Cancel changes nothing.");
    const QMessageBox::StandardButton answer =
        showMessage(this, QMessageBox::Question, QStringLiteral("Change Language"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Closing the box or pressing Escape lands here like Cancel. The test names the two answers
    // that save, so any other one leaves the stored language untouched.
    if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
        return; // nothing written
    }
    if (WriteSystemLanguageCode(code) != 0) {
        showMessage(this, QMessageBox::Warning, QStringLiteral("Change Language"),
                    QStringLiteral("The language could not be saved in %1. It stays as it was.")
                        .arg(QString::fromStdString(lumidoc::os::UserFolder() + "/" + kShellSystemIniName)),
                    QMessageBox::Ok);
        return;
    }
    UpdateCommands();
    if (answer == QMessageBox::Yes) {
        // The window closes and saves first; the program then starts again.
        restartRequested_ = true;
        close();
    }
}

void CMainFrame::RequestQuit()
{
    // Has to be set before the windows are closed: closeEvent reads it to skip its question, and
    // RunJob reads it after the job to close the window. Without a job closeAllWindows ends the
    // window at once.
    quitRequested_ = true;
    jobs_.Cancel();
    // Open dialogs and boxes end as their Cancel would; the main window
    // waits for a running job (closeEvent).
    QApplication::closeAllWindows();
}

// Without a running job it saves and lets the window close. With one it refuses the event, and the
// close is repeated when the job has ended: by RunJob through quitRequested_, or by the timer
// below if the job ended during the question.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!jobs_.IsRunning()) {
        if (!sessionSaved_) {
            const std::string failed = SaveSession();
            if (!failed.empty() && quitRequested_) {
                std::fprintf(stderr, "lumidoc: %s\n", failed.c_str()); // the session ends: nobody to ask
            } else if (!failed.empty() &&
                       showMessage(this, QMessageBox::Warning, QStringLiteral("Quit Lumidoc"),
                                   QString::fromStdString(failed) +
                                       QStringLiteral("\n\nQuit anyway? What changed since the start is lost. "
                                                      "No keeps the window open, to try again once the folder "
                                                      "can be written."),
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
                // The user stays, so a restart asked for by ChangeLanguage is dropped; otherwise
                // an ordinary quit later on would start the program again.
                restartRequested_ = false;
                event->ignore();
                return;
            }
            // Also set when saving failed and the user quits anyway, or when the session ends: the
            // destructor then neither tries again nor reports the same failure twice.
            sessionSaved_ = true;
        }
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (quitRequested_) {
        return; // the job's end closes the window
    }
    const bool printing = jobs_.jobMode.load() == CReportJobs::kPrint;
    const QMessageBox::StandardButton answer = showMessage(
        this, QMessageBox::Question, QStringLiteral("Quit Lumidoc"),
        printing ? QStringLiteral("Reports are being printed. Cancel the job and quit?\n\nReports already sent to "
                                  "the printer stay in its queue; Lumidoc quits once the report in hand is made or "
                                  "sent.")
                 : QStringLiteral("Reports are being made. Cancel the job and quit?\n\nReports already made are "
                                  "kept; Lumidoc quits once the report in progress is finished."),
        QMessageBox::Yes | QMessageBox::No);
    // The question runs its own event loop, in which the job may come to its end; the state is
    // therefore read again after the answer instead of relying on the check at the top.
    if (answer == QMessageBox::Yes && jobs_.IsRunning()) {
        quitRequested_ = true;
        progressDialog_->reject(); // shows that the job is stopping, and cancels it
        jobs_.Cancel();
    } else if (answer == QMessageBox::Yes) {
        // Deferred to the event loop because Qt ignores a close of a widget that is still inside
        // its closeEvent; the second attempt then finds no job and takes the saving path.
        QTimer::singleShot(0, this, &QWidget::close); // it ended while asking
    }
}

bool CMainFrame::StartupTimerActive() const
{
    return startupTimer_->isActive();
}

void CMainFrame::OnTimer()
{
    // Tried again at each tick until both the window is shown and the menu task is ready. The flag
    // is set and the timer stopped before a dialog opens, because the dialog's event loop would
    // otherwise let a further tick start the same steps again.
    if (startupDone_ != 0 || !app_.IsMainWindowShown() || !IsMenuTaskReady()) {
        return;
    }
    startupDone_ = 1;
    startupTimer_->stop();
    if (!app_.presetWarnings.empty()) {
        std::string text;
        for (const std::string& warning : app_.presetWarnings) {
            text += (text.empty() ? "" : "\n") + warning;
        }
        showMessage(this, QMessageBox::Warning, QStringLiteral("OTDR Lumidoc"), QString::fromStdString(text),
                    QMessageBox::Ok);
    }
    if (autoDisplay == 1) {
        OnReportSettings();
    }
}

void CMainFrame::OnReportSettings()
{
    app_.PushLanguage();
    // The result is not used: the preset in use is handed on after every return of the dialog. The
    // bridge gets an address, so it has to be told again when another preset has become the
    // current one.
    editPresets();
    app_.bridge.SetPresetInUse(&app_.PresetInUse());
    view_->ShowPictureColumns(app_.PresetInUse());
}

void CMainFrame::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

// Copies folder and names at the moment of the command, so that ticks changed in the live window
// do not alter a running job. One trailing slash is removed, "/data/" becoming "/data", while the
// root "/" keeps its own.
ReportJobFiles CMainFrame::SnapshotCheckedFiles() const
{
    std::string folder = CFileViewFiles::ItemPathToHost(view_->GetFolder());
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return {folder, view_->CheckedNames()};
}

void CMainFrame::ShowJobMessage(const std::string& text, bool failed, bool cancelled, const std::string& opened)
{
    // A cancel the user asked for is no error; a single report can be opened.
    const QMessageBox::Icon icon = cancelled ? QMessageBox::Information
                                   : failed  ? QMessageBox::Critical
                                             : QMessageBox::Information;
    // An empty path means there is nothing to open, and the box then has just an OK button; a
    // report or folder adds Open, which hands the path to the desktop's xdg-open as a detached
    // program.
    const QMessageBox::StandardButtons buttons =
        opened.empty() ? QMessageBox::Ok : QMessageBox::Open | QMessageBox::Close;
    const QMessageBox::StandardButton answer =
        showMessage(this, icon, QStringLiteral("OTDR Lumidoc"), QString::fromStdString(text), buttons);
    if (answer == QMessageBox::Open) {
        lumidoc::os::SpawnDetachedProgram({"xdg-open", opened});
    }
}

// Runs a whole job: question, start, wait, join and outcome. It returns when the job is over, but
// the window handles events meanwhile, so state read before runProgress may have changed after it.
void CMainFrame::RunJob(bool print, ReportJobFiles files)
{
    // A report never replaces one of an earlier job without the user's word.
    bool keepEarlier = false;
    if (const std::vector<std::string> earlier = print ? std::vector<std::string>() : jobs_.EarlierReports(files);
        !earlier.empty()) {
        QString names;
        // Twelve earlier reports give ten names and the line "(and 2 more)", which keeps the box
        // at a readable height.
        for (size_t n = 0; n < earlier.size() && n < kMainFrameNamesListed; ++n) {
            names += QStringLiteral("\n") + QString::fromStdString(earlier[n]);
        }
        if (earlier.size() > kMainFrameNamesListed) {
            names += QStringLiteral("\n(and %1 more)").arg(earlier.size() - kMainFrameNamesListed);
        }
        const QString folder = QString::fromUtf8(app_.PresetInUse().pdfFolder);
        // Each name carries a line break in front. For a single report it is turned into a space
        // so that the name stands within the sentence; for several the breaks make the list.
        const EarlierReports answer = askEarlierReports(
            this, earlier.size() == 1
                      ? QStringLiteral("The report%1 is already in %2.\n\nReplace it, keep both (the new report then "
                                       "gets a number: NAME_2.PDF), or cancel the job?")
                            .arg(names.replace(QLatin1Char('\n'), QLatin1Char(' ')), folder)
                      : QStringLiteral("%1 of the reports are already in %2:%3\n\nReplace them, keep both (the new "
                                       "reports then get a number: NAME_2.PDF), or cancel the job?")
                            .arg(earlier.size())
                            .arg(folder, names));
        if (answer == EarlierReports::kCancel) {
            return;
        }
        keepEarlier = answer == EarlierReports::kKeepBoth;
    }
    // Total and kind are set before the job starts, because its first progress post can come as
    // soon as the worker runs.
    progressDialog_->SetFileTotal(static_cast<int32_t>(files.checkedNames.size()));
    progressDialog_->SetJobKind(print);
    CProgressDialog* dialog = progressDialog_;
    // Progress goes through the dialog's signal, not through direct calls on its widgets.
    // Deliveries may wait in the dialog's event queue, which is why those left over are removed
    // after the join.
    CReportJobs::ProgressPost post = [dialog](int32_t code, uint32_t counter, const std::string& name) {
        emit dialog->progressPosted(code, counter, QString::fromStdString(name));
    };
    const std::string refused =
        print ? jobs_.OnPrint(files, post) : jobs_.OnMakeReportFile(files, post, keepEarlier);
    // A text returned by the start is the reason for a refusal: no job runs, so the function
    // leaves before the commands are disabled and the progress window is shown.
    if (!refused.empty()) {
        ShowJobMessage(refused, true, false, {});
        return;
    }
    UpdateCommands();
    statusBar()->showMessage(print ? QStringLiteral("Printing...") : QStringLiteral("Making reports..."));
    runProgress(progressDialog_);
    // The dialog closes at the job's end; the worker is joined at once.
    const std::string outcome = jobs_.FinishJob();
    // Posts of the ended job still queued must not close the next one's dialog.
    QCoreApplication::removePostedEvents(progressDialog_, QEvent::MetaCall);
    // Stands after FinishJob so that IsRunning is false again and the report, settings and
    // language commands come back.
    UpdateCommands();
    statusBar()->showMessage(QStringLiteral("Ready"));
    // Set by RequestQuit or by a Yes in closeEvent while the job ran. With the worker joined, this
    // close finds no job and goes through saving.
    if (quitRequested_) {
        close(); // the session ends or the user chose to quit: no message
        return;
    }
    // Open shows a single report, or the folder of several.
    std::string opened;
    // One file asked for, made and without failure opens the report itself. With three files and
    // two reports made the folder is opened; with none made, or for a print, the path stays empty
    // and the box offers no Open.
    if (!print && files.checkedNames.size() == 1 && jobs_.MadeCount() == 1 && !jobs_.LastJobFailed()) {
        if (const auto* composer = dynamic_cast<const CPdfPageManagerForAppli*>(GetPdfPageManager())) {
            lumidoc::os::ToHostPath(composer->GetLastSavedPath(), opened);
        }
    } else if (!print && jobs_.MadeCount() > 0) {
        opened = app_.PresetInUse().pdfFolder;
    }
    ShowJobMessage(outcome, jobs_.LastJobFailed(), jobs_.LastJobCancelled(), opened);
}

void CMainFrame::OnMakeReportFile()
{
    RunJob(false, SnapshotCheckedFiles());
}

void CMainFrame::OnPrint()
{
    RunJob(true, SnapshotCheckedFiles());
}

void CMainFrame::OnMakeCurrentReport()
{
    QTreeWidgetItem* current = view_->List()->currentItem();
    // Checked here although UpdateCommands disables the action, since Enter or a double click in
    // the list calls this method directly through reportRequested.
    if (current == nullptr || jobs_.IsRunning()) {
        return;
    }
    ReportJobFiles files = SnapshotCheckedFiles();
    // Keeps the snapshot's folder but replaces its names by the cursor's file; the ticks in the
    // list are neither used nor changed.
    files.checkedNames = {current->text(CFileListModel::kNameColumn).toStdString()};
    RunJob(false, std::move(files));
}

void CMainFrame::OnRefresh()
{
    // The tree is read before the listed folder, so the list is refreshed against the folders as
    // they are now. The message below gives way after 3000 milliseconds.
    fileView_->RefreshTree();
    fileView_->RefreshListedFolder();
    statusBar()->showMessage(QStringLiteral("Folders read again"), 3000);
}

void CMainFrame::OnHelp()
{
    showMessage(this, QMessageBox::Information, QStringLiteral("Lumidoc Help"),
                QString::fromUtf8(kMainFrameHelpText), QMessageBox::Ok);
}

void CMainFrame::ShowListMenu(const QPoint& at)
{
    QMenu menu(this);
    // The position is in the coordinates of the list's viewport, which both itemAt and the mapping
    // to the screen expect. Below the last row itemAt returns null, and the menu then lacks the
    // command for a single file.
    FillListMenu(menu, view_->List()->itemAt(at));
    menu.exec(view_->List()->viewport()->mapToGlobal(at));
}

void CMainFrame::FillListMenu(QMenu& menu, QTreeWidgetItem* under)
{
    if (under != nullptr) {
        // The report command makes the file the menu was opened on.
        view_->List()->setCurrentItem(under, CFileListModel::kNameColumn, QItemSelectionModel::NoUpdate);
    }
    // Comes after the row under the pointer was made current, because it enables the single report
    // according to the current row. NoUpdate above keeps the chosen rows, on which the tick
    // commands below work.
    UpdateCommands();
    if (under != nullptr) {
        Action(kMakeCurrentReport)
            ->setText(QStringLiteral("Make &Report of %1").arg(under->text(CFileListModel::kNameColumn)));
        menu.addAction(Action(kMakeCurrentReport));
    }
    menu.addAction(Action(kMakeReportFile));
    menu.addAction(Action(kPrint));
    menu.addSeparator();
    // The tick commands belong to this menu and go away with it. The actions taken from the map
    // are shared with the menu bar and stay, since adding an existing action does not pass on its
    // ownership.
    menu.addAction(QStringLiteral("&Tick Chosen Files"), this, [this] { view_->SetChosenRowsChecked(true); });
    menu.addAction(QStringLiteral("&Untick Chosen Files"), this, [this] { view_->SetChosenRowsChecked(false); });
    menu.addAction(Action(kSelectAll));
    menu.addSeparator();
    menu.addAction(Action(kRefresh));
}
