// The ui tests need an application object; listing the tests must not (it runs without any
// platform settings while ctest discovers them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "ui/program.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> app;
    // What the program remembers across runs (the save dialogs' folder) goes to a folder of
    // this run, never to the user's settings.
    QTemporaryDir settings;
    if (!listing) {
        app = std::make_unique<QApplication>(argc, argv);
        ui::applyLookAndFeel();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        // The price list too: never the user's own.
        qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
