#pragma once
// What reading and saving the settings take from the rest of the program:
// folders, the system's text colour, a user-interface text, the country
// table and the current user-interface language. The program uses the
// default environment; tests install a fixed one.
#include <QString>
#include <functional>

struct SettingsEnvironment
{
    // "Backups" that is empty (or only a separator) becomes this folder
    // followed by "/KIVO/Backups".
    QString documentsFolder;
    // "DatabasePath" equal to this is stored as empty (the default).
    QString defaultDataLocation;
    // Default of the list's text colours: the system window-text colour as
    // a colour reference (red in the low byte).
    int systemWindowTextColor = 0;
    // Name of a custom field left empty; " 1" or " 2" follows it.
    QString customFieldName;
    // Index of a country name in the country table, -1 when not found
    // (settings written before version 4.01 keep the web sources' country
    // by name). Null: every name is unknown.
    std::function<int(const QString&)> countryIndexOfName;
    // The user-interface language written as "Language".
    std::function<int()> currentLanguage;
    // Written as "LastRanVersion".
    int programVersion = 0;
};

// The environment of the running program: the folders of the folder getters,
// the palette's window-text colour (black without a GUI), text 5521, the
// country look-up registered with SetCountryIndexLookup, the text table's
// current language and ProgramVersion.
SettingsEnvironment DefaultSettingsEnvironment();

// The environment ReadSettings and SaveSettings use: the installed one, else
// the default one.
SettingsEnvironment CurrentSettingsEnvironment();
void SetSettingsEnvironment(const SettingsEnvironment& environment);
void ResetSettingsEnvironment();

// The vocabulary registers its country-name look-up here (the shell cannot
// link the vocabulary).
void SetCountryIndexLookup(std::function<int(const QString&)> lookup);
