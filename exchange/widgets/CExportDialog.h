#pragma once
// The export choice: HTML web site, text file or CSV file (three large
// picture buttons), and whether all movies or only the shown search,
// filter or collection results are exported. The dialog only returns the
// choice; it closes with Accepted when a format button was pressed. The
// HTML choice is offered only when the program can make a web site.
#include <QDialog>

class CExportButton;
class QAbstractButton;
class QRadioButton;

// The results-only choice of the last export (read by the HTML generator).
extern int ExportResultsOnly;

class CExportDialog : public QDialog
{
    Q_OBJECT
public:
    enum Control : int {
        HtmlButtonId = 1229,
        TextButtonId = 1177,
        CsvButtonId = 1178,
        AllMoviesId = 1033,
        ResultsOnlyId = 1128,
        WarningId = 1232,
        HeaderId = 1324,
        CancelId = 2,
    };

    // resultsOffered: results or a collection are shown (and the shown
    // results are not the collections filter's); collectionShown: the
    // second choice reads "Export the collection"; htmlAvailable: the web
    // site can be made (else its button is disabled).
    CExportDialog(QWidget* parent, bool resultsOffered, bool collectionShown, bool htmlAvailable = true);

    // 0 HTML, 1 text, 2 CSV.
    int GetFormat() const { return m_format; }
    bool IsResultsOnly() const;

    CExportButton* Button(int id) const;
    QWidget* Control(int id) const;
    QRadioButton* ResultsOnlyRadio() const { return m_resultsOnly; }
    QRadioButton* AllMoviesRadio() const { return m_allMovies; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Choose(int format);
    int BandHeight() const;

    int m_format = 1;
    CExportButton* m_html = nullptr;
    CExportButton* m_text = nullptr;
    CExportButton* m_csv = nullptr;
    QRadioButton* m_allMovies = nullptr;
    QRadioButton* m_resultsOnly = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_warning = nullptr;
    QAbstractButton* m_cancel = nullptr;
};
