#pragma once
// The "Export / Printing" page of the options sheet (dialog 12389): the
// columns of the CSV and text export and of printed lists, in their order
// (Title always among them), each column's width in the text export, the
// CSV separator, whether the written file is opened afterwards, the print
// font and the coloured rows of printed lists. Controls carry their numbers
// (GetDlgItem).
//
// A column width, the print font and a custom row colour reach their
// settings at once; the rest when the sheet closes (StoreSettings). A page
// never shown stores nothing.
#include "ui/COptionsPage.h"

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>

class ColumnPickerLists;
class QComboBox;
class QListWidget;

class CExportPrintingOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdColumnsGroup = 1121,
        IdAvailableLabel = 1179,
        IdAvailable = 1138,
        IdSelectedLabel = 1180,
        IdSelected = 1140,
        IdAdd = 1176,
        IdRemove = 1177,
        IdMoveUp = 1033,
        IdMoveDown = 1074,
        IdDefault = 1178,
        IdWidthLabel = 1208,
        IdWidth = 1209,
        IdExportGroup = 1122,
        IdShowResults = 1009,
        IdSeparatorLabel = 1112,
        IdTab = 1005,
        IdSemicolon = 1006,
        IdComma = 1007,
        IdOther = 1542,
        IdOtherText = 1125,
        IdPrintGroup = 1120,
        IdFontLabel = 1119,
        IdFontText = 1124,
        IdSelectFont = 1001,
        IdColoredRows = 1010,
        IdRowColor = 1461,
        IdChooseColor = 1460,
    };

    // Asks for a colour or a font; nothing when cancelled.
    using ColorChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& start)>;
    using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& start)>;

    explicit CExportPrintingOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    void SetColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }
    void SetFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

    // The exported column ids, in the order shown.
    QVector<int> SelectedColumns() const;

protected:
    void OnInitPage() override;

private:
    QListWidget* List(bool selected) const;
    QComboBox* ColorPicker() const;
    void AddButton(int id, const char* text, int x, int y, int width);
    void AddCheck(int id, const char* text, int x, int y, int width);
    void OnSeparatorClicked(int id);
    void OnWidthTyped(const QString& text);
    void OnChooseColor();
    void OnSelectFont();
    void AddPickerColor(unsigned int colorRef);
    void ShowSelectedWidth();
    void ShowFont();

    ColorChooser m_chooseColor;
    FontChooser m_chooseFont;
    ColumnPickerLists* m_columns = nullptr;
};
