#pragma once
// Pages of the web sources as they were served, recorded by other projects'
// test suites (tests/scrapers/fixtures/<folder>, their origin in the README
// there), read as UTF-8. Empty when the file is missing.
#include <QFile>
#include <QString>

inline QString RecordedPage(const char* folder, const char* name)
{
    QFile file(QStringLiteral(KIVO_SOURCE_DIR "/tests/scrapers/fixtures/") + QString::fromLatin1(folder) + u'/'
               + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
