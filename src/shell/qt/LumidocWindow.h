#pragma once
// The windowed start of the program: the main window until it closes.

#include <memory>
#include <string>

class CLumidocApp;
class CMainFrame;
class QObject;

// Shows the main window and runs it; after it has closed (and saved) starts
// the program again when the language change asked for it. The program's
// status; 2 with a usage line when there is no display to show a window on.
int RunLumidocWindow(CLumidocApp& app, int argc, char** argv);

// Tells why the window does not start (the user folder in use or unusable)
// in a box, for a user who started the program from the desktop and sees
// no stderr. Without a display, or on Qt's offscreen platform, where nobody
// would see it, it shows nothing.
void ShowLumidocStartRefusal(int argc, char** argv, const std::string& text);

// SIGINT and SIGTERM (session end, Ctrl+C) end the window as the frame's
// RequestQuit does: a job is cancelled and the window closes at its end, so
// that the presets, LUMIDOC.INI and filetree.xml are saved, also for a signal
// that came while the window was built (the start holds them back). The
// handlers stay while the returned object lives.
std::unique_ptr<QObject> QuitOnSignals(CMainFrame& frame);
