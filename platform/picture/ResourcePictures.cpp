/*
 * Finds a built-in picture by name, draws it on the first request and answers later requests from
 * a cache. A table ties names to drawing functions, and a name missing there is tried as a flag
 * picture. The result is converted to one of two pixel formats, chosen by the name's prefix,
 * before it is cached and handed over. One mutex guards the cache but is not held while drawing,
 * so a slow picture does not hold up requests for others.
 */
#include "platform/picture/ResourcePictures.h"

#include "platform/picture/artwork/Canvas.h"
#include "platform/picture/artwork/CaseArtwork.h"
#include "platform/picture/artwork/ControlArtwork.h"
#include "platform/picture/artwork/OptionPageArtwork.h"
#include "platform/picture/artwork/FlagArtwork.h"
#include "platform/picture/artwork/IconArtwork.h"
#include "platform/picture/artwork/MediaInfoArtwork.h"
#include "platform/picture/artwork/PrintArtwork.h"
#include "platform/picture/artwork/ScoreArtwork.h"
#include "platform/picture/artwork/WindowArtwork.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <functional>

namespace {

using Drawer = std::function<QImage()>;

// One row of the table. The name points to a string literal, which lives as long as the program.
// The drawer takes no arguments, so functions that need some are wrapped in a lambda:
// IDP_ARROW_LEFT calls DrawArrow(false, false).
struct Entry
{
    const char* name;
    Drawer draw;
};

// Names must be unique: the search stops at the first match, so a second row with the same name
// would never be drawn but would still be listed. The prefix matters too, because a picture whose
// name starts with IDJ_ loses its transparency when loaded.
const std::vector<Entry>& Entries()
{
    // Built once, on the first call; C++ makes that initialisation safe between threads. The table
    // is constant afterwards, so it is read without the mutex. Two names may share a drawer, as
    // IDP_KIVO and IDP_KIVO_TRANSPARENT do, but each gets its own cache entry.
    static const std::vector<Entry> entries = {
        // Message box and notices.
        {"IDP_ERROR", DrawErrorIcon},
        {"IDP_QUESTION", DrawQuestionIcon},
        {"IDP_EXCLAMATION", DrawExclamationIcon},
        {"IDP_INFORMATION", DrawInformationIcon},
        {"IDP_HOTFIX", DrawHotfixIcon},
        {"IDP_UPDATE", DrawUpdateIcon},
        {"IDP_WHITE_CLOSE", DrawWhiteClose},
        // Progress window pictures.
        {"IDP_WWW", DrawWebIcon},
        {"IDP_RED_CLOCK", DrawClockIcon},
        {"IDP_TOOLBOX", DrawToolboxIcon},
        // Splash and crash-recovery windows.
        {"IDP_KIVO_TRANSPARENT", DrawSplashLogo},
        {"IDP_OVERLAY", DrawDarkOverlay},
        {"IDP_RECOVERY", DrawRecoveryIcon},
        // The About and What's New pages: the logo and the donation button.
        {"IDP_KIVO", DrawSplashLogo},
        {"IDP_DONATE_PAYPAL", DrawDonateButton},
        {"IDP_PIE_CHART", DrawPieChart},
        {"IDJ_RATING_R", [] { return DrawRatingBadge(QStringLiteral("R"), 0xB3261E); }},
        {"IDJ_RATING_M", [] { return DrawRatingBadge(QStringLiteral("M"), 0x1E5AA8); }},
        {"IDJ_RATING_TVMA", [] { return DrawRatingBadge(QStringLiteral("TV-MA"), 0x222222); }},
        // Basic controls.
        {"IDP_CHECKED_DARK", [] { return DrawCheckBoxDark(true); }},
        {"IDP_UNCHECKED_DARK", [] { return DrawCheckBoxDark(false); }},
        {"IDP_BARBER_POLE", DrawBarberPoleTile},
        {"IDP_BARBER_BLUE", [] { return DrawProgressTile(true); }},
        {"IDP_BARBER_GRAY", [] { return DrawProgressTile(false); }},
        // Picture buttons.
        {"IDP_IMDB", DrawImdbLogo},
        {"IDP_TMDB_BUTTON", DrawTmdbLogo},
        {"IDP_ARROW_LEFT", [] { return DrawArrow(false, false); }},
        {"IDP_ARROW_LEFT_HILIGHTED", [] { return DrawArrow(false, true); }},
        {"IDP_ARROW_RIGHT", [] { return DrawArrow(true, false); }},
        {"IDP_ARROW_RIGHT_HILIGHTED", [] { return DrawArrow(true, true); }},
        {"IDP_ARROW_UP", DrawArrowUp},
        // Rating stars.
        {"IDP_GRAYSTAR", [] { return DrawStar(0x5A5A5A, 0x444444); }},
        {"IDP_GOLDSTAR", [] { return DrawStar(0xF5C518, 0xC89B00); }},
        {"IDP_GREENSTAR", [] { return DrawStar(0x4CC25A, 0x2E8B3A); }},
        {"IDP_ORANGESTAR", [] { return DrawStar(0xFF9A1F, 0xD06A00); }},
        // Movie cases, glows and marks.
        {"IDP_DVDBOX", [] { return DrawCaseArt(CaseArt::DvdBox); }},
        {"IDP_BLURAYBOX", [] { return DrawCaseArt(CaseArt::BluRayBox); }},
        {"IDP_4KBOX", [] { return DrawCaseArt(CaseArt::UltraHdBox); }},
        {"IDP_3DBOX", [] { return DrawCaseArt(CaseArt::ThreeDBox); }},
        {"IDP_HDDVDBOX", [] { return DrawCaseArt(CaseArt::HdDvdBox); }},
        {"IDP_TVBOX", [] { return DrawCaseArt(CaseArt::TvSeriesBox); }},
        {"IDP_COLLECTIONBOX", [] { return DrawCaseArt(CaseArt::CollectionBox); }},
        {"IDG_STEELBOOK", [] { return DrawCaseArt(CaseArt::Steelbook); }},
        {"IDG_DVDSTEELBOOK", [] { return DrawCaseArt(CaseArt::DvdSteelbook); }},
        {"IDP_CDCASE", [] { return DrawCaseArt(CaseArt::CdCase); }},
        {"IDP_VHS_CASE", [] { return DrawCaseArt(CaseArt::VhsCase); }},
        {"IDP_VHS_GAP", [] { return DrawCaseArt(CaseArt::VhsGap); }},
        {"IDP_FAVORITE", DrawFavoriteHeart},
        {"IDP_SELECTION_GOLD", [] { return DrawSelectionGlowArt(0xFFD700); }},
        {"IDP_SELECTION_GREEN", [] { return DrawSelectionGlowArt(0x3CD23C); }},
        {"IDP_SELECTION_ORANGE", [] { return DrawSelectionGlowArt(0xFF8C00); }},
        {"IDP_SELECTION_RED", [] { return DrawSelectionGlowArt(0xE8262E); }},
        {"IDP_SELECTION_BLUE", [] { return DrawSelectionGlowArt(0x2A8CFF); }},
        {"IDP_SELECTION_WHITE", [] { return DrawSelectionGlowArt(0xFFFFFF); }},
        {"IDP_SELECTION_BLACK", [] { return DrawSelectionGlowArt(0x000000); }},
        {"IDP_UNSELECTED", DrawUnselectedMark},
        // The TV mode's list.
        {"IDP_KODI_SEEN", [] { return DrawTvModeSeenMark(true); }},
        {"IDP_KODI_UNSEEN", [] { return DrawTvModeSeenMark(false); }},
        {"IDP_KODI_OVERLAY_BLUE", DrawTvModeSelectionBar},
        // Result picker stand-ins.
        {"IDP_NO_POSTER", DrawNoPosterIcon},
        {"IDP_NO_PHOTO", DrawNoPhotoIcon},
        // The poster viewer.
        {"IDP_WHITE_ARROW_LEFT", [] { return DrawWhiteArrow(false); }},
        {"IDP_WHITE_ARROW_RIGHT", [] { return DrawWhiteArrow(true); }},
        {"IDP_PHOTO_ICON_WHITE", DrawWhitePhotoIcon},
        // The review-score badge.
        {"IDP_NO_SCORE", [] { return DrawScoreArt(ScoreArt::NoCriticsScore); }},
        {"IDP_ROTTEN", [] { return DrawScoreArt(ScoreArt::Rotten); }},
        {"IDP_TOMATO", [] { return DrawScoreArt(ScoreArt::Tomato); }},
        {"IDP_FRESH", [] { return DrawScoreArt(ScoreArt::CertifiedFresh); }},
        {"IDP_NO_AUDIENCE_SCORE", [] { return DrawScoreArt(ScoreArt::NoAudienceScore); }},
        {"IDP_LOW_AUDIENCE_SCORE", [] { return DrawScoreArt(ScoreArt::LowAudienceScore); }},
        {"IDP_AUDIENCE_SCORE", [] { return DrawScoreArt(ScoreArt::AudienceScore); }},
        {"IDP_VERIFIED_HOT", [] { return DrawScoreArt(ScoreArt::VerifiedHot); }},
        // Main window: header, quick search, link buttons, database switch.
        {"IDJ_HEADER", DrawHeaderLogo},
        {"IDP_CLOSE_ICON", DrawCloseIcon},
        {"IDP_DELETE_ICON_GRAY", [] { return DrawDeleteIcon(false); }},
        {"IDP_DELETE_ICON", [] { return DrawDeleteIcon(true); }},
        {"IDP_WEB_LINK", DrawWebLinkIcon},
        {"IDP_YOUTUBE", DrawYouTubeIcon},
        {"IDP_TRAILER", DrawImdbTrailerIcon},
        {"IDP_LOCAL_TRAILER", DrawLocalTrailerIcon},
        {"IDP_ROTTEN_BUTTON", DrawRottenTomatoesIcon},
        {"IDP_HOURGLASS", DrawHourglassIcon},
        {"IDP_SEARCH", DrawSearchIcon},
        {"IDI_KIVO", DrawApplicationIcon},
        // Print options: the three page templates and the printer.
        {"IDG_PRINT_TEMPLATE1", [] { return DrawPrintTemplate(0); }},
        {"IDG_PRINT_TEMPLATE2", [] { return DrawPrintTemplate(1); }},
        {"IDG_PRINT_TEMPLATE3", [] { return DrawPrintTemplate(2); }},
        {"IDP_PRINTER", DrawPrinterIcon},
        // The stand-in cover and the bookshelf backgrounds.
        {"IDJ_DEFAULTTHUMB", [] { return DrawVerticalGradient(200, 300, 0x606068, 0x303038); }},
        {"IDJ_DEFAULTTHUMB_SMALL", [] { return DrawVerticalGradient(100, 150, 0x606068, 0x303038); }},
        // The series window's stand-ins for a missing season poster and banner.
        {"IDJ_THUMBNAIL", [] { return DrawVerticalGradient(200, 300, 0x5A5A62, 0x2C2C34); }},
        {"IDJ_BANNER", [] { return DrawVerticalGradient(758, 140, 0x50505A, 0x26262E); }},
        {"IDP_THETVDB_LOGO", DrawTelevisionIcon},
        {"IDJ_BOOKSHELF_WOOD", [] { return DrawVerticalGradient(256, 256, 0x965C34, 0x62381E); }},
        {"IDJ_BOOKSHELF_LIGHT", [] { return DrawVerticalGradient(256, 256, 0xDEBE8C, 0xBA9664); }},
        {"IDJ_BOOKSHELF_MODERN", [] { return DrawVerticalGradient(256, 256, 0x46464A, 0x242428); }},
        {"IDJ_BOOKSHELF_IPAD", [] { return DrawVerticalGradient(256, 256, 0xE2CEAA, 0xBEA078); }},
        // The MediaInfo options page and the hard-disk scan.
        {"IDP_MEDIAINFO", DrawMediaInfoLogo},
        {"IDP_HARDDISK", DrawHardDiskIcon},
    };
    return entries;
}

// Hold this for every use of Cache(), including for as long as an iterator into it is in use.
QMutex cacheMutex;

// Maps the full name to the image in its final format. Nothing here removes an entry, so a picture
// stays in memory once it has been drawn.
QHash<QString, QImage>& Cache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

// The first request for IDP_GOLDSTAR misses the cache, finds its row, draws the star, converts it
// to RGBA8888 and stores it; the next one returns from the first block. Two threads may miss at
// the same moment and both draw the picture. The later insert then replaces the earlier one, which
// costs only the repeated work.
bool LoadResourcePicture(const QString& name, Picture& picture)
{
    {
        // The enclosing braces release the lock before the drawing starts. Without them the second
        // locker below would wait forever, since a QMutex cannot be locked twice by the same
        // thread.
        QMutexLocker lock(&cacheMutex);
        // The iterator is valid only under the lock, because an insert from another thread may
        // rearrange the hash.
        const auto cached = Cache().constFind(name);
        if (cached != Cache().constEnd()) {
            picture.SetImage(cached.value());
            return true;
        }
    }
    // Gives the function that draws the name, or an empty one, which tests as false, when the name
    // is unknown. The table is searched before the flags, so a table name wins if both would
    // match.
    const auto drawnAs = [&name]() -> Drawer {
        // A linear search with an exact, case-sensitive comparison. It runs only on a cache miss,
        // but an unknown name is not remembered and is searched for again each time.
        for (const Entry& entry : Entries())
            if (name == QLatin1String(entry.name))
                return entry.draw;
        // The inner lambda holds its own copy of the name, so the returned drawer does not depend
        // on the caller's string.
        if (!FlagFileCode(name).isEmpty())
            return [name] { return LoadFlagPicture(name); };
        return {};
    };
    if (const Drawer draw = drawnAs()) {
        // Straight-alpha RGBA, as the decoders deliver PNG pictures; plain
        // RGB for the JPEG pictures, which have no transparency.
        const bool jpeg = name.startsWith(QLatin1String("IDJ_"));
        // Drawers deliver different formats: NewCanvas gives premultiplied ARGB and
        // DrawVerticalGradient gives RGB32. Converting before the insert means cached and freshly
        // drawn pictures have the same layout.
        const QImage image =
            draw().convertToFormat(jpeg ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
        // Taken only now that the image is finished, and held through the insert and SetImage.
        QMutexLocker lock(&cacheMutex);
        Cache().insert(name, image);
        picture.SetImage(image);
        return true;
    }
    // Clearing keeps a failed request from leaving the caller's previous picture in place.
    picture.Clear();
    return false;
}

// Lists the table's names in table order, then the flag names. It draws nothing and does not touch
// the cache, so it needs no lock.
QStringList ResourcePictureNames()
{
    QStringList names;
    for (const Entry& entry : Entries())
        names << QString::fromLatin1(entry.name);
    return names + FlagPictureNames();
}
