#pragma once
// The person editor: the name, the web id that forms the person's key and
// the person's photo (the key's JPEG file in the Actors folder) from a
// picture file, the clipboard or the person's IMDb page, or removed. The
// IMDb search runs its requests on a worker while the dialog stays
// responsive; the dialog cannot be cancelled meanwhile. Photo files change while the
// dialog is open; Cancel deletes the photo it wrote and writes the opening
// photo back. The name and key are stored into actorNames / actorKeys only
// on OK. Photo files are named only through ActorPhotoPath, so a key that
// may not name a file gets no photo.
#include "platform/picture/Picture.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>

class CCover;
class ResultPicker;
class QLabel;
class QLineEdit;
class QPushButton;

class CEditActorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CEditActorDialog(QWidget* parent = nullptr);

    // The person's position in actorNames / actorKeys; read at once.
    void SetPersonIndex(int position);

    // How a picture file is chosen (empty when cancelled). Tests put in their own.
    using FileChooser = std::function<QString(QWidget*)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // How one of several IMDb results is picked; the result window by default.
    void SetResultPicker(std::shared_ptr<ResultPicker> picker) { m_picker = std::move(picker); }

    // "Search IMDb" / "Update from IMDb": the person by the id text, or by
    // the name when there is no IMDb id; name, key ("nm" digits as digits)
    // and, when it arrives whole and decodes, photo from the result.
    void OnSearch();
    void OnBrowse();
    void OnClipboard();
    void OnClear();
    void OnLink();
    void accept() override;
    void reject() override;

    QString Key() const { return m_key; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* IdEdit() const { return m_id; }
    QPushButton* Button(int id) const;
    QPushButton* LinkButton() const { return m_link; }
    CCover* Photo() const { return m_photo; }

private:
    void OnIdChanged();
    void ShowIdDisplay();
    void ShowNoPhoto();
    void SaveNewPhoto();

    int m_position = -1;
    QString m_key;
    QString m_openingPhotoPath;
    Picture m_openingPhoto;
    QString m_lastWritten;
    bool m_photoChanged = false;
    FileChooser m_chooseFile;
    std::shared_ptr<ResultPicker> m_picker;
    bool m_searching = false;
    // Set by Cancel while a look-up waits on the web: its transfers end.
    std::atomic<bool> m_stopSearch{false};

    QLineEdit* m_name;
    QLineEdit* m_id;
    QPushButton* m_link;
    QPushButton* m_search;
    QPushButton* m_browse;
    QPushButton* m_clipboard;
    QPushButton* m_clear;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CCover* m_photo;
};
