#pragma once
// People of an IMDb title from its full-credits page, in the newer layout
// (lists) or, when its markers are missing, the older one (tables); the
// cast-photo job's cast list; and a person's page.
#include <QString>
#include <QStringList>

// Cast members; index i is one member in every list. Ids are the digits of
// the person's "nm" id; a member whose id is not digits keeps no photo
// address, since the id names the photo file.
struct ImdbCast {
    QStringList names, ids, photoUrls, characters;

    int count() const { return static_cast<int>(names.size()); }
    // Index of the first name exactly equal to name (case counts), -1 when none.
    int findByName(const QString& name) const;
    bool hasPhoto(int index) const { return !photoUrls.value(index).isEmpty(); }
};

// Writers, up to limit, each listed once.
QStringList ReadImdbWriters(const QString& credits, int limit);
// Composers: the first of the newer layout, every one of the older layout.
QStringList ReadImdbComposers(const QString& credits);
// Directors, up to limit.
QStringList ReadImdbDirectors(const QString& credits, int limit);
// Up to limit members. With photosFirst members without a photo wait in a
// reserve that fills the places left, in page order. A voice role's name
// ends in "*".
ImdbCast ReadImdbCast(const QString& credits, int limit, bool photosFirst);
// Every member of the older layout's cast table, names, ids and photos only;
// the table's first kMaxImdbCastTableRows rows are read, no more.
constexpr int kMaxImdbCastTableRows = 10000;
ImdbCast ReadImdbCastTable(const QString& credits);

// The position of the '>' that ends the closing tag matching the tag that
// starts at position start (text[start] is '<'), nested tags of the same
// name counted; -1 when it is not closed.
qsizetype FindMatchingCloseTag(QStringView text, qsizetype start);

// A person page: found when its JSON-LD block is a person with a name.
struct ImdbPerson {
    bool found = false;
    QString name, photoUrl;
};
ImdbPerson ReadImdbPersonPage(const QString& page);

// The digits of a person key given with or without "nm"; empty when the
// rest is not digits. Both key forms name the same person.
QString ImdbPersonDigits(const QString& key);
