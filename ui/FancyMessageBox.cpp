#include "ui/FancyMessageBox.h"

#include "app/AppMessageBox.h"
#include "app/LanguageTable.h"
#include "ui/CFancyMessageBox.h"
#include "platform/UiThread.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <cstdio>
#include <system_error>

namespace {

QMutex hookMutex;

FancyMessageBoxHook& Hook()
{
    static FancyMessageBoxHook hook;
    return hook;
}

int ShowRequest(const FancyMessageRequest& request)
{
    FancyMessageBoxHook hook;
    {
        QMutexLocker lock(&hookMutex);
        hook = Hook();
    }
    if (hook)
        return hook(request);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No windows in this process: tell it on stderr and answer Cancel.
        QString text = request.text;
        text.replace(QLatin1Char('|'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return FancyResultCancel;
    }
    int result = FancyResultCancel;
    RunOnUiThread([&] {
        CFancyMessageBox box;
        box.SetButtonCaptions(request.rightCaption, request.leftCaption);
        box.SetContent(request.caption, request.text, request.flags, request.iconName);
        result = box.Run();
    });
    return result;
}

QString TextOrNull(int number)
{
    return number == 0 ? QString() : GetText(number);
}

} // namespace

int ShowFancyMessageBox(const QString& text, unsigned flags, const QString& iconName,
                        const QString& rightCaption, const QString& leftCaption)
{
    return ShowRequest({QString(), text, flags, iconName, rightCaption, leftCaption});
}

int ShowFancyMessageBoxById(int textNumber, unsigned flags, const QString& iconName, int rightNumber,
                            int leftNumber)
{
    return ShowFancyMessageBox(GetText(textNumber), flags, iconName, TextOrNull(rightNumber),
                               TextOrNull(leftNumber));
}

int ShowFancyMessageBoxWithCaption(const QString& caption, const QString& text, unsigned flags,
                                   const QString& iconName, const QString& rightCaption,
                                   const QString& leftCaption)
{
    return ShowRequest({caption, text, flags, iconName, rightCaption, leftCaption});
}

int ShowFancyMessageBoxWithCaptionById(int captionNumber, int textNumber, unsigned flags,
                                       const QString& iconName, const QString& rightCaption,
                                       const QString& leftCaption)
{
    return ShowFancyMessageBoxWithCaption(GetText(captionNumber), GetText(textNumber), flags, iconName,
                                          rightCaption, leftCaption);
}

QString FormatSystemErrorText(int errorCode)
{
    const QString message = QString::fromStdString(std::system_category().message(errorCode));
    if (message.isEmpty() || message.startsWith(QLatin1String("Unknown error")))
        return QStringLiteral("UNKNOWN ERROR");
    const qsizetype lineEnd = message.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return lineEnd < 0 ? message : message.left(lineEnd);
}

void InstallFancyMessageBoxHandler()
{
    SetAppMessageBoxHandler([](const QString& text, unsigned style) { return ShowFancyMessageBox(text, style); });
}

FancyMessageBoxHook SetFancyMessageBoxHook(FancyMessageBoxHook hook)
{
    QMutexLocker lock(&hookMutex);
    FancyMessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}
