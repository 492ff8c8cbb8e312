#pragma once
// The name-entry dialog of the persons and tags picker (New and Edit): one
// edit, OK enabled only while the name is not empty. The name is returned
// as typed.
#include <QDialog>

class QLineEdit;
class QPushButton;

class CAddPersonDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CAddPersonDialog(QWidget* parent = nullptr);

    void SetCaption(const QString& caption, bool tagMode);
    void SetName(const QString& name);
    QString GetName() const;

    QLineEdit* NameEdit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLineEdit* m_edit;
    QPushButton* m_ok;
    bool m_tagMode = false;
};
