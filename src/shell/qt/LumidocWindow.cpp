#include "shell/qt/LumidocWindow.h"

#include "platform/drivers/PowerManagerDriver.h"
#include "shell/LumidocApp.h"
#include "shell/MainFrameProfile.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/MainFrame.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int lumidocWindowSignalPipe[2] = {-1, -1};

void LumidocWindowOnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(lumidocWindowSignalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM close the windows as the close box does, so that the
// presets, AUTO_DISPLAY and filetree.xml are saved (session end, Ctrl+C).
std::unique_ptr<QSocketNotifier> LumidocWindowCloseOnSignals()
{
    if (pipe(lumidocWindowSignalPipe) != 0) {
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(lumidocWindowSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(lumidocWindowSignalPipe[0], &byte, 1);
        QApplication::closeAllWindows();
    });
    struct sigaction action {};
    action.sa_handler = LumidocWindowOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return notifier;
}

} // namespace

int RunLumidocWindow(CLumidocApp& app, int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "usage: lumidoc FILE.SOR|FILE.FGM ...  (reports go to the preset's PDF folder;\n"
                             "       without arguments the window opens, which needs a display)\n");
        return 2;
    }
    QApplication application(argc, argv);
    const std::unique_ptr<QSocketNotifier> closeOnSignals = LumidocWindowCloseOnSignals();
    UseShellLanguageTexts(app.GetLanguageNumber());
    auto frame = std::make_unique<CMainFrame>(app);
    frame->show();
    SetSupplyState(1);
    app.mainWindowShown.store(1);
    const int status = application.exec();
    const bool powerOff = frame->PowerOffRequested();
    frame.reset(); // saves the presets, AUTO_DISPLAY and filetree.xml
    app.SavePresetIndex();
    if (powerOff) {
        RaisePowerOffInterrupt();
    }
    return status;
}
