#pragma once
// The main window's title: the short product name, the version, the current
// database and a status text that says what the list shows.
#include <QString>
#include <QStringList>

struct WindowTitleFacts
{
    QString productTitle;
    int version = 0; // 540 for "5.40"
    int currentDatabase = 0;
    QStringList databaseNames;
    int clipboardCount = 0;  // movies on the program's movie clipboard
    int selectedCount = 0;   // selected movies (a collection's row counts its members)
    int selectedRows = -1;   // selected list rows; -1: as many as selectedCount
    int movieCount = 0;      // records with a title
    bool collectionShown = false;
    QString collectionName;  // the shown collection
    int collectionRowCount = 0;
    bool resultsShown = false;
    int currentFilter = 34;
    int resultCount = 0;
    QString lastActorSearch; // filter 3
    QString editionName;     // filter 19
    QString mediumNames;     // filter 20
    QString borrowers;       // filter 24: names joined by "|"
};

// "Kivo V5.40 - <database part><status> - What movie do you wanna add today?"
// Names from the collection are never read as format text.
QString BuildWindowTitle(const WindowTitleFacts& facts);

// The status part alone (the first case that applies).
QString WindowStatusText(const WindowTitleFacts& facts);

// "Database 'name' - ", or empty for the first database when it is the
// default one.
QString WindowDatabasePart(int currentDatabase, const QStringList& databaseNames);

// The version as the title shows it: 540 gives "5.40".
QString VersionText(int version);
