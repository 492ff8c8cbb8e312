/*
 * Turns a flag picture name into a 16 x 16 image in three steps: the table gives the file code,
 * the file is loaded from the folder, and the flag is centred on a transparent square. A name
 * outside the table yields a null image. A known name whose file can't be loaded or is too large
 * yields the drawn flag instead, so the two cases stay distinct for the caller.
 */
#include "platform/picture/artwork/FlagArtwork.h"

#include "platform/picture/artwork/Canvas.h"

#include "platform/picture/Picture.h"

namespace {

// Both pointers refer to string literals, so entries need no ownership or cleanup. The text is
// read as Latin-1.
struct FlagFile
{
    const char* name;
    const char* code;
};

// Picture names as the tables spell them, with the flag file of each.
constexpr FlagFile kFlagFiles[] = {
    {"IDP_FLAG_ALBANIA", "al"},        {"IDP_FLAG_ARABIC", "sa"},        {"IDP_FLAG_ARGENTINA", "ar"},
    {"IDP_FLAG_AUSTRALIA", "au"},      {"IDP_FLAG_AUSTRIA", "at"},       {"IDP_FLAG_BANGLADESH", "bd"},
    {"IDP_FLAG_BELGIUM", "be"},        {"IDP_FLAG_BRAZIL", "br"},        {"IDP_FLAG_BULGARIA", "bg"},
    {"IDP_FLAG_CANADA", "ca"},         {"IDP_FLAG_CATALONIA", "catalonia"}, {"IDP_FLAG_CHILE", "cl"},
    {"IDP_FLAG_CHINA", "cn"},          {"IDP_FLAG_COLOMBIA", "co"},      {"IDP_FLAG_CROATIA", "hr"},
    {"IDP_FLAG_CZECH_REPUBLIC", "cz"}, {"IDP_FLAG_DENMARK", "dk"},       {"IDP_FLAG_EGYPT", "eg"},
    {"IDP_FLAG_ESTONIA", "ee"},        {"IDP_FLAG_FINLAND", "fi"},       {"IDP_FLAG_FRANCE", "fr"},
    {"IDP_FLAG_GEORGIA", "ge"},        {"IDP_FLAG_GERMANY", "de"},       {"IDP_FLAG_GREECE", "gr"},
    {"IDP_FLAG_GUATAMALA", "gt"},      {"IDP_FLAG_HONGKONG", "hk"},      {"IDP_FLAG_HUNGARIA", "hu"},
    {"IDP_FLAG_ICELAND", "is"},        {"IDP_FLAG_INDIA", "in"},         {"IDP_FLAG_INDONESIA", "id"},
    {"IDP_FLAG_IRAN", "ir"},           {"IDP_FLAG_ISRAEL", "il"},        {"IDP_FLAG_ITALY", "it"},
    {"IDP_FLAG_JAPAN", "jp"},          {"IDP_FLAG_LATVIA", "lv"},        {"IDP_FLAG_LITHUANIA", "lt"},
    {"IDP_FLAG_MACEDONIA", "mk"},      {"IDP_FLAG_MEXICO", "mx"},        {"IDP_FLAG_NETHERLANDS", "nl"},
    {"IDP_FLAG_NEW_ZEALAND", "nz"},    {"IDP_FLAG_NORWAY", "no"},        {"IDP_FLAG_PANAMA", "pa"},
    {"IDP_FLAG_PERU", "pe"},           {"IDP_FLAG_PHILIPPINES", "ph"},   {"IDP_FLAG_POLAND", "pl"},
    {"IDP_FLAG_PORTUGAL", "pt"},       {"IDP_FLAG_ROMANIA", "ro"},       {"IDP_FLAG_RUSSIA", "ru"},
    {"IDP_FLAG_SERBIA", "rs"},         {"IDP_FLAG_SLOVAKIA", "sk"},      {"IDP_FLAG_SLOVENIA", "si"},
    {"IDP_FLAG_SOUTH_AFRICA", "za"},   {"IDP_FLAG_SOUTH_KOREA", "kr"},   {"IDP_FLAG_SPAIN", "es"},
    {"IDP_FLAG_SWEDEN", "se"},         {"IDP_FLAG_SWITZERLAND", "ch"},   {"IDP_FLAG_TAIWAN", "tw"},
    {"IDP_FLAG_THAILAND", "th"},       {"IDP_FLAG_TURKEY", "tr"},        {"IDP_FLAG_UK", "gb"},
    {"IDP_FLAG_UKRAINE", "ua"},        {"IDP_FLAG_URUGUAY", "uy"},       {"IDP_FLAG_USA", "us"},
    {"IDP_FLAG_VENEZUELA", "ve"},      {"IDP_FLAG_VIETNAM", "vn"},
};

// Side of the finished square and also the largest width and height accepted from a file.
constexpr int kFlagSize = 16;

// The picture centred on a transparent 16 x 16 square.
QImage OnSquare(const QImage& flag)
{
    // A 16 x 11 flag lands at x 0, y (16 - 11) / 2 = 2, leaving two clear rows above and three
    // below. Nothing is scaled; a larger picture would be cropped, which is why LoadFlagPicture
    // tests the size first.
    QImage square = NewCanvas(kFlagSize, kFlagSize);
    QPainter painter(&square);
    painter.drawImage(QPoint((kFlagSize - flag.width()) / 2, (kFlagSize - flag.height()) / 2), flag);
    return square;
}

} // namespace

QString DefaultFlagFolder()
{
    return QStringLiteral("/usr/share/flags/countries/16x11");
}

QString FlagFileCode(const QString& pictureName)
{
    // A linear search with an exact, case-sensitive match: "IDP_FLAG_UK" gives "gb", "idp_flag_uk"
    // gives nothing.
    for (const FlagFile& flag : kFlagFiles)
        if (pictureName == QLatin1String(flag.name))
            return QString::fromLatin1(flag.code);
    // LoadFlagPicture takes the empty result as "no flag picture".
    return {};
}

QStringList FlagPictureNames()
{
    // The names come out in table order.
    QStringList names;
    for (const FlagFile& flag : kFlagFiles)
        names << QString::fromLatin1(flag.name);
    return names;
}

QImage DrawStandInFlag()
{
    QImage cloth = NewCanvas(kFlagSize, 11);
    QPainter painter(&cloth);
    // Filling the whole cloth dark and then all but its outer pixel light leaves a 1-pixel border.
    painter.fillRect(cloth.rect(), Rgb(0x7D8790));
    painter.fillRect(cloth.rect().adjusted(1, 1, -1, -1), Rgb(0xC9CFD4));
    // Rows 4 to 6 of 11, so four rows remain on either side of the stripe.
    painter.fillRect(QRect(1, 4, kFlagSize - 2, 3), Rgb(0xEEF1F3));
    // Ends the painting before OnSquare reads the cloth as a source.
    painter.end();
    return OnSquare(cloth);
}

QImage LoadFlagPicture(const QString& pictureName, const QString& folder)
{
    // Only codes from the table get into the path, never the caller's name itself.
    const QString code = FlagFileCode(pictureName);
    if (code.isEmpty())
        return {};
    Picture flag;
    // The size is asked for only after a successful load. Smaller flags are centred, not enlarged.
    if (flag.LoadAs(folder + QLatin1Char('/') + code + QStringLiteral(".png"), PictureFormat::Png)
        && flag.GetWidth() <= kFlagSize && flag.GetHeight() <= kFlagSize)
        return OnSquare(flag.GetImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return DrawStandInFlag();
}
