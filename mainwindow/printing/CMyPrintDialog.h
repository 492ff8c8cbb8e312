#pragma once
// The print options: what to print (all movies, the last N added, the shown
// list, a range of numbers, the lent movies), one of three page templates
// and the page header. Only the last-count edit (scope 1) and the range
// edits (scope 3) are enabled with their scope.
#include "mainwindow/model/PrintLayout.h"

#include <QDialog>
#include <array>

class CTemplateButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CMyPrintDialog : public QDialog
{
    Q_OBJECT
public:
    enum Control : int {
        ScopeAllId = 1033, ScopeLastId = 1034, ScopeShownId = 1128, ScopeRangeId = 1127, ScopeLoanedId = 1032,
        RangeFromId = 1126, RangeToId = 1036, LastCountId = 1129, HeaderId = 1022,
        Template1Id = 1031, Template2Id = 1035, Template3Id = 1037, TemplateLabelId = 1436, RestoreId = 1178,
        PrinterPictureId = 1306,
    };

    // recordCount: the number of movies (the range's end and the last count's cap).
    CMyPrintDialog(QWidget* parent, int recordCount);

    int GetScope() const;
    int GetTemplate() const { return m_template; }
    int GetRangeFrom() const;
    int GetRangeTo() const;
    int GetLastCount() const;
    QString GetHeaderText() const;
    PrintRequest Request() const;

    void SetScope(int scope);
    void SelectTemplate(int index);
    void RestoreDefaultHeader();
    QWidget* Control(int id) const;

private:
    void UpdateEnabled();

    std::array<QRadioButton*, 5> m_scopes{};
    std::array<CTemplateButton*, 3> m_templates{};
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QSpinBox* m_lastCount = nullptr;
    QLineEdit* m_header = nullptr;
    QLabel* m_templateLabel = nullptr;
    QLabel* m_printerPicture = nullptr;
    int m_template = 0;
};
