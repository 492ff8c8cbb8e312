#pragma once
// Holds the options sheet still while a page's job runs on a worker: the
// sheet's window takes no input (no OK, no close, no other button of the
// page) until the job has ended and the hold is gone. Its events still run,
// so the progress window keeps painting.
#include <QPointer>
#include <QWidget>

class OptionsJobHold
{
public:
    explicit OptionsJobHold(QWidget* page) : m_window(page->window()), m_wasEnabled(m_window->isEnabled())
    {
        m_window->setEnabled(false);
    }
    ~OptionsJobHold()
    {
        if (m_window)
            m_window->setEnabled(m_wasEnabled);
    }
    OptionsJobHold(const OptionsJobHold&) = delete;
    OptionsJobHold& operator=(const OptionsJobHold&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled;
};
