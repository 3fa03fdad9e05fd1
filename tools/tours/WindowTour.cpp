// lumidoc-window-tour: the program's window (no arguments, as lumidoc starts
// it) walked by a script that runs inside its event loop: the folder chosen
// (the documents entry, $XDG_DOCUMENTS_DIR), every file ticked, the reports
// made and printed, the current file's report, the settings dialog with each
// page's controls changed and put back, its Apply, Save..., Load..., Restore
// Default and OK, About, Help, each look, the bars and the pane hidden and
// shown, Refresh, the list's context menu, a language change cancelled, Quit.
// Each dialog the window opens is answered (its title goes to stderr). Run
// with QT_QPA_PLATFORM=offscreen and a fresh LUMIDOC_HOME. Ends with the
// program's own status; a script that stalls for 60 s asks the window to
// quit and says where on stderr.

#include "shell/LumidocApp.h"
#include "shell/qt/FileView.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/LumidocWindow.h"
#include "shell/qt/MainFrame.h"
#include "shell/qt/TabSettingDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kTickMs = 100;
constexpr auto kStallLimit = std::chrono::seconds(60);

// One step of the script: runs on each tick until it says it is done.
struct TourStep {
    const char* name;
    std::function<bool(CMainFrame&)> run;
};

CMainFrame* FindFrame()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<CMainFrame*>(widget)) {
            return frame;
        }
    }
    return nullptr;
}

QString SettingsFile()
{
    return QDir(qEnvironmentVariable("LUMIDOC_HOME")).filePath(QStringLiteral("tour-setting.bin"));
}

// Every page of a dialog's tabs shown, each check box clicked twice and each
// list's entries chosen in turn before its first choice comes back.
void ExerciseControls(QDialog& dialog)
{
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QWidget* shown = tabs->widget(page);
            for (QCheckBox* box : shown->findChildren<QCheckBox*>()) {
                if (box->isEnabled()) {
                    box->click();
                    box->click();
                }
            }
            for (QComboBox* list : shown->findChildren<QComboBox*>()) {
                const int first = list->currentIndex();
                for (int entry = 0; list->isEnabled() && entry < list->count(); ++entry) {
                    list->setCurrentIndex(entry);
                }
                list->setCurrentIndex(first);
            }
        }
        tabs->setCurrentIndex(0);
    }
}

// Answers the dialog in front, one action a tick, each later than the tick
// (a dialog it opens runs an event loop of its own): a file dialog takes the
// tour's settings file (else Cancel), a message box its Esc (else default,
// else first) button; the settings dialog has its controls changed and put
// back, then Apply, Default, Save..., Load... (each dialog they open answered
// in turn) and OK; any other dialog is accepted. A dialog still open after
// its answer is closed as Cancel would. Titles and texts go to stderr.
class DialogAnswerer {
public:
    void Answer(QWidget& modal)
    {
        const int step = modal.property("tourStep").toInt();
        modal.setProperty("tourStep", step + 1);
        if (step == 0) {
            std::fprintf(stderr, "window tour: dialog \"%s\" (%s)\n", modal.windowTitle().toUtf8().constData(),
                         modal.metaObject()->className());
        }
        QPointer<QWidget> guarded(&modal);
        const auto later = [guarded](auto action) {
            QTimer::singleShot(0, guarded.data(), [guarded, action] {
                if (guarded) {
                    action();
                }
            });
        };
        auto* dialog = qobject_cast<QDialog*>(&modal);
        if (auto* settings = qobject_cast<CTabSettingDialog*>(&modal)) {
            const std::vector<QPushButton*> buttons = SettingsButtons(*settings);
            if (step == 0) {
                later([settings] { ExerciseControls(*settings); });
            } else if (step <= static_cast<int>(buttons.size())) {
                QPushButton* button = buttons[static_cast<size_t>(step - 1)];
                std::fprintf(stderr, "window tour:   %s\n", button->text().toUtf8().constData());
                later([button] { button->click(); });
            } else {
                later([settings] { settings->reject(); });
            }
        } else if (auto* files = qobject_cast<QFileDialog*>(&modal); files != nullptr && step == 0) {
            later([files] {
                files->selectFile(SettingsFile());
                static_cast<QDialog*>(files)->accept(); // QFileDialog's own is protected
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(&modal); box != nullptr && step == 0) {
            std::fprintf(stderr, "window tour:   %s\n", box->text().toUtf8().constData());
            QAbstractButton* button = box->escapeButton();
            button = button != nullptr ? button : box->defaultButton();
            if (button == nullptr && !box->buttons().isEmpty()) {
                button = box->buttons().front();
            }
            later([button] { button->click(); });
        } else if (dialog != nullptr) {
            later([dialog, step] { step == 0 ? dialog->accept() : dialog->reject(); });
        } else {
            later([&modal] { modal.close(); });
        }
    }

private:
    // Apply, Default, Save..., Load... (their texts come from the
    // catalogue), then OK.
    static std::vector<QPushButton*> SettingsButtons(QDialog& dialog)
    {
        std::vector<QPushButton*> buttons;
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            const QString text = button->text().remove(QLatin1Char('&'));
            if (text == QStringLiteral("OK")) {
                ok = button;
            } else if (text != QStringLiteral("Cancel") && !text.startsWith(QStringLiteral("...")) &&
                       button->isVisible() && button->isEnabled()) {
                buttons.push_back(button);
            }
        }
        if (ok != nullptr) {
            buttons.push_back(ok);
        }
        return buttons;
    }
};

class WindowTour : public QObject {
public:
    WindowTour() : steps_(Steps())
    {
        connect(&timer_, &QTimer::timeout, this, &WindowTour::Tick);
        timer_.start(kTickMs);
        stepStart_ = std::chrono::steady_clock::now();
    }

private:
    static bool Trigger(CMainFrame& frame, int id)
    {
        if (QAction* action = frame.Action(id); action != nullptr && action->isEnabled()) {
            // Later, outside this tick: a dialog it opens runs an event loop
            // of its own, in which the tick timer must fire again.
            QTimer::singleShot(0, action, &QAction::trigger);
            return true;
        }
        std::fprintf(stderr, "window tour: command %d not enabled\n", id);
        return true;
    }

    // No job and no dialog for a second.
    static bool Idle(CMainFrame& frame)
    {
        static int quietTicks = 0;
        const bool quiet = !frame.Jobs().IsRunning() && QApplication::activeModalWidget() == nullptr &&
                           QApplication::activePopupWidget() == nullptr;
        quietTicks = quiet ? quietTicks + 1 : 0;
        if (quietTicks < 1000 / kTickMs) {
            return false;
        }
        quietTicks = 0;
        return true;
    }

    static std::vector<TourStep> Steps()
    {
        std::vector<TourStep> steps = {
            {"start-up", [](CMainFrame& frame) { return frame.StartupDone(); }},
            {"choose the documents folder",
             [](CMainFrame& frame) { return frame.FileView()->SelectItemKeys("Documents"); }},
            {"files listed", [](CMainFrame& frame) { return frame.View()->List()->topLevelItemCount() > 0; }},
            {"tick every file",
             [](CMainFrame& frame) {
                 frame.View()->OnHeaderCheck(true);
                 return frame.View()->GetCheckedCount() > 0;
             }},
            {"make the reports", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kMakeReportFile); }},
            {"reports made", &Idle},
            {"print", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kPrint); }},
            {"printed", &Idle},
            {"the current file's report",
             [](CMainFrame& frame) {
                 QTreeWidget* list = frame.View()->List();
                 list->setCurrentItem(list->topLevelItem(0));
                 frame.UpdateCommands();
                 return Trigger(frame, CMainFrame::kMakeCurrentReport);
             }},
            {"current report made", &Idle},
            {"the list's context menu",
             [](CMainFrame& frame) {
                 QMenu menu;
                 frame.FillListMenu(menu, frame.View()->List()->topLevelItem(0));
                 QMenu none;
                 frame.FillListMenu(none, nullptr);
                 return true;
             }},
            {"report settings", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kReportSettings); }},
            {"settings closed", &Idle},
            {"about", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kAbout); }},
            {"about closed", &Idle},
            {"help", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kHelp); }},
            {"help closed", &Idle},
            {"refresh", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kRefresh); }},
            {"select all", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kSelectAll); }},
            {"untick the chosen files",
             [](CMainFrame& frame) {
                 frame.View()->ToggleChosenRows();
                 frame.View()->SetChosenRowsChecked(true);
                 frame.View()->OnHeaderClick(1);
                 frame.View()->OnHeaderClick(2);
                 frame.View()->OnHeaderClick(3);
                 frame.View()->OnHeaderClick(1);
                 return true;
             }},
        };
        for (int id : {CMainFrame::kToolBar, CMainFrame::kStatusBar, CMainFrame::kFileViewPane}) {
            steps.push_back({"hide and show", [id](CMainFrame& frame) {
                                 Trigger(frame, id);
                                 return Trigger(frame, id);
                             }});
        }
        for (int look = 210; look <= 218; ++look) {
            steps.push_back({"look", [look](CMainFrame& frame) { return Trigger(frame, look); }});
        }
        steps.push_back({"look back", [](CMainFrame& frame) { return Trigger(frame, 214); }});
        steps.push_back({"language (asked, cancelled)", [](CMainFrame& frame) {
                             QTimer::singleShot(0, &frame, [&frame] { frame.ChangeLanguage("HJ"); });
                             return true;
                         }});
        steps.push_back({"language closed", &Idle});
        steps.push_back({"quit", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kExit); }});
        return steps;
    }

    void Tick()
    {
        CMainFrame* frame = FindFrame();
        if (next_ >= steps_.size()) {
            return;
        }
        if (std::chrono::steady_clock::now() - stepStart_ > kStallLimit) {
            QWidget* modal = QApplication::activeModalWidget();
            std::fprintf(stderr, "window tour: stalled at \"%s\" (dialog in front: %s); quitting\n",
                         steps_[next_].name, modal != nullptr ? modal->windowTitle().toUtf8().constData() : "none");
            next_ = steps_.size();
            if (frame != nullptr) {
                frame->RequestQuit();
            }
            return;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answerer_.Answer(*modal);
            return;
        }
        if (frame != nullptr) {
            // The settings dialog is kept between openings: answered afresh.
            frame->SettingsDialog()->setProperty("tourStep", 0);
        }
        if (frame != nullptr && steps_[next_].run(*frame)) {
            std::fprintf(stderr, "window tour: %s\n", steps_[next_].name);
            ++next_;
            stepStart_ = std::chrono::steady_clock::now();
        }
    }

    QTimer timer_;
    std::vector<TourStep> steps_;
    size_t next_ = 0;
    DialogAnswerer answerer_;
    std::chrono::steady_clock::time_point stepStart_;
};

void StartWindowTour()
{
    new WindowTour; // lives as long as the application
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWindowTour)

int main(int argc, char** argv)
{
    CLumidocApp::SetWindowStart(&RunLumidocWindow);
    CLumidocApp app;
    return app.InitInstance(argc, argv);
}
