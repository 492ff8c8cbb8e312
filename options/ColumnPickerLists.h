#pragma once
// The pair of lists with which an options page picks columns: the columns
// still available, listed by name, and the chosen ones in their order, with
// the Add, Remove, Move Up, Move Down and Default buttons and a double click
// that moves a column across. Title is always among the chosen and cannot
// be removed; a page may cap how many are chosen. The page keeps its own
// layout and control numbers; this holds the rules.
#include <QObject>
#include <QVector>

#include <climits>
#include <functional>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;

class ColumnPickerLists : public QObject
{
    Q_OBJECT
public:
    struct Rules
    {
        std::function<bool(int columnId)> offered; // ids 0..63 that may be picked
        QVector<int> defaultColumns;
        int maxChosen = INT_MAX;
    };
    struct Buttons
    {
        QAbstractButton* add = nullptr;
        QAbstractButton* remove = nullptr;
        QAbstractButton* moveUp = nullptr;
        QAbstractButton* moveDown = nullptr;
        QAbstractButton* defaults = nullptr;
    };

    ColumnPickerLists(QListWidget* available, QListWidget* chosen, const Buttons& buttons, Rules rules,
                      QObject* parent);

    // The column's name in the lists; never empty (a custom field the user
    // has not named, a heading without wording).
    static QString ColumnName(int columnId);

    // Fills both lists: the given columns that are offered, each once and up
    // to the cap, chosen in their order; every other offered column available.
    void Fill(const QVector<int>& chosen);
    void Add();
    void Remove();
    void Move(int step);
    void RestoreDefaults();

    QVector<int> Chosen() const;
    QVector<int> Available() const;
    // The id of the chosen list's current row, -1 for none.
    int CurrentChosen() const;

signals:
    // The user changed the chosen columns or their order.
    void ChosenChanged();
    // The current row of the chosen list moved.
    void CurrentChosenChanged();

private:
    void AddAvailable(QListWidgetItem* item);
    void UpdateButtons();
    void Changed();

    QListWidget* m_available;
    QListWidget* m_chosen;
    Buttons m_buttons;
    Rules m_rules;
};
