/*
 * Lets the user pick one of three export formats and the range of movies, and closes as soon as a
 * format button is pressed. Each button leads to Choose, which keeps the format in the dialog,
 * writes the range to the global ExportResultsOnly and accepts. The caller reads the choice
 * afterwards through GetFormat and IsResultsOnly. BandHeight ties the layout to paintEvent, so
 * that the Cancel button sits in the painted grey band.
 */
#include "exchange/widgets/CExportDialog.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "exchange/widgets/CExportButton.h"
#include "ui/CHeaderControl.h"
#include "ui/DpiScale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Outlives the dialog: it holds the range of the last accepted choice until Choose writes it
// again, and CGenerateHTMLDialog refuses patches while it is not 0.
int ExportResultsOnly = 0;

namespace {

// A text of the table, or the English text written here when the table has none.
QString TextOr(int number, const char16_t* english)
{
    const QString text = GetText(number);
    return text.isEmpty() ? QString::fromUtf16(english) : text;
}

const QColor kBandLine(223, 223, 223);

} // namespace

CExportDialog::CExportDialog(QWidget* parent, bool resultsOffered, bool collectionShown, bool htmlAvailable)
    : QDialog(parent)
{
    setWindowTitle(TextOr(6000, u"Export"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    auto* header = new CHeaderControl(this);
    header->setText(TextOr(6001, u"Export your Movies"));
    header->setMinimumHeight(40);
    header->SetBackgroundColor(0xFFFFFF);
    m_header = header;
    layout->addWidget(header);

    auto* warning = new QLabel(TextOr(6002, u"Warning: Exporting is not Creating a Backup! Use the Backup "
                                            u"feature in the Options dialog for this."),
                               this);
    warning->setWordWrap(true);
    m_warning = warning;
    layout->addWidget(warning);

    m_html = new CExportButton(TextOr(6003, u"Generate HTML files to publish your movies on a website."), this);
    m_text = new CExportButton(TextOr(6004, u"Export your movies to a text file."), this);
    m_csv = new CExportButton(TextOr(6005, u"Export your movies to a CSV file to import in Excel."), this);
    m_html->SetPicture(ExportChoicePicture(0));
    m_text->SetPicture(ExportChoicePicture(1));
    m_csv->SetPicture(ExportChoicePicture(2));
    // A disabled button sends no clicked signal, so the user cannot reach Choose(0) when no web
    // site can be made.
    m_html->setEnabled(htmlAvailable);
    for (CExportButton* button : {m_html, m_text, m_csv})
        layout->addWidget(button);
    connect(m_html, &QAbstractButton::clicked, this, [this] { Choose(0); });
    connect(m_text, &QAbstractButton::clicked, this, [this] { Choose(1); });
    connect(m_csv, &QAbstractButton::clicked, this, [this] { Choose(2); });

    m_allMovies = new QRadioButton(TextOr(6006, u"Export all movies"), this);
    m_resultsOnly = new QRadioButton(collectionShown ? TextOr(6008, u"Export the collection")
                                                     : TextOr(6007, u"Export Search / Filter results"),
                                     this);
    layout->addWidget(m_allMovies);
    layout->addWidget(m_resultsOnly);
    (resultsOffered ? m_resultsOnly : m_allMovies)->setChecked(true);
    // Without results both radio buttons are locked with "all movies" checked; with results both
    // are free and the results are preselected.
    m_allMovies->setEnabled(resultsOffered);
    m_resultsOnly->setEnabled(resultsOffered);

    // The Cancel button stands in the grey band at the bottom.
    layout->addSpacing(16);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(TextOr(SharedText::Cancel, u"Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cancel = cancel;
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    const int band = BandHeight();
    // Centres the button in the band. With a band of 50, a button 24 high and a layout margin of 9
    // below, the room is 13 and the row adds the missing 4. Both differences stop at 0, as a tall
    // button or a wide margin would make them negative.
    const int buttonRoom = std::max(0, (band - cancel->sizeHint().height()) / 2);
    buttons->setContentsMargins(0, 0, 0, std::max(0, buttonRoom - layout->contentsMargins().bottom()));
    layout->setSpacing(6);
}

int CExportDialog::BandHeight() const
{
    return DivideByDpi(50);
}

bool CExportDialog::IsResultsOnly() const
{
    // A locked radio button does not count, even if it was checked by code.
    return m_resultsOnly->isEnabled() && m_resultsOnly->isChecked();
}

CExportButton* CExportDialog::Button(int id) const
{
    switch (id) {
    case HtmlButtonId: return m_html;
    case TextButtonId: return m_text;
    case CsvButtonId: return m_csv;
    default: return nullptr;
    }
}

QWidget* CExportDialog::Control(int id) const
{
    switch (id) {
    case AllMoviesId: return m_allMovies;
    case ResultsOnlyId: return m_resultsOnly;
    case WarningId: return m_warning;
    case HeaderId: return m_header;
    case CancelId: return m_cancel;
    // Ids of the three format buttons are passed on, so this lookup covers every id of the enum;
    // an unknown id gives null.
    default: return Button(id);
    }
}

void CExportDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // In a window lower than the band the grey covers everything and top is 0, not negative.
    const int band = std::min(BandHeight(), height());
    const int top = height() - band;
    p.fillRect(QRect(0, 0, width(), top), Qt::white);
    // The dialog changed its own palette in the constructor, so the band takes its grey from the
    // application's.
    p.fillRect(QRect(0, top, width(), band), QApplication::palette().color(QPalette::Button));
    p.setPen(kBandLine);
    p.drawLine(0, top, width(), top);
}

void CExportDialog::Choose(int format)
{
    // Format and range must be set before accept, because the caller goes on reading them once the
    // dialog has closed. Cancel does not come through here and leaves ExportResultsOnly as it was.
    m_format = format;
    ExportResultsOnly = IsResultsOnly() ? 1 : 0;
    accept();
}
