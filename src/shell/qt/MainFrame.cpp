#include "shell/qt/MainFrame.h"

#include "app/startup/MenuTaskReady.h"
#include "platform/messages/MessageIds.h"
#include "shell/FileViewFiles.h"
#include "shell/LumidocApp.h"
#include "shell/MainFrameProfile.h"
#include "shell/ShellFiles.h"
#include "shell/qt/AboutDlg.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/FileView.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/ProgressDialog.h"
#include "shell/qt/TabSettingDialog.h"

#include <QActionGroup>
#include <QApplication>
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

#include <algorithm>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// One look: a Qt style and a palette tint under a neutral caption.
struct MainFrameLook {
    int32_t id;
    const char* caption;
    const char* style;
    QRgb window;  // 0: the style's own palette
};

constexpr MainFrameLook kMainFrameLooks[] = {
    {210, "Classic(&2)", "Windows", 0},
    {211, "Flat(&X)", "Fusion", 0xFFF4F4F4},
    {212, "Native(&W)", "Windows", 0xFFECE9D8},
    {213, "Light Blue(&3)", "Fusion", 0xFFE3EFFF},
    {214, "Standard(&5)", "Fusion", 0},
    {215, "Blue Style(&B)", "Fusion", 0xFFD5E4F2},
    {216, "Black Style(&L)", "Fusion", 0xFF3A3A3A},
    {217, "Silver Style(&S)", "Fusion", 0xFFE7EAEE},
    {218, "Aqua Style(&A)", "Fusion", 0xFFDDEFF1},
};

constexpr int32_t kMainFrameMenuTextIds[] = {kMsgFile, kMsgView, kMsgSetup, kMsgHelp};

QString MainFrameText(int32_t id, const char* pattern)
{
    return QString::fromUtf8(pattern).arg(CatalogueText(id));
}

} // namespace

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
    showMessage = [](QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, title, text, buttons, parent);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    editPresets = [this] {
        return settingsDialog_->EditPresets(app_.presets, &app_.currentPreset, &autoDisplay);
    };
    runProgress = [](CProgressDialog* dialog) { return dialog->exec(); };

    setCentralWidget(view_);
    CreateMenus();
    OnApplicationLook(look_);
    CreateToolBar();
    CreateStatusBar();
    fileView_ = new CFileView(view_, this);
    fileView_->setWindowTitle(QStringLiteral("File View"));
    fileView_->resize(200, 200);
    addDockWidget(Qt::LeftDockWidgetArea, fileView_);
    resizeDocks({fileView_}, {200}, Qt::Horizontal);
    LoadUserImages();
    setWindowTitle(QStringLiteral("OTDR Lumidoc"));
    autoDisplay = ReadAutoDisplay();
    view_->ShowPictureColumns(app_.PresetInUse());
    RestoreWindowState();
    connect(view_, &CLumidocView::checkedCountChanged, this, &CMainFrame::UpdateCommands);
    connect(startupTimer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    connect(progressDialog_, &CProgressDialog::cancelRequested, this, [this] { jobs_.Cancel(); });
    startupTimer_->start(kStartupTimerMs);
    UpdateCommands();
}

CMainFrame::~CMainFrame()
{
    SaveWindowState();
    jobs_.Cancel();
    jobs_.FinishJob();
    app_.SavePresets();
    WriteAutoDisplay(autoDisplay);
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setData(id);
    actions_[id] = action;
    return action;
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File(&F)"));
    connect(AddCommand(file, kMakeReportFile, QStringLiteral("Make Report File")), &QAction::triggered, this,
            &CMainFrame::OnMakeReportFile);
    connect(AddCommand(file, kPrint, QStringLiteral("Print")), &QAction::triggered, this, &CMainFrame::OnPrint);
    file->addSeparator();
    connect(AddCommand(file, kExit, QStringLiteral("Exit(&X)")), &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("View(&V)"));
    QAction* toolBar = AddCommand(view, kToolBar, QStringLiteral("Tool Bar(&T)"));
    toolBar->setCheckable(true);
    QAction* statusBarItem = AddCommand(view, kStatusBar, QStringLiteral("Status Bar(&S)"));
    statusBarItem->setCheckable(true);
    connect(toolBar, &QAction::triggered, this, [this](bool on) { toolBar_->setVisible(on); });
    connect(statusBarItem, &QAction::triggered, this, [this](bool on) { statusBar()->setVisible(on); });
    QMenu* theme = view->addMenu(QStringLiteral("Theme(&A)"));
    looks_ = new QActionGroup(this);
    QMenu* tinted = nullptr;
    for (const MainFrameLook& look : kMainFrameLooks) {
        QMenu* menu = theme;
        if (look.id >= 215) {
            tinted = tinted != nullptr ? tinted : theme->addMenu(QStringLiteral("Tinted(&7)"));
            menu = tinted;
        }
        QAction* action = AddCommand(menu, look.id, QString::fromUtf8(look.caption));
        action->setCheckable(true);
        looks_->addAction(action);
        const int32_t id = look.id;
        connect(action, &QAction::triggered, this, [this, id] { OnApplicationLook(id); });
    }

    QMenu* setup = menuBar()->addMenu(QStringLiteral("Setup(S)"));
    connect(AddCommand(setup, kReportSettings, QStringLiteral("Report...")), &QAction::triggered, this,
            &CMainFrame::OnReportSettings);
    QMenu* language = setup->addMenu(QStringLiteral("Language"));
    const std::pair<int, const char*> items[] = {{kMainFrameChineseItem, "Chinese"},
                                                 {kMainFrameEnglishItem, "English"},
                                                 {kMainFrameJapaneseItem, "Japanese"},
                                                 {kMainFrameKoreanItem, "Korean"}};
    for (const auto& [id, caption] : items) {
        QAction* action = AddCommand(language, id, QString::fromUtf8(caption));
        action->setCheckable(true);
        const char* code = LanguageItemCode(id);
        connect(action, &QAction::triggered, this, [this, code] { ChangeLanguage(code); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help(&H)"));
    connect(AddCommand(help, kAbout, QStringLiteral("About(&A)...")), &QAction::triggered, this,
            &CMainFrame::OnAbout);
    topMenus_ = {file, view, setup, help};
    for (QMenu* menu : topMenus_) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    }
    connect(language, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Standard"));
    toolBar_->setObjectName(QStringLiteral("Standard"));
    toolBar_->setIconSize(QSize(16, 16));
    const std::pair<int, QStyle::StandardPixmap> buttons[] = {{kMakeReportFile, QStyle::SP_FileIcon},
                                                              {kPrint, QStyle::SP_DialogSaveButton},
                                                              {kReportSettings, QStyle::SP_FileDialogDetailedView}};
    for (const auto& [id, pixmap] : buttons) {
        Action(id)->setIcon(style()->standardIcon(pixmap));
        toolBar_->addAction(Action(id));
    }
    toolBar_->addSeparator();
    Action(kAbout)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    toolBar_->addAction(Action(kAbout));
    Action(kMakeReportFile)->setStatusTip(QStringLiteral("Make Report File"));
    Action(kPrint)->setStatusTip(QStringLiteral("Print out report file(s)"));
    Action(kReportSettings)->setStatusTip(QStringLiteral("Open Setting Dialog"));
    Action(kReportSettings)->setToolTip(QStringLiteral("Settings"));
    Action(kExit)->setStatusTip(QStringLiteral("Exit this application"));
    Action(kAbout)->setStatusTip(QStringLiteral("Display program information and version"));
    Action(kAbout)->setToolTip(QStringLiteral("Version"));
}

void CMainFrame::CreateStatusBar()
{
    statusBar()->showMessage(QStringLiteral("Ready"));
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromUtf8(indicator), this);
        label->setEnabled(false);
        statusBar()->addPermanentWidget(label);
    }
}

void CMainFrame::LoadUserImages()
{
    const QString path = QStringLiteral("./UserImages.bmp");
    const QFileInfo info(path);
    if (!userImages_.empty() || !info.isFile() || info.size() > kUserImagesMaxBytes) {
        return;
    }
    const QImage strip(path);
    if (strip.isNull()) {
        return; // unreadable: ignored
    }
    for (int left = 0; left + 16 <= strip.width(); left += 16) {
        userImages_.emplace_back(QPixmap::fromImage(strip.copy(left, 0, 16, std::min(16, strip.height()))));
    }
}

void CMainFrame::RestoreWindowState()
{
    const MainFrameWindowState state = ReadMainFrameWindowState();
    const QRect screen = QGuiApplication::primaryScreen() != nullptr
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, kFirstWidth, kFirstHeight);
    QRect place(state.x, state.y, std::min(state.width, screen.width()), std::min(state.height, screen.height()));
    if (state.width == 0 || !place.intersects(screen)) {
        place.setSize(QSize(std::min(kFirstWidth, screen.width() * 9 / 10),
                            std::min(kFirstHeight, screen.height() * 9 / 10)));
        place.moveCenter(screen.center());
    }
    setGeometry(place);
    if (state.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (state.paneWidth > 0) {
        fileView_->resize(state.paneWidth, fileView_->height());
        resizeDocks({fileView_}, {state.paneWidth}, Qt::Horizontal);
    }
    if (!state.folder.empty()) {
        fileView_->SelectItemKeys(state.folder); // a folder gone since leaves the list empty
    }
}

void CMainFrame::SaveWindowState() const
{
    MainFrameWindowState state;
    const QRect place = isMaximized() ? normalGeometry() : geometry();
    state.x = place.x();
    state.y = place.y();
    state.width = place.width();
    state.height = place.height();
    state.maximized = isMaximized();
    state.paneWidth = fileView_->width();
    state.folder = fileView_->GetItemKeys(fileView_->Tree()->currentItem());
    WriteMainFrameWindowState(state);
}

void CMainFrame::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (app_.IsMainWindowShown()) {
        SetMenuBarTexts();
    }
}

void CMainFrame::SetMenuBarTexts()
{
    for (size_t i = 0; i < topMenus_.size(); ++i) {
        const QString text = CatalogueText(kMainFrameMenuTextIds[i]);
        if (!text.isEmpty()) {
            topMenus_[i]->setTitle(text);
        }
    }
}

void CMainFrame::UpdateCommands()
{
    const bool canRun = view_->GetCheckedCount() > 0 && !jobs_.IsRunning();
    Action(kMakeReportFile)->setEnabled(canRun);
    Action(kMakeReportFile)->setText(CatalogueText(kMsgMakeReportFile));
    Action(kPrint)->setEnabled(canRun);
    Action(kPrint)->setText(CatalogueText(kMsgPrint));
    Action(kExit)->setText(MainFrameText(kMsgExit, "%1(&X)"));
    Action(kToolBar)->setText(MainFrameText(kMsgToolBar, "%1(&T)"));
    Action(kToolBar)->setChecked(toolBar_->isVisibleTo(this));
    Action(kStatusBar)->setText(MainFrameText(kMsgStatusBar, "%1(&S)"));
    Action(kStatusBar)->setChecked(statusBar()->isVisibleTo(this));
    Action(kReportSettings)->setText(MainFrameText(kMsgReport, "%1..."));
    Action(kAbout)->setText(MainFrameText(kMsgAbout, "%1(&A)..."));
    const std::string current = ReadSystemLanguageCode();
    for (int id : {kMainFrameChineseItem, kMainFrameEnglishItem, kMainFrameJapaneseItem, kMainFrameKoreanItem}) {
        Action(id)->setEnabled(IsLanguageItemEnabled(id, localeLanguage_));
        Action(id)->setChecked(current == LanguageItemCode(id));
    }
}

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
    if (QStyle* style = QStyleFactory::create(QString::fromUtf8(styleName))) {
        QApplication::setStyle(style);
    }
    if (chosen != nullptr) {
        QApplication::setPalette(chosen->window == 0 ? QApplication::style()->standardPalette()
                                                     : QPalette(QColor::fromRgb(chosen->window)));
    }
    if (looks_ != nullptr) {
        for (QAction* action : looks_->actions()) {
            action->setChecked(action->data().toInt() == look);
        }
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
    WriteSystemLanguageCode(code); // before the question, whatever the answer
    QString text = CatalogueText(kMsgRebootForLanguage);
    if (!HasShellLanguageTexts(LanguageCodeNumber(code))) {
        QString name;
        for (int id : {kMainFrameChineseItem, kMainFrameJapaneseItem, kMainFrameKoreanItem}) {
            name = std::strcmp(LanguageItemCode(id), code) == 0 ? Action(id)->text() : name;
        }
        text += QStringLiteral("\n\nThe window's texts are not translated into %1: the window stays in English.")
                    .arg(name);
    }
    const QMessageBox::StandardButton answer = showMessage(this, QMessageBox::Question, QStringLiteral("Information"),
                                                           text, QMessageBox::Ok | QMessageBox::Cancel);
    UpdateCommands();
    if (answer != QMessageBox::Ok) {
        return; // the stored code takes effect at the next start
    }
    // The window closes and saves first; the power-off follows once it is
    // gone (it ends the process).
    powerOffRequested_ = true;
    close();
}

bool CMainFrame::StartupTimerActive() const
{
    return startupTimer_->isActive();
}

void CMainFrame::OnTimer()
{
    if (startupDone_ != 0 || !app_.IsMainWindowShown() || !IsMenuTaskReady()) {
        return;
    }
    startupDone_ = 1;
    startupTimer_->stop();
    if (autoDisplay == 1) {
        OnReportSettings();
    }
}

void CMainFrame::OnReportSettings()
{
    app_.PushLanguage();
    editPresets();
    app_.bridge.SetPresetInUse(&app_.PresetInUse());
    view_->ShowPictureColumns(app_.PresetInUse());
}

void CMainFrame::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

ReportJobFiles CMainFrame::SnapshotCheckedFiles() const
{
    std::string folder = CFileViewFiles::ItemPathToHost(view_->GetFolder());
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return {folder, view_->CheckedNames()};
}

void CMainFrame::ShowJobMessage(const std::string& text, bool failed)
{
    showMessage(this, failed ? QMessageBox::Critical : QMessageBox::Information, QStringLiteral("OTDR Lumidoc"),
                QString::fromStdString(text), QMessageBox::Ok);
}

void CMainFrame::RunJob(bool print)
{
    const ReportJobFiles files = SnapshotCheckedFiles();
    progressDialog_->SetFileTotal(static_cast<int32_t>(files.checkedNames.size()));
    CProgressDialog* dialog = progressDialog_;
    CReportJobs::ProgressPost post = [dialog](int32_t code, uint32_t counter) {
        emit dialog->progressPosted(code, counter);
    };
    const std::string refused = print ? jobs_.OnPrint(files, post) : jobs_.OnMakeReportFile(files, post);
    if (!refused.empty()) {
        ShowJobMessage(refused, true);
        return;
    }
    UpdateCommands();
    runProgress(progressDialog_);
    // The worker may still wait for the file operation: its end decides.
    const std::string outcome = jobs_.FinishJob();
    // Posts of the ended job still queued must not close the next one's dialog.
    QCoreApplication::removePostedEvents(progressDialog_, QEvent::MetaCall);
    UpdateCommands();
    ShowJobMessage(outcome, jobs_.LastJobFailed());
}

void CMainFrame::OnMakeReportFile()
{
    RunJob(false);
}

void CMainFrame::OnPrint()
{
    RunJob(true);
}
