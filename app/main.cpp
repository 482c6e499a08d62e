#include "CTesmarApp.h"

int main(int argc, char** argv)
{
    CTesmarApp app(argc, argv);
    int exitCode = 0;
    if (!app.InitInstance(CTesmarApp::arguments(), &exitCode))
        return exitCode;
    exitCode = CTesmarApp::exec();
    app.ExitInstance();
    return exitCode;
}
