#include "options/LanguageFileComments.h"

#include "app/TextFileHelpers.h"
#include "platform/SafeFileCopy.h"

#include <QFile>

QString StripLanguageFileComments(const QString& text)
{
    QString result;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text after the last line end is a line too (our reader ends every
    // line, so it is empty then).
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        if (line.startsWith(QLatin1String("##")))
            continue;
        if (!line.startsWith(QLatin1Char(';')))
            line.remove(QStringLiteral("->"));
        const qsizetype comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0)
            line = line.left(comment).trimmed();
        result += line + QStringLiteral("\r\n");
    }
    return result;
}

QString LanguageFileBackupPath(const QString& path)
{
    if (path.endsWith(QLatin1String(".lng")))
        return path.left(path.size() - 4) + QStringLiteral(".bak");
    return path + QStringLiteral(".bak");
}

bool StripLanguageFileCommentsInFile(const QString& path)
{
    QString text;
    if (!ReadTextFile(path, text))
        return false;
    const QString backup = LanguageFileBackupPath(path);
    if (!CopyRegularFile(path, backup).Ok())
        return false;
    return WriteTextFile(path, StripLanguageFileComments(text));
}
