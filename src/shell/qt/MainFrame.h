#pragma once
// The main window "OTDR Lumidoc": menu bar, the "Standard" toolbar, status
// bar, the folder pane on the left and the list of trace files in the middle.
// It runs the report commands over the report jobs, keeps the command texts
// in the instrument application's language, switches that language (in force
// after a restart), offers nine looks remembered in LUMIDOC.INI, and opens the
// settings dialog once by itself after start when AUTO_DISPLAY asks for it.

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
class QTimer;
class QToolBar;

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
    static constexpr int kStartupTimerMs = 1000;
    // ".\UserImages.bmp" is taken up to this size.
    static constexpr qint64 kUserImagesMaxBytes = 819200;
    // The first start's size, cut to nine tenths of the screen.
    static constexpr int kFirstWidth = 1100;
    static constexpr int kFirstHeight = 720;

    explicit CMainFrame(CLumidocApp& app, QWidget* parent = nullptr);
    // Saves the presets and AUTO_DISPLAY.
    ~CMainFrame() override;

    void OnMakeReportFile();
    void OnPrint();
    void OnReportSettings();
    void OnAbout();
    void OnApplicationLook(int32_t look);
    void ChangeLanguage(const char* code);
    // The start-up tick: once the window is shown and the instrument
    // application is ready, stops and opens the settings dialog when
    // autoDisplay is 1.
    void OnTimer();
    // Top-level captions from the catalogue: File, View, Setup, Help.
    void SetMenuBarTexts();
    // Enabled, checked and text rules of every command.
    void UpdateCommands();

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
    bool PowerOffRequested() const { return powerOffRequested_; }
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int id, const QString& caption);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void LoadUserImages();
    // The window's place, the folder pane's width and the chosen folder as
    // the last run left them (LUMIDOC.INI [Window]); a first start opens at a
    // usable size in the middle of the screen.
    void RestoreWindowState();
    void SaveWindowState() const;
    void RunJob(bool print);
    void ShowJobMessage(const std::string& text, bool failed);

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
    std::vector<QIcon> userImages_;
    int32_t look_;
    int16_t localeLanguage_;
    uint8_t startupDone_ = 0;
    bool powerOffRequested_ = false;
};
