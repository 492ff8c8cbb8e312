/*
 * Lets the user pick a delimited file, match its columns to movie fields and run the import.
 * OnBrowse passes the path to LoadFile, which keeps the whole text in memory; UpdatePreview parses
 * that text again whenever the file, the separator or the header box changes. The position in a
 * column's list doubles as the field number, with one extra entry after the fields for a column
 * that is not used. OnInitPage turns the stored settings into list positions and StoreSettings
 * turns them back, while ImportFile works from the controls as they stand.
 */
#include "options/CImportOptions.h"

#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "exchange/DelimitedImport.h"
#include "exchange/DelimitedText.h"
#include "exchange/widgets/DelimitedImportRun.h"
#include "ui/DialogUnits.h"
#include "ui/FileChoosers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Indexed by column, in step with ColumnListIds. The numbers have gaps where other controls of the
// page sit (1121, 1124 and 1125, for example), so a label must be found through this table and not
// by adding the column to a base.
const std::array<int, ImportColumnCount> CImportOptions::ColumnLabelIds = {
    1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1122, 1123, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133,
    1134, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154,
};
// Neither sorted nor contiguous: column index 8 has list 12345 between 1030 and 1034. Reordering
// entries would attach lists to the wrong preview labels and columns.
const std::array<int, ImportColumnCount> CImportOptions::ColumnListIds = {
    1136, 1022, 1026, 1020, 1181, 1028, 1029, 1030, 12345, 1034, 1027, 1021, 1182, 1033, 1036, 1037, 1038, 1039,
    1040, 1041, 1042, 1043, 1044, 1045, 1183, 1047, 1035, 1046, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055,
};

namespace {

// Pairs of control number and text number. The captions given in the constructor stand until
// TranslateControls applies these.
const int kTranslations[][2] = {
    {CImportOptions::IdImport, 1334},      {CImportOptions::IdSeparatorLabel, 1325},
    {CImportOptions::IdColumnsGroup, 1335}, {CImportOptions::IdModeGroup, 1336},
    {CImportOptions::IdAppend, 1337},      {CImportOptions::IdReplace, 1338},
    {CImportOptions::IdFileLabel, 9000},   {CImportOptions::IdHeader, 9001},
    {CImportOptions::IdClearColumns, 3223},
};

// Shown for a column that the previewed row does not reach; ShowValue recognises it by its text
// and then gives no tip.
const QString kNoField = QStringLiteral("---");
constexpr int kRowsPerBlock = 12;

QString ChooseWithDialog(QWidget* parent)
{
    // Cancelling gives an empty string, which OnBrowse takes as "nothing chosen", so the file
    // already loaded stays.
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    MakeChooserReadOnly(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

CImportOptions::FileChooser& Chooser()
{
    // One chooser shared by all pages, created on first use. It starts as an empty function, which
    // OnBrowse tests before falling back to the dialog.
    static CImportOptions::FileChooser chooser;
    return chooser;
}

// At most the preview's length of the text, an ellipsis marking the cut.
QString PreviewPart(const QString& text)
{
    // 300 characters come back whole; 301 become the first 300 plus the ellipsis.
    return text.size() <= CImportOptions::kPreviewLength ? text
                                                         : text.left(CImportOptions::kPreviewLength) + QChar(0x2026);
}

// The label shows the value cut to its width, the value (cut to the
// preview's length) as its tip.
void ShowValue(QLabel* label, const QString& value)
{
    // The cut comes before the text is measured, so a huge field costs no more than a few hundred
    // characters of font measuring.
    const QString shown = PreviewPart(value);
    label->setToolTip(value == kNoField ? QString() : shown);
    label->setText(label->fontMetrics().elidedText(shown, Qt::ElideRight, label->width()));
}

} // namespace

void CImportOptions::SetFileChooser(FileChooser chooser)
{
    // Setting an empty function brings the system dialog back.
    Chooser() = std::move(chooser);
}

CImportOptions::CImportOptions(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 296));
    SetCaption(QStringLiteral("File Import"));

    Place(new QLabel(QStringLiteral("Import file:"), this), IdFileLabel, 7, 10, 50, 8);
    auto* path = Place(new QLineEdit(this), IdFilePath, 60, 7, 376, 14);
    path->setReadOnly(true);
    auto* browse = Place(new QPushButton(QStringLiteral("..."), this), IdBrowse, 440, 7, 20, 14);

    Place(new QLabel(QStringLiteral("Separator character:"), this), IdSeparatorLabel, 7, 31, 150, 8);
    auto* separator = Place(new QLineEdit(this), IdSeparator, 160, 28, 16, 14);
    separator->setMaxLength(1);
    auto* header = Place(new QCheckBox(QStringLiteral("Import file contains a header."), this), IdHeader, 7, 48,
                         285, 10);

    // The group box is a sibling of the buttons drawn inside it, not their parent; lowering it
    // keeps it from covering them.
    Place(new QGroupBox(QStringLiteral("Mode"), this), IdModeGroup, 300, 22, 160, 40)->lower();
    auto* append = Place(new QRadioButton(QStringLiteral("Append new data"), this), IdAppend, 308, 34, 148, 10);
    auto* replace = Place(new QRadioButton(QStringLiteral("Replace current data"), this), IdReplace, 308, 47, 148, 10);
    // The ids equal the values of the ImportMode setting: 0 appends, 1 replaces.
    auto* modes = new QButtonGroup(this);
    modes->addButton(append, 0);
    modes->addButton(replace, 1);

    auto* example = Place(new QLabel(this), IdExample, 7, 66, 453, 12);
    example->setFont(QFont(QStringLiteral("Courier New"), 10));
    // File content could look like markup, which a label would otherwise detect and render as rich
    // text.
    example->setTextFormat(Qt::PlainText);
    example->setProperty("elidesText", true);

    Place(new QGroupBox(QStringLiteral("Columns to include"), this), IdColumnsGroup, 7, 82, 453, 188)->lower();
    for (int column = 0; column < ImportColumnCount; ++column) {
        // Columns run down three blocks of twelve: index 13 falls in block 1, row 1, so x is 14 +
        // 149 = 163 and y is 94 + 14 = 108.
        const int x = 14 + (column / kRowsPerBlock) * 149;
        const int y = 94 + (column % kRowsPerBlock) * 14;
        auto* number = new QLabel(QString::number(column + 1) + QChar('.'), this);
        PlaceControl(number, 0, x, y + 3, 12, 8);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* value = Place(new QLabel(kNoField, this), ColumnLabelIds[size_t(column)], x + 14, y + 3, 46, 8);
        value->setTextFormat(Qt::PlainText);
        value->setProperty("elidesText", true);
        auto* list = Place(new QComboBox(this), ColumnListIds[size_t(column)], x + 62, y, 82, 13);
        // The activated signal comes from the user's picks and not from setCurrentIndex, so
        // OnColumnChosen can change other lists without being called again for them.
        connect(list, &QComboBox::activated, this, [this, column](int position) { OnColumnChosen(column, position); });
    }

    auto* clear = Place(new QPushButton(QStringLiteral("Clear Columns"), this), IdClearColumns, 7, 276, 80, 14);
    Place(new QLabel(this), IdRowCount, 94, 279, 280, 8)->setTextFormat(Qt::PlainText);
    auto* import = Place(new QPushButton(QStringLiteral("Import "), this), IdImport, 380, 276, 80, 14);

    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(separator, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(header, &QCheckBox::clicked, this, [this] { UpdatePreview(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnClearColumns(); });
    connect(import, &QPushButton::clicked, this, [this] { ImportFile(); });
}

QComboBox* CImportOptions::ColumnList(int column) const
{
    // The checked access throws for a column outside the table instead of reading past it.
    return qobject_cast<QComboBox*>(GetDlgItem(ColumnListIds.at(size_t(column))));
}

void CImportOptions::OnInitPage()
{
    const AppSettings& s = Settings();
    // A null separator shows as an empty box, which Separator() reads as a semicolon. If the text
    // changes here, UpdatePreview already runs once, before the lists are filled; it touches none
    // of them.
    qobject_cast<QLineEdit*>(GetDlgItem(IdSeparator))->setText(s.ImportSeparator.isNull() ? QString()
                                                                                           : QString(s.ImportSeparator));
    // Any other stored mode leaves both buttons off; StoreSettings then keeps that value, while
    // ImportFile appends.
    if (s.ImportMode == 0 || s.ImportMode == 1)
        qobject_cast<QRadioButton*>(GetDlgItem(s.ImportMode == 1 ? IdReplace : IdAppend))->setChecked(true);
    QStringList captions;
    for (int position = 0; position < ImportFieldCount; ++position)
        captions << ImportFieldCaption(position);
    // This must stay the last caption, since the positions before it are field numbers.
    captions << GetText(9002);
    for (int column = 0; column < ImportColumnCount; ++column) {
        QComboBox* list = ColumnList(column);
        list->clear();
        list->addItems(captions);
        const int stored = column < s.ImportColumns.size() ? s.ImportColumns[column] : 0;
        // The setting marks an unused column with ColumnListEnd, the list with its last entry.
        // Other values out of range select nothing, and StoreSettings later writes those as
        // ColumnListEnd too.
        const int position = stored == ColumnListEnd ? ImportNotUsed : stored;
        list->setCurrentIndex(position >= 0 && position <= ImportNotUsed ? position : -1);
    }
    TranslateControls();
    UpdatePreview();
}

void CImportOptions::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1333);
    TranslateControlTable(kTranslations);
}

QChar CImportOptions::Separator() const
{
    // The preview, the import and the stored setting all take the separator from here, so an
    // emptied box means a semicolon for each of them.
    const QString text = qobject_cast<QLineEdit*>(GetDlgItem(IdSeparator))->text();
    return text.isEmpty() ? QChar(';') : text[0];
}

bool CImportOptions::HasHeader() const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(IdHeader))->isChecked();
}

void CImportOptions::StoreSettings()
{
    // Before OnInitPage the lists are empty and would overwrite the stored column choices with
    // unused ones.
    if (!IsInitialized())
        return;
    AppSettings& s = Settings();
    s.ImportSeparator = Separator();
    if (qobject_cast<QRadioButton*>(GetDlgItem(IdAppend))->isChecked())
        s.ImportMode = 0;
    else if (qobject_cast<QRadioButton*>(GetDlgItem(IdReplace))->isChecked())
        s.ImportMode = 1;
    QVector<int> columns;
    for (int column = 0; column < ImportColumnCount; ++column) {
        const int position = ColumnList(column)->currentIndex();
        columns << (position >= 0 && position < ImportFieldCount ? position : ColumnListEnd);
    }
    s.ImportColumns = columns;
}

void CImportOptions::OnBrowse()
{
    const QString path = Chooser() ? Chooser()(this) : ChooseWithDialog(this);
    if (!path.isEmpty())
        LoadFile(path);
}

void CImportOptions::LoadFile(const QString& path)
{
    qobject_cast<QLineEdit*>(GetDlgItem(IdFilePath))->setText(path);
    // Cleared first, so that a readable file removes the message left by an earlier failure.
    m_fileProblem.clear();
    if (!ReadDelimitedFile(path, m_fileText)) {
        const QFileInfo info(path);
        // The read has already failed here; the size merely selects the message. The shift turns
        // bytes into whole mebibytes, so 1048576 would show as 1.
        m_fileProblem = info.isFile() && info.size() > MaxDelimitedFileBytes
            ? FormatText(ProgramText::ImportFileTooLarge, QStringLiteral("%s%d"), path, int(MaxDelimitedFileBytes >> 20))
            : FormatText(ProgramText::ImportFileUnreadable, QStringLiteral("%s"), path);
    }
    GetDlgItem(IdImport)->setEnabled(m_fileProblem.isEmpty());
    UpdatePreview();
}

void CImportOptions::UpdatePreview()
{
    QString line;
    const QStringList fields = FirstDelimitedRow(m_fileText, Separator(), HasHeader(), ImportColumnCount, &line);
    // A read problem takes the place of the example line.
    line = m_fileProblem.isEmpty() ? PreviewPart(line) : m_fileProblem;
    auto* example = qobject_cast<QLabel*>(GetDlgItem(IdExample));
    example->setToolTip(line);
    example->setText(example->fontMetrics().elidedText(line, Qt::ElideRight, example->width()));
    for (int column = 0; column < ImportColumnCount; ++column) {
        auto* label = qobject_cast<QLabel*>(GetDlgItem(ColumnLabelIds[size_t(column)]));
        ShowValue(label, column < fields.size() ? fields[column] : kNoField);
    }
    // What the import would read, to be seen before it runs (a stray quote
    // can join many lines into one row).
    auto* count = qobject_cast<QLabel*>(GetDlgItem(IdRowCount));
    // This counts over the whole text, again at each separator or header change. With no text the
    // label stays blank instead of reporting zero rows.
    count->setText(m_fileText.isEmpty() ? QString()
                                        : FormatText(ProgramText::ImportRowsRead, QStringLiteral("%d"),
                                                     int(CountImportRows(m_fileText, Separator(), HasHeader()))));
}

void CImportOptions::OnColumnChosen(int column, int position)
{
    // Any number of columns may be unused at once, so that entry takes nothing from the others.
    if (position < 0 || position >= ImportFieldCount)
        return;
    for (int other = 0; other < ImportColumnCount; ++other) {
        // If column 0 holds field 5 and the user picks 5 in column 3, column 0 becomes unused, and
        // the field has one source.
        if (other != column && ColumnList(other)->currentIndex() == position)
            ColumnList(other)->setCurrentIndex(ImportNotUsed);
    }
}

void CImportOptions::OnClearColumns()
{
    for (int column = 0; column < ImportColumnCount; ++column)
        ColumnList(column)->setCurrentIndex(ImportNotUsed);
}

void CImportOptions::ImportFile()
{
    DelimitedImportRequest request;
    request.text = m_fileText;
    request.separator = Separator();
    request.header = HasHeader();
    request.mode = qobject_cast<QRadioButton*>(GetDlgItem(IdReplace))->isChecked() ? 1 : 0;
    // The list positions go over unconverted: an unused column arrives as its list position, not
    // as the ColumnListEnd that StoreSettings writes.
    for (int column = 0; column < ImportColumnCount; ++column)
        request.columns[size_t(column)] = ColumnList(column)->currentIndex();
    RunDelimitedImport(this, request);
}
