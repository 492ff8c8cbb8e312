#include "exchange/CExportDialog.h"

#include "app/LanguageTable.h"
#include "ui/CHeaderControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int ExportResultsOnly = 0;

namespace {

// A text of the table, or the English text written here when the table has none.
QString TextOr(int number, const char16_t* english)
{
    const QString text = GetText(number);
    return text.isEmpty() ? QString::fromUtf16(english) : text;
}

QPushButton* FormatButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setMinimumHeight(64);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
    return button;
}

} // namespace

CExportDialog::CExportDialog(QWidget* parent, bool resultsOffered, bool collectionShown)
    : QDialog(parent)
{
    setWindowTitle(TextOr(6000, u"Export"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new CHeaderControl(this);
    header->setText(TextOr(6001, u"Export your Movies"));
    header->setMinimumHeight(40);
    layout->addWidget(header);

    auto* warning = new QLabel(TextOr(6002, u"Warning: Exporting is not Creating a Backup! Use the Backup "
                                            u"feature in the Options dialog for this."),
                               this);
    warning->setWordWrap(true);
    layout->addWidget(warning);

    m_html = FormatButton(TextOr(6003, u"Generate HTML files to publish your movies on a website."), this);
    m_text = FormatButton(TextOr(6004, u"Export your movies to a text file."), this);
    m_csv = FormatButton(TextOr(6005, u"Export your movies to a CSV file to import in Excel."), this);
    m_html->setEnabled(false);
    for (QPushButton* button : {m_html, m_text, m_csv})
        layout->addWidget(button);
    connect(m_html, &QPushButton::clicked, this, [this] { Choose(0); });
    connect(m_text, &QPushButton::clicked, this, [this] { Choose(1); });
    connect(m_csv, &QPushButton::clicked, this, [this] { Choose(2); });

    m_allMovies = new QRadioButton(TextOr(6006, u"Export all movies"), this);
    m_resultsOnly = new QRadioButton(collectionShown ? TextOr(6008, u"Export the collection")
                                                     : TextOr(6007, u"Export Search / Filter results"),
                                     this);
    layout->addWidget(m_allMovies);
    layout->addWidget(m_resultsOnly);
    (resultsOffered ? m_resultsOnly : m_allMovies)->setChecked(true);
    m_allMovies->setEnabled(resultsOffered);
    m_resultsOnly->setEnabled(resultsOffered);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(TextOr(1051, u"Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

bool CExportDialog::IsResultsOnly() const
{
    return m_resultsOnly->isEnabled() && m_resultsOnly->isChecked();
}

QPushButton* CExportDialog::Button(int id) const
{
    switch (id) {
    case HtmlButtonId: return m_html;
    case TextButtonId: return m_text;
    case CsvButtonId: return m_csv;
    default: return nullptr;
    }
}

void CExportDialog::Choose(int format)
{
    m_format = format;
    ExportResultsOnly = IsResultsOnly() ? 1 : 0;
    accept();
}
