#pragma once
// The "File Import" page of the options sheet (dialog 171): a delimited
// text file to import, its separator, whether it has a header line, which
// movie field each of its first 36 columns fills, append or replace, a
// preview of the first data line split into its columns, and the Import
// command (DelimitedImportRun.h). The separator, the mode and the column
// choices are settings (stored when the sheet closes); the file and the
// header flag live as long as the page. Controls carry their numbers.
#include "app/AppSettings.h"
#include "ui/COptionsPage.h"

#include <QString>
#include <array>
#include <functional>

class QComboBox;

class CImportOptions : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdImport = 1031,
        IdSeparatorLabel = 1112,
        IdColumnsGroup = 1121,
        IdExample = 1124,
        IdSeparator = 1125,
        IdAppend = 1135,
        IdReplace = 1032,
        IdModeGroup = 1137,
        IdFileLabel = 1162,
        IdHeader = 1191,
        IdFilePath = 1192,
        IdClearColumns = 1177,
        IdBrowse = 33001,
        IdRowCount = 1193,
    };
    // The label (preview) and the list of each column, in column order.
    static const std::array<int, ImportColumnCount> ColumnLabelIds;
    static const std::array<int, ImportColumnCount> ColumnListIds;

    explicit CImportOptions(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    // Asks for a file (the system's open dialog, or the chooser set for
    // tests) and loads it.
    void OnBrowse();
    // Reads the file whole into the page and shows its first line; a file
    // that cannot be read leaves an empty text, the example line says why
    // and Import waits for a readable file.
    void LoadFile(const QString& path);
    // Shows the first data line, its fields and how many rows the import
    // would read (the line and each field cut to kPreviewLength characters,
    // so that a file of one long line never holds the page).
    void UpdatePreview();
    static constexpr int kPreviewLength = 300;
    // The user picked position in the list of column (0-35): a field taken
    // by another column leaves that one, which becomes "Not used".
    void OnColumnChosen(int column, int position);
    void OnClearColumns();
    // Runs the import with the page's current choices.
    void ImportFile();

    QComboBox* ColumnList(int column) const;
    QString FileText() const { return m_fileText; }

    using FileChooser = std::function<QString(QWidget* parent)>;
    static void SetFileChooser(FileChooser chooser);

protected:
    void OnInitPage() override;

private:
    QChar Separator() const;
    bool HasHeader() const;

    QString m_fileText;
    QString m_fileProblem; // why the chosen file could not be read
};
