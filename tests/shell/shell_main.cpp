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
    setenv("TESMAR_DATA", TESMAR_DATA_DIR, 0);
    QTemporaryDir runtime;
    QTemporaryDir config;
    QTemporaryDir data;
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
    setenv("XDG_DATA_HOME", QFile::encodeName(data.path()).constData(), 1);
    QDir(runtime.path()).mkpath(QStringLiteral("."));
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The program takes its language from the locale, as on a desktop: the
    // English tests run in English whatever the machine runs in, the
    // language test in the language it is built for.
#ifndef TESMAR_TEST_LANG
#define TESMAR_TEST_LANG "C.UTF-8"
#endif
    setenv("LANG", TESMAR_TEST_LANG, 1);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(name);

    ::testing::InitGoogleTest(&argc, argv);
    CTesmarApp app(argc, argv);
    // Closing the frame in a test must not end anything.
    CTesmarApp::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
