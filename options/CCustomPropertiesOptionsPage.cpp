#include "options/CCustomPropertiesOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "options/COverrideGenreDialog.h"
#include "ui/CFancyTab.h"
#include "ui/DialogUnits.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/MediaTables.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// Longest name a list entry or override takes.
constexpr int kMaxNameLength = 100;

// The numbered labels of each list, entries 1 to 10.
const int kNameLabels[CCustomPropertiesOptionsPage::ListCount][10] = {
    {1378, 1379, 1380, 1381, 1382, 1385, 1386, 1387, 1388, 1389},
    {1168, 1120, 1121, 1123, 1124, 1169, 1135, 1136, 1137, 1138},
    {1172, 1127, 1128, 1129, 1130, 1175, 1142, 1141, 1140, 1139},
    {1173, 1108, 23401, 1132, 1131, 1174, 1109, 23402, 1134, 1133},
    {1176, 1177, 1178, 1179, 1180, 1181, 1182, 1183, 1184, 1185},
};
// The tab of each list and the text of its numbered labels.
const int kListTabs[CCustomPropertiesOptionsPage::ListCount] = {0, 2, 3, 4, 5};
const int kListTexts[CCustomPropertiesOptionsPage::ListCount] = {1373, 1397, 5523, 5641, 5676};
const int kTabTexts[CCustomPropertiesOptionsPage::TabCount] = {1370, 5234, 1396, 5522, 5640, 5675};
const int kFieldLabels[2] = {1383, 1384};
const int kLines[2] = {12300, 12301};

std::array<QString, 10>& List(MovieStore& store, int list)
{
    switch (list) {
    case 0:
        return store.customGenres;
    case 1:
        return store.customLanguages;
    case 2:
        return store.customServices;
    case 3:
        return store.customVersions;
    default:
        return store.customTheaters;
    }
}

std::optional<QString> AskWithDialog(QWidget* parent, const QString& builtInName)
{
    COverrideGenreDialog dialog(parent);
    dialog.SetGenreName(builtInName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetName();
}

// An override is kept in a "|"-separated setting, one line.
QString CleanOverride(QString name)
{
    name.remove(u'|');
    name.remove(u'\r');
    name.remove(u'\n');
    return name.left(kMaxNameLength);
}

QString OverrideOf(int row)
{
    return Settings().OverriddenGenres.value(row);
}

} // namespace

const int CCustomPropertiesOptionsPage::NameEdits[ListCount][10] = {
    {1372, 1052, 1053, 1054, 1055, 1373, 1056, 1057, 1058, 1059},
    {1078, 1036, 1045, 1046, 1047, 1082, 1077, 1083, 1084, 1085},
    {1079, 1048, 1049, 1050, 1051, 1086, 1087, 1088, 1089, 1090},
    {1080, 1063, 1066, 1067, 1068, 1081, 1070, 1071, 1073, 1074},
    {1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100},
};
const int CCustomPropertiesOptionsPage::OverrideBoxes[OverrideCount] = {
    1037, 1039, 1040, 1009, 1010, 1038, 1008, 1041, 1042, 1011, 1043, 1044, 1061, 1060, 1072,
    1064, 1065, 1453, 1069, 1062, 1075, 1076, 1122, 1125, 1126, 1145, 1152, 1155, 1156};
const int CCustomPropertiesOptionsPage::OverrideLabels[OverrideCount] = {
    1261, 2000, 2002, 1265, 1266, 1267, 1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276,
    1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290};

CCustomPropertiesOptionsPage::CCustomPropertiesOptionsPage(QWidget* parent)
    : COptionsPage(parent), m_tabs(this, Controls()), m_askOverride(AskWithDialog)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 252));
    SetCaption(QStringLiteral("Custom Options"));

    m_tabStrip = new CFancyTab(this);
    m_tabStrip->setGeometry(DialogUnits::ForDialogFont().Rect(7, 7, 453, 14));
    RegisterControl(IdTabs, m_tabStrip);

    // Ten names in two columns of five.
    for (int list = 0; list < ListCount; ++list)
        for (int i = 0; i < 10; ++i) {
            const int x = i < 5 ? 14 : 238;
            const int y = 30 + 16 * (i % 5);
            Place(new QLabel(this), kNameLabels[list][i], x, y + 2, 82, 9);
            Place(new QLineEdit(this), NameEdits[list][i], x + 84, y, 130, 13)->setMaxLength(kMaxNameLength);
        }
    for (int i = 0; i < 2; ++i) {
        Place(new QLabel(this), kFieldLabels[i], 14, 32 + 16 * i, 82, 9);
        Place(new QLineEdit(this), i == 0 ? IdField1 : IdField2, 98, 30 + 16 * i, 200, 13)->setMaxLength(kMaxNameLength);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        Place(line, kLines[i], 14, 66 + 22 * i, 439, 2);
    }
    Place(new QCheckBox(QStringLiteral("Insert USB Drive Label when adding a new media file."), this), IdDriveLabels,
          14, 73, 372, 10);

    Place(new QLabel(QStringLiteral("Override Default IMDB Genres:"), this), IdOverrideTitle, 14, 114, 300, 9);
    // The 28 offered genres in three columns of ten.
    for (int row = 0, shown = 0; row < OverrideCount; ++row) {
        const int column = shown / 10;
        const int y = 126 + 12 * (shown % 10);
        auto* box = Place(new QCheckBox(this), OverrideBoxes[row], 14 + 150 * column, y, 60, 10);
        auto* label = Place(new QLabel(this), OverrideLabels[row], 76 + 150 * column, y + 1, 86, 9);
        label->setTextFormat(Qt::PlainText);
        if (row == TvSeriesGenre) {
            box->hide();
            label->hide();
            continue;
        }
        ++shown;
        connect(box, &QCheckBox::clicked, this, [this] { OnOverrideClick(); });
    }

    for (int list = 0; list < ListCount; ++list)
        for (int i = 0; i < 10; ++i) {
            m_tabs.AddTabControl(kNameLabels[list][i], kListTabs[list], 0, 0);
            m_tabs.AddTabControl(NameEdits[list][i], kListTabs[list], 0, 0);
        }
    for (const int id : {kFieldLabels[0], kFieldLabels[1], int(IdField1), int(IdField2), kLines[0], kLines[1],
                         int(IdDriveLabels)})
        m_tabs.AddTabControl(id, 1, 0, 0);
    m_tabs.AddTabControl(IdOverrideTitle, 0, 0, 0);
    for (int row = 0; row < OverrideCount; ++row)
        if (row != TvSeriesGenre) {
            m_tabs.AddTabControl(OverrideBoxes[row], 0, 0, 0);
            m_tabs.AddTabControl(OverrideLabels[row], 0, 0, 0);
        }
    m_tabs.ShowTab(0);
}

QLineEdit* CCustomPropertiesOptionsPage::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(GetDlgItem(id));
}

QCheckBox* CCustomPropertiesOptionsPage::Box(int id) const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(id));
}

void CCustomPropertiesOptionsPage::OnInitPage()
{
    m_tabStrip->SetTabHeight(20);
    m_tabStrip->SetMinTabWidth(100);
    // Six captions share the strip: in the page's own font, with a smaller
    // padding, each stays whole.
    m_tabStrip->setFont(font());
    m_tabStrip->SetPadding(10);
    for (int tab = 0; tab < TabCount; ++tab)
        m_tabStrip->AddTab(QString());
    m_tabStrip->SetCurSel(0);
    connect(m_tabStrip, &CFancyTab::clicked, this, [this] { ShowTabPage(m_tabStrip->GetCurSel()); });

    MovieStore& store = Store();
    for (int list = 0; list < ListCount; ++list)
        for (int i = 0; i < 10; ++i)
            Edit(NameEdits[list][i])->setText(List(store, list)[static_cast<std::size_t>(i)]);
    Edit(IdField1)->setText(Settings().CustomField1);
    Edit(IdField2)->setText(Settings().CustomField2);
    Box(IdDriveLabels)->setChecked(Settings().StoreDriveLabels != 0);
    for (int row = 0; row < OverrideCount; ++row) {
        Box(OverrideBoxes[row])->setChecked(!OverrideOf(row).isEmpty());
        ShowOverrideLabel(row);
    }
    TranslateControls();
    ShowTabPage(0);
}

void CCustomPropertiesOptionsPage::TranslateControls()
{
    LanguageTable& texts = LanguageTable::Instance();
    texts.TranslateControl(GetDlgItem(IdOverrideTitle), 5085);
    texts.TranslateControl(GetDlgItem(IdDriveLabels), 5694);
    for (int tab = 0; tab < m_tabStrip->GetTabCount(); ++tab)
        m_tabStrip->SetTabText(tab, GetText(kTabTexts[tab]));
    for (int row = 0; row < OverrideCount; ++row)
        Box(OverrideBoxes[row])->setText(GetGenreNameByCode(GenreCodes[row].at(0), true));

    const auto numbered = [](int textNumber) {
        QString text = GetText(textNumber);
        if (textNumber == 1373 && text.endsWith(QStringLiteral(" 1")))
            text.chop(2);
        return text;
    };
    for (int list = 0; list < ListCount; ++list) {
        const QString text = numbered(kListTexts[list]);
        for (int i = 0; i < 10; ++i)
            qobject_cast<QLabel*>(GetDlgItem(kNameLabels[list][i]))->setText(QStringLiteral("%1 %2:").arg(text).arg(i + 1));
    }
    const QString field = numbered(5521);
    for (int i = 0; i < 2; ++i)
        qobject_cast<QLabel*>(GetDlgItem(kFieldLabels[i]))->setText(QStringLiteral("%1 %2:").arg(field).arg(i + 1));
}

void CCustomPropertiesOptionsPage::ShowTabPage(int tab)
{
    if (m_tabStrip->GetCurSel() != tab)
        m_tabStrip->SetCurSel(tab);
    m_tabs.ShowTab(tab);
    GetDlgItem(OverrideBoxes[TvSeriesGenre])->hide();
    GetDlgItem(OverrideLabels[TvSeriesGenre])->hide();
}

void CCustomPropertiesOptionsPage::ShowOverrideLabel(int row)
{
    const QString text = Box(OverrideBoxes[row])->isChecked() ? QStringLiteral("->  ") + OverrideOf(row) : QString();
    qobject_cast<QLabel*>(GetDlgItem(OverrideLabels[row]))->setText(text);
}

void CCustomPropertiesOptionsPage::OnOverrideClick()
{
    const int driveLabels = Box(IdDriveLabels)->isChecked() ? 1 : 0;
    UpdateSettings([driveLabels](AppSettings& settings) { settings.StoreDriveLabels = driveLabels; });
    // The first box that disagrees with its genre's override.
    int row = 0;
    while (row < OverrideCount && Box(OverrideBoxes[row])->isChecked() == !OverrideOf(row).isEmpty())
        ++row;
    if (row == OverrideCount)
        return;
    QString name;
    if (Box(OverrideBoxes[row])->isChecked()) {
        const std::optional<QString> asked =
            m_askOverride(this, GetGenreNameByCode(GenreCodes[row].at(0), true));
        name = asked ? CleanOverride(*asked) : QString();
        if (name.isEmpty())
            Box(OverrideBoxes[row])->setChecked(false);
    }
    UpdateSettings([row, &name](AppSettings& settings) {
        while (settings.OverriddenGenres.size() < OverriddenGenreCount)
            settings.OverriddenGenres.append(QString());
        settings.OverriddenGenres[row] = name;
    });
    ShowOverrideLabel(row);
    ViewsChanged = true;
}

bool CCustomPropertiesOptionsPage::OnKillActive()
{
    StoreSettings();
    return true;
}

void CCustomPropertiesOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    MovieStore& store = Store();
    for (int list = 0; list < ListCount; ++list)
        for (int i = 0; i < 10; ++i) {
            QString& entry = List(store, list)[static_cast<std::size_t>(i)];
            const QString name = Edit(NameEdits[list][i])->text();
            if (name != entry) {
                DatabaseModified = 1;
                entry = name;
            }
        }
    LanguageTable& texts = LanguageTable::Instance();
    for (int k = 1; k <= CustomServiceCount; ++k)
        texts.SetEnglishText(CustomServiceTextNumber(k), store.customServices[static_cast<std::size_t>(k - 1)]);

    const QString field1 = Edit(IdField1)->text();
    const QString field2 = Edit(IdField2)->text();
    const int driveLabels = Box(IdDriveLabels)->isChecked() ? 1 : 0;
    if (field1 != Settings().CustomField1 || field2 != Settings().CustomField2)
        DatabaseModified = 1;
    UpdateSettings([&](AppSettings& settings) {
        settings.CustomField1 = field1;
        settings.CustomField2 = field2;
        settings.StoreDriveLabels = driveLabels;
    });
}
