// lumidoc FILE.SOR ...: one PDF report per trace file, written into the
// report preset's PDF folder.

#include "shell/LumidocApp.h"

int main(int argc, char** argv)
{
    CLumidocApp app;
    return app.InitInstance(argc, argv);
}
