/*
 * Lets the user swap the places of two movies in a modal dialog that stays open for further swaps.
 * Running exec() first fills both combo boxes from the store, and each entry carries its running
 * number as item data. A swap turns the two numbers into places, exchanges the records, rewrites
 * just those two entries and sets the shared flags DatabaseModified and ViewsChanged.
 */
#include "mainwindow/editing/CSwapDialog.h"

#include "app/LanguageTable.h"
#include "app/SafeFormat.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordSwap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The item of a place: its running number and the title now there (the
// running number is the place + 1).
QString ItemText(int runningNumber)
{
    // Number 5 reads the title at place 4; a number outside the store gives an empty title instead
    // of a bad index.
    const int place = runningNumber - 1;
    const QString title = place >= 0 && place < Store().SlotCount() ? Store().title[place] : QString();
    return SafeFormat(QStringLiteral("%d: %s"), QStringLiteral("%d%s"), runningNumber, title);
}
} // namespace

CSwapDialog::CSwapDialog(QWidget* parent)
    : QDialog(parent),
      m_sourceLabel(new QLabel(QStringLiteral("Source:"), this)),
      m_source(new QComboBox(this)),
      m_targetLabel(new QLabel(QStringLiteral("Target:"), this)),
      m_target(new QComboBox(this)),
      m_swap(new QPushButton(QStringLiteral("Swap"), this)),
      m_exit(new QPushButton(QStringLiteral("Exit"), this))
{
    setWindowTitle(QStringLiteral("Swap Movies"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    m_swap->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_sourceLabel, 0, 0);
    grid->addWidget(m_source, 0, 1);
    grid->addWidget(m_targetLabel, 1, 0);
    grid->addWidget(m_target, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_swap);
    buttons->addWidget(m_exit);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // 298 x 85 dialog units at Tahoma 8.
    resize(447, 138);
    connect(m_swap, &QPushButton::clicked, this, &CSwapDialog::OnSwap);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

void CSwapDialog::OnInitDialog()
{
    m_source->clear();
    m_target->clear();
    const MovieStore& s = Store();
    // The highest place comes first, and slots without a title are left out.
    for (int place = s.SlotCount() - 1; place >= 0; --place) {
        if (s.title[place].isEmpty())
            continue;
        const int number = static_cast<int>(s.runningNumber[place]);
        // Both boxes get the same entries in the same order, so one position means the same movie
        // in either; SetItem relies on this.
        for (QComboBox* list : {m_source, m_target})
            list->addItem(ItemText(number), number);
    }
    // Starts on two different movies where possible. A single movie is selected in both boxes,
    // which OnSwap ignores, and an empty list selects nothing.
    m_source->setCurrentIndex(m_source->count() > 0 ? 0 : -1);
    m_target->setCurrentIndex(m_target->count() > 1 ? 1 : m_target->count() - 1);
    // Must come before TranslateTexts, which reads text 1900 for the title.
    LanguageTable::Instance().SetEnglishText(1900, QStringLiteral("Swap Movies"));
    TranslateTexts();
}

void CSwapDialog::TranslateTexts()
{
    LanguageTable& table = LanguageTable::Instance();
    setWindowTitle(GetText(1900));
    table.TranslateControl(m_sourceLabel, 1901);
    table.TranslateControl(m_targetLabel, 1902);
    table.TranslateControl(m_swap, 1903);
    table.TranslateControl(m_exit, 3224);
}

void CSwapDialog::SetItem(int position, int runningNumber)
{
    for (QComboBox* list : {m_source, m_target}) {
        list->setItemText(position, ItemText(runningNumber));
        list->setItemData(position, runningNumber);
    }
}

void CSwapDialog::OnSwap()
{
    const int a = m_source->currentIndex();
    const int b = m_target->currentIndex();
    if (a < 0 || b < 0)
        return;
    const int p = m_source->itemData(a).toInt();
    const int q = m_target->itemData(b).toInt();
    if (p == q)
        return;
    // Running numbers stay with their places and the titles move: swapping "7: A" with "3: B"
    // exchanges places 6 and 2 and leaves "7: B" and "3: A". SetItem reads the store, so it has to
    // follow the swap.
    SwapRecords(p - 1, q - 1);
    SetItem(a, p);
    SetItem(b, q);
    m_source->setCurrentIndex(a);
    m_target->setCurrentIndex(b);
    DatabaseModified = 1;
    // MainDialog::ApplyOptionsChanges refreshes the list when it finds this set.
    ViewsChanged = true;
}

int CSwapDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}
