#pragma once
// The database list that a start owes a restore of all databases which a
// killed run committed but did not adopt: registered as the file jobs'
// DatabaseListSettler (app/FileJobJournal.h) before the journals are
// settled, so before the settings are read.
#include <QString>

// Makes the stored "Databases" agree with the restored folder as the
// Backups page does (DatabaseListForFolders), makes the first database the
// current one and writes "kivo.cfg" at once.
void SettleRestoredDatabaseList(const QString& databasesFolder);
