// The shell's tests drive the real widgets on Qt's offscreen platform, with
// the settings in a private folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "CTesmarApp.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtime;
    QTemporaryDir config;
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
    QDir(runtime.path()).mkpath(QStringLiteral("."));
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The texts these tests read are the English ones, whatever language
    // the machine runs in.
    setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(name);

    ::testing::InitGoogleTest(&argc, argv);
    CTesmarApp app(argc, argv);
    // Closing the frame in a test must not end anything.
    CTesmarApp::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
