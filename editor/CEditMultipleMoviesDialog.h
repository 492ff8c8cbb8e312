#pragma once
// Sets chosen properties of several movies at once. It opens with the
// values of the first selected movie; every property the user touches is
// marked (its label bold and red) and only the marked ones are written, into
// every selected movie that is not locked, when the user applies them.
// exec() gives Accepted only when something was written.
#include "editor/model/MultipleMoviesEdit.h"

#include <QDialog>
#include <QHash>

class CCoverFlow;
class CRatingBar;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class CEditMultipleMoviesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CEditMultipleMoviesDialog(QWidget* parent = nullptr);

    // Appends the movies (two or more, existing ones) before the dialog runs;
    // the first one's values fill the controls.
    void SetSelection(const QList<int>& movies);

    quint32 Marks() const { return m_marks; }
    bool IsMarked(quint32 mark) const { return (m_marks & mark) != 0; }
    // The widget that shows the mark: the label, or the check box itself.
    QWidget* Label(quint32 mark) const { return m_labels.value(mark); }
    const MultiEditValues& Values() const { return m_values; }

    // Applies the marked properties; ends with Accepted when anything was
    // written, else as with Cancel.
    void accept() override;

    // The controls, for the main window's tests.
    QComboBox* container = nullptr;
    QComboBox* codec = nullptr;
    QComboBox* source = nullptr;
    QComboBox* service = nullptr;
    QLineEdit* location = nullptr;
    QLineEdit* price = nullptr;
    QSpinBox* playCount = nullptr;
    QCheckBox* lock = nullptr;
    QCheckBox* swap = nullptr;
    QPushButton* okButton = nullptr;

private:
    void Build();
    void Fill();
    void ReadControls();
    void Mark(quint32 mark);
    void SetLabelMarked(quint32 mark, bool on);
    QLabel* AddLabel(quint32 mark, int number, const char* caption);
    void ShowServiceByState();

    QList<int> m_selection;
    MultiEditValues m_values;
    quint32 m_marks = 0;
    bool m_filling = false;
    QHash<quint32, QWidget*> m_labels;

    CCoverFlow* m_covers = nullptr;
    QComboBox* m_system = nullptr;
    QComboBox* m_region = nullptr;
    QComboBox* m_medium = nullptr;
    QComboBox* m_case = nullptr;
    QComboBox* m_aspect = nullptr;
    QComboBox* m_resolution = nullptr;
    QComboBox* m_collection = nullptr;
    QPlainTextEdit* m_comments = nullptr;
    QDateEdit* m_lastPlayed = nullptr;
    QLabel* m_lastPlayedText = nullptr;
    CRatingBar* m_rating = nullptr;
    QLabel* m_ratingText = nullptr;
    QCheckBox* m_wish = nullptr;
    QCheckBox* m_own = nullptr;
    QCheckBox* m_shortList = nullptr;
    QCheckBox* m_favourite = nullptr;
    QCheckBox* m_menus = nullptr;
    QCheckBox* m_extras = nullptr;
};
