// lumidoc FILE.SOR ...: one PDF report per trace file, written into the
// report preset's PDF folder. Without arguments: the main window.

#include "shell/LumidocApp.h"
#include "shell/qt/LumidocWindow.h"

int main(int argc, char** argv)
{
    CLumidocApp::SetWindowStart(&RunLumidocWindow);
    CLumidocApp::SetWindowRefusal(&ShowLumidocStartRefusal);
    CLumidocApp app;
    return app.InitInstance(argc, argv);
}
