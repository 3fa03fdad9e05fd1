#pragma once
// The main window "OTDR Lumidoc": menu bar, the "Standard" toolbar, status
// bar, the folder pane on the left and the list of trace files in the middle.
// It runs the report commands over the report jobs, keeps the command texts
// in the instrument application's language, switches that language (in force
// after a restart), offers nine looks remembered in LUMIDOC.INI, and opens the
// settings dialog once by itself after start when AUTO_DISPLAY asks for it.
// A job runs behind a progress window that leaves the main window live:
// closing it (or SIGTERM) during a job cancels the job and quits at its end.
// Closing saves what the window keeps (SaveSession) and asks before it
// quits when some of it could not be written.

#include "shell/ReportJobs.h"

#include <QMainWindow>
#include <QMessageBox>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CAboutDlg;
class CFileView;
class CLumidocApp;
class CLumidocView;
class CProgressDialog;
class CTabSettingDialog;
class QAction;
class QActionGroup;
class QIcon;
class QLabel;
class QTimer;
class QToolBar;
class QTreeWidgetItem;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Command ids.
    static constexpr int kMakeReportFile = 32772;
    static constexpr int kPrint = 32788;
    static constexpr int kReportSettings = 32771;
    static constexpr int kExit = 57665;
    static constexpr int kToolBar = 59392;
    static constexpr int kStatusBar = 59393;
    static constexpr int kAbout = 57664;
    // The window's own commands.
    static constexpr int kFileViewPane = 32790;
    static constexpr int kRefresh = 32791;
    static constexpr int kSelectAll = 32792;
    static constexpr int kHelp = 32793;
    static constexpr int kMakeCurrentReport = 32794;
    static constexpr int kStartupTimerMs = 1000;
    // ".\UserImages.bmp" is taken up to this size.
    static constexpr qint64 kUserImagesMaxBytes = 819200;
    // The first start's size, cut to nine tenths of the screen.
    static constexpr int kFirstWidth = 1100;
    static constexpr int kFirstHeight = 720;

    explicit CMainFrame(CLumidocApp& app, QWidget* parent = nullptr);
    // Saves what the window keeps unless its close did (failures on stderr).
    ~CMainFrame() override;

    // Writes the changed presets, AUTO_DISPLAY, the look, the window's place
    // and bars, the chosen folder with its ticks and the list's order, and
    // the open folders: "" when all reached the disk, else what did not.
    std::string SaveSession();

    void OnMakeReportFile();
    void OnPrint();
    // Enter or a double click in the list: the report of the current file
    // alone.
    void OnMakeCurrentReport();
    // F5: the folder pane and the list read again.
    void OnRefresh();
    void OnHelp();
    void OnReportSettings();
    void OnAbout();
    void OnApplicationLook(int32_t look);
    // Asks first: Yes writes the language and restarts the program, No
    // writes it for the next start, Cancel leaves everything as it was.
    void ChangeLanguage(const char* code);
    // The session's end (SIGTERM, SIGINT): a job is cancelled and the window
    // closes at its end without a question; idle, it closes at once.
    void RequestQuit();
    // The start-up tick: once the window is shown and the instrument
    // application is ready, stops and opens the settings dialog when
    // autoDisplay is 1.
    void OnTimer();
    // Top-level captions from the catalogue: File, View, Setup, Help.
    void SetMenuBarTexts();
    // Enabled, checked and text rules of every command.
    void UpdateCommands();
    // The list's context menu opened on a file (or on no file: null).
    void FillListMenu(QMenu& menu, QTreeWidgetItem* under);

    QAction* Action(int id) const;
    CLumidocView* View() const { return view_; }
    CFileView* FileView() const { return fileView_; }
    CProgressDialog* Progress() const { return progressDialog_; }
    CTabSettingDialog* SettingsDialog() const { return settingsDialog_; }
    QToolBar* ToolBar() const { return toolBar_; }
    CReportJobs& Jobs() { return jobs_; }
    int32_t CurrentLook() const { return look_; }
    int16_t LocaleLanguage() const { return localeLanguage_; }
    bool StartupDone() const { return startupDone_ != 0; }
    bool StartupTimerActive() const;
    bool RestartRequested() const { return restartRequested_; }
    bool QuitRequested() const { return quitRequested_; }
    int UserImageCount() const { return static_cast<int>(userImages_.size()); }
    // The snapshot the report worker gets: the list's folder and checked names.
    ReportJobFiles SnapshotCheckedFiles() const;

    uint8_t autoDisplay = 1;

    // The questions and boxes the frame shows, and the settings dialog's
    // run (replaceable by tests).
    std::function<QMessageBox::StandardButton(QWidget*, QMessageBox::Icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons)>
        showMessage;
    std::function<int()> editPresets;
    std::function<int(CProgressDialog*)> runProgress;
    // Asked before a job writes over PDFs already in the PDF folder.
    enum class EarlierReports { kReplace, kKeepBoth, kCancel };
    std::function<EarlierReports(QWidget*, const QString& text)> askEarlierReports;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keys and the window's activation: CAP, NUM and SCRL follow the locks.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // During a job asks whether to cancel it and quit; the window then
    // closes once the job has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int id, const QString& caption);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    // CAP, NUM and SCRL lit while their lock is on (greyed where the
    // platform does not tell the locks).
    void UpdateLockIndicators();
    void LoadUserImages();
    // The window's place, the folder pane's width and the chosen folder as
    // the last run left them (LUMIDOC.INI [Window]); a first start opens at a
    // usable size in the middle of the screen.
    void RestoreWindowState();
    int32_t SaveWindowState() const;
    // The window's place from LUMIDOC.INI moved wholly onto a screen.
    static QRect ReachablePlace(QRect place);
    void RunJob(bool print, ReportJobFiles files);
    void ShowJobMessage(const std::string& text, bool failed, bool cancelled, const std::string& opened);
    // A caption in the window's language: the desktop's English one, or the
    // catalogue text with the key in brackets where the window has texts
    // in the language.
    QString CommandText(int32_t textId, const char* desktop, char key, const char* tail = "") const;
    void ShowListMenu(const QPoint& at);

    CLumidocApp& app_;
    CReportJobs jobs_;
    CLumidocView* view_;
    CFileView* fileView_;
    CTabSettingDialog* settingsDialog_;
    CProgressDialog* progressDialog_;
    QToolBar* toolBar_ = nullptr;
    QTimer* startupTimer_;
    QActionGroup* looks_ = nullptr;
    std::map<int, QAction*> actions_;
    std::vector<QMenu*> topMenus_;
    std::vector<QLabel*> lockIndicators_;
    std::vector<QIcon> userImages_;
    int32_t look_;
    int16_t localeLanguage_;
    uint8_t startupDone_ = 0;
    bool restartRequested_ = false;
    bool quitRequested_ = false;
    bool sessionSaved_ = false;
};
