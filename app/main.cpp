#include <QByteArray>
#include <string_view>

#include "CTesmarApp.h"

namespace {

// True when the command line asks only for text (--help, --version), which
// needs no display: the program then answers over ssh or on a build machine.
bool OnlyPrintsText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (OnlyPrintsText(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CTesmarApp app(argc, argv);
    int exitCode = 0;
    if (!app.InitInstance(CTesmarApp::arguments(), &exitCode))
        return exitCode;
    exitCode = CTesmarApp::exec();
    app.ExitInstance();
    return exitCode;
}
