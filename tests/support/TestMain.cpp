// Shared main of every test program: makes the Qt application object the
// test needs and pins the numeric locale to "C", as the program does.
// Each test program gets a temporary folder of its own, so the private
// temporary folder of one never holds the files of another running beside it.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir ownTemp(QDir::tempPath() + QStringLiteral("/kivo-test-XXXXXX"));
    // Open to others as the system's temporary folder is: tests that drop
    // their rights to another user still reach their trees below it.
    if (ownTemp.isValid() && QFile::setPermissions(ownTemp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther))
        qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
#ifdef KIVO_TEST_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
