#pragma once
// Holds the options sheet still while a page's job runs on a worker: the
// sheet does not close, whichever way it is asked (OK, Escape, the window's
// close button, a page ending it), until the job has ended and the hold is
// gone. WholeWindow also makes the sheet's window take no input; its events
// still run, so a progress window keeps painting. PageAndChoices holds only
// the page, OK and the page tree, so that a progress window of the sheet
// keeps its Abort usable.
#include <QPointer>
#include <QWidget>

class COptionsSheet;

class OptionsJobHold
{
public:
    enum Scope { WholeWindow, PageAndChoices };

    explicit OptionsJobHold(QWidget* page, Scope scope = WholeWindow);
    ~OptionsJobHold();
    OptionsJobHold(const OptionsJobHold&) = delete;
    OptionsJobHold& operator=(const OptionsJobHold&) = delete;

private:
    // What was disabled, and whether it was enabled before.
    struct Held
    {
        QPointer<QWidget> widget;
        bool wasEnabled;
    };
    void Disable(QWidget* widget);

    QPointer<COptionsSheet> m_sheet;
    Held m_held[3];
    int m_heldCount = 0;
};
