#pragma once
// What the main window's tests share: a private data folder with the
// settings read from it, small collections written as real database files,
// and the message boxes answered in place of the user.
#include "tests/support/TempTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class MainDialog;

struct FixtureMovie
{
    QString title;
    QString year;
    QString location;
    QString trailer;
};

// A few movies of a catalogue, with years.
QVector<FixtureMovie> SmallCollection();

// Writes the movies as a version-80 database file at path (the store is
// emptied before and after).
void WriteCollectionFile(const QString& path, const QVector<FixtureMovie>& movies);

// The titles of the list's rows, top to bottom.
QStringList ShownTitles(MainDialog& dialog);

// The folder screenshots go to (under the build folder), made when missing.
QString TestScreenshotFolder();

// The file's text without its byte-order mark.
QString Utf16FileText(const QByteArray& bytes);

// The bytes of a file; "<missing>" when it cannot be read.
QByteArray FileBytes(const QString& path);

// The rows a script's "rows" line wrote, each as its cells joined by one
// blank, in text order.
QStringList RowsFileLines(const QString& path);

// What a run of the test build "kivo-scripted" gave back.
struct ScriptedRun
{
    bool started = false;
    bool finished = false; // else it was killed at the time-out
    bool crashed = false;  // it ended on a signal (a kill of its own included)
    int exitCode = -1;
    QString errors; // its standard error
};
// Runs the test build (from KIVO_BUILD_DIR) in the tree's private home with
// the script lines, written to the tree's "script.txt", and the variables
// of `extra` added to its environment; waits for its end at most timeoutMs.
ScriptedRun RunScriptedProgram(const TempTree& tree, const QStringList& script, int timeoutMs = 120000,
                               const QStringList& extra = {});
// Success when the run started, its script's close ended it and it exited
// with 0; otherwise what went wrong, with the files the script had written
// to the tree's "out" folder and the program's standard error.
::testing::AssertionResult EndedByItsScript(const ScriptedRun& run, const TempTree& tree);
// Runs the test build with the script as RunScriptedProgram does, ended
// with SIGKILL at its n-th job step (KIVO_KILL_AT_STEP). The settings it
// left then say that the run ended, so that the next start opens the
// database as it is, past the question about the run that did not end.
// Success when the run was killed.
::testing::AssertionResult KilledAtStep(const TempTree& tree, const QStringList& script, int step,
                                        int timeoutMs = 60000);

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder (the first database's folder).
    QString dataPath(const QString& name = QString()) const;
    // Writes a setting line into the store before the window reads it.
    void setSetting(const QString& key, int value);
    void setSetting(const QString& key, const QString& value);
    // Reads the settings into Settings() as start-up does, and lists the
    // databases.
    void startUp();

    // Runs the window until its start-up load has shown the database,
    // then `whileShown`, then closes it with the Exit command and destroys it.
    // `beforeRun` sees the window made but not yet run.
    void runUntilShown(const std::function<void(MainDialog&)>& whileShown,
                       const std::function<void(MainDialog&)>& beforeRun = {});

    // Message boxes shown so far (their texts) and the answer they get.
    QStringList messages;
    int messageAnswer = 7; // No

    TempTree tree;

private:
    QByteArray m_savedDataHome;
};

// A main window over the fixture collection (FixtureCollection.h), every
// titled movie on its own row, sorted by number in index order.
class FixtureWindowTest : public MainWindowTest
{
protected:
    void SetUp() override;
    // Starts up and runs the window as runUntilShown does.
    void run(const std::function<void(MainDialog&)>& whileShown);
};
