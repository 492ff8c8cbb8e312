#include "mainwindow/MainDialog.h"

#include "app/AppSettings.h"
#include "app/ProcessGlobals.h"
#include "app/SettingsStore.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kSettings = QStringLiteral("Settings");
}

MainDialog::MainDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ProductTitle);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(ProductTitle, this);
    QFont titleFont(CaptionFontName, CaptionFontPoints);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(title, 1);
    auto* version = new QLabel(QStringLiteral("Version %1.%2").arg(ProgramVersion / 100).arg(
                                   ProgramVersion % 100, 2, 10, QLatin1Char('0')),
                               this);
    version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(version, 1);
    m_notice = new QLabel(this);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->hide();
    layout->addWidget(m_notice);
    resize(900, 600);
}

MainDialog::~MainDialog()
{
    OnDestroy();
}

void MainDialog::SetStartupMessage(const QString& text, int durationMs)
{
    m_startupMessage = text;
    m_startupMessageDuration = durationMs;
}

int MainDialog::exec()
{
    if (!m_initialised)
        OnInitDialog();
    return QDialog::exec();
}

void MainDialog::OnInitDialog()
{
    m_initialised = true;
    // A crash from here on leaves the marker at 0 for the next start.
    Settings().SuccessfullyEnded = 0;
    SetSettingInt(kSettings, QStringLiteral("SuccessfullyEnded"), 0);
    SaveSettingsFile();
    RestorePlacement();
    if (!m_startupMessage.isEmpty()) {
        m_notice->setText(m_startupMessage);
        m_notice->show();
        QTimer::singleShot(m_startupMessageDuration, m_notice, &QLabel::hide);
    }
}

void MainDialog::done(int result)
{
    SavePlacement();
    QDialog::done(result);
}

void MainDialog::OnDestroy()
{
    if (m_destroyed || !m_initialised)
        return;
    m_destroyed = true;
    SavePlacement();
}

void MainDialog::RestorePlacement()
{
    const QRect stored(GetSettingInt(kSettings, QStringLiteral("x pos"), 0),
                       GetSettingInt(kSettings, QStringLiteral("y pos"), 0),
                       GetSettingInt(kSettings, QStringLiteral("cx"), 0),
                       GetSettingInt(kSettings, QStringLiteral("cy"), 0));
    if (stored.width() > 0 && stored.height() > 0)
        setGeometry(PlacementOnScreen(stored, minimumSizeHint(), AvailableAreaFor(stored)));
    if (GetSettingInt(kSettings, QStringLiteral("WindowState"), 0) == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
}

QRect MainDialog::AvailableAreaFor(const QRect& stored)
{
    for (const QPoint corner : {stored.topLeft(), QPoint(stored.right(), stored.top()),
                                QPoint(stored.left(), stored.bottom())}) {
        if (QScreen* screen = QGuiApplication::screenAt(corner))
            return screen->availableGeometry();
    }
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

QRect MainDialog::PlacementOnScreen(const QRect& stored, const QSize& minimum, const QRect& area)
{
    if (area.isEmpty())
        return stored;
    const int width = std::max(std::min(stored.width(), area.width()), minimum.width());
    const int height = std::max(std::min(stored.height(), area.height()), minimum.height());
    int left = std::max(stored.x(), area.left());
    if (left + width > area.left() + area.width())
        left = std::max(area.left(), area.left() + area.width() - width);
    int top = std::max(stored.y(), area.top());
    if (top + height > area.top() + area.height())
        top = std::max(area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

void MainDialog::SavePlacement()
{
    // A maximised or minimised window keeps the stored position and size.
    if (isMaximized() || isMinimized()) {
        SetSettingInt(kSettings, QStringLiteral("WindowState"), isMaximized() ? 1 : 2);
        return;
    }
    const QRect placement = geometry();
    SetSettingInt(kSettings, QStringLiteral("WindowState"), 0);
    SetSettingInt(kSettings, QStringLiteral("x pos"), placement.x());
    SetSettingInt(kSettings, QStringLiteral("y pos"), placement.y());
    SetSettingInt(kSettings, QStringLiteral("cx"), placement.width());
    SetSettingInt(kSettings, QStringLiteral("cy"), placement.height());
}
