#include "scraperviews/CIMDBLogging.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/FieldTexts.h"
#include "platform/UiThread.h"
#include "scrapers/http/DownloadedTotal.h"
#include "ui/CFancyProgressBar.h"
#include "ui/DialogUnits.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <chrono>

namespace {

constexpr int kSecondsText = 3233; // "sec"

qint64 NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CIMDBLogging::CIMDBLogging()
{
    const DialogUnits units = DialogUnits::ForDialogFont();
    setFont(DialogUnits::DialogFont());
    setFixedSize(units.Size(308, 252));
    m_list = new QListWidget(this);
    m_list->setGeometry(units.Rect(7, 6, 294, 192));
    m_list->setObjectName(QStringLiteral("1148"));
    m_bar = new CFancyProgressBar(this);
    m_bar->setGeometry(units.Rect(7, 203, 294, 10));
    m_bar->setObjectName(QStringLiteral("1236"));
    m_statusLabel = new QLabel(this);
    m_statusLabel->setGeometry(units.Rect(6, 217, 294, 8));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setObjectName(QStringLiteral("1234"));
    m_button = new QPushButton(this);
    m_button->setGeometry(units.Rect(128, 233, 50, 14));
    m_button->setObjectName(QStringLiteral("3"));
    connect(m_button, &QPushButton::clicked, this, [this] { OnButton(); });
}

CIMDBLogging::~CIMDBLogging() = default;

void CIMDBLogging::Create(QWidget* parent)
{
    setParent(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    m_bar->SetBusy(false);
    m_bar->SetCornerColor(palette().color(QPalette::Button).rgb() & 0xFFFFFF);
    {
        std::lock_guard lock(m_mutex);
        setWindowTitle(m_title.isEmpty() ? GetText(SharedText::ImdbUpdateProgress) : m_title);
    }
    m_button->setText(GetText(1451));
    m_created = true;
    show();
}

void CIMDBLogging::SetStatus(const QString& title)
{
    {
        std::lock_guard lock(m_mutex);
        m_title = title;
    }
    RunOnUiThread([&] {
        if (m_created)
            setWindowTitle(title.isEmpty() ? GetText(SharedText::ImdbUpdateProgress) : title);
    });
}

void CIMDBLogging::SetShowDownloaded(bool show)
{
    m_showDownloaded = show;
}

void CIMDBLogging::SetTotal(int total)
{
    {
        std::lock_guard lock(m_mutex);
        m_total = total;
        m_position = 0;
        m_startMs = NowMs();
        m_downloadedAtStart = DownloadedTotal();
    }
    RunOnUiThread([&] {
        m_bar->SetRange(0, total);
        m_bar->SetPos(0);
    });
    PushStatus(StatusText(0, total, false, 0, 0));
}

void CIMDBLogging::SetPosition(int position)
{
    int total;
    quint32 elapsed;
    double downloaded;
    {
        std::lock_guard lock(m_mutex);
        m_position = position;
        total = m_total;
        elapsed = static_cast<quint32>(NowMs() - m_startMs);
        downloaded = DownloadedTotal() - m_downloadedAtStart;
    }
    RunOnUiThread([&] { m_bar->SetPos(position); });
    PushStatus(StatusText(position, total, m_showDownloaded.load(), elapsed, downloaded));
}

QString CIMDBLogging::ElapsedText(quint32 milliseconds)
{
    const quint32 seconds = milliseconds / 1000;
    if (milliseconds < 60000)
        return QStringLiteral("%1 %2").arg(seconds).arg(GetText(kSecondsText));
    if (milliseconds < 3600000)
        return QStringLiteral("%1 %2 %3 %4")
            .arg(seconds / 60)
            .arg(GetText(SharedText::Minutes))
            .arg(seconds % 60)
            .arg(GetText(kSecondsText));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(seconds / 3600)
        .arg(GetText(SharedText::Hours))
        .arg(seconds / 60 % 60)
        .arg(GetText(SharedText::Minutes));
}

QString CIMDBLogging::StatusText(int position, int total, bool showDownloaded, quint32 elapsedMilliseconds,
                                 double downloadedBytes)
{
    const QString counts = QStringLiteral("%1 / %2").arg(position).arg(total);
    // Time has passed when the last figure of the elapsed text is not 0.
    const quint32 seconds = elapsedMilliseconds / 1000;
    const quint32 lastFigure = elapsedMilliseconds < 60000     ? seconds
                               : elapsedMilliseconds < 3600000 ? seconds % 60
                                                               : seconds / 60 % 60;
    if (!showDownloaded || lastFigure == 0)
        return counts;
    const QString amount = FormatFileSize(downloadedBytes / 1048576.0);
    return counts + QStringLiteral("  (") + FormatText(4305, QStringLiteral("%s%s"), amount, ElapsedText(elapsedMilliseconds))
           + QStringLiteral(")");
}

QString CIMDBLogging::LogFilePath()
{
    return GetDataFolder() + QStringLiteral("/kivo-batch-update.log");
}

void CIMDBLogging::PushStatus(const QString& status)
{
    RunOnUiThread([&] { m_statusLabel->setText(status); });
}

void CIMDBLogging::AddLine(const QString& text)
{
    ShowLine(text, false);
    WriteLogLine(text);
}

void CIMDBLogging::AddLineById(int textNumber)
{
    AddLine(GetText(textNumber));
}

void CIMDBLogging::ReplaceLastLine(const QString& text)
{
    ShowLine(text, true);
    WriteLogLine(text);
}

void CIMDBLogging::ShowLine(const QString& text, bool replaceLast)
{
    RunOnUiThread([&] {
        if (replaceLast && m_list->count() > 0)
            delete m_list->takeItem(m_list->count() - 1);
        m_list->addItem(text);
        m_list->scrollToBottom();
        m_list->repaint();
    });
}

void CIMDBLogging::WriteLogLine(const QString& text)
{
    if (!m_logging.load())
        return;
    // A line that cannot be written is lost from the file only; the job and
    // the list go on.
    QFile file(LogFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8() + '\n');
}

void CIMDBLogging::StartLogFile()
{
    if (SettingsSnapshot().EnableLogging == 0)
        return;
    m_logging = true;
    QFile file(LogFilePath());
    (void)file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void CIMDBLogging::StopLogFile()
{
    m_logging = false;
}

void CIMDBLogging::Finish()
{
    m_aborted = true;
    RunOnUiThread([&] {
        m_button->setEnabled(true);
        m_button->setText(GetText(1452));
    });
}

void CIMDBLogging::OnButton()
{
    if (!m_aborted.load()) {
        m_button->setText(QStringLiteral("Canceling..."));
        m_button->setEnabled(false);
        m_aborted = true;
    } else {
        m_closed = true;
    }
}

void CIMDBLogging::closeEvent(QCloseEvent* event)
{
    // The window goes only with the page; closing it acts as the button.
    event->ignore();
    if (m_button->isEnabled())
        OnButton();
}

void CIMDBLogging::reject()
{
    // Escape neither aborts the job nor closes the window.
}
