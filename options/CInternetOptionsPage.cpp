#include "options/CInternetOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CInternetOptionsPage::IdUseProxy, 1379}, {CInternetOptionsPage::IdServerLabel, 1380},
    {CInternetOptionsPage::IdProxyGroup, 1381},
};

constexpr int HintText = 1384;

} // namespace

CInternetOptionsPage::CInternetOptionsPage(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Internet Settings"));

    Place(new QGroupBox(QStringLiteral("Proxy Server"), this), IdProxyGroup, 7, 7, 453, 56)->lower();
    Place(new QCheckBox(QStringLiteral("Use a Proxy server."), this), IdUseProxy, 14, 20, 300, 10);
    Place(new QLabel(QStringLiteral("Proxy server:"), this), IdServerLabel, 14, 40, 80, 8);
    auto* server = Place(new QLineEdit(this), IdServer, 98, 38, 352, 13);
    // A host and port; "user:password@" too where the proxy needs it.
    server->setMaxLength(1024);
    connect(UseProxyBox(), &QCheckBox::clicked, this, [this] { EnableServer(); });
}

QCheckBox* CInternetOptionsPage::UseProxyBox() const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(IdUseProxy));
}

QLineEdit* CInternetOptionsPage::ServerEdit() const
{
    return qobject_cast<QLineEdit*>(GetDlgItem(IdServer));
}

QString CInternetOptionsPage::ServerText() const
{
    // A configuration that holds the hint itself holds no server.
    const QString text = ServerEdit()->text();
    return text == GetText(HintText) ? QString() : text;
}

void CInternetOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    UseProxyBox()->setChecked(settings.UseProxy != 0);
    ServerEdit()->setText(settings.ProxyServer == GetText(HintText) ? QString() : settings.ProxyServer);
    EnableServer();
}

void CInternetOptionsPage::EnableServer()
{
    const bool on = UseProxyBox()->isChecked();
    ServerEdit()->setEnabled(on);
    GetDlgItem(IdServerLabel)->setEnabled(on);
}

void CInternetOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1378);
    TranslateControlTable(kTranslations);
    // The hint shows while the field is empty; it is never the field's text.
    ServerEdit()->setPlaceholderText(GetText(HintText));
}

void CInternetOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    const int useProxy = UseProxyBox()->isChecked() ? 1 : 0;
    const QString server = ServerText();
    UpdateSettings([&](AppSettings& settings) {
        settings.UseProxy = useProxy;
        settings.ProxyServer = server;
    });
}
