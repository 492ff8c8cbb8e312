/*
 * Runs two nested modal loops: exec shows the black layer and arms a timer, which fires inside the
 * layer's own loop and opens the poster window on top. When the poster window's loop ends, the
 * layer accepts itself and exec returns. The poster names are listed once here and handed on, so
 * the viewer need not list the folder again.
 */
#include "mainwindow/posters/CBackdropDialog.h"

#include "app/Folders.h"
#include "mainwindow/posters/CPosterDialog.h"
#include "mainwindow/model/PosterViewerRules.h"

#include <QPainter>
#include <QTimer>

namespace {

std::function<void(CPosterDialog&)>& PosterWindowHook()
{
    static std::function<void(CPosterDialog&)> hook;
    return hook;
}

} // namespace

CBackdropDialog::CBackdropDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a compositor the opacity is not applied: the layer is black.
    setWindowOpacity(Opacity / 255.0);
}

CBackdropDialog::~CBackdropDialog() = default;

void CBackdropDialog::SetPosterWindowHook(std::function<void(CPosterDialog&)> hook)
{
    PosterWindowHook() = std::move(hook);
}

int CBackdropDialog::exec()
{
    m_posterNames = ListPosterNames(GetPostersFolder());
    if (m_posterNames.isEmpty()) {
        setResult(Accepted);
        return Accepted;
    }
    if (!m_screen.isEmpty())
        setGeometry(m_screen);
    QTimer::singleShot(PosterDelayMs, this, &CBackdropDialog::RunPosterWindow);
    return QDialog::exec();
}

void CBackdropDialog::RunPosterWindow()
{
    // Being a stack object, it is destroyed before its parent, which therefore never deletes it.
    CPosterDialog poster(this);
    poster.SetScreenRect(m_screen.isEmpty() ? geometry() : m_screen);
    poster.SetSlideShow(m_slideshow);
    poster.SetRow(m_startRow);
    poster.SetPosterNames(m_posterNames);
    m_poster = &poster;
    if (PosterWindowHook())
        PosterWindowHook()(poster);
    poster.exec();
    // Cleared before poster goes out of scope, so PosterWindow never returns a dangling pointer.
    m_poster = nullptr;
    accept();
}

void CBackdropDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}
