// The window's view modes: the bookshelf or the list (View Mode), and full
// screen (F11) with the bookshelf over the whole monitor.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "mainwindow/frame/CCaption.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/model/CommandTable.h"
#include "ui/CToggleButton.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

void MainDialog::OnViewMode()
{
    AppSettings& settings = Settings();
    settings.Bookshelf = settings.Bookshelf + 1;
    if (settings.Bookshelf >= 2 || settings.Bookshelf < 0)
        settings.Bookshelf = 0;
    const bool shelf = settings.Bookshelf == 0;
    HideGroup(2, !shelf);
    HideGroup(3, shelf);
    // The shelf's scroll bar shows only while the shelf has more rows than
    // it shows.
    UpdateShelfScrollBar();
    m_list->setEnabled(!shelf);
    if (!shelf)
        m_list->viewport()->update();
    ArrangeLayout();
    update();
    RestartIdleTimer();
}

void MainDialog::OnFullScreen()
{
    AppSettings& settings = Settings();
    m_fullScreen = !m_fullScreen;
    settings.Bookshelf = -1;
    OnViewMode();
    settings.ShowMovieDetails = 1;
    OnToggleDetails();

    if (m_fullScreen) {
        m_geometryBeforeFullScreen = geometry();
        m_shelfTopLeftBeforeFullScreen = m_bookshelf->geometry().topLeft();
        m_listTopLeftBeforeFullScreen = m_list->geometry().topLeft();
        HideGroup(0, true);
        QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = monitor ? monitor->geometry() : geometry();
        // The window's smallest size is for its normal form only.
        m_minimumSizeBeforeFullScreen = minimumSize();
        setMinimumSize(0, 0);
        showFullScreen();
        SetItemGeometry(BookshelfId, 0, 0, area.width(), area.height());
        SetItemGeometry(ListId, 0, 0, area.width(), area.height());
        if (!m_suppressFullScreenHint)
            ShowNotification(GetText(4073), 2500);
    } else {
        showNormal();
        setMinimumSize(m_minimumSizeBeforeFullScreen);
        setGeometry(m_geometryBeforeFullScreen);
        const int details = settings.ShowMovieDetails ? m_detailsHeight : m_collapsedHeight;
        SetItemGeometry(BookshelfId, m_shelfTopLeftBeforeFullScreen.x(), m_shelfTopLeftBeforeFullScreen.y(),
                        Scaled(-6) - Scaled(20), -details);
        SetItemGeometry(ListId, m_listTopLeftBeforeFullScreen.x(), m_listTopLeftBeforeFullScreen.y(), Scaled(-6),
                        -details);
        HideGroup(0, false);
        // Group 0 holds the toolbar, which stays hidden while it is off.
        for (const int id : std::as_const(m_toolbarOrder))
            HideItem(id, settings.ShowToolBar == 0);
    }
    m_caption->setVisible(!m_fullScreen);
    m_toolbarToggle->setVisible(!m_fullScreen);
    m_detailsToggle->setVisible(!m_fullScreen);
    FitToolbarRow();
    ArrangeLayout();
    update();
    RestartIdleTimer();
}
