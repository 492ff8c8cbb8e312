/*
 * Offers languages as tick boxes in the order of their translated names and composes the code
 * letters of the ticked ones. Since that order depends on the interface language and the custom
 * names, BuildControls records in m_boxLanguage which language each box stands for. ComposeRequest
 * needs that record to get from a box back to its code.
 */
#include "search/sheet/CSearchLanguageBoxesPage.h"

#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "vocabulary/LanguageTables.h"

#include <QCheckBox>
#include <QCollator>
#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kSilent = 49;
// Custom languages follow the built-in ones in the same index space: custom 0 is language 59,
// custom 9 is 68.
constexpr int kFirstCustom = 59;

// The built-in languages offered, in item order.
QList<int> BuiltInLanguages()
{
    // Lists 55 indexes; 13, 28, 37 and 38 are left out. Without the silent entry and with ten
    // custom languages at most 64 remain, which fits the 65 boxes. A longer list would lose its
    // last entries without notice.
    QList<int> languages;
    const auto range = [&languages](int first, int last) {
        for (int i = first; i <= last; ++i)
            languages.append(i);
    };
    range(0, 12);
    languages.append(34);
    range(14, 17);
    range(19, 27);
    range(30, 33);
    languages << 35 << 36;
    range(39, 47);
    languages << 29 << 48 << kSilent << 50 << 51 << 18;
    range(52, 58);
    return languages;
}

} // namespace

// Ids go by position after sorting, so an id does not denote a fixed language.
const int CSearchLanguageBoxesPage::BoxIds[BoxCount] = {
    1046, 1047, 1053, 1048, 1049, 1050, 1172, 1054, 1055, 1056, 1057, 1058, 1059, 1073, 1077, 1086, 1089,
    1091, 1090, 1110, 1122, 1123, 1124, 1127, 1128, 1129, 1151, 1154, 1155, 1156, 1157, 1158, 1159, 1160,
    1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1170, 1171, 1173, 1174, 1175, 1176, 1179, 1180,
    1181, 1052, 1051, 1152, 1153, 1405, 1406, 1407, 1177, 1178, 1409, 1410, 1411, 1408};

CSearchLanguageBoxesPage::CSearchLanguageBoxesPage(int captionNumber, qint32 type)
    : CSearchPage(captionNumber), m_type(type)
{
}

void CSearchLanguageBoxesPage::BuildControls(QVBoxLayout* layout)
{
    // The offered languages sorted by the name shown; the boxes left over
    // stay hidden at the end.
    struct Item {
        QString name;
        int language;
    };
    QList<Item> items;
    // A language's name has the text number textBase plus its index.
    for (int language : BuiltInLanguages())
        if (language != kSilent)
            items.append({GetText(LanguageNameTexts.textBase + language), language});
    const MovieStore& store = Store();
    for (int custom = 0; custom < 10; ++custom)
        if (!store.customLanguages[custom].isEmpty())
            items.append({store.customLanguages[custom], kFirstCustom + custom});
    QCollator collator;
    // Languages whose names compare equal keep the order in which they were collected.
    std::stable_sort(items.begin(), items.end(),
                     [&collator](const Item& a, const Item& b) { return collator.compare(a.name, b.name) < 0; });

    auto* grid = new QGridLayout;
    // Must start empty, because the loop appends one entry per box and the entry's position is the
    // box number.
    m_boxLanguage.clear();
    // Columns hold 18 boxes: box 19 goes to row 1, column 1.
    for (int box = 0; box < BoxCount; ++box) {
        const bool offered = box < items.size();
        m_boxes[box] = new QCheckBox(offered ? items[box].name : QString(), this);
        m_boxLanguage.append(offered ? items[box].language : -1);
        RegisterControl(BoxIds[box], m_boxes[box]);
        if (offered)
            grid->addWidget(m_boxes[box], box % 18, box / 18);
        else
            m_boxes[box]->hide();
    }
    layout->addLayout(grid);
}

SearchRequest CSearchLanguageBoxesPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = m_type;
    // The size test ends the loop at once while no controls are built, giving an empty text. The
    // test for -1 keeps hidden boxes from indexing LanguageCodes.
    for (int box = 0; box < BoxCount && box < m_boxLanguage.size(); ++box)
        if (m_boxLanguage[box] >= 0 && m_boxes[box]->isChecked())
            request.text += LanguageCodes[m_boxLanguage[box]].toString();
    return request;
}
