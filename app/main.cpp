#include <QByteArray>
#include <cstdio>
#include <cstdlib>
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

// True when the command line asks to print (--print, --print-to).
bool Prints(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            return false;
        if (arg == "--print" || arg == "--print-to" || arg.starts_with("--print-to="))
            return true;
    }
    return false;
}

void NoDisplay()
{
    std::fputs("tesmar: printing needs a display, and none could be opened\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

QtMessageHandler g_previousHandler = nullptr;

// Qt ends the program with abort() when the display named cannot be opened;
// a print run ends with a sentence and status 1 instead.
void EndPrintWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        NoDisplay();
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (OnlyPrintsText(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool prints = Prints(argc, argv);
    if (prints) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            NoDisplay();
        g_previousHandler = qInstallMessageHandler(EndPrintWithoutDisplay);
    }
    CTesmarApp app(argc, argv);
    if (prints)
        qInstallMessageHandler(g_previousHandler);
    int exitCode = 0;
    if (!app.InitInstance(CTesmarApp::arguments(), &exitCode))
        return exitCode;
    exitCode = CTesmarApp::exec();
    app.ExitInstance();
    return exitCode;
}
