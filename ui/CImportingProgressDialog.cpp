/*
 * Runs a progress window for a job that may live on another thread. Text, picture settings and
 * flags are kept in this object, so they can be set before a window exists and outlive it; the
 * lines and the busy state are stored first and then carried to the window on the user-interface
 * thread. Open makes a window from the stored state, the line methods refresh its rows, and the
 * Abort button only sets a flag that the job has to poll.
 */
#include "ui/CImportingProgressDialog.h"

#include "app/LanguageTable.h"
#include "platform/UiThread.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyProgressBar.h"
#include "ui/CHeaderControl.h"
#include "ui/ControlFonts.h"
#include "ui/MessagePump.h"
#include "ui/ModalWindows.h"
#include "ui/ProgressWindow.h"
#include "platform/UiColors.h"

#include <QScreen>
#include <QThread>

namespace {
constexpr int VisibleRows = 5;
}

CImportingProgressDialog::CImportingProgressDialog(QWidget*)
{
}

CImportingProgressDialog::~CImportingProgressDialog()
{
    // The window's button handler holds this object, so the window must not outlive it.
    DestroyWindow();
}

void CImportingProgressDialog::SetImage(const QString& resourceName, int heightPercentage)
{
    std::lock_guard lock(m_mutex);
    m_pictureName = resourceName;
    m_heightPercentage = heightPercentage;
}

void CImportingProgressDialog::KeepAbortButton()
{
    std::lock_guard lock(m_mutex);
    m_keepAbort = true;
}

void CImportingProgressDialog::SetBusy(bool busy)
{
    // Stored even without a window, since CreateWindow hands it to the next bar.
    m_busy = busy;
    RunOnUiThread([&] {
        if (m_window)
            m_window->Bar()->SetBusy(busy);
    });
}

void CImportingProgressDialog::Open(QWidget* parent)
{
    {
        std::lock_guard lock(m_mutex);
        m_aborted = false;
        m_lines.clear();
    }
    // Runs after the lock is gone: CreateWindow takes the same mutex, possibly on another thread,
    // while this one waits.
    RunOnUiThread([&] { CreateWindow(parent); });
}

void CImportingProgressDialog::Open(QWidget* parent, const QString& firstLine)
{
    {
        std::lock_guard lock(m_mutex);
        m_aborted = false;
        m_lines = QStringList{firstLine};
    }
    RunOnUiThread([&] { CreateWindow(parent); });
}

void CImportingProgressDialog::CreateWindow(QWidget* parent)
{
    // A second Open replaces the window; deleting null does nothing, and the QPointer turns null
    // by itself if the parent destroyed the window.
    delete m_window;
    m_window = new ProgressWindow(parent);
    ProgressWindow* window = m_window;
    window->Bar()->SetBusy(m_busy);
    window->AbortButton()->setText(GetText(3218));
    QObject::connect(window->AbortButton(), &QPushButton::clicked, window, [this] { OnAbort(); });
    bool keepAbort;
    QString pictureName;
    int percentage;
    {
        // Copied out under a short lock, because RefreshRows below locks the mutex again through
        // Lines and std::mutex is not recursive.
        std::lock_guard lock(m_mutex);
        keepAbort = m_keepAbort;
        pictureName = m_pictureName;
        percentage = m_heightPercentage;
    }
    window->ShowAbortBand(keepAbort);
    // A window of its own: its Abort button works while the owner that
    // waits is disabled.
    window->setEnabled(true);
    for (int i = 0; i < VisibleRows; ++i) {
        CHeaderControl* row = window->Row(i);
        if (!m_fontReleased)
            row->setFont(PointFont(QStringLiteral("Segoe UI"), 14));
        row->SetTextColor(SecondaryTextRgb);
        row->SetBackgroundColor(DarkBackgroundRgb);
    }
    RefreshRows();
    CFancyImage* picture = window->Picture();
    picture->LoadResourceImages(pictureName);
    // Zero leaves the picture's height setting untouched.
    if (percentage != 0)
        picture->SetHeightPercentage(percentage);
    picture->SetBackgroundColor(DarkBackgroundRgb);
    if (parent)
        window->move(parent->geometry().center() - window->rect().center());
    else if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
}

void CImportingProgressDialog::DestroyWindow()
{
    RunOnUiThread([&] {
        delete m_window;
        m_window = nullptr;
    });
}

bool CImportingProgressDialog::IsOpen() const
{
    return RunOnUiThreadWithResult([this] { return !m_window.isNull(); });
}

void CImportingProgressDialog::RefreshRows()
{
    if (!m_window)
        return;
    const QStringList lines = Lines();
    const int count = static_cast<int>(lines.size());
    // The last five lines, oldest at the top; rows beyond keep their text.
    for (int i = 0; i < count && i < VisibleRows; ++i) {
        // With 7 lines the offset is 2, so the rows show indexes 2 to 6; up to 5 lines map one to
        // one.
        const int line = count < VisibleRows + 1 ? i : i + count - VisibleRows;
        m_window->Row(i)->setText(lines[line]);
        // Paints at once, without waiting for the event loop to come round.
        m_window->Row(i)->repaint();
    }
    m_window->update();
}

void CImportingProgressDialog::AddLine(const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_lines.append(text);
    }
    RunOnUiThread([&] { RefreshRows(); });
}

void CImportingProgressDialog::AddLineById(int textNumber)
{
    AddLine(GetText(textNumber));
}

void CImportingProgressDialog::AppendToLastLine(const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_lines.isEmpty())
            m_lines.append(text);
        else
            m_lines.last() += text;
    }
    RunOnUiThread([&] { RefreshRows(); });
}

void CImportingProgressDialog::ReplaceLastLine(const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_lines.isEmpty())
            m_lines.append(text);
        else
            m_lines.last() = text;
    }
    RunOnUiThread([&] { RefreshRows(); });
}

void CImportingProgressDialog::SetProgress(int percent)
{
    RunOnUiThread([&] {
        if (m_window)
            m_window->Bar()->SetPos(percent);
    });
}

void CImportingProgressDialog::OnAbort()
{
    // The new caption is the only visible effect; the window stays until the caller ends it, and
    // the flag stays set until the next Open.
    m_window->AbortButton()->setText(GetText(3243));
    m_aborted = true;
}

void CImportingProgressDialog::ShowErrorState(const QString& buttonCaption)
{
    RunOnUiThread([&] {
        if (!m_window)
            return;
        m_window->ShowAbortBand(true);
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Changing a window flag hides the window, so it has to be shown again.
        m_window->show();
        m_window->Picture()->LoadResourceImages(QStringLiteral("IDP_EXCLAMATION"));
        m_window->Picture()->SetHeightPercentage(80);
        m_window->Bar()->hide();
        m_window->AbortButton()->setText(buttonCaption);
    });
}

void CImportingProgressDialog::WaitUntilAborted()
{
    if (!IsUiThread()) {
        while (!IsAborted() && IsOpen())
            QThread::msleep(50);
        return;
    }
    const OwnerWindowWatch owner(m_window ? m_window->parentWidget() : nullptr);
    // On this thread events have to be handled during the wait, or the button press would never
    // arrive.
    PumpUntil([&] { return IsAborted() || !IsOpen() || owner.HasClosed(); });
}

void CImportingProgressDialog::ReleaseFont()
{
    // Read in CreateWindow, so rows of a window already open keep their font.
    m_fontReleased = true;
}

QStringList CImportingProgressDialog::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

QStringList CImportingProgressDialog::RowTexts() const
{
    QStringList texts;
    // The list stays empty while no window is open.
    RunOnUiThread([&] {
        if (m_window)
            for (int i = 0; i < VisibleRows; ++i)
                texts << m_window->Row(i)->text();
    });
    return texts;
}
