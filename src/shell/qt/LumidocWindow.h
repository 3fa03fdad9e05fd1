#pragma once
// The windowed start of the program: the main window until it closes.

class CLumidocApp;

// Shows the main window and runs it; after it has closed (and saved) raises
// the power-off when the language change asked for it. The program's status;
// 2 with a usage line when there is no display to show a window on.
int RunLumidocWindow(CLumidocApp& app, int argc, char** argv);
