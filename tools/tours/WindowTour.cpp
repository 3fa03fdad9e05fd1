// lumidoc-window-tour: the program's window (no arguments, as lumidoc starts
// it) walked by a script that runs inside its event loop: the folder chosen
// (the documents entry, $XDG_DOCUMENTS_DIR), every file ticked, the reports
// made and printed, the current file's report, the settings dialog with each
// page's controls changed and put back, its Apply, Save..., Load..., Restore
// Default and OK, About, Help, each look, the bars and the pane hidden and
// shown, Refresh, the list's context menu, a language change cancelled, Quit.
// Also a print cancelled from its progress window, a file double-clicked,
// the settings dialog once more with its choices refused (a logo that is no
// picture, a save where no file can be written, a load of a file that holds
// no settings, OK with a bad report name, another preset with edits pending),
// and folders made beside the traces (one named with a backslash, chosen;
// their branch closed and opened again).
// Each dialog the window opens is answered (its title goes to stderr). Run
// with QT_QPA_PLATFORM=offscreen and a fresh LUMIDOC_HOME. Ends with the
// program's own status; a script that stalls for 60 s asks the window to
// quit and says where on stderr.

#include "shell/LumidocApp.h"
#include "shell/SettingsPageModel.h"
#include "shell/qt/FileView.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/LumidocWindow.h"
#include "shell/qt/MainFrame.h"
#include "shell/qt/ProgressDialog.h"
#include "shell/qt/SettingTabDialog.h"
#include "shell/qt/TabSettingDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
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

// The settings dialog's second opening refuses its choices; a file dialog
// meanwhile takes this file instead of the settings file.
bool settingsRefusals = false;
QString fileAnswer;

QString HomeFile(const char* name)
{
    return QDir(qEnvironmentVariable("LUMIDOC_HOME")).filePath(QString::fromUtf8(name));
}

// A control of the settings dialog's pages by its id, its page shown (the
// dialog reads the shown page's controls); null when none has it.
QWidget* SettingsControl(QDialog& dialog, int32_t id)
{
    auto* tabs = dialog.findChild<QTabWidget*>();
    for (int index = 0; tabs != nullptr && index < tabs->count(); ++index) {
        auto* page = qobject_cast<CSettingTabDialog*>(tabs->widget(index));
        if (QWidget* control = page != nullptr ? page->ControlById(id) : nullptr) {
            tabs->setCurrentIndex(index);
            return control;
        }
    }
    return nullptr;
}

void ClickControl(QDialog& dialog, int32_t id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(SettingsControl(dialog, id))) {
        button->click();
    }
}

// The preset list above the pages.
QComboBox* PresetList(QDialog& dialog)
{
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        if (qobject_cast<CSettingTabDialog*>(list->parentWidget()) == nullptr) {
            return list;
        }
    }
    return nullptr;
}

// The refusing opening, one action a tick: the PDF folder's browse button
// (its dialog takes the home folder), the maker's logo unticked and the
// logo's browse button (a trace is no picture), Save... under a file's name
// taken as a folder, Load... of a file that holds no settings, OK with a
// report name that holds a folder, another preset chosen with those edits
// pending (the question's Esc keeps the preset); false after the last.
bool RefuseSettings(QDialog& dialog, int step)
{
    QPushButton* save = nullptr;
    QPushButton* load = nullptr;
    QPushButton* ok = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        const QString text = button->text().remove(QLatin1Char('&'));
        save = text.startsWith(QStringLiteral("Save")) ? button : save;
        load = text.startsWith(QStringLiteral("Load")) ? button : load;
        ok = text == QStringLiteral("OK") ? button : ok;
    }
    switch (step) {
    case 1:
        ClickControl(dialog, settings_ids::kPdfFolderBrowse);
        return true;
    case 2:
        if (auto* maker = qobject_cast<QCheckBox*>(SettingsControl(dialog, settings_ids::kUseMakerLogo));
            maker != nullptr && maker->isChecked()) {
            maker->click();
        }
        return true;
    case 3:
        fileAnswer = QDir(qEnvironmentVariable("XDG_DOCUMENTS_DIR")).filePath(QStringLiteral("SAMPLE.SOR"));
        ClickControl(dialog, settings_ids::kLogoBrowse);
        return true;
    case 4: {
        QFile junk(HomeFile("tour-not-a-setting.bin"));
        if (junk.open(QIODevice::WriteOnly)) {
            junk.write("no settings here\n");
        }
        junk.close();
        // A file's name as the folder: nothing can be written there.
        fileAnswer = HomeFile("tour-not-a-setting.bin/tour-setting.bin");
        if (save != nullptr) {
            save->click();
        }
        return true;
    }
    case 5:
        fileAnswer = HomeFile("tour-not-a-setting.bin");
        if (load != nullptr) {
            load->click();
        }
        return true;
    case 6:
        fileAnswer.clear();
        if (auto* integrate = qobject_cast<QCheckBox*>(SettingsControl(dialog, settings_ids::kIntegrateReports))) {
            if (!integrate->isChecked()) {
                integrate->click();
            }
        }
        if (auto* name = qobject_cast<QLineEdit*>(SettingsControl(dialog, settings_ids::kIntegratedFileName))) {
            name->setText(QStringLiteral("folder/report"));
        }
        if (ok != nullptr) {
            ok->click();
        }
        return true;
    case 7:
        if (QComboBox* presets = PresetList(dialog); presets != nullptr && presets->count() > 1) {
            presets->setCurrentIndex((presets->currentIndex() + 1) % presets->count());
        }
        return true;
    default:
        return false;
    }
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
            if (settingsRefusals) {
                later([settings, step] {
                    if (!RefuseSettings(*settings, step + 1)) {
                        settings->reject();
                    }
                });
            } else if (step == 0) {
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
                files->selectFile(fileAnswer.isEmpty() ? SettingsFile() : fileAnswer);
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    name != nullptr && files->selectedFiles().isEmpty()) {
                    name->setText(fileAnswer.isEmpty() ? SettingsFile() : fileAnswer);
                }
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

    // The print job's progress window cancelled as its Cancel button does,
    // once it shows (given up after five seconds: the job ended first).
    static bool CancelJob(CMainFrame& frame)
    {
        static int waited = 0;
        auto* progress = frame.findChild<CProgressDialog*>();
        if (progress != nullptr && progress->isVisible() && frame.Jobs().IsRunning()) {
            waited = 0;
            progress->reject();
            return true;
        }
        if (++waited < 5000 / kTickMs) {
            return false;
        }
        waited = 0;
        std::fprintf(stderr, "window tour: the job ended before it could be cancelled\n");
        return true;
    }

    static QTreeWidgetItem* DocumentsItem(CMainFrame& frame)
    {
        return CFileView::FindChildItem(frame.FileView()->RootItem(), QStringLiteral("Documents"));
    }

    static bool MakeFolder(const QString& name)
    {
        return QDir(qEnvironmentVariable("XDG_DOCUMENTS_DIR")).mkpath(name);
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
            {"print, cancelled", [](CMainFrame& frame) { return Trigger(frame, CMainFrame::kPrint); }},
            {"cancel the print job", &CancelJob},
            {"print cancelled", &Idle},
            {"the current file's report",
             [](CMainFrame& frame) {
                 QTreeWidget* list = frame.View()->List();
                 list->setCurrentItem(list->topLevelItem(0));
                 frame.UpdateCommands();
                 return Trigger(frame, CMainFrame::kMakeCurrentReport);
             }},
            {"current report made", &Idle},
            {"a file double-clicked",
             [](CMainFrame& frame) {
                 QTreeWidget* list = frame.View()->List();
                 emit list->itemDoubleClicked(list->topLevelItem(0), 1);
                 return true;
             }},
            {"double-clicked file's report made", &Idle},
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
            {"report settings, choices refused",
             [](CMainFrame& frame) {
                 settingsRefusals = true;
                 return Trigger(frame, CMainFrame::kReportSettings);
             }},
            {"refusing settings closed",
             [](CMainFrame& frame) {
                 if (!Idle(frame)) {
                     return false;
                 }
                 settingsRefusals = false;
                 fileAnswer.clear();
                 return true;
             }},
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
        steps.push_back({"folders beside the traces", [](CMainFrame& frame) {
                             QTreeWidgetItem* documents = DocumentsItem(frame);
                             if (documents == nullptr || !MakeFolder(QStringLiteral("Tour B")) ||
                                 !MakeFolder(QStringLiteral("tour a")) || !MakeFolder(QStringLiteral("Tour\\C"))) {
                                 std::fprintf(stderr, "window tour: no folders made beside the traces\n");
                                 return true;
                             }
                             // Opened (it may be closed), closed, then opened again.
                             frame.FileView()->Tree()->expandItem(documents);
                             frame.FileView()->Tree()->collapseItem(documents);
                             frame.FileView()->Tree()->expandItem(documents);
                             return true;
                         }});
        steps.push_back({"a folder made in a shown one",
                         [](CMainFrame&) {
                             MakeFolder(QStringLiteral("Tour D"));
                             return true;
                         }});
        steps.push_back({"tree synced", &Idle});
        steps.push_back({"the folder named with a backslash chosen",
                         [](CMainFrame& frame) {
                             frame.FileView()->SelectItemKeys("Documents/Tour\\C");
                             return true;
                         }});
        steps.push_back({"its error told", &Idle});
        steps.push_back({"the documents chosen again",
                         [](CMainFrame& frame) {
                             frame.FileView()->SelectItemKeys("Documents");
                             return true;
                         }});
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
