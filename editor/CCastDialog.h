#pragma once
// The cast editor: one movie's ordered cast (persons of actorNames, each
// with a character name and a voice-role flag) chosen from the available
// persons, and the upkeep of the actor list (New and Edit through the person
// editor, Delete rewriting every movie's cast and deleting the photo). The
// available list is gathered on a stoppable worker that is joined before
// another starts and before the dialog goes; "Populating..." shows meanwhile.
// Deletions change the collection at once; after one, the cast the dialog
// was opened with is renumbered too, so a caller that is cancelled still
// gets a cast that names the right persons (GetOpeningCast).
#include "collection/CheckedArray.h"
#include "search/sheet/PersonListBuild.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CCover;
class PersonListModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

class CCastDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CCastDialog(QWidget* parent = nullptr);
    ~CCastDialog() override;

    void SetCast(const RowArray& cast, const TextArray& characters);
    void SetTitle(const QString& title) { setWindowTitle(title); }
    void GetCast(RowArray& cast, TextArray& characters) const;
    // The cast given to SetCast with every deletion applied.
    void GetOpeningCast(RowArray& cast, TextArray& characters) const;
    bool GetPersonsDeleted() const { return m_personsDeleted; }

    // Runs the person editor on a position; true for OK. Tests put in their own.
    using PersonEditor = std::function<bool(QWidget*, int position)>;
    void SetPersonEditor(PersonEditor editor) { m_editPerson = std::move(editor); }

    // Starts the fill (also done when the dialog is shown). Until a fill
    // has been taken the person commands do nothing.
    void StartFill();
    bool IsPopulating() const;

    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnVoice(bool on);
    void OnCharacterEdited(const QString& text);
    void OnSortOnFamilyName(bool on);
    void OnNew();
    void OnEdit();
    void OnDelete();

    QStringList CastTexts() const;
    QStringList AvailableTexts() const;
    int CastRow() const;
    int AvailableRow() const;
    void SelectCast(int row);
    void SelectAvailable(int row);
    QPushButton* Button(int id) const;
    QLabel* CastLabel() const { return m_castLabel; }
    QLabel* AvailableLabel() const { return m_availableLabel; }
    QLabel* IdLabel() const { return m_idLabel; }
    QLabel* CustomLabel() const { return m_customLabel; }
    QLineEdit* CharacterEdit() const { return m_character; }
    QCheckBox* VoiceBox() const { return m_voice; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void StopFill();
    void TakeFill(PersonList list);
    void ShowAvailable(int selectRow);
    void RebuildCastRows(int selectRow);
    void UpdateLabels();
    void OnCastSelected();
    void OnAvailableSelected();
    void ShowPerson(int position);
    QString ShownName(int position) const;

    RowArray m_cast;
    TextArray m_characters;
    QString m_openingCast, m_openingCharacters;
    PersonList m_list; // shown names by position; order: available positions
    bool m_personsDeleted = false;
    bool m_started = false;
    bool m_filled = false; // the available list holds persons (not the placeholder)
    PersonEditor m_editPerson;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_stop;

    QListWidget* m_castList;
    QListView* m_availableView;
    PersonListModel* m_available;
    QLabel* m_castLabel;
    QLabel* m_availableLabel;
    QLabel* m_idLabel;
    QLabel* m_customLabel;
    QLineEdit* m_character;
    QLabel* m_characterLabel;
    QCheckBox* m_voice;
    QCheckBox* m_familyBox;
    CCover* m_photo;
    QPushButton* m_link;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
};
