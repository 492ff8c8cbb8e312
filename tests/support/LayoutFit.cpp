#include "tests/support/LayoutFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Rounding of text measures: a pixel either way is no fault.
constexpr int Slack = 1;
// Texts up to this length in an edit are values the program formats.
constexpr int ShortValueLength = 30;

QString Shown(QString text)
{
    text.replace(u'\n', QStringLiteral("\\n"));
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

QString Describe(const QWidget& widget)
{
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += u'#' + widget.objectName();
    const int id = widget.property("kivoControlId").toInt();
    if (id != 0)
        name += QStringLiteral(" [%1]").arg(id);
    return name;
}

// The text as drawn: "&&" is one ampersand, a single "&" marks a mnemonic.
QString WithoutMnemonic(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool IsQtInternal(const QWidget& widget)
{
    return widget.objectName().startsWith(QStringLiteral("qt_"));
}

bool ElidesOnPurpose(const QWidget& widget)
{
    return widget.property("elidesText").toBool();
}

bool IsStandardClass(const QWidget& widget)
{
    return QByteArray(widget.metaObject()->className()).startsWith('Q');
}

class Checker
{
public:
    Checker(const QWidget& window, const QString& name) : m_window(window), m_name(name) {}

    void Walk(const QWidget& widget)
    {
        CheckText(widget);
        CheckChildren(widget);
        if (qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget))
            return; // their inner line edit was measured as theirs
        for (QObject* child : widget.children()) {
            auto* childWidget = qobject_cast<QWidget*>(child);
            if (childWidget && !childWidget->isWindow() && childWidget->isVisibleTo(&m_window))
                Walk(*childWidget);
        }
    }

    QList<LayoutFitCase> cases;

private:
    void Add(const QWidget& widget, const QString& text, const QString& problem)
    {
        cases.append({m_name, Describe(widget), Shown(text), problem});
    }

    void TooNarrow(const QWidget& widget, const QString& text, int needed, int available)
    {
        if (needed > available + Slack && !ElidesOnPurpose(widget))
            Add(widget, text, QStringLiteral("text needs %1 px wide, has %2").arg(needed).arg(available));
    }

    void TooLow(const QWidget& widget, const QString& text, int needed, int available)
    {
        if (needed > available + Slack)
            Add(widget, text, QStringLiteral("text needs %1 px high, has %2").arg(needed).arg(available));
    }

    void CheckText(const QWidget& widget)
    {
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            return CheckLabel(*label);
        if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
            return CheckGroupBox(*box);
        if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
            return CheckTabBar(*bar);
        if (const auto* header = qobject_cast<const QHeaderView*>(&widget))
            return CheckHeader(*header);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
            return CheckItems(*view);
        if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
            return CheckComboBox(*combo);
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) {
            if (const auto* edit = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
                CheckLineEdit(*edit, widget);
            return;
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
            return CheckLineEdit(*edit, widget);
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            return CheckButton(*button);
        CheckDrawnText(widget);
    }

    // A control that draws its "text" property itself: the text, broken at
    // spaces where it must, within the control.
    void CheckDrawnText(const QWidget& widget)
    {
        const QVariant property = widget.property("text");
        if (property.typeId() != QMetaType::QString || property.toString().isEmpty() || ElidesOnPurpose(widget))
            return;
        const QString text = property.toString();
        const QRect room = widget.contentsRect();
        const QRect needed = QFontMetrics(widget.font())
                                 .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
        TooNarrow(widget, text, needed.width(), room.width());
        TooLow(widget, text, needed.height(), room.height());
    }

    void CheckLabel(const QLabel& label)
    {
        if (label.text().isEmpty() || !label.pixmap().isNull() || label.movie() != nullptr)
            return;
        const QSize minimum = label.minimumSizeHint();
        if (label.wordWrap()) {
            TooNarrow(label, label.text(), minimum.width(), label.width());
            TooLow(label, label.text(), label.heightForWidth(label.width()), label.height());
            return;
        }
        TooNarrow(label, label.text(), minimum.width(), label.width());
        if (!ElidesOnPurpose(label))
            TooLow(label, label.text(), minimum.height(), label.height());
    }

    void CheckGroupBox(const QGroupBox& box)
    {
        if (box.title().isEmpty())
            return;
        const QFontMetrics metrics(box.font());
        int needed = metrics.horizontalAdvance(WithoutMnemonic(box.title())) + 16;
        if (box.isCheckable())
            needed += box.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &box) + 6;
        TooNarrow(box, box.title(), needed, box.width());
    }

    void CheckTabBar(const QTabBar& bar)
    {
        const QFontMetrics metrics(bar.font());
        const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
        for (int i = 0; i < bar.count(); ++i) {
            if (!bar.isTabVisible(i))
                continue;
            const QRect tab = bar.tabRect(i);
            const QString text = bar.tabText(i);
            int needed = metrics.horizontalAdvance(WithoutMnemonic(text)) + space;
            if (!bar.tabIcon(i).isNull())
                needed += bar.iconSize().width() + 4;
            TooNarrow(bar, text, needed, tab.width());
            if (tab.right() >= bar.width() + Slack || tab.left() < -Slack)
                Add(bar, text, QStringLiteral("tab lies outside its bar (%1..%2 of %3 px)")
                                    .arg(tab.left()).arg(tab.right()).arg(bar.width()));
        }
    }

    void CheckHeader(const QHeaderView& header)
    {
        if (header.orientation() != Qt::Horizontal || header.model() == nullptr)
            return;
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int logical = 0; logical < header.count(); ++logical) {
            if (header.isSectionHidden(logical) || header.sectionSize(logical) <= 0)
                continue;
            const QString text = header.model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = header.font();
            const QVariant own = header.model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
            if (own.canConvert<QFont>())
                font = own.value<QFont>();
            int needed = TextWidth(QFontMetrics(font), text) + 2 * margin;
            if (header.isSortIndicatorShown() && header.sortIndicatorSection() == logical)
                needed += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
            const int before = cases.size();
            TooNarrow(header, text, needed, header.sectionSize(logical));
            if (cases.size() > before)
                cases.last().problem = QStringLiteral("column %1: ").arg(logical) + cases.last().problem;
        }
    }

    // The cells of the rows in sight: an item's text, with its check box
    // and icon, against the width of its cell.
    void CheckItems(const QAbstractItemView& view)
    {
        const QAbstractItemModel* model = view.model();
        if (model == nullptr || ElidesOnPurpose(view))
            return;
        const QRect sight = view.viewport()->rect();
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        const int indicator = view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + 2 * margin;
        const QModelIndex root = view.rootIndex();
        const int rows = qMin(model->rowCount(root), 500);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model->columnCount(root); ++column) {
                const QModelIndex index = model->index(row, column, root);
                const QRect cell = view.visualRect(index);
                if (cell.isEmpty() || !sight.intersects(cell))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                QFont font = view.font();
                const QVariant own = index.data(Qt::FontRole);
                if (own.canConvert<QFont>())
                    font = own.value<QFont>();
                int needed = TextWidth(QFontMetrics(font), text) + 2 * margin;
                if (index.data(Qt::CheckStateRole).isValid())
                    needed += indicator;
                if (!index.data(Qt::DecorationRole).isNull())
                    needed += view.iconSize().isValid() ? view.iconSize().width() + 2 * margin : 16 + 2 * margin;
                const int before = cases.size();
                TooNarrow(view, text, needed, cell.width());
                if (cases.size() > before)
                    cases.last().problem =
                        QStringLiteral("row %1 column %2: ").arg(row).arg(column) + cases.last().problem;
            }
        }
    }

    void CheckComboBox(const QComboBox& combo)
    {
        if (combo.isEditable()) {
            if (combo.lineEdit() != nullptr)
                CheckLineEdit(*combo.lineEdit(), combo);
            return;
        }
        const QString text = combo.currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = false;
        option.currentText = text;
        option.currentIcon = combo.itemIcon(combo.currentIndex());
        option.iconSize = combo.iconSize();
        const QRect field =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        int needed = QFontMetrics(combo.font()).horizontalAdvance(text);
        if (!option.currentIcon.isNull())
            needed += combo.iconSize().width() + 4;
        TooNarrow(combo, text, needed, field.width());
    }

    // A line edit shows its text from the left; what is wider scrolls out
    // of sight.
    void CheckLineEdit(const QLineEdit& edit, const QWidget& reported)
    {
        const QString text = edit.displayText();
        const QFontMetrics metrics(edit.font());
        const QMargins margins = edit.textMargins();
        int frame = 0;
        if (edit.hasFrame())
            frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
        // Qt keeps two pixels of room on each side of the text.
        const int available = edit.width() - 2 * frame - margins.left() - margins.right() - 4;
        // Free text longer than a formatted value (a date, a number, a
        // code) may scroll; the program's own short values must show whole.
        if (!text.isEmpty() && (edit.isReadOnly() || text.size() <= ShortValueLength))
            TooNarrow(reported, text, metrics.horizontalAdvance(text) + 1, available);
        const int high = edit.height() - 2 * frame - margins.top() - margins.bottom();
        TooLow(reported, text.isEmpty() ? edit.placeholderText() : text, metrics.height(), high);
    }

    void CheckButton(const QAbstractButton& button)
    {
        const QString text = WithoutMnemonic(button.text());
        if (text.isEmpty())
            return;
        const QFontMetrics metrics(button.font());
        const int textWidth = TextWidth(metrics, text);
        const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        if (!IsStandardClass(button)) {
            TooNarrow(button, button.text(), textWidth + icon, button.contentsRect().width());
            return;
        }
        if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
            TooNarrow(button, button.text(), button.sizeHint().width(), button.width());
            TooLow(button, button.text(), metrics.height(), button.height());
            return;
        }
        if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                return;
            int needed = textWidth;
            if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                needed += icon;
            const int frame = tool->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, tool);
            TooNarrow(button, button.text(), needed, tool->width() - frame);
            return;
        }
        if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            TooNarrow(button, button.text(), textWidth + icon, contents.width());
            TooLow(button, button.text(), metrics.height(), contents.height());
        }
    }

    // Containers drawn as frames around other controls, as dialog
    // templates place group boxes: they may hold their siblings.
    static bool IsFrameAround(const QWidget& outer, const QWidget& inner)
    {
        if (!outer.geometry().contains(inner.geometry()))
            return false;
        if (qobject_cast<const QGroupBox*>(&outer))
            return true;
        if (const auto* label = qobject_cast<const QLabel*>(&outer))
            return label->text().isEmpty(); // a picture or a drawn frame behind
        return !qobject_cast<const QAbstractButton*>(&outer) && !qobject_cast<const QLineEdit*>(&outer) &&
               !qobject_cast<const QComboBox*>(&outer) && !qobject_cast<const QAbstractSpinBox*>(&outer);
    }

    static bool ParentArrangesFreely(const QWidget& parent)
    {
        // A scroll area's page may be larger than its window; a stack's
        // pages lie on one another; a tool bar hides what does not fit.
        return IsQtInternal(parent) || qobject_cast<const QStackedWidget*>(&parent) ||
               qobject_cast<const QToolBar*>(&parent) || qobject_cast<const QComboBox*>(&parent) ||
               qobject_cast<const QAbstractSpinBox*>(&parent) || qobject_cast<const QAbstractScrollArea*>(&parent) ||
               qobject_cast<const QTabBar*>(&parent) || qobject_cast<const QStatusBar*>(&parent);
    }

    static QString TextOf(const QWidget& widget)
    {
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            return button->text();
        if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
            return box->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
            return edit->displayText();
        return {};
    }

    void CheckChildren(const QWidget& parent)
    {
        if (ParentArrangesFreely(parent))
            return;
        QList<const QWidget*> shown;
        for (QObject* child : parent.children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            // A size grip lies on the window's corner by design.
            if (widget == nullptr || widget->isWindow() || !widget->isVisibleTo(&m_window) || IsQtInternal(*widget) ||
                qobject_cast<const QMenu*>(widget) || qobject_cast<const QSizeGrip*>(widget) ||
                widget->geometry().isEmpty())
                continue;
            shown.append(widget);
        }
        const QRect room = parent.rect();
        for (int i = 0; i < shown.size(); ++i) {
            const QWidget& a = *shown[i];
            if (!room.contains(a.geometry()) && room.intersects(a.geometry())) {
                const QRect in = room.intersected(a.geometry());
                if (a.width() - in.width() > Slack || a.height() - in.height() > Slack)
                    Add(a, TextOf(a),
                        QStringLiteral("sticks out of %1: %2,%3 %4x%5 in %6x%7")
                            .arg(Describe(parent))
                            .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                            .arg(room.width()).arg(room.height()));
            }
            for (int j = i + 1; j < shown.size(); ++j) {
                const QWidget& b = *shown[j];
                const QRect both = a.geometry().intersected(b.geometry());
                if (both.width() <= Slack || both.height() <= Slack)
                    continue;
                if (IsFrameAround(a, b) || IsFrameAround(b, a))
                    continue;
                Add(a, TextOf(a),
                    QStringLiteral("overlaps %1 \"%2\" by %3x%4 px")
                        .arg(Describe(b), Shown(TextOf(b)))
                        .arg(both.width())
                        .arg(both.height()));
            }
        }
    }

    const QWidget& m_window;
    QString m_name;
};

} // namespace

QString LayoutFitCase::Line() const
{
    return QStringLiteral("%1: %2 \"%3\": %4").arg(window, control, text, problem);
}

QList<LayoutFitCase> CheckLayoutFit(const QWidget& window, const QString& windowName)
{
    Checker checker(window, windowName);
    checker.Walk(window);
    return checker.cases;
}

QString LayoutFitReport(const QList<LayoutFitCase>& cases)
{
    QStringList lines;
    lines.reserve(cases.size());
    for (const LayoutFitCase& one : cases)
        lines << one.Line();
    return lines.join(u'\n');
}
