#pragma once
// The Import command of the File Import page: the whole file is parsed
// before anything changes, and a file of more rows than a collection holds
// is refused; in replace mode the collection is emptied only
// when the file holds at least one movie, the user agreed, and the current
// collection was kept as "before_import.dat" in the database folder. The
// shared progress window shows the count while the movies are added, and a
// message tells how many were imported. User-interface thread only.
#include "exchange/DelimitedImport.h"

#include <QString>

class QWidget;

struct DelimitedImportRequest
{
    QString text; // the whole file; empty when no file was chosen
    QChar separator = QChar(';');
    bool header = false;
    int mode = 0; // 0 append, 1 replace
    ImportColumnChoices columns{};
};

struct DelimitedImportOutcome
{
    int imported = 0;
    bool replaced = false; // the collection was emptied first
    bool declined = false; // replace mode: the user said no, or no movie was read; too many rows
    bool copyFailed = false;
};

inline const QString BeforeImportFileName = QStringLiteral("before_import.dat");

DelimitedImportOutcome RunDelimitedImport(QWidget* owner, const DelimitedImportRequest& request);
