#include "scrapers/tvdb/TvdbLanguages.h"

#include <mutex>

namespace {
std::mutex listMutex;
std::mutex fetchMutex;
std::vector<TvdbLanguage> languages;
} // namespace

std::vector<TvdbLanguage> TVDbLanguages()
{
    std::lock_guard lock(listMutex);
    return languages;
}

QStringList TVDbLanguageNames()
{
    QStringList names;
    for (const TvdbLanguage& language : TVDbLanguages())
        names << language.name;
    return names;
}

QStringList TVDbLanguageAbbreviations()
{
    QStringList abbreviations;
    for (const TvdbLanguage& language : TVDbLanguages())
        abbreviations << language.abbreviation;
    return abbreviations;
}

QList<qint32> TVDbLanguageIds()
{
    QList<qint32> ids;
    for (const TvdbLanguage& language : TVDbLanguages())
        ids << language.id;
    return ids;
}

QString TVDbLanguageAbbreviation(int id)
{
    for (const TvdbLanguage& language : TVDbLanguages())
        if (language.id == id)
            return language.abbreviation;
    return QStringLiteral("eng");
}

void SetTVDbLanguages(std::vector<TvdbLanguage> newLanguages)
{
    std::lock_guard lock(listMutex);
    languages = std::move(newLanguages);
}

void FillTVDbLanguagesOnce(const std::function<std::vector<TvdbLanguage>()>& fill)
{
    std::lock_guard fetching(fetchMutex);
    {
        std::lock_guard lock(listMutex);
        if (!languages.empty())
            return;
    }
    SetTVDbLanguages(fill());
}
