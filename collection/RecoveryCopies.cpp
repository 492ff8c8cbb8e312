/*
 * Copies database files into the current database folder, either directly on the calling thread or
 * on a thread that first waits for a verdict. The background object opens its source while it is
 * constructed; its thread then sleeps until Decide sets the decision, and Join collects the
 * result. A copy handed over after start-up sits in a global slot, and replacing or emptying that
 * slot destroys the object, which waits for its thread.
 */
#include "collection/RecoveryCopies.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "platform/SafeFileCopy.h"

#include <QFileInfo>

#include <utility>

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
    : m_target(GetDatabaseFolder() + QStringLiteral("/lastknowngood.dat"))
{
    auto source = std::make_shared<RegularFileSource>(RegularFileSource::Open(CurrentDatabaseFile()));
    m_thread = std::thread([this, source] {
        // Nothing is copied before the decision: a dropped copy costs nothing.
        {
            std::unique_lock lock(m_mutex);
            m_decided.wait(lock, [this] { return m_decision != Decision::Undecided; });
            if (m_decision == Decision::Drop) {
                *source = RegularFileSource();
                return;
            }
        }
        // Kept, the whole copy replaces an older one in one step, as the
        // direct copy does.
        FileCopyOptions options;
        options.stop = &m_stop;
        // Written without the lock: Join reads m_inPlace only after the thread has ended, and the
        // join itself orders the two.
        m_inPlace = CopyRegularFile(*source, m_target, options).Ok();
        *source = RegularFileSource();
    });
}

LastKnownGoodCopyInBackground::~LastKnownGoodCopyInBackground()
{
    Drop();
}

void LastKnownGoodCopyInBackground::Decide(Decision decision)
{
    {
        std::lock_guard lock(m_mutex);
        // The first decision stands. The Drop made by the destructor after KeepWhenDone therefore
        // changes nothing and merely waits for the copy to end.
        if (m_decision != Decision::Undecided)
            return;
        m_decision = decision;
    }
    if (decision == Decision::Drop)
        m_stop = true;
    m_decided.notify_one();
}

bool LastKnownGoodCopyInBackground::Join()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_inPlace;
}

bool LastKnownGoodCopyInBackground::Keep()
{
    Decide(Decision::Keep);
    return Join();
}

void LastKnownGoodCopyInBackground::KeepWhenDone()
{
    Decide(Decision::Keep);
}

void LastKnownGoodCopyInBackground::Drop()
{
    Decide(Decision::Drop);
    Join();
}

namespace {
std::mutex g_handedOverMutex;
std::unique_ptr<LastKnownGoodCopyInBackground> g_handedOver;
} // namespace

void KeepLastKnownGoodCopyWhenDone(std::unique_ptr<LastKnownGoodCopyInBackground> copy)
{
    // Decided before the hand-over, because the destructor drops a copy that is still undecided.
    copy->KeepWhenDone();
    std::unique_ptr<LastKnownGoodCopyInBackground> earlier;
    {
        std::lock_guard lock(g_handedOverMutex);
        earlier = std::exchange(g_handedOver, std::move(copy));
    }
    // Waits for the earlier copy's end (outside the lock).
    earlier.reset();
}

void WaitForLastKnownGoodCopy()
{
    std::unique_ptr<LastKnownGoodCopyInBackground> pending;
    {
        std::lock_guard lock(g_handedOverMutex);
        // Only moved out under the lock; the wait happens in the reset below, so a long copy does
        // not hold the mutex. With nothing handed over the reset does nothing.
        pending = std::move(g_handedOver);
    }
    pending.reset();
}

bool SaveBeforeMergeCopy()
{
    return CopyBeside(CurrentDatabaseFile(), QStringLiteral("before_merge.dat"));
}

bool SaveDamagedCopy(const QString& source)
{
    return CopyBeside(source.isEmpty() ? CurrentDatabaseFile() : source, QStringLiteral("damaged.dat"));
}
