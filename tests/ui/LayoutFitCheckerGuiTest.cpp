// The layout checker of the window tests: each kind of control with a text
// that fits and one that is cut, overlapping and stray controls, and the
// opt-out of controls that elide on purpose.
#include "tests/support/LayoutFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* LongText = "A text far too long for a control of sixty pixels";

struct Case
{
    const char* name;
    // Puts controls on the 400 x 300 window.
    std::function<void(QWidget& window)> build;
    int cases;            // how many the check reports
    const char* mentions; // a part of the first report line
};

void Show(QWidget& window)
{
    window.resize(400, 300);
    window.show();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

template <typename T> T* Place(QWidget& window, T* control, QRect geometry)
{
    control->setParent(&window);
    control->setGeometry(geometry);
    return control;
}

QTreeView* ViewWithColumn(QWidget& window, const QString& header, const QString& cell, int columnWidth)
{
    auto* model = new QStandardItemModel(1, 1, &window);
    model->setHorizontalHeaderLabels({header});
    model->setItem(0, 0, new QStandardItem(cell));
    auto* view = Place(window, new QTreeView, QRect(10, 10, 380, 200));
    view->setModel(model);
    view->header()->setStretchLastSection(false);
    view->setColumnWidth(0, columnWidth);
    return view;
}

TEST(LayoutFit, ReportsEveryKindOfCutTextAndOverlap)
{
    const QString longText = QString::fromLatin1(LongText);
    const Case cases[] = {
        {"label that fits", [](QWidget& w) { Place(w, new QLabel(QStringLiteral("Title:")), QRect(10, 10, 200, 30)); },
         0, ""},
        {"label cut", [&](QWidget& w) { Place(w, new QLabel(longText), QRect(10, 10, 60, 30)); }, 1, "px wide"},
        {"label cut at the bottom",
         [](QWidget& w) { Place(w, new QLabel(QStringLiteral("Title:")), QRect(10, 10, 200, 6)); }, 1, "px high"},
        {"wrapped label with room",
         [&](QWidget& w) {
             auto* label = Place(w, new QLabel(longText), QRect(10, 10, 120, 120));
             label->setWordWrap(true);
         },
         0, ""},
        {"wrapped label too low",
         [&](QWidget& w) {
             auto* label = Place(w, new QLabel(longText), QRect(10, 10, 120, 20));
             label->setWordWrap(true);
         },
         1, "px high"},
        {"mnemonic takes no room",
         [](QWidget& w) {
             auto* box = Place(w, new QCheckBox(QStringLiteral("&Own")), QRect(10, 10, 10, 24));
             box->resize(box->sizeHint());
         },
         0, ""},
        {"check box cut", [&](QWidget& w) { Place(w, new QCheckBox(longText), QRect(10, 10, 60, 24)); }, 1,
         "QCheckBox"},
        {"push button cut", [&](QWidget& w) { Place(w, new QPushButton(longText), QRect(10, 10, 60, 28)); }, 1,
         "QPushButton"},
        {"group box title cut", [&](QWidget& w) { Place(w, new QGroupBox(longText), QRect(10, 10, 60, 80)); }, 1,
         "QGroupBox"},
        {"short value cut in an edit",
         [](QWidget& w) {
             Place(w, new QLineEdit(QStringLiteral("Thursday, January 11, 2024")), QRect(10, 10, 60, 24));
         },
         1, "Thursday"},
        {"free text scrolls in an edit", [&](QWidget& w) { Place(w, new QLineEdit(longText), QRect(10, 10, 60, 24)); },
         0, ""},
        {"combo box text cut",
         [&](QWidget& w) {
             auto* combo = Place(w, new QComboBox, QRect(10, 10, 60, 24));
             combo->addItem(longText);
         },
         1, "QComboBox"},
        {"tab cut",
         [&](QWidget& w) {
             auto* bar = Place(w, new QTabBar, QRect(10, 10, 60, 30));
             bar->setExpanding(false);
             bar->setUsesScrollButtons(false);
             bar->addTab(longText);
         },
         1, "QTabBar"},
        {"header and cell cut", [&](QWidget& w) { ViewWithColumn(w, longText, longText, 60); }, 2, "column 0"},
        {"header and cell fit",
         [](QWidget& w) { ViewWithColumn(w, QStringLiteral("No."), QStringLiteral("12"), 60); }, 0, ""},
        {"controls on one another",
         [](QWidget& w) {
             Place(w, new QPushButton(QStringLiteral("Loan")), QRect(10, 10, 100, 30));
             Place(w, new QLabel(QStringLiteral("Storyline")), QRect(60, 20, 100, 30));
         },
         1, "overlaps"},
        {"a group box around its controls",
         [](QWidget& w) {
             Place(w, new QGroupBox(QStringLiteral("Manual")), QRect(5, 5, 300, 200));
             Place(w, new QPushButton(QStringLiteral("Update")), QRect(20, 40, 100, 30));
         },
         0, ""},
        {"control outside the window",
         [](QWidget& w) { Place(w, new QPushButton(QStringLiteral("Exit")), QRect(350, 10, 100, 30)); }, 1,
         "sticks out"},
        {"hidden control is not looked at",
         [&](QWidget& w) { Place(w, new QLabel(longText), QRect(10, 10, 60, 30))->hide(); }, 0, ""},
        {"elided on purpose",
         [&](QWidget& w) {
             auto* label = Place(w, new QLabel(longText), QRect(10, 10, 60, 30));
             label->setProperty(ElidesTextProperty, true);
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        c.build(window);
        Show(window);
        const QList<LayoutFitCase> found = CheckLayoutFit(window, QStringLiteral("window"));
        EXPECT_EQ(found.size(), c.cases) << LayoutFitReport(found).toStdString();
        if (!found.isEmpty() && c.cases > 0) {
            EXPECT_TRUE(found.first().Line().contains(QString::fromLatin1(c.mentions)))
                << found.first().Line().toStdString();
            EXPECT_TRUE(found.first().Line().startsWith(QStringLiteral("window: ")));
        }
    }
}

// A report names the window, the control with its number and the text,
// and gives what the text needs against what it has.
TEST(LayoutFit, ReportLineNamesWindowControlTextAndWidths)
{
    QDialog window;
    auto* label = Place(window, new QLabel(QStringLiteral("Spoken languages:")), QRect(10, 10, 40, 30));
    label->setObjectName(QStringLiteral("spoken"));
    label->setProperty("kivoControlId", 1291);
    Show(window);
    const QList<LayoutFitCase> found = CheckLayoutFit(window, QStringLiteral("details"));
    ASSERT_EQ(found.size(), 1);
    const QRegularExpression line(
        QStringLiteral(R"(^details: QLabel#spoken \[1291\] "Spoken languages:": text needs (\d+) px wide, has 40$)"));
    const QRegularExpressionMatch match = line.match(LayoutFitReport(found));
    ASSERT_TRUE(match.hasMatch()) << LayoutFitReport(found).toStdString();
    EXPECT_EQ(match.captured(1).toInt(), label->minimumSizeHint().width());
}

} // namespace
