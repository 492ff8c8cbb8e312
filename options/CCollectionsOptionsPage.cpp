/*
 * Edits the groups of the movie store: names, sort strings and up to three picture files each. A
 * collection is a position shared by several parallel arrays of the store; each list row carries
 * that position, and SelectedCollection turns the selection back into it for the other methods.
 * Adding, removing and typing change the store at once and set DatabaseModified, while pictures
 * are written to or deleted from disk at once under names made from the collection id. After a
 * change of selection, tab or picture the button states are brought up to date; just the check box
 * belongs to the settings.
 */
#include "options/CCollectionsOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "batch/TitleFieldUpdate.h"
#include "collection/BuiltInPictures.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "platform/RegularFileAccess.h"
#include "platform/picture/Picture.h"
#include "platform/picture/ThumbnailShrink.h"
#include "ui/CFancyTab.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The largest poster kept in memory to be put back after a failed save.
constexpr qint64 kMaxKeptPictureBytes = 256LL * 1024 * 1024;
constexpr int kThumbnailText = 3265, kPosterText = 3266, kBackdropText = 3267;

const int kTranslations[][2] = {
    {CCollectionsOptionsPage::IdAdd, 1069}, {CCollectionsOptionsPage::IdRemove, 1070},
    {CCollectionsOptionsPage::IdNameLabel, 6602}, {CCollectionsOptionsPage::IdSortLabel, 4201},
    {CCollectionsOptionsPage::IdIdLabel, 6601}, {CCollectionsOptionsPage::IdBrowse, 1108},
    {CCollectionsOptionsPage::IdClipboard, 3268}, {CCollectionsOptionsPage::IdRemovePicture, 1070},
    {CCollectionsOptionsPage::IdShowCollections, 8018},
};

// The default of m_choosePicture; OnBrowse takes an empty result as no choice.
QString ChoosePicture(QWidget* parent)
{
    return ChooseFileToRead(parent, QString(), QString(),
                            QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.webp)"));
}

// QFileInfo::isFile follows a symbolic link and reports on its target, hence the second test.
// Preview, browsing and the two remove commands pass over links because of it.
bool IsPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

// Shows the file in the preview, scaled to fit; false when there is none.
bool ShowFile(QLabel* preview, const QString& path)
{
    QPixmap pixmap;
    if (!IsPlainFile(path) || !pixmap.load(path)) {
        preview->clear();
        return false;
    }
    // The whole picture stays visible: in a preview of 400 x 200 pixels a picture of 1000 x 1500
    // becomes 133 x 200.
    preview->setPixmap(pixmap.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

} // namespace

CCollectionsOptionsPage::CCollectionsOptionsPage(QWidget* parent)
    : COptionsPage(parent), m_choosePicture(ChoosePicture)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Groups"));

    auto* list = Place(new QListWidget(this), IdList, 7, 7, 180, 196);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are sorted by name, so a row number says nothing about the position in the store;
    // FillList keeps that position in Qt::UserRole.
    list->setSortingEnabled(true);
    auto* add = Place(new QPushButton(QStringLiteral("Add"), this), IdAdd, 7, 208, 60, 14);
    auto* remove = Place(new QPushButton(QStringLiteral("Remove"), this), IdRemove, 71, 208, 60, 14);

    Place(new QLabel(QStringLiteral("Name:"), this), IdNameLabel, 196, 9, 56, 8);
    auto* name = Place(new QLineEdit(this), IdName, 256, 7, 204, 13);
    Place(new QLabel(QStringLiteral("Sort String:"), this), IdSortLabel, 196, 25, 56, 8);
    auto* sort = Place(new QLineEdit(this), IdSort, 256, 23, 204, 13);
    Place(new QLabel(QStringLiteral("Id:"), this), IdIdLabel, 196, 41, 56, 8);
    auto* id = Place(new QLineEdit(this), IdId, 256, 39, 60, 13);
    id->setReadOnly(true);

    m_tabs = Place(new CFancyTab(this), IdTabStrip, 196, 58, 264, 16);
    // Both previews take the same rectangle; SelectTab makes one of them visible at a time.
    m_thumbnail = Place(new QLabel(this), IdThumbnail, 196, 76, 264, 110);
    m_backdrop = Place(new QLabel(this), IdBackdrop, 196, 76, 264, 110);
    for (QLabel* preview : {m_thumbnail, m_backdrop}) {
        preview->setAlignment(Qt::AlignCenter);
        preview->setFrameShape(QFrame::Box);
    }
    m_backdrop->setAutoFillBackground(true);
    auto* browse = Place(new QPushButton(QStringLiteral("Browse"), this), IdBrowse, 196, 190, 64, 14);
    auto* clipboard = Place(new QPushButton(QStringLiteral("Clipboard"), this), IdClipboard, 264, 190, 64, 14);
    auto* removePicture =
        Place(new QPushButton(QStringLiteral("Remove"), this), IdRemovePicture, 396, 190, 64, 14);
    auto* show = Place(new QCheckBox(QStringLiteral("Show collections."), this), IdShowCollections, 196, 210, 264, 10);

    connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    // textEdited follows typing but not setText, so OnSelectionChanged can fill the fields without
    // these handlers writing to the store.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { OnNameTyped(text); });
    connect(sort, &QLineEdit::textEdited, this, [this](const QString& text) { OnSortTyped(text); });
    connect(m_tabs, &CFancyTab::clicked, this, [this] { SelectTab(m_tabs->GetCurSel()); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(clipboard, &QPushButton::clicked, this, [this] { OnClipboard(); });
    connect(removePicture, &QPushButton::clicked, this, [this] { OnRemovePicture(); });
    connect(show, &QCheckBox::clicked, this, [this] { StoreShowCollections(); });
}

QListWidget* CCollectionsOptionsPage::List() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(IdList));
}

// Thumbnail, poster and backdrop of a collection share a file name made from its id and are told
// apart by their folder; renaming a collection therefore does not touch them.
QString CCollectionsOptionsPage::ThumbnailFile(qint32 id)
{
    return GetCoversFolder() + QLatin1Char('/') + CollectionPictureName(id);
}

QString CCollectionsOptionsPage::PosterFile(qint32 id)
{
    return GetPostersFolder() + QLatin1Char('/') + CollectionPictureName(id);
}

QString CCollectionsOptionsPage::BackdropFile(qint32 id)
{
    return GetBackdropsFolder() + QLatin1Char('/') + CollectionPictureName(id);
}

void CCollectionsOptionsPage::OnInitPage()
{
    m_tabs->SetTabHeight(20);
    m_tabs->SetMinTabWidth(100);
    m_tabs->SetPadding(15);
    m_tabs->AddTab(GetText(kThumbnailText) + QStringLiteral(" / ") + GetText(kPosterText));
    m_tabs->AddTab(GetText(kBackdropText));
    qobject_cast<QCheckBox*>(GetDlgItem(IdShowCollections))->setChecked(Settings().ShowCollections != 0);
    FillList(-1);
    if (List()->count() > 0)
        List()->setCurrentRow(0);
    SelectTab(ThumbnailTab);
    // With an empty list no row is selected and no signal comes, so this call clears the fields
    // and disables the buttons in that case.
    OnSelectionChanged();
    TranslateControls();
}

void CCollectionsOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 6600);
    TranslateControlTable(kTranslations);
    // The tabs are added in OnInitPage; a translation before that has no tab to rename.
    if (m_tabs->GetTabCount() == 2) {
        m_tabs->SetTabText(ThumbnailTab, GetText(kThumbnailText) + QStringLiteral(" / ") + GetText(kPosterText));
        m_tabs->SetTabText(BackdropTab, GetText(kBackdropText));
    }
}

void CCollectionsOptionsPage::StoreShowCollections()
{
    Settings().ShowCollections = qobject_cast<QCheckBox*>(GetDlgItem(IdShowCollections))->isChecked() ? 1 : 0;
}

// Stores the check box when the user leaves the page and returns true in either case, so this page
// does not hold the user back.
bool CCollectionsOptionsPage::OnKillActive()
{
    if (IsInitialized())
        StoreShowCollections();
    return true;
}

void CCollectionsOptionsPage::StoreSettings()
{
    if (IsInitialized())
        StoreShowCollections();
}

// Rebuilds the list and selects the row whose store position is selectPosition; -1 selects none.
// Signals are blocked throughout, so a caller has to run OnSelectionChanged itself afterwards.
void CCollectionsOptionsPage::FillList(int selectPosition)
{
    QListWidget* list = List();
    const QSignalBlocker blocker(list);
    list->clear();
    const MovieStore& store = Store();
    // An item pointer is kept instead of a row number, because items inserted later can move it to
    // another row.
    QListWidgetItem* selected = nullptr;
    for (int position = 0; position < store.collectionNames.size(); ++position) {
        auto* item = new QListWidgetItem(store.collectionNames[position], list);
        item->setData(Qt::UserRole, position);
        if (position == selectPosition)
            selected = item;
    }
    if (selected) {
        list->setCurrentItem(selected);
        list->scrollToItem(selected);
    }
}

int CCollectionsOptionsPage::SelectedCollection() const
{
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int position = selected.first()->data(Qt::UserRole).toInt();
    // Names and ids are separate arrays; a name without an id counts as no selection, so callers
    // may index collectionIds with the result.
    return position < Store().collectionIds.size() ? position : -1;
}

void CCollectionsOptionsPage::OnSelectionChanged()
{
    const int position = SelectedCollection();
    const MovieStore& store = Store();
    auto* name = qobject_cast<QLineEdit*>(GetDlgItem(IdName));
    auto* sort = qobject_cast<QLineEdit*>(GetDlgItem(IdSort));
    auto* id = qobject_cast<QLineEdit*>(GetDlgItem(IdId));
    if (position < 0) {
        name->clear();
        sort->clear();
        id->clear();
        ShowPictures(-1);
    } else {
        const qint32 collectionId = store.collectionIds.Signed(position);
        name->setText(store.collectionNames[position]);
        sort->setText(position < store.collectionSortNames.size() ? store.collectionSortNames[position] : QString());
        id->setText(QString::number(collectionId));
        ShowPictures(collectionId);
    }
    // IdRemovePicture is left out because it depends on whether the current tab has a picture;
    // UpdatePictureButtons decides it.
    for (const int button : {IdRemove, IdBrowse, IdClipboard})
        GetDlgItem(button)->setEnabled(position >= 0);
    UpdatePictureButtons();
}

void CCollectionsOptionsPage::ShowPictures(qint32 id)
{
    // The two flags tell UpdatePictureButtons what could be loaded from disk; with an id of -1
    // both become false without a look at the files.
    m_hasThumbnail = id >= 0 && ShowFile(m_thumbnail, ThumbnailFile(id));
    m_hasBackdrop = id >= 0 && ShowFile(m_backdrop, BackdropFile(id));
    // Without a selected collection the backdrop preview shows the small
    // stand-in cover.
    if (id < 0) {
        const QImage standIn = LoadBuiltInPicture(QStringLiteral("IDJ_DEFAULTTHUMB_SMALL")).GetImage();
        m_backdrop->setPixmap(QPixmap::fromImage(
            standIn.scaled(m_backdrop->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    QPalette palette = m_backdrop->palette();
    // Black fills the area beside a scaled backdrop; grey is used when the collection has none.
    palette.setColor(QPalette::Window, m_hasBackdrop ? QColor(Qt::black) : QColor(219, 219, 219));
    m_backdrop->setPalette(palette);
}

void CCollectionsOptionsPage::SelectTab(int tab)
{
    m_tab = tab == BackdropTab ? BackdropTab : ThumbnailTab;
    if (m_tabs->GetCurSel() != m_tab)
        m_tabs->SetCurSel(m_tab);
    m_thumbnail->setVisible(m_tab == ThumbnailTab);
    m_backdrop->setVisible(m_tab == BackdropTab);
    UpdatePictureButtons();
}

void CCollectionsOptionsPage::UpdatePictureButtons()
{
    GetDlgItem(IdRemovePicture)->setEnabled(m_tab == ThumbnailTab ? m_hasThumbnail : m_hasBackdrop);
}

void CCollectionsOptionsPage::OnAdd()
{
    MovieStore& store = Store();
    const QString base = GetText(6603);
    const auto taken = [&store](const QString& name) {
        for (const QString& existing : store.collectionNames)
            if (existing == name)
                return true;
        return false;
    };
    // Tries the base text, then numbered forms. If the base were "Group" and both "Group" and
    // "Group (1)" existed, the result would be "Group (2)". With n existing names at most n
    // candidates can be taken, so a limit of n + 1 numbers is enough to find a free one.
    QString name = base;
    for (int number = 1; taken(name) && number <= store.collectionNames.size() + 1; ++number)
        name = QStringLiteral("%1 (%2)").arg(base).arg(number);
    RegisterCollection(NewCollectionId(), name);
    DatabaseModified = 1;
    // The new collection is taken to be the last entry of the store; its row in the sorted list
    // may be elsewhere.
    FillList(store.collectionNames.size() - 1);
    OnSelectionChanged();
}

// After the confirmation the movies are detached first, then the entry leaves each parallel array,
// then the files go. Name and id are read beforehand, because the position no longer leads to this
// collection once the arrays have shrunk.
void CCollectionsOptionsPage::OnRemove()
{
    const int position = SelectedCollection();
    if (position < 0)
        return;
    MovieStore& store = Store();
    const QString name = store.collectionNames[position];
    if (ShowFancyMessageBox(FormatText(ProgramText::RemoveCollectionQuestion, QStringLiteral("%s"), name),
                            FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
        return;
    const int row = List()->currentRow();
    const quint32 id = store.collectionIds[position];
    // Without this loop movies would still refer to an id that no longer has a name.
    for (int movie = 0; movie < store.SlotCount(); ++movie)
        if (store.collectionId[movie] == id)
            store.collectionId[movie] = kNone;
    store.collectionNames.removeAt(position);
    // Sort strings and the watched cache may be shorter than the names, so their length is
    // checked. Where an entry exists it has to go, or the later entries would no longer line up
    // with their ids.
    if (position < store.collectionSortNames.size())
        store.collectionSortNames.removeAt(position);
    store.collectionIds.removeAt(position);
    if (position < store.collectionWatchedCache.size())
        store.collectionWatchedCache.removeAt(position);
    const qint32 signedId = static_cast<qint32>(id);
    for (const QString& file : {ThumbnailFile(signedId), PosterFile(signedId), BackdropFile(signedId)})
        if (IsPlainFile(file))
            QFile::remove(file);
    DatabaseModified = 1;
    ViewsChanged = true;
    FillList(-1);
    QListWidget* list = List();
    // The selection stays at the same row number or moves to the new last row: after removing row
    // 4 of five, min(4, 3) selects row 3.
    if (list->count() > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
    OnSelectionChanged();
}

void CCollectionsOptionsPage::OnNameTyped(const QString& text)
{
    const int position = SelectedCollection();
    if (position < 0)
        return;
    MovieStore& store = Store();
    store.collectionNames[position] = text;
    // Typing a name overwrites the sort string too, including one typed before; a different sort
    // string has to be entered after the name.
    store.collectionSortNames.SetAtGrow(position, text);
    qobject_cast<QLineEdit*>(GetDlgItem(IdSort))->setText(text);
    const QSignalBlocker blocker(List());
    // The changed text can move the item to another row; its store position stays right because it
    // is kept with the item.
    List()->selectedItems().first()->setText(text);
    DatabaseModified = 1;
}

void CCollectionsOptionsPage::OnSortTyped(const QString& text)
{
    const int position = SelectedCollection();
    if (position < 0)
        return;
    Store().collectionSortNames.SetAtGrow(position, text);
    DatabaseModified = 1;
}

void CCollectionsOptionsPage::OnBrowse()
{
    if (SelectedCollection() < 0)
        return;
    const QString file = m_choosePicture(this);
    if (file.isEmpty() || !IsPlainFile(file))
        return;
    Picture picture;
    // A file that cannot be loaded leaves the existing pictures as they are.
    if (picture.Load(file))
        SavePicture(picture.GetImage());
}

void CCollectionsOptionsPage::OnClipboard()
{
    if (SelectedCollection() < 0)
        return;
    const QImage image = QApplication::clipboard()->image();
    if (!image.isNull())
        SavePicture(image);
}

void CCollectionsOptionsPage::SavePicture(const QImage& image)
{
    const int position = SelectedCollection();
    if (position < 0)
        return;
    const qint32 id = Store().collectionIds.Signed(position);
    Picture picture(image);
    QString failed;
    if (m_tab == ThumbnailTab) {
        // Poster and thumbnail change together: when the thumbnail cannot be
        // written, the poster written before it is put back.
        const QString poster = PosterFile(id);
        QByteArray oldPoster;
        const bool hadPoster = IsPlainFile(poster);
        // The old poster is read into memory before SaveJpeg overwrites it. When it cannot be
        // read, the save is given up before anything is written, since there would be nothing to
        // put back.
        if ((hadPoster && !ReadRegularFile(poster, kMaxKeptPictureBytes, oldPoster)) || !picture.SaveJpeg(poster)) {
            failed = poster;
        } else {
            // Shrinks the same Picture object, so the full-size poster has to be saved before this
            // step.
            ShrinkImageToThumbnail(picture, Settings().ThumbnailQuality);
            if (!picture.SaveJpeg(ThumbnailFile(id))) {
                failed = ThumbnailFile(id);
                if (hadPoster)
                    ReplaceRegularFile(poster, oldPoster);
                else
                    QFile::remove(poster);
            }
        }
    } else if (!picture.SaveJpeg(BackdropFile(id))) {
        failed = BackdropFile(id);
    }
    if (!failed.isEmpty())
        ShowFancyMessageBox(FormatText(ProgramText::CollectionPictureNotSaved, QStringLiteral("%s"),
                                       QDir::toNativeSeparators(failed)),
                            FancyIconError);
    // The previews are loaded from disk again after success and failure alike, so they follow what
    // the files hold now.
    ShowPictures(id);
    UpdatePictureButtons();
}

// Poster and thumbnail are removed as a pair, just as SavePicture writes them. DatabaseModified is
// not set, because the files are found through the collection id and no entry of the store
// changes.
void CCollectionsOptionsPage::OnRemovePicture()
{
    const int position = SelectedCollection();
    if (position < 0)
        return;
    const qint32 id = Store().collectionIds.Signed(position);
    const int question = m_tab == ThumbnailTab ? ProgramText::RemoveCollectionThumbnailQuestion
                                               : ProgramText::RemoveCollectionBackdropQuestion;
    if (ShowFancyMessageBox(FormatText(question, QStringLiteral("%s"), Store().collectionNames[position]),
                            FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
        return;
    const QStringList files = m_tab == ThumbnailTab ? QStringList{ThumbnailFile(id), PosterFile(id)}
                                                    : QStringList{BackdropFile(id)};
    for (const QString& file : files)
        if (IsPlainFile(file))
            QFile::remove(file);
    ShowPictures(id);
    UpdatePictureButtons();
}
