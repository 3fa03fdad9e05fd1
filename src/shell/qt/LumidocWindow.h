#pragma once
// The windowed start of the program: the main window until it closes.

#include <memory>

class CLumidocApp;
class CMainFrame;
class QObject;

// Shows the main window and runs it; after it has closed (and saved) starts
// the program again when the language change asked for it. The program's
// status; 2 with a usage line when there is no display to show a window on.
int RunLumidocWindow(CLumidocApp& app, int argc, char** argv);

// SIGINT and SIGTERM (session end, Ctrl+C) end the window as the frame's
// RequestQuit does: a job is cancelled and the window closes at its end, so
// that the presets, LUMIDOC.INI and filetree.xml are saved, also for a signal
// that came while the window was built (the start holds them back). The
// handlers stay while the returned object lives.
std::unique_ptr<QObject> QuitOnSignals(CMainFrame& frame);
