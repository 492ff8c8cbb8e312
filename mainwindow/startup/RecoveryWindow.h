#pragma once
// The crash-recovery question shown when the previous run did not end
// normally: five choices (0 continue, 1 the last good copy of the database,
// 2 a chosen backup, 3 an empty database, 4 the previous program version).
#include <QDialog>
#include <QHash>

class QAbstractButton;
class QButtonGroup;

class CRecoveryDialog : public QDialog
{
    Q_OBJECT
public:
    enum Choice {
        Continue = 0,
        LoadPreviousVersion = 1,
        SelectBackup = 2,
        EmptyDatabase = 3,
        RevertProgram = 4,
    };

    explicit CRecoveryDialog(QWidget* parent = nullptr);

    // 0-4 after the modal run (0 at construction).
    int GetChoice() const { return m_choice; }
    void SetChoice(int choice);

    // Controls by their numbers (1030-1034 radio buttons, 1 OK, 1262 text,
    // 1304 picture, 1324 heading).
    QWidget* Control(int number) const { return m_controls.value(number); }

    // Translated caption and control texts (English stays as built).
    void TranslateTexts();

private:
    void OnOk();

    int m_choice = 0;
    QButtonGroup* m_group = nullptr;
    QHash<int, QWidget*> m_controls;
};
