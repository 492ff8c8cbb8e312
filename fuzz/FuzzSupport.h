#pragma once
// Shared pieces of the fuzz targets: the Qt core object, a private folder
// for the files the inputs become, and the check that turns a broken
// promise of a loader into a finding.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Makes the process's QCoreApplication once; every target calls it first.
void StartFuzzProcess();

// A private folder for this process, removed at exit.
QString FuzzFolder();

// Points every folder the program may touch (home, data, configuration,
// cache, temporary files, the current database "*" in FuzzFolder()/data)
// into FuzzFolder(), with the settings at their defaults, the built-in
// English texts selected and message boxes answered at once.
void PlaceProgramFoldersInFuzzFolder();

// Writes the bytes to a file in FuzzFolder() and returns its path.
QString WriteFuzzFile(const QString& name, const uint8_t* data, size_t size);
QString WriteFuzzFile(const QString& name, const QByteArray& bytes);

// Stops the run with a message when a promise does not hold: libFuzzer then
// keeps the input as a crash.
void FuzzCheck(bool holds, const char* promise);

// FuzzCheck for two texts that must be equal; shows both when they differ.
void FuzzCheckEqual(const QString& got, const QString& expected, const char* promise);
