#include "shell/qt/LumidocWindow.h"

#include "platform/drivers/PowerManagerDriver.h"
#include "platform/os/Os.h"
#include "shell/LumidocApp.h"
#include "shell/MainFrameProfile.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/MainFrame.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

int lumidocWindowSignalPipe[2] = {-1, -1};

void LumidocWindowOnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(lumidocWindowSignalPipe[1], &byte, 1);
}

// Restores the default handlers when the window's time is over.
class CSignalQuitter : public QSocketNotifier {
public:
    CSignalQuitter(int descriptor) : QSocketNotifier(descriptor, QSocketNotifier::Read) {}
    ~CSignalQuitter() override
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
};

} // namespace

std::unique_ptr<QObject> QuitOnSignals(CMainFrame& frame)
{
    if (lumidocWindowSignalPipe[0] < 0 && pipe2(lumidocWindowSignalPipe, O_CLOEXEC) != 0) {
        return nullptr;
    }
    auto notifier = std::make_unique<CSignalQuitter>(lumidocWindowSignalPipe[0]);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &frame, [&frame] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(lumidocWindowSignalPipe[0], &byte, 1);
        frame.RequestQuit();
    });
    struct sigaction action {};
    action.sa_handler = LumidocWindowOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // One that came while the window was being built (the start holds them)
    // is taken now; the loop acts on it once it runs.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    return notifier;
}

namespace {

bool LumidocWindowHasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void ShowLumidocStartRefusal(int argc, char** argv, const std::string& text)
{
    if (!LumidocWindowHasDisplay()) {
        return;
    }
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("OTDR Lumidoc"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

int RunLumidocWindow(CLumidocApp& app, int argc, char** argv)
{
    if (!LumidocWindowHasDisplay()) {
        std::fprintf(stderr, "usage: lumidoc FILE.SOR|FILE.FGM ...  (reports go to the preset's PDF folder;\n"
                             "       without arguments the window opens, which needs a display)\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumidoc"));
    QApplication::setApplicationDisplayName(QStringLiteral("OTDR Lumidoc"));
    UseShellLanguageTexts(app.GetLanguageNumber());
    auto frame = std::make_unique<CMainFrame>(app);
    std::unique_ptr<QObject> quitOnSignals = QuitOnSignals(*frame);
    frame->show();
    SetSupplyState(1);
    app.mainWindowShown.store(1);
    const int status = application.exec();
    const bool restart = frame->RestartRequested();
    quitOnSignals.reset();
    frame.reset(); // saves the presets, AUTO_DISPLAY and filetree.xml
    app.SavePresetIndex();
    if (restart) {
        // The new language is in SYSTEM.INI, which the new run reads. The
        // restart presses the instrument's power switch: its power-off saves
        // the instrument's settings and, as its last step, starts the program
        // again.
        SetRestartAfterPowerOff(true);
        RaisePowerOffInterrupt();
        lumidoc::os::SleepMs(CLumidocApp::kPowerOffTimeoutMs);
        std::fprintf(stderr, "lumidoc: the instrument did not power off; start the program again by hand\n");
        return 1;
    }
    return status;
}
