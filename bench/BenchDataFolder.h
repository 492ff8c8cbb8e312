#pragma once
// The private data folder of a benchmark program: the program's folders
// point into a temporary folder, the built-in texts are loaded and the
// user's locale is pinned to en_US, for as long as the object lives.
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/UserLocale.h"
#include "vocabulary/VocabularyTexts.h"

#include <QTemporaryDir>

class BenchDataFolder
{
public:
    BenchDataFolder()
    {
        qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
        ResetAllFolderCaches();
        SetDatabasePathOverride(m_folder.path() + "/data");
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        SetUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    QTemporaryDir m_folder;
};
