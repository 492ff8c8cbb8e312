#pragma once
// The persons and tags picker: the ordered directors, writers, composers or
// tags of one movie chosen out of the global list of that kind, and the
// upkeep of that list (New, Edit, Delete with every movie rewritten, tag
// colours). Changes to the global lists and movies are made at once and
// stay whatever way the dialog closes; the caller reads GetSelection after
// any close. The available list is a virtual list with type-ahead.
#include "collection/CheckedArray.h"
#include "collection/PersonRenumbering.h"
#include "search/sheet/PersonListBuild.h"

#include <QDialog>
#include <functional>

class PersonListModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;

class CEditPersonsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CEditPersonsDialog(QWidget* parent = nullptr);
    ~CEditPersonsDialog() override;

    void SetKind(PersonKind kind);
    // Person kinds: positions (those outside the list are dropped); tags:
    // tag ids (unknown ids are dropped).
    void SetSelection(const RowArray& references);
    void SetTexts(const QString& title, const QString& newCaption, const QString& editCaption);
    // Positions, or tag ids for tags, in the chosen order.
    void GetSelection(RowArray& references) const;

    // How the name dialog is run: the caption, tag mode and preset name;
    // the entered name, or nullopt when not confirmed. Tests put in their own.
    using NameAsker = std::function<std::optional<QString>(QWidget*, const QString&, bool, const QString&)>;
    void SetNameAsker(NameAsker asker) { m_askName = std::move(asker); }

    // Commands (the buttons' handlers).
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnSortOnFamilyName(bool on);
    void OnColourChosen(int comboIndex);

    // The rows of both lists as shown, the selected rows (-1 for none).
    QStringList ChosenTexts() const;
    QStringList AvailableTexts() const;
    int ChosenRow() const;
    int AvailableRow() const;
    void SelectChosen(int row);
    void SelectAvailable(int row);
    QListView* AvailableView() const { return m_availableView; }
    QPushButton* Button(int id) const;
    QLabel* ChosenLabel() const { return m_chosenLabel; }
    QLabel* AvailableLabel() const { return m_availableLabel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefillLists(int chosenRow, int availableRow);
    void SortChosenTags();
    void UpdateButtons(bool fromChosen);
    void ShowTagColour();
    // The selected entry's position in the global list: chosen first, else
    // available; fromChosen tells which; -1 for none.
    int SelectedEntry(bool* fromChosen = nullptr) const;
    bool FamilyNames() const;

    PersonKind m_kind = PersonKind::Directors;
    RowArray m_chosen;
    bool m_refilling = false;
    PersonList m_sorted; // every entry: shown names and the sorted order
    bool m_sortedValid = false;
    QString m_newCaption, m_editCaption;
    NameAsker m_askName;

    QListWidget* m_chosenList;
    QListView* m_availableView;
    PersonListModel* m_available;
    QLabel* m_chosenLabel;
    QLabel* m_availableLabel;
    QCheckBox* m_familyBox;
    QLabel* m_colourLabel;
    QComboBox* m_colours;
    QPushButton* m_moreColours;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
};
