#include "mainwindow/testscript/SearchSheetTestScript.h"

#include "mainwindow/testscript/MainWindowTestScript.h"
#include "search/sheet/CSearchPage.h"
#include "search/sheet/CSearchPersonPage.h"
#include "search/sheet/CSearchSheet.h"
#include "search/sheet/PersonListModel.h"
#include "ui/ControlIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {

constexpr int kListId = 1069; // the list of the list pages

CSearchSheet* OpenSheet()
{
    return qobject_cast<CSearchSheet*>(QApplication::activeModalWidget());
}

bool WaitForFill(CSearchPersonPage& page)
{
    if (page.IsFilling()) {
        QEventLoop loop;
        QObject::connect(&page, &CSearchPersonPage::listFilled, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !page.IsFilling();
}

bool Pick(CSearchPage& page, const QString& text)
{
    if (auto* person = qobject_cast<CSearchPersonPage*>(&page)) {
        if (!WaitForFill(*person))
            return false;
        const PersonListModel* model = person->AllPeople();
        auto* view = qobject_cast<QListView*>(page.GetDlgItem(CSearchPersonPage::AllPeopleListId));
        for (int row = 0; view && row < model->rowCount(); ++row) {
            if (model->ShownAt(row) == text) {
                view->setCurrentIndex(view->model()->index(row, 0));
                return true;
            }
        }
        return false;
    }
    auto* list = qobject_cast<QListWidget*>(page.GetDlgItem(kListId));
    const QList<QListWidgetItem*> found =
        list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty())
        return false;
    // A plain click: the row alone selected.
    list->clearSelection();
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

QByteArray PageState(const CSearchSheet& sheet, const CSearchPage& page)
{
    QString text = QStringLiteral("page=%1\n").arg(sheet.GetActiveIndex());
    if (auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(CSearchPage::SearchTextId)))
        text += QStringLiteral("text=%1\n").arg(edit->text());
    QList<std::pair<int, bool>> boxes;
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
        if (const int id = ControlIdOf(box); id > 0)
            boxes.append({id, box->isChecked()});
    std::sort(boxes.begin(), boxes.end());
    for (const auto& [id, checked] : boxes)
        text += QStringLiteral("%1=%2\n").arg(id).arg(checked ? 1 : 0);
    return text.toUtf8();
}

} // namespace

bool RunSearchSheetScriptLine(const QString& action, const QString& argument)
{
    CSearchSheet* sheet = OpenSheet();
    if (!sheet)
        return false;
    if (action == QStringLiteral("page")) {
        QTreeWidgetItem* item = sheet->PageTree()->topLevelItem(argument.toInt());
        if (!item)
            return false;
        sheet->PageTree()->setCurrentItem(item);
        return sheet->GetActiveIndex() == argument.toInt();
    }
    if (action == QStringLiteral("ok")) {
        sheet->accept();
        return true;
    }
    if (action == QStringLiteral("cancel")) {
        sheet->reject();
        return true;
    }
    if (action == QStringLiteral("screenshot"))
        return sheet->grab().save(argument, "PNG");
    auto* page = sheet->SearchPage(sheet->GetActiveIndex());
    if (!page)
        return false;
    if (action == QStringLiteral("text")) {
        auto* edit = qobject_cast<QLineEdit*>(page->GetDlgItem(CSearchPage::SearchTextId));
        if (!edit)
            return false;
        edit->setText(argument);
        return true;
    }
    if (action == QStringLiteral("pick"))
        return Pick(*page, argument);
    if (action == QStringLiteral("click")) {
        auto* button = qobject_cast<QAbstractButton*>(page->GetDlgItem(argument.toInt()));
        if (!button)
            return false;
        button->click();
        return true;
    }
    if (action == QStringLiteral("state"))
        return MainWindowTestScript::WriteWhole(argument, PageState(*sheet, *page));
    return false;
}
