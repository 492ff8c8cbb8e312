#include "editor/model/ReviewPageAnswer.h"

#include "editor/model/MovieEditorModel.h"

#include <QRegularExpression>
#include <algorithm>

QString ReviewLinkOfAddress(const QString& address)
{
    qsizetype start = address.indexOf(QLatin1String("/m/"));
    if (start < 0)
        start = address.indexOf(QLatin1String("/tv/"));
    if (start < 0)
        return {};
    QString link = address.mid(start);
    const qsizetype end = link.indexOf(QRegularExpression(QStringLiteral("[?#\\s]")));
    if (end >= 0)
        link.truncate(end);
    return link;
}

QString ReviewPageAddress(const QString& site, const QString& link)
{
    QString address = site;
    while (address.endsWith(QLatin1Char('/')) && link.startsWith(QLatin1Char('/')))
        address.chop(1);
    return address + link;
}

void TakeReviewPageAnswer(MovieEditorModel& model, const QString& address, int packedReview)
{
    const quint32 review = static_cast<quint32>(std::clamp(packedReview, 0, 999999));
    model.SetTomatoesLink(ReviewLinkOfAddress(address));
    model.SetScores(review * 1000 + model.GetScores() % 1000);
}
