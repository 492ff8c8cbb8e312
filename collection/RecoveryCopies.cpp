#include "collection/RecoveryCopies.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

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

LastKnownGoodCopyInBackground::LastKnownGoodCopyInBackground()
    : m_target(GetDatabaseFolder() + QStringLiteral("/lastknowngood.dat")),
      m_pending(m_target + QStringLiteral(".new"))
{
    m_thread = std::thread([this, source = CurrentDatabaseFile()] {
        m_copied = QFileInfo(source).isFile() && CopyOneFile(source, m_pending, false, &m_stop);
    });
}

LastKnownGoodCopyInBackground::~LastKnownGoodCopyInBackground()
{
    Drop();
}

bool LastKnownGoodCopyInBackground::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_copied;
}

bool LastKnownGoodCopyInBackground::Keep()
{
    if (!Wait())
        return false;
    m_copied = false;
    // Replaces an older copy in one step, as the direct copy does.
    if (::rename(QFile::encodeName(m_pending).constData(), QFile::encodeName(m_target).constData()) == 0)
        return true;
    QFile::remove(m_pending);
    return false;
}

void LastKnownGoodCopyInBackground::Drop()
{
    m_stop = true;
    if (Wait())
        QFile::remove(m_pending);
    m_copied = false;
}

bool SaveBeforeMergeCopy()
{
    return CopyBeside(CurrentDatabaseFile(), QStringLiteral("before_merge.dat"));
}

bool SaveDamagedCopy(const QString& source)
{
    return CopyBeside(source.isEmpty() ? CurrentDatabaseFile() : source, QStringLiteral("damaged.dat"));
}
