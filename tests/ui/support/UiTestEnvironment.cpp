#include "tests/ui/support/UiTestEnvironment.h"

#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "ui/DpiScale.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class UiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_data.path()));
        ResetSettingsStore();
        LanguageTable::Instance().LoadBuiltInTexts();
        SetDpiFactor(1.0);
    }

private:
    QTemporaryDir m_data;
};

[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

} // namespace

namespace ui_test {

void WhenModalShown(const std::function<void(QWidget*)>& action)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

QImage Render(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

QString OutputFolder()
{
    const QString folder = qEnvironmentVariable("KIVO_BUILD_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

} // namespace ui_test
