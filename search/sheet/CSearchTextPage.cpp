/*
 * Implements the single-text search pages as one class steered by a kind, with small subclasses
 * that only supply that kind. The constructor loads remembered values into members, BuildControls
 * turns them into the widgets the kind asks for, and ComposeRequest reads the widgets back into a
 * request. Remember writes the same values to the settings from which the next page of a kind with
 * the same flags starts.
 */
#include "search/sheet/CSearchTextPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "ui/FileChoosers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSettingsSection = QStringLiteral("Settings");
const QString kGlobalKey = QStringLiteral("LastUsedGlobalSearch");

// The caption is the English text, which TranslateControl handles under the given text number. The
// page is the box's Qt parent and so deletes it; callers keep only a plain pointer.
QCheckBox* AddCheckBox(QVBoxLayout* layout, QWidget* page, const QString& caption, int textNumber, bool checked)
{
    auto* box = new QCheckBox(caption, page);
    LanguageTable::Instance().TranslateControl(box, textNumber);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

} // namespace

// Settings are read here once, so a later change to them does not reach a page that already
// exists. Members whose option the kind lacks keep their defaults.
CSearchTextPage::CSearchTextPage(const SearchTextPageKind& kind, QWidget* parent)
    : CSearchPage(kind.captionNumber, kind.globalText, parent), m_kind(kind)
{
    const AppSettings& settings = Settings();
    if (kind.titleText)
        m_text = settings.LastUsedTitleSearch;
    // The global text is kept as a separate string setting, not in AppSettings. Coming second, it
    // would win over the title text if a kind set both flags.
    if (kind.globalText)
        m_text = GetSettingString(kSettingsSection, kGlobalKey, QString());
    if (kind.matchOptions) {
        m_matchCase = settings.MatchCaseSearch != 0;
        m_wholeWord = settings.MatchWholeWordSearch != 0;
    }
    if (kind.alternativeTitles)
        m_alternative = settings.AlternativeTitleSearch != 0;
}

// Widgets for options the kind lacks are not made and their pointers stay null, which
// ComposeRequest relies on when it tests them.
void CSearchTextPage::BuildControls(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    m_edit = new QLineEdit(m_text, this);
    RegisterControl(SearchTextId, m_edit);
    row->addWidget(m_edit, 1);
    if (m_kind.folderButton) {
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        RegisterControl(FolderButtonId, browse);
        connect(browse, &QPushButton::clicked, this, &CSearchTextPage::PickFolder);
        row->addWidget(browse);
    }
    layout->addLayout(row);
    if (m_kind.numberHint) {
        auto* hint = new QLabel(
            QStringLiteral("You can enter single numbers, text from custom numbers, '100-200', '<300' or '>500'."), this);
        hint->setWordWrap(true);
        LanguageTable::Instance().TranslateControl(hint, 6310);
        RegisterControl(NumberHintId, hint);
        layout->addWidget(hint);
    }
    if (m_kind.matchOptions) {
        m_matchCaseBox = AddCheckBox(layout, this, QStringLiteral("Match case"), 1204, m_matchCase);
        m_wholeWordBox = AddCheckBox(layout, this, QStringLiteral("Match whole word"), 1205, m_wholeWord);
        RegisterControl(MatchCaseId, m_matchCaseBox);
        RegisterControl(WholeWordId, m_wholeWordBox);
    }
    if (m_kind.alternativeTitles) {
        m_alternativeBox = AddCheckBox(layout, this, QStringLiteral("Also search in Alternative Titles."), 1230,
                                       m_alternative);
        RegisterControl(AlternativeTitlesId, m_alternativeBox);
    }
}

SearchRequest CSearchTextPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = m_kind.type;
    // Before the controls exist, the remembered text stands in for the typed one.
    request.text = m_edit ? m_edit->text() : m_text;
    // Flags come only from boxes that exist and are ticked, so a kind without options adds none.
    if (m_matchCaseBox && m_matchCaseBox->isChecked())
        request.flags |= SearchFlag::MatchCase;
    if (m_wholeWordBox && m_wholeWordBox->isChecked())
        request.flags |= SearchFlag::WholeWord;
    if (m_alternativeBox && m_alternativeBox->isChecked())
        request.flags |= SearchFlag::AlternativeTitles;
    return request;
}

// Each value is stored only if the kind has the matching flag, so a number or location page leaves
// the remembered texts and options alone.
void CSearchTextPage::Remember()
{
    const QString text = m_edit ? m_edit->text() : m_text;
    if (m_kind.globalText)
        SetSettingString(kSettingsSection, kGlobalKey, text);
    UpdateSettings([&](AppSettings& settings) {
        if (m_kind.titleText)
            settings.LastUsedTitleSearch = text;
        // The same flag makes these boxes in BuildControls, which must have run before this point.
        if (m_kind.matchOptions) {
            settings.MatchCaseSearch = m_matchCaseBox->isChecked() ? 1 : 0;
            settings.MatchWholeWordSearch = m_wholeWordBox->isChecked() ? 1 : 0;
        }
        if (m_kind.alternativeTitles)
            settings.AlternativeTitleSearch = m_alternativeBox->isChecked() ? 1 : 0;
    });
}

void CSearchTextPage::PickFolder()
{
    const QString folder = ChooseFolderToRead(this);
    // An empty result keeps whatever was typed before.
    if (!folder.isEmpty() && m_edit)
        m_edit->setText(folder);
}

// Designated initialisers must follow the field order of SearchTextPageKind, and flags left out
// are false. The caption number is the one this page has in the sheet's table.
CSearchTitlePage::CSearchTitlePage()
    : CSearchTextPage({.captionNumber = 1011, .type = SearchType::Title, .matchOptions = true,
                       .alternativeTitles = true, .titleText = true})
{
}
CSearchNumberPage::CSearchNumberPage()
    : CSearchTextPage({.captionNumber = 1077, .type = SearchType::Number, .numberHint = true})
{
}
// Shares its two match settings with the title, custom fields and global pages: ticking "Match
// case" on one of them and remembering it presets the others next time.
CSearchCommentsPage::CSearchCommentsPage()
    : CSearchTextPage({.captionNumber = 1043, .type = SearchType::Comments, .matchOptions = true})
{
}
CSearchLocationPage::CSearchLocationPage()
    : CSearchTextPage({.captionNumber = 1032, .type = SearchType::Location, .folderButton = true})
{
}
CSearchCustomFieldsPage::CSearchCustomFieldsPage()
    : CSearchTextPage({.captionNumber = 1225, .type = SearchType::CustomFields, .matchOptions = true})
{
}
// With titleText set, this page, the title page and the EAN / UPC page all start from the same
// remembered text, and whichever is remembered last replaces it.
CSearchIMDbPage::CSearchIMDbPage()
    : CSearchTextPage({.captionNumber = 1245, .type = SearchType::ExternalId, .titleText = true})
{
}
CSearchEANUPCPage::CSearchEANUPCPage()
    : CSearchTextPage({.captionNumber = 3242, .type = SearchType::EanUpc, .titleText = true})
{
}
// Keeps its text apart from the title text, but shares the match options.
CSearchGlobalPage::CSearchGlobalPage()
    : CSearchTextPage({.captionNumber = 2600, .type = SearchType::Global, .matchOptions = true, .globalText = true})
{
}
