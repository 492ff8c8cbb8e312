/*
 * Collects the choices for a print job: which movies, which template and which page header. The
 * constructor builds the controls and then sets the starting scope and template; Request later
 * reads the current values into one struct. A scope number from 0 to 4 ties radio buttons, texts
 * and control ids together by position, and a template number from 0 to 2 does the same for the
 * template buttons. The checked radio button is the only record of the scope, while the template
 * is kept in m_template.
 */
#include "mainwindow/printing/CMyPrintDialog.h"

#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "ui/CTemplateButton.h"
#include "ui/NamedPictures.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPrintText = 1700; // "Print"

// The English text steps in when the language table yields an empty one, so no control is left
// without a label.
QString TextOr(int number, const char16_t* english)
{
    const QString text = GetText(number);
    return text.isEmpty() ? QString::fromUtf16(english) : text;
}

// The order must follow the scope numbers, because Control uses the index found here to pick from
// m_scopes.
const int kScopeIds[5] = {CMyPrintDialog::ScopeAllId, CMyPrintDialog::ScopeLastId, CMyPrintDialog::ScopeShownId,
                          CMyPrintDialog::ScopeRangeId, CMyPrintDialog::ScopeLoanedId};
const int kTemplateTexts[3] = {1709, 1710, 1714};
const char16_t* const kTemplateEnglish[3] = {u"List of Movies with predefined columns", u"Thumbnail Overview",
                                             u"Movie Details"};

} // namespace

CMyPrintDialog::CMyPrintDialog(QWidget* parent, int recordCount)
    : QDialog(parent)
{
    setWindowTitle(TextOr(kPrintText, u"Print"));
    auto* layout = new QVBoxLayout(this);

    const char16_t* scopeEnglish[5] = {u"All movies", u"The last movies added:", u"The movies shown in the list",
                                       u"Movies with the numbers:", u"All loaned movies"};
    const int scopeTexts[5] = {1701, 1702, 1704, 1705, 1707};
    auto* scopes = new QFormLayout;
    m_lastCount = new QSpinBox(this);
    m_lastCount->setRange(0, std::max(recordCount, 0));
    // Starts at 25, or at the record count when that is smaller: 10 records give 10.
    m_lastCount->setValue(std::min(recordCount, 25));
    // Numbers go up to the last slot's, past the count of titled movies
    // when slots in between are empty.
    const int highestNumber = std::max({recordCount, int(Store().SlotCount()), 1});
    m_from = new QSpinBox(this);
    m_from->setRange(1, highestNumber);
    m_from->setValue(1);
    m_to = new QSpinBox(this);
    m_to->setRange(1, highestNumber);
    m_to->setValue(std::max(recordCount, 1));
    for (int scope = 0; scope < 5; ++scope) {
        // The five buttons share this dialog as parent, which makes them exclusive without a
        // button group.
        m_scopes[scope] = new QRadioButton(TextOr(scopeTexts[scope], scopeEnglish[scope]), this);
        // Both the button switched off and the one switched on emit this signal, so UpdateEnabled
        // reads the scope afresh instead of relying on the sender.
        connect(m_scopes[scope], &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
        // Scopes 1 and 3 carry input fields of their own, which share the row with their button.
        if (scope == 1) {
            scopes->addRow(m_scopes[scope], m_lastCount);
        } else if (scope == 3) {
            auto* range = new QHBoxLayout;
            range->addWidget(m_from);
            range->addWidget(new QLabel(TextOr(1706, u"to"), this));
            range->addWidget(m_to);
            scopes->addRow(m_scopes[scope], range);
        } else {
            scopes->addRow(m_scopes[scope]);
        }
    }
    // The printer picture beside the scopes.
    auto* top = new QHBoxLayout;
    m_printerPicture = new QLabel(this);
    m_printerPicture->setPixmap(QPixmap::fromImage(NamedPictureImage(QStringLiteral("IDP_PRINTER"), NamedPng)));
    m_printerPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    top->addWidget(m_printerPicture);
    top->addLayout(scopes, 1);
    layout->addLayout(top);

    auto* templates = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_templates[i] = new CTemplateButton(this);
        // Picture names count from 1 while the index counts from 0.
        m_templates[i]->LoadResourceImage(QStringLiteral("IDG_PRINT_TEMPLATE%1").arg(i + 1));
        m_templates[i]->SetTooltipText(TextOr(kTemplateTexts[i], kTemplateEnglish[i]));
        m_templates[i]->setFixedSize(96, 96);
        // The index is captured by value because the loop variable no longer exists when a click
        // arrives.
        connect(m_templates[i], &QAbstractButton::clicked, this, [this, i] { SelectTemplate(i); });
        templates->addWidget(m_templates[i]);
    }
    templates->addStretch();
    layout->addLayout(templates);
    m_templateLabel = new QLabel(this);
    layout->addWidget(m_templateLabel);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(TextOr(1716, u"Page header:"), this));
    m_header = new QLineEdit(ProductTitle, this);
    header->addWidget(m_header, 1);
    auto* restore = new QPushButton(TextOr(1717, u"Restore to default"), this);
    // No member keeps this button; Control finds it by this name, so both places must change
    // together.
    restore->setObjectName(QStringLiteral("restoreDefault"));
    connect(restore, &QPushButton::clicked, this, [this] { RestoreDefaultHeader(); });
    header->addWidget(restore);
    layout->addLayout(header);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TextOr(kPrintText, u"Print"));
    buttons->button(QDialogButtonBox::Cancel)->setText(TextOr(SharedText::Cancel, u"Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // These calls come last because they reach the spin boxes, the template buttons and the label,
    // which must exist by then.
    SetScope(PrintRequest::ShownList);
    SelectTemplate(0);
}

int CMyPrintDialog::GetScope() const
{
    for (int scope = 0; scope < 5; ++scope)
        if (m_scopes[scope]->isChecked())
            return scope;
    // Reached only when no button is checked.
    return PrintRequest::ShownList;
}

int CMyPrintDialog::GetRangeFrom() const { return m_from->value(); }
int CMyPrintDialog::GetRangeTo() const { return m_to->value(); }
int CMyPrintDialog::GetLastCount() const { return m_lastCount->value(); }
QString CMyPrintDialog::GetHeaderText() const { return m_header->text(); }

PrintRequest CMyPrintDialog::Request() const
{
    PrintRequest request;
    request.scope = GetScope();
    // The count and range are copied whatever the scope is, so they mean something only together
    // with request.scope.
    request.lastCount = GetLastCount();
    request.rangeFrom = GetRangeFrom();
    request.rangeTo = GetRangeTo();
    request.templateIndex = m_template;
    request.header = GetHeaderText();
    return request;
}

void CMyPrintDialog::SetScope(int scope)
{
    // A number outside 0 to 4 leaves the current choice unchanged.
    if (scope >= 0 && scope < 5)
        m_scopes[scope]->setChecked(true);
    // Called directly as well, since checking a button that is already checked emits no toggled
    // signal.
    UpdateEnabled();
}

void CMyPrintDialog::SelectTemplate(int index)
{
    // Out-of-range numbers move to the nearest template: -1 gives 0 and 7 gives 2. The buttons and
    // the label below then use the clamped number.
    m_template = std::clamp(index, 0, 2);
    for (int i = 0; i < 3; ++i)
        m_templates[i]->SetSelected(i == m_template);
    m_templateLabel->setText(TextOr(1708, u"Template:") + QChar(' ')
                             + TextOr(kTemplateTexts[m_template], kTemplateEnglish[m_template]));
}

void CMyPrintDialog::RestoreDefaultHeader()
{
    m_header->setText(ProductTitle);
}

// Maps a control id to its widget, trying the scope buttons first; an unknown id gives null. The
// dialog keeps ownership of what is returned.
QWidget* CMyPrintDialog::Control(int id) const
{
    for (int scope = 0; scope < 5; ++scope)
        if (kScopeIds[scope] == id)
            return m_scopes[scope];
    switch (id) {
    case RangeFromId: return m_from;
    case RangeToId: return m_to;
    case LastCountId: return m_lastCount;
    case HeaderId: return m_header;
    case Template1Id: return m_templates[0];
    case Template2Id: return m_templates[1];
    case Template3Id: return m_templates[2];
    case TemplateLabelId: return m_templateLabel;
    case PrinterPictureId: return m_printerPicture;
    case RestoreId: return findChild<QPushButton*>(QStringLiteral("restoreDefault"));
    default: return nullptr;
    }
}

void CMyPrintDialog::UpdateEnabled()
{
    const int scope = GetScope();
    // Disabled fields keep their values, so switching to another scope and back loses no input.
    m_lastCount->setEnabled(scope == PrintRequest::LastAdded);
    m_from->setEnabled(scope == PrintRequest::NumberRange);
    m_to->setEnabled(scope == PrintRequest::NumberRange);
}
