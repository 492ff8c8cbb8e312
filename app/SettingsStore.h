#pragma once
// The configuration store: the whole text of "kivo.cfg" held in memory and
// read and changed by section and key. Every operation is guarded by one
// mutex, so worker threads may use it too.
#include <QString>

// The folder that holds "kivo.cfg".
QString GetConfigFolder();

// Loads "kivo.cfg" once per process; every getter and setter calls it.
void LoadSettingsStore();

bool GetSettingText(const QString& section, const QString& key, QString& value);
int GetSettingInt(const QString& section, const QString& key, int defaultValue);
QString GetSettingString(const QString& section, const QString& key, const QString& defaultValue);

void SetSettingText(const QString& section, const QString& key, const QString& value);
void SetSettingInt(const QString& section, const QString& key, int value);
void SetSettingString(const QString& section, const QString& key, const QString& value);

// Writes the whole store to "kivo.cfg" (UTF-16LE with byte-order mark,
// atomically). On failure shows "Unable to write configuration file " and
// the path, keeps the text in memory and returns false.
bool SaveSettingsFile();

// The whole text of the store, lines separated by CR LF.
QString SettingsStoreText();

// Forgets the loaded text so that the next use loads the file again (tests,
// and a switch of the configuration folder).
void ResetSettingsStore();
