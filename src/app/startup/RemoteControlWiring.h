#pragma once
// Remote control in the application: the network control's command-server
// link gets the server's start and setters, the server gets the command
// tree, the synchronisation task gets the remote set-up (the execution
// gate), and the instrument status and the instrument's own errors get the
// remote core's hooks. Call it before
// the system manager applies the network settings (settings handed over
// earlier are only stored by the network control). Runs once per process.

#include <cstdint>

void InstallRemoteControl();

// Opens the command server once the application is ready (its tasks run and
// the menu is set up). Until then a network switch that turns on (CONFIG.INI
// applied at start-up) is only recorded; afterwards it opens the server too.
// The server's result.
int32_t OpenRemoteControl();

// The application's services for the command tree (synchronisation
// settings and mailboxes, identity, self-test, power-save timers);
// StartFirmware installs them.
void InstallRemoteInstrumentServices();
