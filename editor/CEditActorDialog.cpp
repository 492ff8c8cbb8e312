#include "editor/CEditActorDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/ActorKeyTexts.h"
#include "collection/MovieStore.h"
#include "collection/PersonRenumbering.h"
#include "collection/RecordOperations.h"
#include "editor/ImdbPersonLookup.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scraperviews/DialogResultPicker.h"
#include "ui/CCover.h"
#include "ui/CoverThumbnails.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WebLinks.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
enum ButtonId { kLink = 1540, kSearch = 1513, kBrowse = 1068, kClipboard = 1002, kClear = 1539, kOk = 1, kCancel = 2 };

QString ChoosePictureFile(QWidget* parent)
{
    return ChooseFileToRead(parent, QString(), QString(),
                            QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp)"));
}

QPushButton* MakeButton(QWidget* parent, const char* english, int textNumber)
{
    auto* b = new QPushButton(QString::fromUtf8(english), parent);
    if (textNumber > 0)
        LanguageTable::Instance().TranslateControl(b, textNumber);
    return b;
}
} // namespace

CEditActorDialog::CEditActorDialog(QWidget* parent)
    : QDialog(parent), m_chooseFile(ChoosePictureFile), m_picker(std::make_shared<DialogResultPicker>())
{
    auto* grid = new QGridLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    LanguageTable::Instance().TranslateControl(nameLabel, 1804);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(QStringLiteral("Enter name"));
    m_id = new QLineEdit(this);
    m_link = MakeButton(this, "IMDb", 0);
    m_search = MakeButton(this, "Search IMDb", 1824);
    // Wide enough for either caption, so that a search does not cut it.
    int searchWidth = 0;
    for (int text : {1824, 1825}) {
        m_search->setText(GetText(text));
        searchWidth = std::max(searchWidth, m_search->sizeHint().width());
    }
    m_search->setMinimumWidth(searchWidth);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("IMDb ID:"), this), 1, 0);
    grid->addWidget(m_id, 1, 1);
    grid->addWidget(m_link, 1, 2);
    grid->addWidget(m_search, 1, 3);
    m_photo = new CCover(this);
    m_photo->setMinimumSize(145, 200);
    grid->addWidget(m_photo, 2, 0, 1, 2);
    auto* photoButtons = new QVBoxLayout;
    m_browse = MakeButton(this, "Browse", 1108);
    m_clipboard = MakeButton(this, "Clipboard", 3268);
    m_clear = MakeButton(this, "Clear", 1071);
    for (QPushButton* b : {m_browse, m_clipboard, m_clear})
        photoButtons->addWidget(b);
    photoButtons->addStretch(1);
    grid->addLayout(photoButtons, 2, 2, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_ok = MakeButton(this, "OK", 1050);
    m_cancel = MakeButton(this, "Cancel", 1051);
    m_ok->setDefault(true);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    grid->addLayout(bottom, 3, 0, 1, 4);

    connect(m_ok, &QPushButton::clicked, this, &CEditActorDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CEditActorDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &CEditActorDialog::OnBrowse);
    connect(m_clipboard, &QPushButton::clicked, this, &CEditActorDialog::OnClipboard);
    connect(m_clear, &QPushButton::clicked, this, &CEditActorDialog::OnClear);
    connect(m_link, &QPushButton::clicked, this, &CEditActorDialog::OnLink);
    connect(m_search, &QPushButton::clicked, this, &CEditActorDialog::OnSearch);
    connect(m_id, &QLineEdit::textEdited, this, &CEditActorDialog::OnIdChanged);
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        m_ok->setEnabled(!m_name->text().isEmpty());
        ShowIdDisplay();
    });
}

QPushButton* CEditActorDialog::Button(int id) const
{
    switch (id) {
    case kLink:
        return m_link;
    case kSearch:
        return m_search;
    case kBrowse:
        return m_browse;
    case kClipboard:
        return m_clipboard;
    case kClear:
        return m_clear;
    case kOk:
        return m_ok;
    case kCancel:
        return m_cancel;
    default:
        return nullptr;
    }
}

void CEditActorDialog::SetPersonIndex(int position)
{
    const MovieStore& s = Store();
    m_position = position;
    const QString name = s.actorNames[position];
    m_key = position < s.actorKeys.size() ? s.actorKeys[position] : QString();
    setWindowTitle(GetText(name.isEmpty() ? 1808 : 1803));
    m_name->setText(name);
    m_id->setText(ActorIdText(m_key));
    m_ok->setEnabled(!name.isEmpty());
    const QString photo = ActorPhotoPath(m_key);
    if (!photo.isEmpty() && QFile::exists(photo) && m_photo->LoadFile(photo)) {
        m_openingPhotoPath = photo;
        m_openingPhoto = m_photo->GetImage();
        m_photo->SetDisplayMode(CCover::Fill);
        m_clear->setEnabled(true);
    } else {
        ShowNoPhoto();
    }
    ShowIdDisplay();
    m_name->setFocus();
}

void CEditActorDialog::ShowNoPhoto()
{
    m_photo->SetImage(Picture());
    m_photo->SetDisplayMode(CCover::ControlHeight);
    m_clear->setEnabled(false);
}

void CEditActorDialog::ShowIdDisplay()
{
    const bool web = ActorKeyHasWebId(m_key);
    const bool tmdb = IsTmdbActorKey(m_key);
    m_link->setText(tmdb ? QStringLiteral("TMDb") : QStringLiteral("IMDb"));
    m_link->setVisible(web);
    QString tooltip =
        LanguageTable::Instance().FormatText(SharedText::ShowPersonOnImdb, QStringLiteral("%s"), {m_name->text()});
    QString search = GetText(web ? 1825 : 1824);
    if (tmdb)
        for (QString* text : {&tooltip, &search})
            text->replace(QStringLiteral("IMDb"), QStringLiteral("TMDb")).replace(QStringLiteral("IMDB"), QStringLiteral("TMDb"));
    m_link->setToolTip(tooltip);
    m_search->setText(search);
    m_search->setEnabled(!tmdb && !m_searching);
}

void CEditActorDialog::OnIdChanged()
{
    m_key = ActorKeyFromIdText(m_key, m_id->text());
    ShowIdDisplay();
}

void CEditActorDialog::OnLink()
{
    const QUrl page = PersonPageUrl(Settings(), m_key);
    if (!page.isEmpty())
        OpenWebAddress(page.toString(QUrl::FullyEncoded));
}

void CEditActorDialog::SaveNewPhoto()
{
    const QString old = ActorPhotoPath(m_key);
    if (m_key.isEmpty())
        m_key = NewActorKey();
    else if (!m_key.startsWith(QLatin1Char('c')))
        m_key.prepend(QLatin1Char('c'));
    // The old photo goes only once the new one is written, so a failed
    // write leaves the person's photo file as it was.
    const QString path = ActorPhotoPath(m_key);
    if (!path.isEmpty() && m_photo->GetImage().SaveJpeg(path)) {
        m_lastWritten = path;
        if (!old.isEmpty() && old != path)
            QFile::remove(old);
    }
    m_clear->setEnabled(true);
    m_photoChanged = true;
}

void CEditActorDialog::OnBrowse()
{
    const QString file = m_chooseFile(this);
    if (file.isEmpty() || !m_photo->LoadFile(file))
        return;
    m_photo->SetDisplayMode(CCover::Fill);
    ShrinkCoverToThumbnail(*m_photo);
    SaveNewPhoto();
}

void CEditActorDialog::OnClipboard()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return;
    m_photo->SetDisplayMode(CCover::Fit);
    m_photo->SetImage(Picture(image));
    ShrinkCoverToThumbnail(*m_photo);
    SaveNewPhoto();
}

void CEditActorDialog::OnClear()
{
    const QString photo = ActorPhotoPath(m_key);
    if (!photo.isEmpty())
        QFile::remove(photo);
    ShowNoPhoto();
    m_photoChanged = true;
}

void CEditActorDialog::OnSearch()
{
    if (m_searching || IsTmdbActorKey(m_key))
        return;
    m_searching = true;
    m_stopSearch = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cancel stays: it ends the look-up's transfers (see reject).
    for (QPushButton* b : {m_search, m_ok})
        b->setEnabled(false);
    CIMDbScraper scraper;
    scraper.SetResultPicker(m_picker);
    const ImdbPersonMatch match = FindImdbPerson(scraper, m_id->text(), m_name->text(), &m_stopSearch);
    if (match.found) {
        m_name->setText(match.name);
        m_key = match.digits;
        m_id->setText(QStringLiteral("nm") + match.digits);
        const QString written =
            DownloadImdbPersonPhoto(match.photoUrl, m_key, QString(), MaxDownloadedPhotoBytes, &m_stopSearch);
        if (!written.isEmpty() && m_photo->LoadFile(written)) {
            m_photo->SetDisplayMode(CCover::Fill);
            m_lastWritten = written;
            m_clear->setEnabled(true);
            m_photoChanged = true;
        }
    }
    QApplication::restoreOverrideCursor();
    m_searching = false;
    if (!match.found && !match.cancelled)
        ShowFancyMessageBox(GetText(SharedText::NoMatchesFound), FancyButtonsOk | FancyIconInformation);
    OnIdChanged();
    m_ok->setEnabled(!m_name->text().isEmpty());
    m_cancel->setEnabled(true);
}

void CEditActorDialog::accept()
{
    if (m_searching)
        return;
    const MovieStore& s = Store();
    const QString name = m_name->text();
    for (int i = 0; i < s.actorNames.size(); ++i) {
        if (i == m_position)
            continue;
        const bool same = m_key.isEmpty()
            ? s.actorNames[i].toLower() == name.toLower()
            : i < s.actorKeys.size() && SameActorKey(m_key, s.actorKeys[i]);
        if (!same)
            continue;
        const QString text = LanguageTable::Instance().FormatText(1826, QStringLiteral("%s"), {name});
        if (ShowFancyMessageBox(text, FancyButtonsYesNo | FancyIconExclamation) != FancyResultYes)
            return;
        break;
    }
    MovieStore& store = Store();
    store.actorNames[m_position] = name;
    store.actorKeys.SetAtGrow(m_position, m_key);
    DatabaseModified = 1;
    QDialog::accept();
}

void CEditActorDialog::reject()
{
    // During a look-up, Cancel (or Escape) ends its transfers; the dialog
    // stays, usable again as soon as the worker has ended.
    if (m_searching) {
        m_stopSearch = true;
        return;
    }
    if (m_photoChanged) {
        // The opening photo is back before the one written here goes (it
        // may have the same name and is then simply replaced).
        if (!m_openingPhotoPath.isEmpty() && m_openingPhoto.IsValid())
            m_openingPhoto.SaveJpeg(m_openingPhotoPath);
        if (!m_lastWritten.isEmpty() && m_lastWritten != m_openingPhotoPath)
            QFile::remove(m_lastWritten);
    }
    QDialog::reject();
}
