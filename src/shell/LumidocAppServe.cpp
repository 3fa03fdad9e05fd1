// The instrument mode: the instrument application serving remote control,
// without a window, until a stop signal.

#include "shell/LumidocApp.h"
#include "shell/ShellFiles.h"

#include "app/startup/RemoteControlWiring.h"
#include "app/state/SystemManager.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/EtherCommandServer.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <string>

bool CLumidocApp::ParseServeOptions(int argc, char** argv, uint16_t& port)
{
    port = cEtherCommIoLnkio::kCommandPort;
    if (argc == 2) {
        return true;
    }
    if (argc != 4 || std::strcmp(argv[2], "--port") != 0) {
        return false;
    }
    const char* text = argv[3];
    const char* end = text + std::strlen(text);
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || text == end || value > 65535) {
        return false;
    }
    port = static_cast<uint16_t>(value);
    return true;
}

int32_t CLumidocApp::RunServeMode(uint16_t port)
{
    // One instrument to a user folder: a second (or a window) would write
    // the same settings files.
    if (!StartRefusal().empty()) {
        std::fprintf(stderr, "lumidoc: %s\n", StartRefusal().c_str());
        return 1;
    }
    if (const std::string taken = TakeUserFolder("this lumidoc --serve does not start"); !taken.empty()) {
        std::fprintf(stderr, "lumidoc: %s\n", taken.c_str());
        return 1;
    }
    // SIGTERM and SIGINT are taken by this thread alone: every task the
    // instrument application starts inherits the blocked mask.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    UseWindowlessStart();
    // The server takes its login settings from CONFIG.INI as the system
    // manager applies them at start-up; it opens once the application is
    // ready, whatever the network switch there says, and the switch is left
    // as stored.
    InstallRemoteControl();
    SetRemoteListenPort(port);
    // The instrument keeps the display language it was set to: a first
    // start, with none stored yet, takes the language of the region, as
    // does every start in maker mode (which sets English at its start).
    const bool languageStored = !ReadShellIniText(kShellConfigIniName, "Misc", "Language", "").empty();
    StartFirmware();
    if (!lumidoc::util::ProgramResourcesFound()) {
        std::fprintf(stderr,
                     "lumidoc: the program's resources (folder res, the screen fonts) were found neither beside "
                     "%s nor in its share/lumidoc nor in the working folder: the screens show no text\n",
                     lumidoc::os::ProgramFile().c_str());
    }
    LoadPresets();
    bridge.SetPresetInUse(&PresetInUse());
    if (WaitForFirmwareReady() != 0) {
        return 1;
    }
    if (!languageStored || GetSystemManager().IsMakerMode()) {
        PushLanguage();
    }
    if (RemoteBindAddressRefused()) {
        std::fprintf(stderr, "lumidoc: RemoteBindAddress of CONFIG.INI is no IPv4 address: remote control not opened\n");
        return 1;
    }
    OpenRemoteControl();
    if (WaitForRemoteListener(kServeListenTimeoutMs) == 0) {
        std::fprintf(stderr, "lumidoc: cannot listen for remote control on port %u\n", port);
        return 1;
    }
    const uint32_t address = GetRemoteListenAddress();
    std::printf("lumidoc: remote control on %u.%u.%u.%u:%u\n", address >> 24, (address >> 16) & 0xFF,
                (address >> 8) & 0xFF, address & 0xFF, GetRemoteListenPort());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stops, &signal);
    // A stop signal is the instrument's power switch: the power-off saves
    // the settings and ends the process; a second stop signal gives up
    // waiting for it.
    RaisePowerOffInterrupt();
    const timespec limit{kPowerOffTimeoutMs / 1000, 0};
    while (sigtimedwait(&stops, nullptr, &limit) < 0 && errno == EINTR) {
    }
    std::fprintf(stderr, "lumidoc: the instrument did not power off\n");
    return 1;
}
