/*
 * Lets the user choose and order columns and set the separator, font and row colour for export and
 * printing. The constructor creates and connects the controls, OnInitPage fills them from the
 * settings, and StoreSettings collects them again. The two column lists are worked by
 * ColumnPickerLists, which gets the widgets, the buttons and the rules from this page and reports
 * a change of the current column, so that its width can be shown. Handlers that save at once go
 * through UpdateSettings themselves, and StoreSettings leaves widths and font out.
 */
#include "options/CExportPrintingOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "options/ColumnPickerLists.h"
#include "ui/ColorDialog.h"
#include "ui/DialogUnits.h"
#include "platform/UiColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CExportPrintingOptionsPage::IdColumnsGroup, 1327}, {CExportPrintingOptionsPage::IdAvailableLabel, 1389},
    {CExportPrintingOptionsPage::IdSelectedLabel, 1390}, {CExportPrintingOptionsPage::IdAdd, 1391},
    {CExportPrintingOptionsPage::IdRemove, 1392}, {CExportPrintingOptionsPage::IdMoveUp, 1393},
    {CExportPrintingOptionsPage::IdMoveDown, 1394}, {CExportPrintingOptionsPage::IdDefault, 1395},
    {CExportPrintingOptionsPage::IdWidthLabel, 5035}, {CExportPrintingOptionsPage::IdExportGroup, 1322},
    {CExportPrintingOptionsPage::IdShowResults, 1326}, {CExportPrintingOptionsPage::IdSeparatorLabel, 1325},
    {CExportPrintingOptionsPage::IdTab, 5592}, {CExportPrintingOptionsPage::IdComma, 5593},
    {CExportPrintingOptionsPage::IdSemicolon, 5594}, {CExportPrintingOptionsPage::IdOther, 5595},
    {CExportPrintingOptionsPage::IdFontLabel, 1328}, {CExportPrintingOptionsPage::IdPrintGroup, 1329},
    {CExportPrintingOptionsPage::IdSelectFont, 1330}, {CExportPrintingOptionsPage::IdColoredRows, 5255},
};

// IsExportable admits 56 different ids (64 less 4, 1 and 3), so a list without duplicates stays
// below this limit.
constexpr int MaxSelected = 57;
// Column ids in their default order; each of them passes IsExportable.
const QVector<int> kDefaultColumns = {0, 1, 2, 3, 5, 6};

// Admits ids 0 to 63 except 46 to 49, 54 and 60 to 62. So 45 and 50 pass, while 46, 54 and the end
// mark 99 do not. ColumnPickerLists gets this function as one of its rules.
bool IsExportable(int id)
{
    return id >= 0 && id < 64 && !(id >= 46 && id <= 49) && id != 54 && !(id >= 60 && id <= 62);
}

// The colours the combo box starts with; OnInitPage adds the stored colour after them.
const unsigned int kPickerColors[] = {ColorRefOf(217, 234, 247), ColorRefOf(240, 255, 240), ColorRefOf(207, 232, 190),
                                      ColorRefOf(251, 237, 202), ColorRefOf(166, 206, 236), ColorRefOf(255, 249, 227)};

// QFontDialog returns a font even on Cancel, so only the ok flag tells whether the user chose one.
std::optional<QFont> ChooseFont(QWidget* parent, const QFont& start)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

// The separator boxes and the character each stands for.
const std::pair<int, QChar> kSeparators[] = {
    {CExportPrintingOptionsPage::IdTab, QLatin1Char('\t')},
    {CExportPrintingOptionsPage::IdSemicolon, QLatin1Char(';')},
    {CExportPrintingOptionsPage::IdComma, QLatin1Char(',')},
};

} // namespace

CExportPrintingOptionsPage::CExportPrintingOptionsPage(QWidget* parent)
    : COptionsPage(parent), m_chooseColor(ChooseColorWithDialog), m_chooseFont(ChooseFont)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Export / Printing"));

    // The columns.
    Place(new QGroupBox(QStringLiteral("Columns to export or print:"), this), IdColumnsGroup, 7, 7, 453, 142)->lower();
    Place(new QLabel(QStringLiteral("Available columns:"), this), IdAvailableLabel, 14, 19, 140, 8);
    Place(new QLabel(QStringLiteral("Selected columns:"), this), IdSelectedLabel, 230, 19, 140, 8);
    Place(new QListWidget(this), IdAvailable, 14, 29, 140, 114);
    Place(new QListWidget(this), IdSelected, 230, 29, 140, 114);
    AddButton(IdAdd, "Add >>", 158, 40, 68);
    AddButton(IdRemove, "<< Remove", 158, 58, 68);
    AddButton(IdMoveUp, "Move Up", 158, 84, 68);
    AddButton(IdMoveDown, "Move Down", 158, 102, 68);
    AddButton(IdDefault, "Default", 158, 128, 68);
    const auto button = [this](int id) { return qobject_cast<QPushButton*>(GetDlgItem(id)); };
    // Made only after the lists and buttons have been placed, because List and the button helper
    // find them by control number.
    m_columns = new ColumnPickerLists(List(false), List(true),
                                      {button(IdAdd), button(IdRemove), button(IdMoveUp), button(IdMoveDown),
                                       button(IdDefault)},
                                      {&IsExportable, kDefaultColumns, MaxSelected}, this);
    connect(m_columns, &ColumnPickerLists::CurrentChosenChanged, this, [this] { ShowSelectedWidth(); });
    Place(new QLabel(QStringLiteral("Column width:"), this), IdWidthLabel, 376, 29, 80, 8);
    auto* width = Place(new QLineEdit(this), IdWidth, 376, 39, 30, 13);
    width->setMaxLength(4);
    // The textEdited signal comes from typing and not from setText, so ShowSelectedWidth can fill
    // the box without a width being written back.
    connect(width, &QLineEdit::textEdited, this, [this](const QString& text) { OnWidthTyped(text); });

    // The export.
    Place(new QGroupBox(QStringLiteral("CSV / Text export:"), this), IdExportGroup, 7, 153, 223, 96)->lower();
    AddCheck(IdShowResults, "Show results when finished.", 14, 165, 210);
    Place(new QLabel(QStringLiteral("Separator character for CSV files:"), this), IdSeparatorLabel, 14, 181, 210, 8);
    AddCheck(IdTab, "Tab", 14, 193, 90);
    AddCheck(IdSemicolon, "Semicolon", 14, 205, 90);
    AddCheck(IdComma, "Comma", 120, 193, 90);
    AddCheck(IdOther, "Other:", 120, 205, 60);
    auto* other = Place(new QLineEdit(this), IdOtherText, 184, 204, 20, 12);
    // The separator is stored as a single character.
    other->setMaxLength(1);
    // The clicked signal does not come from setChecked, so OnSeparatorClicked can set all four
    // boxes without being called again.
    for (const int id : {IdTab, IdSemicolon, IdComma, IdOther})
        connect(qobject_cast<QCheckBox*>(GetDlgItem(id)), &QCheckBox::clicked, this,
                [this, id] { OnSeparatorClicked(id); });

    // Printing.
    Place(new QGroupBox(QStringLiteral("Printing:"), this), IdPrintGroup, 237, 153, 223, 96)->lower();
    Place(new QLabel(QStringLiteral("Font:"), this), IdFontLabel, 244, 167, 40, 8);
    Place(new QLabel(this), IdFontText, 286, 167, 100, 8);
    AddButton(IdSelectFont, "Select", 392, 164, 60);
    AddCheck(IdColoredRows, "Use Colored rows:", 244, 187, 200);
    auto* picker = Place(new QComboBox(this), IdRowColor, 244, 201, 120, 14);
    picker->setIconSize(QSize(48, 12));
    AddButton(IdChooseColor, "...", 368, 201, 20);
    // Follows only the user's clicks; OnInitPage sets the first enabled state of both controls
    // itself.
    connect(qobject_cast<QCheckBox*>(GetDlgItem(IdColoredRows)), &QCheckBox::clicked, this, [this](bool on) {
        GetDlgItem(IdRowColor)->setEnabled(on);
        GetDlgItem(IdChooseColor)->setEnabled(on);
    });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IdChooseColor)), &QPushButton::clicked, this,
            [this] { OnChooseColor(); });
    connect(qobject_cast<QPushButton*>(GetDlgItem(IdSelectFont)), &QPushButton::clicked, this,
            [this] { OnSelectFont(); });
}

// Places a button of the fixed height 14 under its control number, by which the page later finds
// it again.
void CExportPrintingOptionsPage::AddButton(int id, const char* text, int x, int y, int width)
{
    Place(new QPushButton(QString::fromUtf8(text), this), id, x, y, width, 14);
}

void CExportPrintingOptionsPage::AddCheck(int id, const char* text, int x, int y, int width)
{
    Place(new QCheckBox(QString::fromUtf8(text), this), id, x, y, width, 10);
}

QListWidget* CExportPrintingOptionsPage::List(bool selected) const
{
    return qobject_cast<QListWidget*>(GetDlgItem(selected ? IdSelected : IdAvailable));
}

QComboBox* CExportPrintingOptionsPage::ColorPicker() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(IdRowColor));
}

void CExportPrintingOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    qobject_cast<QCheckBox*>(GetDlgItem(IdShowResults))->setChecked(settings.ShowExport != 0);
    // Becomes true when the stored separator is one of the three with a box of their own. A stored
    // "|" matches none of them, so "Other" is checked instead.
    bool known = false;
    for (const auto& [id, character] : kSeparators) {
        const bool on = settings.ExportSeparator == character;
        qobject_cast<QCheckBox*>(GetDlgItem(id))->setChecked(on);
        known = known || on;
    }
    qobject_cast<QCheckBox*>(GetDlgItem(IdOther))->setChecked(!known);
    // The box gets the stored character in either case, but it can be edited only while "Other" is
    // checked.
    qobject_cast<QLineEdit*>(GetDlgItem(IdOtherText))->setText(settings.ExportSeparator);
    GetDlgItem(IdOtherText)->setEnabled(!known);

    const bool colored = settings.UseColoredRowsForPrinting != 0;
    qobject_cast<QCheckBox*>(GetDlgItem(IdColoredRows))->setChecked(colored);
    for (const unsigned int colour : kPickerColors)
        AddPickerColor(colour);
    // Added last because AddPickerColor also selects the entry, which makes the stored colour the
    // current one. If it equals one of the fixed colours, that entry is selected and no second one
    // appears.
    AddPickerColor(static_cast<unsigned int>(settings.PrintRowColor));
    GetDlgItem(IdRowColor)->setEnabled(colored);
    GetDlgItem(IdChooseColor)->setEnabled(colored);

    // The list ends at the first 99.
    const QVector<int>& stored = settings.ExportColumns;
    // A stored list of 0, 5, 99, 7 has its 99 at index 2, so the first two ids, 0 and 5, are
    // taken. Without a 99 the whole list counts.
    m_columns->Fill(stored.mid(0, stored.indexOf(99) < 0 ? stored.size() : stored.indexOf(99)));
    ShowFont();
    TranslateControls();
}

void CExportPrintingOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1321);
    TranslateControlTable(kTranslations);
}

// Selects the entry of a colour and adds it first if there is none. Entries are compared by the
// number in their item data, so the same colour is not listed twice.
void CExportPrintingOptionsPage::AddPickerColor(unsigned int colorRef)
{
    QComboBox* picker = ColorPicker();
    const QVariant value(colorRef);
    int item = picker->findData(value);
    if (item < 0) {
        QPixmap swatch(picker->iconSize());
        swatch.fill(ColorFromColorRef(colorRef));
        // An outline drawn with a thin pen reaches one pixel beyond the rectangle's width and
        // height, so a swatch of 48 by 12 needs a rectangle of 47 by 11. The temporary painter
        // ends with this statement, before the pixmap is copied into the icon.
        QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
        const QColor colour = ColorFromColorRef(colorRef);
        // The entry's text is the colour in hexadecimal, such as #D9EAF7 for 217, 234, 247.
        picker->addItem(QIcon(swatch), colour.name(QColor::HexRgb).toUpper(), value);
        item = picker->count() - 1;
    }
    picker->setCurrentIndex(item);
}

QVector<int> CExportPrintingOptionsPage::SelectedColumns() const
{
    return m_columns->Chosen();
}

// Called when the current column of the selected list changes. With no current column the box
// keeps its text.
void CExportPrintingOptionsPage::ShowSelectedWidth()
{
    const int id = m_columns->CurrentChosen();
    if (id < 0)
        return;
    const QVector<int>& widths = Settings().ColumnWidth;
    // Widths are indexed by column id and not by the place in the list. An id past the end of the
    // stored widths shows 0.
    qobject_cast<QLineEdit*>(GetDlgItem(IdWidth))->setText(QString::number(id < widths.size() ? widths[id] : 0));
}

void CExportPrintingOptionsPage::OnWidthTyped(const QString& text)
{
    const int id = m_columns->CurrentChosen();
    if (id < 0)
        return;
    // The leading number of the text; 0 or none changes nothing.
    int digits = 0;
    // "12a" gives 12, while "a12" has no leading digits, and the empty text converts to 0. The box
    // takes four characters, so the number can't overflow.
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    const int width = text.left(digits).toInt();
    if (width <= 0)
        return;
    // The widths grow as far as the id needs: with three stored and id 5 there are six afterwards,
    // and the new ones in between are 0, which is also what ShowSelectedWidth shows for a missing
    // width.
    UpdateSettings([id, width](AppSettings& settings) {
        if (settings.ColumnWidth.size() <= id)
            settings.ColumnWidth.resize(id + 1);
        settings.ColumnWidth[id] = width;
    });
}

// Makes the four check boxes act like radio buttons, with one of them checked after each click. Qt
// has already toggled the clicked box when this runs, so isChecked gives its new state.
void CExportPrintingOptionsPage::OnSeparatorClicked(int id)
{
    auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id));
    const auto setOnly = [this](int on) {
        for (const int other : {IdTab, IdSemicolon, IdComma, IdOther})
            qobject_cast<QCheckBox*>(GetDlgItem(other))->setChecked(other == on);
    };
    if (id == IdOther) {
        // A checked "Other" stays checked; newly checked, it starts empty.
        if (box->isChecked())
            qobject_cast<QLineEdit*>(GetDlgItem(IdOtherText))->clear();
        setOnly(IdOther);
    } else {
        // Unchecking a box hands the choice to "Other". Its text is not cleared in this case, so
        // the character still standing there becomes the separator when the page is stored.
        setOnly(box->isChecked() ? id : IdOther);
    }
    GetDlgItem(IdOtherText)->setEnabled(IsChecked(IdOther));
}

void CExportPrintingOptionsPage::OnChooseColor()
{
    const QComboBox* picker = ColorPicker();
    const QColor start = ColorFromColorRef(picker->currentData().toUInt());
    const std::optional<QColor> chosen = m_chooseColor(this, start);
    if (!chosen)
        return;
    const unsigned int colorRef = ColorRefOf(*chosen);
    // Stored before the combo box selects the same colour, so StoreSettings later writes this
    // value again unless the user picks another entry.
    UpdateSettings([colorRef](AppSettings& settings) { settings.PrintRowColor = static_cast<int>(colorRef); });
    AddPickerColor(colorRef);
}

void CExportPrintingOptionsPage::OnSelectFont()
{
    const AppSettings& settings = Settings();
    QFont start(settings.PrintFont);
    // Qt wants a point size above 0, so a stored size of 0 or less opens the dialog at 1.
    start.setPointSize(std::max(1, settings.PrintFontSize));
    const std::optional<QFont> chosen = m_chooseFont(this, start);
    // A font without a family name is treated like Cancel, so the stored name is not replaced by a
    // blank one.
    if (!chosen || chosen->family().trimmed().isEmpty())
        return;
    const QString family = chosen->family();
    // Fractions are cut, so 10.5 is stored as 10. A font sized in pixels reports -1 points, which
    // becomes 1.
    const int size = std::max(1, static_cast<int>(chosen->pointSizeF()));
    UpdateSettings([&](AppSettings& s) {
        s.PrintFont = family;
        s.PrintFontSize = size;
    });
    ShowFont();
}

void CExportPrintingOptionsPage::ShowFont()
{
    const AppSettings& settings = Settings();
    qobject_cast<QLabel*>(GetDlgItem(IdFontText))
        ->setText(QStringLiteral("%1, %2 pt").arg(settings.PrintFont).arg(settings.PrintFontSize));
}

void CExportPrintingOptionsPage::StoreSettings()
{
    // Before OnInitPage the boxes are unchecked and the colour list is empty; storing that would
    // overwrite the user's choices.
    if (!IsInitialized())
        return;
    QChar separator = QLatin1Char(',');
    for (const auto& [id, character] : kSeparators) {
        if (IsChecked(id))
            separator = character;
    }
    // "Other" goes before the three fixed boxes. Left empty it means a comma, so a separator is
    // stored in any case.
    if (IsChecked(IdOther)) {
        const QString typed = qobject_cast<QLineEdit*>(GetDlgItem(IdOtherText))->text();
        separator = typed.isEmpty() ? QLatin1Char(',') : typed[0];
    }
    const int showExport = IsChecked(IdShowResults) ? 1 : 0;
    const int colored = IsChecked(IdColoredRows) ? 1 : 0;
    // Taken from the current entry even when coloured rows are switched off, so the colour is kept
    // for later.
    const int rowColor = static_cast<int>(ColorPicker()->currentData().toUInt());
    // Stored without adding the end mark 99; OnInitPage then reads the list to its end.
    const QVector<int> columns = SelectedColumns();
    UpdateSettings([&](AppSettings& settings) {
        settings.ShowExport = showExport;
        settings.UseColoredRowsForPrinting = colored;
        settings.PrintRowColor = rowColor;
        settings.ExportColumns = columns;
        settings.ExportSeparator = separator;
    });
}
