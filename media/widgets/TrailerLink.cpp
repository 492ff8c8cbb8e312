#include "media/widgets/TrailerLink.h"

#include "media/PlayMedia.h"
#include "ui/WebLinks.h"
#include "vocabulary/OtherTables.h"

#include <QFileInfo>

void OpenTrailer(const QString& trailer)
{
    const QString text = trailer.trimmed();
    if (text.isEmpty())
        return;
    if (!WebUrlOf(text).isEmpty()) {
        OpenWebAddress(text);
        return;
    }
    if (IsVideoFile(text) && QFileInfo(text).isFile()) {
        PlayMovieFile(text);
        return;
    }
    // Stored trailer addresses lose their scheme ("www.youtube.com/…"): a
    // web address is one again with https in front.
    if (!text.contains(QLatin1String("://")) && !QFileInfo::exists(text))
        OpenWebAddress(QStringLiteral("https://") + text);
}
