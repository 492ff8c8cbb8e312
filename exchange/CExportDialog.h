#pragma once
// The export choice: HTML web site, text file or CSV file, and whether all
// movies or only the shown search, filter or collection results are
// exported. The dialog only returns the choice; it closes with Accepted
// when a format button was pressed. The HTML choice stays disabled until
// the web-site generator exists.
#include <QDialog>

class QPushButton;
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
    };

    // resultsOffered: results or a collection are shown (and the shown
    // results are not the collections filter's); collectionShown: the
    // second choice reads "Export the collection".
    CExportDialog(QWidget* parent, bool resultsOffered, bool collectionShown);

    // 0 HTML, 1 text, 2 CSV.
    int GetFormat() const { return m_format; }
    bool IsResultsOnly() const;

    QPushButton* Button(int id) const;
    QRadioButton* ResultsOnlyRadio() const { return m_resultsOnly; }
    QRadioButton* AllMoviesRadio() const { return m_allMovies; }

private:
    void Choose(int format);

    int m_format = 1;
    QPushButton* m_html = nullptr;
    QPushButton* m_text = nullptr;
    QPushButton* m_csv = nullptr;
    QRadioButton* m_allMovies = nullptr;
    QRadioButton* m_resultsOnly = nullptr;
};
