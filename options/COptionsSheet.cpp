#include "options/COptionsSheet.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "options/COptionsSheetIcons.h"
#include "options/OptionsChanges.h"
#include "ui/CPropertyPage.h"
#include "ui/DpiScale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The pages whose settings are stored when the sheet closes, in this order.
// The Skins, Adult Content, What's New?, Logging and About pages keep their
// settings as they go and are not asked.
constexpr int kStoreOrder[] = {
    GeneralPage,     StartupPage,
    BookshelfPage,   BatchUpdatePage,
    DataSourcesPage, ExportPrintingPage,
    FileImportPage,  MediaInfoPage,
    InitialValuesPage, ColumnsPage,
    BackupsPage,     DatabasePage,
    CustomPropertiesPage, LoanTrackingPage,
    InternetPage,    ThumbnailsPage,
    MediaFilesPage,  TitleSortingPage,
    CollectionsPage, RenameMediaPage,
    StatisticsPage,
};

int StartPage(int requested)
{
    const int page = requested >= 0 ? requested : Settings().LastOptionsPage;
    return page >= 0 && page < COptionsSheet::PageCount ? page : 0;
}

} // namespace

COptionsSheet::COptionsSheet(OptionsPageContext context, QWidget* parent, int startPage)
    : QDialog(parent),
      m_context(std::move(context)),
      m_tree(new QTreeWidget(this)),
      m_stack(new QStackedWidget(this)),
      m_ok(new QPushButton(this))
{
    setObjectName(QStringLiteral("OptionsSheet"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(DivideByDpi(200));
    m_tree->setIconSize(QSize(16, 16));
    for (int index = 0; index < PageCount; ++index) {
        auto* item = new QTreeWidgetItem(m_tree);
        item->setIcon(0, OptionsTreeIcon(GetOptionsPageInfo(index).icon));
    }

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_stack, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(OptionsEndOk); });

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!SetActivePage(m_tree->indexOfTopLevelItem(item))) {
            const QSignalBlocker block(m_tree);
            m_tree->setCurrentItem(m_tree->topLevelItem(m_active));
        }
    });

    SetCaptions();
    SetActivePage(StartPage(startPage));
    resize(DivideByDpi(200) + 620, 500);
}

COptionsSheet::~COptionsSheet() = default;

int COptionsSheet::DoModalWithFont(const QString& face, int pointSize)
{
    if (!face.isEmpty() && pointSize > 0) {
        QFont font(face);
        font.setPointSize(pointSize);
        setFont(font);
    }
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    return exec();
}

void COptionsSheet::SetCaptions()
{
    LanguageTable& texts = LanguageTable::Instance();
    setWindowTitle(GetText(1300));
    texts.TranslateControl(m_ok, 1050);
    for (int index = 0; index < PageCount; ++index)
        m_tree->topLevelItem(index)->setText(0, GetText(GetOptionsPageInfo(index).captionText));
}

bool COptionsSheet::SetActivePage(int index)
{
    if (index < 0 || index >= PageCount)
        return false;
    if (index == m_active)
        return true;
    if (CPropertyPage* current = GetPage(m_active); current && !current->OnKillActive())
        return false;
    CPropertyPage* page = m_pages[index];
    if (!page) {
        page = CreateOptionsPage(index, m_context);
        page->SetCaption(GetText(GetOptionsPageInfo(index).captionText));
        m_pages[index] = page;
        m_stack->addWidget(page);
    }
    if (!page->OnSetActive())
        return false;
    m_active = index;
    m_stack->setCurrentWidget(page);
    const QSignalBlocker block(m_tree);
    m_tree->setCurrentItem(m_tree->topLevelItem(index));
    return true;
}

CPropertyPage* COptionsSheet::GetPage(int index) const
{
    return index >= 0 && index < PageCount ? m_pages[index] : nullptr;
}

COptionsSheet* COptionsSheet::OfWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<COptionsSheet*>(w))
            return sheet;
    return nullptr;
}

void COptionsSheet::done(int result)
{
    // The job under the sheet ends first (the close box, Escape and OK all
    // come here; a refused close leaves the window open).
    if (IsHeld())
        return;
    if (!m_closed) {
        m_closed = true;
        // What the user typed on the active page reaches its members, as
        // when the page is left.
        if (CPropertyPage* current = GetPage(m_active))
            current->OnKillActive();
        Settings().LastOptionsPage = m_active;
        StorePages();
    }
    QDialog::done(result == QDialog::Rejected ? OptionsEndClosed : result);
}

void COptionsSheet::StorePages()
{
    for (const int index : kStoreOrder)
        if (CPropertyPage* page = m_pages[index])
            page->OnApply();
}

void EndOptionsSheet(QWidget* page, int code)
{
    if (COptionsSheet* sheet = COptionsSheet::OfWidget(page))
        sheet->done(code);
}

void RetranslateOptionsSheet(QWidget* page)
{
    if (COptionsSheet* sheet = COptionsSheet::OfWidget(page))
        sheet->SetCaptions();
}
