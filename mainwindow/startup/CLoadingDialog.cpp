/*
 * Builds and paints the splash from three text values that are merely stored until Create parses
 * them. Create loads each picture from the data folder, fetching a missing one through the
 * downloader, then sizes, places and paints the window. SetSplash and SetDownloader therefore have
 * to come before Create. A value that does not parse or a picture that cannot be read is left out,
 * and the window still shows with the rest.
 */
#include "mainwindow/startup/CLoadingDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/ProcessGlobals.h"
#include "platform/SafeDownload.h"
#include "ui/DialogUnits.h"
#include "ui/NamedPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

namespace {

constexpr int kTitleCharactersThatFit = 28;
constexpr int kPixelsPerExtraCharacter = 20;
constexpr double kDesignHeight = 314.0;
constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

// Splash pictures live in this folder of the data folder and nowhere else.
const QString kSplashFolder = QStringLiteral("splash");

// An empty segment, a space or a colon fails the pattern. The two dot names would match it and are
// excluded by hand.
bool PlainSegment(const QString& segment)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return segment != QStringLiteral(".") && segment != QStringLiteral("..")
           && plain.match(segment).hasMatch();
}

// Spaces around the number are allowed, so "10, 20" works as a position; empty text, trailing
// letters or a value too large for int give nothing.
std::optional<int> ParseInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool DefaultDownload(const QString& sitePath, const QString& file)
{
    QString site = Settings().MakerSite;
    // The site path begins with a slash, so those ending the site are removed to leave one between
    // the two.
    while (site.endsWith(u'/'))
        site.chop(1);
    if (site.isEmpty())
        return false;
    HttpRequest request;
    request.url = site + sitePath;
    request.proxy = ProxyFromOptions(Settings().UseProxy, Settings().ProxyServer);
    request.connectTimeoutSeconds = 5;
    request.stallTimeoutSeconds = 5;
    request.maxBytes = kMaxPictureBytes;
    return DownloadToFile(request, file, [](const QString& downloaded) {
               QImageReader reader(downloaded);
               return reader.canRead();
           }).ok;
}

} // namespace

CLoadingDialog::CLoadingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_downloader(&DefaultDownload)
{
    setModal(false);
    // Qt no longer erases the background with this set, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The splash never takes the keyboard: what the user types while a
    // database loads goes to the main window's box or list they chose.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
}

CLoadingDialog::~CLoadingDialog() = default;

void CLoadingDialog::SetSplash(const QString& colour, const QString& picture1, const QString& picture2)
{
    m_colourValue = colour;
    m_picture1Value = picture1;
    m_picture2Value = picture2;
}

void CLoadingDialog::SetDownloader(Downloader downloader)
{
    m_downloader = downloader ? std::move(downloader) : Downloader(&DefaultDownload);
}

// "splash\a.png|10,-5" gives "splash/a.png" at (10, -5), while "a.png|10,5" gives nothing, because
// the first segment has to be the splash folder.
std::optional<CLoadingDialog::SplashPicture> CLoadingDialog::ParsePictureValue(const QString& value)
{
    const QStringList parts = value.split(u'|');
    if (parts.size() != 2)
        return std::nullopt;
    const QStringList numbers = parts[1].split(u',');
    if (numbers.size() != 2)
        return std::nullopt;
    const std::optional<int> x = ParseInt(numbers[0]);
    const std::optional<int> y = ParseInt(numbers[1]);
    if (!x || !y)
        return std::nullopt;

    QString path = parts[0].trimmed();
    path.replace(u'\\', u'/');
    const QStringList segments = path.split(u'/');
    if (segments.size() < 2 || segments.first().compare(kSplashFolder, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // A doubled slash leaves an empty segment, which is refused here just like a step up to the
    // parent folder.
    for (const QString& segment : segments)
        if (!PlainSegment(segment))
            return std::nullopt;
    // The suffix is the text after the last dot, so "a.png.exe" counts as exe and is refused.
    const QString suffix = QFileInfo(segments.last()).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("jpg")
        && suffix != QStringLiteral("jpeg"))
        return std::nullopt;
    return SplashPicture{segments.join(u'/'), QPoint(*x, *y)};
}

std::optional<QColor> CLoadingDialog::ParseColourValue(const QString& value)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> n = ParseInt(parts[i]);
        if (!n)
            return std::nullopt;
        // Numbers out of range are pulled in, not refused: "300,-5,20" becomes 255, 0, 20.
        rgb[i] = std::clamp(*n, 0, 255);
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

int CLoadingDialog::WidthForTitle(int baseWidth, int titleLength)
{
    if (titleLength <= kTitleCharactersThatFit)
        return baseWidth;
    return baseWidth + (titleLength - kTitleCharactersThatFit) * kPixelsPerExtraCharacter;
}

// Position and size scale by one factor, the client height over the design height. In a client 900
// wide and 628 high the factor is 2, so x = -100 lands at 900 - 200 = 700 and a picture 50 wide is
// drawn 100 wide.
QRect CLoadingDialog::PictureRect(const SplashPicture& place, const QSize& picture, const QSize& client)
{
    const double s = client.height() / kDesignHeight;
    const double x = place.position.x() < 0 ? client.width() + place.position.x() * s
                                           : place.position.x() * s;
    return QRect(int(x), int(place.position.y() * s), int(picture.width() * s),
                 int(picture.height() * s));
}

QImage CLoadingDialog::LoadPicture(const std::optional<SplashPicture>& place)
{
    if (!place)
        return {};
    const QString dataFolder = GetDataFolder();
    const QString file = QDir(dataFolder).filePath(place->relativePath);
    // The checked name cannot leave the data folder; this guards links too.
    const QString root = QFileInfo(dataFolder).canonicalFilePath();
    if (!QFileInfo::exists(file)) {
        // The folder has to exist before the next line, since the canonical path of a missing
        // folder is empty.
        QDir().mkpath(QFileInfo(file).absolutePath());
        const QString folder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
        // The added slash keeps a sibling "data2" from passing as a folder inside "data". An empty
        // root is tested apart, as it would reduce the comparison to a leading slash.
        if (root.isEmpty() || !folder.startsWith(root + u'/'))
            return {};
        if (!m_downloader || !m_downloader(u'/' + place->relativePath, file))
            return {};
    }
    // The file itself may be a link even when its folder is not. If it is still missing after the
    // download, its canonical path is empty and fails the test.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (root.isEmpty() || !canonical.startsWith(root + u'/'))
        return {};
    QImageReader reader(canonical);
    return reader.read();
}

void CLoadingDialog::Create(QWidget* parent, const QString& message)
{
    m_message = message;
    // The flags are passed along because setParent without them would reset the frameless and
    // no-focus settings.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());

    m_logo = NamedPictureImage(QStringLiteral("IDP_KIVO_TRANSPARENT"), NamedPng);
    m_overlayImage = NamedPictureImage(QStringLiteral("IDP_OVERLAY"), NamedPng);
    // Set anew on each call, so that a reused window does not keep an earlier colour when the new
    // value fails to parse.
    m_colour = QColor(0, 40, 70);
    m_place1 = ParsePictureValue(m_picture1Value);
    m_place2 = ParsePictureValue(m_picture2Value);
    // The downloader answers before LoadPicture goes on, so a missing picture delays the first
    // show.
    m_picture1 = LoadPicture(m_place1);
    m_picture2 = LoadPicture(m_place2);
    if (const std::optional<QColor> colour = ParseColourValue(m_colourValue))
        m_colour = *colour;

    const QSize size = DialogUnits::ForDialogFont().Size(TemplateWidth, TemplateHeight);
    setFixedSize(WidthForTitle(size.width(), int(ProductTitle.size())), size.height());
    const QWidget* anchor = parentWidget();
    if (anchor && anchor->isVisible()) {
        const QRect area = anchor->frameGeometry();
        // rect().center() is half the window's size; taking it from the parent's centre gives the
        // top left corner.
        move(area.center() - rect().center());
    }
    show();
    // repaint() paints immediately, while update() would wait for the event loop, which may not
    // run while the database loads.
    repaint();
}

void CLoadingDialog::SetMessage(const QString& text, bool overlay)
{
    m_message = text;
    m_overlay = overlay;
    if (isVisible())
        repaint();
}

// Painted from back to front, so the two pictures may cover the logo, while the title and the
// message stay above them.
void CLoadingDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize client = size();
    painter.fillRect(rect(), m_colour);
    if (!m_logo.isNull())
        painter.drawImage(QPoint((client.width() - m_logo.width()) / 2,
                                 (client.height() - m_logo.height()) / 2),
                          m_logo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_place1 && !m_picture1.isNull())
        painter.drawImage(PictureRect(*m_place1, m_picture1.size(), client), m_picture1);
    if (m_place2 && !m_picture2.isNull())
        painter.drawImage(PictureRect(*m_place2, m_picture2.size(), client), m_picture2);

    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Britannic Bold"));
    title.setPointSize(32);
    painter.setFont(title);
    const QFontMetrics titleMetrics(title);
    painter.drawText(QRect(0, 15, client.width(), titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     ProductTitle);

    if (!m_message.isEmpty()) {
        QFont font(QStringLiteral("Segoe UI"));
        font.setPointSize(14);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int cx = metrics.horizontalAdvance(m_message);
        const int cy = metrics.height();
        const int x = (client.width() - cx) / 2;
        const int y = client.height() - 25 - cy;
        // The overlay reaches 10 pixels past the text on either side and 6 below it, and goes
        // first so that the text lies on top.
        if (m_overlay && !m_overlayImage.isNull())
            painter.drawImage(QRect(x - 10, y, cx + 20, cy + 6), m_overlayImage);
        painter.drawText(QRect(x, y, cx, cy), Qt::AlignLeft | Qt::AlignTop, m_message);
    }
    painter.setPen(QColor(105, 105, 105));
    // drawRect covers one pixel more than the rectangle's width and height; the reduction keeps
    // the right and bottom lines inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
