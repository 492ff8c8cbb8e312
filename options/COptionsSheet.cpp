#include "options/COptionsSheet.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "options/COptionsSheetIcons.h"
#include "options/OptionsChanges.h"
#include "ui/CFancyTab.h"
#include "ui/CPropertyPage.h"
#include "ui/DialogUnits.h"
#include "ui/DpiScale.h"
#include "ui/KeyboardFocusMarks.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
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

// The room of the largest page (Batch Update), in dialog units of the
// pages' dialog font: the sheet keeps one size whichever pages it shows.
constexpr int PageRoomWidth = 467;
constexpr int PageRoomHeight = 333;

// The OK button is the default button, which the style draws as it draws
// a focused one: a dotted frame tells the focus apart.
class FocusMarkedButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        QPainter painter(this);
        DrawFocusMark(painter, *this, rect().adjusted(2, 2, -2, -2));
    }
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
      m_ok(new FocusMarkedButton(this))
{
    setObjectName(QStringLiteral("OptionsSheet"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->setFixedSize(DialogUnits::ForDialogFont().Size(PageRoomWidth, PageRoomHeight));
    for (int index = 0; index < PageCount; ++index) {
        auto* item = new QTreeWidgetItem(m_tree);
        item->setIcon(0, OptionsTreeIcon(GetOptionsPageInfo(index).icon));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_stack, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    WatchKeyboardFocus(*m_ok);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(OptionsEndOk); });

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!SetActivePage(m_tree->indexOfTopLevelItem(item))) {
            const QSignalBlocker block(m_tree);
            m_tree->setCurrentItem(m_tree->topLevelItem(m_active));
        }
    });

    // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous tab of the page,
    // or the next or previous page when the page has no tabs.
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
    };
    for (const auto& [keys, step] : steps)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] { StepTab(step); });

    SetCaptions();
    SetActivePage(StartPage(startPage));
}

void COptionsSheet::StepTab(int step)
{
    if (IsHeld())
        return;
    if (CPropertyPage* page = GetPage(m_active)) {
        for (CFancyTab* strip : page->findChildren<CFancyTab*>()) {
            if (strip->isVisibleTo(page) && strip->isEnabled() && strip->SelectFromKeyboard(strip->GetCurSel() + step))
                return;
        }
    }
    SetActivePage((m_active + step + PageCount) % PageCount);
}

COptionsSheet::~COptionsSheet() = default;

int COptionsSheet::DoModalWithFont(const QString& face, int pointSize)
{
    PrepareToShow(face, pointSize);
    return exec();
}

void COptionsSheet::PlaceOverOwner()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    adjustSize();
    QRect frame(QPoint(0, 0), frameGeometry().size());
    frame.moveCenter(owner->frameGeometry().center());
    // Centred over the main window, yet whole on its screen.
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}

void COptionsSheet::FitTree()
{
    // As wide as the captions need, at most the tree's width of 200
    // pixels at 96 DPI; tall enough that every page's item shows.
    m_tree->ensurePolished();
    const QAbstractItemView& view = *m_tree;
    const int frame = 2 * m_tree->frameWidth();
    const int captions = view.sizeHintForColumn(0) + frame + 8;
    m_tree->setFixedWidth(qMin(captions, DivideByDpi(200)));
    int rows = 0;
    for (int index = 0; index < PageCount; ++index)
        rows += view.sizeHintForRow(index);
    m_tree->setMinimumHeight(rows + frame);
}

void COptionsSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitTree();
}

void COptionsSheet::PrepareToShow(const QString& face, int pointSize)
{
    if (!face.isEmpty() && pointSize > 0) {
        QFont font(face);
        font.setPointSize(pointSize);
        setFont(font);
    }
    PlaceOverOwner();
}

void COptionsSheet::SetCaptions()
{
    LanguageTable& texts = LanguageTable::Instance();
    setWindowTitle(GetText(1300));
    texts.TranslateControl(m_ok, 1050);
    for (int index = 0; index < PageCount; ++index)
        m_tree->topLevelItem(index)->setText(0, GetText(GetOptionsPageInfo(index).captionText));
    FitTree();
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
    const bool made = !page;
    if (made) {
        page = CreateOptionsPage(index, m_context);
        page->SetCaption(GetText(GetOptionsPageInfo(index).captionText));
        m_pages[index] = page;
        m_stack->addWidget(page);
    }
    if (!page->OnSetActive())
        return false;
    if (made) {
        MarkKeyboardFocus(*page);
        // Tab goes from the tree through the page to OK: the page's controls,
        // in their order, come right after the tree.
        QList<QWidget*> controls;
        QWidget* next = m_tree->nextInFocusChain();
        for (int guard = 0; next != m_tree && guard < 100000; ++guard, next = next->nextInFocusChain())
            if (page->isAncestorOf(next) && next->focusPolicy() != Qt::NoFocus)
                controls << next;
        QWidget* before = m_tree;
        for (QWidget* control : std::as_const(controls)) {
            setTabOrder(before, control);
            before = control;
        }
    }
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
