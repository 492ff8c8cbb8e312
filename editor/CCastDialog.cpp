/*
 * Edits the cast of a movie by moving persons between a cast list and a list of the persons not in
 * it. m_cast and m_characters run in parallel, and a cast entry is a person's position in the
 * store, with an offset added for a voice role. The first show starts a worker thread that builds
 * the available list; TakeFill receives it on the main thread and fills both lists. The handlers
 * then change the arrays first and rebuild the rows from them. New, Edit and Delete act on the
 * store at once, not on OK.
 */
#include "editor/CCastDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/ActorKeyTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/PersonRenumbering.h"
#include "collection/SortKeys.h"
#include "collection/TextUtilities.h"
#include "editor/CEditActorDialog.h"
#include "editor/PersonListWidgets.h"
#include "search/sheet/PersonListModel.h"
#include "ui/CCover.h"
#include "ui/FancyMessageBox.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WebLinks.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum ButtonId { kAdd = 1066, kRemove = 1067, kNew = 1034, kUp = 1033, kDown = 1074, kDelete = 1035, kEdit = 1538,
                kOk = 1, kCancel = 2 };

// Strips the voice offset: kVoiceRoleOffset + 5 and plain 5 both give person 5. The comparison is
// unsigned so that a large reference, negative as a qint32, is still seen as a voice role.
qint32 PersonOf(qint32 ref)
{
    const quint32 value = static_cast<quint32>(ref);
    return static_cast<qint32>(value >= kVoiceRoleOffset ? value - kVoiceRoleOffset : value);
}

// The default behind m_editPerson, through which OnNew and OnEdit open the editor. True means that
// the user accepted.
bool RunPersonEditor(QWidget* parent, int position)
{
    CEditActorDialog dialog(parent);
    dialog.SetPersonIndex(position);
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

CCastDialog::CCastDialog(QWidget* parent) : QDialog(parent), m_editPerson(RunPersonEditor)
{
    auto* grid = new QGridLayout(this);
    m_castLabel = new QLabel(this);
    m_availableLabel = new QLabel(this);
    m_castList = new QListWidget(this);
    m_availableView = new QListView(this);
    m_available = new PersonListModel(this);
    m_availableView->setModel(m_available);
    // Lets the view measure one row instead of all of them, which matters with a long list of
    // persons.
    m_availableView->setUniformItemSizes(true);
    grid->addWidget(m_castLabel, 0, 0);
    grid->addWidget(m_availableLabel, 0, 2);
    grid->addWidget(m_castList, 1, 0);
    grid->addWidget(m_availableView, 1, 2);

    auto* middle = new QVBoxLayout;
    const std::tuple<int, const char*, int> buttons[] = {
        {kAdd, "<< Add", 1106}, {kRemove, "Remove >>", 1107}, {kNew, "New", 1104}, {kEdit, "Edit", 1003},
        {kUp, "Up", 1115},      {kDown, "Down", 1116},        {kDelete, "Delete", 3215}};
    for (auto [id, english, text] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(english), this);
        LanguageTable::Instance().TranslateControl(b, text);
        // Registers the button under its id; Button finds it only after this, so the enabling and
        // connecting below must come later.
        m_buttons.emplace_back(id, b);
        middle->addWidget(b);
    }
    m_voice = new QCheckBox(QStringLiteral("Voice"), this);
    LanguageTable::Instance().TranslateControl(m_voice, 1044);
    middle->addWidget(m_voice);
    middle->addStretch(1);
    m_photo = new CCover(this);
    m_photo->setMinimumSize(110, 150);
    m_photo->SetDisplayMode(CCover::ControlHeight);
    middle->addWidget(m_photo);
    m_idLabel = new QLabel(this);
    m_customLabel = new QLabel(this);
    m_link = new QPushButton(QStringLiteral("IMDb"), this);
    middle->addWidget(m_idLabel);
    middle->addWidget(m_customLabel);
    middle->addWidget(m_link);
    grid->addLayout(middle, 1, 1);

    auto* bottom = new QHBoxLayout;
    m_characterLabel = new QLabel(QStringLiteral("Character:"), this);
    LanguageTable::Instance().TranslateControl(m_characterLabel, 1805);
    m_character = new QLineEdit(this);
    bottom->addWidget(m_characterLabel);
    bottom->addWidget(m_character, 1);
    m_familyBox = new QCheckBox(QStringLiteral("Sort on family name"), this);
    LanguageTable::Instance().TranslateControl(m_familyBox, 3274);
    bottom->addWidget(m_familyBox);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    LanguageTable::Instance().TranslateControl(cancel, 1051);
    m_buttons.emplace_back(kOk, ok);
    m_buttons.emplace_back(kCancel, cancel);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    grid->addLayout(bottom, 2, 0, 1, 3);

    // These act on a selected row, and none is selected yet. The selection handlers enable them.
    for (QWidget* w : std::initializer_list<QWidget*>{Button(kAdd), Button(kRemove), Button(kUp), Button(kDown),
                                                      m_voice, m_characterLabel, m_character})
        w->setEnabled(false);
    m_link->hide();

    connect(Button(kAdd), &QPushButton::clicked, this, &CCastDialog::OnAdd);
    connect(Button(kRemove), &QPushButton::clicked, this, &CCastDialog::OnRemove);
    connect(Button(kUp), &QPushButton::clicked, this, &CCastDialog::OnUp);
    connect(Button(kDown), &QPushButton::clicked, this, &CCastDialog::OnDown);
    connect(Button(kNew), &QPushButton::clicked, this, &CCastDialog::OnNew);
    connect(Button(kEdit), &QPushButton::clicked, this, &CCastDialog::OnEdit);
    connect(Button(kDelete), &QPushButton::clicked, this, &CCastDialog::OnDelete);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked and textEdited report only what the user does. OnCastSelected can therefore load the
    // box and the edit of another row without those values being written back into the cast.
    connect(m_voice, &QCheckBox::clicked, this, &CCastDialog::OnVoice);
    connect(m_character, &QLineEdit::textEdited, this, &CCastDialog::OnCharacterEdited);
    connect(m_familyBox, &QCheckBox::clicked, this, &CCastDialog::OnSortOnFamilyName);
    connect(m_castList, &QListWidget::itemSelectionChanged, this, &CCastDialog::OnCastSelected);
    connect(m_availableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CCastDialog::OnAvailableSelected);
    connect(m_castList, &QListWidget::itemDoubleClicked, this, &CCastDialog::OnRemove);
    connect(m_availableView, &QListView::doubleClicked, this, &CCastDialog::OnAdd);
    connect(m_link, &QPushButton::clicked, this, [this] {
        const int row = CastRow();
        // A selected cast row wins; otherwise the person comes from the available list. The range
        // check below covers the case where neither has a selection.
        const int person = row >= 0 ? PersonOf(m_cast[row]) : m_available->PositionAt(AvailableRow());
        if (person >= 0 && person < Store().actorKeys.size())
            OpenWebAddress(PersonPageUrl(Settings(), Store().actorKeys[person]).toString(QUrl::FullyEncoded));
    });
    resize(640, 460);
}

CCastDialog::~CCastDialog()
{
    // The worker must be joined before its std::thread member is destroyed, as destroying a
    // joinable thread ends the program.
    StopFill();
}

QPushButton* CCastDialog::Button(int id) const
{
    for (const auto& [buttonId, button] : m_buttons)
        if (buttonId == id)
            return button;
    return nullptr;
}

// Only stores the cast; the rows are built when TakeFill runs, so call this before the dialog is
// shown.
void CCastDialog::SetCast(const RowArray& cast, const TextArray& characters)
{
    m_cast = cast;
    m_characters = characters;
    // Pads with empty names so that each cast row has a character at the same index, which
    // OnCastSelected and the swaps rely on.
    while (m_characters.size() < m_cast.size())
        m_characters.append(QString());
    // The opening state is kept as joined text, the form RemoveActorFromCast works on when a
    // person is deleted.
    m_openingCast = JoinIds(cast, QChar(','));
    m_openingCharacters = JoinTexts(characters, QChar('|'));
}

void CCastDialog::GetCast(RowArray& cast, TextArray& characters) const
{
    cast = m_cast;
    characters = m_characters;
}

// Gives the cast as it was set, less any persons deleted since and in the current numbering,
// because OnDelete also updates the opening texts.
void CCastDialog::GetOpeningCast(RowArray& cast, TextArray& characters) const
{
    cast.clear();
    characters.clear();
    SplitToIdArray(m_openingCast, cast, QChar(','));
    SplitText(m_openingCharacters, characters, QChar('|'));
}

void CCastDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again keeps its lists and edits instead of filling anew.
    if (!m_started)
        StartFill();
}

// True from StartFill until TakeFill has delivered the list. The handlers that change m_list or
// the store's persons refuse to run meanwhile, since the arriving list would replace m_list.
bool CCastDialog::IsPopulating() const
{
    return !m_filled;
}

void CCastDialog::StopFill()
{
    // The flag goes up before the join, so that the worker can leave early and the wait stays
    // short. Without a running worker both steps are skipped or have no effect.
    if (m_stop)
        m_stop->store(true);
    if (m_worker.joinable())
        m_worker.join();
}

void CCastDialog::StartFill()
{
    // A std::thread that is still joinable must not be assigned over, so an earlier worker is
    // ended first.
    StopFill();
    m_started = true;
    m_filled = false;
    m_familyBox->setChecked(Settings().SortOnFamilyName != 0);
    // Works out how many placeholder rows fit the view: a font height of 13 gives rows of 15, and
    // a viewport of 300 then holds 20. The lower bound of 1 rules out a division by zero.
    const int rowHeight = std::max(1, m_availableView->fontMetrics().height() + 2);
    m_available->ShowPopulating(m_availableView->viewport()->height() / rowHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{Button(kAdd), Button(kEdit), Button(kDelete), m_familyBox})
        w->setEnabled(false);
    PersonListInput input;
    input.texts = Store().actorNames; // a copy: the worker reads nothing of the store
    input.familyNameFirst = Settings().SortOnFamilyName != 0;
    // Each fill has a flag of its own. A result still queued from an earlier fill keeps seeing its
    // raised flag, and the shared pointer keeps the flag alive after the dialog is gone.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    QPointer<CCastDialog> self(this);
    PublishSettings(); // the worker reads the settings as they are now
    m_worker = std::thread([self, input = std::move(input), stop = m_stop]() {
        std::optional<PersonList> list = BuildPersonList(input, *stop);
        if (!list)
            return;
        // Widgets may be touched only on the main thread, so the list is posted there. qApp is the
        // receiver because it does not depend on the dialog's lifetime.
        QMetaObject::invokeMethod(
            qApp, [self, stop, list = std::move(*list)]() mutable {
                // Checked when the queued call runs, not when it was posted: by then the dialog
                // may be destroyed, or a newer fill may have raised this flag.
                if (self && !stop->load())
                    self->TakeFill(std::move(list));
            },
            Qt::QueuedConnection);
    });
}

void CCastDialog::TakeFill(PersonList list)
{
    // shown is indexed by a person's position, while order lists positions in display order.
    // Marking the cast first makes the filter a single pass: order 2, 0, 1 with person 0 in the
    // cast becomes 2, 1.
    std::vector<bool> inCast(static_cast<std::size_t>(list.shown.size()), false);
    for (qint32 ref : m_cast)
        if (PersonOf(ref) < list.shown.size())
            inCast[static_cast<std::size_t>(PersonOf(ref))] = true;
    RowArray order;
    for (qint32 position : list.order)
        if (!inCast[static_cast<std::size_t>(position)])
            order.append(position);
    list.order = std::move(order);
    m_list = std::move(list);
    m_filled = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Button(kEdit), Button(kDelete), m_familyBox})
        w->setEnabled(true);
    // Selects the first cast row, or with an empty cast the first available one. The value -1
    // leaves the other list without a selection, as only one of them holds it at a time.
    RebuildCastRows(m_cast.isEmpty() ? -1 : 0);
    ShowAvailable(m_cast.isEmpty() ? 0 : -1);
}

// Follows the same setting that StartFill hands to the worker, so a name added or edited later has
// the same form as its neighbours in m_list.shown.
QString CCastDialog::ShownName(int position) const
{
    const QString& name = Store().actorNames[position];
    return Settings().SortOnFamilyName != 0 ? LastNameFirst(name) : name;
}

void CCastDialog::ShowAvailable(int selectRow)
{
    m_available->SetList(m_list);
    SelectAvailable(selectRow);
    UpdateLabels();
}

// Clearing the list loses its selection, so the caller passes the row to select afterwards, or -1
// for none. The arrays must already be up to date.
void CCastDialog::RebuildCastRows(int selectRow)
{
    m_castList->clear();
    for (qint32 ref : m_cast)
        m_castList->addItem(GetActorName(static_cast<quint32>(ref)));
    SelectCast(selectRow);
    Button(kAdd)->setEnabled(m_available->PositionAt(AvailableRow()) >= 0);
    UpdateLabels();
}

void CCastDialog::UpdateLabels()
{
    const int actors = Store().actorNames.size();
    m_castLabel->setText(PersonCountLabel(1120, m_cast.size(), m_cast.isEmpty()));
    // The number of available persons is worked out rather than read from the model: 100 persons
    // with 3 in the cast show as 97, even while the list is still being filled.
    m_availableLabel->setText(PersonCountLabel(1121, actors - m_cast.size(), actors == 0));
}

void CCastDialog::SelectCast(int row)
{
    // A row outside the list is ignored, so callers can pass -1 or the last row of an emptied
    // cast.
    if (row >= 0 && row < m_castList->count()) {
        m_castList->setCurrentRow(row);
        m_castList->scrollToItem(m_castList->item(row));
    }
}

void CCastDialog::SelectAvailable(int row)
{
    if (row >= 0 && row < m_available->rowCount()) {
        const QModelIndex index = m_available->index(row);
        m_availableView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_availableView->scrollTo(index);
    }
}

int CCastDialog::CastRow() const
{
    return SelectedRow(m_castList);
}

int CCastDialog::AvailableRow() const
{
    return SelectedRow(m_availableView);
}

QStringList CCastDialog::CastTexts() const
{
    return RowTexts(m_castList);
}

QStringList CCastDialog::AvailableTexts() const
{
    return RowTexts(m_available);
}

void CCastDialog::ShowPerson(int position)
{
    const MovieStore& s = Store();
    // A position out of range leaves key and name empty, so the panel falls back to its state for
    // a person without a web id.
    const QString key = position >= 0 && position < s.actorKeys.size() ? s.actorKeys[position] : QString();
    const QString name = position >= 0 && position < s.actorNames.size() ? s.actorNames[position] : QString();
    m_customLabel->setText(key.startsWith(QLatin1Char('x')) || key.startsWith(QLatin1Char('c')) ? GetText(1817)
                                                                                               : QString());
    if (ActorKeyHasWebId(key)) {
        const bool tmdb = IsTmdbActorKey(key);
        m_idLabel->setText(ActorIdText(key));
        m_link->setText(tmdb ? QStringLiteral("TMDb") : QStringLiteral("IMDb"));
        QString tip = LanguageTable::Instance().FormatText(SharedText::ShowPersonOnImdb, QStringLiteral("%s"), {name});
        // The tooltip text is written for IMDb, so for a TMDb key both spellings of that name are
        // swapped after formatting.
        if (tmdb)
            tip.replace(QStringLiteral("IMDb"), QStringLiteral("TMDb")).replace(QStringLiteral("IMDB"), QStringLiteral("TMDb"));
        m_link->setToolTip(tip);
        m_link->show();
    } else {
        m_idLabel->setText(GetText(1818));
        m_link->hide();
    }
    const QString photo = ActorPhotoPath(key);
    // A photo that is missing or fails to load ends in the empty picture, so the previous person's
    // photo does not stay on display.
    if (!photo.isEmpty() && QFile::exists(photo) && m_photo->LoadFile(photo)) {
        m_photo->SetDisplayMode(CCover::Fill);
    } else {
        m_photo->SetImage(Picture());
        m_photo->SetDisplayMode(CCover::ControlHeight);
    }
}

void CCastDialog::OnCastSelected()
{
    const int row = CastRow();
    const bool selected = row >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_characterLabel, m_character, m_voice, Button(kRemove)})
        w->setEnabled(selected);
    Button(kUp)->setEnabled(selected && row > 0);
    Button(kDown)->setEnabled(selected && row < m_cast.size() - 1);
    // With no cast row selected the box and the edit are emptied, so they do not show values of
    // the row that was left.
    if (!selected) {
        m_voice->setChecked(false);
        m_character->clear();
        return;
    }
    // This calls OnAvailableSelected, which finds no position and returns before touching the cast
    // list. That early return keeps the two handlers from clearing each other's selection in turn.
    m_availableView->clearSelection();
    m_voice->setChecked(static_cast<quint32>(m_cast[row]) >= kVoiceRoleOffset);
    m_character->setText(m_characters[row]);
    ShowPerson(PersonOf(m_cast[row]));
}

void CCastDialog::OnAvailableSelected()
{
    const int position = m_available->PositionAt(AvailableRow());
    Button(kAdd)->setEnabled(position >= 0);
    if (position < 0)
        return;
    // Runs OnCastSelected with no row, which also disables Remove, Up and Down; the person is
    // shown after that.
    m_castList->clearSelection();
    for (QWidget* w : std::initializer_list<QWidget*>{m_characterLabel, m_character, m_voice})
        w->setEnabled(false);
    ShowPerson(position);
}

void CCastDialog::OnAdd()
{
    const int row = AvailableRow();
    const int position = m_available->PositionAt(row);
    if (position < 0)
        return;
    m_cast.append(position);
    // Inserting at the new entry's own index keeps the character beside its person. The entry
    // itself is a plain position, so an added person starts without the voice role.
    m_characters.insert(m_cast.size() - 1, QString());
    // The view's rows follow m_list.order one to one, so the row number also serves as the index
    // there.
    m_list.order.removeAt(row);
    m_available->SetList(m_list);
    RebuildCastRows(m_cast.size() - 1);
}

void CCastDialog::OnRemove()
{
    const int row = CastRow();
    if (row < 0 || IsPopulating())
        return;
    // The available list holds plain positions, so the voice offset must go before the person
    // returns to it.
    const qint32 person = PersonOf(m_cast[row]);
    m_cast.removeAt(row);
    if (row < m_characters.size())
        m_characters.removeAt(row);
    m_list.order.append(person);
    // The person was appended at the end; sorting by the shown names puts it back in its place.
    SortIdsByNames(m_list.order, m_list.shown, 0, false);
    m_available->SetList(m_list);
    // The selection stays on the same row, now the next person. Removing row 2 of three selects
    // row 1, and removing the last entry gives -1, which selects nothing.
    RebuildCastRows(std::min(row, m_cast.size() - 1));
}

void CCastDialog::OnUp()
{
    const int row = CastRow();
    if (row <= 0)
        return;
    SwapDWords(m_cast, row, row - 1);
    // The character moves with its person; the voice role needs no step of its own because it is
    // part of the swapped reference.
    std::swap(m_characters[row], m_characters[row - 1]);
    RebuildCastRows(row - 1);
}

void CCastDialog::OnDown()
{
    const int row = CastRow();
    // The last row has nothing below it, and this bound also keeps row + 1 inside both arrays.
    if (row < 0 || row >= m_cast.size() - 1)
        return;
    SwapDWords(m_cast, row, row + 1);
    std::swap(m_characters[row], m_characters[row + 1]);
    RebuildCastRows(row + 1);
}

void CCastDialog::OnVoice(bool on)
{
    const int row = CastRow();
    if (row < 0)
        return;
    const qint32 person = PersonOf(m_cast[row]);
    // Starts from the stripped person, so switching on a role that is already a voice role does
    // not add the offset twice.
    m_cast[row] = on ? static_cast<qint32>(static_cast<quint32>(person) + kVoiceRoleOffset) : person;
}

void CCastDialog::OnCharacterEdited(const QString& text)
{
    const int row = CastRow();
    // Each keystroke goes straight into the array, so there is no pending text to collect when the
    // dialog is accepted.
    if (row >= 0)
        m_characters[row] = text;
}

void CCastDialog::OnSortOnFamilyName(bool on)
{
    Settings().SortOnFamilyName = on ? 1 : 0;
    // Both the form of the names and their order depend on the setting, so the whole list is built
    // again. The setting is written first because StartFill reads it.
    StartFill();
}

void CCastDialog::OnNew()
{
    if (IsPopulating())
        return;
    MovieStore& s = Store();
    const int position = s.actorNames.size();
    // The editor works on a position in the store, so an empty person is appended before it opens.
    // It goes at the end, where it shifts no existing position.
    s.actorNames.append(QString());
    // Fills up a shorter key array first, so that the new key lands at the same index as the new
    // name.
    while (s.actorKeys.size() < position)
        s.actorKeys.append(QString());
    s.actorKeys.append(QString());
    if (!m_editPerson(this, position)) {
        // On cancel the placeholder is taken out of both arrays, which leaves the other persons'
        // positions unchanged.
        s.actorNames.removeAt(position);
        s.actorKeys.removeAt(position);
        UpdateLabels();
        return;
    }
    DatabaseModified = 1;
    // shown must grow with the store, as it is indexed by position. order is left alone because
    // the new person goes straight into the cast.
    m_list.shown.append(ShownName(position));
    m_cast.append(position);
    m_characters.insert(m_cast.size() - 1, QString());
    RebuildCastRows(m_cast.size() - 1);
}

void CCastDialog::OnEdit()
{
    if (IsPopulating())
        return;
    const int castRow = CastRow();
    const int availableRow = AvailableRow();
    const int person = castRow >= 0 ? PersonOf(m_cast[castRow]) : m_available->PositionAt(availableRow);
    if (person < 0 || !m_editPerson(this, person))
        return;
    // Only the shown name is refreshed; order is not sorted again, so an edited person keeps its
    // row until the list is next sorted.
    m_list.shown[person] = ShownName(person);
    if (castRow >= 0) {
        RebuildCastRows(castRow);
    } else {
        m_available->SetList(m_list);
        SelectAvailable(availableRow);
    }
    // Called directly because the same row may be selected as before, and then no selection change
    // would bring the edited details to the panel.
    ShowPerson(person);
}

void CCastDialog::OnDelete()
{
    if (IsPopulating())
        return;
    const int availableRow = AvailableRow();
    // Here the available list goes first, and the cast row is dropped to -1 so that the later
    // steps know which list to reselect.
    const int castRow = availableRow >= 0 ? -1 : CastRow();
    const int person = availableRow >= 0 ? m_available->PositionAt(availableRow)
                                         : (castRow >= 0 ? PersonOf(m_cast[castRow]) : -1);
    if (person < 0)
        return;
    LanguageTable& table = LanguageTable::Instance();
    const QString name = Store().actorNames[person];
    if (ShowFancyMessageBox(table.FormatText(1809, QStringLiteral("%s"), {name}),
                            FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
        return;
    // A person still in use needs a second yes. Up to this point nothing has been changed, so
    // either refusal leaves everything as it was.
    if (IsActorReferenced(person)
        && ShowFancyMessageBox(table.FormatText(1810, QStringLiteral("%s"), {name}),
                               FancyButtonsYesNo | FancyIconError) != FancyResultYes)
        return;
    m_personsDeleted = true;
    DeleteActorEverywhere(person);
    // The opening cast must lose the person too; otherwise its positions would point at the wrong
    // persons once the store has closed the gap.
    RemoveActorFromCast(m_openingCast, m_openingCharacters, person);
    // The dialog's own cast: the same rule as every movie's.
    QString cast = JoinIds(m_cast, QChar(','));
    QString characters = JoinTexts(m_characters, QChar('|'));
    RemoveActorFromCast(cast, characters, person);
    m_cast.clear();
    m_characters.clear();
    SplitToIdArray(cast, m_cast, QChar(','));
    SplitText(characters, m_characters, QChar('|'));
    // Restores the parallel lengths in case the joined text splits into fewer characters than
    // there are cast entries.
    while (m_characters.size() < m_cast.size())
        m_characters.append(QString());
    m_list.shown.removeAt(person);
    RowArray order;
    for (qint32 position : m_list.order)
        if (position != person)
            order.append(position > person ? position - 1 : position);
    m_list.order = std::move(order);
    m_available->SetList(m_list);
    if (availableRow >= 0) {
        RebuildCastRows(-1);
        // Stays on the same row, or on the new last one if the bottom row was deleted; an emptied
        // list gives -1 and selects nothing.
        SelectAvailable(std::min(availableRow, m_available->rowCount() - 1));
    } else {
        RebuildCastRows(std::min(castRow, m_cast.size() - 1));
    }
    UpdateLabels();
}
