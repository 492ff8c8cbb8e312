#pragma once
// The audio streams editor: a list of the streams (one format and one
// language each, two parallel code texts) with Add, Remove and Clear. The
// texts change as the user works; Cancel does not restore them.
#include "editor/PickerDialog.h"
#include "editor/model/PickerCodes.h"

class QComboBox;
class QListWidget;

class CEditAudioStreamsDialog : public PickerDialog
{
    Q_OBJECT
public:
    explicit CEditAudioStreamsDialog(QWidget* parent = nullptr);
    void SetStreams(const QString& formats, const QString& languages);
    void GetStreams(QString& formats, QString& languages) const;

    // The commands of Add, Remove and Clear.
    void OnAdd();
    void OnRemove();
    void OnClear();

private:
    void RefreshStreamList(int select);
    void UpdateButtons();

    AudioStreams m_streams;
    QComboBox* m_formats;
    QComboBox* m_languages;
    QListWidget* m_list;
};
