// The movie editor's small pickers: each button opens its dialog with the
// model's value and takes the answer back into the model.
#include "editor/CAddDialog.h"

#include "editor/CAwardsDialog.h"
#include "editor/CCollectionsDialog.h"
#include "editor/CEditAudioStreamsDialog.h"
#include "editor/CGenresDialog.h"
#include "editor/CSubtitleLanguagesDialog.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"

#include <QHBoxLayout>
#include <QPushButton>

QWidget* CAddDialog::WithPickerButton(QWidget* page, QWidget* display, int buttonId)
{
    auto* holder = new QWidget(page);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(display, 1);
    auto* button = new QPushButton(buttonId == 1555 ? QStringLiteral("x") : QStringLiteral("..."), holder);
    button->setFixedWidth(30);
    Add(buttonId, button);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, buttonId] {
        switch (buttonId) {
        case 1253: OnGenres(); break;
        case 1555: OnAwards(); break;
        case 1572: OnCollection(); break;
        case 9: OnAudioStreams(); break;
        case 1003:
        case 1012:
        case 1013:
        case 1258: OnEditPersons(buttonId); break;
        case 1176: OnEditCast(); break;
        default: OnLanguages(buttonId == 1242); break;
        }
    });
    return holder;
}

int CAddDialog::RunDialog(QDialog& dialog)
{
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

void CAddDialog::OnGenres()
{
    CGenresDialog dialog(this);
    dialog.SetGenres(m_model.GetGenres());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    ReadControls();
    m_model.ChangeGenres(dialog.GetGenres());
    ShowFields();
}

void CAddDialog::OnAwards()
{
    CAwardsDialog dialog(this);
    dialog.SetAwardCode(m_model.GetAwardCode());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    ReadControls();
    m_model.SetAwardCode(dialog.GetAwardCode());
    ShowFields();
}

void CAddDialog::OnCollection()
{
    ReadControls();
    CCollectionsDialog dialog(this);
    dialog.SetCollectionId(m_model.GetCollectionId());
    dialog.SetTitle(GetText(SharedText::SelectCollectionFor).replace(QStringLiteral("%s"), m_model.GetTitle()));
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    m_model.ChangeCollectionId(dialog.GetCollectionId());
    ShowFields();
}

void CAddDialog::OnAudioStreams()
{
    CEditAudioStreamsDialog dialog(this);
    dialog.SetStreams(m_model.GetAudioFormats(), m_model.GetAudioLanguages());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    ReadControls();
    QString formats, languages;
    dialog.GetStreams(formats, languages);
    m_model.SetAudioStreams(formats, languages);
    ShowFields();
}

void CAddDialog::OnLanguages(bool spoken)
{
    ReadControls();
    CSubtitleLanguagesDialog dialog(this);
    if (spoken)
        dialog.SetCaption(GetText(SharedText::SpokenLanguages));
    else
        dialog.ShowSilentOption(false);
    dialog.SetLanguageCodes(spoken ? m_model.GetSpokenLanguages() : m_model.GetSubtitleLanguages());
    dialog.Prepare();
    RunDialog(dialog);
    // Taken however the dialog ended: after Cancel it gives the opening state.
    if (spoken)
        m_model.SetSpokenLanguages(dialog.GetLanguageCodes());
    else
        m_model.SetSubtitleLanguages(dialog.GetLanguageCodes());
    ShowFields();
}
