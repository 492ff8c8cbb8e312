/*
 * Shows a small pop-up card with the data of one movie near a given point. The constructor does
 * all the work: CreateControls places empty controls by dialog units and registers them by id,
 * then OnInitDialog fills them, widens the card for a long title, positions it and shows it. The
 * cover arrives later, when the picture loader signals OnCoverDecoded. Clicks on the title page
 * button open a web address, while trailer and cast clicks go to the actions passed in by the
 * creator. The card avoids taking the focus from the window beneath it.
 */
#include "mainwindow/details/CToolTipDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieFiles.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/WholeNamesText.h"
#include "ui/MovieWebAddresses.h"
#include "ui/CCover.h"
#include "ui/CHeaderControl.h"
#include "ui/CIMDbButton.h"
#include "ui/CMyStatic.h"
#include "ui/CRatingBar.h"
#include "ui/CoverStripPictures.h"
#include "ui/DialogUnits.h"
#include "platform/UiColors.h"
#include "ui/WebLinks.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// The card's background. It is also handed to the controls that paint a background of their own,
// so that they blend in with what paintEvent fills.
constexpr unsigned int kCardRgb = 0xFFFFF0;
// The card in dialog units.
constexpr int kCardWidth = 482;
constexpr int kCardHeight = 169;

// One rectangle shared by all cards. It starts as a null QRect, which is invalid and so means no
// override.
QRect& WorkAreaOverride()
{
    static QRect area;
    return area;
}

// A valid override wins over the real screens. A point outside every screen falls back to the
// primary screen, and without any screen a fixed area is used, so the caller always gets a usable
// rectangle.
QRect WorkAreaAt(const QPoint& point)
{
    if (WorkAreaOverride().isValid())
        return WorkAreaOverride();
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// Affects cards created afterwards, since the area is read once while a card is placed. An invalid
// rectangle switches the override off again.
void CToolTipDialog::SetWorkAreaOverride(const QRect& area)
{
    WorkAreaOverride() = area;
}

// An unset or non-numeric variable reads as 0 and gives 32, as does a negative one.
int CToolTipDialog::CursorHeight()
{
    const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE");
    return size > 0 ? size : 32;
}

// The order matters: the font comes first because dialog units are derived from it, and
// OnInitDialog expects the controls to exist. The window is already visible when the constructor
// returns.
CToolTipDialog::CToolTipDialog(QWidget* parent, int movie, int x, int y, MovieCardActions actions)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_movie(movie), m_actions(std::move(actions))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(DialogUnits::DialogFont());
    CreateControls();
    OnInitDialog(x, y);
}

CToolTipDialog::~CToolTipDialog() = default;

// Makes a control reachable through Control(id) and keeps it from taking the focus. The map does
// not own the control; the card does, as its Qt parent.
void CToolTipDialog::Register(int id, QWidget* control)
{
    control->setFocusPolicy(Qt::NoFocus);
    m_controls.insert(id, control);
}

// The geometry uses the card's normal font even though the label is bold, so all controls share
// one grid. The text is set later by TranslateTexts.
QLabel* CToolTipDialog::AddLabel(int id, int x, int y, int width)
{
    const DialogUnits du(font());
    auto* label = new QLabel(this);
    QFont bold = font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    // The setting is a COLORREF, with red in the lowest byte, so it needs a different conversion
    // from kCardRgb.
    palette.setColor(QPalette::WindowText, ColorFromColorRef(static_cast<unsigned>(Settings().LabelsColor)));
    label->setPalette(palette);
    label->setGeometry(du.Rect(x, y, width, 9));
    Register(id, label);
    return label;
}

QLabel* CToolTipDialog::AddValue(int id, int x, int y, int width, int height, bool wrap)
{
    const DialogUnits du(font());
    auto* value = new QLabel(this);
    // Movie data is shown as it stands; without this, QLabel could take a text with angle brackets
    // for markup.
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(wrap);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setGeometry(du.Rect(x, y, width, height));
    Register(id, value);
    return value;
}

// All numbers are dialog units. The right-hand column ends at 478 (164 + 314, 286 + 192, 448 +
// 30), which leaves a margin of 4 in the card's width of 482; a moved or widened control should
// keep to that edge.
void CToolTipDialog::CreateControls()
{
    const DialogUnits du(font());
    resize(du.Size(kCardWidth, kCardHeight));

    auto* cover = new CCover(this);
    cover->setGeometry(du.Rect(4, 4, 100, 161));
    Register(CoverId, cover);
    auto* title = new CHeaderControl(this);
    title->setGeometry(du.Rect(110, 3, 300, 16));
    Register(TitleId, title);
    auto* titlePage = new CIMDbButton(this);
    titlePage->setGeometry(du.Rect(416, 4, 28, 14));
    Register(TitlePageId, titlePage);
    auto* trailer = new CFancyImage(this);
    trailer->SetScaleMode(CFancyImage::NaturalMode);
    trailer->SetHandCursor(true);
    trailer->setGeometry(du.Rect(448, 4, 30, 14));
    Register(TrailerId, trailer);
    connect(titlePage, &QAbstractButton::clicked, this, &CToolTipDialog::OnTitlePageButton);
    connect(trailer, &QAbstractButton::clicked, this, &CToolTipDialog::OnTrailerButton);

    AddLabel(YearLabelId, 110, 24, 52);
    AddValue(YearId, 164, 24, 60, 9, false);
    AddLabel(CountryLabelId, 232, 24, 52);
    AddValue(CountryId, 286, 24, 192, 9, false);
    AddLabel(RuntimeLabelId, 110, 35, 52);
    AddValue(RuntimeId, 164, 35, 60, 9, false);
    AddLabel(CertificationLabelId, 232, 35, 52);
    AddValue(CertificationId, 286, 35, 192, 9, false);
    AddLabel(GenresLabelId, 110, 46, 52);
    AddValue(GenresId, 164, 46, 314, 9, false);
    AddLabel(DirectorsLabelId, 110, 57, 52);
    AddValue(DirectorsId, 164, 57, 314, 9, false);
    AddLabel(CastLabelId, 110, 68, 52);
    auto* cast = new CMyStatic(this);
    cast->setTextFormat(Qt::PlainText);
    cast->setWordWrap(false); // lines broken between names (WholeNamesText)
    cast->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Twice the height of a one-line value, so the cast gets about two lines; OnInitDialog works
    // out the real number from the font.
    cast->setGeometry(du.Rect(164, 68, 314, 18));
    Register(CastId, cast);
    connect(cast, &CMyStatic::clicked, this, &CToolTipDialog::OnCastClicked);
    AddLabel(PlotLabelId, 110, 90, 52);
    AddValue(PlotId, 164, 90, 314, 54, true);
    AddLabel(RatingLabelId, 110, 151, 52);
    auto* bar = new CRatingBar(this);
    bar->setGeometry(du.Rect(164, 149, 80, 12));
    Register(RatingBarId, bar);
    AddValue(RatingTextId, 248, 151, 150, 9, false);
}

// Like WidenControl, takes pixels rather than dialog units and ignores an id without a control.
void CToolTipDialog::MoveControlRight(int id, int dx)
{
    if (QWidget* control = Control(id))
        control->move(control->x() + dx, control->y());
}

void CToolTipDialog::WidenControl(int id, int dx)
{
    if (QWidget* control = Control(id))
        control->resize(control->width() + dx, control->height());
}

// Runs once, after CreateControls. The title is handled first because its text decides the width
// of the card, and the cast's line breaks and the final position depend on that width.
void CToolTipDialog::OnInitDialog(int x, int y)
{
    const AppSettings& settings = Settings();
    const MovieCardContent content = BuildMovieCardContent(m_movie, settings);

    auto* title = static_cast<CHeaderControl*>(Control(TitleId));
    title->setText(content.title);
    title->SetBackgroundColor(kCardRgb);
    const int textWidth = title->GetTextWidth();
    // A title too long for its control widens the card instead of being cut. With a control of 400
    // pixels and a text of 450, m_extra is 450 - 400 + 10 = 60: the title, plot, genres and cast
    // grow by 60, both buttons move right by 60 and the window follows below.
    if (title->width() < textWidth) {
        m_extra = textWidth - title->width() + 10;
        for (const int id : {int(TitleId), int(PlotId), int(GenresId), int(CastId)})
            WidenControl(id, m_extra);
        MoveControlRight(TitlePageId, m_extra);
        MoveControlRight(TrailerId, m_extra);
    }

    auto* titlePage = static_cast<CIMDbButton*>(Control(TitlePageId));
    titlePage->setVisible(content.titlePageShown);
    titlePage->SetSource(content.tmdbLogo ? 1 : 0);
    titlePage->SetBackgroundColor(kCardRgb);
    titlePage->SetTooltip(content.titlePageTooltip, 300, 5000);
    auto* trailer = static_cast<CFancyImage*>(Control(TrailerId));
    trailer->setVisible(!content.trailer.pictureName.isEmpty());
    if (!content.trailer.pictureName.isEmpty()) {
        trailer->LoadResourceImages(content.trailer.pictureName);
        trailer->SetBackgroundColor(kCardRgb);
        trailer->SetTooltip(GetText(content.trailer.tooltipNumber), 300, 5000);
    }

    auto* cover = static_cast<CCover*>(Control(CoverId));
    cover->SetCropToFrontCover(settings.PosterMode != 0);
    cover->SetDisplayMode(CCover::Fit, 100);
    cover->SetAlignment(CCover::Centred);
    cover->SetBorder(true);
    cover->SetBackgroundColor(kCardRgb);
    // The file is read and decoded off the user-interface thread.
    m_pictures = new CoverStripPictures(this);
    connect(m_pictures, &CoverStripPictures::Decoded, this, &CToolTipDialog::OnCoverDecoded);
    // An index outside the store gives an empty path, and the default cover is then loaded at
    // once, without a request. Otherwise the card appears first and OnCoverDecoded sets the
    // picture. The signal is connected before the request so that no answer can be missed.
    m_coverPath = m_movie >= 0 && m_movie < Store().SlotCount() ? GetThumbnailPath(m_movie, false) : QString();
    if (m_coverPath.isEmpty())
        LoadThumbnail(cover, -1, false);
    else
        m_pictures->Request({m_coverPath}, cover->height());

    auto* bar = static_cast<CRatingBar*>(Control(RatingBarId));
    bar->SetOrangeStyle(content.rating.orange);
    bar->SetGreenStyle(content.rating.green);
    bar->SetBackgroundColor(kCardRgb);
    bar->SetValue(content.rating.value);
    // Bar, label and text appear or vanish together.
    for (const int id : {int(RatingBarId), int(RatingLabelId), int(RatingTextId)})
        Control(id)->setVisible(content.rating.shown);
    static_cast<QLabel*>(Control(RatingTextId))->setText(content.rating.text);

    const std::pair<int, QString> values[] = {
        {YearId, content.year},       {PlotId, content.plot},         {CountryId, content.country},
        {RuntimeId, content.runtime}, {GenresId, content.genres},     {CastId, content.cast},
        {DirectorsId, content.directors}, {CertificationId, content.certification}};
    for (const auto& [id, text] : values)
        static_cast<QLabel*>(Control(id))->setText(text);
    // A missing certification hides its label too, whereas the labels of the other values in this
    // table stay visible.
    Control(CertificationLabelId)->setVisible(!content.certification.isEmpty());
    // The cast in its lines with whole names only.
    auto* cast = static_cast<QLabel*>(Control(CastId));
    // Whole lines that fit into the control, at least one: 30 pixels at a line spacing of 14 give
    // 2. The width used next already includes m_extra, so this must stay after the widening.
    const int castLines = std::max(1, cast->height() / std::max(1, cast->fontMetrics().lineSpacing()));
    cast->setText(WholeNamesText(content.castNames, cast->fontMetrics(), cast->width(), castLines));
    TranslateTexts(content);

    // The window takes its final size before the position is computed, because size() goes into
    // that computation. It is moved before it is shown, so it does not appear in one place and
    // jump to another.
    resize(width() + m_extra, height());
    const QPoint place = MovieCardPosition(x, y, size(), CursorHeight(), WorkAreaAt(QPoint(x, y)));
    move(place);
    show();
    raise();
}

// Sets the fixed labels from the language table by text number. The rating label comes from the
// content instead, as it is chosen there together with the rating.
void CToolTipDialog::TranslateTexts(const MovieCardContent& content)
{
    LanguageTable& table = LanguageTable::Instance();
    const std::pair<int, int> labels[] = {
        {YearLabelId, 1012},   {CountryLabelId, 1023}, {RuntimeLabelId, 1024}, {GenresLabelId, 1013},
        {DirectorsLabelId, 1014}, {PlotLabelId, 1031}, {CastLabelId, 1015}, {CertificationLabelId, 1038}};
    for (const auto& [id, number] : labels)
        table.TranslateControl(Control(id), number);
    static_cast<QLabel*>(Control(RatingLabelId))->setText(content.rating.label);
}

// Looks up the card's own path in the loader. The found picture is copied first, because cropping
// changes it in place and the loader's picture is const.
void CToolTipDialog::OnCoverDecoded()
{
    auto* cover = static_cast<CCover*>(Control(CoverId));
    if (const Picture* decoded = m_pictures->Find(m_coverPath)) {
        Picture picture = *decoded;
        if (cover->IsCropToFrontCover())
            CropToFrontCover(picture);
        cover->SetImage(picture);
    } else {
        // No cover file, or none that decodes: the default cover.
        LoadThumbnail(cover, -1, false);
    }
    cover->Refresh();
}

// Asks for the pointer's current position, not that of an event. The left and top edge count as
// outside: on a card 200 wide, x from 1 to 199 is inside.
bool CToolTipDialog::IsPointerInside() const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    return p.x() > 0 && p.y() > 0 && p.x() < width() && p.y() < height();
}

// The index is tested again because the store may have changed since the card was filled. A movie
// without a title page address gives an empty URL and nothing happens.
void CToolTipDialog::OnTitlePageButton()
{
    const MovieStore& store = Store();
    if (m_movie < 0 || m_movie >= store.SlotCount())
        return;
    const QUrl url = TitlePageUrl(Settings(), store.tmdbId[m_movie], store.imdbId[m_movie], IsTVSeries(m_movie));
    // Fully encoded, so that special characters reach the browser as percent codes.
    if (!url.isEmpty())
        OpenWebAddress(url.toString(QUrl::FullyEncoded));
}

// Reads the trailer from the store at the time of the click and passes it on; without a trailer or
// an openTrailer action the click has no effect.
void CToolTipDialog::OnTrailerButton()
{
    const MovieStore& store = Store();
    if (m_movie < 0 || m_movie >= store.SlotCount() || store.trailer[m_movie].isEmpty())
        return;
    if (m_actions.openTrailer)
        m_actions.openTrailer(store.trailer[m_movie]);
}

// Passes on the movie, not the name that was clicked.
void CToolTipDialog::OnCastClicked()
{
    if (m_movie >= 0 && m_actions.editFromCard)
        m_actions.editFromCard(m_movie);
}

void CToolTipDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromRgb(kCardRgb));
    painter.setPen(ColorFromRgb(DarkShadowRgb));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // reduced by 1: on a card 200 wide the right edge falls on column 199, the last visible one,
    // and not on column 200.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
