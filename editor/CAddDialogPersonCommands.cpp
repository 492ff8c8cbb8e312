// The movie editor's person pickers and cast editor.
#include "editor/CAddDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/NameLookups.h"
#include "collection/TextUtilities.h"
#include "editor/CCastDialog.h"
#include "editor/CEditPersonsDialog.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WebLinks.h"


namespace {
struct PersonButton
{
    int buttonId;
    PersonKind kind;
    int title, newCaption, editCaption;
};
constexpr PersonButton kPersonButtons[] = {
    {1003, PersonKind::Directors, 1806, 1800, 1802},
    {1012, PersonKind::Writers, 1811, 1813, 1812},
    {1013, PersonKind::Composers, 1814, 1816, 1815},
    {1258, PersonKind::Tags, 1827, 1828, 1829},
};
} // namespace

void CAddDialog::OnEditPersons(int buttonId)
{
    const PersonButton* button = nullptr;
    for (const PersonButton& b : kPersonButtons)
        if (b.buttonId == buttonId)
            button = &b;
    if (!button)
        return;
    ReadControls();
    const QString current = button->kind == PersonKind::Directors ? m_model.GetDirectors()
        : button->kind == PersonKind::Writers                     ? m_model.GetWriters()
        : button->kind == PersonKind::Composers                   ? m_model.GetComposers()
                                                                  : m_model.GetTags();
    RowArray refs;
    SplitToIdArray(current, refs, QChar(','));
    CEditPersonsDialog dialog(this);
    dialog.SetKind(button->kind);
    dialog.SetSelection(refs);
    dialog.SetTexts(LanguageTable::Instance().FormatText(button->title, QStringLiteral("%s"), {m_model.GetTitle()}),
                    GetText(button->newCaption), GetText(button->editCaption));
    RunDialog(dialog);
    dialog.GetSelection(refs);
    const QString ids = JoinIds(refs, QChar(','));
    switch (button->kind) {
    case PersonKind::Directors:
        m_model.SetDirectors(ids);
        break;
    case PersonKind::Writers:
        m_model.SetWriters(ids);
        break;
    case PersonKind::Composers:
        m_model.SetComposers(ids);
        break;
    case PersonKind::Tags:
        m_model.SetTags(ids);
        break;
    }
    ShowFields();
    Refresh();
}

void CAddDialog::OnEditCast()
{
    ReadControls();
    CCastDialog dialog(this);
    dialog.SetCast(m_model.CastIds(), m_model.CharacterNames());
    dialog.SetTitle(LanguageTable::Instance().FormatText(1807, QStringLiteral("%s"), {m_model.GetTitle()}));
    const int result = RunDialog(dialog);
    RowArray cast;
    TextArray characters;
    if (result == QDialog::Accepted)
        dialog.GetCast(cast, characters);
    else if (dialog.GetPersonsDeleted())
        dialog.GetOpeningCast(cast, characters);
    else
        return;
    m_model.SetCast(JoinIds(cast, QChar(',')));
    m_model.SetCharacters(JoinTexts(characters, QChar('|')));
    if (dialog.GetPersonsDeleted())
        m_model.SetPersonsDeleted();
    m_firstVisibleCast = 0; // a new cast starts the strip again
    ShowFields();
    Refresh();
}

void CAddDialog::OpenPersonWebPage(qint64 personIndex)
{
    const QUrl page = PersonPageUrl(Settings(), GetActorKey(personIndex));
    if (!page.isEmpty())
        OpenWebAddress(page.toString(QUrl::FullyEncoded));
}
