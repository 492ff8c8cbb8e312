#pragma once
// Asks for the name that a built-in genre shows instead of its own
// (dialog 132): an edit for the new name with OK and Cancel; the caption
// names the genre.
#include <QDialog>

class QLineEdit;

class COverrideGenreDialog : public QDialog
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdName = 1266,
        IdPrompt = 1262,
    };

    explicit COverrideGenreDialog(QWidget* parent = nullptr);

    // The genre's built-in name, shown in the caption.
    void SetGenreName(const QString& name);
    QString GetName() const;
    QLineEdit* NameEdit() const { return m_name; }

private:
    QLineEdit* m_name;
};
