#pragma once
// The splash window shown while the database loads: the logo, the product
// title, an optional message at the bottom (optionally on an overlay), and
// a colour and two pictures that the maker's home page may choose. The
// pictures live under the data folder's "splash" folder and are downloaded
// from the maker's site when missing; a picture name that is not a plain
// relative path of .png or .jpg files is refused.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class CLoadingDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int TemplateWidth = 530;  // dialog units
    static constexpr int TemplateHeight = 193;

    explicit CLoadingDialog(QWidget* parent = nullptr);
    ~CLoadingDialog() override;

    // The home page's "splash-color", "splash-image" and "splash-image2"
    // values; set before Create.
    void SetSplash(const QString& colour, const QString& picture1, const QString& picture2);
    // Sets the message, prepares colour and pictures, and shows the window
    // modeless, centred on the parent.
    void Create(QWidget* parent, const QString& message);
    // New message and overlay flag, painted at once.
    void SetMessage(const QString& text, bool overlay);

    QString Message() const { return m_message; }
    bool Overlay() const { return m_overlay; }
    QColor BackgroundColour() const { return m_colour; }

    // A picture value "path|x,y": the path relative to the splash folder and
    // the position in design pixels (x of the second picture may be negative:
    // from the right edge). Nothing for a value of another form or a path
    // that could leave the folder.
    struct SplashPicture
    {
        QString relativePath;
        QPoint position;
    };
    static std::optional<SplashPicture> ParsePictureValue(const QString& value);
    // "r,g,b" with three numbers; nothing otherwise.
    static std::optional<QColor> ParseColourValue(const QString& value);
    // The window width for a product title: 28 characters fit; every further
    // character adds 20 pixels.
    static int WidthForTitle(int baseWidth, int titleLength);
    // Where a picture is drawn in a client of the given size (design height 314).
    static QRect PictureRect(const SplashPicture& place, const QSize& picture, const QSize& client);

    // Fetches the site path ("/splash/a.png") into the file; true on success.
    // Default: the maker's site from the settings, through the safe download.
    using Downloader = std::function<bool(const QString& sitePath, const QString& file)>;
    void SetDownloader(Downloader downloader);

    const QImage& Picture1() const { return m_picture1; }
    const QImage& Picture2() const { return m_picture2; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage LoadPicture(const std::optional<SplashPicture>& place);

    QString m_colourValue;
    QString m_picture1Value;
    QString m_picture2Value;
    std::optional<SplashPicture> m_place1;
    std::optional<SplashPicture> m_place2;
    QImage m_logo;
    QImage m_overlayImage;
    QImage m_picture1;
    QImage m_picture2;
    QColor m_colour{0, 40, 70};
    QString m_message;
    bool m_overlay = false;
    Downloader m_downloader;
};
