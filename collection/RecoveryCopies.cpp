#include "collection/RecoveryCopies.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"

#include <QFileInfo>

namespace {
bool CopyBeside(const QString& source, const QString& name)
{
    if (!QFileInfo(source).isFile())
        return false;
    return CopyOneFile(source, GetDatabaseFolder() + u'/' + name, false);
}
} // namespace

QString CurrentDatabaseFile()
{
    return GetDatabaseFolder() + QStringLiteral("/kivo.dat");
}

bool SaveLastKnownGoodCopy()
{
    return CopyBeside(CurrentDatabaseFile(), QStringLiteral("lastknowngood.dat"));
}

bool SaveBeforeMergeCopy()
{
    return CopyBeside(CurrentDatabaseFile(), QStringLiteral("before_merge.dat"));
}

bool SaveDamagedCopy(const QString& source)
{
    return CopyBeside(source.isEmpty() ? CurrentDatabaseFile() : source, QStringLiteral("damaged.dat"));
}
