// The catalogue program: makes the application object, hands it what lives
// above the shell (the main window, the toolkit's windows, the dialog font)
// and runs start-up, the main window and the exit.
#include "app/AppMessageBox.h"
#include "app/AppSettingsEnvironment.h"
#include "app/KivoApp.h"
#include "app/LanguageTable.h"
#include "collection/DatabaseList.h"
#include "mainwindow/MainDialog.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/VocabularyTexts.h"
#include "ui/MessagePump.h"
#include "ui/MonitorList.h"

#include "platform/CLocaleNumbers.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The shared progress window until the toolkit's own one exists: a busy bar
// over the last five lines.
class BusyProgressWindow final : public StartupProgressWindow
{
public:
    BusyProgressWindow()
    {
        m_window.setWindowTitle(QStringLiteral("KIVO"));
        m_window.setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto* layout = new QVBoxLayout(&m_window);
        auto* bar = new QProgressBar(&m_window);
        bar->setRange(0, 0);
        layout->addWidget(bar);
        m_text = new QLabel(&m_window);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setMinimumWidth(360);
        layout->addWidget(m_text);
        m_window.show();
    }

    void AddLine(const QString& line) override
    {
        m_lines.append(line);
        while (m_lines.size() > 5)
            m_lines.removeFirst();
        m_text->setText(m_lines.join(QLatin1Char('\n')));
    }

private:
    QDialog m_window;
    QLabel* m_text = nullptr;
    QStringList m_lines;
};

int ShowMessageBox(const QString& text, unsigned style)
{
    QMessageBox box(style == MessageStyleError ? QMessageBox::Critical : QMessageBox::Information,
                    QStringLiteral("KIVO"), QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 1; // OK
}

// Ends every modal loop from the innermost out, as closing each window would.
void CloseModalWindows()
{
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ResetNumericLocale();
    SetAppMessageBoxHandler(&ShowMessageBox);
    LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
    SetCountryIndexLookup([](const QString& name) { return FindCountryByName(name, -1); });

    QPointer<MainDialog> mainWindow;
    KivoAppHooks hooks;
    hooks.runMainWindow = [&mainWindow](const QString& startupMessage, int displayMs) {
        MainDialog dialog;
        mainWindow = &dialog;
        if (!startupMessage.isEmpty())
            dialog.SetStartupMessage(startupMessage, displayMs);
        dialog.exec();
        mainWindow = nullptr;
    };
    hooks.closeWindows = &CloseModalWindows;
    hooks.selectCurrentDatabase = &SelectCurrentDatabase;
    hooks.enumerateMonitors = &EnumerateMonitors;
    hooks.freeMonitors = &FreeMonitorList;
    hooks.pumpMessagesFor = [](int milliseconds) { PumpMessagesFor(unsigned(std::max(milliseconds, 0))); };
    hooks.activateMainWindow = [&mainWindow] {
        if (!mainWindow)
            return;
        if (mainWindow->isMinimized())
            mainWindow->showNormal();
        mainWindow->raise();
        mainWindow->activateWindow();
    };
    hooks.setDialogFont = [](const QString& family, int points) {
        QFont font(family);
        if (points > 0)
            font.setPointSize(points);
        QApplication::setFont(font);
    };
    hooks.openBusyProgress = [] { return std::make_unique<BusyProgressWindow>(); };

    CKivoApp kivo(std::move(hooks));
    // Logging out or shutting down ends the program as closing its window does.
    InstallTerminationHandler([&kivo] { kivo.RequestEnd(); });
    kivo.InitInstance();
    return kivo.ExitInstance();
}
