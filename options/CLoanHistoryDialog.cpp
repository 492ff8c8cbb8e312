#include "options/CLoanHistoryDialog.h"

#include "app/LanguageTable.h"
#include "options/LoanHistoryRows.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

CLoanHistoryDialog::CLoanHistoryDialog(QWidget* parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Loan History for ***"));
    m_list->setObjectName(QStringLiteral("1069"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(560, 260);
}

void CLoanHistoryDialog::OnInitDialog()
{
    m_list->clear();
    m_list->setHeaderLabels({GetText(1551), GetText(1552), GetText(1553), GetText(1554)});
    m_list->header()->setDefaultAlignment(Qt::AlignLeft);
    // The date columns as wide as their dates, the first column takes the
    // width they leave.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    const QVector<LoanHistoryRow> rows = LoanHistoryRows(m_history);
    for (int r = 0; r < rows.size(); ++r) {
        const LoanHistoryRow& row = rows[r];
        auto* item = new QTreeWidgetItem(m_list, {row.name, row.loaned, row.returned, row.duration});
        const QColor background = r % 2 == 0 ? QColor(240, 255, 240) : QColor(Qt::white);
        for (int column = 0; column < 4; ++column)
            item->setBackground(column, background);
    }
    WidenToTheRows();
    setWindowTitle(LanguageTable::Instance().FormatText(1550, QStringLiteral("%s"), {m_title}));
}

int CLoanHistoryDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CLoanHistoryDialog::WidenToTheRows()
{
    // Every column measured to its texts once; the header's own modes apply
    // again at its next layout.
    QHeaderView* header = m_list->header();
    header->resizeSections(QHeaderView::ResizeToContents);
    int wanted = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_list->columnCount(); ++column)
        wanted += header->sectionSize(column);
    const QMargins margins = layout()->contentsMargins();
    wanted += margins.left() + margins.right();
    if (const QScreen* shown = screen())
        wanted = qMin(wanted, shown->availableGeometry().width());
    if (wanted > width())
        resize(wanted, height());
}
