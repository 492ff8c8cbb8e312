#include "scrapers/tmdb/TmdbJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <climits>
#include <cmath>

namespace {

QJsonDocument Parse(const QString& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

} // namespace

QJsonObject ParseTmdbObject(const QString& answer)
{
    return Parse(answer).object();
}

QJsonArray ParseTmdbArray(const QString& answer)
{
    return Parse(answer).array();
}

QString TmdbText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Ids and counts: every digit, never an exponent.
        if (std::trunc(number) == number && std::fabs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 15);
    }
    default:
        return {};
    }
}

int TmdbInteger(const QJsonValue& value)
{
    if (value.isArray())
        return TmdbInteger(value.toArray().at(0));
    if (value.isString())
        return value.toString().trimmed().toInt();
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::isnan(number))
        return 0;
    if (number >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (number <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}
