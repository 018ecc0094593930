// Runs the tests inside a Qt application object, with every Qt message caught before anything
// installs a handler of its own, so that a test can see what would have been printed.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "messages.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test_messages::install();
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
