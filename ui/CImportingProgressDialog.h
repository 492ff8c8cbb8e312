#pragma once
// The program's one shared waiting window: a picture, the last five lines
// of a running text, a busy or determinate progress bar and an optional
// Abort button. It is modeless: the caller opens it, a worker does the job
// (the user-interface thread waits in an event loop meanwhile, see
// MessagePump.h), and the caller destroys the window when done. It can also
// turn into an error notice that waits for its button.
//
// Threads: every operation may be called from the worker. The lines and the
// flags are guarded; what changes the window runs on the user-interface
// thread through the blocking call while the worker waits.
#include <QString>
#include <QStringList>
#include <QPointer>
#include <atomic>
#include <mutex>

class ProgressWindow;
class QWidget;

class CImportingProgressDialog
{
public:
    explicit CImportingProgressDialog(QWidget* parent = nullptr);
    ~CImportingProgressDialog();
    CImportingProgressDialog(const CImportingProgressDialog&) = delete;
    CImportingProgressDialog& operator=(const CImportingProgressDialog&) = delete;

    // Settings read when the window is made: call before Open.
    void SetImage(const QString& resourceName, int heightPercentage);
    void KeepAbortButton();

    void SetBusy(bool busy);
    // Clears the lines and the aborted flag, then makes and shows the window
    // (centred on the parent, or on the screen without one); the first line
    // is added when given.
    void Open(QWidget* parent);
    void Open(QWidget* parent, const QString& firstLine);
    // Ends the window; the object may be opened again.
    void DestroyWindow();
    bool IsOpen() const;

    void AddLine(const QString& text);
    void AddLineById(int textNumber);
    // On an empty list these add the text as the first line.
    void AppendToLastLine(const QString& text);
    void ReplaceLastLine(const QString& text);
    void SetProgress(int percent);

    bool IsAborted() const { return m_aborted.load(); }
    // The aborted flag as a stop flag for the transfers of the job.
    const std::atomic<bool>* AbortFlag() const { return &m_aborted; }
    bool GetAbortFlag() const { return m_aborted.load(); }

    // Turns the window into an error notice: full height, on top, the
    // exclamation picture, no bar, the button shown with this caption. The
    // caller then waits until the aborted flag is set (the button).
    void ShowErrorState(const QString& buttonCaption);
    // Handles events until the button was pressed (the aborted flag is
    // set), the window is gone or the window it stands over has closed; the
    // wait of the error notice.
    void WaitUntilAborted();

    // From now on the rows use the default font.
    void ReleaseFont();

    // For tests and owners: the lines so far, the texts of the five rows,
    // and the window (null while closed).
    QStringList Lines() const;
    QStringList RowTexts() const;
    ProgressWindow* Window() const { return m_window; }

private:
    void CreateWindow(QWidget* parent);
    void RefreshRows();
    void OnAbort();

    mutable std::mutex m_mutex;
    QStringList m_lines;
    QString m_pictureName = QStringLiteral("IDP_WWW");
    int m_heightPercentage = 0;
    std::atomic<bool> m_busy{true};
    bool m_keepAbort = false;
    std::atomic<bool> m_aborted{false};
    bool m_fontReleased = false;
    QPointer<ProgressWindow> m_window;
};
