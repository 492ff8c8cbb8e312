/*
 * Lets the user move names between a chosen list and the remaining names of one kind, and edits
 * the global list behind them. m_chosen holds positions in that global list for tags too; tag ids
 * are translated only in SetSelection and GetSelection. Commands that change entries or their
 * order update m_chosen or the global arrays first and then call RefillLists, which rebuilds both
 * lists and sets the selection. Selecting in one list clears the other, and m_refilling mutes the
 * selection handlers while the code itself changes the lists. SetKind has to come before
 * SetSelection, because the kind decides how references are read.
 */
#include "editor/CEditPersonsDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/SortKeys.h"
#include "collection/TextUtilities.h"
#include "editor/CAddPersonDialog.h"
#include "editor/PersonListWidgets.h"
#include "search/sheet/PersonListModel.h"
#include "ui/FancyMessageBox.h"
#include "platform/UiColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Keys under which the constructor stores the buttons and Button() finds them. They must stay
// distinct, since the lookup returns the first match.
enum ButtonId { kAdd = 1248, kRemove = 1073, kNew = 1433, kEdit = 1184, kUp = 1033, kDown = 1074, kDelete = 1035,
                kMoreColours = 1460, kOk = 1 };

// Gives the text number of the word that OnDelete puts into its question. Tags leave the switch by
// break and share the final return with any value not listed.
int KindWord(PersonKind kind)
{
    switch (kind) {
    case PersonKind::Directors:
        return 3253;
    case PersonKind::Writers:
        return 3254;
    case PersonKind::Composers:
        return 3255;
    case PersonKind::Tags:
        break;
    }
    return 3273;
}

QIcon Swatch(quint32 colorRef)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(ColorFromColorRef(colorRef));
    return QIcon(pixmap);
}

// Default way to ask for a name, used until SetNameAsker replaces it. A null name means there is
// nothing to preset, as OnNew passes it, while an empty but non-null one is still set. Cancelling
// gives nullopt, so callers can tell it from an accepted empty text.
std::optional<QString> AskNameModally(QWidget* parent, const QString& caption, bool tagMode, const QString& name)
{
    CAddPersonDialog dialog(parent);
    dialog.SetCaption(caption, tagMode);
    if (!name.isNull())
        dialog.SetName(name);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetName();
}
} // namespace

// Builds the controls for all kinds at once; which of them are visible is settled in showEvent,
// when the kind is known.
CEditPersonsDialog::CEditPersonsDialog(QWidget* parent) : QDialog(parent), m_askName(AskNameModally)
{
    auto* grid = new QGridLayout(this);
    m_chosenLabel = new QLabel(this);
    m_availableLabel = new QLabel(this);
    m_chosenList = new QListWidget(this);
    m_chosenList->setAlternatingRowColors(true);
    m_chosenList->setStyleSheet(QStringLiteral("QListWidget { alternate-background-color: white; background: rgb(240,255,240); }"));
    m_availableView = new QListView(this);
    m_available = new PersonListModel(this);
    m_availableView->setModel(m_available);
    m_availableView->setUniformItemSizes(true);
    m_availableView->setAlternatingRowColors(true);
    m_availableView->setStyleSheet(QStringLiteral("QListView { alternate-background-color: white; background: rgb(240,255,240); }"));
    grid->addWidget(m_chosenLabel, 0, 0);
    grid->addWidget(m_availableLabel, 0, 2);
    grid->addWidget(m_chosenList, 1, 0, 8, 1);
    grid->addWidget(m_availableView, 1, 2, 8, 1);

    const std::pair<int, const char*> buttons[] = {{kAdd, "<< Add"}, {kRemove, "Remove >>"}, {kNew, "New"},
                                                   {kEdit, "Edit"},  {kUp, "Up"},            {kDown, "Down"},
                                                   {kDelete, "Delete"}};
    // Paired with the array above by index, so both need the same order and length.
    const std::pair<int, int> texts[] = {{kAdd, 1106}, {kRemove, 1107}, {kNew, 1104}, {kEdit, 1105},
                                         {kUp, 1115},  {kDown, 1116},   {kDelete, 3215}};
    int row = 1;
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[i].second), this);
        LanguageTable::Instance().TranslateControl(b, texts[i].second);
        m_buttons.emplace_back(buttons[i].first, b);
        grid->addWidget(b, row++, 1);
    }
    // The lists span rows 1 to 8 while the seven buttons fill rows 1 to 7; the stretch in row 8
    // takes the spare height and keeps the buttons together at the top.
    grid->setRowStretch(8, 1);
    m_familyBox = new QCheckBox(QStringLiteral("Sort on family name"), this);
    LanguageTable::Instance().TranslateControl(m_familyBox, 3274);
    grid->addWidget(m_familyBox, 9, 2);
    m_colourLabel = new QLabel(QStringLiteral("Tag color:"), this);
    LanguageTable::Instance().TranslateControl(m_colourLabel, 1830);
    m_colours = new QComboBox(this);
    m_moreColours = new QPushButton(QStringLiteral("..."), this);
    m_buttons.emplace_back(kMoreColours, m_moreColours);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colourLabel);
    colourRow->addWidget(m_colours, 1);
    colourRow->addWidget(m_moreColours);
    grid->addLayout(colourRow, 9, 0);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    LanguageTable::Instance().TranslateControl(ok, 1050);
    m_buttons.emplace_back(kOk, ok);
    grid->addWidget(ok, 9, 1);
    ok->setDefault(true);

    // The findData test keeps the colour from the settings from appearing twice when it equals one
    // of the five fixed ones. The colour itself is the item's data, and the item has no text.
    for (quint32 c : {0x006400u, 0x00008Bu, 0x008CFFu, 0xA9A9A9u, 0x8B008Bu,
                      static_cast<quint32>(Settings().LabelsColor)})
        if (m_colours->findData(c) < 0)
            m_colours->addItem(Swatch(c), QString(), c);

    // New and OK are left out because they need no selected entry. This has to follow the creation
    // of the buttons, as Button() gives null for an id not yet stored.
    for (int id : {kAdd, kRemove, kEdit, kUp, kDown, kDelete, kMoreColours})
        Button(id)->setEnabled(false);
    m_colours->setEnabled(false);

    connect(Button(kAdd), &QPushButton::clicked, this, &CEditPersonsDialog::OnAdd);
    connect(Button(kRemove), &QPushButton::clicked, this, &CEditPersonsDialog::OnRemove);
    connect(Button(kUp), &QPushButton::clicked, this, &CEditPersonsDialog::OnUp);
    connect(Button(kDown), &QPushButton::clicked, this, &CEditPersonsDialog::OnDown);
    connect(Button(kNew), &QPushButton::clicked, this, &CEditPersonsDialog::OnNew);
    connect(Button(kEdit), &QPushButton::clicked, this, &CEditPersonsDialog::OnEdit);
    connect(Button(kDelete), &QPushButton::clicked, this, &CEditPersonsDialog::OnDelete);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_familyBox, &QCheckBox::clicked, this, &CEditPersonsDialog::OnSortOnFamilyName);
    connect(m_colours, &QComboBox::activated, this, &CEditPersonsDialog::OnColourChosen);
    connect(m_moreColours, &QPushButton::clicked, this, [this] {
        const int entry = SelectedEntry();
        if (entry < 0)
            return;
        const QColor chosen = QColorDialog::getColor(ColorFromColorRef(Store().tagColors[entry]), this);
        if (!chosen.isValid())
            return;
        // Packs the colour with red in the lowest byte, the layout of the stored tag colours: red
        // 255, green 128, blue 0 becomes 0x0080FF.
        const quint32 ref = static_cast<quint32>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
        if (m_colours->findData(ref) < 0)
            m_colours->addItem(Swatch(ref), QString(), ref);
        m_colours->setCurrentIndex(m_colours->findData(ref));
        Store().tagColors[entry] = ref;
        DatabaseModified = 1;
    });
    // A row chosen here takes the selection away from the available list, so that the two lists
    // never compete for the role of the selected entry.
    connect(m_chosenList, &QListWidget::currentRowChanged, this, [this] {
        if (m_refilling)
            return;
        if (ChosenRow() >= 0)
            m_availableView->clearSelection();
        UpdateButtons(true);
        ShowTagColour();
    });
    // Catches selection changes that leave the current row as it was, such as deselecting it, for
    // which currentRowChanged does not fire.
    connect(m_chosenList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_refilling)
            UpdateButtons(true);
    });
    connect(m_availableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_refilling)
            return;
        // The guard stops the chosen list's handlers from answering this clearing. Resetting the
        // current row as well matters: otherwise a later click on that same row would not count as
        // a row change, and the available list would keep its selection.
        if (AvailableRow() >= 0) {
            m_refilling = true;
            m_chosenList->clearSelection();
            m_chosenList->setCurrentRow(-1);
            m_refilling = false;
        }
        UpdateButtons(false);
        ShowTagColour();
    });
    connect(m_chosenList, &QListWidget::itemDoubleClicked, this, &CEditPersonsDialog::OnRemove);
    connect(m_availableView, &QListView::doubleClicked, this, &CEditPersonsDialog::OnAdd);
    resize(560, 420);
}

CEditPersonsDialog::~CEditPersonsDialog() = default;

// Linear search over the few stored pairs; an unknown id gives null, which the callers in this
// class do not test for.
QPushButton* CEditPersonsDialog::Button(int id) const
{
    for (const auto& [buttonId, button] : m_buttons)
        if (buttonId == id)
            return button;
    return nullptr;
}

// Drops the cached sorted names, which belong to the previous kind's list. m_chosen is left alone,
// so SetSelection should follow.
void CEditPersonsDialog::SetKind(PersonKind kind)
{
    m_kind = kind;
    m_sortedValid = false;
}

void CEditPersonsDialog::SetSelection(const RowArray& references)
{
    m_chosen.clear();
    const int count = PersonNames(m_kind).size();
    for (qint32 ref : references) {
        if (m_kind == PersonKind::Tags) {
            // Turns the id into its position: with tagIds {10, 20, 30}, id 20 gives 1 and id 99
            // gives -1 and is dropped. The upper bound is tested too because ids and names are
            // separate arrays.
            const int position = FindInDWordArray(static_cast<quint32>(ref), Store().tagIds, -1);
            if (position >= 0 && position < count)
                m_chosen.append(position);
        } else if (ref >= 0 && ref < count) {
            m_chosen.append(ref);
        }
    }
    // Tags are kept in name order, so the order they came in is lost; for the other kinds the
    // given order is part of the data and stays.
    if (m_kind == PersonKind::Tags)
        SortChosenTags();
}

void CEditPersonsDialog::SetTexts(const QString& title, const QString& newCaption, const QString& editCaption)
{
    setWindowTitle(title);
    m_newCaption = newCaption;
    m_editCaption = editCaption;
}

// Reverses the translation of SetSelection with the ids as they are now. This holds after
// deletions because OnDelete renumbers m_chosen along with the global list.
void CEditPersonsDialog::GetSelection(RowArray& references) const
{
    references.clear();
    for (qint32 position : m_chosen)
        references.append(m_kind == PersonKind::Tags ? static_cast<qint32>(Store().tagIds[position]) : position);
}

void CEditPersonsDialog::showEvent(QShowEvent* event)
{
    const bool tags = m_kind == PersonKind::Tags;
    m_colourLabel->setVisible(tags);
    m_colours->setVisible(tags);
    m_moreColours->setVisible(tags);
    m_familyBox->setVisible(!tags);
    // Setting the box from code does not emit clicked, so OnSortOnFamilyName does not run here.
    m_familyBox->setChecked(Settings().SortOnFamilyName != 0);
    // Asks for the first chosen row; with nothing chosen the request is ignored and no row is
    // selected.
    RefillLists(0, -1);
    ShowTagColour();
    QDialog::showEvent(event);
}

// Tags are never turned round, whatever the setting says.
bool CEditPersonsDialog::FamilyNames() const
{
    return m_kind != PersonKind::Tags && Settings().SortOnFamilyName != 0;
}

void CEditPersonsDialog::SortChosenTags()
{
    SortIdsByNames(m_chosen, Store().tagNames, 0, false);
}

// Rebuilds both lists from m_chosen and the global names, then selects the given row; -1 means no
// selection in that list. Callers must have brought m_chosen in line with the global list before,
// since its positions are used as indexes unchecked.
void CEditPersonsDialog::RefillLists(int chosenRow, int availableRow)
{
    // Without the guard, clearing and filling would run the selection handlers against half-built
    // lists.
    m_refilling = true;
    const TextArray& names = PersonNames(m_kind);
    m_chosenList->clear();
    for (qint32 position : m_chosen)
        m_chosenList->addItem(names[position]);
    // One flag per global entry makes the test for chosen entries below a single lookup instead of
    // a search through m_chosen for every name.
    std::vector<bool> chosen(static_cast<std::size_t>(names.size()), false);
    for (qint32 position : m_chosen)
        chosen[static_cast<std::size_t>(position)] = true;
    if (!m_sortedValid) {
        // Shown names and their order are made again only after a change of
        // the names or of the family-name setting.
        m_sorted = PersonList();
        for (int i = 0; i < names.size(); ++i) {
            m_sorted.shown.append(FamilyNames() ? LastNameFirst(names[i]) : names[i]);
            m_sorted.order.append(i);
        }
        SortIdsByNames(m_sorted.order, m_sorted.shown, 0, false);
        m_sortedValid = true;
    }
    // The model gets all shown names but only the unchosen positions in its order, so its rows
    // still lead back to global positions. With sorted order {1, 2, 0} and entry 0 chosen, the
    // order becomes {1, 2}.
    PersonList list;
    list.shown = m_sorted.shown;
    for (qint32 position : m_sorted.order)
        if (!chosen[static_cast<std::size_t>(position)])
            list.order.append(position);
    m_available->SetList(std::move(list));
    m_chosenLabel->setText(PersonCountLabel(1120, m_chosen.size(), m_chosen.isEmpty()));
    m_availableLabel->setText(PersonCountLabel(1121, m_available->rowCount(), m_available->rowCount() == 0));
    // Released before the selection is set, so that the handlers do run for it, clear the other
    // list and show the tag colour.
    m_refilling = false;
    SelectChosen(chosenRow);
    SelectAvailable(availableRow);
    // Needed even after the handlers, because no signal comes when neither row can be selected.
    UpdateButtons(chosenRow >= 0 || availableRow < 0);
}

// Ignores rows out of range, which lets callers pass -1 or a row computed for a list that has
// become empty.
void CEditPersonsDialog::SelectChosen(int row)
{
    if (row >= 0 && row < m_chosenList->count()) {
        m_chosenList->setCurrentRow(row);
        m_chosenList->setFocus();
    }
}

void CEditPersonsDialog::SelectAvailable(int row)
{
    if (row >= 0 && row < m_available->rowCount()) {
        const QModelIndex index = m_available->index(row);
        m_availableView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_availableView->scrollTo(index);
        m_availableView->setFocus();
    }
}

int CEditPersonsDialog::ChosenRow() const
{
    return SelectedRow(m_chosenList);
}

int CEditPersonsDialog::AvailableRow() const
{
    return SelectedRow(m_availableView);
}

QStringList CEditPersonsDialog::ChosenTexts() const
{
    return RowTexts(m_chosenList);
}

QStringList CEditPersonsDialog::AvailableTexts() const
{
    return RowTexts(m_available);
}

int CEditPersonsDialog::SelectedEntry(bool* fromChosen) const
{
    const int chosenRow = ChosenRow();
    if (fromChosen)
        *fromChosen = chosenRow >= 0;
    if (chosenRow >= 0)
        return m_chosen[chosenRow];
    return m_available->PositionAt(AvailableRow());
}

// fromChosen tells which list's selection enables the colour controls; the other buttons look at
// both. Up and Down need a neighbour to swap with: of three rows, row 0 can only go down and row 2
// only up. They stay off for tags, whose order follows the names.
void CEditPersonsDialog::UpdateButtons(bool fromChosen)
{
    const int chosenRow = ChosenRow();
    const int availableRow = AvailableRow();
    const bool tags = m_kind == PersonKind::Tags;
    Button(kAdd)->setEnabled(availableRow >= 0);
    Button(kRemove)->setEnabled(chosenRow >= 0);
    Button(kUp)->setEnabled(!tags && chosenRow > 0);
    Button(kDown)->setEnabled(!tags && chosenRow >= 0 && chosenRow < m_chosen.size() - 1);
    Button(kEdit)->setEnabled(chosenRow >= 0 || availableRow >= 0);
    Button(kDelete)->setEnabled(chosenRow >= 0 || availableRow >= 0);
    const bool colour = fromChosen ? chosenRow >= 0 : availableRow >= 0;
    m_colours->setEnabled(colour);
    m_moreColours->setEnabled(colour);
}

void CEditPersonsDialog::ShowTagColour()
{
    if (m_kind != PersonKind::Tags)
        return;
    const int entry = SelectedEntry();
    // The colour array can be shorter than the list of tags, which is also why OnNew pads it.
    if (entry < 0 || entry >= Store().tagColors.size())
        return;
    const quint32 colour = Store().tagColors[entry];
    // A colour not yet offered is added first, so the lookup below finds it. Selecting it from
    // code does not emit activated, so nothing is written back to the tag.
    if (m_colours->findData(colour) < 0)
        m_colours->addItem(Swatch(colour), QString(), colour);
    m_colours->setCurrentIndex(m_colours->findData(colour));
}

void CEditPersonsDialog::OnColourChosen(int comboIndex)
{
    const int entry = SelectedEntry();
    if (m_kind != PersonKind::Tags || entry < 0 || comboIndex < 0)
        return;
    Store().tagColors[entry] = m_colours->itemData(comboIndex).toUInt();
    DatabaseModified = 1;
}

void CEditPersonsDialog::OnAdd()
{
    const int row = AvailableRow();
    const int position = m_available->PositionAt(row);
    if (position < 0)
        return;
    m_chosen.append(position);
    if (m_kind == PersonKind::Tags)
        SortChosenTags();
    // The model still counts the row being taken away, so the last row afterwards is rowCount() -
    // 2. Adding row 4 of 5 selects row 3; adding the only row gives -1 and selects nothing.
    RefillLists(-1, std::min(row, m_available->rowCount() - 2));
}

void CEditPersonsDialog::OnRemove()
{
    const int row = ChosenRow();
    if (row < 0)
        return;
    m_chosen.removeAt(row);
    // m_chosen is already shorter here, so size() - 1 is the new last row: removing row 2 of 3
    // selects row 1, and removing the only row gives -1.
    RefillLists(std::min(row, m_chosen.size() - 1), -1);
}

void CEditPersonsDialog::OnUp()
{
    const int row = ChosenRow();
    // Checked again although the button is disabled in these cases, because the handler is public
    // and can be called directly.
    if (row <= 0 || m_kind == PersonKind::Tags)
        return;
    SwapDWords(m_chosen, row, row - 1);
    RefillLists(row - 1, -1);
}

void CEditPersonsDialog::OnDown()
{
    const int row = ChosenRow();
    if (row < 0 || row >= m_chosen.size() - 1 || m_kind == PersonKind::Tags)
        return;
    SwapDWords(m_chosen, row, row + 1);
    RefillLists(row + 1, -1);
}

void CEditPersonsDialog::OnNew()
{
    const bool tags = m_kind == PersonKind::Tags;
    const std::optional<QString> name = m_askName(this, m_newCaption, tags, QString());
    if (!name)
        return;
    MovieStore& s = Store();
    TextArray& names = PersonNames(m_kind);
    // Taken before the append, so it is the index the new name will get.
    const int position = names.size();
    if (tags) {
        const quint32 id = NewTagId(s.tagIds);
        // Fills gaps left by tags without a colour, so that the colour appended below lands at the
        // same index as the new id.
        while (s.tagColors.size() < s.tagIds.size())
            s.tagColors.append(0x0000FF);
        s.tagIds.append(id);
        s.tagColors.append(0x0000FF); // red
    }
    names.append(*name);
    m_sortedValid = false;
    DatabaseModified = 1;
    m_chosen.append(position);
    if (!tags) {
        RefillLists(m_chosen.size() - 1, -1);
        return;
    }
    // Sorting moves the new tag to an unknown row, so it is looked up again by its name to select
    // it.
    SortChosenTags();
    int row = 0;
    while (row < m_chosen.size() && names[m_chosen[row]] != *name)
        ++row;
    RefillLists(row, -1);
}

void CEditPersonsDialog::OnEdit()
{
    bool fromChosen = false;
    const int entry = SelectedEntry(&fromChosen);
    if (entry < 0)
        return;
    const int chosenRow = ChosenRow();
    const int availableRow = AvailableRow();
    TextArray& names = PersonNames(m_kind);
    const std::optional<QString> name = m_askName(this, m_editCaption, m_kind == PersonKind::Tags, names[entry]);
    if (!name)
        return;
    // Only the text changes; the entry keeps its position and a tag its id, so m_chosen needs no
    // renumbering.
    names[entry] = *name;
    m_sortedValid = false;
    DatabaseModified = 1;
    if (m_kind == PersonKind::Tags && fromChosen)
        SortChosenTags();
    RefillLists(chosenRow, availableRow);
}

void CEditPersonsDialog::OnDelete()
{
    bool fromChosen = false;
    const int entry = SelectedEntry(&fromChosen);
    if (entry < 0)
        return;
    // Read before the deletion, while rows and positions still match.
    const int row = fromChosen ? ChosenRow() : AvailableRow();
    TextArray& names = PersonNames(m_kind);
    // The question is asked only for an entry in use; an unused one goes without asking.
    if (IsPersonReferenced(m_kind, entry)) {
        LanguageTable& table = LanguageTable::Instance();
        const QString word = GetText(KindWord(m_kind));
        const QString caption = table.FormatText(1821, QStringLiteral("%s"), {word});
        const QString text = table.FormatText(1823, QStringLiteral("%s%s"), {names[entry], word});
        if (ShowFancyMessageBoxWithCaption(caption, text, FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
            return;
    }
    DeletePersonEverywhere(m_kind, entry);
    m_sortedValid = false;
    // The deleted entry must leave m_chosen, or its old position would now stand for the name that
    // moved up into it.
    if (fromChosen)
        m_chosen.removeAt(row);
    // Entries behind the deleted one moved down by one. Deleting entry 5 from chosen {2, 5, 7}
    // leaves {2, 7} above and {2, 6} after this loop.
    for (qint32& position : m_chosen.items())
        if (position > entry)
            --position;
    if (fromChosen) {
        RefillLists(std::min(row, m_chosen.size() - 1), -1);
    } else {
        // Muted because the lists on screen still carry positions from before the deletion.
        m_refilling = true;
        m_chosenList->setCurrentRow(-1);
        m_refilling = false;
        RefillLists(-1, std::min(row, m_available->rowCount() - 2));
    }
}

// Changes the shared setting, not just this dialog. Only the available list is shown and sorted by
// family name; the chosen list keeps its order and the names as stored.
void CEditPersonsDialog::OnSortOnFamilyName(bool on)
{
    Settings().SortOnFamilyName = on ? 1 : 0;
    m_sortedValid = false;
    RefillLists(ChosenRow(), -1);
}
