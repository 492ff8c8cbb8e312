// Main of the main window's test programs: every one of them needs the
// program's own application object, on the offscreen platform unless told
// otherwise (defining main here keeps the shared test main out).
#include "ui/KivoApplication.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KivoApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
