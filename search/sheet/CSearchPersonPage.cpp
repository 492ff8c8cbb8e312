/*
 * Lets the user find a person by typing or by picking from one of two lists, with the edit as the
 * single place the result ends up. A pick in either list clears the selection in the other and
 * goes through TakePick into the edit; ComposeRequest then reads the edit and the exact box, not
 * the lists. StartFill hands a copy of the names to a background fill and keeps the same copy, so
 * that a picked row can be traced back to its stored name. The concrete pages at the end differ
 * just in the PersonPageKind they pass.
 */
#include "search/sheet/CSearchPersonPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/TextUtilities.h"
#include "search/sheet/CSearchSheet.h"
#include "search/sheet/PersonListModel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

bool FamilyNameFirstSetting()
{
    return Settings().SortOnFamilyName != 0;
}

QCheckBox* MakeCheckBox(QWidget* page, const QString& caption, int textNumber, bool checked)
{
    auto* box = new QCheckBox(caption, page);
    LanguageTable::Instance().TranslateControl(box, textNumber);
    box->setChecked(checked);
    return box;
}

QLabel* MakeLabel(QWidget* page, const char16_t* caption, int textNumber)
{
    auto* label = new QLabel(QString::fromUtf16(caption), page);
    LanguageTable::Instance().TranslateControl(label, textNumber);
    label->setWordWrap(true); // a long caption keeps the lists' widths
    return label;
}

// The person list that a page's all-people list shows.
const TextArray& PersonNames(PersonPageKind::Person person)
{
    const MovieStore& store = Store();
    switch (person) {
    case PersonPageKind::Directors:
        return store.directorNames;
    case PersonPageKind::Writers:
        return store.writerNames;
    case PersonPageKind::Composers:
        return store.composerNames;
    case PersonPageKind::Characters:
        return store.characters;
    case PersonPageKind::Actors:
        break;
    }
    // Actors break out of the switch to reach this return, which also covers a value outside the
    // enum.
    return store.actorNames;
}

QString PersonName(PersonPageKind::Person person, qint32 position)
{
    switch (person) {
    case PersonPageKind::Directors:
        return GetDirectorName(position);
    case PersonPageKind::Writers:
        return GetWriterName(position);
    case PersonPageKind::Composers:
        return GetComposerName(position);
    default:
        return GetActorName(position); // takes off a voice role's offset
    }
}

// The rows of the current movie's list: the cast in the movie's order; the
// other lists with the movie's last entry first.
QStringList CurrentMovieRows(PersonPageKind::Person person, int movie)
{
    const MovieStore& store = Store();
    QStringList rows;
    // No current movie, or a slot number past the store, gives an empty list rather than an index
    // out of range.
    if (movie < 0 || movie >= store.SlotCount())
        return rows;
    if (person == PersonPageKind::Characters) {
        // Prepending reverses the order: entries A, B, C end up as rows C, B, A.
        for (const QString& entry : CharacterEntries(store.characters[movie]))
            rows.prepend(entry);
        return rows;
    }
    // Composers are the last alternative of this chain; characters have already returned above, as
    // they are held as text entries and not as ids.
    const TextColumn& column = person == PersonPageKind::Actors      ? store.cast
                               : person == PersonPageKind::Directors ? store.directors
                               : person == PersonPageKind::Writers   ? store.writers
                                                                     : store.composers;
    RowArray ids;
    SplitToIdArray(column[movie], ids, u',');
    // For ids 4, 7, 9 the cast gives the names of 4, 7, 9 from top to bottom, while directors,
    // writers and composers give 9, 7, 4. Negative ids name nobody and get no row.
    for (qint32 id : ids) {
        if (id < 0)
            continue;
        if (person == PersonPageKind::Actors)
            rows.append(PersonName(person, id));
        else
            rows.prepend(PersonName(person, id));
    }
    return rows;
}

} // namespace

CSearchPersonPage::CSearchPersonPage(const PersonPageKind& kind, QWidget* parent)
    : CSearchPage(kind.captionNumber, false, parent), m_kind(kind), m_lastFillFamilyNameFirst(FamilyNameFirstSetting())
{
}

CSearchPersonPage::~CSearchPersonPage()
{
    // The fill's callback uses m_model and emits a signal of this class, so the fill is ended
    // while the page is still complete.
    m_fill.Stop();
}

void CSearchPersonPage::BuildControls(QVBoxLayout* layout)
{
    m_edit = new QLineEdit(this);
    RegisterControl(SearchTextId, m_edit);
    layout->addWidget(m_edit);
    // textChanged is emitted for setText as well as for typing, and m_settingText tells the two
    // apart. The test of m_exactBox is needed because kinds without that option never create the
    // box.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (m_kind.typingClearsExact && !m_settingText && m_exactBox)
            m_exactBox->setChecked(false);
    });
    auto* boxes = new QHBoxLayout;
    if (m_kind.exactMatch) {
        m_exactBox = MakeCheckBox(this, QStringLiteral("Exact match"), 1209, false);
        RegisterControl(ExactMatchId, m_exactBox);
        boxes->addWidget(m_exactBox);
    }
    if (m_kind.sortOnFamilyName) {
        m_sortBox = MakeCheckBox(this, QStringLiteral("Sort on family name"), 3274, FamilyNameFirstSetting());
        RegisterControl(SortOnFamilyNameId, m_sortBox);
        // clicked is emitted for the user's clicks but not for setChecked, so bringing the box in
        // line with the setting from code does not write the setting or start a fill.
        connect(m_sortBox, &QCheckBox::clicked, this, &CSearchPersonPage::OnSortClicked);
        boxes->addWidget(m_sortBox);
    }
    boxes->addStretch(1);
    layout->addLayout(boxes);

    auto* lists = new QGridLayout;
    QLabel* currentLabel = MakeLabel(this, m_kind.currentCaption, m_kind.currentLabelText);
    QLabel* allLabel = MakeLabel(this, m_kind.allCaption, m_kind.allLabelText);
    RegisterControl(m_kind.currentLabelId, currentLabel);
    RegisterControl(m_kind.allLabelId, allLabel);
    m_currentList = new QListWidget(this);
    m_currentList->setSelectionMode(QAbstractItemView::SingleSelection);
    UseSearchListColours(m_currentList);
    RegisterControl(CurrentMovieListId, m_currentList);
    m_model = new PersonListModel(this);
    m_allList = new QListView(this);
    m_allList->setModel(m_model);
    m_allList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_allList->setUniformItemSizes(true); // a long list is laid out without asking every row
    UseSearchListColours(m_allList);
    // The viewport, not the list view itself, receives the resize events of the area in which the
    // rows are drawn, and eventFilter compares against it.
    m_allList->viewport()->installEventFilter(this);
    RegisterControl(AllPeopleListId, m_allList);
    lists->addWidget(currentLabel, 0, 0);
    lists->addWidget(allLabel, 0, 1);
    lists->addWidget(m_currentList, 1, 0);
    lists->addWidget(m_allList, 1, 1);
    lists->setRowStretch(1, 1);
    layout->addLayout(lists, 100); // the lists take the page's height

    if (m_kind.placeholderOnOpen)
        ShowPopulating();
    else
        m_model->ShowNothing();
    // Filled before the selection signals are connected, so adding the rows cannot be taken for a
    // pick.
    FillCurrentMovieList();
    connect(m_currentList, &QListWidget::itemSelectionChanged, this, &CSearchPersonPage::OnCurrentMoviePicked);
    // The selection model comes from setModel above, so this connection has to follow it. Giving
    // the view another model later would leave the connection on the old selection model.
    connect(m_allList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSearchPersonPage::OnAllPeoplePicked);
    // Comes last because the callback that delivers the list writes into m_model, and because the
    // names and the list form it records must match what the page shows from now on.
    StartFill();
}

void CSearchPersonPage::FillCurrentMovieList()
{
    for (const QString& row : CurrentMovieRows(m_kind.person, SearchCurrentMovie))
        m_currentList->addItem(row);
}

void CSearchPersonPage::ShowPopulating()
{
    // The lower bound of 1 keeps the division below valid. With a font height of 16 a row counts
    // as 18 pixels, so a viewport 300 pixels high gives 16 rows.
    const int rowHeight = std::max(1, m_allList->fontMetrics().height() + 2);
    m_model->ShowPopulating(m_allList->viewport()->height() / rowHeight);
}

void CSearchPersonPage::StartFill()
{
    PersonListInput input;
    input.source = m_kind.person == PersonPageKind::Characters ? PersonListInput::Characters : PersonListInput::Names;
    // A copy of shared texts, taken here: the worker never reads the store.
    input.texts = PersonNames(m_kind.person);
    m_lastFillFamilyNameFirst = FamilyNameFirstSetting();
    // Kinds without the sort box are built in plain form whatever the setting says.
    // m_lastFillFamilyNameFirst still records the setting itself, as that is what OnSetActive
    // compares.
    input.familyNameFirst = m_kind.sortOnFamilyName && m_lastFillFamilyNameFirst;
    // Must be taken before input is moved into Start. OnAllPeoplePicked indexes this copy with the
    // positions of the finished list, so both have to come from the same texts even if the store
    // changes meanwhile.
    m_storedNames = input.texts;
    m_fill.Start(std::move(input), this, [this](PersonList&& list) {
        m_model->SetList(std::move(list));
        emit listFilled();
    });
}

void CSearchPersonPage::Refill()
{
    // The running fill is stopped first, so that its list, built in the old form, does not replace
    // the placeholder or the new result. While the placeholder is up, OnAllPeoplePicked ignores
    // selections.
    m_fill.Stop();
    ShowPopulating();
    StartFill();
}

bool CSearchPersonPage::OnSetActive()
{
    // Read before the base call, which creates the controls on first activation. A page created
    // just now has already set its box from the setting in BuildControls.
    const bool wasCreated = IsCreated();
    CSearchPage::OnSetActive();
    // Kinds without this option have no m_sortBox, so nothing below may run for them.
    if (!m_kind.sortOnFamilyName)
        return true;
    if (wasCreated) {
        // The box shows the shared setting, which another page may have changed.
        const QSignalBlocker block(m_sortBox);
        m_sortBox->setChecked(FamilyNameFirstSetting());
    }
    // On the first activation StartFill has just recorded the setting, so the two are equal and
    // the list is not built twice. If this page was filled in plain form and another page then
    // turned the setting on, they differ and the list is built again.
    if (m_lastFillFamilyNameFirst != FamilyNameFirstSetting())
        Refill();
    return true;
}

void CSearchPersonPage::OnSortClicked()
{
    const bool checked = m_sortBox->isChecked();
    // The setting is stored before Refill, because StartFill reads it back from there and not from
    // the box. Other pages that are already built catch up in their own OnSetActive.
    UpdateSettings([checked](AppSettings& settings) { settings.SortOnFamilyName = checked ? 1 : 0; });
    Refill();
}

void CSearchPersonPage::OnCurrentMoviePicked()
{
    if (!isVisible())
        return;
    const QList<QListWidgetItem*> selected = m_currentList->selectedItems();
    if (selected.isEmpty())
        return;
    // This may call OnAllPeoplePicked, which finds an empty selection and returns, so the two
    // handlers do not chase each other and the edit keeps the name picked here.
    m_allList->clearSelection();
    TakePick(selected.first()->text());
}

void CSearchPersonPage::OnAllPeoplePicked()
{
    if (!isVisible() || m_model->IsPopulating())
        return;
    const QModelIndexList selected = m_allList->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    // Rows may be sorted, so the row number says nothing about where the name stands in
    // m_storedNames; the model translates it. A negative position marks a row without a person
    // behind it. Characters, and a position beyond the copied names, fall back to the text shown
    // in the row.
    const int position = m_model->PositionAt(row);
    if (position < 0)
        return;
    // The stored name, never the family-name-first form.
    const QString name = m_kind.person == PersonPageKind::Characters || position >= m_storedNames.size()
                             ? m_model->ShownAt(row)
                             : m_storedNames[position];
    m_currentList->clearSelection();
    TakePick(name);
}

void CSearchPersonPage::TakePick(const QString& name)
{
    // For kinds that do not take empty rows, such as actors, an empty name leaves the edit and the
    // exact box as they were, although the other list's selection has been cleared by now.
    if (name.isEmpty() && !m_kind.takesEmptyRows)
        return;
    SetSearchText(name);
    // A picked name is complete, so it is matched exactly. This follows the text change so that
    // the box ends up ticked whatever the edit's handler did.
    if (m_exactBox)
        m_exactBox->setChecked(true);
}

void CSearchPersonPage::SetSearchText(const QString& text)
{
    // setText calls the textChanged handler before it returns, so raising the flag around this one
    // call is enough to mark the change as not typed.
    m_settingText = true;
    m_edit->setText(text);
    m_settingText = false;
}

SearchRequest CSearchPersonPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = m_kind.type;
    // Before the controls exist the text is empty. Without an exact box, or with it unticked,
    // flags keep the value that SearchRequest starts with.
    request.text = m_edit ? m_edit->text() : QString();
    if (m_exactBox && m_exactBox->isChecked())
        request.flags = SearchFlag::Exact;
    return request;
}

// Recomputes the placeholder's row count when the all-people list changes height during a fill.
// Once the real list is in the model, resizing leaves it alone.
bool CSearchPersonPage::eventFilter(QObject* watched, QEvent* event)
{
    // The placeholder text stays in the middle of the list at any height.
    if (event->type() == QEvent::Resize && m_allList && watched == m_allList->viewport() && m_model->IsPopulating())
        ShowPopulating();
    return CSearchPage::eventFilter(watched, event);
}

// Fields left out of the initializer keep their defaults from PersonPageKind, and those named must
// follow the order of declaration. Here typing clears the exact box, so a picked name that is then
// edited is no longer searched as an exact one.
CSearchActorsPage::CSearchActorsPage()
    : CSearchPersonPage({.captionNumber = 1015, .type = SearchType::Actor, .person = PersonPageKind::Actors,
                         .exactMatch = true, .sortOnFamilyName = true, .typingClearsExact = true,
                         .currentLabelId = 1139, .currentLabelText = 1206,
                         .currentCaption = u"Actors from current movie:", .allLabelId = 1144, .allLabelText = 1207,
                         .allCaption = u"Actors from all movies:"})
{
}

// There is no sort option, so OnSetActive ends early and the list is filled once. Typing does not
// clear the exact box on this page; the user unticks it.
CSearchCharactersPage::CSearchCharactersPage()
    : CSearchPersonPage({.captionNumber = 3212, .type = SearchType::Character, .person = PersonPageKind::Characters,
                         .exactMatch = true, .currentLabelId = 1139, .currentLabelText = 1227,
                         .currentCaption = u"Characters from current movie:", .allLabelId = 1144,
                         .allLabelText = 1228, .allCaption = u"Characters from all movies:"})
{
}

// The list opens empty instead of with the placeholder, but a later Refill does show the
// placeholder here too. With no exact box, a pick changes just the edit.
CSearchDirectorsPage::CSearchDirectorsPage()
    : CSearchPersonPage({.captionNumber = 1014, .type = SearchType::Director, .person = PersonPageKind::Directors,
                         .sortOnFamilyName = true, .placeholderOnOpen = false, .takesEmptyRows = true,
                         .currentLabelId = 1454, .currentLabelText = 1223,
                         .currentCaption = u"Directors from current movie:", .allLabelId = 1455,
                         .allLabelText = 1224, .allCaption = u"Directors from all movies:"})
{
}

// Works like the directors page, except that the placeholder is shown from the start.
CSearchWritersPage::CSearchWritersPage()
    : CSearchPersonPage({.captionNumber = 3216, .type = SearchType::Writer, .person = PersonPageKind::Writers,
                         .sortOnFamilyName = true, .takesEmptyRows = true, .currentLabelId = 1509,
                         .currentLabelText = 1232, .currentCaption = u"Writers from current movie:",
                         .allLabelId = 1510, .allLabelText = 1233, .allCaption = u"Writers from all movies:"})
{
}

CSearchComposersPage::CSearchComposersPage()
    : CSearchPersonPage({.captionNumber = 1164, .type = SearchType::Composer, .person = PersonPageKind::Composers,
                         .sortOnFamilyName = true, .takesEmptyRows = true, .currentLabelId = 1511,
                         .currentLabelText = 1234, .currentCaption = u"Soundtrack Composers from current movie:",
                         .allLabelId = 1512, .allLabelText = 1235,
                         .allCaption = u"Soundtrack Composers from all movies:"})
{
}
