#include "options/CTitleSortingOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/TitleTexts.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const int kTranslations[][2] = {
    {CTitleSortingOptionsPage::IdGroup, 5001}, {CTitleSortingOptionsPage::IdIgnorePrefix, 5256},
    {CTitleSortingOptionsPage::IdPrefixesLabel, 5003}, {CTitleSortingOptionsPage::IdAdd, 5004},
    {CTitleSortingOptionsPage::IdRemove, 5005}, {CTitleSortingOptionsPage::IdDefault, 5006},
    {CTitleSortingOptionsPage::IdFixPrefix, 5002}, {CTitleSortingOptionsPage::IdUpdateAll, 5007},
};

const QStringList kDefaultPrefixes = {QStringLiteral("The"), QStringLiteral("A"), QStringLiteral("De"),
                                      QStringLiteral("Het")};

} // namespace

CTitleSortingOptionsPage::CTitleSortingOptionsPage(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Title Sorting"));

    Place(new QGroupBox(QStringLiteral("Title Sorting"), this), IdGroup, 7, 7, 453, 196)->lower();
    Place(new QCheckBox(QStringLiteral("Ignore configured prefixes when sorting on Title."), this), IdIgnorePrefix,
          14, 21, 436, 10);
    Place(new QLabel(QStringLiteral("Prefixes:"), this), IdPrefixesLabel, 14, 37, 120, 8);
    auto* list = Place(new QListWidget(this), IdPrefixList, 14, 47, 120, 104);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* add = Place(new QPushButton(QStringLiteral("<< Add"), this), IdAdd, 140, 47, 64, 14);
    auto* edit = Place(new QLineEdit(this), IdPrefixEdit, 210, 47, 110, 14);
    auto* remove = Place(new QPushButton(QStringLiteral("Remove"), this), IdRemove, 140, 65, 64, 14);
    auto* reset = Place(new QPushButton(QStringLiteral("Default"), this), IdDefault, 140, 83, 64, 14);
    Place(new QCheckBox(QStringLiteral("Automatically move known prefixes to the end of added titles."), this),
          IdFixPrefix, 14, 159, 436, 10);
    auto* update = Place(new QPushButton(QStringLiteral("Update all movies according the current setting"), this),
                         IdUpdateAll, 14, 177, 240, 14);

    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(reset, &QPushButton::clicked, this, [this] { OnDefault(); });
    connect(update, &QPushButton::clicked, this, [this] { OnUpdateAll(); });
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(edit, &QLineEdit::returnPressed, this, [this] { OnAdd(); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
}

QListWidget* CTitleSortingOptionsPage::List() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(IdPrefixList));
}

void CTitleSortingOptionsPage::OnInitPage()
{
    const AppSettings& s = Settings();
    qobject_cast<QCheckBox*>(GetDlgItem(IdIgnorePrefix))->setChecked(s.IgnorePrefixOnTitleSort != 0);
    qobject_cast<QCheckBox*>(GetDlgItem(IdFixPrefix))->setChecked(s.FixTitlePrefix != 0);
    FillList(0);
    TranslateControls();
}

void CTitleSortingOptionsPage::FillList(int select)
{
    QListWidget* list = List();
    list->clear();
    list->addItems(Settings().Prefixes);
    if (select >= 0 && select < list->count())
        list->setCurrentRow(select);
    UpdateButtons();
}

void CTitleSortingOptionsPage::UpdateButtons()
{
    GetDlgItem(IdRemove)->setEnabled(!List()->selectedItems().isEmpty());
    GetDlgItem(IdAdd)->setEnabled(!qobject_cast<QLineEdit*>(GetDlgItem(IdPrefixEdit))->text().isEmpty());
}

void CTitleSortingOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 5000);
    TranslateControlTable(kTranslations);
}

void CTitleSortingOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    AppSettings& s = Settings();
    s.IgnorePrefixOnTitleSort = IsChecked(IdIgnorePrefix) ? 1 : 0;
    s.FixTitlePrefix = IsChecked(IdFixPrefix) ? 1 : 0;
}

void CTitleSortingOptionsPage::OnAdd()
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IdPrefixEdit));
    const QString prefix = edit->text();
    if (prefix.isEmpty())
        return;
    SetTitlePrefixes(Settings().Prefixes + QStringList{prefix});
    FillList(int(Settings().Prefixes.size()) - 1);
    edit->clear();
    UpdateButtons();
}

void CTitleSortingOptionsPage::OnRemove()
{
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = List()->row(selected.first());
    QStringList prefixes = Settings().Prefixes;
    if (row >= prefixes.size())
        return;
    prefixes.removeAt(row);
    SetTitlePrefixes(prefixes);
    FillList(std::min(row, int(prefixes.size()) - 1));
}

void CTitleSortingOptionsPage::OnDefault()
{
    SetTitlePrefixes(kDefaultPrefixes);
    FillList(0);
}

int CTitleSortingOptionsPage::RewriteTitlePrefixes(bool moveToEnd)
{
    TextColumn& titles = Store().title;
    int count = 0;
    for (int movie = 0; movie < titles.size(); ++movie) {
        QString title = titles[movie];
        if (title.isEmpty() || !ApplyTitlePrefixRule(title, moveToEnd) || title == titles[movie])
            continue;
        titles[movie] = title;
        ++count;
    }
    if (count > 0) {
        DatabaseModified = 1;
        ViewsChanged = true;
    }
    return count;
}

void CTitleSortingOptionsPage::OnUpdateAll()
{
    const int count = RewriteTitlePrefixes(IsChecked(IdFixPrefix));
    ShowFancyMessageBox(FormatText(ProgramText::TitlesRewritten, QStringLiteral("%d"), count), FancyIconInformation);
}
