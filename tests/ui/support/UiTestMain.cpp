// Main of the toolkit's test programs: every one of them needs widgets, so
// each gets a QApplication on the offscreen platform (defining main here
// keeps the shared test main, which makes a QCoreApplication, out of the
// link). Like the program, it pins the numeric locale to "C".
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
