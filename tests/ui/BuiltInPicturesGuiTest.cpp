// Every built-in picture that the program's code asks for by name exists and
// is not blank; the flag pictures of the language and country tables come
// from the installed flags, with a drawn stand-in when a file is missing.
#include "platform/picture/artwork/FlagArtwork.h"
#include "ui/NamedPictures.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/OtherTables.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Names that the tables use for "no picture" on purpose.
const QSet<QString> kNamesWithoutPicture = {
    QStringLiteral("IDP_FLAG_LITUANIA"), QStringLiteral("IDP_FLAG_MONGOLIA"), QStringLiteral("IDP_FLAG_XXX"),
    QStringLiteral("<SILENT>")};

// Pictures that are one plain colour by design (stretched under captions).
const QSet<QString> kPlainFills = {QStringLiteral("IDP_OVERLAY")};

// Picture names in quotes in the program's sources (tests, the build and the
// pictures' own drawing code left out).
QSet<QString> NamesRequestedByTheCode()
{
    const QString root = QStringLiteral(KIVO_SOURCE_DIR);
    const QRegularExpression quoted(QStringLiteral("\"(ID[PGJ]_[A-Z0-9_]+)\""));
    QSet<QString> names;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("build"))
            || relative.startsWith(QLatin1String("platform/picture/")) || relative.startsWith(QLatin1String("fuzz/"))
            || relative.startsWith(QLatin1String("bench/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = quoted.globalMatch(text); match.hasNext();)
            names.insert(match.next().captured(1));
    }
    return names;
}

// Fully transparent, or one colour only.
bool IsBlank(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    bool anyVisible = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            anyVisible = anyVisible || qAlpha(pixel) > 0;
            colours.insert(pixel);
        }
    return !anyVisible || colours.size() < 2;
}

TEST(BuiltInPictures, EveryNameTheCodeAsksForHasAPictureThatIsNotBlank)
{
    const QSet<QString> names = NamesRequestedByTheCode();
    // The scan finds the names of the windows, the toolkit and the tables.
    for (const char* known : {"IDJ_HEADER", "IDP_CLOSE_ICON", "IDP_HOURGLASS", "IDP_GOLDSTAR", "IDP_FLAG_GERMANY"})
        ASSERT_TRUE(names.contains(QString::fromLatin1(known))) << known;
    int checked = 0;
    for (const QString& name : names) {
        if (kNamesWithoutPicture.contains(name))
            continue;
        const QImage picture = NamedPictureImage(name);
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        if (!picture.isNull()) {
            if (!kPlainFills.contains(name)) {
                EXPECT_FALSE(IsBlank(picture)) << name.toStdString();
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
}

TEST(BuiltInPictures, JpegPicturesAreOpaqueAndPngPicturesKeepTheirTransparency)
{
    Picture header;
    ASSERT_TRUE(LoadNamedPicture(QStringLiteral("IDJ_HEADER"), header, NamedJpeg));
    EXPECT_FALSE(header.GetImage().hasAlphaChannel());
    EXPECT_EQ(header.GetBpp(), 24);
    const QImage close = NamedPictureImage(QStringLiteral("IDP_CLOSE_ICON"));
    ASSERT_EQ(close.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(close.pixel(0, 0)), 0) << "the corner outside the disc";
    // A picture asked for with a type its prefix does not have loads nothing.
    EXPECT_TRUE(NamedPictureImage(QStringLiteral("IDJ_HEADER"), NamedPng).isNull());
}

TEST(FlagPictures, EveryFlagNameOfTheTablesMapsToAPicture)
{
    QSet<QString> names;
    for (const TextTable table : {LanguageFlagIds, LanguageFlagIdsShort, CountryFlagIds})
        for (const QStringView name : table)
            if (!name.isEmpty())
                names.insert(name.toString());
    ASSERT_GT(names.size(), 60);
    for (const QString& name : names) {
        if (kNamesWithoutPicture.contains(name)) {
            EXPECT_TRUE(NamedPictureImage(name).isNull()) << name.toStdString();
            continue;
        }
        EXPECT_FALSE(FlagFileCode(name).isEmpty()) << name.toStdString();
        const QImage flag = NamedPictureImage(name);
        ASSERT_EQ(flag.size(), QSize(16, 16)) << name.toStdString();
        EXPECT_FALSE(IsBlank(flag)) << name.toStdString();
    }
}

TEST(FlagPictures, InstalledFlagsAreUsedAndAMissingFileGetsTheDrawnFlag)
{
    const QImage standIn = DrawStandInFlag();
    if (QFile::exists(DefaultFlagFolder() + QStringLiteral("/de.png"))) {
        // The installed 16 x 11 flag, centred in the square.
        const QImage file = QImage(DefaultFlagFolder() + QStringLiteral("/de.png")).convertToFormat(QImage::Format_ARGB32);
        const QImage germany = LoadFlagPicture(QStringLiteral("IDP_FLAG_GERMANY")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(file.size(), QSize(16, 11));
        EXPECT_NE(germany, standIn.convertToFormat(QImage::Format_ARGB32));
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(germany.pixel(x, y + 2), file.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(qAlpha(germany.pixel(8, 0)), 0) << "the square above the flag";
    }
    const QImage missing = LoadFlagPicture(QStringLiteral("IDP_FLAG_GERMANY"), QStringLiteral("/nonexistent"));
    EXPECT_EQ(missing, standIn);
    EXPECT_FALSE(IsBlank(missing));
    EXPECT_TRUE(LoadFlagPicture(QStringLiteral("IDP_FLAG_XXX")).isNull());
}

TEST(SelectionMarks, EveryMarkOfTheTableHasAPictureAndTheUnselectedOneIsFaint)
{
    for (const QStringView name : SelectionImageIds)
        EXPECT_FALSE(NamedPictureImage(name.toString()).isNull()) << name.toString().toStdString();
    const QImage unselected = NamedPictureImage(SelectionImageIds[UnselectedMarkIndex].toString());
    const QImage black = NamedPictureImage(QStringLiteral("IDP_SELECTION_BLACK"));
    ASSERT_EQ(unselected.size(), black.size());
    // The ring's edge is drawn at the same place, but much fainter.
    const QPoint edge(8, black.height() / 2);
    EXPECT_GT(qAlpha(black.pixel(edge)), 0);
    EXPECT_LT(qAlpha(unselected.pixel(edge)), qAlpha(black.pixel(edge)));
    EXPECT_GT(qAlpha(unselected.pixel(edge)), 0);
}

} // namespace
