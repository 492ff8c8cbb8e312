#pragma once
// The program's application object, the one boundary where exceptions end.
// An event handler, a timer or a queued call that throws (a bounds check of
// the collection, for one) has its action abandoned: the exception goes no
// further than the event that started the action, the user is told in the
// message box, the guard itself writes nothing, and the program goes on.
// Workers hand what they throw to the thread that waits for them
// (MessagePump.h, platform/UiThread.h), so that it ends here as well.
#include <QApplication>

#include <exception>

class KivoApplication : public QApplication
{
    Q_OBJECT
public:
    KivoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Tells the user that an action was abandoned because of the exception. While
// one such message is up, further ones only go to the log.
void ReportAbandonedAction(const std::exception_ptr& error);
