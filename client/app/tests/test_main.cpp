// The start-up tests run with one application object: the splash, the pickers and the main window
// are widgets, and the data server and the single-instance check use sockets.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
